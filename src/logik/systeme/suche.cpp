#include "systeme/suche.h"

#include "systeme/koerper.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cmath>
#include <memory>
#include <numeric>
#include <optional>
#include <thread>

namespace {
using Uhr = std::chrono::steady_clock;

// xoshiro-style generator seeded by splitmix64: fast, and the same numbers for the same seed on
// every machine.
class Zufall {
 public:
  explicit Zufall(std::uint64_t saat) {
    for (auto& s : s_) {
      saat += 0x9E3779B97F4A7C15ull;
      std::uint64_t z = saat;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      s = z ^ (z >> 31);
    }
  }
  std::uint64_t Naechste() {
    const std::uint64_t r = std::rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = std::rotl(s_[3], 45);
    return r;
  }
  // Uniform in 0..n-1.
  std::uint32_t Unter(std::uint32_t n) { return static_cast<std::uint32_t>(((Naechste() >> 32) * n) >> 32); }
  double Gleich() { return static_cast<double>(Naechste() >> 11) * 0x1.0p-53; }

 private:
  std::uint64_t s_[4];
};

// The t-subsets of a block of k points as patterns of the block's positions.
struct Muster {
  std::vector<std::uint8_t> lagen[Teilmengen::MaxGroesse + 1][Teilmengen::MaxGroesse + 1];
  Muster() {
    for (int k = 0; k <= Teilmengen::MaxGroesse; ++k)
      for (unsigned p = 0; p < (1u << k); ++p) lagen[k][std::popcount(p)].push_back(static_cast<std::uint8_t>(p));
  }
};
const Muster& Lagen() {
  static const Muster m;
  return m;
}

// Calls f(subset) for each t-subset of b.
template <class F>
inline void TeileVon(Maske b, int t, F&& f) {
  int punkte[Teilmengen::MaxPunkte];
  const int n = Teilmengen::Punkte(b, punkte);
  for (std::uint8_t lage : Lagen().lagen[n][t]) {
    Maske s = 0;
    for (unsigned l = lage; l; l &= l - 1) s |= Maske{1} << punkte[std::countr_zero(l)];
    f(s);
  }
}

// What every run shares: which t-subsets and which targets an allowed block can cover.
struct Vorbereitung {
  explicit Vorbereitung(const Entwurf& entwurf) : e(entwurf) {
    lotto = e.m > e.t;
    alle = Teilmengen::Erste(e.v);
    nT = static_cast<std::uint32_t>(Teilmengen::Binom(e.v, e.t));
    nZ = static_cast<std::uint32_t>(Teilmengen::Binom(e.v, e.m));
    if (e.erlaubt.empty()) {
      erreichbarT.assign(nT, 1);
    } else {
      erreichbarT.assign(nT, 0);
      const Maske ende = Maske{1} << e.v;
      for (Maske b = Teilmengen::Erste(e.k); b < ende; b = Teilmengen::Naechste(b))
        if (e.Erlaubt(b)) TeileVon(b, e.t, [&](Maske s) { erreichbarT[Teilmengen::Rang(s)] = 1; });
    }
    if (!lotto) {
      erreichbar = erreichbarT;
    } else {
      erreichbar.assign(nZ, 0);
      const Maske ende = Maske{1} << e.v;
      std::uint32_t r = 0;
      for (Maske z = Teilmengen::Erste(e.m); z < ende; z = Teilmengen::Naechste(z), ++r) {
        bool ja = false;
        TeileVon(z, e.t, [&](Maske s) { ja = ja || erreichbarT[Teilmengen::Rang(s)]; });
        erreichbar[r] = ja ? 1 : 0;
      }
    }
    unerreichbar = static_cast<std::uint64_t>(std::count(erreichbar.begin(), erreichbar.end(), 0));
  }
  // The same, but the t-subsets of the blocks `schon` are covered already: a search then covers
  // only the rest (a covering design, m = t).
  Vorbereitung(const Entwurf& entwurf, const std::vector<Maske>& schon) : Vorbereitung(entwurf) {
    for (Maske b : schon) TeileVon(b, e.t, [&](Maske s) { erreichbar[Teilmengen::Rang(s)] = erreichbarT[Teilmengen::Rang(s)] = 0; });
  }
  int ZielGroesse() const { return lotto ? e.m : e.t; }
  // Calls f(target) for every target that contains the t-subset s.
  template <class F>
  void ZieleMit(Maske s, F&& f) const {
    Teilmengen::JedeTeilmenge(alle & ~s, e.m - e.t, [&](Maske r) { f(s | r); });
  }
  const Entwurf& e;
  bool lotto = false;
  Maske alle = 0;
  std::uint32_t nT = 0, nZ = 0;
  std::vector<std::uint8_t> erreichbarT, erreichbar;
  std::uint64_t unerreichbar = 0;
};

// The uncovered targets of a run: a list and each target's place in it, so that putting one in,
// taking one out and picking one at random take constant time.
class OffeneZiele {
 public:
  void Leeren(std::size_t ziele) {
    liste_.clear();
    platz_.assign(ziele, -1);
  }
  void Dazu(std::uint32_t z) {
    platz_[z] = static_cast<std::int32_t>(liste_.size());
    liste_.push_back(z);
  }
  void Weg(std::uint32_t z) {
    const std::int32_t i = platz_[z];
    const std::uint32_t letzter = liste_.back();
    liste_[static_cast<std::size_t>(i)] = letzter;
    platz_[letzter] = i;
    liste_.pop_back();
    platz_[z] = -1;
  }
  std::size_t size() const { return liste_.size(); }
  bool empty() const { return liste_.empty(); }
  std::uint32_t Zufaellig(Zufall& z) const { return liste_[z.Unter(static_cast<std::uint32_t>(liste_.size()))]; }
  auto begin() const { return liste_.begin(); }
  auto end() const { return liste_.end(); }

