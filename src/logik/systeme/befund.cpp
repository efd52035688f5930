/*
 * Runs a system search as a piece of work and turns systems and rows into the German text lines
 * and table cells shown to the player. Systemlauf::Ausfuehren hooks the work state's stop flag and
 * a progress callback into the order, builds either a budget system or a full one, and then
 * unhooks both. ReihenBefinden collects the guarantee table, the wins over every possible draw
 * and, when there are draws, the evaluation over the whole history; GarantieEinleitung,
 * VerteilungText and GarantieTafel then only format that record.
 */
#include "systeme/befund.h"

#include <QLocale>

#include "core/zahltext.h"

namespace {
QString Prozent(double anteil, int stellen) { return QLocale().toString(anteil * 100.0, 'f', stellen) + QStringLiteral(" %"); }
}  // namespace

void Systemlauf::Ausfuehren(Arbeitsstand& stand) {
  // Progress is in thousandths: the callback scales the share 0..1 by 1000, so a share of 0.437
  // becomes 437.
  stand.gesamt = 1000;
  auftrag_.suche.abbrechen = &stand.abbrechen;
  // beste_ is atomic, so BesteBisher can read the latest size while the search is still calling
  // this.
  auftrag_.suche.fortschritt = [this, &stand](std::size_t beste, double anteil) {
    beste_ = beste;
    stand.fortschritt = static_cast<std::int64_t>(anteil * 1000);
  };
  if (budget_ > 0)
    budgetErgebnis_ = BudgetSystemBauen(auftrag_, budget_);
  else
    ergebnis_ = SystemBauen(auftrag_);
  // The callback captures `stand` by reference, so both hooks are cleared before returning; the
  // stored order then holds nothing that points into `stand`.
  auftrag_.suche.fortschritt = nullptr;
  auftrag_.suche.abbrechen = nullptr;
  // Set to the full 1000 whatever share was last reported, including after an early stop.
  stand.fortschritt = 1000;
}

QString SystemBeweisZeile(const Systemergebnis& e, const Systemauftrag& a) {
  // v is the count of the player's numbers and b the count of bankers, both taken from the masks.
  const int v = std::popcount(a.zahlen), b = std::popcount(a.bank);
  return QStringLiteral("Garantie: ") + GarantieText(a.t, a.m, v, b) + QStringLiteral(". ") + BeweisText(e.beweis, a.t, a.m, v, b);
}

QString SystemGroessenZeile(const Systemergebnis& e, const Systemauftrag& a) {
  // A filtered system has no known best size to stand beside (nor a bound).
  const QString groesse = GroessenText(e);
  // The full system's row count comes from v and b; an empty size text drops the "; …" part and
  // leaves only the final full stop.
  return QStringLiteral("%1 Reihen statt %2 im Vollsystem")
             .arg(e.reihen.size())
             .arg(Anzahl(Vollsystem(std::popcount(a.zahlen), std::popcount(a.bank)))) +
         (groesse.isEmpty() ? QString() : QStringLiteral("; ") + groesse) + QLatin1Char('.');
}

QString BudgetGroessenZeile(const Budgetergebnis& e, const Systemauftrag& a, std::size_t reihen) {
  // schranke is a share from 0 to 1, shown with one decimal: 0.526 becomes 52.6 with the locale's
  // decimal sign.
  QString text = QStringLiteral("Schranke: höchstens %1 mit %2 Reihen").arg(Prozent(e.schranke, 1), Anzahl(reihen));
  // VolleGarantie gives a value only for an order without bankers, with t equal to m, and with a
  // table entry for that v and t.
  if (const auto voll = VolleGarantie(a))
    text += QStringLiteral("; die volle Garantie braucht %1 Reihen (bekannt beste Größe)").arg(Anzahl(*voll));
  return text + QLatin1Char('.');
}

Maske ZahlenDerReihen(const std::vector<Reihe>& reihen) {
  Maske m = 0;
  // The union of all row masks, so a number used in several rows is counted once.
  for (const Reihe& r : reihen) m |= r.AlsMaske();
  return m;
}

