// Designs known from finite geometry that a search rarely finds: each covers every t-subset of its
// points exactly once, so no system of its kind can be smaller. Points are 0..v-1, blocks masks.
#pragma once

#include <vector>

#include "core/teilmengen.h"

namespace Konstruktion {
// The projective plane of order 4: 21 points, 21 lines of 5 points; every pair on one line.
std::vector<Maske> ProjektiveEbene4();
// The affine plane of order 5: 25 points, 30 lines of 5 points; every pair on one line.
std::vector<Maske> AffineEbene5();
// The inversive plane of order 4, S(3,5,17): 17 points, 68 circles of 5; every triple on one.
std::vector<Maske> InversiveEbene4();
// S(3,5,26): the blocks through two points of the Steiner system S(5,7,28), which is the union of
// two orbits of PΓL(2,27) on the projective line over GF(27); 260 blocks, every triple in one.
std::vector<Maske> Steiner3526();

// A known design on more points than v, made into one on v points: every point from v on is
// replaced in its block by the smallest point below v that the block lacks, doubles go, and so
// does every block whose t-subsets all lie in other blocks. Each t-subset of 0..v-1 stays covered.
std::vector<Maske> Verkuerzen(const std::vector<Maske>& bloecke, int v, int t);

// The known constructions for k = 5 with guarantee t that may help on v points: each design
// shortened to v points where it has more; as it is where it has up to eight points fewer (it
// then covers the first points, a search adds the rest).
std::vector<std::vector<Maske>> Bekannte(int v, int t);
}  // namespace Konstruktion
