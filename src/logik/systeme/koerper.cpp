/*
 * Gives the finite field of order q, from a table for prime powers or directly for a prime, and a
 * generator of its nonzero elements.
 */
#include "systeme/koerper.h"

std::optional<Koerper> KoerperMit(int q) {
  struct Art {
    int q, p, n;
    std::vector<int> f;
  };
  static const Art arten[] = {
      {4, 2, 2, {1, 1}},  {8, 2, 3, {1, 1, 0}},  {9, 3, 2, {1, 0}},           {16, 2, 4, {1, 1, 0, 0}},
      {25, 5, 2, {3, 0}}, {27, 3, 3, {2, 2, 0}}, {32, 2, 5, {1, 0, 1, 0, 0}},
  };
  for (const Art& a : arten)
    if (a.q == q) return Koerper(a.p, a.n, a.f);
  if (q < 2) return std::nullopt;
  // Trial division: q = 6 has divisor 2 and gives nothing; q = 7 has none.
  for (int d = 2; d * d <= q; ++d)
    if (q % d == 0) return std::nullopt;
  return Koerper(q, 1, {0});
}

int Erzeuger(const Koerper& k) {
  for (int g = 2; g < k.Q(); ++g) {
    int x = g, ordnung = 1;
    while (x != 1) x = k.Mal(x, g), ++ordnung;
    if (ordnung == k.Q() - 1) return g;
  }
  return 1;  // GF(2) and GF(3): 1 or 2 generate
}
