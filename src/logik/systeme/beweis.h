// The proof of a system's guarantee, and the guarantee of any set of rows: every subset of the
// player's numbers is checked against the rows, none is left to chance or to the search that made
// the rows.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/reihe.h"

struct Beweis {
  std::uint64_t geprueft = 0;      // the m-subsets of the numbers that hold every banker
  std::uint64_t abgedeckt = 0;     // of them, those some row meets in t numbers or more
  std::uint64_t unerreichbar = 0;  // uncovered ones that no possible row could cover (filters)
  std::optional<Maske> luecke;     // the first uncovered one a possible row could cover
  bool Gilt() const { return !luecke; }
};
// Checks every m-subset M of `zahlen` that holds all of `bank`: some row has t or more numbers of
// M. `moeglich`: the rows the system could have used (the rows passing the filters); an uncovered
// M that none of them covers is counted as unreachable, not as a gap. nullptr: every row.
Beweis GarantieBeweisen(const std::vector<Maske>& reihen, Maske zahlen, Maske bank, int t, int m,
                        const std::vector<Maske>* moeglich = nullptr);

// The guarantee of any rows over a set of numbers: for m = 2..5 (at most as many as the set has),
// how the m-subsets of the set fare, each by its best row.
struct GarantieZeile {
  int m = 0;
  std::uint64_t gruppen = 0;              // C(|set|, m)
  int mindestens = 0;                     // hits guaranteed: the fewest of any subset's best row
  std::array<std::uint64_t, 6> bester{};  // [h]: subsets whose best row has exactly h of their numbers
  std::uint64_t MitMindestens(int h) const {
    std::uint64_t n = 0;
    for (int i = h; i <= 5; ++i) n += bester[static_cast<std::size_t>(i)];
    return n;
  }
};
std::vector<GarantieZeile> GarantieTabelle(const std::vector<Reihe>& reihen, Maske zahlen);

// The names of the subsets: "Zweiergruppen" .. "Fünfergruppen".
const char* GruppenName(int m);
