/*
 * Builds greedy covers: GierigeDeckung keeps, per t-subset, its block count and gain, and Gierig
 * feeds it the given blocks first and then, in rank order, the best block for each still open
 * target. GierigUeber does the same over elements with a plain covered flag. Blocks are only
 * added, never removed, so each target is looked at once.
 */
#include "systeme/gierig.h"

namespace Suche {
namespace {
// The state of the greedy cover: how many blocks hold each t-subset, how many covered t-subsets
// each target holds (lotto designs), and for each t-subset the uncovered reachable targets that
// hold it (what a block gains by taking it).
class GierigeDeckung {
 public:
  // For a covering design each reachable t-subset is its own target and gains 1; a lotto design
  // instead adds each reachable target once to every t-subset it holds.
  explicit GierigeDeckung(const Vorbereitung& p) : p_(p), covT_(p.nT, 0), cntZ_(p.lotto ? p.nZ : 0, 0), w_(p.nT, 0) {
    if (!p.lotto) {
      for (std::uint32_t r = 0; r < p.nT; ++r) w_[r] = p.erreichbar[r];
      return;
    }
    const Maske ende = Maske{1} << p.e.v;
    std::uint32_t r = 0;
    for (Maske z = Teilmengen::Erste(p.e.m); z < ende; z = Teilmengen::Naechste(z), ++r)
      if (p.erreichbar[r]) TeileVon(z, p.e.t, [&](Maske s) { ++w_[Teilmengen::Rang(s)]; });
  }
  bool Offen(std::uint32_t z) const { return p_.erreichbar[z] && (p_.lotto ? cntZ_[z] == 0 : covT_[z] == 0); }
  void Dazu(Maske b) {
    bloecke_.push_back(b);
    TeileVon(b, p_.e.t, [&](Maske s) {
      const std::uint32_t r = Teilmengen::Rang(s);
      // Only the first block through s changes any target; later ones just raise the count.
      if (covT_[r]++ != 0) return;
      if (!p_.lotto) {
        w_[r] = 0;
        return;
      }
      p_.ZieleMit(s, [&](Maske z) {
        const std::uint32_t rz = Teilmengen::Rang(z);
        // A target leaves the gains of all its t-subsets once, when the first of them becomes
        // covered.
        if (cntZ_[rz]++ == 0 && p_.erreichbar[rz]) TeileVon(z, p_.e.t, [&](Maske u) { --w_[Teilmengen::Rang(u)]; });
      });
    });
  }
  // The allowed block through one of the target's t-subsets that covers most uncovered targets.
  Maske BesterBlock(Maske ziel) const {
    Maske beste = 0;
    std::uint64_t besterGewinn = 0;
    TeileVon(ziel, p_.e.t, [&](Maske t) {
      if (!p_.erreichbarT[Teilmengen::Rang(t)]) return;
      Teilmengen::JedeTeilmenge(p_.alle & ~t, p_.e.k - p_.e.t, [&](Maske rest) {
        const Maske b = t | rest;
        if (!p_.e.Erlaubt(b)) return;
        // Strictly greater keeps the first block of equal gain, and a block gaining 0 is never
        // taken, so 0 comes back when no allowed block helps.
        if (const std::uint64_t gewinn = Gewinn(b); gewinn > besterGewinn) besterGewinn = gewinn, beste = b;
      });
    });
    return beste;
  }
  std::vector<Maske>& Bloecke() { return bloecke_; }

 private:
  // Sums the gains of those of the block's t-subsets that no block holds yet.
  std::uint64_t Gewinn(Maske b) const {
    std::uint64_t gewinn = 0;
    TeileVon(b, p_.e.t, [&](Maske s) {
      const std::uint32_t r = Teilmengen::Rang(s);
      if (covT_[r] == 0) gewinn += w_[r];
    });
    return gewinn;
  }
  const Vorbereitung& p_;
  std::vector<std::uint16_t> covT_;
  std::vector<std::uint8_t> cntZ_;
  std::vector<std::uint32_t> w_;
  std::vector<Maske> bloecke_;
};
}  // namespace

std::vector<Maske> Gierig(const Vorbereitung& p, const std::vector<Maske>& vorgabe) {
  GierigeDeckung d(p);
  for (Maske b : vorgabe)
    if (std::popcount(b) == p.e.k && (b & ~p.alle) == 0 && p.e.Erlaubt(b)) d.Dazu(b);
  const std::uint32_t ziele = p.lotto ? p.nZ : p.nT;
  for (std::uint32_t z = 0; z < ziele; ++z) {
    if (!d.Offen(z)) continue;
    // Never 0 for a reachable target; never loop.
    if (const Maske b = d.BesterBlock(Teilmengen::AusRang(z, p.ZielGroesse()))) d.Dazu(b);
  }
  Ordnen(d.Bloecke());
  return std::move(d.Bloecke());
}

std::vector<Maske> GierigUeber(const Vorbereitung& p, const Elemente& el) {
  std::vector<std::uint8_t> zu(el.anzahl, 0);
  std::vector<Maske> bloecke;
  auto jedes = [&](Maske b, auto&& f) { TeileVon(b, p.e.t, [&](Maske s) { f(el.vonTeil[Teilmengen::Rang(s)]); }); };
  for (std::uint32_t r = 0; r < el.anzahl; ++r) {
    if (zu[r] || !el.erreichbar[r]) continue;
    const Maske t = el.vertreter[r];
    Maske beste = 0;
    int meiste = -1;
    Teilmengen::JedeTeilmenge(p.alle & ~t, p.e.k - p.e.t, [&](Maske rest) {
      const Maske b = t | rest;
      if (!p.e.Erlaubt(b)) return;
      // The distinct uncovered elements the block reaches, with counting capped at 16.
      std::uint32_t neu[16];
      int n = 0;
      jedes(b, [&](std::uint32_t x) {
        if (zu[x]) return;
        for (int i = 0; i < n; ++i)
          if (neu[i] == x) return;
        if (n < 16) neu[n++] = x;
      });
      // meiste starts at -1, so the first allowed block wins even with no new element; ties keep
      // the earlier one.
      if (n > meiste) meiste = n, beste = b;
    });
    // With no allowed block through the representative, the element stays uncovered and nothing is
    // added.
    if (!beste) continue;
    bloecke.push_back(beste);
    jedes(beste, [&](std::uint32_t x) { zu[x] = 1; });
  }
  return bloecke;
}

}  // namespace Suche
