/*
 * Applies filter sets to every possible row and to past draws. Row-only filters become lookup
 * tables (Tafeln) over each row's features, which AlleMerkmale computes once, so a row passes with
 * eight array reads; set filters test masks directly; history filters ask a Filterstand that is
 * fed draw by draw through Ziehen. Durchlass sweeps all rows against one state, Rueckblick walks a
 * state through a period and judges each draw before adding it, and FilterZaehlen joins both for
 * the texts and the binomial warning.
 */
#include "filter/filter.h"

#include <algorithm>

#include <QLocale>
#include <boost/math/distributions/binomial.hpp>

namespace {
// What the filters ask of a row, worked out once for every row.
struct Merkmale {
  std::uint8_t summe, spanne, ungerade, niedrig, folge, paare, zehner, endziffern;
};

// Works on the 0-based bit positions from Teilmengen::Punkte, each plus 1 for its number. Example
// {3,4,5,20,31}: summe 63, ungerade 3, niedrig 3, paare 2 (3-4, 4-5), folge 3, zehner 3 (3, 4, 5
// in group 0), endziffern 5 (digits 3,4,5,0,1), spanne 28. An empty mask gives all zeros.
Merkmale MerkmaleVon(Maske m) {
  int z[Teilmengen::MaxPunkte];
  const int n = Teilmengen::Punkte(m, z);
  Merkmale k{};
  int lauf = 1, laengster = n > 0 ? 1 : 0, gruppe[4] = {}, ziffern = 0;
  for (int i = 0; i < n; ++i) {
    const int zahl = z[i] + 1;
    k.summe = static_cast<std::uint8_t>(k.summe + zahl);
    k.ungerade = static_cast<std::uint8_t>(k.ungerade + (zahl & 1));
    k.niedrig = static_cast<std::uint8_t>(k.niedrig + (zahl <= 17));
    ++gruppe[zahl / 10];
    ziffern |= 1 << (zahl % 10);
    if (i > 0) {
      // A gap resets the run to 1; laengster starts at 1 for any non-empty row, so a row without
      // neighbours has folge 1.
      if (z[i] == z[i - 1] + 1) {
        ++k.paare;
        laengster = std::max(laengster, ++lauf);
      } else {
        lauf = 1;
      }
    }
  }
  k.spanne = static_cast<std::uint8_t>(n > 0 ? z[n - 1] - z[0] : 0);
  k.folge = static_cast<std::uint8_t>(laengster);
  k.zehner = static_cast<std::uint8_t>(*std::max_element(gruppe, gruppe + 4));
  k.endziffern = static_cast<std::uint8_t>(std::popcount(static_cast<unsigned>(ziffern)));
  return k;
}

// Filled once, on the first call (C++ makes this one-time initialisation thread-safe), in
// AlleReihen order, so an index is a row's rank.
const std::vector<Merkmale>& AlleMerkmale() {
  static const std::vector<Merkmale> alle = [] {
    std::vector<Merkmale> a;
    a.reserve(AlleReihenAnzahl);
    for (Maske r : AlleReihen()) a.push_back(MerkmaleVon(r));
    return a;
  }();
  return alle;
}

// The filters that depend on the row alone, as tables over each feature's values.
struct Tafeln {
  std::array<bool, 256> summe{}, spanne{}, ungerade{}, niedrig{}, folge{}, paare{}, zehner{}, endziffern{};
  // For each value a feature byte can take, whether it passes; an absent filter lets all 256 pass.
  // Bit-mask filters accept w only below 8, the width of their mask. folge and zehner are upper
  // bounds, endziffern a lower bound.
  explicit Tafeln(const Filtersatz& f) {
    for (int w = 0; w < 256; ++w) {
      const auto i = static_cast<std::size_t>(w);
      summe[i] = !f.summe || (w >= f.summe->first && w <= f.summe->second);
      spanne[i] = !f.spanne || (w >= f.spanne->first && w <= f.spanne->second);
      ungerade[i] = !f.ungerade || (w < 8 && (*f.ungerade >> w & 1u));
      niedrig[i] = !f.niedrig || (w < 8 && (*f.niedrig >> w & 1u));
      folge[i] = !f.folge || w <= *f.folge;
      paare[i] = !f.paare || (w < 8 && (*f.paare >> w & 1u));
      zehner[i] = !f.zehner || w <= *f.zehner;
      endziffern[i] = !f.endziffern || w >= *f.endziffern;
    }
  }
  bool Besteht(const Merkmale& m) const {
    return summe[m.summe] && spanne[m.spanne] && ungerade[m.ungerade] && niedrig[m.niedrig] && folge[m.folge] && paare[m.paare] &&
           zehner[m.zehner] && endziffern[m.endziffern];
  }
};

bool GeschichteBesteht(const Filtersatz& f, Maske reihe, const Filterstand& s) {
  if (f.ausLetzter && std::popcount(reihe & s.letzte) > *f.ausLetzter) return false;
  // first is the allowed count h; the n of the last n draws acts only through the state's letzteN.
  if (f.ausLetzten && std::popcount(reihe & s.letzteN) > f.ausLetzten->first) return false;
  if (f.nieGezogen && s.Gezogen(reihe)) return false;
  if (f.keineVier && s.VierGezogen(reihe)) return false;
  return true;
}

bool MengenBesteht(const Filtersatz& f, Maske reihe) {
  // mit needs at least first of the numbers in second; any number of ohne refuses the row, and an
  // ohne of 0 refuses none.
  if (f.mit && std::popcount(reihe & f.mit->second) < f.mit->first) return false;
  return (reihe & f.ohne) == 0;
}

// The ring length the state is built with: the n of ausLetzten but at least 1, or 1 without that
// filter.
int LetzteN(const Filtersatz& f) { return f.ausLetzten ? std::max(1, f.ausLetzten->second) : 1; }
}  // namespace