 private:
  std::vector<std::uint32_t> liste_;
  std::vector<std::int32_t> platz_;
};

// The blocks of one run and their coverage: how many blocks hold each t-subset, for a lotto design
// how many covered t-subsets each target holds, and the list of uncovered reachable targets.
class Zustand {
 public:
  explicit Zustand(const Vorbereitung& p) : p_(p) {}
  void Setzen(const std::vector<Maske>& bloecke) {
    bloecke_.clear();
    covT_.assign(p_.nT, 0);
    if (p_.lotto) cntZ_.assign(p_.nZ, 0);
    const std::uint32_t ziele = p_.lotto ? p_.nZ : p_.nT;
    offen_.Leeren(ziele);
    for (std::uint32_t z = 0; z < ziele; ++z)
      if (p_.erreichbar[z]) Offen(z);
    for (Maske b : bloecke) Hinzufuegen(b);
  }
  void Hinzufuegen(Maske b) {
    bloecke_.push_back(b);
    TeileVon(b, p_.e.t, [&](Maske s) { TDazu(s); });
  }
  void Entfernen(std::size_t i) {
    TeileVon(bloecke_[i], p_.e.t, [&](Maske s) { TWeg(s); });
    bloecke_[i] = bloecke_.back();
    bloecke_.pop_back();
  }
  // Replaces block i; returns the change of the cost.
  long Ersetzen(std::size_t i, Maske neu) {
    const Maske alt = bloecke_[i];
    const long vorher = static_cast<long>(offen_.size());
    TeileVon(neu, p_.e.t, [&](Maske s) {
      if (s & ~alt) TDazu(s);
    });
    TeileVon(alt, p_.e.t, [&](Maske s) {
      if (s & ~neu) TWeg(s);
    });
    bloecke_[i] = neu;
    return static_cast<long>(offen_.size()) - vorher;
  }
  std::size_t Kosten() const { return offen_.size(); }
  const std::vector<Maske>& Bloecke() const { return bloecke_; }
  Maske OffenesZiel(Zufall& z) const { return Teilmengen::AusRang(offen_.Zufaellig(z), p_.ZielGroesse()); }
  // How many t-subsets only block i holds (the targets it alone covers, for a covering design).
  int Allein(std::size_t i) const {
    int n = 0;
    TeileVon(bloecke_[i], p_.e.t, [&](Maske s) {
      const std::uint32_t r = Teilmengen::Rang(s);
      if (covT_[r] == 1 && p_.erreichbarT[r]) ++n;
    });
    return n;
  }

 private:
  void TDazu(Maske s) {
    const std::uint32_t r = Teilmengen::Rang(s);
    if (covT_[r]++ != 0) return;
    if (!p_.lotto) {
      if (p_.erreichbar[r]) Zu(r);
      return;
    }
    p_.ZieleMit(s, [&](Maske z) {
      const std::uint32_t rz = Teilmengen::Rang(z);
      if (cntZ_[rz]++ == 0 && p_.erreichbar[rz]) Zu(rz);
    });
  }
  void TWeg(Maske s) {
    const std::uint32_t r = Teilmengen::Rang(s);
    if (--covT_[r] != 0) return;
    if (!p_.lotto) {
      if (p_.erreichbar[r]) Offen(r);
      return;
    }
    p_.ZieleMit(s, [&](Maske z) {
      const std::uint32_t rz = Teilmengen::Rang(z);
      if (--cntZ_[rz] == 0 && p_.erreichbar[rz]) Offen(rz);
    });
  }
  void Offen(std::uint32_t z) { offen_.Dazu(z); }
  void Zu(std::uint32_t z) { offen_.Weg(z); }

  const Vorbereitung& p_;
  std::vector<Maske> bloecke_;
  std::vector<std::uint16_t> covT_;
  std::vector<std::uint8_t> cntZ_;
  OffeneZiele offen_;
};

struct Grenzen {
  Uhr::time_point frist;
  bool mitFrist = false;
  const std::atomic<bool>* abbrechen = nullptr;
  bool Vorbei() const { return (abbrechen && abbrechen->load(std::memory_order_relaxed)) || (mitFrist && Uhr::now() >= frist); }
};

// One annealing run: at its current size it moves one point of one block at a time so that an
// uncovered target becomes covered, accepts a move that uncovers more with a chance that falls
// with the temperature, and on reaching cost 0 keeps the system and drops the block that alone
// covers least.
class Lauf {
 public:
  Lauf(const Vorbereitung& p, std::uint64_t saat, const std::vector<Maske>& start) : p_(p), z_(p), zufall_(saat) { Uebernehmen(start); }
  void Uebernehmen(const std::vector<Maske>& system) {
    z_.Setzen(system);
    beste_ = system;
    temperatur_ = Anfang;
    KleinerMachen();
  }
  const std::vector<Maske>& Beste() const { return beste_; }
  std::int64_t Gemacht() const { return schritte_; }

  void Schritte(std::int64_t n, const Grenzen& g) {
    for (std::int64_t s = 0; s < n; ++s) {
      if ((s & 1023) == 0 && g.Vorbei()) return;
      ++schritte_;
      if (z_.Kosten() == 0) {
        if (z_.Bloecke().size() < beste_.size()) beste_ = z_.Bloecke();
        KleinerMachen();
        continue;
      }
      Schritt();
      if (++seitKuehlung_ >= Stufe()) Kuehlen();
    }
  }

 private:
  static constexpr double Anfang = 1.2, Faktor = 0.97, Frost = 0.08;

