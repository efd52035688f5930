// Reduced systems: the proof of 1,000 rows on 35 numbers and their wins over all 324,632 draws,
// each beside the plain method (every subset or draw against every row).
#include <random>

#include <benchmark/benchmark.h>

#include "core/teilmengen.h"
#include "referenz.h"
#include "systeme/beweis.h"
#include "systeme/gewinnverteilung.h"
#include "vergleich.h"

namespace {
// The 1,000 rows are drawn once from AlleReihen() with a fixed seed and kept in a function-local
// static. Every benchmark and iteration uses the same rows, and the draw is never timed. Rows are
// drawn with replacement, so a row can occur twice.
const std::vector<Maske>& TausendReihen() {
  static const std::vector<Maske> reihen = [] {
    std::mt19937_64 zufall(1000);
    std::vector<Maske> r;
    const auto& alle = AlleReihen();
    for (int i = 0; i < 1000; ++i) r.push_back(alle[zufall() % alle.size()]);
    return r;
  }();
  return reihen;
}
// One bit for each of the 35 numbers: (1 << 35) - 1 sets bits 0 to 34. The shift is done on Maske,
// so it does not overflow an int.
constexpr Maske AlleZahlen = (Maske{1} << 35) - 1;

void Beweis_Kelvaro(benchmark::State& state) {
  for (auto _ : state) {
    const Beweis b = GarantieBeweisen(TausendReihen(), AlleZahlen, 0, 3, 5);
    benchmark::DoNotOptimize(b.abgedeckt);
  }
}
void Beweis_Referenz(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(referenz::UngedeckteGruppen(TausendReihen(), AlleZahlen, 0, 3, 5));
}
void Verteilung_Kelvaro(benchmark::State& state) {
  for (auto _ : state) {
    // MaskenAlsReihen runs inside the timed loop, so converting the masks is part of the measured
    // time.
    const Gewinnverteilung g = GewinnverteilungBerechnen(MaskenAlsReihen(TausendReihen()));
    benchmark::DoNotOptimize(g.summe.roh);
  }
}
void Verteilung_Referenz(benchmark::State& state) {
  // The list of all draws is built once before timing starts, so only the counting is measured.
  static const std::vector<std::uint64_t> ziehungen = referenz::AlleZiehungen();
  for (auto _ : state) benchmark::DoNotOptimize(referenz::GewinneZaehlen(TausendReihen(), ziehungen).summeRoh);
}
}  // namespace

BENCHMARK(Beweis_Kelvaro)->Name("Beweis 1000 Reihen, 35 Zahlen/Kelvaro")->Unit(benchmark::kMillisecond);
// Each reference run takes a single iteration.
BENCHMARK(Beweis_Referenz)->Name("Beweis 1000 Reihen, 35 Zahlen/Referenz")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Verteilung_Kelvaro)->Name("Gewinnverteilung 1000 Reihen/Kelvaro")->Unit(benchmark::kMillisecond);
BENCHMARK(Verteilung_Referenz)->Name("Gewinnverteilung 1000 Reihen/Referenz")->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) { return VergleichAusfuehren(argc, argv); }
