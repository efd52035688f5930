// The result panel: fill, "Start", refusals, jumping to the highest win, cell painting.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdlib>

#include "core/datum.h"
#include "core/schein.h"
#include "core/ziehungen.h"
#include "evaluation/frScheineN.h"
#include "testumgebung.h"
#include "ui/hintergrund.h"
#include "ui/tabellenansicht.h"

namespace {
class Panel : public DatenOrdnerTest {
 protected:
  std::unique_ptr<TFFrScheineN> Neu(const std::vector<std::vector<int>>& reihen, const QString& name = "Schein.vnds", const char* ges = "1",
                                    const char* meine = "1") {
    EXPECT_TRUE(ScheinSchreiben(Reihen(reihen, std::atoi(ges), std::atoi(meine)), Pfad(name)).ok());
    auto p = std::make_unique<TFFrScheineN>(0.5f);
    Fuellen(*p, Pfad(name));
    return p;
  }
  static void Fuellen(TFFrScheineN& p, const QString& pfad) {
    Reihenladung l = ScheinLesen(pfad);
    ASSERT_TRUE(l.ok());
    p.Fuellen(pfad, std::move(*l.schein));
  }
  void Ziehungen(const std::vector<std::pair<QString, std::vector<int>>>& z) {
    ZiehungenSchreiben(z);
    ::Ziehungen().NeuLaden(Pfad("GZ.535"));
  }
  static QString Text(TFFrScheineN& p, const char* name) { return p.findChild<QLineEdit*>(name)->text(); }
  static void Start(TFFrScheineN& p) { QTest::mouseClick(p.findChild<QAbstractButton*>("BStart"), Qt::LeftButton); }
  static const QColor Gruen, Blau;
};
const QColor Panel::Gruen(193, 255, 193), Panel::Blau(185, 241, 253);
}  // namespace

TEST_F(Panel, FuellenUndStart) {
  Ziehungen({{"01.03.2024", {1, 2, 3, 4, 5}}, {"08.03.2024", {2, 9, 17, 25, 31}}});
  auto p = Neu({{2, 9, 17, 25, 30}, {1, 3, 5, 7, 11}}, "Schein März.vnds", "3", "1");
  EXPECT_EQ(Text(*p, "LDatei"), QStringLiteral("Schein März.vnds"));
  EXPECT_EQ(Text(*p, "LReihen"), QStringLiteral("2"));
  EXPECT_EQ(Text(*p, "EAntGes"), QStringLiteral("3"));
  EXPECT_EQ(p->Combo1()->currentText(), QStringLiteral("08.03.2024"));
  EXPECT_EQ(p->Combo2()->currentText(), QStringLiteral("01.03.2024"));
  EXPECT_EQ(p->G3()->Daten()->Zelle(2, 5), QStringLiteral("11"));
  EXPECT_EQ(p->G3a()->Daten()->Zelle(0, 1), QStringLiteral("Richtige"));
  EXPECT_EQ(p->G5()->Daten()->Zelle(0, 1).trimmed(), QStringLiteral("5 Ri."));

  Start(*p);
  EXPECT_EQ(Text(*p, "LGesGewinn"), QStringLiteral("100,00 €"));
  EXPECT_EQ(Text(*p, "LGesGewinnAnt"), QStringLiteral("33,33 €"));
  EXPECT_EQ(Text(*p, "LRL"), QStringLiteral("10000,00 %"));
  EXPECT_EQ(Text(*p, "LHGew"), QStringLiteral("100,00 €"));
  EXPECT_EQ(Text(*p, "LHGewWann"), QStringLiteral("08.03.2024"));
  EXPECT_EQ(Text(*p, "LEinsatz"), QStringLiteral("1,00 €"));  // one draw, two rows, 0,50 € each
  EXPECT_EQ(Text(*p, "LBilanz"), QStringLiteral("99,00 €"));
  EXPECT_EQ(p->G3a()->Daten()->Zelle(1, 4), QStringLiteral("33,33"));
  EXPECT_EQ(p->G5()->Daten()->Zelle(1, 2).trimmed(), QStringLiteral("1"));
  EXPECT_EQ(p->G5()->Daten()->Zelle(1, 1).trimmed(), QStringLiteral("-"));
  // Hits of the single draw in light green, other numbers not; the highest-win row light blue.
  EXPECT_EQ(p->G3()->Stil(1, 1).hintergrund, Gruen);
  EXPECT_NE(p->G3()->Stil(1, 5).hintergrund, Gruen);
  EXPECT_EQ(p->G3a()->Stil(1, 2).hintergrund, Blau);
  EXPECT_EQ(p->G3a()->Stil(1, 3).ausrichtung, ZellStil::Ausrichtung::Rechts);

  // The shares are shown, not edited: plainly read-only, typing changes nothing.
  auto* anteile = p->findChild<QLineEdit*>("EAntGes");
  EXPECT_TRUE(anteile->isReadOnly());
  EXPECT_EQ(anteile->palette().color(QPalette::Base), anteile->palette().color(QPalette::Window));
  QTest::keyClicks(anteile, "7");
  EXPECT_EQ(anteile->text(), QStringLiteral("3"));

  // A range run: no highlighting of the ticket.
  p->CbBack()->setChecked(true);
  Start(*p);
  EXPECT_FALSE(p->EinzelZiehung());
  EXPECT_NE(p->G3()->Stil(1, 1).hintergrund, Gruen);
}

