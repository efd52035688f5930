// Systems for a budget: for t = m = 2 and 3 and v = 6..35, R rows at a third and at a tenth of the
// best known full size, the share of groups served beside the bound min(1, R · g / C(v, t)) and
// beside the plain greedy choice of as many rows (10 s per case at most). Goals per line: at least
// 99 % of the bound, never below the greedy choice (v = 9, t = 3, R = 4 cannot reach the bound: four
// rows of five of nine numbers share a triple). A table, not a benchmark of times.
#include <cstdio>

#include "systeme/bekannt.h"
#include "systeme/budget.h"

int main() {
  std::printf("%4s %2s %6s %9s %9s %9s %9s %6s %5s\n", "v", "t", "R", "Anteil", "Schranke", "gierig", "/Schranke", "Zeit", "Ziel?");
  int zeilen = 0, erreicht = 0;
  for (int t : {2, 3})
    for (int v = 6; v <= 35; ++v)
      for (int teil : {3, 10}) {
        const auto bekannt = BekanntBeste(v, t);
        if (!bekannt) continue;
        const std::size_t r = bekannt->bekannt / static_cast<std::uint64_t>(teil);
        if (r < 1 || (teil == 10 && r == bekannt->bekannt / 3)) continue;
        Systemauftrag a;
        a.zahlen = Teilmengen::Erste(v);
        a.t = a.m = t;
        a.suche.millisekunden = 10000;
        a.suche.saat = 1;
        const Budgetergebnis e = BudgetSystemBauen(a, r);
        const double gruppen = static_cast<double>(e.beweis.geprueft);
        const double gierig = static_cast<double>(e.gierig) / gruppen;
        const double quote = e.Anteil() / e.schranke;
        const bool ok = e.reihen.size() <= r && quote >= 0.99 && e.beweis.abgedeckt >= e.gierig;
        ++zeilen;
        erreicht += ok;
        std::printf("%4d %2d %6zu %8.2f%% %8.2f%% %8.2f%% %9.4f %5.1fs %5s\n", v, t, r, 100 * e.Anteil(), 100 * e.schranke, 100 * gierig,
                    quote, e.sekunden, ok ? "ja" : "NEIN");
        std::fflush(stdout);
      }
  std::printf("\n%d von %d Zeilen im Ziel.\n", erreicht, zeilen);
  return 0;
}
