/*
 * Draws distinct random rows of five numbers for the player's tip, either from a weighted pool of
 * free numbers or, under filters, from the ranked list of every possible row. TZufallsAuswahl
 * holds the bankers, quota killers and favourites that Topf and the filter grouping read. Both
 * generators reseed TZufall at the start of each run, reject duplicates through a bitmap over row
 * indices and report progress through Meldetakt. Only after all n rows are found do they move the
 * rows and the per-number counts into the caller's result. A seed set by ZufallsSaatFestlegen
 * replaces the clock for every later run until it is cleared with nullopt.
 */
#include "zufallsgenerator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>

#include <QStringList>

#include "core/kombiindex.h"
#include "core/reihe.h"
#include "statistics/kombinationen.h"
#include "tools/binomial.h"

namespace {
// A function-local static, so the fixed seed exists on first use; nullopt means the seed comes
// from the clock.
std::optional<std::uint32_t>& FesteSaat() {
  static std::optional<std::uint32_t> saat;
  return saat;
}

// Both generators refuse more rows than the pool with the bankers and killers holds.
std::optional<Meldung> KeineChance(const TZufallsAuswahl& auswahl, std::int64_t n) {
  const int b = auswahl.Anzahl(Gruppe::Bank), k = auswahl.Anzahl(Gruppe::Killer);
  // The free numbers are MaxZahl minus bankers and killers, and each row still needs ZahlenJeReihe
  // - b of them: with 35 numbers, 2 bankers and 3 killers there are 30 over 3 = 4060 distinct
  // rows, so n = 4061 is refused. Favourites count once here, since their second copy in the pool
  // adds no new row.
  if (n <= NueberK(MaxZahl - b - k, ZahlenJeReihe - b)) return std::nullopt;
  return Meldung{MeldungsArt::Fehler, QStringLiteral("Ihre \"Manipulationen\" lassen dem Zufall keine Chance, ") + QString::number(n) +
                                          QStringLiteral(" Tippreihen zu bilden.") + CRCR + QStringLiteral("ich muss abbrechen.")};
}

// Tells the caller how many rows there are, every 20 ms at most (the clock read only every 1024
// rows); false when the caller cancels.
class Meldetakt {
 public:
  explicit Meldetakt(const std::function<bool(std::int64_t)>& zwischendurch) : zwischendurch_(zwischendurch) {}
  bool Weiter(std::size_t reihen) {
    // The counter is tested first, so the clock is read on only one call in 1024; without a
    // callback every call continues.
    if (!zwischendurch_ || (++schritt_ & 1023u) != 0 || Uhr::now() < naechste_) return true;
    // A cancel is passed on at once; the next report time is set only after the callback returns,
    // so a slow callback does not cause reports back to back.
    if (!zwischendurch_(static_cast<std::int64_t>(reihen))) return false;
    naechste_ = Uhr::now() + std::chrono::milliseconds(20);
    return true;
  }

 private:
  using Uhr = std::chrono::steady_clock;
  // Held by reference: a Meldetakt must not outlive the std::function given to its constructor,
  // here always the generator's own parameter.
  const std::function<bool(std::int64_t)>& zwischendurch_;
  // The first report comes no earlier than 20 ms after construction.
  Uhr::time_point naechste_ = Uhr::now() + std::chrono::milliseconds(20);
  std::uint32_t schritt_ = 0;
};

// The counts of the numbers drawn, then the rows handed over.
void Abschliessen(ZufallsErgebnis& neu, ZufallsErgebnis& ergebnis) {
  // Counts are taken from the finished rows only; a cancelled or refused run never gets here, so
  // the caller's rows and counts stay as they were.
  for (const auto& r : neu.Zufreihen)
    for (std::uint8_t z : r.Zahlen()) ++neu.NrCount[z];
  ergebnis = std::move(neu);
}
}  // namespace

void ZufallsSaatFestlegen(std::optional<std::uint32_t> saat) { FesteSaat() = saat; }

