// The filter part as the player uses it: from the keyboard with live counts, in the random tip
// window (only passing rows drawn, too few rows refused) and in the systems window (a system of
// passing rows whose proof says what such rows cannot cover), and the named sets.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include "evaluation/auswertung.h"
#include "filter/filterbereich.h"
#include "filter/filtersaetze.h"
#include "systeme/systemfenster.h"
#include "testumgebung.h"
#include "tips/zufall.h"
#include "ui/navigation.h"
#include "ui/tabellenansicht.h"

namespace {
class Filterfenster : public DatenOrdnerTest {
 protected:
  void SetUp() override {
    DatenOrdnerTest::SetUp();
    ZufallsSaatFestlegen(3);
    haupt = std::make_unique<TFAuswertung>();
    haupt->Erzeugen();
  }
  void TearDown() override {
    for (const char* name : {"FZufall", "FSysteme"})
      if (QWidget* w = FensterFinden(name)) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    haupt.reset();
    ZufallsSaatFestlegen(std::nullopt);
    DatenOrdnerTest::TearDown();
  }
  std::unique_ptr<TFAuswertung> haupt;
};

template <class T>
T* Teil(QWidget* w, const char* name) {
  return w->findChild<T*>(QString::fromLatin1(name));
}
}  // namespace

TEST_F(Filterfenster, VonDerTastaturMitZahlenUndWahrheitUndSaetzen) {
  FilterBereich b;
  b.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&b));
  EXPECT_TRUE(b.Filter().Leer());
  EXPECT_TRUE(b.ZahlenLabel()->text().startsWith("324.632 von 324.632 Reihen bestehen die Filter (100,00 %)."));
  EXPECT_EQ(Teil<QLabel>(&b, "LFilterWahrheit")->text(), FilterWahrheit());
  // Space on the focused check box sets the filter; its default range 70..110 counts at once.
  auto* summe = Teil<QCheckBox>(&b, "CSumme");
  summe->setFocus();
  QTest::keyClick(summe, Qt::Key_Space);
  ASSERT_TRUE(b.Filter().summe);
  EXPECT_EQ(*b.Filter().summe, (std::pair{70, 110}));
  const std::uint64_t nurSumme = b.Zahlen().reihen;
  EXPECT_LT(nurSumme, AlleReihenAnzahl);
  // Tab moves on to the range's fields; typing changes the count.
  QTest::keyClick(summe, Qt::Key_Tab);
  auto* von = Teil<QSpinBox>(&b, "ESummeVon");
  EXPECT_TRUE(von->hasFocus());
  von->selectAll();
  QTest::keyClicks(von, "90");
  EXPECT_EQ(b.Filter().summe->first, 90);
  EXPECT_LT(b.Zahlen().reihen, nurSumme);
  // A list that is no list says so and counts without it.
  Teil<QCheckBox>(&b, "COhne")->setChecked(true);
  Teil<QLineEdit>(&b, "EOhneZahlen")->setText("13, x");
  EXPECT_TRUE(Teil<QLabel>(&b, "LFilterEingabe")->isVisible());
  EXPECT_EQ(b.Filter().ohne, 0u);
  Teil<QLineEdit>(&b, "EOhneZahlen")->setText("13, 20-22");
  EXPECT_EQ(b.Filter().ohne, ZahlAlsMaske(13) | ZahlAlsMaske(20) | ZahlAlsMaske(21) | ZahlAlsMaske(22));
  EXPECT_FALSE(Teil<QLabel>(&b, "LFilterEingabe")->isVisible());
  // Saved under a name, changed, loaded again.
  const Filtersatz gespeichert = b.Filter();
  b.Saetze()->setEditText("Hohe Summen");
  b.SpeichernClick();
  EXPECT_EQ(FiltersaetzeLesen().count("Hohe Summen"), 1u);
  summe->setChecked(false);
  b.Saetze()->setEditText("Hohe Summen");
  b.LadenClick();
  EXPECT_EQ(b.Filter(), gespeichert);
}

