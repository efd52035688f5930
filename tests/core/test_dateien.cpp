// The draw history file, ticket files and row text files.
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cmath>
#include <csignal>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include "core/datum.h"
#include "core/programmwerte.h"
#include "core/schein.h"
#include "core/ziehungen.h"
#include "testlogik.h"

namespace {
// Fixture for these tests: Schreiben puts raw bytes into a file under Pfad(name), and Satz builds
// the 16-byte draw records that the history file is expected to hold.
class Dateien : public LogikTest {
 protected:
  // Opening with WriteOnly truncates any earlier content. Because ASSERT_TRUE sits in a void
  // helper, a failed open returns from the helper only, and the test then goes on with whatever is
  // on disk.
  void Schreiben(const QString& name, const QByteArray& daten) {
    QFile f(Pfad(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(daten);
  }
  // Layout used throughout: bytes 0-7 hold the date as a double, bytes 8-12 the five numbers, and
  // bytes 13-15 the reserved bytes (zero unless given). Two records therefore take 32 bytes, and a
  // third starts at offset 32.
  static QByteArray Satz(double datum, std::array<std::uint8_t, 5> z, std::array<std::uint8_t, 3> reserviert = {}) {
    QByteArray b(16, '\0');
    // memcpy copies the double in the host's byte order; nothing is converted.
    std::memcpy(b.data(), &datum, 8);
    std::memcpy(b.data() + 8, z.data(), 5);
    std::memcpy(b.data() + 13, reserviert.data(), 3);
    return b;
  }
};

}  // namespace

// The file is 16 + 16 + 3 = 35 bytes. Loading must keep the two whole records and drop the
// trailing three bytes. Adding 7 to the date gives 10.01.2024, which shows that one unit of the
// double is one day.
TEST_F(Dateien, ZiehungenLadenGanzeSaetzeUndTeilsatz) {
  const double d = *TextAlsDatum(QStringLiteral("03.01.2024"));
  // 35 bytes: two draws and a 3-byte part record that is ignored.
  Schreiben(QStringLiteral("GZ.535"), Satz(d, {1, 2, 3, 4, 5}) + Satz(d + 7, {35, 9, 8, 7, 6}) + QByteArray("xyz"));
  TZiehungsListe liste;
  ASSERT_TRUE(liste.Laden(Pfad(QStringLiteral("GZ.535"))).ok());
  ASSERT_EQ(liste.Anzahl(), 2);
  EXPECT_EQ(liste.Eintrag(1).GZ[0], 35);  // stored order kept
  EXPECT_EQ(liste.DatumsTexte(), (QStringList{QStringLiteral("03.01.2024"), QStringLiteral("10.01.2024")}));

  // An empty file, a 3-byte file and a missing file must each load as zero records with ok().
  // Count 0 after the earlier 2 shows that NeuLaden replaces the list's contents.
  Schreiben(QStringLiteral("leer.535"), {});
  ASSERT_TRUE(liste.NeuLaden(Pfad(QStringLiteral("leer.535"))).ok());
  EXPECT_EQ(liste.Anzahl(), 0);
  Schreiben(QStringLiteral("teil.535"), "abc");  // only a part record
  ASSERT_TRUE(liste.NeuLaden(Pfad(QStringLiteral("teil.535"))).ok());
  EXPECT_EQ(liste.Anzahl(), 0);
  ASSERT_TRUE(liste.NeuLaden(Pfad(QStringLiteral("gibtsnicht.535"))).ok());  // missing: no error
  EXPECT_EQ(liste.Anzahl(), 0);

  // A folder in place of the file: the system's error text, the list keeps what it had.
  QDir().mkdir(Pfad(QStringLiteral("ordner.535")));
  // Laden, unlike the calls above, is pointed at a directory, which must be reported as a failure.
  const Ergebnis e = liste.Laden(Pfad(QStringLiteral("ordner.535")));
  EXPECT_FALSE(e.ok());
  EXPECT_TRUE(e.fehler.contains(QStringLiteral("kann nicht gelesen werden"))) << e.fehler.toStdString();
}

// The last stored date is 30.12.2023 + 1 = 31.12.2023, so NeuesDatum is expected to be the
// following day, 01.01.2024.
TEST_F(Dateien, ZiehungSpeichernBehaeltReservierteBytesUndDateilaenge) {
  const double d = *TextAlsDatum(QStringLiteral("30.12.2023"));
  Schreiben(QStringLiteral("GZ.535"), Satz(d, {1, 2, 3, 4, 5}, {7, 8, 9}) + Satz(d + 1, {6, 7, 8, 9, 10}));
  TZiehungsListe liste;
  liste.Laden(Pfad(QStringLiteral("GZ.535")));
  EXPECT_EQ(DatumAlsText(liste.NeuesDatum()), QStringLiteral("01.01.2024"));

  const std::uint8_t neu[5] = {4, 9, 17, 22, 30};
  ASSERT_TRUE(liste.AnhaengenUndSpeichern(liste.NeuesDatum(), neu, Pfad(QStringLiteral("GZ.535"))).ok());
  QByteArray datei = DateiInhalt(QStringLiteral("GZ.535"));
  // Three records of 16 bytes each give 3 × 16 = 48 bytes.
  ASSERT_EQ(datei.size(), 48);
  EXPECT_EQ(datei.mid(13, 3), QByteArray("\x07\x08\x09"));    // written back as read
  EXPECT_EQ(datei.mid(32), Satz(d + 2, {4, 9, 17, 22, 30}));  // new record, reserved 0

  // A correction rewrites the numbers in place: same length, same date.
  const std::uint8_t korrigiert[5] = {1, 2, 3, 4, 35};
  // Record 0 is replaced with its own date d. The check below shows that its reserved bytes 7,8,9
  // survive the rewrite.
  ASSERT_TRUE(liste.ErsetzenUndSpeichern(0, d, korrigiert, Pfad(QStringLiteral("GZ.535"))).ok());
  datei = DateiInhalt(QStringLiteral("GZ.535"));
  EXPECT_EQ(datei.size(), 48);
  EXPECT_EQ(datei.left(16), Satz(d, {1, 2, 3, 4, 35}, {7, 8, 9}));

  // With no records there is no last date. NeuesDatum then yields the day given by the callable
  // passed to HeuteFestlegen, here 10.12.2026.
  TZiehungsListe leer;
  HeuteFestlegen([] { return QDate(2026, 12, 10); });
  EXPECT_EQ(DatumAlsText(leer.NeuesDatum()), QStringLiteral("10.12.2026"));
}

TEST_F(Dateien, FehlgeschlagenesSpeichernBehaeltDateiUndListe) {
  const double d = *TextAlsDatum(QStringLiteral("03.01.2024"));
  QByteArray alt;
  // Eight records of 16 bytes each: 128 bytes on disk before the save.
  for (int i = 0; i < 8; ++i) alt += Satz(d + i, {1, 2, 3, 4, 5});
  Schreiben(QStringLiteral("GZ.535"), alt);
  TZiehungsListe liste;
  liste.Laden(Pfad(QStringLiteral("GZ.535")));
  const std::uint8_t neu[5] = {4, 9, 17, 22, 30};
  Ergebnis e;
  {
    // The limit lives only inside this block, so reading the file back below is not subject to it.
    DateiGroessenGrenze grenze(100);  // 9 records (144 bytes) no longer fit
    e = liste.AnhaengenUndSpeichern(d + 8, neu, Pfad(QStringLiteral("GZ.535")));
  }
  EXPECT_FALSE(e.ok());
  EXPECT_TRUE(e.fehler.contains(QStringLiteral("kann nicht geschrieben werden")));
  // A failed save must leave the original 128 bytes on disk and the list at 8 entries. Neither the
  // file nor the memory copy may be half-updated.
  EXPECT_EQ(DateiInhalt(QStringLiteral("GZ.535")), alt);
  EXPECT_EQ(liste.Anzahl(), 8);
}

TEST_F(Dateien, ScheinLesenUndSchreiben) {
  // Three records with the shares 3 of ... 1; read into rows and written back to the same bytes.
  QByteArray daten;
  // Each 10-byte record holds five numbers in bytes 0-4, then 0, then the total shares in bytes
  // 6-7 (3,0 reads as 3) and the own shares in bytes 8-9 (1,0 reads as 1).
  const std::uint8_t saetze[3][10] = {{1, 2, 3, 4, 5, 0, 3, 0, 1, 0}, {10, 9, 8, 7, 6, 0, 3, 0, 1, 0}, {11, 12, 13, 14, 15, 0, 3, 0, 1, 0}};
  for (const auto& satz : saetze) daten.append(reinterpret_cast<const char*>(satz), 10);
  Schreiben(QStringLiteral("a.vnds"), daten);
  const Reihenladung l = ScheinLesen(Pfad(QStringLiteral("a.vnds")));
  ASSERT_TRUE(l.ok()) << l.fehler.toStdString();
  ASSERT_EQ(l.schein->reihen.size(), 3u);
  EXPECT_EQ(l.schein->reihen[1].Text(), QStringLiteral("10,9,8,7,6"));  // the file's order kept
  EXPECT_EQ(l.schein->antGes, 3);
  EXPECT_EQ(l.schein->antMeine, 1);
  EXPECT_EQ(l.schein->name, QStringLiteral("a.vnds"));
  EXPECT_TRUE(l.Hinweis().isEmpty());
  // Writing the loaded ticket to a new file must reproduce the input byte for byte.
  ASSERT_TRUE(ScheinSchreiben(*l.schein, Pfad(QStringLiteral("b.vnds"))).ok());
  EXPECT_EQ(DateiInhalt(QStringLiteral("b.vnds")), daten);
  // A ticket built from one row with no shares given is written as 1 of 1, per the expected bytes.
  ASSERT_TRUE(ScheinSchreiben(Reihen({{1, 2, 3, 4, 5}}), Pfad(QStringLiteral("c.vnds"))).ok());
  EXPECT_EQ(DateiInhalt(QStringLiteral("c.vnds")), QByteArray("\x01\x02\x03\x04\x05\x00\x01\x00\x01\x00", 10));
}

TEST_F(Dateien, ScheinWirdAlsGanzesGeprueft) {
  // Records are produced by filling a TNormalSchein and copying sizeof bytes, so the test follows
  // the struct's own layout. Shares default to 1 of 1.
  auto satz = [](std::array<std::uint8_t, 5> z, std::uint16_t ges = 1, std::uint16_t meine = 1) {
    TNormalSchein s;
    std::memcpy(s.WZ, z.data(), 5);
    s.AntGes = ges;
    s.Antmeine = meine;
    return QByteArray(reinterpret_cast<const char*>(&s), sizeof s);
  };
  const QByteArray gut = satz({1, 2, 3, 4, 5}) + satz({6, 7, 8, 9, 10});
  // One MiB of scrambled bytes with no structure, which must be refused as a whole.
  QByteArray zufall(1 << 20, '\0');
  for (int i = 0; i < zufall.size(); ++i) zufall[i] = static_cast<char>((i * 2654435761u) >> 13);
  struct Fall {
    const char* name;
    QByteArray daten;
    std::size_t reihen;  // rows taken (when not refused)
    std::size_t weg;     // rows left out
    const char* text;    // in the refusal, or in the hint
  };
  // A case with reihen 0 and a non-empty text must be refused. Every other case must load with
  // that many rows and weg rows left out, and the text must appear in the hint. For example,
  // "abgeschnitten" is 20 + 4 = 24 bytes: two rows kept and one dropped. "andereAnteile" has two
  // valid rows, yet a share mismatch rejects the whole file.
  const Fall faelle[] = {
      {"leer", {}, 0, 0, ""},  // an empty ticket: no rows, nothing wrong
      {"abgeschnitten", gut + satz({11, 12, 13, 14, 15}).left(4), 2, 1, "Reihe 3: unvollständig, die Datei endet nach 4 von 10 Bytes"},
      {"zahl57", gut + satz({1, 2, 3, 4, 57}), 2, 1, "Reihe 3: die 5. Zahl, 57, liegt nicht zwischen 1 und 35 (1,2,3,4,57)"},
      {"doppelt", satz({7, 7, 8, 9, 10}) + gut, 2, 1, "Reihe 1: die 1. und die 2. Zahl sind gleich"},
      {"andereAnteile", gut + satz({11, 12, 13, 14, 15}, 5, 5), 0, 0, "Reihe 3 nennt andere Anteile (5 von 5) als Reihe 1 (1 von 1)"},
      {"mehrEigene", satz({1, 2, 3, 4, 5}, 2, 3), 0, 0, "Sie nennt 3 eigene von nur 2 Anteilen"},
      {"keineGute", satz({0, 0, 0, 0, 0}) + satz({36, 1, 2, 3, 4}), 0, 0, "In keineGute.vnds steht keine gültige Reihe"},
      {"zufall", zufall, 0, 0, "ist keine Tippschein-Datei"},
  };
  for (const Fall& f : faelle) {
    const QString name = QString::fromLatin1(f.name) + QStringLiteral(".vnds");
    Schreiben(name, f.daten);
    const Reihenladung l = ScheinLesen(Pfad(name));
    const QString text = QString::fromUtf8(f.text);
    if (f.reihen == 0 && !text.isEmpty()) {
      EXPECT_FALSE(l.ok()) << f.name;
      EXPECT_TRUE(l.fehler.contains(text)) << f.name << ": " << l.fehler.toStdString();
      continue;
    }
    ASSERT_TRUE(l.ok()) << f.name << ": " << l.fehler.toStdString();
    EXPECT_EQ(l.schein->reihen.size(), f.reihen) << f.name;
    EXPECT_EQ(l.ausgelassenAnzahl, f.weg) << f.name;
    // QString::contains("") is true, so for "leer" only the two counts are actually checked.
    EXPECT_TRUE(l.Hinweis().contains(text)) << f.name << ": " << l.Hinweis().toStdString();
  }
  // A file of more rows than a ticket can have is refused before it is read.
  QFile gross(Pfad(QStringLiteral("gross.vnds")));
  ASSERT_TRUE(gross.open(QIODevice::WriteOnly));
  // (MaxReihen + 1) × 10 bytes of zeros is one record more than allowed. Zero bytes would be
  // invalid numbers anyway, so only the message text tells the size refusal apart.
  ASSERT_TRUE(gross.resize(static_cast<qint64>(MaxReihen + 1) * 10));
  gross.close();
  const Reihenladung l = ScheinLesen(Pfad(QStringLiteral("gross.vnds")));
  EXPECT_FALSE(l.ok());
  EXPECT_TRUE(l.fehler.contains(QStringLiteral("zu groß für einen Tippschein"))) << l.fehler.toStdString();
}

TEST_F(Dateien, CsvReihenMitEinerRegel) {
  Schreiben("r.csv", "1,2,3,4,5\r\n\r\n\"\"\r\n6;7;8;9;10\n 11 12 13 14 15\r\n1,2,3,4,5,6\r\nZ1,Z2,Z3,Z4,Z5\r\n\"16\",17,18,19,20,\r\n");
  const Reihenladung l = CsvReihenLesen(Pfad("r.csv"));
  ASSERT_TRUE(l.ok()) << l.fehler.toStdString();
  ASSERT_EQ(l.schein->reihen.size(), 4u);
  EXPECT_EQ(l.schein->reihen[3].Text(), QStringLiteral("16,17,18,19,20"));
  EXPECT_EQ(l.ausgelassen, (QStringList{QStringLiteral("Zeile 6: sechs Zahlen statt fünf (1,2,3,4,5,6)"),
                                        QStringLiteral("Zeile 7: „Z1“ ist keine Zahl")}));
  EXPECT_TRUE(l.Hinweis().startsWith(QStringLiteral("Aus r.csv wurden 2 Reihen ausgelassen"))) << l.Hinweis().toStdString();
  Schreiben("nichts.csv", "1,2,3\r\n4,5,6\r\n");
  const Reihenladung keine = CsvReihenLesen(Pfad("nichts.csv"));
  EXPECT_FALSE(keine.ok());
  // With no valid row, the error joins a headline and the first skipped line's reason, separated
  // by \r\r.
  EXPECT_EQ(keine.fehler,
            QStringLiteral("In nichts.csv steht keine gültige Reihe aus fünf verschiedenen Zahlen von 1 bis 35.\r\rZeile 1: drei "
                           "Zahlen statt fünf (1,2,3)"));
}

TEST(Csv, ZeilenUndQuoting) {
  const std::pair<QStringList, const char*> faelle[] = {
      {{"4", "11", "17", "23", "35"}, "4,11,17,23,35"},
      {{"a b", "c,d", "e\"f", "g\th"}, "\"a b\",\"c,d\",\"e\"\"f\",\"g\th\""},
      {{"1", "", "3"}, "1,,3"},
      {{""}, "\"\""},
      {{}, ""},
  };
  // A cell is quoted when it holds a space, comma, quote or tab, and inner quotes are doubled. An
  // empty middle cell stays bare, but a lone empty cell becomes "" so the line is not blank. An
  // empty list gives an empty line.
  for (const auto& [zellen, erwartet] : faelle) EXPECT_EQ(CsvZeile(zellen), QString::fromUtf8(erwartet));
}

TEST_F(Dateien, CsvSchreibenUndLesen) {
  // Rows are written in the given order, each ending in CRLF, with no header line.
  ASSERT_TRUE(CsvSchreiben(Reihen({{4, 11, 17, 23, 35}, {1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}}).reihen, Pfad("r.csv")).ok());
  EXPECT_EQ(DateiInhalt("r.csv"), QByteArray("4,11,17,23,35\r\n1,2,3,4,5\r\n6,7,8,9,10\r\n"));

  Schreiben("t.csv", "1,2,3,4,5\r\n\r\n\"\"\r\n6,7,8,9,10\n1,2,3,4,5,6,7\r\n,8,9,\r\n");
  Tabelle t = Tabelle::Reihentabelle();
  // The return value counts data rows only (4, since the blank and "" lines are skipped), while
  // Zeilen also counts the header row, hence 5.
  EXPECT_EQ(CsvLesen(t, Pfad("t.csv")), 4);
  EXPECT_EQ(t.Zeilen(), 5);
  EXPECT_EQ(t.Zelle(2, 0), QStringLiteral("2"));
  // Column 0 holds the row number, so the k-th value of a line lands in column k. Here 10 is the
  // fifth value of "6,7,8,9,10".
  EXPECT_EQ(t.Zelle(2, 5), QStringLiteral("10"));
  EXPECT_EQ(t.Zelle(3, 7), QStringLiteral("7"));  // kept beyond the visible columns
  // Seven values plus the row-number column make 8 stored columns.
  EXPECT_EQ(t.GespeicherteSpalten(3), 8);
  EXPECT_EQ(t.Zelle(4, 1), QString());  // leading comma: empty first part
  EXPECT_EQ(t.Zelle(4, 3), QStringLiteral("9"));
  EXPECT_EQ(t.GespeicherteSpalten(4), 4);  // trailing comma: no empty last part
  // Quotes are not interpreted when reading.
  Schreiben("u.csv", "\"1 2\",3\r\n");
  EXPECT_EQ(CsvLesen(t, Pfad("u.csv")), 1);
  EXPECT_EQ(t.Zelle(1, 1), QStringLiteral("\"1 2\""));
}

TEST_F(Dateien, AbgebrochenesSchreibenAendertKeineDateiUndLesenEndet) {
  const Schein t = Reihen({{4, 11, 17, 23, 35}, {1, 2, 3, 4, 5}});
  Schreiben("alt.csv", "alt\r\n");
  Schreiben("alt.vnds", "alt");
  Arbeitsstand stand;
  stand.abbrechen = true;
  // abbrechen is set before any call, so each writer must see the cancel at once. This holds
  // whether the target file exists or not.
  const Ergebnis ergebnisse[] = {CsvSchreiben(t.reihen, Pfad("alt.csv"), &stand), ScheinSchreiben(t, Pfad("alt.vnds"), &stand),
                                 CsvSchreiben(t.reihen, Pfad("neu.csv"), &stand)};
  for (const Ergebnis& e : ergebnisse) {
    EXPECT_TRUE(e.abgebrochen);
    EXPECT_FALSE(e.ok());
    EXPECT_TRUE(e.fehler.isEmpty());  // nothing to tell the player
  }
  EXPECT_EQ(DateiInhalt("alt.csv"), QByteArray("alt\r\n"));
  EXPECT_EQ(DateiInhalt("alt.vnds"), QByteArray("alt"));
  EXPECT_FALSE(QFile::exists(Pfad("neu.csv")));

  // Reading ends early too and says so.
  ASSERT_TRUE(ScheinSchreiben(t, Pfad("b.vnds")).ok());
  ASSERT_TRUE(CsvSchreiben(t.reihen, Pfad("b.csv")).ok());
  Tabelle gelesen = Tabelle::Reihentabelle();
  EXPECT_TRUE(ScheinLesen(Pfad("b.vnds"), &stand).abgebrochen);
  EXPECT_TRUE(CsvReihenLesen(Pfad("b.csv"), &stand).abgebrochen);
  Ergebnis csv;
  // CsvLesen returns a row count, so its cancellation is reported through the optional Ergebnis
  // pointer instead.
  CsvLesen(gelesen, Pfad("b.csv"), &csv, &stand);
  EXPECT_TRUE(csv.abgebrochen);
}

TEST_F(Dateien, LeereCsvDateiBehaeltDieZeilennummer) {
  // Every cell outside the header row and the row-number column is emptied.
  Schreiben("r.csv", "1,2,3,4,5\r\n6,7,8,9,10\r\n");
  Tabelle t = Tabelle::Reihentabelle();
  ASSERT_EQ(CsvLesen(t, Pfad("r.csv")), 2);
  Schreiben("leer.csv", "");
  EXPECT_EQ(CsvLesen(t, Pfad("leer.csv")), 0);
  // After the empty file, the table has the header plus row 1, whose number in column 0 is kept.
  EXPECT_EQ(t.Zeilen(), 2);
  EXPECT_EQ(t.Zelle(1, 0), QStringLiteral("1"));
  EXPECT_EQ(t.Zelle(1, 1), QString());
  EXPECT_EQ(t.Zelle(0, 1), QStringLiteral("Z1"));
}

TEST_F(Dateien, ZiehungMitUnmoeglichemDatumWirdOhneFehlerGelesen) {
  // A damaged record's date may be any double: the text is empty, and the numbers still count.
  const double daten[] = {std::nan(""), 1e300, -7.8e183, -1e18, std::numeric_limits<double>::infinity(), 45000};
  QByteArray datei;
  for (double d : daten) {
    TGewZahlen z;
    z.datum = d;
    for (int i = 0; i < 5; ++i) z.GZ[i] = static_cast<std::uint8_t>(i + 1);
    datei.append(reinterpret_cast<const char*>(&z), sizeof z);
  }
  Schreiben("GZ.535", datei);
  TZiehungsListe liste;
  ASSERT_TRUE(liste.Laden(Pfad("GZ.535")).ok());
  ASSERT_EQ(liste.Anzahl(), 6);
  const QStringList texte = liste.DatumsTexte();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(texte[i], QString()) << i;
  EXPECT_EQ(texte[5], DatumAlsText(45000));
  EXPECT_FALSE(DatumAlsQDate(1e300).isValid());
  // The fractional part, a time of day, is dropped: 45000.5 gives the same text as 45000.
  EXPECT_EQ(DatumAlsText(45000.0 + 0.5), DatumAlsText(45000));
}

TEST_F(Dateien, VerlasseneTempOrdnerWerdenEntfernt) {
  // Private temporary folders of programs that were killed go with the next start; a folder whose
  // program still runs, a young one without its lock and folders of other names stay.
  const QString basis = Pfad(QStringLiteral("tmp"));
  ASSERT_TRUE(QDir().mkpath(basis));
  auto ordner = [&](const QString& name) {
    EXPECT_TRUE(QDir(basis).mkdir(name));
    return QDir(basis).filePath(name);
  };
  const QString tot = ordner(QStringLiteral("kelvaro-Tot123")), lebt = ordner(QStringLiteral("kelvaro-Lebt12")),
                jung = ordner(QStringLiteral("kelvaro-Jung12")), alt = ordner(QStringLiteral("kelvaro-Alt123")),
                fremd = ordner(QStringLiteral("kelvaro-anderer"));
  // A program that ended without giving up its folder: its lock names a process that is gone.
  if (const pid_t kind = fork(); kind == 0) {
    QLockFile sperre(QDir(tot).filePath(QStringLiteral("besitzer.lock")));
    sperre.tryLock(0);
    _exit(0);
  } else {
    int status = 0;
    // Waiting until the child has exited guarantees the lock's owner is gone before the cleanup
    // runs.
    waitpid(kind, &status, 0);
  }
  // This process holds the lock until the test ends, so the owner of that folder is alive during
  // the cleanup.
  QLockFile lebendig(QDir(lebt).filePath(QStringLiteral("besitzer.lock")));
  ASSERT_TRUE(lebendig.tryLock(0));
  const QByteArray altPfad = QFile::encodeName(alt);
  // Access and modification times are set to three days ago (3 × 86400 seconds). The two lockless
  // folders differ only in age, young versus old.
  const timeval zeiten[2] = {{std::time(nullptr) - 3 * 86400, 0}, {std::time(nullptr) - 3 * 86400, 0}};
  ASSERT_EQ(utimes(altPfad.constData(), zeiten), 0);
  TempResteEntfernen(basis);
  EXPECT_FALSE(QFileInfo::exists(tot));
  EXPECT_FALSE(QFileInfo::exists(alt));
  // The folder whose name shares the prefix of the others but stays shows that the cleanup checks
  // more than the prefix.
  for (const QString& bleibt : {lebt, jung, fremd}) EXPECT_TRUE(QFileInfo::exists(bleibt)) << bleibt.toStdString();
}
