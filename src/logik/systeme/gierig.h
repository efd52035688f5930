// Greedy starts: the first uncovered target gets the block that covers most uncovered targets, until
// every reachable target is covered; blocks given beforehand (a known design) come first.
#pragma once

#include <vector>

#include "systeme/suchgrund.h"

namespace Suche {
// The greedy cover of the targets (covering and lotto designs). Deterministic.
std::vector<Maske> Gierig(const Vorbereitung& p, const std::vector<Maske>& vorgabe);
// The greedy cover of the elements of a covering search (orbits or single t-subsets): the first
// uncovered one gets the block through its representative that covers most uncovered elements.
std::vector<Maske> GierigUeber(const Vorbereitung& p, const Elemente& el);
}  // namespace Suche