bool Filtersatz::Leer() const { return *this == Filtersatz{}; }

Filterstand::Filterstand() : gezogen((AlleReihenAnzahl + 63) / 64, 0), vierer((Teilmengen::Binom(MaxZahl, 4) + 63) / 64, 0) {}

Filterstand Filterstand::Nach(const std::vector<TGewZahlen>& ziehungen, int bis, int letzte) {
  Filterstand s;
  // n is set before the first Ziehen because the ring grows up to n entries; a bis past the list
  // stops at its end, and -1 replays nothing.
  s.n = std::max(1, letzte);
  for (int i = 0; i <= bis && i < static_cast<int>(ziehungen.size()); ++i)
    s.Ziehen(ZahlenAlsMaske(ziehungen[static_cast<std::size_t>(i)].GZ));
  return s;
}

void Filterstand::Ziehen(Maske ziehung) {
  letzte = ziehung;
  // The last n draws in a ring, with how often each number is in them.
  if (verlauf.size() < static_cast<std::size_t>(n)) {
    verlauf.push_back(ziehung);
  } else {
    // With the ring full, the oldest draw is overwritten and platz_ moves on; each of its numbers
    // loses a count, and its bit leaves letzteN when no draw in the window holds it.
    const Maske alt = verlauf[platz_];
    verlauf[platz_] = ziehung;
    platz_ = (platz_ + 1) % verlauf.size();
    for (Maske m = alt; m; m &= m - 1)
      if (--anzahl_[static_cast<std::size_t>(std::countr_zero(m))] == 0) letzteN &= ~(m & (~m + 1));
  }
  for (Maske m = ziehung; m; m &= m - 1) ++anzahl_[static_cast<std::size_t>(std::countr_zero(m))];
  // Set after the removal, so a number in both the old and the new draw stays in letzteN.
  letzteN |= ziehung;
  // Only a draw of exactly ZahlenJeReihe numbers marks its row and its four-number subsets; the
  // window above still takes it.
  if (std::popcount(ziehung) != ZahlenJeReihe) return;  // a damaged record is no row
  const std::uint32_t r = Teilmengen::Rang(ziehung);
  gezogen[r >> 6] |= std::uint64_t{1} << (r & 63);
  // Dropping each lowest set bit in turn gives one four-number subset per number of the draw, each
  // marked by its rank.
  for (Maske m = ziehung; m; m &= m - 1) {
    const std::uint32_t q = Teilmengen::Rang(ziehung & ~(m & (~m + 1)));
    vierer[q >> 6] |= std::uint64_t{1} << (q & 63);
  }
}

bool Filterstand::VierGezogen(Maske reihe) const {
  // The four numbers left when one of the five goes.
  for (Maske m = reihe; m; m &= m - 1) {
    const std::uint32_t q = Teilmengen::Rang(reihe & ~(m & (~m + 1)));
    if (vierer[q >> 6] >> (q & 63) & 1u) return true;
  }
  return false;
}

bool Besteht(const Filtersatz& f, Maske reihe, const Filterstand& stand) {
  // Builds the tables anew on each call; Durchlass builds them once for the whole sweep.
  if (std::popcount(reihe) != ZahlenJeReihe) return false;
  return Tafeln(f).Besteht(MerkmaleVon(reihe)) && MengenBesteht(f, reihe) && GeschichteBesteht(f, reihe, stand);
}

std::vector<std::uint64_t> Durchlass(const Filtersatz& f, const Filterstand& stand) {
  const Tafeln t(f);
  const auto& reihen = AlleReihen();
  const auto& merkmale = AlleMerkmale();
  std::vector<std::uint64_t> bits((AlleReihenAnzahl + 63) / 64, 0);
  // Set and history checks are skipped when the set has none of them, leaving only the table reads
  // per row.
  const bool mengen = f.mit || f.ohne, geschichte = f.BrauchtHistorie();
  for (std::uint32_t r = 0; r < AlleReihenAnzahl; ++r) {
    if (!t.Besteht(merkmale[r])) continue;
    if (mengen && !MengenBesteht(f, reihen[r])) continue;
    if (geschichte && !GeschichteBesteht(f, reihen[r], stand)) continue;
    bits[r >> 6] |= std::uint64_t{1} << (r & 63);
  }
  return bits;
}

