// Subsets of a few dozen points as bit masks: binomial coefficients, the rank of a subset among all
// subsets of its size (colexicographic order, the combinatorial number system), and all rows of
// five numbers of 1..35 as masks (number n is bit n - 1).
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "core/var_def.h"

using Maske = std::uint64_t;

namespace Teilmengen {
inline constexpr int MaxPunkte = 40;
inline constexpr int MaxGroesse = 6;

// C(n, k) for 0 <= n <= MaxPunkte, 0 <= k <= MaxGroesse.
struct Binomialtafel {
  std::array<std::array<std::uint64_t, MaxGroesse + 1>, MaxPunkte + 1> c{};
  constexpr Binomialtafel() {
    for (int n = 0; n <= MaxPunkte; ++n) {
      c[static_cast<std::size_t>(n)][0] = 1;
      for (int k = 1; k <= MaxGroesse; ++k)
        c[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)] =
            n == 0 ? 0
                   : c[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(k - 1)] +
                         c[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(k)];
    }
  }
};
inline constexpr Binomialtafel Tafel{};

inline constexpr std::uint64_t Binom(int n, int k) {
  if (n < 0 || k < 0 || k > n) return 0;
  if (k > MaxGroesse) k = n - k;  // only for small n - k in this program
  if (n > MaxPunkte || k > MaxGroesse) return 0;
  return Tafel.c[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
}

// The rank of a subset among all subsets of its size: sum of C(p_i, i + 1) over its points p_0 <
// p_1 < ... (0-based). Subsets of one size in increasing order of their masks have ranks 0, 1, 2, ...
inline std::uint32_t Rang(Maske m) {
  std::uint32_t r = 0;
  std::size_t i = 1;
  while (m) {
    r += static_cast<std::uint32_t>(Tafel.c[static_cast<std::size_t>(std::countr_zero(m))][i]);
    ++i;
    m &= m - 1;
  }
  return r;
}

// The subset of size k with this rank.
inline Maske AusRang(std::uint32_t rang, int k) {
  Maske m = 0;
  for (int i = k; i >= 1; --i) {
    int p = i - 1;
    while (Tafel.c[static_cast<std::size_t>(p + 1)][static_cast<std::size_t>(i)] <= rang) ++p;
    rang -= static_cast<std::uint32_t>(Tafel.c[static_cast<std::size_t>(p)][static_cast<std::size_t>(i)]);
    m |= Maske{1} << p;
  }
  return m;
}

// The next larger mask with as many points (Gosper); walks the subsets of one size in rank order.
inline Maske Naechste(Maske x) {
  const Maske u = x & (~x + 1);
  const Maske v = x + u;
  return v + (((v ^ x) / u) >> 2);
}

// The smallest mask of k points: the points 0..k-1.
inline constexpr Maske Erste(int k) { return k <= 0 ? 0 : (Maske{1} << k) - 1; }

// Calls f(mask) for every k-subset of the points of `menge`, in rank order within `menge`.
template <class F>
void JedeTeilmenge(Maske menge, int k, F&& f) {
  std::array<int, MaxPunkte> punkte{};
  int n = 0;
  for (Maske m = menge; m; m &= m - 1) punkte[static_cast<std::size_t>(n++)] = std::countr_zero(m);
  if (k < 0 || k > n) return;
  if (k == 0) {
    f(Maske{0});
    return;
  }
  const Maske ende = Maske{1} << n;
  for (Maske i = Erste(k); i < ende; i = Naechste(i)) {
    Maske t = 0;
    for (Maske j = i; j; j &= j - 1) t |= Maske{1} << punkte[static_cast<std::size_t>(std::countr_zero(j))];
    f(t);
  }
}

// The points of a mask in ascending order.
inline int Punkte(Maske m, int* ziel) {
  int n = 0;
  for (; m; m &= m - 1) ziel[n++] = std::countr_zero(m);
  return n;
}
}  // namespace Teilmengen

// All C(35, 5) = 324,632 rows, index = rank.
inline constexpr std::uint32_t AlleReihenAnzahl = 324632;
const std::vector<Maske>& AlleReihen();
