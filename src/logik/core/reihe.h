// A tip row and a ticket: the one form in which rows travel between the parts of the program (the
// windows, the engines, the files and the command line). Sets of numbers (the player's numbers,
// bankers) are masks of 1..35: number n is bit n - 1.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <QString>

#include "core/teilmengen.h"
#include "core/var_def.h"

inline Maske ZahlAlsMaske(int n) { return Maske{1} << (n - 1); }
// The numbers of 1..35 among these values as a set; other values are not members.
template <class Z>
Maske ZahlenAlsMaske(const Z& zahlen) {
  Maske m = 0;
  for (auto z : zahlen)
    if (z >= 1 && z <= MaxZahl) m |= ZahlAlsMaske(static_cast<int>(z));
  return m;
}
// The members in ascending order.
std::vector<int> MaskeAlsZahlen(Maske m);
// "3,7,19" (the members joined by the separator).
QString MaskeAlsText(Maske m, QChar trenner = QLatin1Char(','));
// The members 1..35 of a number set.
inline Maske MengeAlsMaske(const TZahlenMenge& m) { return (m.w[0] >> 1) & ((Maske{1} << MaxZahl) - 1); }

// What makes values no row; the positions count from 1.
struct Reihenfehler {
  enum class Art : std::uint8_t { Anzahl, Bereich, Doppelt };
  Art art = Art::Anzahl;
  int anzahl = 0;      // Anzahl: how many values there were
  int stelle = 0;      // Bereich: the position of the first value outside 1..35; Doppelt: the first of the two
  int zweite = 0;      // Doppelt: the position of its repetition
  long long wert = 0;  // Bereich: that value
  // "sechs Zahlen statt fünf", "die 5. Zahl, 57, liegt nicht zwischen 1 und 35", "die 2. und die 4. Zahl sind gleich"
  QString Text() const;
};

// Five different numbers of 1..35, in the order they were given (a ticket file keeps its order).
class Reihe {
 public:
  // The one check every row passes where it enters the program.
  static std::optional<Reihe> Aus(std::span<const long long> werte, Reihenfehler* fehler = nullptr);
  static std::optional<Reihe> Aus(std::initializer_list<int> werte, Reihenfehler* fehler = nullptr);
  // A set of exactly five numbers of 1..35, ascending (the systems and the filters count with sets).
  static Reihe AusMaske(Maske m);

  const std::array<std::uint8_t, ZahlenJeReihe>& Zahlen() const { return zahlen_; }
  std::uint8_t operator[](int i) const { return zahlen_[static_cast<std::size_t>(i)]; }
  Maske AlsMaske() const { return ZahlenAlsMaske(zahlen_); }
  TZahlenMenge AlsMenge() const;
  // "1,7,19,28,33" in the row's order.
  QString Text(QChar trenner = QLatin1Char(',')) const;
  auto operator<=>(const Reihe&) const = default;

 private:
  Reihe() = default;  // a row is made only by the check (or from a set of five)
  std::array<std::uint8_t, ZahlenJeReihe> zahlen_{};
};
static_assert(sizeof(Reihe) == ZahlenJeReihe);

// A ticket: its rows and the share counts of a syndicate ticket (the player's own of the total),
// named by its file or by what made it.
struct Schein {
  QString name;
  std::vector<Reihe> reihen;
  std::uint16_t antGes = 1;
  std::uint16_t antMeine = 1;
};

// The masks of rows, for the engines that count with sets.
std::vector<Maske> ReihenAlsMasken(const std::vector<Reihe>& reihen);
std::vector<Reihe> MaskenAlsReihen(const std::vector<Maske>& masken);
