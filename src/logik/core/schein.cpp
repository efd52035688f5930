/*
 * Reads and writes tickets in two forms: a binary file of fixed TNormalSchein records, each
 * holding five numbers and the ticket's share counts, and text lists of rows. The readers return a
 * Reihenladung holding the ticket, a fatal error or a cancel flag, and the rows skipped as
 * invalid; Abschliessen runs last so that a ticket made only of skipped rows becomes an error.
 * Long loops report progress through an optional Arbeitsstand and stop when ArbeitWeiter says so.
 * Writers build the whole byte image in memory and hand it to DateiSicherSchreiben.
 */
#include "core/schein.h"

#include <cstring>

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

#include "core/datei.h"
#include "core/var_def.h"
#include "core/zahltext.h"

namespace {
QString Name(const QString& pfad) { return QFileInfo(pfad).fileName(); }

// A text file of rows larger than this is no list of rows a player keeps (a million rows of CSV take
// about 16 MB).
constexpr qint64 MaxTextBytes = 64ll << 20;

}  // namespace

// Only the first AusgelasseneGenannt skips keep their text, but every one is counted, so Hinweis
// can name how many more there were.
void Reihenladung::Auslassen(const QString& stelle) {
  if (ausgelassen.size() < AusgelasseneGenannt) ausgelassen << stelle;
  ++ausgelassenAnzahl;
}

// Only a load that read no row but skipped at least one becomes an error (an empty file stays an
// empty ticket); the first skip reason is appended and the ticket dropped, so the caller sees only
// the error.
void Reihenladung::Abschliessen() {
  if (!schein || !schein->reihen.empty() || ausgelassenAnzahl == 0) return;
  fehler = QStringLiteral("In %1 steht keine gültige Reihe aus fünf verschiedenen Zahlen von 1 bis %2.").arg(schein->name).arg(MaxZahl) +
           CRCR + ausgelassen.value(0);
  schein.reset();
}

// Empty when nothing was skipped or no ticket survived, so a caller can show it whenever it has
// text.
QString Reihenladung::Hinweis() const {
  if (ausgelassenAnzahl == 0 || !schein) return {};
  QString t = ausgelassenAnzahl == 1
                  ? QStringLiteral("Aus %1 wurde eine Reihe ausgelassen, die keine Reihe aus fünf verschiedenen Zahlen von 1 bis %2 ist:")
                        .arg(schein->name)
                        .arg(MaxZahl)
                  : QStringLiteral("Aus %1 wurden %2 Reihen ausgelassen, die keine Reihen aus fünf verschiedenen Zahlen von 1 bis %3 sind:")
                        .arg(schein->name, Anzahl(ausgelassenAnzahl))
                        .arg(MaxZahl);
  t += CRCR + ausgelassen.join(QLatin1Char('\n'));
  if (ausgelassenAnzahl > static_cast<std::size_t>(ausgelassen.size()))
    t += QStringLiteral("\n… und %1 weitere.").arg(Anzahl(ausgelassenAnzahl - static_cast<std::size_t>(ausgelassen.size())));
  return t;
}

