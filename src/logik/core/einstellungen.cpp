#include "einstellungen.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QUtf8StringView>

#include <SimpleIni.h>

#include "datei.h"
#include "programmwerte.h"
#include "schluessel.h"
#include "sperre.h"
#include "zahltext.h"

namespace {
// A settings file as text: UTF-8 with or without byte-order mark, UTF-16 LE/BE with byte-order mark
// (Windows editors save so), or Windows-1252 (files of the Windows program). A file that cannot be
// read whole (NUL bytes, a broken or cut-off encoding) or is no text (control characters other than
// tab and line ends, as in a binary file that Windows-1252 would decode) is marked as such.
struct Gelesen {
  std::string utf8;
  bool ganz = true;
};

// The settings the program writes are a few kilobytes; a file of more is nothing it wrote, and is
// not read into memory at all.
constexpr qint64 MaxBytes = 4 << 20;

bool IstText(std::string_view text) {
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 && b != '\t' && b != '\n' && b != '\r') return false;
  }
  return true;
}

bool UnvollstaendigesUtf8Ende(const QByteArray& d) {
  // The last bytes begin a multi-byte character that the file does not finish.
  for (qsizetype i = d.size() - 1, zurueck = 0; i >= 0 && zurueck < 4; --i, ++zurueck) {
    const auto b = static_cast<unsigned char>(d[i]);
    if ((b & 0xC0) == 0x80) continue;
    const int laenge = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
    return laenge > zurueck + 1;
  }
  return false;
}

Gelesen Dekodieren(const QByteArray& roh) {
  Gelesen g;
  // UTF-8 without a byte-order mark, as the program writes it: the bytes are the text (no copy in
  // another form; a long line costs no more than its bytes).
  if (!roh.startsWith("\xFF\xFE") && !roh.startsWith("\xFE\xFF") && !roh.startsWith("\xEF\xBB\xBF") && QUtf8StringView(roh).isValidUtf8()) {
    g.ganz = IstText(std::string_view(roh.constData(), static_cast<std::size_t>(roh.size())));
    if (g.ganz) g.utf8.assign(roh.constData(), static_cast<std::size_t>(roh.size()));
    return g;
  }
  QString text;
  auto streng = [&](QStringDecoder::Encoding kodierung, QByteArrayView daten) {
    QStringDecoder d(kodierung, QStringDecoder::Flag::Stateless);
    text = d.decode(daten);
    return !d.hasError();
  };
  if (roh.startsWith("\xEF\xBB\xBF")) {
    g.ganz = streng(QStringDecoder::Utf8, QByteArrayView(roh).sliced(3));
  } else if (roh.startsWith("\xFF\xFE")) {
    g.ganz = roh.size() % 2 == 0 && streng(QStringDecoder::Utf16LE, QByteArrayView(roh).sliced(2));
  } else if (roh.startsWith("\xFE\xFF")) {
    g.ganz = roh.size() % 2 == 0 && streng(QStringDecoder::Utf16BE, QByteArrayView(roh).sliced(2));
  } else if (!streng(QStringDecoder::Utf8, roh)) {
    if (UnvollstaendigesUtf8Ende(roh) && streng(QStringDecoder::Utf8, QByteArrayView(roh).first(roh.size() - 1))) {
      g.ganz = false;  // cut off in the middle of a character
    } else {
      QStringDecoder cp1252("windows-1252");
      text = cp1252.isValid() ? cp1252.decode(roh) : QString::fromLatin1(roh);
    }
  }
  g.utf8 = text.toStdString();
  if (!IstText(g.utf8)) {
    g.ganz = false;
    g.utf8.clear();
  }
  return g;
}

struct Ini {
  CSimpleIniA ini{true, false, false};  // UTF-8, one value per key, no multi-line values
  Ini() { ini.SetSpaces(false); }
};

// Files that cannot be read whole are reported once per run.
std::function<void(const QString&)>& Melder() {
  static std::function<void(const QString&)> melder;
  return melder;
}

QStringList& Gemeldet() {
  static QStringList gemeldet;
  return gemeldet;
}

void Beschaedigt(const QString& pfad) {
  if (Gemeldet().contains(pfad)) return;
  Gemeldet() << pfad;
  if (Melder()) Melder()(EinstellungenUnlesbar(pfad));
}

enum class Zustand { Fehlt, Gelesen, Beschaedigt };

