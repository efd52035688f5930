// The window "Systeme": numbers and bankers from the keyboard, a search with its proof and size,
// stopping early, the guarantee and the distribution of a ticket from a result panel, saving.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "core/schein.h"
#include "core/teilmengen.h"
#include "evaluation/auswertung.h"
#include "referenz.h"
#include "systeme/systemfenster.h"
#include "testumgebung.h"
#include "ui/navigation.h"
#include "ui/zahlenfeld.h"

namespace {
// Every row of the numbers 1..v.
std::vector<std::vector<int>> Vollsystem(int v) {
  std::vector<std::vector<int>> zeilen;
  for (int a = 1; a <= v; ++a)
    for (int b = a + 1; b <= v; ++b)
      for (int c = b + 1; c <= v; ++c)
        for (int d = c + 1; d <= v; ++d)
          for (int e = d + 1; e <= v; ++e) zeilen.push_back({a, b, c, d, e});
  return zeilen;
}

class SystemeFenster : public DatenOrdnerTest {
 protected:
  void SetUp() override {
    DatenOrdnerTest::SetUp();
    haupt = std::make_unique<TFAuswertung>();
    haupt->Erzeugen();
  }
  void TearDown() override {
    if (fenster) fenster->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    haupt.reset();
    DatenOrdnerTest::TearDown();
  }
  Systemfenster* Oeffnen() {
    Ausloesen(AktionsId::Systeme);
    fenster = qobject_cast<Systemfenster*>(FensterFinden("FSysteme"));
    if (fenster) {
      fenster->show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(fenster));
    }
    return fenster;
  }
  // Waits for the search (or the check) to end.
  bool Warten(int ms = 60000) {
    QSignalSpy fertig(fenster.data(), &Systemfenster::Fertig);
    return fertig.count() > 0 || fertig.wait(ms);
  }
  template <class T>
  T* Teil(const char* name) {
    return fenster->findChild<T*>(QString::fromLatin1(name));
  }

  std::unique_ptr<TFAuswertung> haupt;
  QPointer<Systemfenster> fenster;
};
}  // namespace

TEST_F(SystemeFenster, ZahlenVonDerTastaturSucheBeweisUndGroesse) {
  ASSERT_TRUE(Oeffnen());
  // The number field is one stop of the tab order: 1 by Space, then the arrow keys on to 9.
  auto* feld = Teil<Zahlenfeld>("PZahlen");
  feld->setFocus();
  QTest::keyClick(feld, Qt::Key_Space);
  for (int n = 2; n <= 9; ++n) {
    QTest::keyClick(feld, Qt::Key_Right);
    QTest::keyClick(feld, Qt::Key_Space);
  }
  EXPECT_EQ(fenster->Zahlen(), Teilmengen::Erste(9));
  EXPECT_TRUE(Teil<QLabel>("LAuswahl")->text().startsWith("9 Zahlen gewählt; Vollsystem: 126 Reihen"));
  Teil<QSpinBox>("ESekunden")->setValue(5);
  QTest::mouseClick(Teil<QPushButton>("BStart"), Qt::LeftButton);
  EXPECT_TRUE(fenster->Laeuft() || !fenster->Reihen().empty());
  EXPECT_FALSE(Teil<QPushButton>("BStart")->isEnabled() && fenster->Laeuft());
  ASSERT_TRUE(Warten());
  EXPECT_FALSE(fenster->Laeuft());
  const auto& reihen = fenster->Reihen();
  EXPECT_EQ(reihen.size(), 12u);  // the best known, and the search stops there
  EXPECT_EQ(referenz::UngedeckteGruppen(ReihenAlsMasken(reihen), Teilmengen::Erste(9), 0, 3, 3), 0u);
  EXPECT_EQ(fenster->Beweiszeile()->text(),
            "Garantie: 3 Richtige, wenn 3 der gezogenen Zahlen unter Ihren 9 Zahlen sind. Beweis: alle 84 Dreiergruppen Ihrer 9 Zahlen "
            "geprüft – jede hat in mindestens einer Reihe 3 Richtige.");
  EXPECT_TRUE(fenster->Groesse()->text().contains("bekannt beste Größe: 12 Reihen")) << fenster->Groesse()->text().toStdString();
  // The guarantee table and the distribution of the rows.
  ASSERT_EQ(fenster->Garantie().zeilen.size(), 4u);
  EXPECT_EQ(fenster->Garantie().zeilen[1].mindestens, 3);
  ASSERT_TRUE(fenster->Verteilung());
  EXPECT_EQ(fenster->Verteilung()->reihen, 12u);
  EXPECT_TRUE(Teil<QLabel>("LVerteilung")->text().contains("Über alle 324.632 möglichen Ziehungen"));
  EXPECT_TRUE(Teil<QPushButton>("BSave")->isEnabled());
}

