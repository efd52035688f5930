// Filters on rows of five numbers: what the player asks of the rows he plays (a sum in a range, so
// many odd numbers, no long runs, ...), all of which must hold. Counted exactly over all 324,632
// rows, and over the draws of a period as they would have fared when they were drawn (the
// back-test). A filter changes which rows are played, never the chance of any row.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "core/reihe.h"
#include "core/var_def.h"

struct Filtersatz {
  using Bereich = std::pair<int, int>;
  std::optional<Bereich> summe;                   // the sum of the five numbers, from .. to
  std::optional<Bereich> spanne;                  // largest - smallest, from .. to
  std::optional<std::uint8_t> ungerade;           // allowed counts of odd numbers: bit c for count c (0..5)
  std::optional<std::uint8_t> niedrig;            // allowed counts of numbers 1..17: bit c for count c
  std::optional<int> folge;                       // the longest run of consecutive numbers at most this
  std::optional<std::uint8_t> paare;              // allowed counts of neighbour pairs (n, n + 1): bit c (0..4)
  std::optional<int> zehner;                      // at most this many from one group 1-9, 10-19, 20-29, 30-35
  std::optional<int> endziffern;                  // at least this many different last digits
  std::optional<int> ausLetzter;                  // at most this many numbers of the last draw
  std::optional<std::pair<int, int>> ausLetzten;  // at most h (first) numbers of the last n (second) draws
  bool nieGezogen = false;                        // never drawn as a whole row before
  bool keineVier = false;                         // no four of its numbers ever drawn together
  std::optional<std::pair<int, Maske>> mit;       // at least so many (first) of these numbers (second)
  Maske ohne = 0;                                 // none of these numbers

  bool Leer() const;
  bool BrauchtHistorie() const { return ausLetzter || ausLetzten || nieGezogen || keineVier; }
  bool operator==(const Filtersatz&) const = default;
};

// What the history-dependent filters know at one moment: the last draw, the numbers of the last n
// draws, every row and every four numbers drawn so far.
class Filterstand {
 public:
  Filterstand();
  // The state after the draws 0..bis of the list (bis = -1: before any draw).
  static Filterstand Nach(const std::vector<TGewZahlen>& ziehungen, int bis, int letzte);
  void Ziehen(Maske ziehung);          // one more draw
  Maske letzte = 0;                    // the last draw
  Maske letzteN = 0;                   // the numbers of the last n draws
  int n = 1;                           // n of "the last n draws"
  std::vector<Maske> verlauf;          // the last n draws, a ring
  std::vector<std::uint64_t> gezogen;  // a bit per row (rank) drawn
  std::vector<std::uint64_t> vierer;   // a bit per four numbers (rank among 4-subsets) drawn together
  bool Gezogen(Maske reihe) const {
    const std::uint32_t r = Teilmengen::Rang(reihe);
    return (gezogen[r >> 6] >> (r & 63) & 1u) != 0;
  }
  bool VierGezogen(Maske reihe) const;

 private:
  std::size_t platz_ = 0;         // the ring's oldest draw
  std::array<int, 64> anzahl_{};  // per number (bit): in how many of the last n draws
};

// Whether a row passes every filter of the set (the history filters against the state).
bool Besteht(const Filtersatz& f, Maske reihe, const Filterstand& stand);

// A bit per row of all 324,632 (rank order, as AlleReihen()) for the rows that pass.
std::vector<std::uint64_t> Durchlass(const Filtersatz& f, const Filterstand& stand);
std::uint64_t ZaehleBits(const std::vector<std::uint64_t>& bits);

// The rows that pass after the draws 0..bis of the list (-2: all of them, the state the player
// plays in now).
std::vector<std::uint64_t> DurchlassNachHistorie(const Filtersatz& f, const std::vector<TGewZahlen>& ziehungen, int bis = -2);

struct Filterzahlen {
  std::uint64_t reihen = 0;           // rows passing, of AlleReihenAnzahl
  std::uint64_t ziehungen = 0;        // draws of the period that would have passed
  std::uint64_t ziehungenGesamt = 0;  // draws of the period
  double AnteilReihen() const { return static_cast<double>(reihen) / AlleReihenAnzahl; }
  double AnteilZiehungen() const { return ziehungenGesamt ? static_cast<double>(ziehungen) / static_cast<double>(ziehungenGesamt) : 0; }
  // The back-test lets through far fewer draws than the filters let through rows: the filters
  // shut out draws that really occur.
  bool SchliesstZiehungenAus() const;
};
// The rows passing after the period's last draw (bis) and the back-test over the draws von..bis,
// each judged by what was drawn before it; an empty period (bis < von) counts the rows after all
// draws.
Filterzahlen FilterZaehlen(const Filtersatz& f, const std::vector<TGewZahlen>& ziehungen, int von, int bis);
// The back-test alone.
std::pair<std::uint64_t, std::uint64_t> Rueckblick(const Filtersatz& f, const std::vector<TGewZahlen>& ziehungen, int von, int bis);

// The sentences shown beside the counts.
QString FilterWahrheit();  // "Ein Filter ändert, welche Reihen Sie spielen, nicht die Gewinnchance einer Reihe."
QString FilterWarnung(const Filterzahlen& z);
QString FilterZahlenText(const Filterzahlen& z);
