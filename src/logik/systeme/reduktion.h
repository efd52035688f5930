// A ticket made smaller with its wins kept: rows are removed while every one of the 324,632
// possible draws in which the ticket had at least t hits still has at least t hits in one remaining
// row. The result is proven by going over all draws. The window and the command line both use this.
#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "core/reihe.h"
#include "systeme/suche.h"

struct Reduktionsauftrag {
  std::vector<Reihe> reihen;  // the ticket's rows as they stand (duplicates too)
  int t = 3;                  // wins from t hits on are kept (2 to 5)
  Suchoptionen suche;         // saat, millisekunden, schritte, abbrechen, fortschritt (laeufe, ziel unused)
};

struct Reduktionsergebnis {
  std::vector<Reihe> reihen;          // the rows that remain, in the ticket's order
  std::vector<std::size_t> behalten;  // their places in the ticket (from 0)
  std::size_t vorher = 0;             // the ticket's rows
  std::size_t einzeln = 0;            // rows left by removing them one by one in the ticket's order
  std::uint64_t gewinnZiehungen = 0;  // draws in which the ticket has at least t hits
  std::uint64_t geprueft = 0;         // draws gone over by the proof (all 324,632)
  bool bewiesen = false;              // each of them still has t hits in a remaining row
  bool abgebrochen = false;
  std::int64_t schritte = 0;
  double sekunden = 0;
};

// Why the order cannot be done, in a German sentence; empty when it can.
QString ReduktionPruefen(const Reduktionsauftrag& a);

// Removes as many rows as the search finds in its time (never fewer than one by one would) and
// proves the result; an unproven result is never handed out (then the rows are the ticket's own).
Reduktionsergebnis ScheinReduzieren(const Reduktionsauftrag& a);

// The plain method: the rows, in order, each removed when every draw it has t hits in has t hits in
// another row still there. The places of the rows that remain.
std::vector<std::size_t> EinzelnReduzieren(const std::vector<Maske>& reihen, int t);

// The independent proof: over all 324,632 draws, whether every draw with t hits in `vorher` has t
// hits in `nachher`; `gewinnZiehungen` receives how many draws have t hits in `vorher`.
bool ReduktionBeweisen(const std::vector<Maske>& vorher, const std::vector<Maske>& nachher, int t, std::uint64_t* gewinnZiehungen);

// "Von 1.000 Reihen bleiben 212 (788 entfernt, 394,00 € weniger Einsatz je Ziehung). Beweis: alle
// 324.632 möglichen Ziehungen geprüft – jede der 318.207 Ziehungen mit mindestens 3 Richtigen im
// Schein hat sie auch in einer verbliebenen Reihe."
QString ReduktionText(const Reduktionsergebnis& e, int t, double preisJeReihe);