  void KleinerMachen() {
    const auto& b = z_.Bloecke();
    if (b.size() <= 1) return;
    std::size_t weg = 0;
    int wenigste = 1 << 30;
    for (std::size_t i = 0; i < b.size(); ++i) {
      const int a = z_.Allein(i);
      if (a < wenigste) wenigste = a, weg = i;
    }
    z_.Entfernen(weg);
    besteKosten_ = z_.Kosten();
  }
  std::int64_t Stufe() const { return static_cast<std::int64_t>(z_.Bloecke().size()) * p_.e.k * 8 + 500; }
  void Kuehlen() {
    seitKuehlung_ = 0;
    temperatur_ *= Faktor;
    // Frozen without reaching cost 0: warm up again and look elsewhere.
    if (temperatur_ < Frost) temperatur_ = Anfang;
  }
  void Schritt() {
    const auto& bloecke = z_.Bloecke();
    const Maske ziel = z_.OffenesZiel(zufall_);
    Maske t = ziel;
    if (p_.lotto) {
      int punkte[Teilmengen::MaxPunkte];
      Teilmengen::Punkte(ziel, punkte);
      const auto& lagen = Lagen().lagen[p_.e.m][p_.e.t];
      t = 0;
      for (unsigned l = lagen[zufall_.Unter(static_cast<std::uint32_t>(lagen.size()))]; l; l &= l - 1)
        t |= Maske{1} << punkte[std::countr_zero(l)];
    }
    // A block that holds t - 1 points of t (from a random place on), else one with the most.
    const std::size_t n = bloecke.size();
    const std::size_t anfang = zufall_.Unter(static_cast<std::uint32_t>(n));
    std::size_t wahl = anfang;
    int meiste = -1;
    for (std::size_t j = 0; j < n; ++j) {
      const std::size_t i = anfang + j < n ? anfang + j : anfang + j - n;
      const int c = std::popcount(bloecke[i] & t);
      if (c > meiste) {
        meiste = c, wahl = i;
        if (c == p_.e.t - 1) break;
      }
    }
    const Maske alt = bloecke[wahl];
    const Maske fehlt = t & ~alt;
    // As many points of the block outside t go as t lacks.
    int frei[Teilmengen::MaxPunkte];
    int nFrei = Teilmengen::Punkte(alt & ~t, frei);
    Maske weg = 0;
    for (int f = std::popcount(fehlt); f > 0; --f) {
      const int j = static_cast<int>(zufall_.Unter(static_cast<std::uint32_t>(nFrei)));
      weg |= Maske{1} << frei[j];
      frei[j] = frei[--nFrei];
    }
    const Maske neu = (alt & ~weg) | fehlt;
    if (!p_.e.Erlaubt(neu)) return;
    const long delta = z_.Ersetzen(wahl, neu);
    if (delta <= 0 || zufall_.Gleich() < std::exp(-static_cast<double>(delta) / temperatur_)) {
      if (z_.Kosten() < besteKosten_) besteKosten_ = z_.Kosten();
      return;
    }
    z_.Ersetzen(wahl, alt);
  }

  const Vorbereitung& p_;
  Zustand z_;
  Zufall zufall_;
  std::vector<Maske> beste_;
  double temperatur_ = Anfang;
  std::int64_t seitKuehlung_ = 0;
  std::int64_t schritte_ = 0;
  std::size_t besteKosten_ = 0;
};

// What a covering search must cover: its elements, each a class of t-subsets (one t-subset each in
// the plain search; an orbit under the rotation of the points in the cyclic one). A block covers
// the elements of its t-subsets.
struct Elemente {
  std::uint32_t anzahl = 0;
  bool einzeln = true;                   // each element one t-subset
  std::vector<std::uint32_t> vonTeil;    // the element of each t-subset, by its rank
  std::vector<Maske> vertreter;          // a t-subset of each element
  std::vector<std::uint8_t> erreichbar;  // whether an allowed block covers it
  static Elemente Einzeln(const Vorbereitung& p) {
    Elemente e;
    e.anzahl = p.nT;
    e.vonTeil.resize(p.nT);
    e.vertreter.resize(p.nT);
    for (std::uint32_t r = 0; r < p.nT; ++r) e.vonTeil[r] = r, e.vertreter[r] = Teilmengen::AusRang(r, p.e.t);
    e.erreichbar = p.erreichbarT;
    return e;
  }
};

// Set-cover local search with weights (after the row-weighting local search for the unicost set
// covering problem): the system keeps its size; each step takes out the block whose elements weigh
// least where it alone covers them (the oldest of equals, never the one just put in), then covers a
// random uncovered element with the block through it that covers the most uncovered weight; every
// element left uncovered weighs one more. A block taken out comes back only after one of its
// elements has changed between covered and uncovered (configuration checking). Losses are kept
// per block as they change: for each element the XOR of the slots of the blocks covering it names
// the one block when only one does.
class Mengenlauf {
 public:
  Mengenlauf(const Vorbereitung& p, const Elemente& el, std::uint64_t saat, const std::vector<Maske>& start)
      : p_(p), el_(el), zufall_(saat) {
    Uebernehmen(start);
  }
  void Uebernehmen(const std::vector<Maske>& system) {
    platz_.clear();
    verlust_.clear();
    seit_.clear();
    frei_.clear();
    cov_.assign(el_.anzahl, 0);
    xor_.assign(el_.anzahl, 0);
    gewicht_.assign(el_.anzahl, 1);
    wechsel_.assign(el_.anzahl, 0);
    offen_.Leeren(el_.anzahl);
    for (std::uint32_t r = 0; r < el_.anzahl; ++r)
      if (el_.erreichbar[r]) Offen(r);
    for (Maske b : system) Hinzufuegen(b);
    beste_ = system;
    zuletzt_ = UINT32_MAX;
    entfernt_.fill({0, 0});
    Entfernen(Leichtester(UINT32_MAX));
  }
  std::vector<Maske> Beste() const { return beste_; }
  std::int64_t Gemacht() const { return schritte_; }
  void Schritte(std::int64_t n, const Grenzen& g) {
    for (std::int64_t s = 0; s < n; ++s) {
      if ((s & 255) == 0 && g.Vorbei()) return;
      ++schritte_;
      if (offen_.empty()) {
        if (Anzahl() < beste_.size()) beste_ = Bloecke();
        Entfernen(Leichtester(UINT32_MAX));
        continue;
      }
      Entfernen(Leichtester(zuletzt_));
      const Maske t = el_.vertreter[offen_.Zufaellig(zufall_)];
      zuletzt_ = Hinzufuegen(BesterBlockDurch(t));
      bool gross = false;
      for (std::uint32_t r : offen_) gross |= ++gewicht_[r] > (1u << 30);
      if (gross) Halbieren();
    }
  }