Reihenbefund ReihenBefinden(std::vector<Reihe> reihen, Maske ueber, const std::vector<TGewZahlen>& historie, float preis) {
  Reihenbefund b;
  b.reihen = std::move(reihen);
  b.ueber = ueber;
  b.preis = preis;
  b.garantie = GarantieTabelle(b.reihen, ueber);
  b.verteilung = GewinnverteilungBerechnen(b.reihen);
  b.ziehungen = historie.size();
  // Without draws `historie` stays empty and ziehungen is 0; VerteilungText then leaves out the
  // history line.
  if (historie.empty()) return b;
  AuswertungsEingabe e;
  e.ziehungen = &historie;
  e.anfang = 0;
  // The period is the whole history, from index 0 to the last index inclusive.
  e.ende = static_cast<int>(historie.size()) - 1;
  e.zeitraum = true;
  e.preis = preis;
  e.reihen = ReihenAlsMengen(b.reihen);
  Auswertung a = ScheinAuswerten(e);
  // A refused or aborted evaluation leaves `historie` empty rather than holding a partial result.
  if (!a.ablehnung && !a.abgebrochen) b.historie = std::move(a.ergebnis);
  return b;
}

QString GarantieEinleitung(const Reihenbefund& b) {
  return QStringLiteral(
             "Wie viele Richtige die %1 Reihen sicher bringen, wenn m der gezogenen Zahlen unter diesen %2 Zahlen sind (%3), und wie oft "
             "es mehr werden:")
      .arg(b.reihen.size())
      .arg(std::popcount(b.ueber))
      .arg(MaskeAlsText(b.ueber, QLatin1Char(' ')));
}

QString VerteilungText(const Reihenbefund& b) {
  const Gewinnverteilung& g = b.verteilung;
  const double n = static_cast<double>(g.ziehungen);
  // The stake per draw is the price times the number of rows: 0.5 × 29 rows = 14.5.
  const Geld einsatz = Geld::AusZahl(static_cast<long double>(b.preis) * static_cast<long double>(g.reihen));
  const Geld erwartet = ErwarteterGewinn(g);
  QStringList zeilen;
  zeilen << QStringLiteral("Über alle %1 möglichen Ziehungen gewinnt mindestens eine Reihe in %2.")
                .arg(Anzahl(g.ziehungen), Prozent(static_cast<double>(g.mitGewinn) / n, 2));
  // The classes run from 5 hits down to 3; mitKlasse is indexed by the hit count.
  for (int h = 5; h >= 3; --h)
    zeilen << QStringLiteral("Mindestens einmal %1 Richtige (%2): %3")
                  .arg(h)
                  .arg(GeldAlsWaehrung(GewinnklasseFuer(h)->betrag),
                       Prozent(static_cast<double>(g.mitKlasse[static_cast<std::size_t>(h)]) / n, 3));
  zeilen << QStringLiteral("Erwarteter Gewinn je Ziehung: %1 bei %2 Einsatz (%3).")
                .arg(GeldAlsWaehrung(erwartet), GeldAlsWaehrung(einsatz),
                     einsatz.roh > 0 ? Prozent(static_cast<double>(erwartet.roh) / static_cast<double>(einsatz.roh), 1)
                                     : QStringLiteral("–"));
  if (b.historie)
    zeilen << QStringLiteral("In den %1 Ziehungen der Historie: %2 gewonnen bei %3 Einsatz.")
                  .arg(Anzahl(b.ziehungen))
                  .arg(b.historie->GesamtText(), b.historie->EinsatzText());
  return zeilen.join(QLatin1Char('\n'));
}

QString GarantieTafel::Zelle(int zeile, int spalte) const {
  static const char* const kopf[] = {"Gezogen", "Gruppen", "sicher", "3 Richtige", "4 Richtige", "5 Richtige"};
  // Row 0 is the header, so data row i is zeilen[i - 1].
  if (zeile == 0) return QString::fromUtf8(kopf[spalte]);
  if (zeile > static_cast<int>(zeilen.size())) return {};
  const GarantieZeile& z = zeilen[static_cast<std::size_t>(zeile - 1)];
  switch (spalte) {
    case 0: return QStringLiteral("%1 Zahlen").arg(z.m);
    case 1: return Anzahl(z.gruppen);
    case 2: return QString::number(z.mindestens);
    default: {
      // From column 3 on, the column number is the hit count: columns 3, 4 and 5 give 3, 4 and 5
      // hits.
      const int h = spalte;
      // A group of m numbers cannot share more than m numbers with a row, so those cells show a
      // dash.
      if (h > z.m) return QStringLiteral("–");
      return Prozent(static_cast<double>(z.MitMindestens(h)) / static_cast<double>(z.gruppen), 1);
    }
  }
}

QString GarantieTafel::Muster(int spalte) const {
  // One sample text per column, in the same order as the header in Zelle.
  static const char* const muster[] = {"5 Zahlen", "324.632", "sicher", "100,0 %", "100,0 %", "100,0 %"};
  return QString::fromUtf8(muster[spalte]);
}