std::vector<std::uint64_t> DurchlassNachHistorie(const Filtersatz& f, const std::vector<TGewZahlen>& ziehungen, int bis) {
  if (bis == -2) bis = static_cast<int>(ziehungen.size()) - 1;
  // Without history filters the state stays empty (-1) instead of replaying every draw.
  return Durchlass(f, Filterstand::Nach(ziehungen, f.BrauchtHistorie() ? bis : -1, LetzteN(f)));
}

std::uint64_t ZaehleBits(const std::vector<std::uint64_t>& bits) {
  std::uint64_t n = 0;
  for (std::uint64_t w : bits) n += static_cast<std::uint64_t>(std::popcount(w));
  return n;
}

std::pair<std::uint64_t, std::uint64_t> Rueckblick(const Filtersatz& f, const std::vector<TGewZahlen>& ziehungen, int von, int bis) {
  const int n = static_cast<int>(ziehungen.size());
  von = std::max(von, 0);
  bis = std::min(bis, n - 1);
  if (bis < von) return {0, 0};
  const Tafeln t(f);
  const auto& merkmale = AlleMerkmale();
  // Each draw judged by what was drawn before it: the state walks along.
  Filterstand stand = Filterstand::Nach(ziehungen, f.BrauchtHistorie() ? von - 1 : -1, LetzteN(f));
  std::uint64_t bestanden = 0;
  for (int i = von; i <= bis; ++i) {
    const Maske d = ZahlenAlsMaske(ziehungen[static_cast<std::size_t>(i)].GZ);
    if (std::popcount(d) == ZahlenJeReihe && t.Besteht(merkmale[Teilmengen::Rang(d)]) && MengenBesteht(f, d) &&
        GeschichteBesteht(f, d, stand))
      ++bestanden;
    if (f.BrauchtHistorie()) stand.Ziehen(d);
  }
  return {bestanden, static_cast<std::uint64_t>(bis - von + 1)};
}

Filterzahlen FilterZaehlen(const Filtersatz& f, const std::vector<TGewZahlen>& ziehungen, int von, int bis) {
  Filterzahlen z;
  // The row count uses the state after every draw of the list, whatever von and bis are; the
  // back-test builds its own state.
  const Filterstand jetzt = Filterstand::Nach(ziehungen, f.BrauchtHistorie() ? static_cast<int>(ziehungen.size()) - 1 : -1, LetzteN(f));
  z.reihen = ZaehleBits(Durchlass(f, jetzt));
  const auto [bestanden, alle] = Rueckblick(f, ziehungen, von, bis);
  z.ziehungen = bestanden;
  z.ziehungenGesamt = alle;
  return z;
}

bool Filterzahlen::SchliesstZiehungenAus() const {
  // Under fair draws the passing draws follow Binomial(draws, share of rows): far below means a
  // count that chance gives in less than 1 % of periods.
  if (ziehungenGesamt == 0 || reihen == 0 || reihen == AlleReihenAnzahl) return false;
  const boost::math::binomial_distribution<double> fair(static_cast<double>(ziehungenGesamt), AnteilReihen());
  return boost::math::cdf(fair, static_cast<double>(ziehungen)) < 0.01;
}

QString FilterWahrheit() { return QStringLiteral("Ein Filter ändert, welche Reihen Sie spielen, nicht die Gewinnchance einer Reihe."); }

QString FilterZahlenText(const Filterzahlen& z) {
  // A fixed German locale, so the figures read the same under any system locale; the draw sentence
  // is added only for a non-empty period.
  const QLocale de(QLocale::German, QLocale::Germany);
  QString text = QStringLiteral("%1 von %2 Reihen bestehen die Filter (%3 %).")
                     .arg(de.toString(static_cast<qulonglong>(z.reihen)), de.toString(static_cast<qulonglong>(AlleReihenAnzahl)),
                          de.toString(z.AnteilReihen() * 100.0, 'f', 2));
  if (z.ziehungenGesamt > 0)
    text += QStringLiteral(" Von den %1 Ziehungen des Zeitraums hätten %2 bestanden (%3 %).")
                .arg(de.toString(static_cast<qulonglong>(z.ziehungenGesamt)), de.toString(static_cast<qulonglong>(z.ziehungen)),
                     de.toString(z.AnteilZiehungen() * 100.0, 'f', 2));
  return text;
}

QString FilterWarnung(const Filterzahlen& z) {
  if (!z.SchliesstZiehungenAus()) return {};
  return QStringLiteral(
      "Die Filter lassen deutlich weniger der wirklich gezogenen Reihen durch als Reihen überhaupt: sie schließen Ziehungen aus, die "
      "wirklich vorkommen.");
}
