/*
 * Keeps the draw history, a file of 16-byte records, in one process-wide TZiehungsListe with a
 * derived Ziehungsbasis that is rebuilt on every change. Each read records what the file looked
 * like: its existence, size, time and SHA-256. Every change goes through AendernStill. It takes
 * the folder lock and rereads the file if it differs from that record. It then applies the change
 * function to the current list and writes the result with a backup of the old file. Signals tell
 * views what changed, and an optional file watcher reloads when another process changes the file.
 */
#include "ziehungen.h"

#include <cmath>
#include <cstring>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QRegularExpression>

#include "datei.h"
#include "datum.h"
#include "programmwerte.h"
#include "sperre.h"

TZiehungsListe::TZiehungsListe() = default;
TZiehungsListe::~TZiehungsListe() = default;

// A function-local static, created on the first call and shared by all callers.
TZiehungsListe& Ziehungen() {
  static TZiehungsListe liste;
  return liste;
}

QString TZiehungsListe::DateiPfad() { return Werte().DatenDatei(QStringLiteral("GZ.535")); }

void Ziehungsbasis::Neu(const std::vector<TGewZahlen>& liste) {
  // stand is raised on each rebuild so users can tell the base changed; anzahl is indexed by the
  // number itself, 1..MaxZahl.
  ++stand;
  anzahl.fill(0);
  mengen.assign(liste.size(), TZahlenMenge{});
  for (std::size_t i = 0; i < liste.size(); ++i)
    for (std::uint8_t n : liste[i].GZ) {
      mengen[i].Einschliessen(n);
      if (n >= 1 && n <= MaxZahl) ++anzahl[n];  // stored records are not validated
    }
}

// liste_ and the derived base must change together, so every change of liste_ ends here.
void TZiehungsListe::Geaendert_() {
  ++stand_;
  basis_.Neu(liste_);
}

namespace {
// The whole file and what a read saw of it; a missing file is no error and gives no bytes.
Ergebnis DateiLesen(const QString& pfad, QByteArray& daten, TZiehungsListe::Dateistand& stand) {
  // Cleared first, so a missing file leaves no bytes and a stand with vorhanden false.
  daten.clear();
  stand = {};
  const QFileInfo info(pfad);
  if (!info.exists()) return {};
  if (Ergebnis e = DateiGanzLesen(pfad, daten); !e.ok()) return e;
  stand.vorhanden = true;
  stand.groesse = daten.size();
  stand.zeit = info.lastModified().toMSecsSinceEpoch();
  stand.hash = QCryptographicHash::hash(daten, QCryptographicHash::Sha256);
  return {};
}
}  // namespace

TZiehungsListe::Dateistand TZiehungsListe::StandVon(const QString& pfad) {
  QByteArray daten;
  Dateistand stand;
  DateiLesen(pfad, daten, stand);
  return stand;
}

Ergebnis TZiehungsListe::Laden(const QString& pfad) {
  // Einlesen appends to liste_, so Laden alone adds to the list; NeuLaden clears it first. The
  // base is rebuilt and the signals fire even when the read failed.
  const Ergebnis e = Einlesen(pfad, liste_);
  Geaendert_();
  emit NeuGeladen();
  emit Geaendert();
  return e;
}

Ergebnis TZiehungsListe::Einlesen(const QString& pfad, std::vector<TGewZahlen>& liste) {
  QByteArray daten;
  Dateistand stand;
  const Ergebnis e = DateiLesen(pfad, daten, stand);
  // A trailing part record is not a draw.
  const std::vector<TGewZahlen> gelesen = AusBytes(daten);
  liste.insert(liste.end(), gelesen.begin(), gelesen.end());
  // Path and stand are kept even after a failed read; the stand is then empty and differs from any
  // existing file.
  pfad_ = pfad;
  gelesen_ = stand;
  if (beobachter_) DateiBeobachten(true);
  return e;
}