 private:
  std::int64_t W(Maske s) const {
    const std::uint32_t r = el_.vonTeil[Teilmengen::Rang(s)];
    return cov_[r] == 0 ? gewicht_[r] : 0;
  }
  // Of the blocks through t, the one whose t-subsets weigh most among the uncovered (a t-subset of
  // an element counted once per t-subset). A block t u R gains h0 + sum of h1 over the points of R
  // + sum of h2 over the pairs of R, where h_i(C) is the weight of the t-subsets that take C from R
  // and the rest from t; no block of k <= 5 points has a t-subset with three points outside t
  // (t >= 3 leaves at most two outside, t <= 2 takes at most two of R).
  Maske BesterBlockDurch(Maske t) {
    if (!el_.einzeln) return BesterBlockGenau(t);
    const int tt = p_.e.t, r = p_.e.k - tt;
    int aus[Teilmengen::MaxPunkte];
    const int na = Teilmengen::Punkte(p_.alle & ~t, aus);
    std::int64_t h1[Teilmengen::MaxPunkte] = {};
    const std::int64_t h0 = W(t);
    for (int i = 0; i < na; ++i) {
      const Maske x = Maske{1} << aus[i];
      TeileVon(t, tt - 1, [&](Maske a) { h1[i] += W(a | x); });
    }
    auto h2 = [&](int i, int j) {
      std::int64_t h = 0;
      if (tt >= 2) {
        const Maske xy = (Maske{1} << aus[i]) | (Maske{1} << aus[j]);
        TeileVon(t, tt - 2, [&](Maske a) { h += W(a | xy); });
      }
      return h;
    };
    Maske beste = 0;
    std::int64_t besterWert = -1;
    std::uint32_t gleich = 0;
    auto pruefen = [&](Maske b, std::int64_t wert) {
      if (wert < besterWert || !p_.e.Erlaubt(b) || Gesperrt(b)) return;
      if (wert > besterWert) {
        besterWert = wert, beste = b, gleich = 1;
      } else if (zufall_.Unter(++gleich) == 0) {
        beste = b;
      }
    };
    auto punkt = [&](int i) { return Maske{1} << aus[i]; };
    if (r == 1) {
      for (int i = 0; i < na; ++i) pruefen(t | punkt(i), h0 + h1[i]);
    } else if (r == 2) {
      for (int i = 0; i < na; ++i)
        for (int j = i + 1; j < na; ++j) pruefen(t | punkt(i) | punkt(j), h0 + h1[i] + h1[j] + h2(i, j));
    } else {
      // Three or four points from outside (t = 2 or t = 1): the pair weights once in a table.
      paare_.assign(static_cast<std::size_t>(na * na), 0);
      if (tt >= 2)
        for (int i = 0; i < na; ++i)
          for (int j = i + 1; j < na; ++j) paare_[static_cast<std::size_t>(i * na + j)] = h2(i, j);
      auto P = [&](int i, int j) { return paare_[static_cast<std::size_t>(i * na + j)]; };
      for (int i = 0; i < na; ++i)
        for (int j = i + 1; j < na; ++j)
          for (int l = j + 1; l < na; ++l) {
            const std::int64_t drei = h0 + h1[i] + h1[j] + h1[l] + P(i, j) + P(i, l) + P(j, l);
            if (r == 3) {
              pruefen(t | punkt(i) | punkt(j) | punkt(l), drei);
              continue;
            }
            for (int q = l + 1; q < na; ++q)
              pruefen(t | punkt(i) | punkt(j) | punkt(l) | punkt(q), drei + h1[q] + P(i, q) + P(j, q) + P(l, q));
          }
    }
    if (beste == 0)  // every block near is barred: any block through t
      for (int i = 0; i < r; ++i) beste |= punkt(i);
    return beste | t;
  }
  // The same where a block may hold several t-subsets of one element (orbits): each element counted
  // once, block by block.
  Maske BesterBlockGenau(Maske t) {
    Maske beste = 0;
    std::int64_t besterWert = -1;
    std::uint32_t gleich = 0;
    Teilmengen::JedeTeilmenge(p_.alle & ~t, p_.e.k - p_.e.t, [&](Maske rest) {
      const Maske b = t | rest;
      std::int64_t wert = 0;
      JedesElement(b, [&](std::uint32_t r) {
        if (cov_[r] == 0) wert += gewicht_[r];
      });
      if (wert < besterWert || !p_.e.Erlaubt(b) || Gesperrt(b)) return;
      if (wert > besterWert) {
        besterWert = wert, beste = b, gleich = 1;
      } else if (zufall_.Unter(++gleich) == 0) {
        beste = b;
      }
    });
    if (beste == 0) {
      int aus[Teilmengen::MaxPunkte];
      Teilmengen::Punkte(p_.alle & ~t, aus);
      for (int i = 0; i < p_.e.k - p_.e.t; ++i) beste |= Maske{1} << aus[i];
    }
    return beste | t;
  }
  // Calls f once for each element the block covers.
  template <class F>
  void JedesElement(Maske b, F&& f) const {
    std::uint32_t gesehen[16];
    int n = 0;
    TeileVon(b, p_.e.t, [&](Maske s) {
      const std::uint32_t r = el_.vonTeil[Teilmengen::Rang(s)];
      for (int i = 0; i < n; ++i)
        if (gesehen[i] == r) return;
      if (n < 16) gesehen[n++] = r;
      f(r);
    });
  }
  std::size_t Anzahl() const { return platz_.size() - frei_.size(); }
  std::vector<Maske> Bloecke() const {
    std::vector<Maske> b;
    for (Maske m : platz_)
      if (m) b.push_back(m);
    return b;
  }
  // A block taken out a short while ago, none of whose elements has changed since.
  bool Gesperrt(Maske b) const {
    for (const auto& eintrag : entfernt_) {
      if (eintrag.first != b) continue;
      const std::int64_t wann = eintrag.second;
      bool geaendert = false;
      JedesElement(b, [&](std::uint32_t r) { geaendert = geaendert || wechsel_[r] > wann; });
      return !geaendert;
    }
    return false;
  }
  std::uint32_t Hinzufuegen(Maske b) {
    std::uint32_t i;
    if (!frei_.empty()) {
      i = frei_.back();
      frei_.pop_back();
    } else {
      i = static_cast<std::uint32_t>(platz_.size());
      platz_.push_back(0);
      verlust_.push_back(0);
      seit_.push_back(0);
    }
    platz_[i] = b;
    verlust_[i] = 0;
    seit_[i] = schritte_;
    JedesElement(b, [&](std::uint32_t r) {
      const std::uint32_t vorher = xor_[r];
      xor_[r] ^= i + 1;
      const std::uint32_t c = ++cov_[r];
      if (!el_.erreichbar[r]) return;
      if (c == 1) {
        verlust_[i] += gewicht_[r];
        wechsel_[r] = schritte_;
        Zu(r);
      } else if (c == 2) {
        verlust_[vorher - 1] -= gewicht_[r];
      }
    });
    return i;
  }
  void Entfernen(std::uint32_t i) {
    if (i == UINT32_MAX) return;
    const Maske b = platz_[i];
    JedesElement(b, [&](std::uint32_t r) {
      xor_[r] ^= i + 1;
      const std::uint32_t c = --cov_[r];
      if (!el_.erreichbar[r]) return;
      if (c == 0) {
        wechsel_[r] = schritte_;
        Offen(r);
      } else if (c == 1) {
        verlust_[xor_[r] - 1] += gewicht_[r];
      }
    });
    platz_[i] = 0;
    verlust_[i] = 0;
    frei_.push_back(i);
    entfernt_[entfernPos_++ % entfernt_.size()] = {b, schritte_};
  }
  // The block whose elements weigh least where it alone covers them, the oldest of equals (not the
  // one just put in).
  std::uint32_t Leichtester(std::uint32_t ausser) const {
    if (Anzahl() <= 1) return UINT32_MAX;
    std::uint32_t wahl = UINT32_MAX;
    std::int64_t wenigste = INT64_MAX, aeltester = INT64_MAX;
    for (std::uint32_t i = 0; i < platz_.size(); ++i) {
      if (!platz_[i] || i == ausser) continue;
      if (verlust_[i] < wenigste || (verlust_[i] == wenigste && seit_[i] < aeltester))
        wenigste = verlust_[i], aeltester = seit_[i], wahl = i;
    }
    return wahl;
  }
  void Halbieren() {
    for (auto& w : gewicht_) w = (w + 1) / 2;
    std::fill(verlust_.begin(), verlust_.end(), 0);
    for (std::uint32_t r = 0; r < el_.anzahl; ++r)
      if (cov_[r] == 1 && el_.erreichbar[r]) verlust_[xor_[r] - 1] += gewicht_[r];
  }
  void Offen(std::uint32_t z) { offen_.Dazu(z); }
  void Zu(std::uint32_t z) { offen_.Weg(z); }