Reihenladung ScheinLesen(const QString& pfad, Arbeitsstand* stand) {
  Reihenladung l;
  QFile datei(pfad);
  if (!datei.open(QIODevice::ReadOnly)) {
    l.fehler = LeseFehler(pfad, SystemGrundOder(datei.errorString()));
    return l;
  }
  constexpr qint64 Satz = sizeof(TNormalSchein);
  // The limit allows MaxReihen whole records plus a partial record of up to Satz - 1 bytes, which
  // is then reported as an incomplete row instead of refusing the file.
  if (datei.size() > static_cast<qint64>(MaxReihen) * Satz + Satz - 1) {
    l.fehler = QStringLiteral("%1 ist zu groß für einen Tippschein: %2 Bytes, das wären mehr als %3 Reihen.")
                   .arg(Name(pfad), Anzahl(static_cast<std::size_t>(datei.size())), Anzahl(MaxReihen));
    return l;
  }
  const QByteArray daten = datei.readAll();
  if (datei.error() != QFileDevice::NoError) {
    l.fehler = LeseFehler(pfad, SystemGrundOder(datei.errorString()));
    return l;
  }
  Schein schein;
  schein.name = Name(pfad);
  const std::size_t saetze = static_cast<std::size_t>(daten.size() / Satz);
  schein.reihen.reserve(saetze);
  if (stand) stand->gesamt = static_cast<std::int64_t>(saetze);
  for (std::size_t k = 0; k < saetze; ++k) {
    // Progress is reported every 4096 records, starting with record 0; a cancel returns with no
    // ticket and no error.
    if (stand && (k & 4095) == 0 && !ArbeitWeiter(*stand, static_cast<std::int64_t>(k))) {
      l.abgebrochen = true;
      return l;
    }
    TNormalSchein s;
    std::memcpy(&s, daten.constData() + k * Satz, sizeof s);
    // Every record carries the ticket's shares; records that disagree are no ticket this program
    // or its writers made.
    if (k == 0) {
      // The first record sets the ticket's shares; more own shares than total shares refuse the
      // file outright.
      schein.antGes = s.AntGes;
      schein.antMeine = s.Antmeine;
      if (s.Antmeine > s.AntGes) {
        l.fehler = QStringLiteral("%1 ist keine Tippschein-Datei: Sie nennt %2 eigene von nur %3 Anteilen.")
                       .arg(Name(pfad))
                       .arg(s.Antmeine)
                       .arg(s.AntGes);
        return l;
      }
    } else if (s.AntGes != schein.antGes || s.Antmeine != schein.antMeine) {
      // A later record with other share counts rejects the whole file instead of skipping that
      // row.
      l.fehler = QStringLiteral("%1 ist keine Tippschein-Datei: Reihe %2 nennt andere Anteile (%3 von %4) als Reihe 1 (%5 von %6).")
                     .arg(Name(pfad))
                     .arg(k + 1)
                     .arg(s.Antmeine)
                     .arg(s.AntGes)
                     .arg(schein.antMeine)
                     .arg(schein.antGes);
      return l;
    }
    // Widened to long long so that Reihe::Aus applies the same range and duplicate rules as to
    // text input.
    const long long werte[] = {s.WZ[0], s.WZ[1], s.WZ[2], s.WZ[3], s.WZ[4]};
    Reihenfehler f;
    if (const auto r = Reihe::Aus(werte, &f))
      schein.reihen.push_back(*r);
    else
      l.Auslassen(QStringLiteral("Reihe %1: %2 (%3,%4,%5,%6,%7)")
                      .arg(k + 1)
                      .arg(f.Text())
                      .arg(werte[0])
                      .arg(werte[1])
                      .arg(werte[2])
                      .arg(werte[3])
                      .arg(werte[4]));
  }
  // A file of three full records plus 5 bytes notes "Reihe 4: unvollständig", naming 5 of Satz
  // bytes.
  if (const qint64 rest = daten.size() % Satz)
    l.Auslassen(QStringLiteral("Reihe %1: unvollständig, die Datei endet nach %2 von %3 Bytes").arg(saetze + 1).arg(rest).arg(Satz));
  l.schein = std::move(schein);
  l.Abschliessen();
  return l;
}

// Writes the rows in their order, each record repeating the ticket's share counts, which
// ScheinLesen requires to agree; a cancel returns an empty error with abgebrochen set, before
// anything is written.
Ergebnis ScheinSchreiben(const Schein& schein, const QString& pfad, Arbeitsstand* stand) {
  QByteArray daten;
  daten.reserve(static_cast<qsizetype>(schein.reihen.size() * sizeof(TNormalSchein)));
  if (stand) stand->gesamt = static_cast<std::int64_t>(schein.reihen.size());
  std::int64_t k = 0;
  for (const Reihe& r : schein.reihen) {
    if (stand && (k & 4095) == 0 && !ArbeitWeiter(*stand, k)) return {{}, true};
    ++k;
    TNormalSchein satz;
    for (int i = 0; i < ZahlenJeReihe; ++i) satz.WZ[i] = r[i];
    satz.AntGes = schein.antGes;
    satz.Antmeine = schein.antMeine;
    daten.append(reinterpret_cast<const char*>(&satz), sizeof satz);
  }
  return DateiSicherSchreiben(pfad, daten);
}

