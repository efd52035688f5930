// What the player's tickets won in draws that have just come (an import, a download, a typed draw,
// a change another Kelvaro made): for each ticket and each new draw its wins by class and their sum
// with the player's share, and the one short summary the window and kelvaro-cli show.
#pragma once

#include <array>
#include <vector>

#include <QString>
#include <QStringList>

#include "core/geld.h"
#include "core/schein.h"
#include "core/var_def.h"

struct ScheinGewinne {
  QString name;  // the ticket's file name without its folder and extension
  struct Ziehung {
    double datum = 0;
    std::array<int, 6> klassen{};  // rows with 3, 4, 5 hits at [3], [4], [5]
    Geld gewinn;
  };
  std::vector<Ziehung> gewonnen;  // the new draws in which it won, oldest first
  Geld summe;                     // all its wins in the new draws
  std::optional<Geld> anteil;     // the player's share of them (a ticket shared among others)
  int antGes = 1, antMeine = 1;
};

struct NeueGewinne {
  std::vector<double> ziehungen;       // the dates of the new draws, oldest first
  std::vector<ScheinGewinne> scheine;  // every ticket looked at, in the order given
  bool Gewonnen() const;
  // The summary: which ticket won what on which date, or that nothing was won; one sentence or
  // line each.
  QString Text() const;
  // One line for a desktop notification.
  QString Kurz() const;
};

// The draws after `seit` (days since 30.12.1899, exclusive) in `liste`, checked against each
// ticket (its name and its rows with their shares).
NeueGewinne NeueGewinneErmitteln(const std::vector<std::pair<QString, Schein>>& scheine, const std::vector<TGewZahlen>& liste, double seit);
