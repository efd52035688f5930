// Plain reference methods, as straightforward as the rules read, to check the fast ones against.
#pragma once

#include <cstdint>
#include <vector>

#include "core/var_def.h"

#include <algorithm>
#include <array>
#include <bit>

namespace referenz {

// Every combination of k numbers (lexicographic) tested against every draw of von..bis.
inline std::vector<std::uint32_t> KombisZaehlen(int k, const std::vector<TZahlenMenge>& mengen, int von, int bis) {
  // Builds every k-combination of 1..MaxZahl in lexicographic order, starting from {1..k}. The
  // loop finds the rightmost position that has not reached its highest value, MaxZahl-(k-1-i),
  // raises it, and resets every later position to a run after it. Example with k = 2: after {1,
  // MaxZahl}, position 1 is at its top, so position 0 goes to 2 and the result is {2,3}. With k =
  // 0 there is one empty combination, and every draw contains it.
  std::vector<TZahlenMenge> kombis;
  std::vector<int> z(static_cast<std::size_t>(k));
  for (int i = 0; i < k; ++i) z[static_cast<std::size_t>(i)] = i + 1;
  for (;;) {
    TZahlenMenge m;
    for (int n : z) m.Einschliessen(n);
    kombis.push_back(m);
    int i = k - 1;
    while (i >= 0 && z[static_cast<std::size_t>(i)] == MaxZahl - (k - 1 - i)) --i;
    if (i < 0) break;
    ++z[static_cast<std::size_t>(i)];
    for (int j = i + 1; j < k; ++j) z[static_cast<std::size_t>(j)] = z[static_cast<std::size_t>(j - 1)] + 1;
  }
  // A combination counts a draw when intersecting it with the draw's set leaves it whole. mengen
  // is indexed by draw number, so it must hold an entry for each of von..bis.
  std::vector<std::uint32_t> anzahl(kombis.size(), 0);
  for (std::size_t c = 0; c < kombis.size(); ++c)
    for (int d = von; d <= bis; ++d)
      if ((kombis[c] & mengen[static_cast<std::size_t>(d)]) == kombis[c]) ++anzahl[c];
  return anzahl;
}

// The list-filling loop: from the highest (lowest) count, whole groups in table order, until more
// than 100 rows are written.
inline std::vector<std::uint32_t> Liste(const std::vector<std::uint32_t>& anzahl, bool haeufigste) {
  // Finds the highest (or lowest) count and walks away from it one count at a time, appending
  // every index that has that count. A group that crosses the 100 mark is written whole, so the
  // result can be well above 101 rows. Example: 90 rows counted 7 and 30 counted 6 give all 120
  // rows.
  std::vector<std::uint32_t> zeilen;
  std::int64_t m = haeufigste ? 0 : 10000000;
  for (auto a : anzahl) m = haeufigste ? std::max<std::int64_t>(m, a) : std::min<std::int64_t>(m, a);
  do {
    for (std::size_t c = 0; c < anzahl.size(); ++c)
      if (anzahl[c] == m) zeilen.push_back(static_cast<std::uint32_t>(c));
    m += haeufigste ? -1 : 1;
  } while (zeilen.size() <= 100);
  return zeilen;
}

// Every draw of five numbers (all 324,632, each as a bit mask, number n = bit n - 1).
inline std::vector<std::uint64_t> AlleZiehungen() {
  std::vector<std::uint64_t> alle;
  // The loops run in the same order as AlleReihenAlsZahlen, with bit a standing for number a+1, so
  // the i-th mask and the i-th row there are the same five numbers.
  for (int a = 0; a < 35; ++a)
    for (int b = a + 1; b < 35; ++b)
      for (int c = b + 1; c < 35; ++c)
        for (int d = c + 1; d < 35; ++d)
          for (int e = d + 1; e < 35; ++e)
            alle.push_back((std::uint64_t{1} << a) | (std::uint64_t{1} << b) | (std::uint64_t{1} << c) | (std::uint64_t{1} << d) |
                           (std::uint64_t{1} << e));
  return alle;
}

// The guarantee checked the plain way: every m-subset of the numbers that holds the bankers against
// every row. Returns the number of subsets without a row of t hits.
inline std::uint64_t UngedeckteGruppen(const std::vector<std::uint64_t>& reihen, std::uint64_t zahlen, std::uint64_t bank, int t, int m) {
  // Only numbers below bit 35 that are in zahlen but not among the bankers can fill a group. Each
  // group takes r of them, on top of all the bankers.
  std::vector<int> frei;
  for (int i = 0; i < 35; ++i)
    if ((zahlen >> i & 1) && !(bank >> i & 1)) frei.push_back(i);
  const int r = m - std::popcount(bank);
  std::uint64_t offen = 0;
  std::vector<int> w(static_cast<std::size_t>(r));
  for (int i = 0; i < r; ++i) w[static_cast<std::size_t>(i)] = i;
  const int n = static_cast<int>(frei.size());
  // If there are more bankers than m, or too few free numbers, no group can be formed and none is
  // open. Example: 10 numbers, 2 bankers, m = 5 gives r = 3 and n = 8, which is 56 groups.
  if (r < 0 || r > n) return 0;
  for (;;) {
    std::uint64_t gruppe = bank;
    for (int i : w) gruppe |= std::uint64_t{1} << frei[static_cast<std::size_t>(i)];
    bool gedeckt = false;
    // A group counts as covered once any single row shares at least t numbers with it.
    for (std::uint64_t reihe : reihen) gedeckt = gedeckt || std::popcount(reihe & gruppe) >= t;
    if (!gedeckt) ++offen;
    // This is the successor step of KombisZaehlen, run over indices 0..n-1, where position i tops
    // out at n-r+i. With r = 0 the bankers alone form a single group.
    int i = r - 1;
    while (i >= 0 && w[static_cast<std::size_t>(i)] == n - r + i) --i;
    if (i < 0) break;
    ++w[static_cast<std::size_t>(i)];
    for (int j = i + 1; j < r; ++j) w[static_cast<std::size_t>(j)] = w[static_cast<std::size_t>(j - 1)] + 1;
  }
  return offen;
}

// Every row against every draw: per draw the rows with 3, 4 and 5 hits.
struct EinfacheVerteilung {
  // These are indexed by hit count, and only 3..5 are filled: the number of draws in which at
  // least one row reaches that class.
  std::array<std::uint64_t, 6> mitKlasse{};
  std::uint64_t mitGewinn = 0;
  std::vector<std::uint64_t> nachGewinnreihen;
  std::int64_t summeRoh = 0;  // prizes in ten-thousandths
};
inline EinfacheVerteilung GewinneZaehlen(const std::vector<std::uint64_t>& reihen, const std::vector<std::uint64_t>& ziehungen) {
  EinfacheVerteilung v;
  v.nachGewinnreihen.assign(reihen.size() + 1, 0);
  for (std::uint64_t d : ziehungen) {
    int anzahl[6] = {};
    for (std::uint64_t r : reihen) ++anzahl[std::popcount(r & d)];
    // w is the number of winning rows in this draw, and it selects the nachGewinnreihen entry.
    const int w = anzahl[3] + anzahl[4] + anzahl[5];
    ++v.nachGewinnreihen[static_cast<std::size_t>(w)];
    if (w) ++v.mitGewinn;
    for (int h = 3; h <= 5; ++h)
      if (anzahl[h]) ++v.mitKlasse[static_cast<std::size_t>(h)];
    v.summeRoh += anzahl[3] * GewinnklasseFuer(3)->betrag.roh + anzahl[4] * GewinnklasseFuer(4)->betrag.roh +
                  anzahl[5] * GewinnklasseFuer(5)->betrag.roh;
  }
  while (v.nachGewinnreihen.size() > 1 && v.nachGewinnreihen.back() == 0) v.nachGewinnreihen.pop_back();
  return v;
}

// The filters as their words say, on a row of five ascending numbers and the draws before it
// (oldest first): no tables, no masks.
struct EinfacherFilter {
  // Each default lets every row of five ascending numbers from 1..35 pass: sums stay below 166,
  // spans below 35, and the lists hold every possible count.
  int summeVon = 0, summeBis = 1000, spanneVon = 0, spanneBis = 1000;
  std::vector<int> ungerade{0, 1, 2, 3, 4, 5}, niedrig{0, 1, 2, 3, 4, 5}, paare{0, 1, 2, 3, 4};
  int folge = 5, zehner = 5, endziffern = 1, ausLetzter = 5, ausLetztenH = 5, ausLetztenN = 1;
  bool nieGezogen = false, keineVier = false;
  int mitMindestens = 0;
  std::vector<int> mit, ohne;
};
// Works from plain counts. paare is the number of neighbours that differ by one, and folge is the
// longest such run. Example: {3,4,5,9,10} gives paare 3 and folge 3.
inline bool Besteht(const EinfacherFilter& f, const std::array<int, 5>& z, const std::vector<std::array<int, 5>>& vorher) {
  auto drin = [](const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); };
  int summe = 0, ungerade = 0, niedrig = 0, paare = 0, folge = 1, lauf = 1;
  for (int i = 0; i < 5; ++i) {
    summe += z[static_cast<std::size_t>(i)];
    ungerade += z[static_cast<std::size_t>(i)] % 2;
    niedrig += z[static_cast<std::size_t>(i)] <= 17;
    if (i > 0 && z[static_cast<std::size_t>(i)] == z[static_cast<std::size_t>(i - 1)] + 1) {
      ++paare;
      folge = std::max(folge, ++lauf);
    } else if (i > 0) {
      lauf = 1;
    }
  }
  // x/10 puts 1..9 into group 0 and 30..35 into group 3. ziffern collects the distinct last
  // digits.
  int gruppe[4] = {};
  std::vector<int> ziffern;
  for (int x : z) {
    ++gruppe[x / 10];
    if (!drin(ziffern, x % 10)) ziffern.push_back(x % 10);
  }
  if (summe < f.summeVon || summe > f.summeBis) return false;
  if (z[4] - z[0] < f.spanneVon || z[4] - z[0] > f.spanneBis) return false;
  if (!drin(f.ungerade, ungerade) || !drin(f.niedrig, niedrig) || !drin(f.paare, paare)) return false;
  if (folge > f.folge || *std::max_element(gruppe, gruppe + 4) > f.zehner || static_cast<int>(ziffern.size()) < f.endziffern) return false;
  auto gemeinsam = [&](const std::array<int, 5>& d) {
    int n = 0;
    for (int x : z)
      for (int y : d) n += x == y;
    return n;
  };
  // Only the most recent draw counts here, since vorher runs oldest first.
  if (!vorher.empty() && gemeinsam(vorher.back()) > f.ausLetzter) return false;
  std::vector<int> letzte;
  // Collects the union of the numbers in the last ausLetztenN draws, or in all of them if there
  // are fewer. With ausLetztenN = 0 the union is empty.
  for (std::size_t i = vorher.size() > static_cast<std::size_t>(f.ausLetztenN) ? vorher.size() - static_cast<std::size_t>(f.ausLetztenN)
                                                                               : 0;
       i < vorher.size(); ++i)
    for (int y : vorher[i])
      if (!drin(letzte, y)) letzte.push_back(y);
  int ausLetzten = 0;
  for (int x : z) ausLetzten += drin(letzte, x);
  if (ausLetzten > f.ausLetztenH) return false;
  // nieGezogen rejects a row equal to any earlier draw, and keineVier rejects one that shares four
  // or more numbers with any earlier draw.
  for (const auto& d : vorher) {
    if (f.nieGezogen && gemeinsam(d) == 5) return false;
    if (f.keineVier && gemeinsam(d) >= 4) return false;
  }
  int mit = 0;
  for (int x : z) mit += drin(f.mit, x);
  if (mit < f.mitMindestens) return false;
  for (int x : z)
    if (drin(f.ohne, x)) return false;
  return true;
}

// Every row of five numbers 1..35 in lexicographic order.
inline std::vector<std::array<int, 5>> AlleReihenAlsZahlen() {
  std::vector<std::array<int, 5>> alle;
  for (int a = 1; a <= 35; ++a)
    for (int b = a + 1; b <= 35; ++b)
      for (int c = b + 1; c <= 35; ++c)
        for (int d = c + 1; d <= 35; ++d)
          for (int e = d + 1; e <= 35; ++e) alle.push_back({a, b, c, d, e});
  return alle;
}

}  // namespace referenz