QString CsvZeile(const QStringList& zellen) {
  // A line of one empty cell is written as "" so it does not become a blank line; both CSV readers
  // pass over such a line.
  if (zellen.size() == 1 && zellen.front().isEmpty()) return QStringLiteral("\"\"");
  QStringList teile;
  teile.reserve(zellen.size());
  for (const QString& z : zellen) {
    bool quoten = false;
    for (QChar c : z)
      if (c == QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('"') || c.unicode() < 0x20) {
        quoten = true;
        break;
      }
    if (quoten) {
      QString q = z;
      q.replace(QLatin1String("\""), QLatin1String("\"\""));
      teile << QLatin1Char('"') + q + QLatin1Char('"');
    } else {
      teile << z;
    }
  }
  return teile.join(QLatin1Char(','));
}

Ergebnis CsvSchreiben(const std::vector<Reihe>& reihen, const QString& pfad, Arbeitsstand* stand) {
  QString text;
  text.reserve(static_cast<qsizetype>(reihen.size()) * 16);
  if (stand) stand->gesamt = static_cast<std::int64_t>(reihen.size());
  std::int64_t k = 0;
  for (const Reihe& r : reihen) {
    if (stand && (k & 4095) == 0 && !ArbeitWeiter(*stand, k)) return {{}, true};
    ++k;
    text += r.Text() + QLatin1String("\r\n");
  }
  // Encoded with the system encoding, the one CsvLesen decodes with.
  QStringEncoder kodierer(QStringEncoder::System);
  const QByteArray daten = kodierer.encode(text);
  return DateiSicherSchreiben(pfad, daten);
}

namespace {
// The lines of a text, CR LF, LF or CR ending a line.
template <class F>
bool JedeZeile(const QString& text, Arbeitsstand* stand, F&& f) {
  // Calls f with a line number counting from 1 and the line without its ending; returns false only
  // when ArbeitWeiter stops the work, checked every 1024 lines with the character offset as
  // progress.
  qsizetype anfang = 0;
  int nummer = 0;
  if (stand) stand->gesamt = text.size();
  while (anfang < text.size()) {
    if (stand && (nummer & 1023) == 0 && !ArbeitWeiter(*stand, anfang)) return false;
    qsizetype ende = anfang;
    while (ende < text.size() && text[ende] != QLatin1Char('\n') && text[ende] != QLatin1Char('\r')) ++ende;
    const QString zeile = text.mid(anfang, ende - anfang);
    anfang = ende;
    // CR, LF and CR LF each end one line and a final line ending adds no empty line, while
    // "a\n\rb" gives three lines, the middle one empty.
    if (anfang < text.size() && text[anfang] == QLatin1Char('\r')) ++anfang;
    if (anfang < text.size() && text[anfang] == QLatin1Char('\n')) ++anfang;
    f(++nummer, zeile);
  }
  return true;
}
}  // namespace

// Cells are trimmed and one pair of surrounding quotes removed; empty cells are ignored, so "1,,2"
// gives two values, and the first cell that is no number skips the whole line.
void ZellenAlsReihe(const QStringList& zellen, int zeile, Reihenladung& ladung) {
  std::vector<long long> werte;
  for (const QString& zelle : zellen) {
    QString t = zelle.trimmed();
    if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"'))) t = t.mid(1, t.size() - 2).trimmed();
    if (t.isEmpty()) continue;
    bool ok = false;
    // Base 10 only, so "07" reads as 7 and "0x7" fails; a value like 57 is kept so that the range
    // check reports it.
    const long long wert = t.toLongLong(&ok, 10);
    if (!ok) {
      ladung.Auslassen(QStringLiteral("Zeile %1: „%2“ ist keine Zahl").arg(zeile).arg(t.left(40)));
      return;
    }
    werte.push_back(wert);
  }
  if (werte.empty()) return;  // an empty line of a sheet
  Reihenfehler f;
  if (const auto r = Reihe::Aus(werte, &f)) {
    ladung.schein->reihen.push_back(*r);
    return;
  }
  QStringList gelesen;
  for (long long w : werte) gelesen << QString::number(w);
  ladung.Auslassen(QStringLiteral("Zeile %1: %2 (%3)").arg(zeile).arg(f.Text(), gelesen.join(QLatin1Char(',')).left(60)));
}

