// A system for a budget: at most R rows of the player's numbers that serve as many of the m-groups of
// those numbers as they can ("t Richtige in 86,4 % aller Vierergruppen Ihrer 20 Zahlen"), the share
// proven by counting all groups, beside the bound min(1, R · g / C(v, m)) (g: the groups one row can
// serve) and never below a plain greedy choice of the same number of rows.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include "core/reihe.h"
#include "systeme/beweis.h"
#include "systeme/systeme.h"

struct Budgetergebnis {
  std::vector<Reihe> reihen;
  Beweis beweis;              // geprueft: all groups, abgedeckt: those a row serves (counted by the proof)
  std::uint64_t gierig = 0;   // groups the plain greedy choice of as many rows serves
  std::uint64_t jeReihe = 0;  // g: the groups one row can serve
  double schranke = 0;        // min(1, R · g / groups)
  bool abgebrochen = false;
  std::int64_t schritte = 0;
  double sekunden = 0;
  double Anteil() const { return beweis.geprueft ? static_cast<double>(beweis.abgedeckt) / static_cast<double>(beweis.geprueft) : 0; }
};

// Why a budget of `reihen` rows cannot be built for the order, in German; empty when it can.
QString BudgetPruefen(const Systemauftrag& a, std::size_t reihen);

// At most `reihen` rows for the order's numbers, bankers in every row, serving as many groups as the
// search finds in its time.
Budgetergebnis BudgetSystemBauen(const Systemauftrag& a, std::size_t reihen);

// The size of the full guarantee beside a budget: the best known size of the kind (no bankers, m = t).
std::optional<std::uint64_t> VolleGarantie(const Systemauftrag& a);

// "3 Richtige in 86,4 % aller Vierergruppen Ihrer 20 Zahlen – 4.180 von 4.845 geprüft"
QString AbdeckungsText(const Budgetergebnis& e, int t, int m, int v);
