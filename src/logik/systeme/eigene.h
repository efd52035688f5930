// Kelvaro's own best systems: a table of the smallest systems the project's long searches have
// found (resources/daten/eigene-systeme.tsv, compiled in), each line with the command that made it.
// Nothing in it is taken on trust: a system is proven by counting every group when it is read, and
// one that fails is not used.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <QString>

#include "core/teilmengen.h"

struct EigenesSystem {
  int v = 0, t = 0, m = 0;
  std::vector<Maske> bloecke;  // on points 0..v-1, five points each
  QString befehl;              // the command whose run made it
};

// The table's system for v points with t hits if m of the drawn numbers are among them (k = 5),
// proven; nothing when the table has none or its system fails the proof.
std::optional<EigenesSystem> EigenesBestes(int v, int t, int m);

// Where the search may start: the table's system for v points, else the one for the fewest points
// above v, shortened to v points. Empty when the table has neither.
std::vector<Maske> EigenerStart(int v, int t, int m);

// Every (v, t, m) the table holds a line for, for the tests and the benchmark.
std::vector<EigenesSystem> EigeneTafel();

// Writes a block as the table does: five characters, point p as digit p in base 36.
QString BlockAlsText(Maske block);
