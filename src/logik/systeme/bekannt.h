// The best known sizes of covering designs C(v,5,t) for t = 2, 3, 4 and v = 6..35, shipped with the
// program, and the lower bounds every system of its kind must meet.
#pragma once

#include <cstdint>
#include <optional>

#include <QString>

struct BekannteGroesse {
  int v = 0, t = 0;
  std::uint64_t bekannt = 0;     // the smallest system anyone has found
  std::uint64_t untere = 0;      // the best lower bound proven for it
  std::uint64_t schoenheim = 0;  // the Schönheim bound
};
// The entry for C(v,5,t); nothing outside the table.
std::optional<BekannteGroesse> BekanntBeste(int v, int t);

// Where the sizes come from, for the about window and the help.
QString BekanntQuelle();

// The Schönheim bound of C(v,k,t): ceil(v/k * ceil((v-1)/(k-1) * ... ceil((v-t+1)/(k-t+1)))).
std::uint64_t Schoenheim(int v, int k, int t);
// A lower bound for a lotto design L(v,k,m,t): C(v,m) targets, each block covers
// sum_{i>=t} C(k,i) C(v-k,m-i) of them.
std::uint64_t Zaehlschranke(int v, int k, int m, int t);