  const Vorbereitung& p_;
  const Elemente& el_;
  Zufall zufall_;
  std::vector<Maske> platz_;  // the blocks by slot, 0 where a slot is free
  std::vector<std::int64_t> verlust_, seit_;
  std::vector<std::uint32_t> frei_;
  std::vector<std::uint32_t> cov_, xor_, gewicht_;
  OffeneZiele offen_;
  std::vector<std::int64_t> wechsel_;  // the last step each element changed between covered and not
  std::vector<Maske> beste_;
  std::vector<std::int64_t> paare_;
  std::array<std::pair<Maske, std::int64_t>, 16> entfernt_{};  // recently taken out, with the step
  std::size_t entfernPos_ = 0;
  std::uint32_t zuletzt_ = UINT32_MAX;
  std::int64_t schritte_ = 0;
};

// Annealing on the base blocks of a group's orbits (after Nurmela and Östergård): at its size it
// moves one point of one base block to a random other point and takes the move when it leaves no
// more elements uncovered, else with a chance that falls with the temperature; on covering all
// elements it keeps the base blocks and drops the one that alone covers least. Its moves are
// cheap and blind, so on the small problems of the orbits it reaches tight systems the set-cover
// search, which always covers the heaviest element next, walks past.
class Bahnlauf {
 public:
  Bahnlauf(const Vorbereitung& p, const Elemente& el, std::uint64_t saat, const std::vector<Maske>& start)
      : p_(p), el_(el), zufall_(saat), bloecke_(start), beste_(start), abdeckung_(el.anzahl, 0) {
    for (std::uint32_t r = 0; r < el_.anzahl; ++r) offen_ += el_.erreichbar[r];
    for (Maske b : bloecke_) Dazu(b);
    if (offen_ == 0) KleinerMachen();
  }
  const std::vector<Maske>& Beste() const { return beste_; }
  std::int64_t Gemacht() const { return schritte_; }

  void Schritte(std::int64_t n, const Grenzen& g) {
    if (bloecke_.empty()) return;
    const std::int64_t stufe = static_cast<std::int64_t>(bloecke_.size()) * p_.e.k * 200 + 5000;
    for (std::int64_t s = 0; s < n; ++s) {
      if ((s & 1023) == 0 && g.Vorbei()) return;
      ++schritte_;
      if (offen_ == 0) {
        if (bloecke_.size() < beste_.size()) beste_ = bloecke_;
        if (bloecke_.size() <= 1) return;
        KleinerMachen();
        continue;
      }
      Schritt();
      if (++seitKuehlung_ >= stufe) {
        seitKuehlung_ = 0;
        temperatur_ *= 0.99;
        if (temperatur_ < 0.05) temperatur_ = 1.0;  // frozen: warm up again and look elsewhere
      }
    }
  }

 private:
  template <class F>
  void Elemente_(Maske b, F&& f) const {
    TeileVon(b, p_.e.t, [&](Maske s) { f(el_.vonTeil[Teilmengen::Rang(s)]); });
  }
  void Dazu(Maske b) {
    Elemente_(b, [&](std::uint32_t x) {
      if (abdeckung_[x]++ == 0 && el_.erreichbar[x]) --offen_;
    });
  }
  void Weg(Maske b) {
    Elemente_(b, [&](std::uint32_t x) {
      if (--abdeckung_[x] == 0 && el_.erreichbar[x]) ++offen_;
    });
  }
  void KleinerMachen() {
    std::size_t weg = 0;
    int wenigste = INT32_MAX;
    for (std::size_t i = 0; i < bloecke_.size(); ++i) {
      int allein = 0;
      Elemente_(bloecke_[i], [&](std::uint32_t x) { allein += abdeckung_[x] == 1 && el_.erreichbar[x]; });
      if (allein < wenigste) wenigste = allein, weg = i;
    }
    Weg(bloecke_[weg]);
    bloecke_[weg] = bloecke_.back();
    bloecke_.pop_back();
  }
  void Schritt() {
    const std::size_t i = zufall_.Unter(static_cast<std::uint32_t>(bloecke_.size()));
    const Maske alt = bloecke_[i];
    int punkte[Teilmengen::MaxPunkte];
    const int n = Teilmengen::Punkte(alt, punkte);
    const int x = punkte[zufall_.Unter(static_cast<std::uint32_t>(n))];
    int y;
    do y = static_cast<int>(zufall_.Unter(static_cast<std::uint32_t>(p_.e.v)));
    while ((alt >> y) & 1);
    const Maske neu = (alt & ~(Maske{1} << x)) | (Maske{1} << y);
    const std::int64_t vorher = offen_;
    Weg(alt);
    Dazu(neu);
    const std::int64_t delta = offen_ - vorher;
    if (delta <= 0 || zufall_.Gleich() < std::exp(-static_cast<double>(delta) / temperatur_)) {
      bloecke_[i] = neu;
      return;
    }
    Weg(neu);
    Dazu(alt);
  }

