// The sizes of the reduced systems Kelvaro builds in its time (10 s, 30 s for t = 4) on this
// machine, beside the greedy start of the same run and the best known sizes; the goal per line:
// at most max(best known + 1, best known * 1.05) for covering designs, at least 10 % below the
// greedy start for lotto designs (or its lower bound, where the greedy start meets it already).
// The search starts, as in the program, from Kelvaro's own table of best systems. The last line
// counts the lines within the goal and those as small as the best known size.
// Arguments: "t=2", "t=3", "t=4", "lotto" choose parts (all when none).
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "systeme/systeme.h"

namespace {
struct Zeile {
  int v, t, m;
  std::int64_t ms;
};

bool Teil(int argc, char** argv, const char* name) {
  if (argc < 2) return true;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return true;
  return false;
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<Zeile> zeilen;
  for (int t : {2, 3})
    if (Teil(argc, argv, t == 2 ? "t=2" : "t=3"))
      for (int v = 6; v <= 35; ++v) zeilen.push_back({v, t, t, 10000});
  if (Teil(argc, argv, "t=4"))
    for (int v = 6; v <= 20; ++v) zeilen.push_back({v, 4, 4, 30000});
  if (Teil(argc, argv, "lotto"))
    for (const auto& [t, m] : {std::pair{2, 3}, std::pair{3, 4}, std::pair{3, 5}, std::pair{4, 5}})
      for (int v : {10, 12, 15, 18, 20}) zeilen.push_back({v, t, m, 10000});

  std::printf("%4s %2s %2s %8s %8s %8s %8s %6s %8s %5s\n", "v", "t", "m", "gierig", "Kelvaro", "bekannt", "Ziel", "Zeit", "Quote", "Ziel?");
  int erreicht = 0, mitBekannt = 0, gleich = 0;
  for (const Zeile& z : zeilen) {
    Systemauftrag a;
    a.zahlen = Teilmengen::Erste(z.v);
    a.t = z.t, a.m = z.m;
    a.suche.millisekunden = z.ms;
    a.suche.saat = 1;
    const Systemergebnis e = SystemBauen(a);
    std::uint64_t ziel;
    double quote;
    if (z.m == z.t && e.bekannt) {
      ziel = std::max<std::uint64_t>(e.bekannt->bekannt + 1,
                                     static_cast<std::uint64_t>(std::floor(static_cast<double>(e.bekannt->bekannt) * 1.05)));
      quote = static_cast<double>(e.reihen.size()) / static_cast<double>(e.bekannt->bekannt);
    } else {
      // A greedy start already at the lower bound cannot be beaten: then the bound is the goal.
      ziel = std::max<std::uint64_t>(e.untere, static_cast<std::uint64_t>(std::floor(static_cast<double>(e.gierig) * 0.9)));
      quote = static_cast<double>(e.reihen.size()) / static_cast<double>(e.gierig);
    }
    const bool ok = e.beweis.Gilt() && e.reihen.size() <= ziel;
    erreicht += ok;
    if (z.m == z.t && e.bekannt) {
      ++mitBekannt;
      gleich += e.beweis.Gilt() && e.reihen.size() <= e.bekannt->bekannt;
    }
    std::printf("%4d %2d %2d %8zu %8zu %8s %8llu %5.1fs %8.3f %5s\n", z.v, z.t, z.m, e.gierig, e.reihen.size(),
                e.bekannt ? std::to_string(e.bekannt->bekannt).c_str() : "-", static_cast<unsigned long long>(ziel), e.sekunden, quote,
                ok ? "ja" : "NEIN");
    std::fflush(stdout);
  }
  std::printf("\n%d von %zu Zeilen im Ziel, %d von %d so klein wie die bekannt beste Größe.\n", erreicht, zeilen.size(), gleich,
              mitBekannt);
  return 0;
}
