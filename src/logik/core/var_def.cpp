/*
 * Holds the prize class table and converts number sets to sorted rows.
 */
#include "var_def.h"

namespace {
const Gewinnklasse Klassen[] = {
    {5, "5", "5 Ri.", 1, Geld::AusEinheiten(50000)},
    {4, "4", "4 Ri.", 2, Geld::AusEinheiten(100)},
    {3, "3", "3 Ri.", 3, Geld::AusEinheiten(8)},
};
}  // namespace

std::vector<std::uint8_t> MengeAlsReihe(const TZahlenMenge& menge, int k, int hoechste) {
  std::vector<std::uint8_t> reihe(k > 0 ? k : 0, 0);
  int pos = 0;
  // Stops after k numbers; when the set has fewer, the remaining positions stay 0, and n never
  // passes 255.
  for (int n = 1; n <= hoechste && n <= 255 && pos < k; ++n)
    if (menge.Enthaelt(n)) reihe[pos++] = static_cast<std::uint8_t>(n);
  return reihe;
}

// Linear search over the three classes; 0 to 2 hits find none.
const Gewinnklasse* GewinnklasseFuer(int treffer) {
  for (const auto& k : Klassen)
    if (k.treffer == treffer) return &k;
  return nullptr;
}