  const Vorbereitung& p_;
  const Elemente& el_;
  Zufall zufall_;
  std::vector<Maske> bloecke_, beste_;
  std::vector<std::uint16_t> abdeckung_;
  std::int64_t offen_ = 0;
  double temperatur_ = 1.0;
  std::int64_t seitKuehlung_ = 0;
  std::int64_t schritte_ = 0;
};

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
};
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

// The groups tried for v points: rotations of c cycles of n points (up to two points fixed; where n
// is the block size, up to six cycles and six fixed points, the cycles blocks of their own), and
// on GF(q) (q = v, v - 1 or v - 2, the other points fixed) the maps x -> a x + b with a from the
// subgroup of order d of the multiplicative group, for small d.
std::vector<Gruppe> Symmetrien(int v, int k) {
  std::vector<Gruppe> gruppen;
  auto gleich = [] {
    std::array<std::uint8_t, Teilmengen::MaxPunkte> pi{};
    for (int x = 0; x < Teilmengen::MaxPunkte; ++x) pi[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(x);
    return pi;
  };
  for (int c = 1; c <= 6; ++c)
    for (int f = 0; f <= 6; ++f) {
      const int n = (v - f) / c;
      if (n * c + f != v || n < k || (n > k && (c > 4 || f > 2))) continue;
      Gruppe g;
      g.art = "Drehung", g.a = n, g.b = c, g.c = f;
      auto pi = gleich();
      for (int j = 0; j < c; ++j)
        for (int x = 0; x < n; ++x) pi[static_cast<std::size_t>(j * n + x)] = static_cast<std::uint8_t>(j * n + (x + 1) % n);
      g.erzeuger.push_back(pi);
      if (n == k)
        for (int j = 0; j < c; ++j) g.fest.push_back(Teilmengen::Erste(n) << (j * n));
      gruppen.push_back(std::move(g));
    }
  for (int f = 0; f <= 2; ++f) {
    const int q = v - f;
    const std::optional<Koerper> koerper = KoerperMit(q);
    if (!koerper || q < k + 1) continue;
    const Koerper& K = *koerper;
    const int w = Erzeuger(K);
    auto abbildung = [&](auto&& bild) {
      auto pi = gleich();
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
  return gruppen;
}

// One run: the set-cover search for a covering design, annealing for a lotto design (whose targets
// are too many to weigh one by one).
class Verfahren {
 public:
  Verfahren(const Vorbereitung& p, const std::shared_ptr<const Elemente>& el, std::uint64_t saat, const std::vector<Maske>& start)
      : el_(el) {
    if (p.lotto)
      sa_.emplace(p, saat, start);
    else
      ml_.emplace(p, *el_, saat, start);
  }
  void Schritte(std::int64_t n, const Grenzen& g) { sa_ ? sa_->Schritte(n, g) : ml_->Schritte(n, g); }
  std::vector<Maske> Beste() const { return sa_ ? sa_->Beste() : ml_->Beste(); }
  void Uebernehmen(const std::vector<Maske>& s) { sa_ ? sa_->Uebernehmen(s) : ml_->Uebernehmen(s); }
  std::int64_t Gemacht() const { return sa_ ? sa_->Gemacht() : ml_->Gemacht(); }

 private:
  std::optional<Lauf> sa_;
  std::shared_ptr<const Elemente> el_;
  std::optional<Mengenlauf> ml_;
};

void Ordnen(std::vector<Maske>& b) {
  std::sort(b.begin(), b.end());
  b.erase(std::unique(b.begin(), b.end()), b.end());
}

// The greedy cover of the elements: the first uncovered one gets the block through its
// representative that covers most uncovered elements.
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
      std::uint32_t neu[16];
      int n = 0;
      jedes(b, [&](std::uint32_t x) {
        if (zu[x]) return;
        for (int i = 0; i < n; ++i)
          if (neu[i] == x) return;
        if (n < 16) neu[n++] = x;
      });
      if (n > meiste) meiste = n, beste = b;
    });
    if (!beste) continue;
    bloecke.push_back(beste);
    jedes(beste, [&](std::uint32_t x) { zu[x] = 1; });
  }
  return bloecke;
}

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

// Runs f(i) for i < n on `kerne` threads, each taking the next i when it is done.
template <class F>
void Verteilen(int n, int kerne, F&& f) {
  std::atomic<int> naechste{0};
  auto arbeiter = [&] {
    for (int i = naechste++; i < n; i = naechste++) f(i);
  };
  std::vector<std::thread> faeden;
  for (int k = 1; k < kerne; ++k) faeden.emplace_back(arbeiter);
  arbeiter();
  for (auto& t : faeden) t.join();
}
}  // namespace