TEST_F(SystemeFenster, EinScheinWirdReduziertUndBehaeltSeineGewinne) {
  // The full system of 8 numbers: the rows that remain keep every win from 3 hits on, proven.
  ASSERT_TRUE(ScheinSchreiben(Reihen(Vollsystem(8)), Pfad("Voll 8.vnds")).ok());
  ASSERT_TRUE(Oeffnen());
  Teil<QSpinBox>("ESekunden")->setValue(1);
  dialoge.oeffnen.push_back({Pfad("Voll 8.vnds")});
  QSignalSpy fertig(fenster.data(), &Systemfenster::Fertig);
  QTest::mouseClick(Teil<QPushButton>("BReduzieren"), Qt::LeftButton);
  ASSERT_TRUE(fertig.count() > 0 || fertig.wait(60000));
  const auto& reihen = fenster->Reihen();
  EXPECT_GT(reihen.size(), 0u);
  EXPECT_LT(reihen.size(), 56u);
  EXPECT_TRUE(fenster->Beweiszeile()->text().startsWith(QStringLiteral("Von 56 Reihen bleiben %1 ").arg(reihen.size())))
      << fenster->Beweiszeile()->text().toStdString();
  EXPECT_TRUE(fenster->Beweiszeile()->text().contains("Beweis: alle 324.632 möglichen Ziehungen geprüft"));
  EXPECT_TRUE(Teil<QLabel>("LReihen")->text().startsWith("Voll 8.vnds reduziert"));
  EXPECT_TRUE(Teil<QPushButton>("BSave")->isEnabled());
  EXPECT_EQ(dialoge.gefragt.back().titel, QStringLiteral("Schein laden und reduzieren"));
}

TEST_F(SystemeFenster, HoechstensRReihenMitBewiesenemAnteil) {
  // 12 numbers, at most 10 rows instead of the 29 of the full guarantee: the share of the triples
  // the rows serve, counted by the plain count, the bound and the full size beside it.
  ASSERT_TRUE(Oeffnen());
  for (int n = 1; n <= 12; ++n) fenster->ZahlKlick(n);
  Teil<QSpinBox>("ESekunden")->setValue(1);
  EXPECT_FALSE(Teil<QSpinBox>("EBudget")->isEnabled());
  Teil<QCheckBox>("CBudget")->setChecked(true);
  ASSERT_TRUE(Teil<QSpinBox>("EBudget")->isEnabled());
  Teil<QSpinBox>("EBudget")->setValue(10);
  QTest::mouseClick(Teil<QPushButton>("BStart"), Qt::LeftButton);
  ASSERT_TRUE(Warten());
  const auto& reihen = fenster->Reihen();
  ASSERT_FALSE(reihen.empty());
  EXPECT_LE(reihen.size(), 10u);
  ASSERT_TRUE(fenster->Budgetsystem());
  EXPECT_FALSE(fenster->Ergebnis());
  const std::uint64_t offen = referenz::UngedeckteGruppen(ReihenAlsMasken(reihen), Teilmengen::Erste(12), 0, 3, 3);
  EXPECT_EQ(fenster->Budgetsystem()->beweis.abgedeckt, 220 - offen);
  const QString beweis = fenster->Beweiszeile()->text();
  EXPECT_TRUE(beweis.startsWith("System für höchstens 10 Reihen: 3 Richtige in ")) << beweis.toStdString();
  EXPECT_TRUE(beweis.contains(QStringLiteral("aller Dreiergruppen Ihrer 12 Zahlen – %1 von 220 geprüft").arg(220 - offen)))
      << beweis.toStdString();
  const QString groesse = fenster->Groesse()->text();
  EXPECT_TRUE(groesse.startsWith("Schranke: höchstens ")) << groesse.toStdString();
  EXPECT_TRUE(groesse.contains("die volle Garantie braucht 29 Reihen (bekannt beste Größe)")) << groesse.toStdString();
  // Back to the full guarantee: the same numbers, a proven system of every group.
  Teil<QCheckBox>("CBudget")->setChecked(false);
  QTest::mouseClick(Teil<QPushButton>("BStart"), Qt::LeftButton);
  ASSERT_TRUE(Warten());
  EXPECT_FALSE(fenster->Budgetsystem());
  ASSERT_TRUE(fenster->Ergebnis());
  EXPECT_EQ(referenz::UngedeckteGruppen(ReihenAlsMasken(fenster->Reihen()), Teilmengen::Erste(12), 0, 3, 3), 0u);
}