TEST_F(Panel, AblehnungLeertNurDieGewinnfelder) {
  Ziehungen({{"01.03.2024", {1, 2, 3, 4, 5}}, {"08.03.2024", {2, 9, 17, 25, 31}}});
  auto p = Neu({{2, 9, 17, 25, 30}});
  Start(*p);
  p->CbBack()->setChecked(true);
  p->Combo1()->setCurrentIndex(0);
  p->Combo2()->setCurrentIndex(1);
  Start(*p);
  EXPECT_EQ(meldungen.Texte(), QStringList{QStringLiteral("Bitte kontrollieren Sie die Angaben für den Zeitraum der "
                                                          "Gewinnauswertung\r\rIch breche erst einmal ab.")});
  EXPECT_EQ(Text(*p, "LGesGewinn"), QString());
  EXPECT_EQ(Text(*p, "LHGew"), QString());
  EXPECT_EQ(Text(*p, "LHGewWann"), QString());
  EXPECT_EQ(p->HoechstZeile(), 0);
  EXPECT_FALSE(p->EinzelZiehung());
  // The result table, the summary, the own part and the return rate keep the last result.
  EXPECT_EQ(p->G3a()->Daten()->Zeilen(), 2);
  EXPECT_EQ(Text(*p, "LGesGewinnAnt"), QStringLiteral("100,00 €"));
  EXPECT_EQ(Text(*p, "LRL"), QStringLiteral("20000,00 %"));
}

TEST_F(Panel, OhneGewinnUndMitNurEinerZiehung) {
  Ziehungen({{"01.03.2024", {1, 2, 3, 4, 5}}});
  auto p = Neu({{10, 11, 12, 13, 14}});
  EXPECT_EQ(p->Combo2()->currentIndex(), -1);  // one draw: no start draw selected
  Start(*p);
  EXPECT_EQ(Text(*p, "LHGew"), QStringLiteral("0,00 €"));
  EXPECT_EQ(Text(*p, "LHGewWann"), QString());
  EXPECT_EQ(p->HoechstZeile(), 0);
  QTest::mouseClick(p->findChild<QToolButton*>("BZeig"), Qt::LeftButton);  // nothing happens
  EXPECT_EQ(p->G3a()->ErsteSichtbareZeile(), 1);
  // Range mode with no start draw: refused, nothing outside the list is read.
  p->CbBack()->setChecked(true);
  Start(*p);
  EXPECT_EQ(meldungen.Texte().back(), QStringLiteral("Für die gewählte Ziehung liegen noch keine Gewinnzahlen vor.\r\r"
                                                     "Ich breche erst einmal ab."));
}