TEST_F(Filterfenster, ZufallstippsNurAusBestehendenReihen) {
  Ausloesen(AktionsId::Zufall);
  QPointer<TFZufall> z = qobject_cast<TFZufall*>(FensterFinden("FZufall"));
  ASSERT_TRUE(z);
  // The filter dialog beside the window: a sum range and no two neighbours, taken over.
  QTest::mouseClick(Teil<QPushButton>(z, "BFilter"), Qt::LeftButton);
  auto* d = z->findChild<QDialog*>("FFilter");
  ASSERT_TRUE(d);
  EXPECT_FALSE(d->isModal());
  Teil<QCheckBox>(d, "CSumme")->setChecked(true);
  Teil<QCheckBox>(d, "CFolge")->setChecked(true);
  Teil<QSpinBox>(d, "EFolge")->setValue(1);
  EXPECT_TRUE(Teil<QLabel>(d, "LFilterZahlen")->text().contains("von 324.632 Reihen bestehen die Filter"));
  QTest::mouseClick(Teil<QPushButton>(d, "BUebernehmen"), Qt::LeftButton);
  ASSERT_TRUE(z->AktiveFilter().summe && z->AktiveFilter().folge);
  EXPECT_TRUE(Teil<QLabel>(z, "LFilter")->text().startsWith("Filter: Summe 70–110; Folge höchstens 1 ("));
  Teil<QLineEdit>(z, "EAnzahl")->setText("300");
  z->BGlueckClick();
  ASSERT_TRUE(meldungen.meldungen.empty()) << meldungen.Texte().join(" | ").toStdString();
  // Every row drawn passes (rows read back from the grid).
  const Filtersatz f = z->AktiveFilter();
  for (int zeile = 1; zeile <= 300; ++zeile) {
    std::vector<int> zahlen;
    for (int s = 1; s <= 5; ++s) zahlen.push_back(z->Raster()->Daten()->Zelle(zeile, s).toInt());
    EXPECT_TRUE(Besteht(f, ZahlenAlsMaske(zahlen), Filterstand())) << zeile;
  }
  // Filters that leave too few rows: said before anything is drawn.
  Filtersatz eng;
  eng.mit = std::pair{5, ZahlenAlsMaske(std::vector<int>{1, 2, 3, 4, 5})};
  z->FilterSetzen(eng);
  Teil<QLineEdit>(z, "EAnzahl")->setText("2");
  z->BGlueckClick();
  ASSERT_EQ(meldungen.Texte().size(), 1);
  EXPECT_TRUE(
      meldungen.Texte().front().startsWith("Nur 1 Reihe besteht Ihre Filter (mit Ihren Bankzahlen und Quotenkillern); 2 Tippreihen"))
      << meldungen.Texte().front().toStdString();
  // Without filters the generator is the one it always was.
  z->FilterSetzen(Filtersatz{});
  EXPECT_EQ(Teil<QLabel>(z, "LFilter")->text(), QStringLiteral("Filter: keine"));
}

TEST_F(Filterfenster, SystemAusBestehendenReihenMitEhrlichemBeweis) {
  Ausloesen(AktionsId::Systeme);
  QPointer<Systemfenster> s = qobject_cast<Systemfenster*>(FensterFinden("FSysteme"));
  ASSERT_TRUE(s);
  for (int n = 1; n <= 10; ++n) s->ZahlKlick(n);
  // Rows without neighbours: triples like 1 2 3 fit in no such row. The same dialog as beside the
  // random tips.
  QTest::mouseClick(Teil<QPushButton>(s, "BFilter"), Qt::LeftButton);
  auto* d = s->findChild<QDialog*>("FFilter");
  ASSERT_TRUE(d);
  Teil<QCheckBox>(d, "CFolge")->setChecked(true);
  Teil<QSpinBox>(d, "EFolge")->setValue(1);
  QTest::mouseClick(Teil<QPushButton>(d, "BUebernehmen"), Qt::LeftButton);
  EXPECT_EQ(Teil<QLabel>(s, "LFilter")->text(), QStringLiteral("Filter: 169.911 von 324.632 Reihen bestehen sie"));
  EXPECT_EQ(Teil<QLabel>(s, "LFilter")->toolTip(), QStringLiteral("Filter: Folge höchstens 1 (169.911 von 324.632 Reihen)"));
  Teil<QSpinBox>(s, "ESekunden")->setValue(3);
  QSignalSpy fertig(s.data(), &Systemfenster::Fertig);
  s->StartClick();
  ASSERT_TRUE(fertig.wait(60000));
  ASSERT_FALSE(s->Reihen().empty());
  const Filtersatz f = s->AktiveFilter();
  for (const Reihe& r : s->Reihen()) EXPECT_TRUE(Besteht(f, r.AlsMaske(), Filterstand()));
  EXPECT_TRUE(s->Beweiszeile()->text().contains("die übrigen")) << s->Beweiszeile()->text().toStdString();
  EXPECT_TRUE(s->Beweiszeile()->text().contains("hat keine Reihe, die Ihre Filter besteht"));
  EXPECT_FALSE(s->Groesse()->text().contains("; .")) << s->Groesse()->text().toStdString();
}
