// Reduced systems for the player: the chosen numbers and bankers, the guarantee "t Richtige, wenn m
// der gezogenen Zahlen unter Ihren v Zahlen sind", a system as small as the search finds in its
// time, proven before it is handed out, beside the best known size or a lower bound. The window
// and the command line both use this.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include "core/reihe.h"
#include "systeme/bekannt.h"
#include "systeme/beweis.h"
#include "systeme/suche.h"

struct Systemauftrag {
  Maske zahlen = 0;  // the chosen numbers, bankers included
  Maske bank = 0;    // the bankers: in every row
  int t = 3, m = 3;
  Suchoptionen suche;
  // The rows the system may use (the player's filters): a bit per row of 1..35 by its rank, as
  // AlleReihen() orders them; empty: every row.
  std::vector<std::uint64_t> erlaubt;
};

// Why the order cannot be built, in a German sentence; nothing when it can.
std::optional<QString> AuftragPruefen(const Systemauftrag& a);

struct Systemergebnis {
  std::vector<Reihe> reihen;  // each ascending, the rows by their numbers
  Beweis beweis;
  std::size_t gierig = 0;                  // the greedy start's size
  std::optional<BekannteGroesse> bekannt;  // the best known size of the same kind (no bankers, no filter, m = t)
  std::optional<std::size_t> eigenes;      // the size of Kelvaro's own best system of the kind (no bankers, no filter)
  std::uint64_t untere = 0;                // a lower bound for every system of the kind (0: none applies)
  bool schoenheim = true;                  // the bound is Schönheim's, else the counting bound
  bool abgebrochen = false;
  std::int64_t schritte = 0;
  double sekunden = 0;
};
// Builds and proves the system (never offers one whose proof fails: then `reihen` is empty).
Systemergebnis SystemBauen(const Systemauftrag& a);

// "3 Richtige, wenn 3 der gezogenen Zahlen unter Ihren 12 Zahlen sind" (with bankers: "..., darunter
// Ihre 2 Bankzahlen").
QString GarantieText(int t, int m, int v, int bankzahlen);
// "Beweis: alle 220 Dreiergruppen Ihrer 12 Zahlen geprüft – jede hat in mindestens einer Reihe 3 Richtige."
QString BeweisText(const Beweis& b, int t, int m, int v, int bankzahlen);
// "bekannt beste Größe: 29 Reihen" or "Untergrenze (Schönheim): 27 Reihen".
QString GroessenText(const Systemergebnis& e);
// "12 Zahlen: 792 Reihen im Vollsystem"
std::uint64_t Vollsystem(int v, int bankzahlen);