void TZufall::NeuSaeen() {
  if (FesteSaat()) {
    // With a fixed seed every run starts from the same state, so the same selection and n give the
    // same rows.
    zustand_ = *FesteSaat();
    return;
  }
  const auto takt = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  const std::uint32_t ausgabe = Naechste(0xFFFFFFFFu);
  // The 64-bit tick count is folded to 32 bits by xoring its halves before the state's output is
  // mixed in.
  zustand_ = static_cast<std::uint32_t>(takt ^ (takt >> 32)) ^ ausgabe;
}

const TZahlenMenge& TZufallsAuswahl::Menge(Gruppe g) const {
  // Any group other than Bank and Killer falls through to the favourites.
  return g == Gruppe::Bank ? BZGewaehlt : g == Gruppe::Killer ? KillGewaehlt : FavGewaehlt;
}

std::vector<int> TZufallsAuswahl::Mitglieder(Gruppe g) const {
  std::vector<int> z;
  for (int n = 1; n <= MaxZahl; ++n)
    if (Menge(g).Enthaelt(n)) z.push_back(n);
  return z;
}

std::optional<Gruppe> TZufallsAuswahl::GruppeVon(int n) const {
  for (Gruppe g : {Gruppe::Bank, Gruppe::Killer, Gruppe::Favorit})
    if (Menge(g).Enthaelt(n)) return g;
  return std::nullopt;
}

TZufallsAuswahl::Ergebnis TZufallsAuswahl::Umschalten(int code) {
  // Code 217 splits into group 2 (killers) and number 17; a group outside 1..3 or a number outside
  // 1..MaxZahl is refused without a message.
  const int gruppe = code / 100, n = code % 100;
  if (gruppe < 1 || gruppe > 3 || n < 1 || n > MaxZahl) return {Wirkung::Abgelehnt, std::nullopt};
  TZahlenMenge& menge = gruppe == 1 ? BZGewaehlt : gruppe == 2 ? KillGewaehlt : FavGewaehlt;
  // A number already in the chosen group is removed, so the same code toggles; removal is never
  // refused.
  if (menge.Enthaelt(n)) {
    menge.Ausschliessen(n);
    return {Wirkung::Entfernt, std::nullopt};
  }
  // The sixth banker is refused: with ZahlenJeReihe bankers no number would be left to draw.
  if (gruppe == 1 && BitsZaehlen(BZGewaehlt) >= ZahlenJeReihe)
    return {Wirkung::Abgelehnt, Meldung{MeldungsArt::Fehler, QStringLiteral("Mehr als fünf Bankzahlen lässt dem Zufall keinen Raum.")}};
  // Refused when bankers plus killers plus this one would reach MaxZahl, e.g. 2 + 32 + 1 = 35.
  // This toggle does not look at the other groups; AuswahlAusText tests that before calling it.
  if (gruppe == 2 && BitsZaehlen(BZGewaehlt) + BitsZaehlen(KillGewaehlt) + 1 == MaxZahl)
    return {Wirkung::Abgelehnt,
            Meldung{MeldungsArt::Fehler, QStringLiteral("Noch einen Quotenkiller mehr und der Zufall hat gar keine Chance mehr.") + CRCR +
                                             QStringLiteral("Ich breche ab.")}};
  menge.Einschliessen(n);
  return {Wirkung::Hinzugefuegt, std::nullopt};
}

std::vector<std::uint8_t> Topf(const TZufallsAuswahl& auswahl) {
  std::vector<std::uint8_t> topf;
  for (int n = 1; n <= MaxZahl; ++n) {
    // Bankers are skipped because every candidate already holds them, killers because no row may
    // hold them.
    if (auswahl.Menge(Gruppe::Bank).Enthaelt(n) || auswahl.Menge(Gruppe::Killer).Enthaelt(n)) continue;
    topf.push_back(static_cast<std::uint8_t>(n));
    // The second copy gives a favourite double weight under a uniform index into the pool.
    if (auswahl.Menge(Gruppe::Favorit).Enthaelt(n)) topf.push_back(static_cast<std::uint8_t>(n));
  }
  return topf;
}