TEST_F(Panel, HoechstgewinnAnzeigenScrolltZurZeile) {
  // 14 draws, each with one win (3 hits), and a 4-hit win in the 12th: the highest win is row 12.
  std::vector<std::pair<QString, std::vector<int>>> z;
  for (int d = 1; d <= 14; ++d)
    z.push_back({QStringLiteral("%1.03.2024").arg(d, 2, 10, QLatin1Char('0')),
                 d == 12 ? std::vector<int>{1, 2, 3, 4, 30} : std::vector<int>{1, 2, 3, 20, 30}});
  Ziehungen(z);
  auto p = Neu({{1, 2, 3, 4, 5}});
  p->CbBack()->setChecked(true);
  p->Combo2()->setCurrentIndex(0);
  p->resize(610, 304);
  p->show();
  QCoreApplication::processEvents();
  Start(*p);
  ASSERT_EQ(p->HoechstZeile(), 12);
  ASSERT_LT(p->G3a()->VollSichtbareZeilen(), 12);
  QTest::mouseClick(p->findChild<QToolButton*>("BZeig"), Qt::LeftButton);
  EXPECT_EQ(p->G3a()->ErsteSichtbareZeile(), 6);
  EXPECT_EQ(p->G3a()->Stil(12, 1).hintergrund, Blau);
  EXPECT_EQ(p->G3a()->Stil(11, 1).hintergrund, QColor(Qt::white));
}

TEST_F(Panel, ZweiPanelsBehaltenIhrErgebnis) {
  Ziehungen({{"01.03.2024", {1, 2, 3, 4, 5}}, {"08.03.2024", {2, 9, 17, 25, 31}}});
  auto a = Neu({{2, 9, 17, 25, 30}}, "a.vnds");
  auto b = Neu({{2, 9, 17, 25, 30}}, "b.vnds");
  Start(*a);
  b->CbBack()->setChecked(true);
  Start(*b);
  EXPECT_TRUE(a->EinzelZiehung());
  EXPECT_EQ(a->G3()->Stil(1, 1).hintergrund, Gruen);
  EXPECT_EQ(a->HoechstZeile(), 1);
  EXPECT_EQ(b->HoechstZeile(), 2);
}

TEST_F(Panel, AbbrechenBehaeltDasLetzteErgebnisUndEinZweiterStartGehtNicht) {
  // A ticket of all possible rows over 300 draws: long enough to cancel while it runs.
  std::vector<std::pair<QString, std::vector<int>>> ziehungen;
  for (int d = 0; d < 300; ++d)
    ziehungen.push_back({QDate(2019, 1, 4).addDays(7 * d).toString("dd.MM.yyyy"), {1 + d % 7, 9, 17 + d % 5, 25, 31 + d % 4}});
  Ziehungen(ziehungen);
  Schein alle;
  alle.reihen = MaskenAlsReihen(AlleReihen());
  ASSERT_TRUE(ScheinSchreiben(alle, Pfad("alle.vnds")).ok());
  TFFrScheineN p(0.5f);
  Fuellen(p, Pfad("alle.vnds"));
  Start(p);  // the newest draw alone
  const QString gewinn = Text(p, "LGesGewinn");
  const int zeilen = p.G3a()->Daten()->Zeilen();
  ASSERT_FALSE(gewinn.isEmpty());

  p.CbBack()->setChecked(true);
  bool lief = false;
  HintergrundBeobachten([&](Arbeitsstand&) {
    lief = p.LaeuftGerade();
    Start(p);  // dropped: nothing starts beside the running work
    if (auto* fortschritt = p.findChild<QProgressDialog*>("Fortschritt")) emit fortschritt->canceled();
  });
  Start(p);
  HintergrundBeobachten({});
  ASSERT_TRUE(lief);
  EXPECT_FALSE(p.LaeuftGerade());
  EXPECT_EQ(Text(p, "LGesGewinn"), gewinn);
  EXPECT_EQ(p.G3a()->Daten()->Zeilen(), zeilen);
  EXPECT_TRUE(p.EinzelZiehung());
}

