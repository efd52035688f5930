// The named filter sets of Filter.json: every set read is described, written back (and read back
// the same) and counted over all rows and a small history.
#include <cstdlib>

#include "../ziel.h"
#include "filter/filter.h"
#include "filter/filtersaetze.h"

KELVARO_FUZZ_ZIEL(filtersaetze) {
  const auto saetze = FiltersaetzeAusText(QByteArray(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(groesse)));
  if (!saetze) return 0;
  // Thirty draws, the same every run.
  static const std::vector<TGewZahlen> historie = [] {
    std::vector<TGewZahlen> h;
    for (int i = 0; i < 30; ++i) {
      TGewZahlen z;
      z.datum = 40000 + 7 * i;
      for (int k = 0; k < 5; ++k) z.GZ[k] = static_cast<std::uint8_t>(1 + (i * 7 + k * 6) % 35);
      h.push_back(z);
    }
    return h;
  }();
  int gezaehlt = 0;
  for (const auto& [name, f] : *saetze) {
    (void)FilterBeschreibung(f);
    if (FilterAusJson(FilterAlsJson(f)) != f) std::abort();  // what is written is read back the same
    if (gezaehlt++ < 2) {
      const Filterzahlen z = FilterZaehlen(f, historie, 0, static_cast<int>(historie.size()) - 1);
      (void)FilterZahlenText(z);
      (void)FilterWarnung(z);
    }
  }
  return 0;
}
