// What a set of rows wins over every possible draw: all C(35,5) = 324,632 draws counted exactly,
// with the fixed prizes of the classes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/geld.h"
#include "core/reihe.h"

struct Gewinnverteilung {
  std::uint64_t ziehungen = AlleReihenAnzahl;
  std::uint64_t reihen = 0;
  std::array<std::uint64_t, 6> mitKlasse{};     // [h], h = 3..5: draws in which some row has exactly h hits
  std::uint64_t mitGewinn = 0;                  // draws in which some row has 3 hits or more
  std::vector<std::uint64_t> nachGewinnreihen;  // [w]: draws in which exactly w rows win
  Geld summe;                                   // the prizes of all rows over all draws
  std::uint64_t hoechsteGewinnreihen = 0;       // the most rows that win in one draw
};
Gewinnverteilung GewinnverteilungBerechnen(const std::vector<Reihe>& reihen);

// The expected prizes of one draw (summe / ziehungen), rounded to ten-thousandths.
Geld ErwarteterGewinn(const Gewinnverteilung& g);