std::vector<TGewZahlen> TZiehungsListe::AusBytes(QByteArrayView daten) {
  // Integer division drops a trailing part record: 40 bytes give 2 draws and the last 8 bytes are
  // ignored.
  std::vector<TGewZahlen> liste(static_cast<std::size_t>(daten.size()) / sizeof(TGewZahlen));
  if (!liste.empty()) std::memcpy(liste.data(), daten.data(), liste.size() * sizeof(TGewZahlen));
  return liste;
}

Ergebnis TZiehungsListe::NeuLaden(const QString& pfad) {
  liste_.clear();
  ++stand_;
  return Laden(pfad);
}

Ergebnis TZiehungsListe::Schreiben(const std::vector<TGewZahlen>& liste, const QString& pfad) {
  // Writes the raw records as they are, without the folder lock and without a backup.
  return DateiSicherSchreiben(
      pfad, QByteArray(reinterpret_cast<const char*>(liste.data()), static_cast<qsizetype>(liste.size() * sizeof(TGewZahlen))));
}

QString TZiehungsListe::SicherungsPfad(const QString& pfad) { return QFileInfo(pfad).absolutePath() + QStringLiteral("/GZ.bak"); }

void TZiehungsListe::ResteEntfernen(const QString& pfad) {
  const QFileInfo info(pfad);
  QDir ordner = info.absoluteDir();
  // Only names with a dot and exactly six letters or digits after the history's or backup's name
  // are removed, for example "GZ.535.a1B2c3".
  static const QRegularExpression muster(QStringLiteral("^[A-Za-z0-9_.]+\\.[A-Za-z0-9]{6}$"));
  for (const QString& name : {info.fileName(), SicherungsPfad(pfad).section(QLatin1Char('/'), -1)})
    for (const QString& rest : ordner.entryList({name + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden))
      if (muster.match(rest).hasMatch()) ordner.remove(rest);
}

TZiehungsListe::Ersetzung TZiehungsListe::MitSicherungSchreiben(const QByteArray& neu, const QByteArray& bisher, bool vorhanden,
                                                                const QString& pfad) {
  // The new history complete beside the file, then the history as it is complete beside the
  // backup; only then does the backup take its place, and the new history its place.
  Ersetzung r;
  SichereDatei historie(pfad);
  r.ergebnis = historie.Schreiben(neu);
  if (!r.ergebnis.ok()) return r;
  // Without an existing file there is nothing to back up, and gesichert stays false.
  if (vorhanden) {
    SichereDatei sicherung(SicherungsPfad(pfad));
    r.ergebnis = sicherung.Schreiben(bisher);
    if (r.ergebnis.ok()) r.ergebnis = sicherung.Uebernehmen();
    if (!r.ergebnis.ok()) return r;
    r.gesichert = true;
  }
  r.ergebnis = historie.Uebernehmen();
  return r;
}

TZiehungsListe::Ersetzung TZiehungsListe::AendernStill(const Aenderung& aenderung, const QString& pfad) {
  Ersetzung r;
  QString belegt;
  // The lock is held for the whole read-modify-write and released when sperre goes out of scope at
  // any return.
  const std::optional<Ordnersperre> sperre = Ordnersperre::Nehmen(QFileInfo(pfad).absolutePath(), &belegt);
  if (!sperre) {
    r.ergebnis = {belegt};
    r.ergebnis.gesperrt = true;
    return r;
  }
  ResteEntfernen(pfad);
  // The history as it is on disk now: another process may have changed it since it was read here.
  QByteArray bisher;
  Dateistand stand;
  r.ergebnis = DateiLesen(pfad, bisher, stand);
  if (!r.ergebnis.ok()) return r;
  std::vector<TGewZahlen> aktuell = liste_;
  // The whole recorded stand, hash included, is compared. A new path or any change on disk makes
  // the bytes just read the base of the change.
  if (pfad != pfad_ || stand != gelesen_) {
    aktuell = AusBytes(bisher);
    pfad_ = pfad;
    gelesen_ = stand;
    r.neuGelesen = true;
  }
  // Nothing written: where the file was read anew, the list follows it.
  auto ohneAenderung = [&] {
    if (!r.neuGelesen) return;
    liste_ = std::move(aktuell);
    Geaendert_();
    emit NeuGeladen();
    emit Geaendert();
  };
  QString grund;
  // The change function sees the current list; returning nothing, with a reason in grund, refuses
  // the change.
  std::optional<std::vector<TGewZahlen>> neu = aenderung(aktuell, &grund);
  if (!neu) {
    r.ergebnis = {grund};
    ohneAenderung();
    return r;
  }
  const QByteArray bytes(reinterpret_cast<const char*>(neu->data()), static_cast<qsizetype>(neu->size() * sizeof(TGewZahlen)));
  const Ersetzung geschrieben = MitSicherungSchreiben(bytes, bisher, stand.vorhanden, pfad);
  r.ergebnis = geschrieben.ergebnis;
  r.gesichert = geschrieben.gesichert;
  if (!r.ergebnis.ok()) {
    ohneAenderung();
    return r;
  }
  r.geschrieben = true;
  liste_ = std::move(*neu);
  // gelesen_ is set from the written bytes, so this process's own write is not later taken as
  // another process's change.
  gelesen_ = {true, bytes.size(), QFileInfo(pfad).lastModified().toMSecsSinceEpoch(),
              QCryptographicHash::hash(bytes, QCryptographicHash::Sha256)};
  // No signals here; Aendern and Speichern emit them to suit their callers.
  Geaendert_();
  return r;
}

TZiehungsListe::Ersetzung TZiehungsListe::Aendern(const Aenderung& aenderung, const QString& pfad) {
  Ersetzung r = AendernStill(aenderung, pfad);
  // Signals only after a write; a refused change or a failed write has already emitted them in
  // ohneAenderung when the file was reread.
  if (r.ergebnis.ok() && r.geschrieben) {
    emit NeuGeladen();
    emit Geaendert();
  }
  return r;
}

TZiehungsListe::Ersetzung TZiehungsListe::Ersetzen(std::vector<TGewZahlen> neu, const QString& pfad) {
  // The change ignores the current list and puts neu in its place.
  return Aendern([&neu](const std::vector<TGewZahlen>&, QString*) { return std::optional(neu); }, pfad);
}

Ergebnis TZiehungsListe::AnhaengenUndSpeichern(double datum, const std::uint8_t (&zahlen)[5], const QString& pfad) {
  TGewZahlen z;
  z.datum = datum;
  std::memcpy(z.GZ, zahlen, sizeof z.GZ);
  return Speichern(
      [z](const std::vector<TGewZahlen>& aktuell, QString*) {
        std::vector<TGewZahlen> neu = aktuell;
        neu.push_back(z);
        return std::optional(std::move(neu));
      },
      pfad, Anzahl(), true);
}

Ergebnis TZiehungsListe::ErsetzenUndSpeichern(int i, double datum, const std::uint8_t (&zahlen)[5], const QString& pfad) {
  // An index out of range writes nothing and returns a successful result.
  if (i < 0 || i >= Anzahl()) return {};
  // The draw is found in the current file by the date held here; the first record with that exact
  // date is changed.
  const double alt = liste_[static_cast<std::size_t>(i)].datum;
  return Speichern(
      [&](const std::vector<TGewZahlen>& aktuell, QString* fehler) -> std::optional<std::vector<TGewZahlen>> {
        // The draw of that date, wherever another process may have moved it.
        std::vector<TGewZahlen> neu = aktuell;
        const auto z = std::find_if(neu.begin(), neu.end(), [alt](const TGewZahlen& g) { return g.datum == alt; });
        if (z == neu.end()) {
          *fehler = QStringLiteral("Die Ziehung vom %1 steht nicht mehr in der Historie; ein anderes Kelvaro hat sie geändert.")
                        .arg(DatumAlsText(alt));
          return std::nullopt;
        }
        z->datum = datum;
        std::memcpy(z->GZ, zahlen, sizeof zahlen);
        return neu;
      },
      pfad, i, false);
}

Ergebnis TZiehungsListe::Speichern(const Aenderung& aenderung, const QString& pfad, int index, bool angehaengt) {
  const Ersetzung r = AendernStill(aenderung, pfad);
  // A failure, or a change that wrote nothing, returns the result without further signals.
  if (!r.ergebnis.ok() || !r.geschrieben) return r.ergebnis;
  // After another process's change more than one draw is new: the list counts as read anew.
  if (r.neuGelesen)
    emit NeuGeladen();
  else
    emit ZiehungGespeichert(angehaengt ? Anzahl() - 1 : index, angehaengt);
  emit Geaendert();
  return r.ergebnis;
}

// Reads and hashes the whole file on each call.
bool TZiehungsListe::AufPlatteGeaendert() const { return !pfad_.isEmpty() && StandVon(pfad_) != gelesen_; }

void TZiehungsListe::DateiBeobachten(bool beobachten) {
  if (!beobachten) {
    delete beobachter_;
    beobachter_ = nullptr;
    return;
  }
  if (!beobachter_) {
    beobachter_ = new QFileSystemWatcher(this);
    connect(beobachter_, &QFileSystemWatcher::fileChanged, this, &TZiehungsListe::DateiGeaendert);
    connect(beobachter_, &QFileSystemWatcher::directoryChanged, this, &TZiehungsListe::DateiGeaendert);
  }
  if (pfad_.isEmpty()) return;
  // The folder as well: a file replaced by renaming is no longer the one watched.
  const QString ordner = QFileInfo(pfad_).absolutePath();
  if (!beobachter_->directories().contains(ordner)) beobachter_->addPath(ordner);
  // The file is watched only when it exists; the folder watch notices when it is created.
  if (QFileInfo::exists(pfad_) && !beobachter_->files().contains(pfad_)) beobachter_->addPath(pfad_);
}

void TZiehungsListe::DateiGeaendert() {
  // Paths are added again because a file replaced by renaming drops out of the watcher. Own writes
  // have updated gelesen_, so they do not cause a reload.
  DateiBeobachten(true);
  if (AufPlatteGeaendert()) NeuLaden(pfad_);
}

QStringList TZiehungsListe::DatumsTexte() const {
  QStringList texte;
  texte.reserve(Anzahl());
  for (const auto& z : liste_) texte << DatumAlsText(z.datum);
  return texte;
}

// The day after the last draw, or today for an empty list.
double TZiehungsListe::NeuesDatum() const { return liste_.empty() ? Heute() : liste_.back().datum + 1; }

std::optional<QString> ZiehungsdateiPruefen(const QByteArray& daten) {
  if (daten.isEmpty() || daten.size() % static_cast<qsizetype>(sizeof(TGewZahlen)) != 0)
    return QStringLiteral("Die Datei der Gewinnzahlen ist unvollständig.");
  // Below any real date, so the first record always passes the order check.
  double vorher = -1e300;
  const auto n = daten.size() / static_cast<qsizetype>(sizeof(TGewZahlen));
  for (qsizetype i = 0; i < n; ++i) {
    TGewZahlen z;
    std::memcpy(&z, daten.constData() + i * static_cast<qsizetype>(sizeof z), sizeof z);
    TZahlenMenge m;
    for (std::uint8_t zahl : z.GZ) {
      if (zahl < 1 || zahl > MaxZahl || m.Enthaelt(zahl))
        return QStringLiteral("Die Datei der Gewinnzahlen enthält eine ungültige Ziehung (Satz %1).").arg(i + 1);
      m.Einschliessen(zahl);
    }
    // A date must be a valid whole day: 45000.5 is refused.
    if (!DatumAlsQDate(z.datum).isValid() || z.datum != std::floor(z.datum))
      return QStringLiteral("Die Datei der Gewinnzahlen enthält ein ungültiges Datum (Satz %1).").arg(i + 1);
    // Written as a negated >= so that a NaN date also fails; equal dates are allowed.
    if (!(z.datum >= vorher)) return QStringLiteral("Die Ziehungen der Datei sind nicht nach dem Datum geordnet (Satz %1).").arg(i + 1);
    vorher = z.datum;
  }
  return std::nullopt;
}
