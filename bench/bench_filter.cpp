// Filters: counting all 324,632 rows with every filter set, the back-test over 200,000 draws, and
// 20,000 filtered random rows, each beside its plain counterpart (a loop that works every filter
// out for each row; sets of what was drawn; the generator without filters).
#include <random>
#include <set>

#include <benchmark/benchmark.h>

#include "core/teilmengen.h"
#include "filter/filter.h"
#include "tips/zufallsgenerator.h"
#include "vergleich.h"

namespace {
const std::vector<TGewZahlen>& Ziehungen200000() {
  static const std::vector<TGewZahlen> liste = [] {
    std::mt19937 zufall(200000);
    std::vector<TGewZahlen> l;
    for (int d = 0; d < 200000; ++d) {
      TGewZahlen z;
      z.datum = 10000 + d;
      Maske m = 0;
      while (std::popcount(m) < 5) m |= ZahlAlsMaske(1 + static_cast<int>(zufall() % 35));
      const Reihe r = Reihe::AusMaske(m);
      std::copy(r.Zahlen().begin(), r.Zahlen().end(), z.GZ);
      l.push_back(z);
    }
    return l;
  }();
  return liste;
}

// EinfachBesteht reads these values as follows: bit k of `ungerade`, `niedrig` and `paare` allows
// a count of k (0b1110 allows 1 to 3). It also requires a longest run of at most 2, at most 3
// numbers per tens group, at least 3 distinct last digits, at most 2 numbers from the last draw
// and at most 4 from the last three, at least 1 of {3, 7, 19, 28, 33}, and no 13.
Filtersatz AlleFilter() {
  Filtersatz f;
  f.summe = std::pair{60, 120};
  f.spanne = std::pair{12, 32};
  f.ungerade = 0b1110;
  f.niedrig = 0b1110;
  f.folge = 2;
  f.paare = 0b11;
  f.zehner = 3;
  f.endziffern = 3;
  f.ausLetzter = 2;
  f.ausLetzten = std::pair{4, 3};
  f.nieGezogen = true;
  f.keineVier = true;
  f.mit = std::pair{1, ZahlenAlsMaske(std::vector<int>{3, 7, 19, 28, 33})};
  f.ohne = ZahlAlsMaske(13);
  return f;
}

// The plain way: every filter worked out from the row's numbers; the history as sets.
struct EinfacheGeschichte {
  // `reihen` holds every drawn row, `vierer` every four-number subset of them, and `letzteDrei` at
  // most the three newest draws.
  std::set<std::vector<int>> reihen, vierer;
  std::vector<int> letzte;
  std::vector<std::vector<int>> letzteDrei;
};
// `z` must hold five ascending numbers, and every optional filter must be set, because all of them
// are dereferenced.
bool EinfachBesteht(const Filtersatz& f, const std::vector<int>& z, const EinfacheGeschichte& g) {
  int summe = 0, ungerade = 0, niedrig = 0, paare = 0, folge = 1, lauf = 1, gruppe[4] = {};
  std::set<int> ziffern;
  for (std::size_t i = 0; i < z.size(); ++i) {
    summe += z[i];
    ungerade += z[i] % 2;
    niedrig += z[i] <= 17;
    // The tens groups are 1–9, 10–19, 20–29 and 30–35.
    ++gruppe[z[i] / 10];
    ziffern.insert(z[i] % 10);
    // For 4, 5, 6, 20, 30 this gives `paare` = 2 and `folge` = 3.
    if (i > 0 && z[i] == z[i - 1] + 1) {
      ++paare;
      folge = std::max(folge, ++lauf);
    } else {
      lauf = 1;
    }
  }
  if (summe < f.summe->first || summe > f.summe->second) return false;
  if (z[4] - z[0] < f.spanne->first || z[4] - z[0] > f.spanne->second) return false;
  if (!(*f.ungerade >> ungerade & 1) || !(*f.niedrig >> niedrig & 1) || !(*f.paare >> paare & 1)) return false;
  if (folge > *f.folge || *std::max_element(gruppe, gruppe + 4) > *f.zehner || static_cast<int>(ziffern.size()) < *f.endziffern)
    return false;
  int ausLetzter = 0, ausLetzten = 0, mit = 0;
  std::set<int> drei;
  for (const auto& d : g.letzteDrei) drei.insert(d.begin(), d.end());
  for (int x : z) {
    ausLetzter += std::count(g.letzte.begin(), g.letzte.end(), x) > 0;
    ausLetzten += drei.count(x) > 0;
    mit += (f.mit->second >> (x - 1)) & 1;
    if ((f.ohne >> (x - 1)) & 1) return false;
  }
  if (ausLetzter > *f.ausLetzter || ausLetzten > f.ausLetzten->first || mit < f.mit->first) return false;
  // The checks against earlier rows and their four-number subsets run here whatever the flags say.
  if (g.reihen.count(z)) return false;
  // Each of the row's five four-number subsets is looked up among the history's.
  for (int weg = 0; weg < 5; ++weg) {
    std::vector<int> v;
    for (int i = 0; i < 5; ++i)
      if (i != weg) v.push_back(z[static_cast<std::size_t>(i)]);
    if (g.vierer.count(v)) return false;
  }
  return true;
}
void Dazu(EinfacheGeschichte& g, const TGewZahlen& d) {
  std::vector<int> z(d.GZ, d.GZ + 5);
  g.reihen.insert(z);
  for (int weg = 0; weg < 5; ++weg) {
    std::vector<int> v;
    for (int i = 0; i < 5; ++i)
      if (i != weg) v.push_back(z[static_cast<std::size_t>(i)]);
    g.vierer.insert(v);
  }
  g.letzte = z;
  g.letzteDrei.push_back(z);
  if (g.letzteDrei.size() > 3) g.letzteDrei.erase(g.letzteDrei.begin());
}

void Zaehlen_Kelvaro(benchmark::State& state) {
  const Filtersatz f = AlleFilter();
  const auto& liste = Ziehungen200000();
  const std::vector<TGewZahlen> teil(liste.begin(), liste.begin() + 5000);
  // The filter state is built outside the loop, so only the filtering and the count are timed.
  const Filterstand stand = Filterstand::Nach(teil, 4999, 3);
  for (auto _ : state) benchmark::DoNotOptimize(ZaehleBits(Durchlass(f, stand)));
}
void Zaehlen_Referenz(benchmark::State& state) {
  const Filtersatz f = AlleFilter();
  EinfacheGeschichte g;
  // The reference history uses the same 5,000 draws, so both count against the same past.
  for (int i = 0; i < 5000; ++i) Dazu(g, Ziehungen200000()[static_cast<std::size_t>(i)]);
  for (auto _ : state) {
    std::uint64_t n = 0;
    for (Maske r : AlleReihen()) n += EinfachBesteht(f, MaskeAlsZahlen(r), g);
    benchmark::DoNotOptimize(n);
  }
}
void Rueckblick_Kelvaro(benchmark::State& state) {
  const Filtersatz f = AlleFilter();
  for (auto _ : state) benchmark::DoNotOptimize(Rueckblick(f, Ziehungen200000(), 0, 199999).first);
}
void Rueckblick_Referenz(benchmark::State& state) {
  const Filtersatz f = AlleFilter();
  for (auto _ : state) {
    EinfacheGeschichte g;
    std::uint64_t n = 0;
    for (const auto& d : Ziehungen200000()) {
      n += EinfachBesteht(f, std::vector<int>(d.GZ, d.GZ + 5), g);
      // Each draw is tested before it joins the history; in the other order, every draw would fail
      // as already drawn.
      Dazu(g, d);
    }
    benchmark::DoNotOptimize(n);
  }
}
void Erzeugen_Kelvaro(benchmark::State& state) {
  Filtersatz f;
  f.summe = std::pair{70, 110};
  f.ungerade = 0b1100;
  f.folge = 2;
  TZufallsAuswahl auswahl;
  auswahl.Umschalten(Gruppe::Favorit, 7);
  // The fixed seed and the same selection in the reference make the two generators draw from the
  // same start.
  TZufall zufall(1);
  // The passing rows are worked out when the filters are set (counted above), not at every run.
  const auto durchlass = Durchlass(f, Filterstand());
  for (auto _ : state) {
    ZufallsErgebnis e;
    ZufallszahlenGefiltert(auswahl, 20000, durchlass, zufall, e);
    benchmark::DoNotOptimize(e.Zufreihen.data());
  }
}
void Erzeugen_Referenz(benchmark::State& state) {
  TZufallsAuswahl auswahl;
  auswahl.Umschalten(Gruppe::Favorit, 7);
  TZufall zufall(1);
  for (auto _ : state) {
    ZufallsErgebnis e;
    ZufallszahlenErmitteln(auswahl, 20000, zufall, e);
    benchmark::DoNotOptimize(e.Zufreihen.data());
  }
}
}  // namespace

BENCHMARK(Zaehlen_Kelvaro)->Name("Filter zaehlen (alle Filter)/Kelvaro")->Unit(benchmark::kMillisecond);
// The slow reference cases run exactly one iteration.
BENCHMARK(Zaehlen_Referenz)->Name("Filter zaehlen (alle Filter)/Referenz")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Rueckblick_Kelvaro)->Name("Rueckblick 200.000 Ziehungen/Kelvaro")->Unit(benchmark::kMillisecond);
BENCHMARK(Rueckblick_Referenz)->Name("Rueckblick 200.000 Ziehungen/Referenz")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Erzeugen_Kelvaro)->Name("20.000 Reihen gefiltert vs. ungefiltert/Kelvaro")->Unit(benchmark::kMillisecond);
BENCHMARK(Erzeugen_Referenz)->Name("20.000 Reihen gefiltert vs. ungefiltert/Referenz")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return VergleichAusfuehren(argc, argv); }
