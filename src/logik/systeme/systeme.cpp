/*
 * Turns a player's order (numbers, bankers, a guarantee of t hits when m drawn numbers are among
 * them, optional row filters) into a proven system of rows. The free numbers become points 0..v-1,
 * and the bankers are taken off k, t and m. The filters become a bitset of allowed blocks, and
 * EntwurfSuchen searches. Blocks are mapped back to rows with the bankers added, the guarantee is
 * proven, and the rows are handed out only then. The remaining functions build the German texts
 * for guarantee, proof and size.
 */
#include "systeme/systeme.h"

#include <algorithm>
#include <chrono>

#include <QStringList>

#include "systeme/eigene.h"
#include "systeme/konstruktionen.h"

namespace {
// The player's numbers without the bankers, in ascending order: point i of the search is number
// frei[i].
struct Abbildung {
  std::vector<int> frei;
  Maske bank = 0;
  // Each set bit i of the block picks frei[i], and the bankers are always added. For example, with
  // frei = {2, 5, 9} and banker 1, block 0b101 gives the row 1 2 9.
  Maske ReiheVon(Maske block) const {
    Maske r = bank;
    for (; block; block &= block - 1) r |= ZahlAlsMaske(frei[static_cast<std::size_t>(std::countr_zero(block))]);
    return r;
  }
};

bool Erlaubt(const std::vector<std::uint64_t>& erlaubt, Maske reihe) {
  // The filter is indexed by the rank of the whole row: word r / 64, bit r % 64.
  const std::uint32_t r = Teilmengen::Rang(reihe);
  return (erlaubt[r >> 6] >> (r & 63) & 1u) != 0;
}

}  // namespace

// The checks run in order and the first failure is returned, so later checks may rely on earlier
// ones.
std::optional<QString> AuftragPruefen(const Systemauftrag& a) {
  const int v = std::popcount(a.zahlen), b = std::popcount(a.bank);
  if ((a.zahlen >> MaxZahl) != 0) return QStringLiteral("Die Zahlen reichen von 1 bis 35.");
  if (v < 6) return QStringLiteral("Wählen Sie mindestens 6 Zahlen (gewählt: %1); aus 5 Zahlen gibt es nur eine einzige Reihe.").arg(v);
  if ((a.bank & ~a.zahlen) != 0)
    return QStringLiteral("Die Bankzahl %1 ist nicht unter Ihren Zahlen.").arg(std::countr_zero(a.bank & ~a.zahlen) + 1);
  if (b > 4) return QStringLiteral("Höchstens 4 Bankzahlen: mit 5 gäbe es nur eine einzige Reihe.");
  if (a.t < 2 || a.t > 4) return QStringLiteral("Die Garantie gilt für 2, 3 oder 4 Richtige.");
  if (a.m < a.t || a.m > 5)
    return QStringLiteral("Die Garantie „%1 Richtige, wenn m der gezogenen Zahlen unter Ihren Zahlen sind“ braucht m von %1 bis 5.")
        .arg(a.t);
  if (a.m > v) return QStringLiteral("Unter Ihren %1 Zahlen können nicht %2 der gezogenen sein.").arg(v).arg(a.m);
  // With b ≥ t the reduced guarantee e.t would be zero or less.
  if (b >= a.t)
    return QStringLiteral(
               "Mit %1 Bankzahlen hat jede Reihe %1 Richtige, sobald die Bankzahlen gezogen werden; wählen Sie weniger Bankzahlen als "
               "Richtige.")
        .arg(b);
  return std::nullopt;
}