Zustand Laden(const QString& pfad, Ini& i) {
  QFile datei(pfad);
  if (!datei.open(QIODevice::ReadOnly)) return Zustand::Fehlt;
  if (datei.size() > MaxBytes) {
    Beschaedigt(pfad);
    return Zustand::Beschaedigt;
  }
  Gelesen g = Dekodieren(datei.readAll());
  const bool gelesen = datei.error() == QFileDevice::NoError && g.ganz && i.ini.LoadData(g.utf8) >= 0;
  std::string().swap(g.utf8);  // SimpleIni keeps its own copy
  if (!gelesen) {
    // Nothing of a damaged file is used, and it is never rewritten from what could be read.
    i.ini.Reset();
    Beschaedigt(pfad);
    return Zustand::Beschaedigt;
  }
  return Zustand::Gelesen;
}

QByteArray U8(const QString& s) { return s.toUtf8(); }

Ergebnis Speichern(const QString& pfad, const Ini& i) {
  std::string text;
  if (i.ini.Save(text, false) < 0) return {EinstellungenSchreibFehler(pfad)};
  if (!DateiSicherSchreiben(pfad, QByteArray::fromStdString(text)).ok()) return {EinstellungenSchreibFehler(pfad)};
  return {};
}

// A damaged file is kept whole beside it before the settings are written anew.
bool Aufbewahren(const QString& pfad) {
  const QString kopie = EinstellungenKopie(pfad);
  return QFileInfo::exists(kopie) || QFile::copy(pfad, kopie);
}

// Every write of the settings: under the data folder's lock, the file as it is now, the change, the
// write. A damaged file is first kept as a copy and the settings begin anew.
Ergebnis Aendern(const QString& pfad, const std::function<void(Ini&)>& aenderung) {
  return UnterSperre(QFileInfo(pfad).absolutePath(), [&]() -> Ergebnis {
    Ini i;
    if (Laden(pfad, i) == Zustand::Beschaedigt) {
      if (!Aufbewahren(pfad)) return {EinstellungenSchreibFehler(pfad)};
      i.ini.Reset();
    }
    aenderung(i);
    return Speichern(pfad, i);
  });
}
}  // namespace

Einstellungen::Einstellungen() : pfad_(Werte().DatenDatei(QStringLiteral("Einstellungen.ini"))) {}

bool Einstellungen::Existiert() const { return QFileInfo(pfad_).isFile(); }

std::optional<QString> Einstellungen::Lesen(const QString& sektion, const QString& schluessel) const {
  Ini i;
  if (Laden(pfad_, i) != Zustand::Gelesen) return std::nullopt;
  const char* wert = i.ini.GetValue(U8(sektion).constData(), U8(schluessel).constData(), nullptr);
  if (!wert) return std::nullopt;
  return QString::fromUtf8(wert);
}

QList<Einstellungen::Eintrag> Einstellungen::Sektion(const QString& sektion) const {
  QList<Eintrag> eintraege;
  Ini i;
  if (Laden(pfad_, i) != Zustand::Gelesen) return eintraege;
  CSimpleIniA::TNamesDepend schluessel;
  if (!i.ini.GetAllKeys(U8(sektion).constData(), schluessel)) return eintraege;
  schluessel.sort(CSimpleIniA::Entry::LoadOrder());
  for (const auto& s : schluessel)
    eintraege << Eintrag{QString::fromUtf8(s.pItem), QString::fromUtf8(i.ini.GetValue(U8(sektion).constData(), s.pItem, ""))};
  return eintraege;
}

QString Einstellungen::Text(const QString& sektion, const QString& schluessel, const QString& vorgabe) const {
  return Lesen(sektion, schluessel).value_or(vorgabe);
}

int Einstellungen::Zahl(const QString& sektion, const QString& schluessel, int vorgabe) const {
  const auto text = Lesen(sektion, schluessel);
  if (!text) return vorgabe;
  return TextAlsGanzzahl(*text).value_or(vorgabe);
}

bool Einstellungen::Wahr(const QString& sektion, const QString& schluessel, bool vorgabe) const {
  return Zahl(sektion, schluessel, vorgabe ? 1 : 0) != 0;
}

Ergebnis Einstellungen::Schreiben(const QString& sektion, const QList<Eintrag>& eintraege) const {
  return Aendern(pfad_, [&](Ini& i) {
    for (const auto& [schluessel, wert] : eintraege)
      i.ini.SetValue(U8(sektion).constData(), U8(schluessel).constData(), U8(wert).constData());
  });
}

Ergebnis Einstellungen::SektionErsetzen(const QString& sektion, const QList<Eintrag>& eintraege) const {
  return Aendern(pfad_, [&](Ini& i) {
    i.ini.Delete(U8(sektion).constData(), nullptr, true);
    for (const auto& [schluessel, wert] : eintraege)
      i.ini.SetValue(U8(sektion).constData(), U8(schluessel).constData(), U8(wert).constData());
  });
}