ZufallsLauf ZufallszahlenErmitteln(const TZufallsAuswahl& auswahl, std::int64_t n, TZufall& zufall, ZufallsErgebnis& ergebnis,
                                   const std::function<bool(std::int64_t)>& zwischendurch) {
  ZufallsLauf lauf;
  const int b = auswahl.Anzahl(Gruppe::Bank);
  // The refusal is stored in the result and returned at once; nothing is drawn.
  if ((lauf.ablehnung = KeineChance(auswahl, n))) return lauf;
  const std::vector<std::uint8_t> topf = Topf(auswahl);
  ZufallsErgebnis neu;
  // A negative n is clamped for the reserve; with n <= 0 the loop never runs and an empty result
  // replaces the caller's.
  neu.Zufreihen.reserve(static_cast<std::size_t>(std::max<std::int64_t>(n, 0)));
  zufall.NeuSaeen();

  // Accepted rows as a bitmap over the index of every possible row: the duplicate test of a
  // candidate is one lookup instead of a comparison with every accepted row.
  static const KombiIndex index(ZahlenJeReihe);
  // One bit per index of every possible five-number row, rounded up to whole 64-bit words.
  std::vector<std::uint64_t> angenommen((index.Anzahl() + 63) / 64, 0);
  const auto laenge = static_cast<std::uint32_t>(topf.size());
  Meldetakt takt{zwischendurch};
  while (static_cast<std::int64_t>(neu.Zufreihen.size()) < n) {
    // Each candidate starts from the bankers, which b already counts.
    TZahlenMenge kandidat = auswahl.Menge(Gruppe::Bank);
    int anzahl = b;
    while (anzahl < ZahlenJeReihe) {
      const std::uint8_t zahl = topf[zufall.Naechste(laenge)];
      // A repeat (a favourite's second copy or a number drawn before) is simply drawn again; for n
      // >= 1 KeineChance has ensured at least ZahlenJeReihe - b free numbers, so this loop ends.
      if (kandidat.Enthaelt(zahl)) continue;
      kandidat.Einschliessen(zahl);
      ++anzahl;
    }
    // The members ascending (all numbers of 1..35 lie in the first word of the set).
    int zahlen[ZahlenJeReihe];
    std::uint64_t bits = kandidat.w[0];
    for (int& z : zahlen) {
      // countr_zero gives the lowest remaining set bit and bits &= bits - 1 clears it, so zahlen
      // fills in ascending order.
      z = std::countr_zero(bits);
      bits &= bits - 1;
    }
    const std::uint32_t i = index(zahlen);
    // A duplicate is dropped and the outer loop draws a new candidate; since n never exceeds the
    // possible rows, the run can always finish.
    if (!(angenommen[i >> 6] >> (i & 63) & 1u)) {
      angenommen[i >> 6] |= std::uint64_t{1} << (i & 63);
      neu.Zufreihen.push_back(Reihe::AusMaske(MengeAlsMaske(kandidat)));
    }
    // Progress is checked for every candidate, accepted or not, so a run slowed by duplicates can
    // still be cancelled.
    if (!takt.Weiter(neu.Zufreihen.size())) {
      lauf.abgebrochen = true;
      return lauf;
    }
  }
  Abschliessen(neu, ergebnis);
  return lauf;
}

namespace {
// The chance the pool draw gives one particular row with f favourites among its k drawn numbers:
// every order of drawing them, each number with its weight over what is left in the pool.
double ChanceMitFavoriten(int k, int f, double gewichtTopf) {
  // k weights: f of them 2 (the favourites) and the rest 1.
  std::vector<int> gewichte(static_cast<std::size_t>(k), 1);
  for (int i = 0; i < f; ++i) gewichte[static_cast<std::size_t>(i)] = 2;
  // Sorting starts next_permutation from its lowest order, so the loop visits every distinct order
  // exactly once.
  std::sort(gewichte.begin(), gewichte.end());
  double summe = 0;
  do {
    double p = 1, rest = gewichtTopf;
    for (int w : gewichte) {
      // The next number's chance is its weight over the weight still in the pool; all its copies
      // then leave the pool, because a repeat is drawn again. For k = 2, f = 1 and a pool weight
      // of 4 the orders give 1/4 * 2/3 + 2/4 * 1/2 = 5/12.
      p *= w / rest;
      rest -= w;
    }
    summe += p;
  } while (std::next_permutation(gewichte.begin(), gewichte.end()));
  // next_permutation walks the distinct orders of the multiset; each stands for f! (k-f)! orders.
  double mal = 1;
  for (int i = 2; i <= f; ++i) mal *= i;
  for (int i = 2; i <= k - f; ++i) mal *= i;
  return summe * mal;
}
}  // namespace

