// Tickets made smaller with their wins kept, beside the plain method (removing the rows one by one
// in the ticket's order while the condition holds): the rows left by each, the time, and whether
// the goals hold (never more rows than the plain method; on 1,000 filtered random rows with t = 3
// at least 10 % fewer; 1,000 rows in 10 s). A table, not a benchmark of times.
#include <cstdio>
#include <random>
#include <set>

#include "systeme/reduktion.h"

namespace {
// Random rows that pass the filter (sum of the numbers, count of odd numbers), or any.
std::vector<Reihe> Zufallsreihen(std::size_t anzahl, std::uint64_t saat, bool gefiltert) {
  std::mt19937_64 zufall(saat);
  std::vector<Reihe> reihen;
  while (reihen.size() < anzahl) {
    std::set<int> z;
    while (z.size() < 5) z.insert(1 + static_cast<int>(zufall() % 35));
    int summe = 0, ungerade = 0;
    for (int n : z) summe += n, ungerade += n % 2;
    if (gefiltert && (summe < 70 || summe > 110 || ungerade < 2 || ungerade > 3)) continue;
    reihen.push_back(Reihe::AusMaske(ZahlenAlsMaske(std::vector<int>(z.begin(), z.end()))));
  }
  return reihen;
}

std::vector<Reihe> Vollsystem(int v) {
  std::vector<Reihe> reihen;
  for (int a = 1; a <= v; ++a)
    for (int b = a + 1; b <= v; ++b)
      for (int c = b + 1; c <= v; ++c)
        for (int d = c + 1; d <= v; ++d)
          for (int e = d + 1; e <= v; ++e) reihen.push_back(*Reihe::Aus({a, b, c, d, e}));
  return reihen;
}
}  // namespace

int main() {
  struct Fall {
    const char* name;
    std::vector<Reihe> reihen;
    int t;
    bool zehnProzent;  // the goal of 10 % fewer rows than the plain method
  };
  const std::vector<Fall> faelle{
      {"1000 gefiltert", Zufallsreihen(1000, 1, true), 3, true},
      {"1000 gefiltert", Zufallsreihen(1000, 1, true), 4, false},
      {"1000 zufaellig", Zufallsreihen(1000, 2, false), 3, false},
      {"300 gefiltert", Zufallsreihen(300, 3, true), 3, false},
      {"Vollsystem 10", Vollsystem(10), 3, false},
      {"Vollsystem 12", Vollsystem(12), 4, false},
  };
  std::printf("%-16s %2s %7s %9s %8s %7s %6s %6s\n", "Schein", "t", "vorher", "einzeln", "Kelvaro", "Quote", "Zeit", "Ziel?");
  int erreicht = 0;
  for (const Fall& f : faelle) {
    Reduktionsauftrag a;
    a.reihen = f.reihen;
    a.t = f.t;
    a.suche.millisekunden = 10000;
    const Reduktionsergebnis e = ScheinReduzieren(a);
    const double quote = static_cast<double>(e.reihen.size()) / static_cast<double>(e.einzeln);
    const bool ziel = e.bewiesen && e.reihen.size() <= e.einzeln && (!f.zehnProzent || quote <= 0.9) && e.sekunden <= 10.0;
    erreicht += ziel;
    std::printf("%-16s %2d %7zu %9zu %8zu %6.1f%% %5.1fs %6s\n", f.name, f.t, e.vorher, e.einzeln, e.reihen.size(), 100.0 * quote,
                e.sekunden, ziel ? "ja" : "nein");
  }
  std::printf("Ziel erreicht in %d von %zu Zeilen.\n", erreicht, faelle.size());
  return 0;
}