namespace {
std::vector<Maske> Gierig(const Vorbereitung& p, const std::vector<Maske>& vorgabe) {
  const Entwurf& e = p.e;
  const std::uint32_t nZ = p.lotto ? p.nZ : p.nT;
  std::vector<std::uint16_t> covT(p.nT, 0);
  std::vector<std::uint8_t> cntZ(p.lotto ? p.nZ : 0, 0);
  // w: for each t-subset, the uncovered reachable targets that hold it.
  std::vector<std::uint32_t> w(p.nT, 0);
  if (!p.lotto) {
    for (std::uint32_t r = 0; r < p.nT; ++r) w[r] = p.erreichbar[r];
  } else {
    const Maske ende = Maske{1} << e.v;
    std::uint32_t r = 0;
    for (Maske z = Teilmengen::Erste(e.m); z < ende; z = Teilmengen::Naechste(z), ++r)
      if (p.erreichbar[r]) TeileVon(z, e.t, [&](Maske s) { ++w[Teilmengen::Rang(s)]; });
  }
  std::vector<Maske> bloecke;
  auto dazu = [&](Maske b) {
    bloecke.push_back(b);
    TeileVon(b, e.t, [&](Maske s) {
      const std::uint32_t r = Teilmengen::Rang(s);
      if (covT[r]++ != 0) return;
      if (!p.lotto) {
        w[r] = 0;
        return;
      }
      p.ZieleMit(s, [&](Maske z) {
        const std::uint32_t rz = Teilmengen::Rang(z);
        if (cntZ[rz]++ == 0 && p.erreichbar[rz]) TeileVon(z, e.t, [&](Maske u) { --w[Teilmengen::Rang(u)]; });
      });
    });
  };
  for (Maske b : vorgabe)
    if (std::popcount(b) == e.k && (b & ~p.alle) == 0 && e.Erlaubt(b)) dazu(b);
  auto offen = [&](std::uint32_t z) { return p.erreichbar[z] && (p.lotto ? cntZ[z] == 0 : covT[z] == 0); };
  for (std::uint32_t z = 0; z < nZ; ++z) {
    if (!offen(z)) continue;
    const Maske ziel = Teilmengen::AusRang(z, p.ZielGroesse());
    Maske beste = 0;
    std::uint64_t besterGewinn = 0;
    TeileVon(ziel, e.t, [&](Maske t) {
      if (!p.erreichbarT[Teilmengen::Rang(t)]) return;
      Teilmengen::JedeTeilmenge(p.alle & ~t, e.k - e.t, [&](Maske rest) {
        const Maske b = t | rest;
        if (!e.Erlaubt(b)) return;
        std::uint64_t gewinn = 0;
        TeileVon(b, e.t, [&](Maske s) {
          const std::uint32_t r = Teilmengen::Rang(s);
          if (covT[r] == 0) gewinn += w[r];
        });
        if (gewinn > besterGewinn) besterGewinn = gewinn, beste = b;
      });
    });
    if (beste == 0) continue;  // cannot happen for a reachable target; never loop
    dazu(beste);
  }
  Ordnen(bloecke);
  return bloecke;
}
}  // namespace

std::vector<Maske> GierigerStart(const Entwurf& e, const std::vector<Maske>& vorgabe) { return Gierig(Vorbereitung(e), vorgabe); }