Systemergebnis SystemBauen(const Systemauftrag& a) {
  const auto anfang = std::chrono::steady_clock::now();
  Systemergebnis erg;
  // An invalid order yields an empty default result.
  if (AuftragPruefen(a)) return erg;
  const int b = std::popcount(a.bank);
  Abbildung abb;
  abb.bank = a.bank;
  // Bits are taken lowest first, so frei is ascending; bit i stands for the number i + 1.
  for (Maske r = a.zahlen & ~a.bank; r; r &= r - 1) abb.frei.push_back(std::countr_zero(r) + 1);

  Entwurf e;
  e.v = static_cast<int>(abb.frei.size());
  // Every row holds all bankers, so only the free places, the hits still needed and the drawn free
  // numbers remain. For example, 10 numbers with 1 banker, t = 3 and m = 4 give v = 9, t = 2, m =
  // 3.
  e.k = ZahlenJeReihe - b;
  e.t = a.t - b;
  e.m = a.m - b;
  const bool gefiltert = !a.erlaubt.empty();
  std::vector<Maske> moeglich;  // the rows the filters leave, within the player's numbers
  if (gefiltert) {
    // One bit per block, rounded up to whole 64-bit words.
    e.erlaubt.assign((Teilmengen::Binom(e.v, e.k) + 63) / 64, 0);
    const Maske ende = Maske{1} << e.v;
    std::uint32_t r = 0;
    // r counts blocks in the order visited and picks the bit; moeglich keeps each allowed row in
    // full numbers for the proof.
    for (Maske block = Teilmengen::Erste(e.k); block < ende; block = Teilmengen::Naechste(block), ++r)
      if (const Maske reihe = abb.ReiheVon(block); Erlaubt(a.erlaubt, reihe)) {
        e.erlaubt[r >> 6] |= std::uint64_t{1} << (r & 63);
        moeglich.push_back(reihe);
      }
  }

  // What no system of the kind can go below, and what is known to be reachable.
  if (!gefiltert) {
    // A known best size is looked up only for a plain covering design without bankers.
    if (b == 0 && a.m == a.t) erg.bekannt = BekanntBeste(e.v, a.t);
    erg.schoenheim = e.m == e.t;
    erg.untere = erg.schoenheim ? Schoenheim(e.v, e.k, e.t) : Zaehlschranke(e.v, e.k, e.m, e.t);
    if (erg.bekannt) erg.untere = std::max(erg.untere, erg.bekannt->untere);
  }
  Suchoptionen o = a.suche;
  // The search may stop once it reaches the known best size, or the lower bound when none is
  // known, since going lower is not expected.
  if (!gefiltert) o.ziel = std::max<std::size_t>(o.ziel, erg.bekannt ? erg.bekannt->bekannt : erg.untere);
  auto konstruktionen = (b == 0 && !gefiltert && a.m == a.t) ? Konstruktion::Bekannte(e.v, a.t) : std::vector<std::vector<Maske>>{};
  // The program's own best system of the kind (or a larger one shortened) is the search's first
  // start; a run that ends below it says so.
  if (b == 0 && !gefiltert) {
    if (const auto eigenes = EigenesBestes(e.v, a.t, a.m)) erg.eigenes = eigenes->bloecke.size();
    // The program's own start goes first, so it is tried before the published constructions.
    if (std::vector<Maske> start = EigenerStart(e.v, a.t, a.m); !start.empty())
      konstruktionen.insert(konstruktionen.begin(), std::move(start));
  }
  const Suchergebnis s = EntwurfSuchen(e, konstruktionen, o);
  erg.gierig = s.gierig;
  erg.abgebrochen = s.abgebrochen;
  erg.schritte = s.schritte;
  std::vector<Maske> reihen;
  for (Maske block : s.bloecke) reihen.push_back(abb.ReiheVon(block));
  // The allowed rows are passed only when filtered, so the proof can count the draws no allowed
  // row reaches.
  erg.beweis = GarantieBeweisen(reihen, a.zahlen, a.bank, a.t, a.m, gefiltert ? &moeglich : nullptr);
  // Rows by their numbers, as a player reads them: 1 2 3 4 5 before 1 2 3 4 6 before 1 2 3 5 6.
  erg.reihen = MaskenAlsReihen(reihen);
  std::sort(erg.reihen.begin(), erg.reihen.end());
  if (!erg.beweis.Gilt()) erg.reihen.clear();  // never offered unproven
  erg.sekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
  return erg;
}

QString GarantieText(int t, int m, int v, int bankzahlen) {
  QString text = QStringLiteral("%1 Richtige, wenn %2 der gezogenen Zahlen unter Ihren %3 Zahlen sind").arg(t).arg(m).arg(v);
  if (bankzahlen == 1) text += QStringLiteral(", darunter Ihre Bankzahl");
  if (bankzahlen > 1) text += QStringLiteral(", darunter Ihre %1 Bankzahlen").arg(bankzahlen);
  return text;
}

QString BeweisText(const Beweis& b, int t, int m, int v, int bankzahlen) {
  const QString gruppen = QString::fromUtf8(GruppenName(m));
  const QString welche = bankzahlen == 0 ? QStringLiteral("alle %1 %2 Ihrer %3 Zahlen").arg(b.geprueft).arg(gruppen).arg(v)
                                         : QStringLiteral("alle %1 %2 Ihrer %3 Zahlen mit %4")
                                               .arg(b.geprueft)
                                               .arg(gruppen)
                                               .arg(v)
                                               .arg(bankzahlen == 1 ? QStringLiteral("der Bankzahl") : QStringLiteral("allen Bankzahlen"));
  // Only a failed proof carries luecke, the draw with too few hits in every row.
  if (!b.Gilt()) {
    return QStringLiteral("Geprüft: %1. Die Garantie gilt nicht: %2 hat in keiner Reihe %3 Richtige.")
        .arg(welche, MaskeAlsText(*b.luecke, QLatin1Char(' ')))
        .arg(t);
  }
  if (b.unerreichbar > 0)
    return QStringLiteral(
               "Beweis: %1 geprüft – %2 davon haben in mindestens einer Reihe %3 Richtige; die übrigen %4 hat keine Reihe, die Ihre "
               "Filter besteht.")
        .arg(welche)
        .arg(b.abgedeckt)
        .arg(t)
        .arg(b.unerreichbar);
  return QStringLiteral("Beweis: %1 geprüft – jede hat in mindestens einer Reihe %2 Richtige.").arg(welche).arg(t);
}

QString GroessenText(const Systemergebnis& e) {
  QString text;
  if (e.bekannt) {
    text = QStringLiteral("bekannt beste Größe: %1 Reihen").arg(e.bekannt->bekannt);
  } else if (e.untere > 0) {
    text = QStringLiteral("Untergrenze (%1): %2 Reihen")
               .arg(e.schoenheim ? QStringLiteral("Schönheim") : QStringLiteral("Zählschranke"))
               .arg(e.untere);
  }
  // A system at or below the lower bound cannot be made smaller.
  if (!e.reihen.empty() && e.untere > 0 && e.reihen.size() <= e.untere) text += QStringLiteral(" – kleiner geht es nicht");
  if (!e.reihen.empty() && e.eigenes && e.reihen.size() < *e.eigenes)
    text += (text.isEmpty() ? QString() : QStringLiteral(" – ")) +
            QStringLiteral("kleiner als Kelvaros bisher bestes System (%1 Reihen)").arg(*e.eigenes);
  return text;
}

// Every row holds all bankers, so the full system is every choice of the rest. For example, 10
// numbers, 1 banker and rows of 5 give C(9,4) = 126 rows.
std::uint64_t Vollsystem(int v, int bankzahlen) { return Teilmengen::Binom(v - bankzahlen, ZahlenJeReihe - bankzahlen); }
