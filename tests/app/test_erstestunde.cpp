// A new player's first hour: an empty data folder and no update server; the welcome shows the
// ways to a history; two real kinds of export are imported (the format found without questions,
// a file of two games cut at the proposed day, five numbers read from one field); a ticket is
// evaluated over a range without a restart; the price changed in the settings window shows in the
// stake and the result.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/einstellungen.h"
#include "core/schein.h"
#include "core/schluessel.h"
#include "core/ziehungen.h"
#include "entry/ziehungsimportdialog.h"
#include "evaluation/auswertung.h"
#include "evaluation/frScheineN.h"
#include "testumgebung.h"
#include "tools/einstellungsfenster.h"
#include "ui/navigation.h"
#include "ui/tabellenansicht.h"
#include "update/transfer.h"

namespace {
class ErsteStunde : public DatenOrdnerTest {
 protected:
  void TearDown() override {
    delete FensterFinden(QStringLiteral("FEinstellungen"));
    haupt.reset();
    UpdateServerSetzen(std::nullopt);
    DatenOrdnerTest::TearDown();
  }
  // Imports a file through the main window's action; `pruefen` sees the preview before "Importieren".
  void Importieren(const QString& datei, const std::function<void(TFZiehungsImport&)>& pruefen) {
    dialoge.oeffnen.push_back({datei});
    bool gesehen = false;
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<TFZiehungsImport*>(QApplication::activeModalWidget());
      ASSERT_TRUE(d);
      gesehen = true;
      pruefen(*d);
      d->Importieren()->click();
    });
    Ausloesen(AktionsId::ZiehungenImportieren);
    EXPECT_TRUE(gesehen);
  }
  std::unique_ptr<TFAuswertung> haupt;
};
}  // namespace

TEST_F(ErsteStunde, VomLeerenOrdnerZumAusgewertetenSchein) {
  UpdateServerSetzen(QString());
  ASSERT_TRUE(ScheinSchreiben(Reihen({{3, 9, 14, 22, 31}, {1, 7, 18, 25, 33}, {2, 13, 20, 26, 34}}), Pfad("Schein.vnds")).ok());
  haupt = std::make_unique<TFAuswertung>();
  haupt->Erzeugen();
  haupt->Anzeigen({Pfad("Schein.vnds")});
  haupt->show();
  // No history: the welcome with its ways stands in place of the grid; nobody asks for a download.
  EXPECT_TRUE(meldungen.meldungen.empty());
  EXPECT_TRUE(haupt->findChild<QWidget*>("PWillkommen")->isVisible());
  TFFrScheineN* panel = haupt->Panels().value(0);
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->Combo2()->count(), 0);

  // A "Cash Five" export: month, day and year in columns, two games in one file.
  Importieren(QStringLiteral(TESTDATEN "/cashfive.csv"), [](TFZiehungsImport& d) {
    EXPECT_EQ(d.Format().folge, DatumsFolge::MonatTagJahr);  // decided by the lines, not asked
    EXPECT_TRUE(d.NurAb()->isChecked());                     // many lines of the earlier game
    EXPECT_EQ(d.Ab()->date(), QDate(2018, 9, 23));
    EXPECT_TRUE(d.findChild<QLabel*>("LAbGrund")->text().contains(QStringLiteral("22.09.2018")));
    EXPECT_TRUE(d.Pruefung().probleme.empty());
    EXPECT_EQ(d.Ergebnis().neu, 24);
  });
  EXPECT_EQ(Ziehungen().Anzahl(), 24);
  EXPECT_EQ(meldungen.Texte().last(), QStringLiteral("Die Ziehungen sind importiert: 24 hinzugefügt, 0 übersprungen, 0 geändert."));
  EXPECT_FALSE(haupt->findChild<QWidget*>("PWillkommen")->isVisible());
  EXPECT_TRUE(haupt->findChild<QWidget*>("G1")->isVisible());

  // Every selector of the open panel follows: a range evaluates without a restart.
  EXPECT_EQ(panel->Combo1()->count(), 24);
  ASSERT_EQ(panel->Combo2()->count(), 24);
  EXPECT_EQ(panel->Combo2()->currentIndex(), 22);
  panel->CbBack()->setChecked(true);
  panel->Combo2()->setCurrentIndex(0);
  meldungen.meldungen.clear();
  panel->BStartClick();
  EXPECT_TRUE(meldungen.meldungen.empty()) << meldungen.Texte().join(" | ").toStdString();
  EXPECT_GE(panel->G3a()->model()->rowCount(), 24);
  EXPECT_EQ(panel->findChild<QLineEdit*>("LEinsatz")->text(), QStringLiteral("36,00 €"));  // 24 draws x 3 rows x 0,50 €

  // A "Take 5" export: all five numbers in one field; its game draws 5 of 39.
  Importieren(QStringLiteral(TESTDATEN "/take5.csv"), [](TFZiehungsImport& d) {
    EXPECT_TRUE(d.Format().zahlenInEinerSpalte);
    EXPECT_EQ(d.ZahlenArt()->currentIndex(), 1);
    EXPECT_EQ(d.Format().folge, DatumsFolge::MonatTagJahr);
    d.NurAb()->setChecked(false);  // the player takes what fits, line by line
    EXPECT_TRUE(d.Warnung()->isVisible());
    EXPECT_FALSE(d.Pruefung().probleme.empty());
    for (const ImportProblem& p : d.Pruefung().probleme)
      EXPECT_TRUE(p.text.contains(QStringLiteral("nicht zwischen 1 und 35"))) << p.text.toStdString();
    EXPECT_EQ(d.Ergebnis().neu + static_cast<int>(d.Pruefung().probleme.size()), 43);
  });
  EXPECT_GT(Ziehungen().Anzahl(), 24);
  // The file was named for what it likely is before the preview was offered.
  EXPECT_TRUE(meldungen.Texte().join(QLatin1Char('|')).contains(QStringLiteral("wohl die Ziehungen eines anderen Spiels")));
  EXPECT_TRUE(meldungen.Texte().last().endsWith(QStringLiteral("\r\rDie bisherige Datei ist als GZ.bak gesichert.")));
  EXPECT_EQ(DateiInhalt("GZ.bak").size(), 24 * 16);

  // The price of a row set in the settings window: the next evaluation's stake and result.
  Ausloesen(AktionsId::Einstellungen);
  auto* einstellungen = qobject_cast<TFEinstellungen*>(FensterFinden(QStringLiteral("FEinstellungen")));
  ASSERT_TRUE(einstellungen);
  einstellungen->Preis()->setValue(1.2);
  einstellungen->OkClick();
  EXPECT_EQ(Schluessel::Preis.Lesen(Einstellungen()), QStringLiteral("1,20"));
  panel->CbBack()->setChecked(false);
  panel->BStartClick();
  EXPECT_EQ(panel->findChild<QLineEdit*>("LEinsatz")->text(), QStringLiteral("3,60 €"));  // one draw x 3 rows x 1,20 €
  const QString gewinn = panel->findChild<QLineEdit*>("LGesGewinn")->text();
  const QString bilanz = panel->findChild<QLineEdit*>("LBilanz")->text();
  EXPECT_EQ(bilanz, gewinn == QStringLiteral("0,00 €") ? QStringLiteral("-3,60 €") : bilanz);
}