QString EinstellungenKopie(const QString& pfad) { return pfad + QStringLiteral(".unlesbar"); }

QString EinstellungenUnlesbar(const QString& pfad) {
  return QStringLiteral("Die Einstellungsdatei %1 kann nicht als Text gelesen werden.").arg(QDir::toNativeSeparators(pfad)) + CRCR +
         QStringLiteral(
             "Das Programm arbeitet mit den Voreinstellungen. Bevor es Einstellungen speichert, bewahrt es die Datei "
             "unverändert als %1 auf.")
             .arg(QFileInfo(EinstellungenKopie(pfad)).fileName());
}

void EinstellungenMelderSetzen(std::function<void(const QString&)> melder) {
  Melder() = std::move(melder);
  Gemeldet().clear();  // a new reporter hears of every damaged file once
}

bool EinstellungenGanzLesbar(const QByteArray& inhalt) {
  CSimpleIniA ini(true, false, false);
  const Gelesen g = Dekodieren(inhalt);
  return g.ganz && ini.LoadData(g.utf8) >= 0;
}

QString EinstellungenSchreibFehler(const QString& pfad) {
  return QStringLiteral("In %1 kann nicht geschrieben werden").arg(QDir::toNativeSeparators(pfad));
}

namespace {
constexpr float Vorgabepreis = 0.50f;

// The stored price: a decimal number with a comma as the decimal separator (a point is not
// accepted); nothing without a file or a number.
std::optional<double> GespeicherterPreis(const Einstellungen& einstellungen) {
  if (!einstellungen.Existiert()) return std::nullopt;
  QString text = Schluessel::Preis.Lesen(einstellungen).trimmed();
  if (text.contains(QLatin1Char('.'))) return std::nullopt;
  text.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double wert = QLocale::c().toDouble(text, &ok);
  return ok ? std::optional(wert) : std::nullopt;
}
}  // namespace

float PreisLesen(const Einstellungen& einstellungen) {
  const std::optional<double> wert = GespeicherterPreis(einstellungen);
  // 50 is what the file held by default long ago: 0,50.
  return !wert || *wert == 50.0 ? Vorgabepreis : static_cast<float>(*wert);
}

float PreisJeReihe(const Einstellungen& einstellungen, Ergebnis* fehler) {
  if (GespeicherterPreis(einstellungen) == 50.0) {
    Ergebnis e = Schluessel::Preis.Schreiben(einstellungen, QStringLiteral("0,50"));
    if (fehler) *fehler = e;
  }
  return PreisLesen(einstellungen);
}

QString PreisAlsText(double preis) {
  const qint64 cent = qRound64(preis * 100);
  return QStringLiteral("%1,%2").arg(cent / 100).arg(cent % 100, 2, 10, QLatin1Char('0'));
}

Ergebnis PreisSchreiben(const Einstellungen& einstellungen, double preis) {
  return Schluessel::Preis.Schreiben(einstellungen, PreisAlsText(std::clamp(preis, KleinsterPreis, GroessterPreis)));
}

EinstellungsMelder& EinstellungsAenderungen() {
  static EinstellungsMelder melder;
  return melder;
}

Ergebnis DateienMerken(const Einstellungen& einstellungen, const QStringList& pfade) {
  QList<Einstellungen::Eintrag> eintraege;
  eintraege << Schluessel::Dateienanzahl.Wert(static_cast<int>(pfade.size()));
  for (int i = 0; i < pfade.size(); ++i) eintraege << Einstellungen::Eintrag{Schluessel::DateiName(i + 1), pfade[i]};
  return einstellungen.SektionErsetzen(Schluessel::Dateienanzahl.Sektion(), eintraege);
}

QStringList GemerkteDateien(const Einstellungen& einstellungen) {
  // One read of the section; a hand-edited count larger than the keys present stops at the keys.
  const auto eintraege = einstellungen.Sektion(Schluessel::Dateienanzahl.Sektion());
  auto wert = [&](const QString& schluessel) -> std::optional<QString> {
    for (const auto& [s, w] : eintraege)
      if (s.compare(schluessel, Qt::CaseInsensitive) == 0) return w;
    return std::nullopt;
  };
  const int anzahl =
      TextAlsGanzzahl(wert(Schluessel::Dateienanzahl.Name()).value_or(QString())).value_or(Schluessel::Dateienanzahl.vorgabe);
  QStringList pfade;
  for (int i = 1; i <= anzahl && i <= eintraege.size(); ++i) pfade << wert(Schluessel::DateiName(i)).value_or(QString());
  return pfade;
}
