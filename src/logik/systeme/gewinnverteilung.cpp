#include "systeme/gewinnverteilung.h"

#include <algorithm>

namespace {
constexpr Maske AlleZahlen = (Maske{1} << MaxZahl) - 1;
}  // namespace

Gewinnverteilung GewinnverteilungBerechnen(const std::vector<Reihe>& reihen) {
  Gewinnverteilung g;
  g.reihen = reihen.size();
  // Not every draw against every row: each row adds itself to the draws in which it has 3, 4 or 5
  // hits (4,501 of them), found from its own subsets; then one walk over all draws.
  std::array<std::vector<std::uint32_t>, 3> treffer;  // [h - 3][draw rank]
  for (auto& t : treffer) t.assign(AlleReihenAnzahl, 0);
  for (const Reihe& reihe : reihen) {
    const Maske r = reihe.AlsMaske();
    if (std::popcount(r) != ZahlenJeReihe || (r & ~AlleZahlen)) continue;
    for (int h = 3; h <= 5; ++h) {
      auto& zaehler = treffer[static_cast<std::size_t>(h - 3)];
      Teilmengen::JedeTeilmenge(r, h, [&](Maske innen) {
        Teilmengen::JedeTeilmenge(AlleZahlen & ~r, ZahlenJeReihe - h, [&](Maske aussen) { ++zaehler[Teilmengen::Rang(innen | aussen)]; });
      });
    }
  }
  const Geld preis[3] = {GewinnklasseFuer(3)->betrag, GewinnklasseFuer(4)->betrag, GewinnklasseFuer(5)->betrag};
  std::vector<std::uint64_t> verteilung(reihen.size() + 1, 0);
  for (std::uint32_t d = 0; d < AlleReihenAnzahl; ++d) {
    const std::uint32_t a = treffer[0][d], b = treffer[1][d], c = treffer[2][d];
    const std::uint32_t w = a + b + c;
    ++verteilung[w];
    if (w == 0) continue;
    ++g.mitGewinn;
    g.mitKlasse[3] += a > 0;
    g.mitKlasse[4] += b > 0;
    g.mitKlasse[5] += c > 0;
    g.summe.roh += static_cast<std::int64_t>(a) * preis[0].roh + static_cast<std::int64_t>(b) * preis[1].roh +
                   static_cast<std::int64_t>(c) * preis[2].roh;
  }
  std::size_t letzte = 0;
  for (std::size_t w = 0; w < verteilung.size(); ++w)
    if (verteilung[w]) letzte = w;
  verteilung.resize(letzte + 1);
  g.hoechsteGewinnreihen = letzte;
  g.nachGewinnreihen = std::move(verteilung);
  return g;
}

Geld ErwarteterGewinn(const Gewinnverteilung& g) {
  if (g.ziehungen == 0) return {};
  const auto n = static_cast<std::int64_t>(g.ziehungen);
  // Rounded half away from zero (the sum is never negative).
  return Geld{(g.summe.roh + n / 2) / n};
}