TEST_F(Panel, EinErgebnisZeigtWennEsNichtMehrGilt) {
  // The panel works out nothing by itself: a shown result that no longer fits the price, the
  // history, the ticket or the choice of draws is marked (its figures grey, its tip says why) until
  // "Start"; draws it was worked out for that left the history are named.
  Ziehungen({{"01.03.2024", {1, 2, 3, 4, 5}}, {"08.03.2024", {2, 9, 17, 25, 31}}});
  auto p = Neu({{2, 9, 17, 25, 30}, {1, 3, 5, 7, 11}});
  p->CbBack()->setChecked(true);
  p->Combo2()->setCurrentIndex(0);
  Start(*p);
  EXPECT_EQ(Text(*p, "LEinsatz"), QStringLiteral("2,00 €"));  // two draws, two rows, 0,50 € each
  EXPECT_FALSE(p->ErgebnisVeraltet());
  auto grund = [&] { return p->findChild<QLineEdit*>("LEinsatz")->toolTip(); };

  // The price.
  p->PreisSetzen(1.25f);
  EXPECT_TRUE(p->ErgebnisVeraltet());
  EXPECT_EQ(grund(), QStringLiteral("Nicht mehr aktuell: Der Preis je Reihe hat sich geändert. \"Start\" wertet neu aus."));
  EXPECT_EQ(Text(*p, "LEinsatz"), QStringLiteral("2,00 €"));
  Start(*p);
  EXPECT_EQ(Text(*p, "LEinsatz"), QStringLiteral("5,00 €"));
  EXPECT_FALSE(p->ErgebnisVeraltet());
  EXPECT_TRUE(grund().isEmpty());

  // Another choice of draws; choosing back unmarks it.
  p->Combo2()->setCurrentIndex(1);
  EXPECT_TRUE(p->ErgebnisVeraltet());
  p->Combo2()->setCurrentIndex(0);
  EXPECT_FALSE(p->ErgebnisVeraltet());

  // A new draw: the panel chooses it (as it always has); the result waits for "Start".
  const std::uint8_t zahlen[5] = {2, 9, 17, 25, 30};
  ASSERT_TRUE(::Ziehungen().AnhaengenUndSpeichern(QDateAlsDatum(QDate(2024, 3, 15)), zahlen, Pfad("GZ.535")).ok());
  EXPECT_EQ(p->Combo1()->currentText(), QStringLiteral("15.03.2024"));
  EXPECT_TRUE(p->ErgebnisVeraltet());
  EXPECT_EQ(grund(), QStringLiteral("Nicht mehr aktuell: Eine Ziehung wurde gespeichert. \"Start\" wertet neu aus."));
  Start(*p);
  EXPECT_EQ(Text(*p, "LEinsatz"), QStringLiteral("7,50 €"));
  EXPECT_EQ(Text(*p, "LHGewWann"), QStringLiteral("15.03.2024"));

  // The ticket saved anew with a third row: its rows are read again, the result marked.
  ASSERT_TRUE(ScheinSchreiben(Reihen({{2, 9, 17, 25, 30}, {1, 3, 5, 7, 11}, {20, 21, 22, 23, 24}}), Pfad("Schein.vnds")).ok());
  ASSERT_TRUE(QTest::qWaitFor([&] { return Text(*p, "LReihen") == QStringLiteral("3"); }, 10000));
  EXPECT_TRUE(p->ErgebnisVeraltet());
  Start(*p);
  EXPECT_EQ(Text(*p, "LEinsatz"), QStringLiteral("11,25 €"));

  // A history without the evaluated draws.
  Ziehungen({{"05.04.2024", {1, 2, 3, 4, 5}}, {"12.04.2024", {2, 9, 17, 25, 31}}});
  EXPECT_TRUE(p->ErgebnisVeraltet());
  EXPECT_EQ(grund(), QStringLiteral(
                         "Nicht mehr aktuell: Die ausgewertete Ziehung vom 15.03.2024 gibt es nicht mehr in der Historie. \"Start\" wertet "
                         "neu aus."));
}
