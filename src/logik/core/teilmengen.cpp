#include "core/teilmengen.h"

static_assert(Teilmengen::Binom(MaxZahl, ZahlenJeReihe) == AlleReihenAnzahl);

std::array<std::uint8_t, ZahlenJeReihe> MaskeAlsReihe(Maske m) {
  std::array<std::uint8_t, ZahlenJeReihe> r{};
  std::size_t i = 0;
  for (; m && i < r.size(); m &= m - 1) r[i++] = static_cast<std::uint8_t>(std::countr_zero(m) + 1);
  return r;
}

std::vector<int> MaskeAlsZahlen(Maske m) {
  std::vector<int> z;
  for (; m; m &= m - 1) z.push_back(std::countr_zero(m) + 1);
  return z;
}

TZahlenMenge MaskeAlsMenge(Maske m) {
  TZahlenMenge z;
  for (; m; m &= m - 1) z.Einschliessen(std::countr_zero(m) + 1);
  return z;
}

Maske MengeAlsMaske(const TZahlenMenge& m) { return (m.w[0] >> 1) & ((Maske{1} << MaxZahl) - 1); }

const std::vector<Maske>& AlleReihen() {
  static const std::vector<Maske> alle = [] {
    std::vector<Maske> a;
    a.reserve(AlleReihenAnzahl);
    const Maske ende = Maske{1} << MaxZahl;
    for (Maske m = Teilmengen::Erste(ZahlenJeReihe); m < ende; m = Teilmengen::Naechste(m)) a.push_back(m);
    return a;
  }();
  return alle;
}
