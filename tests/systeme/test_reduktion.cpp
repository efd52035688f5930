// A ticket reduced with its wins kept: the rows that remain are the ticket's own, no more than
// removing them one by one leaves, and every draw in which the ticket had t hits still has them,
// checked here by a plain count over all draws of its own.
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "systeme/reduktion.h"

namespace {
std::vector<Reihe> Zufallsreihen(std::size_t anzahl, std::uint64_t saat, int bis = MaxZahl) {
  std::mt19937_64 zufall(saat);
  std::vector<Reihe> reihen;
  while (reihen.size() < anzahl) {
    std::set<int> z;
    while (z.size() < 5) z.insert(1 + static_cast<int>(zufall() % static_cast<std::uint64_t>(bis)));
    reihen.push_back(Reihe::AusMaske(ZahlenAlsMaske(std::vector<int>(z.begin(), z.end()))));
  }
  return reihen;
}

// The plain count: for every draw, the most hits of any row, before and after.
void Nachzaehlen(const std::vector<Reihe>& vorher, const std::vector<Reihe>& nachher, int t) {
  const auto masken = [](const std::vector<Reihe>& reihen) {
    std::vector<std::uint64_t> m;
    for (const Reihe& r : reihen) {
      std::uint64_t x = 0;
      for (auto n : r.Zahlen()) x |= std::uint64_t{1} << n;
      m.push_back(x);
    }
    return m;
  };
  const std::vector<std::uint64_t> alt = masken(vorher), neu = masken(nachher);
  const auto trifft = [t](const std::vector<std::uint64_t>& reihen, std::uint64_t zug) {
    for (std::uint64_t r : reihen)
      if (__builtin_popcountll(r & zug) >= t) return true;
    return false;
  };
  std::uint64_t gewinn = 0, verloren = 0;
  for (int a = 1; a <= 35; ++a)
    for (int b = a + 1; b <= 35; ++b)
      for (int c = b + 1; c <= 35; ++c)
        for (int d = c + 1; d <= 35; ++d)
          for (int e = d + 1; e <= 35; ++e) {
            const std::uint64_t zug = (1ull << a) | (1ull << b) | (1ull << c) | (1ull << d) | (1ull << e);
            if (!trifft(alt, zug)) continue;
            ++gewinn;
            if (!trifft(neu, zug)) ++verloren;
          }
  EXPECT_EQ(verloren, 0u) << "t = " << t;
  EXPECT_GT(gewinn, 0u);
}
}  // namespace

TEST(Reduktion, BehaeltJedeGewinnziehungUndIstEineAuswahlDesScheins) {
  struct Fall {
    std::size_t reihen;
    int t;
    int bis;  // the rows' numbers from 1 to bis: close rows, much to remove
  };
  for (const Fall f : {Fall{40, 3, 12}, Fall{25, 4, 9}, Fall{30, 2, 35}}) {
    Reduktionsauftrag a;
    a.reihen = Zufallsreihen(f.reihen, 7 + f.reihen, f.bis);
    a.reihen.push_back(a.reihen.front());  // a second copy is never needed
    a.t = f.t;
    a.suche.schritte = 200;
    ASSERT_TRUE(ReduktionPruefen(a).isEmpty());
    const Reduktionsergebnis e = ScheinReduzieren(a);
    ASSERT_TRUE(e.bewiesen);
    EXPECT_EQ(e.geprueft, 324632u);
    EXPECT_EQ(e.vorher, a.reihen.size());
    EXPECT_LT(e.reihen.size(), a.reihen.size());
    EXPECT_LE(e.reihen.size(), e.einzeln);
    // The remaining rows are the ticket's, at their places and in its order.
    ASSERT_EQ(e.behalten.size(), e.reihen.size());
    for (std::size_t i = 0; i < e.behalten.size(); ++i) {
      EXPECT_EQ(e.reihen[i], a.reihen[e.behalten[i]]);
      if (i > 0) {
        EXPECT_LT(e.behalten[i - 1], e.behalten[i]);
      }
    }
    EXPECT_NE(e.behalten.back(), a.reihen.size() - 1);  // the copy at the end went
    Nachzaehlen(a.reihen, e.reihen, f.t);
    // The same seed and steps give the same rows.
    EXPECT_EQ(ScheinReduzieren(a).behalten, e.behalten);
  }
}

TEST(Reduktion, DerBeweisFindetEineVerloreneZiehungUndTexte) {
  const std::vector<Reihe> reihen = Zufallsreihen(3, 11);
  std::uint64_t gewinn = 0;
  EXPECT_TRUE(ReduktionBeweisen(ReihenAlsMasken(reihen), ReihenAlsMasken(reihen), 3, &gewinn));
  EXPECT_EQ(gewinn > 0, true);
  const std::vector<Reihe> weniger(reihen.begin(), reihen.begin() + 2);
  EXPECT_FALSE(ReduktionBeweisen(ReihenAlsMasken(reihen), ReihenAlsMasken(weniger), 3, nullptr));
  Reduktionsauftrag a;
  EXPECT_EQ(ReduktionPruefen(a), QStringLiteral("Der Schein hat keine Reihen."));
  a.reihen = reihen;
  a.t = 6;
  EXPECT_FALSE(ReduktionPruefen(a).isEmpty());
  Reduktionsergebnis e;
  e.vorher = 1000;
  e.reihen.assign(212, reihen.front());
  e.bewiesen = true;
  e.geprueft = 324632;
  e.gewinnZiehungen = 318207;
  EXPECT_EQ(ReduktionText(e, 3, 0.5),
            QStringLiteral("Von 1.000 Reihen bleiben 212 (788 entfernt, 394,00 € weniger Einsatz je Ziehung). Beweis: alle 324.632 "
                           "möglichen Ziehungen geprüft – jede der 318.207 Ziehungen mit mindestens 3 Richtigen im Schein hat sie auch in "
                           "einer verbliebenen Reihe."));
}
