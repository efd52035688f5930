#include "systeme/bahnen.h"

#include "systeme/gierig.h"
#include "systeme/koerper.h"

namespace Suche {
Elemente Bahnen(const Vorbereitung& p, const Gruppe& gr) {
  Elemente e;
  e.vonTeil.assign(p.nT, UINT32_MAX);
  std::vector<Maske> bahn;
  for (std::uint32_t r = 0; r < p.nT; ++r) {
    if (e.vonTeil[r] != UINT32_MAX) continue;
    const Maske t = Teilmengen::AusRang(r, p.e.t);
    bahn.assign(1, t);
    e.vonTeil[r] = e.anzahl;
    for (std::size_t i = 0; i < bahn.size(); ++i)
      for (std::size_t g = 0; g < gr.erzeuger.size(); ++g) {
        const Maske x = gr.Bild(bahn[i], g);
        const std::uint32_t rx = Teilmengen::Rang(x);
        if (e.vonTeil[rx] == UINT32_MAX) {
          e.vonTeil[rx] = e.anzahl;
          bahn.push_back(x);
        }
      }
    e.vertreter.push_back(t);
    e.erreichbar.push_back(p.erreichbarT[r]);
    ++e.anzahl;
  }
  e.einzeln = false;
  return e;
}

namespace {
using Abbildung = std::array<std::uint8_t, Teilmengen::MaxPunkte>;

Abbildung Gleich() {
  Abbildung pi{};
  for (int x = 0; x < Teilmengen::MaxPunkte; ++x) pi[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(x);
  return pi;
}

// Rotations of c cycles of n points with f fixed points; where the cycles have k points they are
// blocks of their own.
void Drehungen(int v, int k, bool alle, std::vector<Gruppe>& gruppen) {
  for (int c = 1; c <= 6; ++c)
    for (int f = 0; f <= 6; ++f) {
      const int n = (v - f) / c;
      if (n * c + f != v || n < k || (n > k && !alle && (c > 4 || f > 2))) continue;
      Gruppe g;
      g.art = "Drehung", g.a = n, g.b = c, g.c = f;
      Abbildung pi = Gleich();
      for (int j = 0; j < c; ++j)
        for (int x = 0; x < n; ++x) pi[static_cast<std::size_t>(j * n + x)] = static_cast<std::uint8_t>(j * n + (x + 1) % n);
      g.erzeuger.push_back(pi);
      if (n == k)
        for (int j = 0; j < c; ++j) g.fest.push_back(Teilmengen::Erste(n) << (j * n));
      gruppen.push_back(std::move(g));
    }
}

// The maps x -> a x + b of GF(q), a from the subgroup of order d of the multiplicative group; the
// points from q on fixed.
void AffineAbbildungen(int v, int k, std::vector<Gruppe>& gruppen) {
  for (int f = 0; f <= 2; ++f) {
    const int q = v - f;
    const std::optional<Koerper> koerper = KoerperMit(q);
    if (!koerper || q < k + 1) continue;
    const Koerper& K = *koerper;
    const int w = Erzeuger(K);
    auto abbildung = [&](auto&& bild) {
      Abbildung pi = Gleich();
      for (int x = 0; x < q; ++x) pi[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(bild(x));
      return pi;
    };
    for (int d = 1; d <= 6; ++d) {
      if ((q - 1) % d != 0) continue;
      if (d == 1 && K.P() == q) continue;  // the translations of a prime field: a rotation above
      Gruppe g;
      g.art = "Affin", g.a = q, g.b = d, g.c = f;
      // The translations x -> x + 1, x -> x + p, x -> x + p^2, ... (a basis over GF(p)).
      for (int basis = 1; basis < q; basis *= K.P()) g.erzeuger.push_back(abbildung([&](int x) { return K.Plus(x, basis); }));
      if (d > 1) {
        const int mu = K.Hoch(w, (q - 1) / d);
        g.erzeuger.push_back(abbildung([&](int x) { return K.Mal(x, mu); }));
      }
      gruppen.push_back(std::move(g));
    }
  }
}
}  // namespace

std::vector<Gruppe> Symmetrien(int v, int k, bool alle) {
  std::vector<Gruppe> gruppen;
  Drehungen(v, k, alle, gruppen);
  AffineAbbildungen(v, k, gruppen);
  return gruppen;
}
}  // namespace Suche
