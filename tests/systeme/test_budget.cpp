// A system for a budget: at most R rows, the share of groups they serve counted again here by the
// reference count, never below the plain greedy choice and never above the bound.
#include <gtest/gtest.h>

#include "core/teilmengen.h"
#include "referenz.h"
#include "systeme/budget.h"

TEST(Budget, AnteilBewiesenZwischenGierigUndSchranke) {
  struct Fall {
    int v, t, m;
    std::size_t reihen;
    Maske bank;
  };
  for (const Fall f : {Fall{12, 3, 3, 10, 0}, Fall{20, 3, 4, 20, 0}, Fall{15, 2, 2, 5, 0}, Fall{12, 3, 4, 8, ZahlAlsMaske(1)},
                       Fall{35, 3, 3, 100, 0}, Fall{26, 2, 2, 12, 0}}) {
    Systemauftrag a;
    a.zahlen = Teilmengen::Erste(f.v);
    a.bank = f.bank;
    a.t = f.t;
    a.m = f.m;
    a.suche.schritte = 200;
    ASSERT_TRUE(BudgetPruefen(a, f.reihen).isEmpty()) << BudgetPruefen(a, f.reihen).toStdString();
    const Budgetergebnis e = BudgetSystemBauen(a, f.reihen);
    SCOPED_TRACE(testing::Message() << "v = " << f.v << ", t = " << f.t << ", m = " << f.m << ", R = " << f.reihen);
    ASSERT_FALSE(e.reihen.empty());
    EXPECT_LE(e.reihen.size(), f.reihen);
    // Every row the budget allows is used while a row still serves a group (the greedy choice once
    // stopped at the first row that served none, with better ones still waiting).
    if (e.beweis.abgedeckt < e.beweis.geprueft) {
      EXPECT_EQ(e.reihen.size(), f.reihen);
    }
    for (const Reihe& r : e.reihen) {
      EXPECT_EQ(r.AlsMaske() & ~a.zahlen, 0u);
      EXPECT_EQ(r.AlsMaske() & a.bank, a.bank);
    }
    const std::uint64_t offen = referenz::UngedeckteGruppen(ReihenAlsMasken(e.reihen), a.zahlen, a.bank, f.t, f.m);
    EXPECT_EQ(e.beweis.abgedeckt, e.beweis.geprueft - offen);
    EXPECT_GE(e.beweis.abgedeckt, e.gierig);
    EXPECT_LE(e.Anteil(), e.schranke + 1e-12);
    // Few rows for pairs and triples: close to the bound.
    if (f.t == f.m && f.bank == 0) {
      EXPECT_GE(e.Anteil(), 0.99 * e.schranke);
    }
  }
  Systemauftrag a;
  a.zahlen = Teilmengen::Erste(12);
  EXPECT_FALSE(BudgetPruefen(a, 0).isEmpty());
}

TEST(Budget, TextWieDerSpielerIhnLiest) {
  Budgetergebnis e;
  e.beweis.geprueft = 4845;
  e.beweis.abgedeckt = 4180;
  EXPECT_EQ(AbdeckungsText(e, 3, 4, 20),
            QStringLiteral("3 Richtige in 86,3 % aller Vierergruppen Ihrer 20 Zahlen – 4.180 von 4.845 geprüft"));
}
