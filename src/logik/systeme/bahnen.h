// Systems invariant under a group of symmetries of the points: the groups tried, the orbits of the
// t-subsets as the elements of a far smaller search, and one search per group.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "systeme/gierig.h"
#include "systeme/gluehen.h"
#include "systeme/mengenlauf.h"

namespace Suche {
// A group of permutations of the points, given by generators: a system made of whole orbits of
// blocks needs only one block of each orbit, so a search on the orbits is many times smaller.
struct Gruppe {
  std::vector<std::array<std::uint8_t, Teilmengen::MaxPunkte>> erzeuger;
  const char* art = "";
  int a = 0, b = 0, c = 0;  // the parameters, for the record
  std::vector<Maske> fest;  // blocks the group leaves as they are, in every system of this group
  Maske Bild(Maske m, std::size_t g) const {
    Maske r = 0;
    for (; m; m &= m - 1) r |= Maske{1} << erzeuger[g][static_cast<std::size_t>(std::countr_zero(m))];
    return r;
  }
  std::vector<Maske> Bahn(Maske m) const {
    std::vector<Maske> bahn{m};
    for (std::size_t i = 0; i < bahn.size(); ++i)
      for (std::size_t g = 0; g < erzeuger.size(); ++g) {
        const Maske x = Bild(bahn[i], g);
        if (std::find(bahn.begin(), bahn.end(), x) == bahn.end()) bahn.push_back(x);
      }
    return bahn;
  }
};  // The orbits of the t-subsets under a group: the elements of the search on its base blocks.
Elemente Bahnen(const Vorbereitung& p, const Gruppe& gr);
// The groups tried for v points: rotations of c cycles of n points (up to two points fixed; where n
// is the block size, up to six cycles and six fixed points, the cycles blocks of their own), and
// on GF(q) (q = v, v - 1 or v - 2, the other points fixed) the maps x -> a x + b with a from the
// subgroup of order d of the multiplicative group, for small d. `alle` (a long search): every
// rotation of up to six cycles with up to six fixed points.
std::vector<Gruppe> Symmetrien(int v, int k, bool alle = false);

// A search for one symmetry group: base blocks searched on the orbits; the best found unrolled
// into all their orbits.
struct Zyklus {
  Zyklus(const Vorbereitung& p, Gruppe gruppe, std::uint64_t saat)
      : d(std::move(gruppe)), rest(p.e, d.fest), el(Bahnen(rest, d)), lauf(rest, el, saat, GierigUeber(rest, el)) {}
  // The annealing on the orbits goes on from the set-cover search's best.
  void Gluehen(std::uint64_t saat) { gluehen.emplace(rest, el, saat, lauf.Beste()); }
  std::vector<Maske> Basis() const { return gluehen && gluehen->Beste().size() < lauf.Beste().size() ? gluehen->Beste() : lauf.Beste(); }
  std::size_t Groesse() const {
    std::size_t n = d.fest.size();
    for (Maske b : Basis()) n += d.Bahn(b).size();
    return n;
  }
  std::vector<Maske> Entfaltet() const {
    std::vector<Maske> alle = d.fest;
    for (Maske b : Basis())
      for (Maske c : d.Bahn(b)) alle.push_back(c);
    Ordnen(alle);
    return alle;
  }
  Gruppe d;
  Vorbereitung rest;  // the t-subsets the fixed blocks leave
  Elemente el;
  Mengenlauf lauf;
  std::optional<Bahnlauf> gluehen;
};

}  // namespace Suche
