// The search for small systems: on v points 0..v-1, blocks of k points such that every m-subset
// (a "target") meets some block in at least t points. m = t is a covering design C(v,k,t); m > t a
// lotto design L(v,k,m,t). A greedy start (or a known construction completed greedily) is made
// smaller by simulated annealing over the blocks, whose cost is the number of targets left
// uncovered, with the coverage counts of every t-subset kept current one move at a time
// (Nurmela and Östergård's method). Several independent runs share their best system after every
// round, each on a core of its own; for a given seed, number of runs and number of steps the
// result is always the same.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/teilmengen.h"

struct Entwurf {
  int v = 0, k = 5, t = 3, m = 3;
  // The blocks the system may use (the rows that pass the player's filters), a bit per block of
  // k points by its rank; empty: every block.
  std::vector<std::uint64_t> erlaubt;
  bool Erlaubt(Maske b) const {
    if (erlaubt.empty()) return true;
    const std::uint32_t r = Teilmengen::Rang(b);
    return (erlaubt[r >> 6] >> (r & 63) & 1u) != 0;
  }
};

struct Suchoptionen {
  std::uint64_t saat = 1;
  int laeufe = 0;                      // independent runs; 0: one per core of the machine
  std::int64_t millisekunden = 10000;  // the time the search may take; 0: no limit
  std::int64_t schritte = 0;           // moves per run at most; 0: no limit
  std::size_t ziel = 0;                // a system of this size or smaller ends the search
  // Every run anneals single blocks (Nurmela and Östergård), for covering designs too, and no
  // orbits are tried: slower to start, but in long runs it goes below the set-cover search.
  bool gluehen = false;
  const std::atomic<bool>* abbrechen = nullptr;
  // After every round, on the search's thread: the smallest system so far and how much of the
  // time has passed (0..1).
  std::function<void(std::size_t beste, double anteil)> fortschritt;
};

struct Suchergebnis {
  std::vector<Maske> bloecke;      // the smallest system found (covers every reachable target)
  std::size_t gierig = 0;          // the size of the greedy start alone
  std::size_t start = 0;           // the size the search began with
  std::uint64_t ziele = 0;         // the targets: C(v, m)
  std::uint64_t unerreichbar = 0;  // targets that no allowed block covers
  std::int64_t schritte = 0;       // moves made over all runs
  bool abgebrochen = false;
};

// The greedy start: the first uncovered target in rank order gets the block (containing one of
// its t-subsets) that covers most uncovered targets, until every reachable one is covered.
// `vorgabe` (blocks of a known construction) comes first. Deterministic.
std::vector<Maske> GierigerStart(const Entwurf& e, const std::vector<Maske>& vorgabe = {});

// The search from the best of the greedy start and the known constructions, each completed where it
// covers only some points.
Suchergebnis EntwurfSuchen(const Entwurf& e, const std::vector<std::vector<Maske>>& konstruktionen, const Suchoptionen& o);
