/*
 * Builds what every search shares: which t-subsets and which targets some allowed block can reach,
 * and how many targets none can. The constructor fills these in order, since the targets'
 * reachability is derived from the t-subsets' reachability. Lagen hands out one pattern table,
 * built on first use, that TeileVon uses for every block.
 */
#include "systeme/suchgrund.h"

namespace Suche {
// A function-local static, so the table is built once on the first call, and that first build is
// safe across threads.
const Muster& Lagen() {
  static const Muster m;
  return m;
}

namespace {
// The t-subsets some allowed block holds, by rank.
std::vector<std::uint8_t> ErreichbareTeile(const Entwurf& e, std::uint32_t nT) {
  // With no filter every block is allowed, so each t-subset is reachable without scanning.
  if (e.erlaubt.empty()) return std::vector<std::uint8_t>(nT, 1);
  std::vector<std::uint8_t> erreichbar(nT, 0);
  const Maske ende = Maske{1} << e.v;
  // Walks every k-subset of the v points; ende is the first mask with bit v set, so it lies past
  // every valid block.
  for (Maske b = Teilmengen::Erste(e.k); b < ende; b = Teilmengen::Naechste(b))
    if (e.Erlaubt(b)) TeileVon(b, e.t, [&](Maske s) { erreichbar[Teilmengen::Rang(s)] = 1; });
  return erreichbar;
}

// The targets (m-subsets) of a lotto design that hold a reachable t-subset, by rank.
std::vector<std::uint8_t> ErreichbareZiele(const Entwurf& e, std::uint32_t nZ, const std::vector<std::uint8_t>& teile) {
  std::vector<std::uint8_t> erreichbar(nZ, 0);
  const Maske ende = Maske{1} << e.v;
  // r is the place of z in the walk and serves as its index in the result.
  std::uint32_t r = 0;
  for (Maske z = Teilmengen::Erste(e.m); z < ende; z = Teilmengen::Naechste(z), ++r) {
    bool ja = false;
    TeileVon(z, e.t, [&](Maske s) { ja = ja || teile[Teilmengen::Rang(s)]; });
    erreichbar[r] = ja ? 1 : 0;
  }
  return erreichbar;
}
}  // namespace

Vorbereitung::Vorbereitung(const Entwurf& entwurf) : e(entwurf) {
  // For m = t the targets are the t-subsets themselves, which is why the t-subset vector is reused
  // below instead of scanning targets.
  lotto = e.m > e.t;
  alle = Teilmengen::Erste(e.v);
  nT = static_cast<std::uint32_t>(Teilmengen::Binom(e.v, e.t));
  nZ = static_cast<std::uint32_t>(Teilmengen::Binom(e.v, e.m));
  erreichbarT = ErreichbareTeile(e, nT);
  erreichbar = lotto ? ErreichbareZiele(e, nZ, erreichbarT) : erreichbarT;
  unerreichbar = static_cast<std::uint64_t>(std::count(erreichbar.begin(), erreichbar.end(), 0));
}
}  // namespace Suche
