// Draw histories from elsewhere: the format found in typical files, the checks of every line, the
// merge into the history, the export and the way back.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <cerrno>
#include <cstring>
#include <set>

#include "core/datei.h"
#include "core/datum.h"
#include "core/programmwerte.h"
#include "core/sperre.h"
#include "core/ziehungen.h"
#include "core/ziehungsimport.h"
#include "entry/importsitzung.h"
#include "testlogik.h"

namespace {
class Ziehungsimport : public LogikTest {};

std::vector<QStringList> Zeilen(const char* text) {
  const QString t = QString::fromUtf8(text);
  return TextZerlegen(t, TrennerErkennen(t));
}

QString Text(const ImportZiehung& z) {
  QString t = DatumAlsQDate(z.datum).toString("dd.MM.yyyy");
  for (auto n : z.zahlen) t += ' ' + QString::number(n);
  return t;
}

TGewZahlen Ziehung(const char* datum, std::array<std::uint8_t, 5> zahlen) {
  TGewZahlen z;
  z.datum = *TextAlsDatum(QString::fromLatin1(datum));
  std::copy(zahlen.begin(), zahlen.end(), z.GZ);
  return z;
}
}  // namespace

TEST_F(Ziehungsimport, TypischeDateienWerdenErkannt) {
  struct Fall {
    const char* name;
    const char* text;
    int kopfzeilen;
    std::optional<DatumsFolge> folge;
    std::vector<QString> ziehungen;
  };
  const Fall faelle[] = {
      {"public export: game, month, day, year, five numbers",
       "Cash Five,9,24,2018,3,11,17,24,35\r\nCash Five,9,25,2018,1,2,3,4,5\r\nCash Five,10,1,2018,6,7,8,9,10\r\n",
       0,
       DatumsFolge::MonatTagJahr,
       {"24.09.2018 3 11 17 24 35", "25.09.2018 1 2 3 4 5", "01.10.2018 6 7 8 9 10"}},
      {"German with a header line and more columns",
       "Datum;Z1;Z2;Z3;Z4;Z5;Jackpot\n24.09.2018;3;11;17;24;35;100000\n01.10.2018;6;7;8;9;10;120000\n",
       1,
       DatumsFolge::TagMonatJahr,
       {"24.09.2018 3 11 17 24 35", "01.10.2018 6 7 8 9 10"}},
      {"ISO dates, numbers before a text column",
       "2018-09-24,3,11,17,24,35,\"Gewinner, 3\"\n2018-10-01,6,7,8,9,10,x\n",
       0,
       DatumsFolge::JahrMonatTag,
       {"24.09.2018 3 11 17 24 35", "01.10.2018 6 7 8 9 10"}},
      {"copied from a web page: blanks between",
       "24.09.2018  3 11 17 24 35\n01.10.2018 6  7 8 9 10\n",
       0,
       DatumsFolge::TagMonatJahr,
       {"24.09.2018 3 11 17 24 35", "01.10.2018 6 7 8 9 10"}},
      {"slashes that do not decide the order", "03/04/2019;1;2;3;4;5\n05/06/2019;6;7;8;9;10\n", 0, std::nullopt, {}},
      {"slashes, the day second",
       "03/14/2019;1;2;3;4;5\n05/06/2019;6;7;8;9;10\n",
       0,
       DatumsFolge::MonatTagJahr,
       {"14.03.2019 1 2 3 4 5", "06.05.2019 6 7 8 9 10"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const auto zeilen = Zeilen(f.text);
    const ImportFormat format = FormatErkennen(zeilen);
    EXPECT_EQ(format.kopfzeilen, f.kopfzeilen);
    EXPECT_EQ(format.folge, f.folge);
    const ImportPruefung p = ImportPruefen(zeilen, format);
    std::vector<QString> gelesen;
    for (const auto& z : p.ziehungen) gelesen.push_back(Text(z));
    EXPECT_EQ(gelesen, f.ziehungen);
    EXPECT_TRUE(p.probleme.empty());
  }
  // The player decides an undecided order.
  const auto zeilen = Zeilen("03/04/2019;1;2;3;4;5\n");
  ImportFormat f = FormatErkennen(zeilen);
  f.folge = DatumsFolge::MonatTagJahr;
  ASSERT_EQ(ImportPruefen(zeilen, f).ziehungen.size(), 1u);
  EXPECT_EQ(Text(ImportPruefen(zeilen, f).ziehungen[0]), QStringLiteral("04.03.2019 1 2 3 4 5"));
}

TEST_F(Ziehungsimport, JedeZeileMitIhremProblem) {
  const auto zeilen = Zeilen(
      "Datum;Z1;Z2;Z3;Z4;Z5\n"
      "01.03.2024;1;2;3;4;5\n"
      "31.02.2024;1;2;3;4;5\n"
      "08.03.2024;1;2;3;4\n"
      "15.03.2024;1;2;3;4;36\n"
      "22.03.2024;1;2;3;4;4\n"
      "29.03.2024;1;2;drei;4;5\n"
      "\n"
      "01.03.2024;5;4;3;2;1\n"
      "01.03.2024;1;2;3;4;6\n"
      "05.04.2024;7;8;9;10;11\n");
  const ImportFormat f = FormatErkennen(zeilen);
  const ImportPruefung p = ImportPruefen(zeilen, f);
  ASSERT_EQ(p.ziehungen.size(), 2u);
  EXPECT_EQ(p.ziehungen[1].zeile, 11);
  EXPECT_EQ(p.doppelt, 1);  // line 9: the same draw again, in another order
  std::vector<QString> probleme;
  for (const auto& pr : p.probleme) probleme.push_back(pr.text);
  EXPECT_EQ(probleme, (std::vector<QString>{
                          "Zeile 3: \"31.02.2024\" ist kein gültiges Datum.",
                          "Zeile 4: Es stehen weniger als fünf Zahlen darin.",
                          "Zeile 5: Die Zahl 36 liegt nicht zwischen 1 und 35.",
                          "Zeile 6: Die Zahl 4 steht zweimal darin.",
                          "Zeile 7: \"drei\" ist keine Zahl.",
                          "Zeile 10: Das Datum 01.03.2024 steht schon in Zeile 2, mit anderen Zahlen.",
                      }));
}

TEST_F(Ziehungsimport, ZusammenfuehrenInDatumsfolge) {
  const std::vector<TGewZahlen> historie = {Ziehung("01.03.2024", {1, 2, 3, 4, 5}), Ziehung("15.03.2024", {6, 7, 8, 9, 10}),
                                            Ziehung("29.03.2024", {11, 12, 13, 14, 15})};
  const auto zeilen = Zeilen(
      "05.04.2024;20;21;22;23;24\n"
      "08.03.2024;30;31;32;33;34\n"
      "15.03.2024;10;9;8;7;6\n"
      "29.03.2024;11;12;13;14;35\n"
      "22.02.2024;1;3;5;7;9\n");
  const ImportPruefung p = ImportPruefen(zeilen, FormatErkennen(zeilen));
  for (bool dateiGewinnt : {false, true}) {
    SCOPED_TRACE(dateiGewinnt);
    const Zusammenfuehrung z = Zusammenfuehren(historie, p.ziehungen, dateiGewinnt);
    EXPECT_EQ(z.neu, 3);
    EXPECT_EQ(z.gleich, 1);
    EXPECT_EQ(z.geaendert, dateiGewinnt ? 1 : 0);
    ASSERT_EQ(z.konflikte.size(), 1u);
    EXPECT_EQ(z.konflikte[0].zeile, 4);
    QStringList daten;
    for (const auto& g : z.liste) daten << DatumAlsText(g.datum);
    EXPECT_EQ(daten, QStringList({"22.02.2024", "01.03.2024", "08.03.2024", "15.03.2024", "29.03.2024", "05.04.2024"}));
    EXPECT_EQ(z.liste[4].GZ[4], dateiGewinnt ? 35 : 15);
  }
}

TEST_F(Ziehungsimport, ExportUndWiederImportGebenDieselbeHistorie) {
  const std::vector<TGewZahlen> historie = {Ziehung("01.03.2024", {1, 2, 3, 4, 5}), Ziehung("15.03.2024", {35, 7, 8, 9, 10})};
  const QByteArray csv = ZiehungenAlsCsv(historie);
  EXPECT_EQ(csv, QByteArray("01.03.2024;1;2;3;4;5\r\n15.03.2024;35;7;8;9;10\r\n"));
  const auto zeilen = TextZerlegen(QString::fromLatin1(csv), TrennerErkennen(QString::fromLatin1(csv)));
  const Zusammenfuehrung z = Zusammenfuehren({}, ImportPruefen(zeilen, FormatErkennen(zeilen)).ziehungen, false);
  ASSERT_EQ(z.liste.size(), historie.size());
  for (std::size_t i = 0; i < historie.size(); ++i) {
    EXPECT_EQ(z.liste[i].datum, historie[i].datum);
    EXPECT_EQ(std::memcmp(z.liste[i].GZ, historie[i].GZ, 5), 0);
  }
}

TEST_F(Ziehungsimport, FuenfZahlenInEinemFeld) {
  // An open-data export: the date, then all five numbers in one field separated by blanks.
  const auto zeilen = Zeilen(
      "Draw Date,Winning Numbers,Midday Winning Numbers\n"
      "12/13/2020,10 12 18 23 34,\n"
      "12/12/2020,1 2 3 4 5,\n"
      "12/11/2020,1 2 3 4,\n"
      "12/10/2020,1 2 3 4 5 6,\n");
  const ImportFormat f = FormatErkennen(zeilen);
  EXPECT_EQ(f.kopfzeilen, 1);
  EXPECT_TRUE(f.zahlenInEinerSpalte);
  EXPECT_EQ(f.zahlSpalten[0], 1);
  EXPECT_EQ(f.folge, DatumsFolge::MonatTagJahr);
  const ImportPruefung p = ImportPruefen(zeilen, f);
  ASSERT_EQ(p.ziehungen.size(), 2u);
  EXPECT_EQ(Text(p.ziehungen[0]), QStringLiteral("13.12.2020 10 12 18 23 34"));
  std::vector<QString> probleme;
  for (const auto& pr : p.probleme) probleme.push_back(pr.text);
  EXPECT_EQ(probleme,
            (std::vector<QString>{"Zeile 4: Es stehen weniger als fünf Zahlen darin.", "Zeile 5: Es stehen mehr als fünf Zahlen darin."}));
}

TEST_F(Ziehungsimport, DieReihenfolgeEntscheidetJedeZeileDerDatei) {
  // 300 lines whose day never passes 12, then one that does: the file decides, nobody is asked.
  QString text;
  for (int i = 0; i < 300; ++i) text += QStringLiteral("%1/%2/2019;1;2;3;4;5\n").arg(1 + i % 12).arg(1 + i % 12, 2, 10, QLatin1Char('0'));
  text += QStringLiteral("03/14/2019;1;2;3;4;5\n");
  const auto zeilen = TextZerlegen(text, TrennerErkennen(text));
  EXPECT_EQ(FormatErkennen(zeilen).folge, DatumsFolge::MonatTagJahr);
  // Day, month and year in columns of their own: likewise.
  QString geteilt;
  for (int i = 0; i < 300; ++i) geteilt += QStringLiteral("Cash Five,%1,%1,2018,1,2,3,4,5\n").arg(1 + i % 12);
  geteilt += QStringLiteral("Cash Five,9,24,2018,1,2,3,4,5\n");
  const auto teile = TextZerlegen(geteilt, TrennerErkennen(geteilt));
  EXPECT_EQ(FormatErkennen(teile).folge, DatumsFolge::MonatTagJahr);
}

TEST_F(Ziehungsimport, EineDateiUeberMehrereSpieleSchlaegtDenStichtagVor) {
  // A public export, newest first: 5 of 35 since 24.09.2018, 5 of 37 before.
  const auto zeilen = Zeilen(
      "Cash Five,9,26,2018,3,11,17,24,35\n"
      "Cash Five,9,24,2018,1,2,3,4,5\n"
      "Cash Five,9,22,2018,6,7,8,9,10\n"
      "Cash Five,9,21,2018,6,7,8,9,37\n"
      "Cash Five,9,20,2018,1,7,8,9,10\n"
      "Cash Five,9,19,2018,36,7,8,9,10\n");
  ImportFormat f = FormatErkennen(zeilen);
  const ImportPruefung alle = ImportPruefen(zeilen, f);
  EXPECT_EQ(alle.zeilen, 6);
  EXPECT_EQ(alle.ausserhalb, 2);
  EXPECT_TRUE(VieleAusserhalb(alle));
  EXPECT_EQ(alle.probleme.size(), 2u);
  EXPECT_EQ(alle.ziehungen.size(), 4u);  // the draws of 20.09. and 22.09. of the earlier game too
  ASSERT_EQ(StichtagVorschlag(alle), QDate(2018, 9, 22));
  f.ab = StichtagVorschlag(alle);
  const ImportPruefung ab = ImportPruefen(zeilen, f);
  EXPECT_TRUE(ab.probleme.empty());
  EXPECT_EQ(ab.vorStichtag, 3);
  std::vector<QString> gelesen;
  for (const auto& z : ab.ziehungen) gelesen.push_back(Text(z));
  EXPECT_EQ(gelesen, (std::vector<QString>{"26.09.2018 3 11 17 24 35", "24.09.2018 1 2 3 4 5", "22.09.2018 6 7 8 9 10"}));
  // One stray number among many good lines is no other game.
  QString viele;
  for (int i = 1; i <= 40; ++i) viele += QStringLiteral("%1.01.2019;1;2;3;4;%2\n").arg(i % 28 + 1).arg(i == 7 ? 36 : 5);
  const auto z2 = TextZerlegen(viele, TrennerErkennen(viele));
  EXPECT_FALSE(VieleAusserhalb(ImportPruefen(z2, FormatErkennen(z2))));
}

TEST_F(Ziehungsimport, DieSitzungZaehltMitTausenderpunktUndErkenntEinAnderesSpiel) {
  // Draws of five different numbers from 1..k, one a day from the first day on.
  const auto text = [](int anzahl, int k, QDate erster = QDate(2020, 1, 1)) {
    QString t;
    std::uint32_t x = 12345;
    for (int i = 0; i < anzahl; ++i) {
      std::set<int> zahlen;
      while (zahlen.size() < 5) zahlen.insert(static_cast<int>((x = x * 1103515245u + 12345u) >> 16) % k + 1);
      t += erster.addDays(i).toString("dd.MM.yyyy");
      for (int z : zahlen) t += ';' + QString::number(z);
      t += '\n';
    }
    return t;
  };
  ImportQuelle eigenes;
  eigenes.text = text(1035, 35);
  ImportSitzung s(eigenes);
  s.Pruefen({}, false);
  EXPECT_TRUE(s.AnderesSpiel().isEmpty());
  EXPECT_TRUE(s.Zusammenfassung().startsWith("Neue Ziehungen: 1.035. ")) << s.Zusammenfassung().toStdString();
  EXPECT_TRUE(s.KannImportieren());

  // Another game's numbers above 35 reach its last draw: named, nothing offered.
  ImportQuelle fremd;
  fremd.text = text(300, 39);
  ImportSitzung f(fremd);
  EXPECT_TRUE(f.AnderesSpiel().contains("wohl die Ziehungen eines anderen Spiels")) << f.AnderesSpiel().toStdString();
  f.Pruefen({}, false);
  EXPECT_FALSE(f.KannImportieren());
  EXPECT_EQ(f.Warnung(), f.AnderesSpiel());

  // An earlier time with other rules is no other game: the lines left out by the day are counted.
  ImportQuelle frueher;
  frueher.text = text(100, 39) + text(400, 35, QDate(2021, 1, 1));
  ImportSitzung w(frueher);
  EXPECT_TRUE(w.AnderesSpiel().isEmpty());
  ASSERT_TRUE(w.Format().ab);
  w.Pruefen({}, false);
  EXPECT_TRUE(w.Zusammenfassung().contains("Zeilen mit Zahlen außerhalb von 1 bis 35: ")) << w.Zusammenfassung().toStdString();
  EXPECT_TRUE(w.ProblemTexte().isEmpty());
}

TEST_F(Ziehungsimport, ErsetzenBehaeltDieAlteDateiAlsSicherung) {
  // The first history: nothing to keep, and the store says so.
  const std::vector<TGewZahlen> erste = {Ziehung("01.03.2024", {1, 2, 3, 4, 5})};
  auto r = Ziehungen().Ersetzen(erste, Pfad("GZ.535"));
  ASSERT_TRUE(r.ergebnis.ok());
  EXPECT_FALSE(r.gesichert);
  EXPECT_FALSE(QFile::exists(Pfad("GZ.bak")));
  const QByteArray alt = DateiInhalt("GZ.535");
  const std::vector<TGewZahlen> neu = {Ziehung("01.03.2024", {1, 2, 3, 4, 5}), Ziehung("08.03.2024", {6, 7, 8, 9, 10})};
  r = Ziehungen().Ersetzen(neu, Pfad("GZ.535"));
  ASSERT_TRUE(r.ergebnis.ok());
  EXPECT_TRUE(r.gesichert);
  EXPECT_EQ(DateiInhalt("GZ.bak"), alt);
  EXPECT_EQ(DateiInhalt("GZ.535").size(), 32);
  EXPECT_EQ(Ziehungen().Anzahl(), 2);
  // A write that fails at a file-size limit leaves the history, its backup and the list as they
  // were, and says why in German; the program is not ended by the limit.
  ProzessVorbereiten();
  {
    const DateiGroessenGrenze grenze(40);  // the backup fits, the new history not
    const auto r2 = Ziehungen().Ersetzen({neu[0], neu[1], neu[1]}, Pfad("GZ.535"));
    EXPECT_FALSE(r2.ergebnis.ok());
    EXPECT_TRUE(r2.ergebnis.fehler.endsWith(QStringLiteral("Die Datei würde größer, als das System einem Programm erlaubt.")))
        << r2.ergebnis.fehler.toStdString();
  }
  EXPECT_EQ(DateiInhalt("GZ.535").size(), 32);
  EXPECT_EQ(Ziehungen().Anzahl(), 2);
}

TEST_F(Ziehungsimport, HistorieUndSicherungUeberlebenEinenFehlerBeiJedemSchritt) {
  // An import replaces the history in seven steps: read the history; open and write the new history
  // beside it; open and write the backup beside; take over the backup; take over the history. A
  // full disk at any of them leaves the history and the list as they were and no copy beside them;
  // the backup stays the old one until the new history is complete on disk.
  ZiehungenSchreiben({{"01.03.2024", {1, 2, 3, 4, 5}}}, QStringLiteral("GZ.bak"));
  ZiehungenSchreiben({{"01.03.2024", {1, 2, 3, 4, 5}}, {"08.03.2024", {6, 7, 8, 9, 10}}});
  const QByteArray sicherung = DateiInhalt("GZ.bak"), historie = DateiInhalt("GZ.535");
  ASSERT_TRUE(Ziehungen().NeuLaden(Pfad("GZ.535")).ok());
  const std::vector<TGewZahlen> neu = {Ziehung("01.03.2024", {1, 2, 3, 4, 5}), Ziehung("08.03.2024", {6, 7, 8, 9, 10}),
                                       Ziehung("15.03.2024", {11, 12, 13, 14, 15})};
  for (int schritt = 0; schritt < 7; ++schritt) {
    SCOPED_TRACE(schritt);
    int gezaehlt = 0;
    DateifehlerEinspeisen([&](Dateischritt, const QString&) { return gezaehlt++ == schritt ? ENOSPC : 0; });
    const auto r = Ziehungen().Ersetzen(neu, Pfad("GZ.535"));
    DateifehlerEinspeisen({});
    EXPECT_FALSE(r.ergebnis.ok());
    EXPECT_TRUE(r.ergebnis.fehler.endsWith(QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei.")))
        << r.ergebnis.fehler.toStdString();
    EXPECT_EQ(DateiInhalt("GZ.535"), historie);
    // Only when the last step fails has the backup already become the history as it is.
    EXPECT_EQ(DateiInhalt("GZ.bak"), schritt < 6 ? sicherung : historie);
    EXPECT_EQ(Ziehungen().Anzahl(), 2);
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files).size(), 2) << QDir(tmp.path()).entryList(QDir::Files).join(" ").toStdString();
  }
  // Without a fault the same import goes through, with the history before it as the backup.
  const auto r = Ziehungen().Ersetzen(neu, Pfad("GZ.535"));
  ASSERT_TRUE(r.ergebnis.ok());
  EXPECT_EQ(DateiInhalt("GZ.bak"), historie);
  EXPECT_EQ(Ziehungen().Anzahl(), 3);
}

TEST_F(Ziehungsimport, ResteEinesAbgebrochenenSchreibensWerdenEntfernt) {
  // Copies a killed write left beside the history go with the next write; other files stay.
  ZiehungenSchreiben({{"01.03.2024", {1, 2, 3, 4, 5}}});
  ASSERT_TRUE(Ziehungen().NeuLaden(Pfad("GZ.535")).ok());
  const QStringList reste{"GZ.535.AbC123", "GZ.bak.x1Y2z3"}, fremde{"GZ.535.notiz", "GZ.535.ABCDEFG", "Schein.vnds.AbC123"};
  for (const QString& name : reste + fremde) {
    QFile f(Pfad(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("rest");
  }
  ASSERT_TRUE(Ziehungen()
                  .Ersetzen({Ziehung("01.03.2024", {1, 2, 3, 4, 5}), Ziehung("08.03.2024", {6, 7, 8, 9, 10})}, Pfad("GZ.535"))
                  .ergebnis.ok());
  for (const QString& name : reste) EXPECT_FALSE(QFile::exists(Pfad(name))) << name.toStdString();
  for (const QString& name : fremde) EXPECT_TRUE(QFile::exists(Pfad(name))) << name.toStdString();
}

TEST_F(Ziehungsimport, EinAndererProzessHaeltDenOrdnerOderHatDieDateiGeaendert) {
  ZiehungenSchreiben({{"01.03.2024", {1, 2, 3, 4, 5}}});
  ASSERT_TRUE(Ziehungen().NeuLaden(Pfad("GZ.535")).ok());
  // Another writer holds the folder: after a short wait the write is refused, saying so, and
  // nothing is changed.
  Ordnersperre::WartezeitSetzen(50);
  {
    QLockFile fremd(Ordnersperre::Datei(tmp.path()));
    ASSERT_TRUE(fremd.tryLock(0));
    const auto r = Ziehungen().Ersetzen({Ziehung("08.03.2024", {6, 7, 8, 9, 10})}, Pfad("GZ.535"));
    EXPECT_TRUE(r.ergebnis.gesperrt);
    EXPECT_TRUE(r.ergebnis.fehler.contains(QStringLiteral("wird gerade von einem anderen Kelvaro geändert")))
        << r.ergebnis.fehler.toStdString();
    EXPECT_EQ(Ziehungen().Anzahl(), 1);
  }
  Ordnersperre::WartezeitSetzen(5000);
  // Another process added a draw since the list was read: a saved draw goes onto that history, and
  // both draws are kept.
  ZiehungenSchreiben({{"01.03.2024", {1, 2, 3, 4, 5}}, {"08.03.2024", {6, 7, 8, 9, 10}}});
  EXPECT_TRUE(Ziehungen().AufPlatteGeaendert());
  const std::uint8_t zahlen[5] = {11, 12, 13, 14, 15};
  int neuGeladen = 0;
  const auto verbindung = QObject::connect(&Ziehungen(), &TZiehungsListe::NeuGeladen, [&] { ++neuGeladen; });
  ASSERT_TRUE(Ziehungen().AnhaengenUndSpeichern(*TextAlsDatum("15.03.2024"), zahlen, Pfad("GZ.535")).ok());
  EXPECT_EQ(Ziehungen().Anzahl(), 3);
  EXPECT_EQ(DateiInhalt("GZ.535").size(), 48);
  EXPECT_EQ(neuGeladen, 1);  // the windows follow the whole history, not one draw
  EXPECT_FALSE(Ziehungen().AufPlatteGeaendert());
  QObject::disconnect(verbindung);
}