std::uint64_t PassendeReihen(const TZufallsAuswahl& auswahl, const std::vector<std::uint64_t>& durchlass) {
  const Maske bank = MengeAlsMaske(auswahl.Menge(Gruppe::Bank)), killer = MengeAlsMaske(auswahl.Menge(Gruppe::Killer));
  const auto& alle = AlleReihen();
  std::uint64_t n = 0;
  // Counts rank bits that are set in the filter and whose row holds every banker and no killer.
  for (std::uint32_t r = 0; r < AlleReihenAnzahl; ++r)
    if ((durchlass[r >> 6] >> (r & 63) & 1u) && (alle[r] & bank) == bank && !(alle[r] & killer)) ++n;
  return n;
}

QString ZuWenigeReihen(std::uint64_t passend, std::int64_t n) {
  // Singular and plural are worded apart; 0 gets its own sentence.
  const QString wie = passend == 0   ? QStringLiteral("Keine Reihe besteht Ihre Filter")
                      : passend == 1 ? QStringLiteral("Nur 1 Reihe besteht Ihre Filter")
                                     : QStringLiteral("Nur %1 Reihen bestehen Ihre Filter").arg(passend);
  return wie + QStringLiteral(" (mit Ihren Bankzahlen und Quotenkillern); %1 Tippreihen lassen sich daraus nicht bilden.").arg(n) + CRCR +
         QStringLiteral("Ich breche erst einmal ab.");
}

