/*
 * Proves guarantees by checking every subset. Markierung is one bit per subset of 1..35 of a fixed
 * size, addressed by rank. GarantieBeweisen marks every t-subset of the rows, then tests each
 * m-subset of the numbers that holds all bankers: it is covered when one of its own t-subsets is
 * marked. GarantieTabelle marks the subsets of sizes 1 to 5 of the rows and, for each m-subset,
 * finds the largest size with a marked subset, which is its best row's hit count.
 */
#include "systeme/beweis.h"

namespace {
// A bit per subset of 1..35 of one size, by rank.
class Markierung {
 public:
  // One bit per rank, rounded up to whole 64-bit words: size 5 gives C(35,5) = 324632 bits, which
  // is 5073 words.
  explicit Markierung(int groesse) : groesse_(groesse), bits_((Teilmengen::Binom(MaxZahl, groesse) + 63) / 64, 0) {}
  void Setzen(Maske s) {
    const std::uint32_t r = Teilmengen::Rang(s);
    // Rank r lies in word r / 64 at bit r % 64.
    bits_[r >> 6] |= std::uint64_t{1} << (r & 63);
  }
  bool Gesetzt(Maske s) const {
    const std::uint32_t r = Teilmengen::Rang(s);
    return (bits_[r >> 6] >> (r & 63) & 1u) != 0;
  }
  // Every subset of this size of each row.
  void AlleTeile(const std::vector<Maske>& reihen) {
    for (Maske r : reihen) Teilmengen::JedeTeilmenge(r, groesse_, [&](Maske s) { Setzen(s); });
  }
  // Whether some subset of this size of m is marked.
  bool EinTeil(Maske m) const {
    bool ja = false;
    // All subsets are visited even after a hit; ja only turns from false to true.
    Teilmengen::JedeTeilmenge(m, groesse_, [&](Maske s) { ja = ja || Gesetzt(s); });
    return ja;
  }

 private:
  int groesse_;
  std::vector<std::uint64_t> bits_;
};
}  // namespace

Beweis GarantieBeweisen(const std::vector<Maske>& reihen, Maske zahlen, Maske bank, int t, int m, const std::vector<Maske>* moeglich) {
  Beweis b;
  const int frei = m - std::popcount(bank);
  // Out-of-range t, more bankers than m, or a banker outside the numbers gives an all-zero result
  // with no gap recorded.
  if (t < 1 || t > 5 || frei < 0 || (bank & ~zahlen) != 0) return b;
  // A row meets M in t numbers exactly when M holds one of the row's t-subsets.
  Markierung getroffen(t);
  getroffen.AlleTeile(reihen);
  std::optional<Markierung> erreichbar;
  if (moeglich) {
    erreichbar.emplace(t);
    erreichbar->AlleTeile(*moeglich);
  }
  // Each group is the bankers plus frei of the other numbers, so every checked group holds all
  // bankers.
  Teilmengen::JedeTeilmenge(zahlen & ~bank, frei, [&](Maske rest) {
    const Maske gruppe = rest | bank;
    ++b.geprueft;
    if (getroffen.EinTeil(gruppe)) {
      ++b.abgedeckt;
    } else if (erreichbar && !erreichbar->EinTeil(gruppe)) {
      ++b.unerreichbar;
    } else if (!b.luecke) {
      b.luecke = gruppe;
    }
  });
  return b;
}

std::vector<GarantieZeile> GarantieTabelle(const std::vector<Reihe>& zeilen, Maske zahlen) {
  const std::vector<Maske> reihen = ReihenAlsMasken(zeilen);
  std::vector<Markierung> teile;
  for (int h = 0; h <= 5; ++h) {
    // Index h holds the marks of size h; size 0 stays unmarked, since the loop below stops at 0
    // without testing it.
    teile.emplace_back(h);
    if (h > 0) teile.back().AlleTeile(reihen);
  }
  std::vector<GarantieZeile> tabelle;
  const int n = std::popcount(zahlen);
  for (int m = 2; m <= 5 && m <= n; ++m) {
    GarantieZeile z;
    z.m = m;
    Teilmengen::JedeTeilmenge(zahlen, m, [&](Maske gruppe) {
      int h = m;
      while (h > 0 && !teile[static_cast<std::size_t>(h)].EinTeil(gruppe)) --h;
      ++z.bester[static_cast<std::size_t>(h)];
      ++z.gruppen;
    });
    z.mindestens = 0;
    while (z.mindestens < 5 && z.bester[static_cast<std::size_t>(z.mindestens)] == 0) ++z.mindestens;
    tabelle.push_back(z);
  }
  return tabelle;
}

const char* GruppenName(int m) {
  static const char* const namen[] = {"", "Einzelzahlen", "Zweiergruppen", "Dreiergruppen", "Vierergruppen", "Fünfergruppen"};
  // Sizes outside 1..5 give the empty name.
  return m >= 1 && m <= 5 ? namen[m] : "";
}