TEST_F(SystemeFenster, BankzahlenUndFertigBehaeltDasBisherBeste) {
  ASSERT_TRUE(Oeffnen());
  for (int n = 1; n <= 30; ++n) fenster->ZahlKlick(n);
  Teil<QComboBox>("CRichtige")->setCurrentIndex(2);  // 4 Richtige: a search that takes its time
  Teil<QRadioButton>("RBank")->setChecked(true);
  fenster->ZahlKlick(1);
  EXPECT_EQ(fenster->Bank(), ZahlAlsMaske(1));
  EXPECT_TRUE(Teil<QLabel>("LAuswahl")->text().contains("davon 1 Bankzahl"));
  Teil<QSpinBox>("ESekunden")->setValue(120);
  QTest::mouseClick(Teil<QPushButton>("BStart"), Qt::LeftButton);
  ASSERT_TRUE(fenster->Laeuft());
  EXPECT_TRUE(Teil<QPushButton>("BFertig")->isEnabled());
  // "Fertig" once the search has a system: the best so far is what stays.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Teil<QLabel>("LStand")->text().startsWith("kleinstes System bisher"); }, 60000));
  QTest::mouseClick(Teil<QPushButton>("BFertig"), Qt::LeftButton);
  ASSERT_TRUE(Warten(30000));  // ends long before its two minutes
  ASSERT_FALSE(fenster->Reihen().empty());
  for (Maske r : ReihenAlsMasken(fenster->Reihen())) EXPECT_EQ(r & ZahlAlsMaske(1), ZahlAlsMaske(1));
  EXPECT_EQ(referenz::UngedeckteGruppen(ReihenAlsMasken(fenster->Reihen()), Teilmengen::Erste(30), ZahlAlsMaske(1), 4, 4), 0u);
  EXPECT_TRUE(fenster->Beweiszeile()->text().contains("mit der Bankzahl geprüft"));
  EXPECT_FALSE(Teil<QPushButton>("BFertig")->isEnabled());
  EXPECT_TRUE(Teil<QPushButton>("BStart")->isEnabled());
}

TEST_F(SystemeFenster, UnmoeglicheAuswahlWirdErklaert) {
  ASSERT_TRUE(Oeffnen());
  for (int n = 1; n <= 4; ++n) fenster->ZahlKlick(n);
  QTest::mouseClick(Teil<QPushButton>("BStart"), Qt::LeftButton);
  ASSERT_EQ(meldungen.Texte().size(), 1);
  EXPECT_TRUE(meldungen.Texte().front().startsWith("Wählen Sie mindestens 6 Zahlen (gewählt: 4)"));
  EXPECT_FALSE(fenster->Laeuft());
}