ZufallsLauf ZufallszahlenGefiltert(const TZufallsAuswahl& auswahl, std::int64_t n, const std::vector<std::uint64_t>& durchlass,
                                   TZufall& zufall, ZufallsErgebnis& ergebnis, const std::function<bool(std::int64_t)>& zwischendurch) {
  ZufallsLauf lauf;
  const int b = auswahl.Anzahl(Gruppe::Bank), k = auswahl.Anzahl(Gruppe::Killer);
  if ((lauf.ablehnung = KeineChance(auswahl, n))) return lauf;
  // The passing rows with the bankers and without the killers, by their number of favourites.
  const Maske bank = MengeAlsMaske(auswahl.Menge(Gruppe::Bank)), killer = MengeAlsMaske(auswahl.Menge(Gruppe::Killer));
  // Favourites count only among the free numbers, because bankers and killers never come from the
  // pool.
  const Maske favoriten = MengeAlsMaske(auswahl.Menge(Gruppe::Favorit)) & ~bank & ~killer;
  std::array<std::vector<std::uint32_t>, ZahlenJeReihe + 1> gruppen;
  const auto& alle = AlleReihen();
  std::uint64_t passend = 0;
  // Only set bits are walked; ranks at or beyond AlleReihenAnzahl (the tail of the last word) are
  // skipped.
  for (std::size_t w = 0; w < durchlass.size(); ++w)
    for (std::uint64_t bits = durchlass[w]; bits; bits &= bits - 1) {
      const auto r = static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
      if (r >= AlleReihenAnzahl || (alle[r] & bank) != bank || (alle[r] & killer)) continue;
      // Rows with the same number of favourites have the same chance in the pool draw, so each
      // group needs only one chance.
      gruppen[static_cast<std::size_t>(std::popcount(alle[r] & favoriten))].push_back(r);
      ++passend;
    }
  if (static_cast<std::uint64_t>(std::max<std::int64_t>(n, 0)) > passend) {
    lauf.ablehnung = Meldung{MeldungsArt::Fehler, ZuWenigeReihen(passend, n)};
    return lauf;
  }
  // Each group's share: its rows times the chance of one of its rows in the pool draw.
  const double topf = static_cast<double>(MaxZahl - b - k + std::popcount(favoriten));
  std::array<double, ZahlenJeReihe + 2> bis{};
  for (int f = 0; f <= ZahlenJeReihe; ++f) {
    // A row cannot hold more favourites than its ZahlenJeReihe - b free places, so such groups get
    // no share. bis is cumulative: bis[f + 1] - bis[f] is group f's weight.
    const double chance = f <= ZahlenJeReihe - b ? ChanceMitFavoriten(ZahlenJeReihe - b, f, topf) : 0;
    bis[static_cast<std::size_t>(f + 1)] =
        bis[static_cast<std::size_t>(f)] + chance * static_cast<double>(gruppen[static_cast<std::size_t>(f)].size());
  }
  ZufallsErgebnis neu;
  neu.Zufreihen.reserve(static_cast<std::size_t>(std::max<std::int64_t>(n, 0)));
  zufall.NeuSaeen();
  // Unlike the other generator, this bitmap is indexed by the row's rank in AlleReihen().
  std::vector<std::uint64_t> angenommen((AlleReihenAnzahl + 63) / 64, 0);
  Meldetakt takt{zwischendurch};
  while (static_cast<std::int64_t>(neu.Zufreihen.size()) < n) {
    // A group by its share (a uniform number of 2^30 steps), then a row of it, each equally.
    const double x = bis.back() * zufall.Naechste(1u << 30) / static_cast<double>(1u << 30);
    std::size_t f = 0;
    while (f + 1 < gruppen.size() && (gruppen[f].empty() || x >= bis[f + 1])) ++f;
    const auto& gruppe = gruppen[f];
    if (gruppe.empty()) continue;
    // Each row of the chosen group is drawn equally.
    const std::uint32_t r = gruppe[zufall.Naechste(static_cast<std::uint32_t>(gruppe.size()))];
    if (!(angenommen[r >> 6] >> (r & 63) & 1u)) {
      angenommen[r >> 6] |= std::uint64_t{1} << (r & 63);
      neu.Zufreihen.push_back(Reihe::AusMaske(alle[r]));
    }
    if (!takt.Weiter(neu.Zufreihen.size())) {
      lauf.abgebrochen = true;
      return lauf;
    }
  }
  Abschliessen(neu, ergebnis);
  return lauf;
}

// The group's members as a comma-separated list.
QString AuswahlAlsText(const TZufallsAuswahl& auswahl, Gruppe g) { return MengeAlsText(auswahl.Menge(g), MaxZahl, QStringLiteral(",")); }

std::vector<Meldung> AuswahlAusText(TZufallsAuswahl& auswahl, const QString& bank, const QString& killer, const QString& favoriten,
                                    const std::function<void(Gruppe, int, const TZufallsAuswahl::Ergebnis&)>& angewendet) {
  std::vector<Meldung> meldungen;
  const std::pair<Gruppe, const QString*> gruppen[] = {{Gruppe::Bank, &bank}, {Gruppe::Killer, &killer}, {Gruppe::Favorit, &favoriten}};
  for (const auto& [g, text] : gruppen)
    for (const QString& teil : text->split(QLatin1Char(','), Qt::SkipEmptyParts)) {
      bool ok = false;
      const int n = teil.trimmed().toInt(&ok);
      // A number already in another group (a hand-edited file) is left out: the groups stay disjoint.
      if (!ok || n < 1 || n > MaxZahl) continue;
      if (const auto andere = auswahl.GruppeVon(n); andere && *andere != g) continue;
      // This goes through the toggle, so a number listed twice in one group's text is added and
      // then removed again.
      const auto e = auswahl.Umschalten(g, n);
      if (e.meldung) meldungen.push_back(*e.meldung);
      // The callback hears of every toggle, refused ones included.
      if (angewendet) angewendet(g, n, e);
    }
  return meldungen;
}