// Refuses files over MaxTextBytes before reading, decodes with TextDekodieren and splits each line
// at comma, semicolon, tab or space.
Reihenladung CsvReihenLesen(const QString& pfad, Arbeitsstand* stand) {
  Reihenladung l;
  QFile datei(pfad);
  if (!datei.open(QIODevice::ReadOnly)) {
    l.fehler = LeseFehler(pfad, SystemGrundOder(datei.errorString()));
    return l;
  }
  if (datei.size() > MaxTextBytes) {
    l.fehler = QStringLiteral("%1 ist zu groß für eine Liste von Reihen: %2 Bytes, höchstens %3 MB sind es.")
                   .arg(Name(pfad), Anzahl(static_cast<std::size_t>(datei.size())))
                   .arg(MaxTextBytes >> 20);
    return l;
  }
  const QByteArray roh = datei.readAll();
  if (datei.error() != QFileDevice::NoError) {
    l.fehler = LeseFehler(pfad, SystemGrundOder(datei.errorString()));
    return l;
  }
  l.schein = Schein{};
  l.schein->name = Name(pfad);
  static const QRegularExpression trenner(QStringLiteral("[,;\\t ]"));
  bool zuViele = false;
  const bool fertig = JedeZeile(TextDekodieren(roh), stand, [&](int nummer, const QString& zeile) {
    // Blank lines and the "" line CsvZeile writes for an empty row are passed over without
    // counting as skipped.
    if (zuViele || zeile.trimmed().isEmpty() || zeile == QLatin1String("\"\"")) return;
    // Read and skipped rows together are capped at MaxReihen; once that is reached, the remaining
    // lines are ignored and the whole load becomes an error below.
    if (l.schein->reihen.size() + l.ausgelassenAnzahl >= MaxReihen) {
      zuViele = true;
      return;
    }
    ZellenAlsReihe(zeile.split(trenner), nummer, l);
  });
  if (!fertig) {
    l.schein.reset();
    l.abgebrochen = true;
    return l;
  }
  if (zuViele) {
    l.schein.reset();
    l.fehler = QStringLiteral("%1 hat mehr als %2 Reihen; so viele nimmt ein Tippschein nicht auf.").arg(Name(pfad), Anzahl(MaxReihen));
    return l;
  }
  l.Abschliessen();
  return l;
}

// Fills a Tabelle with raw cell texts instead of checked rows: column 0 gets a running number, the
// columns from 1 the comma-separated fields. Returns the number of data lines; on a failed open
// the table is left with its header and one empty data row.
int CsvLesen(Tabelle& reihen, const QString& pfad, Ergebnis* fehler, Arbeitsstand* stand) {
  // Every cell outside the header row and the row-number column is emptied; one data row stays.
  reihen.DatenLeeren(true);
  reihen.SetzeZeilen(2);
  QFile datei(pfad);
  if (!datei.open(QIODevice::ReadOnly)) {
    if (fehler) *fehler = {LeseFehler(pfad, datei.errorString())};
    return 0;
  }
  const QByteArray daten = datei.readAll();
  if (datei.error() != QFileDevice::NoError && fehler) *fehler = {LeseFehler(pfad, datei.errorString())};
  datei.close();

  QStringDecoder dekodierer(QStringDecoder::System);
  int c = 0;
  const bool fertig = JedeZeile(dekodierer.decode(daten), stand, [&](int, const QString& zeile) {
    if (zeile.isEmpty() || zeile == QLatin1String("\"\"")) return;
    QStringList teile = zeile.split(QLatin1Char(','));
    // A trailing comma starts no empty last field: "1,2," fills two cells.
    if (zeile.endsWith(QLatin1Char(','))) teile.removeLast();
    ++c;
    reihen.SetzeZelle(c, 0, QString::number(c));
    reihen.SetzeZeilen(c + 1);
    for (int i = 0; i < teile.size(); ++i) reihen.SetzeZelle(c, 1 + i, teile[i]);
  });
  // A cancel keeps the rows already filled and reports abgebrochen with an empty error.
  if (!fertig && fehler) *fehler = {{}, true};
  return c;
}
