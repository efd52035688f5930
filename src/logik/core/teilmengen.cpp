/*
 * Builds the table of all five-number rows once, on the first call, and shares it afterwards.
 */
#include "core/teilmengen.h"

static_assert(Teilmengen::Binom(MaxZahl, ZahlenJeReihe) == AlleReihenAnzahl);

const std::vector<Maske>& AlleReihen() {
  static const std::vector<Maske> alle = [] {
    std::vector<Maske> a;
    a.reserve(AlleReihenAnzahl);
    // Naechste yields masks in rank order, so each index equals its Rang. The loop stops at the
    // first mask using bit 35, the number 36.
    const Maske ende = Maske{1} << MaxZahl;
    for (Maske m = Teilmengen::Erste(ZahlenJeReihe); m < ende; m = Teilmengen::Naechste(m)) a.push_back(m);
    return a;
  }();
  return alle;
}