TEST_F(SystemeFenster, GarantieUndVerteilungEinesScheinsAusDemHauptfenster) {
  // A ticket in the main window: its panel's button shows the ticket in the systems window.
  ASSERT_TRUE(ScheinSchreiben(Reihen({{1, 2, 3, 4, 5}, {4, 5, 6, 7, 8}}), Pfad("zwei.vnds")).ok());
  QWidget* panel = haupt->DateienEinlesen(Pfad("zwei.vnds"));
  ASSERT_TRUE(panel);
  QTest::mouseClick(panel->findChild<QToolButton*>("BGarantie"), Qt::LeftButton);
  fenster = qobject_cast<Systemfenster*>(FensterFinden("FSysteme"));
  ASSERT_TRUE(fenster);
  ASSERT_EQ(fenster->Reihen().size(), 2u);
  const auto& g = fenster->Garantie().zeilen;
  ASSERT_EQ(g.size(), 4u);  // over the 8 numbers of the rows
  EXPECT_EQ(g[0].gruppen, 28u);
  EXPECT_EQ(g[0].mindestens, 1);
  EXPECT_EQ(fenster->Garantie().Zelle(2, 3), QStringLiteral("35,7 %"));  // 20 of 56 triples with 3 hits
  ASSERT_TRUE(fenster->Verteilung());
  EXPECT_EQ(fenster->Verteilung()->mitKlasse[5], 2u);
  EXPECT_TRUE(fenster->Beweiszeile()->text().startsWith("Geprüft: zwei.vnds (2 Reihen)."));
  // Saved as a ticket from here: the same rows.
  dialoge.speichern.push_back(Pfad("kopie.vnds"));
  QTest::mouseClick(Teil<QPushButton>("BSave"), Qt::LeftButton);
  const Reihenladung kopie = ScheinLesen(Pfad("kopie.vnds"));
  ASSERT_TRUE(kopie.ok());
  ASSERT_EQ(kopie.schein->reihen.size(), 2u);
  EXPECT_EQ(kopie.schein->reihen[1].Text(), QStringLiteral("4,5,6,7,8"));
}

TEST_F(SystemeFenster, DerScheinEinesErgebnisfeldsWirdReduziert) {
  // The full system of 7 numbers in the main window: its panel's second button reduces it with
  // every win from three hits on kept, whatever the systems window had chosen.
  ASSERT_TRUE(ScheinSchreiben(Reihen(Vollsystem(7)), Pfad("Voll 7.vnds")).ok());
  ASSERT_TRUE(Oeffnen());
  Teil<QSpinBox>("ESekunden")->setValue(1);
  Teil<QComboBox>("CRichtige")->setCurrentIndex(2);  // 4 Richtige
  QWidget* panel = haupt->DateienEinlesen(Pfad("Voll 7.vnds"));
  ASSERT_TRUE(panel);
  auto* knopf = panel->findChild<QToolButton*>("BReduzieren");
  ASSERT_TRUE(knopf);
  EXPECT_FALSE(knopf->toolTip().isEmpty());
  QSignalSpy fertig(fenster.data(), &Systemfenster::Fertig);
  QTest::mouseClick(knopf, Qt::LeftButton);
  ASSERT_TRUE(fertig.count() > 0 || fertig.wait(60000));
  EXPECT_EQ(Teil<QComboBox>("CRichtige")->currentData().toInt(), 3);
  const auto& reihen = fenster->Reihen();
  ASSERT_FALSE(reihen.empty());
  EXPECT_LT(reihen.size(), 21u);
  EXPECT_TRUE(fenster->Beweiszeile()->text().startsWith(QStringLiteral("Von 21 Reihen bleiben %1 ").arg(reihen.size())))
      << fenster->Beweiszeile()->text().toStdString();
  // Every draw with three hits in the ticket has three hits in a remaining row: the triples of the
  // seven numbers are all in some row.
  EXPECT_EQ(referenz::UngedeckteGruppen(ReihenAlsMasken(reihen), Teilmengen::Erste(7), 0, 3, 3), 0u);
}
