#include "systeme/konstruktionen.h"

#include "systeme/koerper.h"

#include <algorithm>
#include <array>

namespace Konstruktion {
namespace {
// The projective line over a field: the field's elements and infinity (= q).
struct Moebius {
  int a, b, c, d;
};
int Bild(const Koerper& k, const Moebius& g, int z) {
  const int q = k.Q();
  if (z == q) return g.c == 0 ? q : k.Mal(g.a, k.Kehr(g.c));
  const int nenner = k.Plus(k.Mal(g.c, z), g.d);
  if (nenner == 0) return q;
  return k.Mal(k.Plus(k.Mal(g.a, z), g.b), k.Kehr(nenner));
}
// Every element of PGL(2, q) once: c = 1, or c = 0 and d = 1.
template <class F>
void JedeMoebiusAbbildung(const Koerper& k, F&& f) {
  const int q = k.Q();
  for (int a = 0; a < q; ++a)
    for (int d = 0; d < q; ++d)
      for (int b = 0; b < q; ++b)
        if (k.Mal(a, d) != b) f(Moebius{a, b, 1, d});  // ad - b != 0
  for (int a = 1; a < q; ++a)
    for (int b = 0; b < q; ++b) f(Moebius{a, b, 0, 1});
}

void Einmalig(std::vector<Maske>& b) {
  std::sort(b.begin(), b.end());
  b.erase(std::unique(b.begin(), b.end()), b.end());
}
}  // namespace

std::vector<Maske> ProjektiveEbene4() {
  const Koerper k(2, 2, {1, 1});  // x^2 + x + 1
  // The points: vectors of GF(4)^3 whose first non-zero coordinate is 1.
  std::vector<std::array<int, 3>> punkte;
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y)
      for (int z = 0; z < 4; ++z) {
        const int erste = x ? x : y ? y : z;
        if (erste == 1) punkte.push_back({x, y, z});
      }
  std::vector<Maske> linien;
  for (const auto& l : punkte) {
    Maske m = 0;
    for (std::size_t i = 0; i < punkte.size(); ++i) {
      const auto& p = punkte[i];
      if (k.Plus(k.Plus(k.Mal(l[0], p[0]), k.Mal(l[1], p[1])), k.Mal(l[2], p[2])) == 0) m |= Maske{1} << i;
    }
    linien.push_back(m);
  }
  return linien;
}

std::vector<Maske> AffineEbene5() {
  std::vector<Maske> linien;
  auto punkt = [](int x, int y) { return Maske{1} << (5 * x + y); };
  for (int s = 0; s < 5; ++s)
    for (int c = 0; c < 5; ++c) {
      Maske m = 0;
      for (int x = 0; x < 5; ++x) m |= punkt(x, (s * x + c) % 5);
      linien.push_back(m);
    }
  for (int c = 0; c < 5; ++c) {
    Maske m = 0;
    for (int y = 0; y < 5; ++y) m |= punkt(c, y);
    linien.push_back(m);
  }
  return linien;
}

std::vector<Maske> InversiveEbene4() {
  const Koerper k(2, 4, {1, 1, 0, 0});  // x^4 + x + 1
  // The circle GF(4) u {infinity}: the elements with z^4 = z.
  std::vector<int> kreis{k.Q()};
  for (int z = 0; z < k.Q(); ++z)
    if (k.Hoch(z, 4) == z) kreis.push_back(z);
  std::vector<Maske> kreise;
  JedeMoebiusAbbildung(k, [&](const Moebius& g) {
    Maske m = 0;
    for (int z : kreis) m |= Maske{1} << Bild(k, g, z);
    kreise.push_back(m);
  });
  Einmalig(kreise);
  return kreise;
}

std::vector<Maske> Steiner3526() {
  const Koerper k(3, 3, {2, 2, 0});  // x^3 + 2x + 2 = x^3 - x - 1
  const int q = k.Q();
  // Two blocks of S(5,7,28) whose orbits under PΓL(2,27) make the whole system (points: field
  // elements 0..26 as numbers of their coefficients, 27 = infinity).
  const std::array<std::array<int, 7>, 2> vertreter{{{0, 1, 5, 9, 15, 18, 27}, {0, 1, 7, 9, 10, 12, 27}}};
  std::vector<int> frob(static_cast<std::size_t>(q + 1));
  for (int z = 0; z < q; ++z) frob[static_cast<std::size_t>(z)] = k.Hoch(z, 3);
  frob[static_cast<std::size_t>(q)] = q;
  // The blocks through infinity and 0, without these two points; points 1..26 become 0..25.
  const Maske beide = (Maske{1} << q) | Maske{1};
  std::vector<Maske> bloecke;
  JedeMoebiusAbbildung(k, [&](const Moebius& g) {
    for (const auto& v : vertreter)
      for (int f = 0; f < 3; ++f) {
        Maske m = 0;
        for (int z : v) {
          int w = z;
          for (int i = 0; i < f; ++i) w = frob[static_cast<std::size_t>(w)];
          m |= Maske{1} << Bild(k, g, w);
        }
        if ((m & beide) == beide) bloecke.push_back((m & ~beide) >> 1);
      }
  });
  Einmalig(bloecke);
  return bloecke;
}

std::vector<Maske> Verkuerzen(const std::vector<Maske>& bloecke, int v, int t) {
  const Maske innen = Teilmengen::Erste(v);
  std::vector<Maske> neu;
  for (Maske b : bloecke) {
    Maske m = b & innen;
    for (int fehlt = std::popcount(b) - std::popcount(m), p = 0; fehlt > 0 && p < v; ++p)
      if (!(m >> p & 1)) {
        m |= Maske{1} << p;
        --fehlt;
      }
    neu.push_back(m);
  }
  Einmalig(neu);
  // Blocks whose t-subsets all lie in other blocks go, the later ones first.
  std::vector<std::uint16_t> anzahl(static_cast<std::size_t>(Teilmengen::Binom(v, t)), 0);
  for (Maske b : neu) Teilmengen::JedeTeilmenge(b, t, [&](Maske s) { ++anzahl[Teilmengen::Rang(s)]; });
  std::vector<Maske> bleiben;
  for (std::size_t i = neu.size(); i-- > 0;) {
    bool noetig = false;
    Teilmengen::JedeTeilmenge(neu[i], t, [&](Maske s) { noetig = noetig || anzahl[Teilmengen::Rang(s)] < 2; });
    if (noetig)
      bleiben.push_back(neu[i]);
    else
      Teilmengen::JedeTeilmenge(neu[i], t, [&](Maske s) { --anzahl[Teilmengen::Rang(s)]; });
  }
  Einmalig(bleiben);
  return bleiben;
}

std::vector<std::vector<Maske>> Bekannte(int v, int t) {
  // Every known design shortened to v points where it has more, and as the first points where it
  // has fewer (at most eight fewer): the search completes those.
  std::vector<std::pair<int, std::vector<Maske>>> quellen;
  if (t == 2) {
    quellen.emplace_back(21, ProjektiveEbene4());
    quellen.emplace_back(25, AffineEbene5());
  } else if (t == 3) {
    quellen.emplace_back(17, InversiveEbene4());
    quellen.emplace_back(26, Steiner3526());
  }
  std::vector<std::vector<Maske>> kandidaten;
  for (auto& [punkte, bloecke] : quellen) {
    if (punkte >= v)
      kandidaten.push_back(Verkuerzen(bloecke, v, t));
    else if (v - punkte <= 8)
      kandidaten.push_back(std::move(bloecke));
  }
  return kandidaten;
}
}  // namespace Konstruktion
