// The random tip window: selection panels, generating, distribution, saving, settings.
#include <gtest/gtest.h>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "core/einstellungen.h"
#include "entry/tabellenkalkulation.h"
#include "evaluation/auswertung.h"
#include "testumgebung.h"
#include "tips/zufall.h"
#include "ui/hintergrund.h"
#include "ui/navigation.h"
#include "ui/tabellenansicht.h"

namespace {
// Each test gets its own data folder, a fixed random seed and a main window; the tip window is
// reached only through the main window's Zufall action, so it is found again by its object name
// "FZufall".
class Zufallsfenster : public DatenOrdnerTest {
 protected:
  void SetUp() override {
    DatenOrdnerTest::SetUp();
    // Seed 99 makes the generated rows the same on every run; TearDown passes nullopt to drop the
    // fixed seed again for later tests.
    ZufallsSaatFestlegen(99);
    haupt = std::make_unique<TFAuswertung>();
    haupt->Erzeugen();
  }
  void TearDown() override {
    // The window is closed before the main window is destroyed; closing it is what writes the
    // settings read back in EinstellungenHinUndZurueck.
    Schliessen();
    haupt.reset();
    ZufallsSaatFestlegen(std::nullopt);
    DatenOrdnerTest::TearDown();
  }
  TFZufall* Oeffnen() {
    Ausloesen(AktionsId::Zufall);
    fenster = qobject_cast<TFZufall*>(FensterFinden("FZufall"));
    return fenster;
  }
  void Schliessen() {
    if (fenster) fenster->close();
    // Deferred deletions are run at once so that the QPointer fenster turns null as soon as the
    // window is gone, without waiting for an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void Klick(const QString& name) { QTest::mouseClick(fenster->findChild<QAbstractButton*>(name), Qt::LeftButton); }
  QLineEdit* Feld(const char* name) { return fenster->findChild<QLineEdit*>(name); }
  // A new Einstellungen on each call, so every check reads the file as it stands at that moment.
  Einstellungen Ini() const { return Einstellungen(Pfad("Einstellungen.ini")); }

  std::unique_ptr<TFAuswertung> haupt;
  QPointer<TFZufall> fenster;
};
}  // namespace

TEST_F(Zufallsfenster, OhneEinstellungenLeerUndFragtNachDerAnzahl) {
  const KleineSchrift klein;  // the buttons' places hold at the small font they were made for
  Oeffnen();
  ASSERT_TRUE(fenster);
  EXPECT_EQ(Feld("EAnzahl")->text(), QString());
  EXPECT_EQ(fenster->Raster()->Daten()->Zeilen(), 21);
  EXPECT_EQ(fenster->Knopf(109)->geometry(), QRect(25 + 1, 20 + 1, 24, 20));
  // Four refusals, in the order of the expected list: no count, an export of the empty table, a
  // count of 0 (same text as no count) and a count beyond the int range.
  Klick("BGlueck");
  Klick("BExcel");
  Feld("EAnzahl")->setText("0");
  Klick("BGlueck");
  Feld("EAnzahl")->setText("99999999999");
  Klick("BGlueck");
  const QString leer = "Bitte geben Sie die Anzahl der gewünschten Tippreihen an.\r\rIch breche erst einmal ab.";
  EXPECT_EQ(meldungen.Texte(), (QStringList{leer, "Die Tabelle ist leer. Es gibt nichts zu exportieren.\r\rIch breche erst einmal ab.",
                                            leer, "'99999999999' ist kein gültiger Integerwert"}));
  // Sorting before any run: all counts 0, the order stays, state and caption switch.
  Klick("BSort");
  // With no run yet every count is 0, so the order of the numbers stays 1 to 35 while only the
  // state and the caption change.
  EXPECT_TRUE(fenster->Sortiert());
  EXPECT_EQ(fenster->Nummer(1)->text(), QStringLiteral("1"));
  EXPECT_EQ(fenster->findChild<QPushButton*>("BSort")->text(), QStringLiteral("Von 1 bis 35 sortieren"));
  Klick("BSort");
  EXPECT_EQ(fenster->findChild<QPushButton*>("BSort")->text(), QStringLiteral("Aufsteigend sortieren"));
}

TEST_F(Zufallsfenster, GruppenVerbergenSichGegenseitig) {
  Oeffnen();
  // The hundreds digit of a button name picks the group (1 bankers, 2 Quotenkiller, 3 favourites),
  // the last two digits the number; taking 5 as a banker hides 5 in the other two groups, and a
  // second click gives it back.
  Klick("BZuf105");
  EXPECT_FALSE(fenster->Knopf(205)->isVisibleTo(fenster));
  EXPECT_FALSE(fenster->Knopf(305)->isVisibleTo(fenster));
  Klick("BZuf105");
  EXPECT_TRUE(fenster->Knopf(205)->isVisibleTo(fenster));
  EXPECT_TRUE(fenster->Knopf(305)->isVisibleTo(fenster));
  // The clear button removes the group's numbers, showing them again elsewhere.
  Klick("BZuf312");
  // Favourites 12 and 1 hide 112 and 101; emptying the favourites shows 112 in the banker group
  // again.
  Klick("BZuf301");
  fenster->GruppeLeeren(Gruppe::Favorit);
  EXPECT_EQ(fenster->Auswahl().Anzahl(Gruppe::Favorit), 0);
  EXPECT_TRUE(fenster->Knopf(112)->isVisibleTo(fenster));
}

TEST_F(Zufallsfenster, ErzeugenFarbenVerteilungUndSpeichern) {
  Oeffnen();
  Klick("BZuf107");  // banker 7
  Klick("BZuf321");  // favourite 21
  Feld("EAnzahl")->setText("12");
  Klick("BGlueck");
  const TabellenDaten* g = fenster->Raster()->Daten();
  // 13 rows: the 12 generated ones plus row 0, which the column search below skips by starting at
  // row 1.
  ASSERT_EQ(g->Zeilen(), 13);
  EXPECT_EQ(fenster->findChild<QLabel*>("LReihen")->text(), QStringLiteral("12 Zufallsreihen"));
  // The banker 7 is in every row, so its count equals the 12 rows; the favourite 21 gets its own
  // colour.
  EXPECT_EQ(fenster->Zaehler(7)->text(), QStringLiteral("12"));
  EXPECT_TRUE(fenster->Zaehler(7)->styleSheet().contains("147, 253, 114"));
  EXPECT_TRUE(fenster->Zaehler(21)->styleSheet().contains("40, 184, 255"));
  // Cells follow the current selection: a banker cell light green.
  int spalte7 = 0;
  // The banker is in every row, so 7 is found in some column of the first row.
  for (int s = 1; s <= 5; ++s)
    if (g->Zelle(1, s) == "7") spalte7 = s;
  ASSERT_GT(spalte7, 0);
  EXPECT_EQ(fenster->Raster()->Stil(1, spalte7).hintergrund, QColor(179, 255, 179));
  // Dropping 7 as a banker turns its cell white at once: cell colours follow the current
  // selection, not the one the rows were made with.
  Klick("BZuf107");
  EXPECT_EQ(fenster->Raster()->Stil(1, spalte7).hintergrund, QColor(Qt::white));

  // Sorted by count: 7 has the highest count and the last slot.
  Klick("BSort");
  // Ascending by count over 35 slots: 7, counted 12 times, takes the last slot, and its counter
  // moves to that slot's corner.
  EXPECT_EQ(fenster->Nummer(35)->text(), QStringLiteral("7"));
  EXPECT_EQ(fenster->Zaehler(7)->pos(), fenster->Ecke(35));

  // A refused run keeps the rows; the count fields take the colours of the current selection.
  for (int n : {1, 2, 3, 4, 5}) Klick(QStringLiteral("BZuf1%1").arg(n, 2, 10, QLatin1Char('0')));
  Feld("EAnzahl")->setText("2");
  Klick("BGlueck");
  EXPECT_TRUE(meldungen.Texte().last().startsWith("Ihre \"Manipulationen\""));
  EXPECT_EQ(g->Zeilen(), 13);
  EXPECT_TRUE(fenster->Zaehler(1)->styleSheet().contains("147, 253, 114"));
  EXPECT_FALSE(fenster->Zaehler(7)->styleSheet().contains("147, 253, 114"));

  // Shares 2 and 3: refused after the file was chosen, nothing written.
  Feld("EAntGes")->setText("2");
  Feld("EAntmeine")->setText("3");
  dialoge.speichern.push_back(Pfad("zufall"));
  Klick("BSave");
  EXPECT_EQ(dialoge.gefragt.back().titel, QStringLiteral("Als Tippschein speichern..."));
  EXPECT_EQ(meldungen.Texte().last(), QStringLiteral("Die Anzahl der gesamten Anteile darf nicht niedriger als die Ihrigen sein.\r\r"
                                                     "Der Speichervorgang wird abgebrochen."));
  EXPECT_FALSE(QFile::exists(Pfad("zufall.vnds")));
  Feld("EAntmeine")->clear();  // counts as 1
  dialoge.speichern.push_back(Pfad("zufall"));
  Klick("BSave");
  EXPECT_EQ(DateiInhalt("zufall.vnds").size(), 12 * 10);
  EXPECT_EQ(DateiInhalt("zufall.vnds").mid(6, 4), QByteArray("\x02\x00\x01\x00", 4));
  EXPECT_EQ(fenster->findChild<QLabel*>("LDatei")->text(), QStringLiteral("Gespeichert in: zufall.vnds"));
  dialoge.speichern.push_back(Pfad("zufall"));
  Klick("BCsv");
  // One CRLF line end for each of the 12 rows.
  EXPECT_EQ(DateiInhalt("zufall.csv").count("\r\n"), 12);
  Klick("BExcel");
  ASSERT_EQ(plattform.tabellen.size(), 1);
  Tabelle export_ = Tabelle::Reihentabelle();
  ASSERT_TRUE(ExcelImport(export_, plattform.tabellen.front()).ok());
  EXPECT_EQ(export_.Zeilen(), 13);
  // The export puts a no-break space before the first cell's text, which the import keeps.
  EXPECT_EQ(export_.Zelle(1, 1), QChar(0x00A0) + g->Zelle(1, 1));
}

TEST_F(Zufallsfenster, EinstellungenHinUndZurueck) {
  Oeffnen();
  Feld("EAnzahl")->setText("30");
  Klick("BZuf122");
  Klick("BZuf103");
  Klick("BZuf217");
  Klick("BZuf333");
  Schliessen();
  ASSERT_TRUE(fenster.isNull());  // closing destroys the window
  // The bankers were clicked as 22 then 3 but are stored in ascending order.
  EXPECT_EQ(Ini().Text("Zufall", "Bankzahlen"), QStringLiteral("3,22"));
  EXPECT_EQ(Ini().Text("Zufall", "Quotenkiller"), QStringLiteral("17"));
  EXPECT_EQ(Ini().Text("Zufall", "Favoriten"), QStringLiteral("33"));
  Oeffnen();
  EXPECT_EQ(Feld("EAnzahl")->text(), QStringLiteral("30"));
  EXPECT_EQ(fenster->Auswahl().Mitglieder(Gruppe::Bank), (std::vector<int>{3, 22}));
  EXPECT_FALSE(fenster->Knopf(222)->isVisibleTo(fenster));
  EXPECT_FALSE(fenster->Sortiert());
  Schliessen();
  // An empty Anzahl in the settings gives 12, whereas with no settings file at all the field stays
  // empty (first test).
  Ini().SchreibeText("Zufall", "Anzahl", "");
  Oeffnen();
  EXPECT_EQ(Feld("EAnzahl")->text(), QStringLiteral("12"));
}

TEST_F(Zufallsfenster, AbbrechenBehaeltDieLetztenReihen) {
  Oeffnen();
  Feld("EAnzahl")->setText("12");
  Klick("BGlueck");
  const QString erste = fenster->Raster()->Daten()->Zelle(1, 1);
  // 324632 rows is every possible row, a run long enough for the observer below to step in.
  Feld("EAnzahl")->setText("324632");
  bool lief = false;
  // The observer runs while the background work is going: it records that the run is marked as
  // running and cancels it through the progress dialog, after which the 12 rows of the first run
  // must still be shown.
  HintergrundBeobachten([&](Arbeitsstand&) {
    lief = fenster->LaeuftGerade();
    if (auto* fortschritt = fenster->findChild<QProgressDialog*>("Fortschritt")) emit fortschritt->canceled();
  });
  Klick("BGlueck");
  // An empty observer so that later background work is not cancelled.
  HintergrundBeobachten({});
  ASSERT_TRUE(lief);
  EXPECT_EQ(fenster->Raster()->Daten()->Zeilen(), 13);
  EXPECT_EQ(fenster->Raster()->Daten()->Zelle(1, 1), erste);
  EXPECT_EQ(fenster->findChild<QLabel*>("LReihen")->text(), QStringLiteral("12 Zufallsreihen"));
  EXPECT_TRUE(fenster->findChild<QPushButton*>("BGlueck")->isEnabled());
}

TEST_F(Zufallsfenster, SchliessenWaehrendDesLaufs) {
  Oeffnen();
  Feld("EAnzahl")->setText("324632");  // every possible row: long enough to close the window meanwhile
  QPointer<TFZufall> f = fenster;
  bool gesperrt = false;
  HintergrundBeobachten([&](Arbeitsstand&) {
    // Checked inside the run: the start button and the number buttons are disabled while it lasts.
    gesperrt = f->LaeuftGerade() && !f->findChild<QPushButton*>("BGlueck")->isEnabled() && !f->Knopf(101)->isEnabled();
    // A close asked for mid-run; the checks below expect the window to go only after the run has
    // ended.
    f->close();
  });
  Klick("BGlueck");
  HintergrundBeobachten({});
  // The window closes once the run has ended: its close comes as an event, its deletion after it.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return f.isNull();
      },
      10000));
  EXPECT_TRUE(gesperrt);
  EXPECT_TRUE(f.isNull());  // the run ended and the window closed, without a half result
  // The count typed before the run is saved, although the window was closed during it.
  EXPECT_EQ(Ini().Text("Zufall", "Anzahl"), QStringLiteral("324632"));
}