Suchergebnis EntwurfSuchen(const Entwurf& e, const std::vector<std::vector<Maske>>& konstruktionen, const Suchoptionen& o) {
  const auto anfang = Uhr::now();
  Suchergebnis erg;
  const Vorbereitung p(e);
  erg.ziele = p.lotto ? p.nZ : p.nT;
  erg.unerreichbar = p.unerreichbar;
  std::vector<Maske> start = GierigerStart(e);
  erg.gierig = start.size();
  const int kerne = std::clamp(o.laeufe > 0 ? o.laeufe : static_cast<int>(std::thread::hardware_concurrency()), 1, 16);
  Grenzen g;
  g.abbrechen = o.abbrechen;
  g.mitFrist = o.millisekunden > 0;
  g.frist = anfang + std::chrono::milliseconds(o.millisekunden);
  const bool mitZeit = o.millisekunden > 0;
  auto zeitpunkt = [&](double anteil) {
    return anfang + std::chrono::milliseconds(static_cast<std::int64_t>(static_cast<double>(o.millisekunden) * anteil));
  };
  // Steps of one phase: a share of the step budget, else (no budget) enough to run until its time.
  auto schritte = [&](double anteil, std::int64_t ohneZeit) {
    if (o.schritte > 0) return std::max<std::int64_t>(1, static_cast<std::int64_t>(static_cast<double>(o.schritte) * anteil));
    return mitZeit ? INT64_MAX : ohneZeit;
  };
  auto fertig = [&](std::size_t groesse) { return groesse <= o.ziel || groesse <= 1 || g.Vorbei(); };
  std::int64_t gemacht = 0;
  auto melden = [&](std::size_t beste) {
    if (!o.fortschritt) return;
    const double anteil =
        mitZeit          ? std::chrono::duration<double, std::milli>(Uhr::now() - anfang).count() / static_cast<double>(o.millisekunden)
        : o.schritte > 0 ? static_cast<double>(gemacht) / static_cast<double>(o.schritte)
                         : 0.0;
    o.fortschritt(beste, std::clamp(anteil, 0.0, 1.0));
  };

  // A known design: shortened it may be the system; covering only some points, the rest is searched
  // as a system of its own (the t-subsets the design covers need nothing more).
  for (const std::vector<Maske>& konstruktion : konstruktionen) {
    if (fertig(start.size())) break;
    std::vector<Maske> k = GierigerStart(e, konstruktion);
    if (!p.lotto && e.erlaubt.empty() && k.size() > konstruktion.size() && !fertig(k.size())) {
      const Vorbereitung rest(e, konstruktion);
      const Elemente el = Elemente::Einzeln(rest);
      Mengenlauf lauf(rest, el, o.saat + 5, Gierig(rest, {}));
      Grenzen gr = g;
      gr.frist = std::min(g.frist, Uhr::now() + std::chrono::milliseconds(o.millisekunden / 10));
      lauf.Schritte(schritte(0.1, 100000), gr);
      gemacht += lauf.Gemacht();
      std::vector<Maske> zusammen = konstruktion;
      for (Maske b : lauf.Beste()) zusammen.push_back(b);
      Ordnen(zusammen);
      if (zusammen.size() < k.size()) k = std::move(zusammen);
    }
    if (k.size() <= start.size()) start = std::move(k);
    melden(start.size());
  }
  erg.start = start.size();
  erg.bloecke = start;

  // The runs on single blocks, in rounds of a fixed number of moves; after each round the runs
  // that lag behind take the best system. Returns when the phase's time or steps are used up.
  std::vector<Verfahren> laeufe;
  const auto einzeln = std::make_shared<const Elemente>(Elemente::Einzeln(p));
  constexpr std::int64_t Runde = 16384;
  auto runden = [&](Uhr::time_point bis, std::int64_t budget) {
    if (laeufe.empty())
      for (int i = 0; i < kerne; ++i) laeufe.emplace_back(p, einzeln, o.saat * 1000003ull + static_cast<std::uint64_t>(i), erg.bloecke);
    Grenzen gr = g;
    gr.frist = std::min(g.frist, bis);
    for (std::int64_t phase = 0; phase < budget && !fertig(erg.bloecke.size()) && !(mitZeit && Uhr::now() >= gr.frist);) {
      const std::int64_t diese = std::min(Runde, budget - phase);
      Verteilen(kerne, kerne, [&](int i) { laeufe[static_cast<std::size_t>(i)].Schritte(diese, gr); });
      phase += diese;
      gemacht += diese * kerne;
      std::size_t beste = 0;
      for (std::size_t i = 1; i < laeufe.size(); ++i)
        if (laeufe[i].Beste().size() < laeufe[beste].Beste().size()) beste = i;
      if (laeufe[beste].Beste().size() < erg.bloecke.size()) erg.bloecke = laeufe[beste].Beste();
      for (auto& l : laeufe)
        if (l.Beste().size() > erg.bloecke.size()) l.Uebernehmen(erg.bloecke);
      melden(erg.bloecke.size());
    }
  };

  // First the single blocks for a while: small systems end here.
  runden(zeitpunkt(0.15), schritte(0.15, 200000));

  // Then systems invariant under a group of symmetries (rotations of cycles of points, affine maps
  // of a finite field): far smaller problems on the orbits, often near the best known. Each group is
  // tried for a little while, the most promising (one per core) go on in rounds.
  if (!p.lotto && e.erlaubt.empty() && !fertig(erg.bloecke.size())) {
    std::vector<Gruppe> gruppen = Symmetrien(e.v, e.k);
    const int anzahl = static_cast<int>(gruppen.size());
    const auto probe =
        std::chrono::milliseconds(static_cast<std::int64_t>(static_cast<double>(o.millisekunden) * 0.1 * kerne / std::max(1, anzahl)));
    std::vector<std::unique_ptr<Zyklus>> zyklen(gruppen.size());
    Verteilen(anzahl, kerne, [&](int i) {
      Grenzen gz = g;
      gz.frist = std::min(g.frist, Uhr::now() + probe);
      auto& z = zyklen[static_cast<std::size_t>(i)];
      z = std::make_unique<Zyklus>(p, gruppen[static_cast<std::size_t>(i)], o.saat + 77u * static_cast<unsigned>(i));
      z->lauf.Schritte(schritte(0.02, 20000), gz);
    });
    melden(erg.bloecke.size());
    std::vector<std::size_t> folge(zyklen.size());
    std::iota(folge.begin(), folge.end(), std::size_t{0});
    std::stable_sort(folge.begin(), folge.end(), [&](std::size_t x, std::size_t y) { return zyklen[x]->Groesse() < zyklen[y]->Groesse(); });
    folge.resize(std::min<std::size_t>(folge.size(), static_cast<std::size_t>(kerne)));
    Grenzen gz = g;
    // Groups whose cycles are blocks get a last tenth of their own: their problems on the orbits
    // are small and tight, and there the annealing finds systems the set-cover search walks past.
    std::vector<std::size_t> feste;
    for (std::size_t i = 0; i < zyklen.size(); ++i)
      if (!zyklen[i]->d.fest.empty()) feste.push_back(i);
    gz.frist = std::min(g.frist, zeitpunkt(feste.empty() ? 0.85 : 0.75));
    const std::int64_t budget = schritte(0.3, 200000);
    auto kleinster = [&](const std::vector<std::size_t>& welche) {
      std::size_t m = SIZE_MAX;
      for (std::size_t i : welche) m = std::min(m, zyklen[i]->Groesse());
      return m;
    };
    for (std::int64_t phase = 0; phase < budget && !fertig(kleinster(folge)) && !(mitZeit && Uhr::now() >= gz.frist);) {
      const std::int64_t diese = std::min(Runde, budget - phase);
      Verteilen(static_cast<int>(folge.size()), kerne,
                [&](int i) { zyklen[folge[static_cast<std::size_t>(i)]]->lauf.Schritte(diese, gz); });
      phase += diese;
      gemacht += diese * static_cast<std::int64_t>(folge.size());
      melden(std::min(erg.bloecke.size(), kleinster(folge)));
    }
    if (!feste.empty()) {
      for (std::size_t i : feste) zyklen[i]->Gluehen(o.saat + 101u * static_cast<unsigned>(i));
      gz.frist = std::min(g.frist, zeitpunkt(0.85));
      const std::int64_t budget2 = schritte(0.1, 200000);
      // An annealing move costs about a hundredth of a set-cover step: more of them per round.
      constexpr std::int64_t Zuege = 64;
      for (std::int64_t phase = 0; phase < budget2 && !fertig(kleinster(feste)) && !(mitZeit && Uhr::now() >= gz.frist);) {
        const std::int64_t diese = std::min(Runde, budget2 - phase);
        Verteilen(static_cast<int>(feste.size()), kerne,
                  [&](int i) { zyklen[feste[static_cast<std::size_t>(i)]]->gluehen->Schritte(diese * Zuege, gz); });
        phase += diese;
        gemacht += diese * Zuege * static_cast<std::int64_t>(feste.size());
        melden(std::min(erg.bloecke.size(), kleinster(feste)));
      }
    }
    bool besser = false;
    for (const auto& z : zyklen) {
      if (z->Groesse() >= erg.bloecke.size()) continue;
      std::vector<Maske> voll = GierigerStart(e, z->Entfaltet());
      if (voll.size() < erg.bloecke.size()) erg.bloecke = std::move(voll), besser = true;
    }
    if (besser)
      for (auto& l : laeufe) l.Uebernehmen(erg.bloecke);
    melden(erg.bloecke.size());
  }

  // The single blocks again from the best system, to the end.
  runden(g.frist, schritte(0.3, 200000));

  for (const auto& l : laeufe) erg.schritte += l.Gemacht();
  erg.abgebrochen = o.abbrechen && o.abbrechen->load();
  Ordnen(erg.bloecke);
  return erg;
}
