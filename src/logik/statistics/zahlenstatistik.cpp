/*
 * Thin helpers over the shared draw store: the draws' number sets, a process-wide count array,
 * clamping of periods, counts per period, absence runs and two sort orders. Haeufigkeit is one
 * static array that both StatistikStart and TeilStatistik overwrite, so a reference to it holds
 * only until the next such call. StatistikAnmelden makes list changes reset it to the store's
 * counts.
 */
#include "zahlenstatistik.h"

#include <algorithm>

#include "core/ziehungen.h"

namespace {
bool Gueltig(int n) { return n >= 1 && n <= MaxZahl; }
}  // namespace

const std::vector<TZahlenMenge>& GZMengen() { return Ziehungen().Basis().mengen; }

Zaehlung& Haeufigkeit() {
  static Zaehlung zaehlung{};
  return zaehlung;
}

// Clamps to 0..n-1: (-3, 500, 100) gives (0, 99). For n = 0 the end is -1, so loops over the
// period do nothing.
std::pair<int, int> Zeitraum(int von, int bis, int n) { return {std::max(von, 0), std::min(bis, n - 1)}; }

void StatistikAnmelden() {
  // The static initialiser connects the signal only once, however often this is called.
  static const bool angemeldet = [] {
    QObject::connect(&Ziehungen(), &TZiehungsListe::Geaendert, &Ziehungen(), &StatistikStart);
    return true;
  }();
  (void)angemeldet;
}

std::uint64_t StatistikStand() { return Ziehungen().Basis().stand; }

void StatistikStart() {
  // The store keeps the sets and the counts current; the counts shown start from the whole list.
  Haeufigkeit() = Ziehungen().Basis().anzahl;
}

const Zaehlung& TeilStatistik(int von, int bis) {
  const auto& liste = Ziehungen().Liste();
  Zaehlung& h = Haeufigkeit();
  h.fill(0);
  const auto [a, b] = Zeitraum(von, bis, static_cast<int>(liste.size()));
  // Counts each valid entry of GZ, so values outside 1..MaxZahl are skipped.
  for (int d = a; d <= b; ++d)
    for (std::uint8_t n : liste[static_cast<std::size_t>(d)].GZ)
      if (Gueltig(n)) ++h[n];
  return h;
}

Zaehlung Ausgeblieben(int von, int bis) {
  const auto& mengen = GZMengen();
  Zaehlung abwesend{};
  const auto [a, b] = Zeitraum(von, bis, static_cast<int>(mengen.size()));
  for (int n = 1; n <= MaxZahl; ++n) {
    int zaehler = 0;
    // Counts back from the end of the period until the number appears; a number absent from the
    // whole period gets the period's length, b - a + 1.
    for (int d = b; d >= a && !mengen[static_cast<std::size_t>(d)].Enthaelt(n); --d) ++zaehler;
    abwesend[n] = zaehler;
  }
  return abwesend;
}

std::vector<std::pair<int, int>> AusgebliebenReihenfolge(const Zaehlung& abwesend) {
  std::vector<std::pair<int, int>> folge;
  for (int n = 1; n <= MaxZahl; ++n) folge.emplace_back(n, abwesend[n]);
  // Longest absence first; stable sorting keeps ties in ascending number order.
  std::stable_sort(folge.begin(), folge.end(), [](const auto& x, const auto& y) { return x.second > y.second; });
  return folge;
}

std::array<int, MaxZahl> ZaehlReihenfolge(const Zaehlung& zaehlung) {
  std::array<int, MaxZahl> folge;
  for (int n = 1; n <= MaxZahl; ++n) folge[static_cast<std::size_t>(n - 1)] = n;
  // Least frequent first, ties in ascending number order; the count array is indexed by the number
  // itself, 1..MaxZahl.
  std::stable_sort(folge.begin(), folge.end(), [&](int x, int y) { return zaehlung[x] < zaehlung[y]; });
  return folge;
}
