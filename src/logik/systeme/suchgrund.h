// What every search for small systems stands on: its random numbers, the t-subsets of a block, the
// targets and t-subsets an allowed block can reach, the list of uncovered targets, the time and
// cancel limits, the elements a covering search covers, and running work on all cores. The parts
// of the search (greedy starts, annealing, the set-cover search, the orbits) share them.
#pragma once

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "core/teilmengen.h"
#include "systeme/suche.h"

namespace Suche {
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
const Muster& Lagen();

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
  explicit Vorbereitung(const Entwurf& entwurf);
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

struct Grenzen {
  Uhr::time_point frist;
  bool mitFrist = false;
  const std::atomic<bool>* abbrechen = nullptr;
  bool Vorbei() const { return (abbrechen && abbrechen->load(std::memory_order_relaxed)) || (mitFrist && Uhr::now() >= frist); }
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

inline void Ordnen(std::vector<Maske>& b) {
  std::sort(b.begin(), b.end());
  b.erase(std::unique(b.begin(), b.end()), b.end());
}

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
}  // namespace Suche
