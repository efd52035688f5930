// kelvaro-cli system, pruefen, verteilung: reduced systems, the guarantee of any rows and their
// wins over every possible draw.
#include <csignal>

#include <QFileInfo>
#include <QJsonArray>

#include "befehle.h"
#include "core/einstellungen.h"
#include "core/geld.h"
#include "core/ziehungen.h"
#include "entry/reihendatei.h"
#include "evaluation/gewinnauswertung.h"
#include "systeme/budget.h"
#include "systeme/gewinnverteilung.h"
#include "systeme/reduktion.h"
#include "systeme/systeme.h"

namespace {
// Set by the SIGINT handler and read by the search through suche.abbrechen. It is atomic so the
// handler's write reaches the searching threads.
std::atomic<bool> unterbrochen{false};
// The handler only sets the flag. The search notices it and stops with its best result so far,
// instead of the process being killed.
extern "C" void Unterbrechen(int) { unterbrochen = true; }

// The search's time, seed and steps, as `system` and `reduzieren` take them.
const std::vector<Option> SuchOptionen{
    {QStringLiteral("sekunden"), QStringLiteral("S"), QStringLiteral("Zeit für die Suche (1 bis 3600, ohne: 10).")},
    {QStringLiteral("saat"), QStringLiteral("N"), QStringLiteral("Startwert des Zufalls der Suche (ohne: 1).")},
    {QStringLiteral("schritte"), QStringLiteral("N"),
     QStringLiteral("Feste Zahl von Suchschritten statt der Zeit: gleiche Saat, gleiche Reihen.")}};
// A flag, since its value text is empty; only `system` lists it.
const Option GluehenOption{QStringLiteral("gluehen"), QString(),
                           QStringLiteral("Nur simuliertes Abkühlen auf allen Kernen, ohne Symmetrien (für lange Läufe).")};

// Time defaults to 10 s and --sekunden allows 1 to 3600; 1000LL keeps the product in long long, so
// 30 gives 30000 ms. --schritte sets the time to 0, so a fixed step count replaces the clock even
// when --sekunden is also given: --schritte 500 --sekunden 30 runs 500 steps. Without --saat the
// seed keeps the value Suchoptionen starts with.
void SucheLesen(const Aufruf& a, Suchoptionen& suche) {
  suche.millisekunden =
      1000LL *
      (a.Hat(QStringLiteral("sekunden")) ? GanzeZahl(a.Wert(QStringLiteral("sekunden")), 1, 3600, QStringLiteral("sekunden")) : 10);
  if (a.Hat(QStringLiteral("saat")))
    suche.saat = static_cast<std::uint64_t>(GanzeZahl(a.Wert(QStringLiteral("saat")), 0, 2147483647, QStringLiteral("saat")));
  if (a.Hat(QStringLiteral("schritte"))) {
    suche.schritte = GanzeZahl(a.Wert(QStringLiteral("schritte")), 1, 2000000000, QStringLiteral("schritte"));
    suche.millisekunden = 0;
  }
  // Read for every caller. Reduzieren's command does not list --gluehen, so there it comes from
  // whatever Aufruf accepts.
  suche.gluehen = a.Hat(QStringLiteral("gluehen"));
}

// Each row goes into JSON through ReiheJson, in the order of the result.
QJsonArray ReihenJson(const std::vector<Reihe>& reihen) {
  QJsonArray a;
  for (const Reihe& r : reihen) a.append(ReiheJson(r));
  return a;
}

// A system of at most R rows: the share of the groups it serves, proven, beside the bound.
int Budget(const Aufruf& a, Systemauftrag auftrag, const QString& ausgabe) {
  // R must lie in 1 to 100000. BudgetPruefen then checks it against the order before any search
  // starts, and its message becomes the input error.
  const auto reihen = static_cast<std::size_t>(GanzeZahl(a.Wert(QStringLiteral("reihen")), 1, 100000, QStringLiteral("reihen")));
  if (const QString fehler = BudgetPruefen(auftrag, reihen); !fehler.isEmpty()) throw Eingabefehler{fehler};
  // Ctrl+C is caught only while the search runs. The default is restored right after, so a later
  // Ctrl+C ends the process as usual.
  std::signal(SIGINT, Unterbrechen);
  auftrag.suche.abbrechen = &unterbrochen;
  const Budgetergebnis e = BudgetSystemBauen(auftrag, reihen);
  std::signal(SIGINT, SIG_DFL);
  // The masks hold one bit per number, so popcount gives the count of chosen numbers and of bank
  // numbers.
  const int v = std::popcount(auftrag.zahlen), b = std::popcount(auftrag.bank);
  if (!ausgabe.isEmpty()) ReihenSchreiben(e.reihen, ausgabe);
  const QString abdeckung = AbdeckungsText(e, auftrag.t, auftrag.m, v);
  // The size of a full guarantee is optional; without it the bekanntBeste key and the hint below
  // are left out.
  const std::optional<std::uint64_t> voll = VolleGarantie(auftrag);
  if (a.Json()) {
    // geprueft and abgedeckt appear twice: under beweis for the proof, and under abdeckung (as
    // gruppen) beside the share, the bound and the greedy count.
    QJsonObject o{{QStringLiteral("reihen"), ReihenJson(e.reihen)},
                  {QStringLiteral("anzahl"), static_cast<qint64>(e.reihen.size())},
                  {QStringLiteral("vollsystem"), static_cast<qint64>(Vollsystem(v, b))},
                  {QStringLiteral("garantie"), GarantieText(auftrag.t, auftrag.m, v, b)},
                  {QStringLiteral("richtige"), auftrag.t},
                  {QStringLiteral("wenn"), auftrag.m},
                  {QStringLiteral("beweis"), QJsonObject{{QStringLiteral("gilt"), e.beweis.Gilt()},
                                                         {QStringLiteral("geprueft"), static_cast<qint64>(e.beweis.geprueft)},
                                                         {QStringLiteral("abgedeckt"), static_cast<qint64>(e.beweis.abgedeckt)},
                                                         {QStringLiteral("text"), abdeckung}}},
                  {QStringLiteral("abdeckung"), QJsonObject{{QStringLiteral("gruppen"), static_cast<qint64>(e.beweis.geprueft)},
                                                            {QStringLiteral("abgedeckt"), static_cast<qint64>(e.beweis.abgedeckt)},
                                                            {QStringLiteral("anteil"), e.Anteil()},
                                                            {QStringLiteral("schranke"), e.schranke},
                                                            {QStringLiteral("gierig"), static_cast<qint64>(e.gierig)}}},
                  {QStringLiteral("sekunden"), e.sekunden},
                  {QStringLiteral("saat"), static_cast<qint64>(auftrag.suche.saat)},
                  {QStringLiteral("abgebrochen"), e.abgebrochen}};
    if (voll) o.insert(QStringLiteral("bekanntBeste"), static_cast<qint64>(*voll));
    JsonAus(o);
  } else {
    for (const Reihe& r : e.reihen) Aus(r.Text());
  }
  // German locale so that decimals are written with a comma.
  const QLocale de(QLocale::German, QLocale::Germany);
  Hinweis(QStringLiteral("System für höchstens %1 Reihen: %2.").arg(Anzahl(reihen), abdeckung));
  // The greedy share is computed here from the proof's group count, guarded against zero groups:
  // 450 of 500 groups gives "90,0 %".
  Hinweis(QStringLiteral("Schranke: höchstens %1 % mit %2 Reihen; die einfache gierige Wahl erreicht %3 %.")
              .arg(de.toString(100.0 * e.schranke, 'f', 1), Anzahl(reihen),
                   de.toString(e.beweis.geprueft ? 100.0 * static_cast<double>(e.gierig) / static_cast<double>(e.beweis.geprueft) : 0.0,
                               'f', 1)));
  if (voll) Hinweis(QStringLiteral("Die volle Garantie braucht %1 Reihen (bekannt beste Größe).").arg(Anzahl(*voll)));
  if (!ausgabe.isEmpty()) Hinweis(QStringLiteral("Gespeichert in: %1").arg(ausgabe));
  return 0;
}

// Needs --zahlen and --garantie (2 to 4); --wenn (2 to 5) defaults to the guarantee itself.
// AuftragPruefen checks the whole order before the search. With --reihen the budget search
// replaces the full guarantee.
int System(const Aufruf& a) {
  if (!a.Hat(QStringLiteral("zahlen"))) throw Eingabefehler{QStringLiteral("Nennen Sie Ihre Zahlen mit --zahlen, z. B. --zahlen 1-12.")};
  if (!a.Hat(QStringLiteral("garantie")))
    throw Eingabefehler{QStringLiteral("Nennen Sie die Garantie mit --garantie (2, 3 oder 4 Richtige), z. B. --garantie 3.")};
  Systemauftrag auftrag;
  auftrag.zahlen = ZahlenListe(a.Wert(QStringLiteral("zahlen")), QStringLiteral("zahlen"));
  if (a.Hat(QStringLiteral("bank"))) auftrag.bank = ZahlenListe(a.Wert(QStringLiteral("bank")), QStringLiteral("bank"));
  auftrag.t = GanzeZahl(a.Wert(QStringLiteral("garantie")), 2, 4, QStringLiteral("garantie"));
  auftrag.m = a.Hat(QStringLiteral("wenn")) ? GanzeZahl(a.Wert(QStringLiteral("wenn")), 2, 5, QStringLiteral("wenn")) : auftrag.t;
  SucheLesen(a, auftrag.suche);
  if (const auto fehler = AuftragPruefen(auftrag)) throw Eingabefehler{*fehler};
  // An empty value means no file is written; each save below checks isEmpty.
  const QString ausgabe = a.Wert(QStringLiteral("ausgabe"));
  if (a.Hat(QStringLiteral("reihen"))) return Budget(a, auftrag, ausgabe);

  // Ctrl+C ends the search early; the best system so far is still proven and printed.
  std::signal(SIGINT, Unterbrechen);
  // The search reads the flag through this pointer; it is set only while the handler is installed.
  auftrag.suche.abbrechen = &unterbrochen;
  const Systemergebnis e = SystemBauen(auftrag);
  std::signal(SIGINT, SIG_DFL);
  // An empty result means no proven system was found, so nothing is printed or saved.
  if (e.reihen.empty()) throw Eingabefehler{QStringLiteral("Es ließ sich kein bewiesenes System bilden.")};

  const int v = std::popcount(auftrag.zahlen), b = std::popcount(auftrag.bank);
  if (!ausgabe.isEmpty()) ReihenSchreiben(e.reihen, ausgabe);
  const QString garantie = GarantieText(auftrag.t, auftrag.m, v, b);
  const QString beweis = BeweisText(e.beweis, auftrag.t, auftrag.m, v, b);
  // May be empty. Otherwise its first letter is raised and a full stop added, so "kleiner als …"
  // is printed as "Kleiner als ….".
  const QString groesse = GroessenText(e);
  if (a.Json()) {
    QJsonObject o{{QStringLiteral("reihen"), ReihenJson(e.reihen)},
                  {QStringLiteral("anzahl"), static_cast<qint64>(e.reihen.size())},
                  {QStringLiteral("vollsystem"), static_cast<qint64>(Vollsystem(v, b))},
                  {QStringLiteral("garantie"), garantie},
                  {QStringLiteral("richtige"), auftrag.t},
                  {QStringLiteral("wenn"), auftrag.m},
                  {QStringLiteral("beweis"), QJsonObject{{QStringLiteral("gilt"), e.beweis.Gilt()},
                                                         {QStringLiteral("geprueft"), static_cast<qint64>(e.beweis.geprueft)},
                                                         {QStringLiteral("abgedeckt"), static_cast<qint64>(e.beweis.abgedeckt)},
                                                         {QStringLiteral("text"), beweis}}},
                  {QStringLiteral("gierig"), static_cast<qint64>(e.gierig)},
                  {QStringLiteral("sekunden"), e.sekunden},
                  {QStringLiteral("saat"), static_cast<qint64>(auftrag.suche.saat)},
                  {QStringLiteral("abgebrochen"), e.abgebrochen}};
    // The known best size, the search's own best and a lower bound above 0 are each written only
    // when present.
    if (e.bekannt) o.insert(QStringLiteral("bekanntBeste"), static_cast<qint64>(e.bekannt->bekannt));
    if (e.eigenes) o.insert(QStringLiteral("eigenesBestes"), static_cast<qint64>(*e.eigenes));
    if (e.untere > 0) o.insert(QStringLiteral("untergrenze"), static_cast<qint64>(e.untere));
    JsonAus(o);
  } else {
    for (const Reihe& r : e.reihen) Aus(r.Text());
  }
  Hinweis(QStringLiteral("Reduziertes System: %1 Reihen (Vollsystem: %2 Reihen), gefunden in %3 s.")
              .arg(Anzahl(e.reihen.size()))
              .arg(Anzahl(Vollsystem(v, b)))
              .arg(QLocale(QLocale::German).toString(e.sekunden, 'f', 1)));
  Hinweis(QStringLiteral("Garantie: ") + garantie + QLatin1Char('.'));
  Hinweis(beweis);
  if (!groesse.isEmpty()) Hinweis(groesse.left(1).toUpper() + groesse.mid(1) + QLatin1Char('.'));
  if (!ausgabe.isEmpty()) Hinweis(QStringLiteral("Gespeichert in: %1").arg(ausgabe));
  return 0;
}

// The guarantee here may reach 5, unlike `system`. ReduktionPruefen checks the ticket and T before
// the search, and its message becomes the input error.
int Reduzieren(const Aufruf& a) {
  if (!a.Hat(QStringLiteral("garantie")))
    throw Eingabefehler{
        QStringLiteral("Nennen Sie mit --garantie, ab wie vielen Richtigen die Gewinne bleiben sollen, z. B. --garantie 3.")};
  const Schein schein = ScheinLaden(a.Angaben().front());
  Reduktionsauftrag auftrag;
  auftrag.reihen = schein.reihen;
  auftrag.t = GanzeZahl(a.Wert(QStringLiteral("garantie")), 2, 5, QStringLiteral("garantie"));
  SucheLesen(a, auftrag.suche);
  if (const QString fehler = ReduktionPruefen(auftrag); !fehler.isEmpty()) throw Eingabefehler{fehler};
  const QString ausgabe = a.Wert(QStringLiteral("ausgabe"));

  // Ctrl+C ends the search early; the smallest ticket so far is still proven and printed.
  std::signal(SIGINT, Unterbrechen);
  auftrag.suche.abbrechen = &unterbrochen;
  const Reduktionsergebnis e = ScheinReduzieren(auftrag);
  std::signal(SIGINT, SIG_DFL);
  // An unproven reduction stops before anything is saved, so the output file is never written with
  // unproven rows.
  if (!e.bewiesen) throw Eingabefehler{QStringLiteral("Der Beweis der Reduktion ist misslungen; der Schein bleibt, wie er ist.")};
  if (!ausgabe.isEmpty()) {
    // Only the rows are replaced, so antGes and antMeine of the read ticket go into the output
    // file.
    Schein neu = schein;  // the shares stay
    neu.reihen = e.reihen;
    if (const Ergebnis r = ReihenSpeichern(neu, ausgabe); !r.ok()) throw Eingabefehler{r.fehler};
  }
  // The price per row from the settings, passed to ReduktionText for the savings per draw.
  const double preis = static_cast<double>(PreisJeReihe(Einstellungen()));
  const QString text = ReduktionText(e, auftrag.t, preis);
  if (a.Json()) {
    JsonAus(QJsonObject{{QStringLiteral("reihen"), ReihenJson(e.reihen)},
                        {QStringLiteral("anzahl"), static_cast<qint64>(e.reihen.size())},
                        {QStringLiteral("vorher"), static_cast<qint64>(e.vorher)},
                        {QStringLiteral("einzeln"), static_cast<qint64>(e.einzeln)},
                        {QStringLiteral("garantie"), auftrag.t},
                        {QStringLiteral("beweis"), QJsonObject{{QStringLiteral("gilt"), e.bewiesen},
                                                               {QStringLiteral("ziehungen"), static_cast<qint64>(e.geprueft)},
                                                               {QStringLiteral("mitGewinn"), static_cast<qint64>(e.gewinnZiehungen)},
                                                               {QStringLiteral("text"), text}}},
                        {QStringLiteral("sekunden"), e.sekunden},
                        {QStringLiteral("saat"), static_cast<qint64>(auftrag.suche.saat)},
                        {QStringLiteral("abgebrochen"), e.abgebrochen}});
  } else {
    for (const Reihe& r : e.reihen) Aus(r.Text());
  }
  Hinweis(text);
  Hinweis(QStringLiteral("Reihe für Reihe entfernt blieben %1.").arg(Anzahl(e.einzeln)));
  if (!ausgabe.isEmpty()) Hinweis(QStringLiteral("Gespeichert in: %1").arg(ausgabe));
  return 0;
}

int Pruefen(const Aufruf& a) {
  const std::vector<Reihe> reihen = ScheinLaden(a.Angaben().front()).reihen;
  // By default the numbers are the union of all rows' numbers; --zahlen replaces this set entirely
  // instead of adding to it.
  Maske zahlen = 0;
  for (const Reihe& r : reihen) zahlen |= r.AlsMaske();
  if (a.Hat(QStringLiteral("zahlen"))) zahlen = ZahlenListe(a.Wert(QStringLiteral("zahlen")), QStringLiteral("zahlen"));
  const std::vector<GarantieZeile> tabelle = GarantieTabelle(reihen, zahlen);
  // An empty table is read as too few numbers, as the message says.
  if (tabelle.empty()) throw Eingabefehler{QStringLiteral("--zahlen: Für die Garantie braucht es mindestens 2 Zahlen.")};
  if (a.Json()) {
    QJsonArray zeilen;
    for (const GarantieZeile& z : tabelle) {
      QJsonObject o{{QStringLiteral("m"), z.m},
                    {QStringLiteral("gruppen"), static_cast<qint64>(z.gruppen)},
                    {QStringLiteral("sicher"), z.mindestens}};
      // One field per class 3 to 5, counting the groups with at least that many hits.
      for (int h = 3; h <= 5; ++h) o.insert(QStringLiteral("mit%1").arg(h), static_cast<qint64>(z.MitMindestens(h)));
      zeilen.append(o);
    }
    JsonAus(QJsonObject{{QStringLiteral("reihen"), static_cast<qint64>(reihen.size())},
                        {QStringLiteral("zahlen"), ZahlenJson(zahlen)},
                        {QStringLiteral("garantie"), zeilen}});
    return 0;
  }
  Aus(QStringLiteral("Garantie von %1 Reihen über %2 Zahlen (%3):")
          .arg(Anzahl(reihen.size()))
          .arg(std::popcount(zahlen))
          .arg(MaskeAlsText(zahlen)));
  Aus(QStringLiteral("Gezogen unter Ihren Zahlen | Gruppen | sicher Richtige | mit 3 Richtigen | mit 4 Richtigen | mit 5 Richtigen"));
  for (const GarantieZeile& z : tabelle) {
    QStringList zellen{QStringLiteral("%1 Zahlen").arg(z.m), Anzahl(z.gruppen), QString::number(z.mindestens)};
    for (int h = 3; h <= 5; ++h)
      zellen << (h > z.m ? QStringLiteral("–") : Prozent(static_cast<double>(z.MitMindestens(h)) / static_cast<double>(z.gruppen), 1));
    Aus(zellen.join(QStringLiteral(" | ")));
  }
  return 0;
}

// The distribution over every possible draw needs no history. The history is evaluated only when a
// file is given or the default one exists, and is skipped silently otherwise.
int Verteilung(const Aufruf& a) {
  const Schein schein = ScheinLaden(a.Angaben().front());
  const Gewinnverteilung g = GewinnverteilungBerechnen(schein.reihen);
  DatenordnerFinden(false);
  const double preis = PreisLesen(Einstellungen());
  // Stake per draw is price times rows, multiplied in long double before becoming Geld: 1.5 × 10
  // rows gives 15.
  const Geld einsatz = Geld::AusZahl(static_cast<long double>(preis) * static_cast<long double>(schein.reihen.size()));
  const Geld erwartet = ErwarteterGewinn(g);
  const double n = static_cast<double>(g.ziehungen);
  // The rows over the history, where there is one.
  std::optional<AuswertungsErgebnis> historie;
  // Without --ziehungen and without the default file, no draws are loaded. A history that is empty
  // or refused by the evaluation leaves historie empty, and both outputs leave that part out.
  if (a.Hat(QStringLiteral("ziehungen")) || QFileInfo(TZiehungsListe::DateiPfad()).isFile()) {
    ZiehungenLaden(a);
    if (Ziehungen().Anzahl() > 0) {
      AuswertungsEingabe ein;
      ein.ziehungen = &Ziehungen().Liste();
      ein.anfang = 0;
      // The whole history, from the first entry to Neueste.
      ein.ende = Ziehungen().Neueste();
      ein.zeitraum = true;
      ein.reihen = ReihenAlsMengen(schein.reihen);
      ein.preis = static_cast<float>(preis);
      Auswertung aw = ScheinAuswerten(ein);
      if (!aw.ablehnung) historie = std::move(aw.ergebnis);
    }
  }
  if (a.Json()) {
    QJsonArray verteilung;
    for (std::uint64_t x : g.nachGewinnreihen) verteilung.append(static_cast<qint64>(x));
    QJsonObject o{{QStringLiteral("reihen"), static_cast<qint64>(g.reihen)},
                  {QStringLiteral("ziehungen"), static_cast<qint64>(g.ziehungen)},
                  {QStringLiteral("mitGewinn"), static_cast<qint64>(g.mitGewinn)},
                  {QStringLiteral("mit3"), static_cast<qint64>(g.mitKlasse[3])},
                  {QStringLiteral("mit4"), static_cast<qint64>(g.mitKlasse[4])},
                  {QStringLiteral("mit5"), static_cast<qint64>(g.mitKlasse[5])},
                  {QStringLiteral("nachGewinnreihen"), verteilung},
                  {QStringLiteral("erwarteterGewinn"), static_cast<double>(erwartet.AlsZahl())},
                  {QStringLiteral("einsatz"), static_cast<double>(einsatz.AlsZahl())}};
    if (historie) {
      o.insert(QStringLiteral("historie"), QJsonObject{{QStringLiteral("ziehungen"), Ziehungen().Anzahl()},
                                                       {QStringLiteral("gewinn"), static_cast<double>(historie->gesamt.AlsZahl())},
                                                       {QStringLiteral("einsatz"), static_cast<double>(historie->einsatz.AlsZahl())},
                                                       {QStringLiteral("mit3"), historie->klassenAnzahl[3]},
                                                       {QStringLiteral("mit4"), historie->klassenAnzahl[4]},
                                                       {QStringLiteral("mit5"), historie->klassenAnzahl[5]}});
    }
    JsonAus(o);
    return 0;
  }
  // Formats a count x against all possible draws, with its share to three decimals.
  auto chance = [&](std::uint64_t x) {
    return QStringLiteral("%1 von %2 Ziehungen (%3)").arg(Anzahl(x), Anzahl(g.ziehungen), Prozent(static_cast<double>(x) / n, 3));
  };
  Aus(QStringLiteral("Gewinnverteilung von %1 Reihen über alle %2 möglichen Ziehungen:").arg(Anzahl(g.reihen), Anzahl(g.ziehungen)));
  Aus(QStringLiteral("Mindestens ein Gewinn: ") + chance(g.mitGewinn));
  for (int h = 5; h >= 3; --h)
    Aus(QStringLiteral("Mindestens einmal %1 Richtige (%2): ").arg(h).arg(GeldAlsWaehrung(GewinnklasseFuer(h)->betrag)) +
        chance(g.mitKlasse[static_cast<std::size_t>(h)]));
  Aus(QStringLiteral("Gewinnreihen je Ziehung:"));
  // Index w is the number of winning rows in one draw; counts of zero are skipped.
  for (std::size_t w = 0; w < g.nachGewinnreihen.size(); ++w)
    if (g.nachGewinnreihen[w]) Aus(QStringLiteral("  %1: ").arg(w) + chance(g.nachGewinnreihen[w]));
  Aus(QStringLiteral("Erwarteter Gewinn je Ziehung: %1 bei %2 Einsatz (%3 des Einsatzes).")
          .arg(GeldAlsWaehrung(erwartet), GeldAlsWaehrung(einsatz),
               einsatz.roh > 0 ? Prozent(static_cast<double>(erwartet.roh) / static_cast<double>(einsatz.roh), 1) : QStringLiteral("–")));
  if (historie)
    Aus(QStringLiteral("In den %1 Ziehungen der Historie: %2 gewonnen bei %3 Einsatz (3 Richtige: %4, 4 Richtige: %5, 5 Richtige: %6).")
            .arg(Anzahl(static_cast<std::uint64_t>(Ziehungen().Anzahl())), historie->GesamtText(), historie->EinsatzText(),
                 Anzahl(static_cast<std::uint64_t>(historie->klassenAnzahl[3])),
                 Anzahl(static_cast<std::uint64_t>(historie->klassenAnzahl[4])),
                 Anzahl(static_cast<std::uint64_t>(historie->klassenAnzahl[5]))));
  return 0;
}
}  // namespace

Befehl SystemBefehl() {
  Befehl b;
  b.name = QStringLiteral("system");
  b.kurz = QStringLiteral("baut ein reduziertes System mit bewiesener Garantie");
  b.aufruf = QStringLiteral(
      "system --zahlen LISTE [--bank LISTE] --garantie T [--wenn M] [--reihen R] [--sekunden S] [--saat N] [--gluehen] [--ausgabe DATEI] "
      "[--json]");
  b.text = QStringLiteral(
      "Baut aus Ihren Zahlen ein reduziertes System: möglichst wenige Reihen mit der Garantie „T Richtige, wenn M der gezogenen "
      "Zahlen unter Ihren Zahlen sind“. Jede Garantie wird vor der Ausgabe bewiesen (alle Gruppen Ihrer Zahlen geprüft). Die "
      "Reihen stehen auf der Standardausgabe, eine je Zeile, die fünf Zahlen aufsteigend durch Kommas getrennt; die "
      "Zusammenfassung (Größe, Beweis, bekannt beste Größe) steht auf der Fehlerausgabe. Strg+C beendet die Suche vorzeitig "
      "mit dem besten System bis dahin. Mit --reihen R baut er statt der vollen Garantie höchstens R Reihen, die möglichst viele "
      "Gruppen Ihrer Zahlen abdecken, und nennt den Anteil (durch Zählen aller Gruppen bewiesen) neben der Schranke.");
  b.optionen = {
      {QStringLiteral("zahlen"), QStringLiteral("LISTE"), QStringLiteral("Ihre Zahlen (6 bis 35), z. B. 1-12 oder 1,4,9-12.")},
      {QStringLiteral("bank"), QStringLiteral("LISTE"), QStringLiteral("Bankzahlen: in jeder Reihe (höchstens 4, weniger als T).")},
      {QStringLiteral("garantie"), QStringLiteral("T"), QStringLiteral("Garantierte Richtige: 2, 3 oder 4.")},
      {QStringLiteral("wenn"), QStringLiteral("M"),
       QStringLiteral("… wenn M der gezogenen Zahlen unter Ihren sind (T bis 5; ohne: M = T).")},
      {QStringLiteral("reihen"), QStringLiteral("R"),
       QStringLiteral("Höchstens R Reihen statt der vollen Garantie: möglichst viele Gruppen abdecken.")},
      {QStringLiteral("ausgabe"), QStringLiteral("DATEI"),
       QStringLiteral("Speichert die Reihen auch als Tippschein (.vnds) oder CSV-Datei.")},
      JsonOption()};
  // end() - 2 points at --ausgabe, so the search options and --gluehen land after --reihen and
  // before --ausgabe and --json. The final order is zahlen, bank, garantie, wenn, reihen,
  // sekunden, saat, schritte, gluehen, ausgabe, json.
  b.optionen.insert(b.optionen.end() - 2, SuchOptionen.begin(), SuchOptionen.end());
  b.optionen.insert(b.optionen.end() - 2, GluehenOption);
  b.ausfuehren = System;
  return b;
}

Befehl ReduzierenBefehl() {
  Befehl b;
  b.name = QStringLiteral("reduzieren");
  b.kurz = QStringLiteral("macht einen Schein kleiner und behält seine Gewinne");
  b.aufruf = QStringLiteral("reduzieren DATEI --garantie T [--sekunden S] [--saat N] [--ausgabe DATEI] [--json]");
  b.text = QStringLiteral(
      "Entfernt Reihen eines Tippscheins (.vnds) oder einer CSV-Datei, solange jede der 324.632 möglichen Ziehungen, in der der "
      "Schein mindestens T Richtige hat, sie auch in einer verbliebenen Reihe hat; bewiesen durch alle Ziehungen. Die "
      "verbliebenen Reihen stehen auf der Standardausgabe (eine Auswahl der Reihen der Datei, in ihrer Reihenfolge), die "
      "Zusammenfassung mit der Ersparnis je Ziehung auf der Fehlerausgabe. Die Chance einer Reihe ändert das nicht.");
  b.angaben = QStringLiteral("eine Datei mit Reihen");
  b.mindestens = b.hoechstens = 1;
  b.optionen = {{QStringLiteral("garantie"), QStringLiteral("T"), QStringLiteral("Gewinne ab T Richtigen behalten: 2 bis 5.")},
                {QStringLiteral("ausgabe"), QStringLiteral("DATEI"),
                 QStringLiteral("Speichert die verbliebenen Reihen als Tippschein (.vnds, mit den Anteilen der Datei) oder CSV-Datei.")},
                JsonOption()};
  // The same insertion gives garantie, sekunden, saat, schritte, ausgabe, json; --gluehen is not
  // added here.
  b.optionen.insert(b.optionen.end() - 2, SuchOptionen.begin(), SuchOptionen.end());
  b.ausfuehren = Reduzieren;
  return b;
}

Befehl PruefenBefehl() {
  Befehl b;
  b.name = QStringLiteral("pruefen");
  b.kurz = QStringLiteral("zeigt die Garantie beliebiger Reihen");
  b.aufruf = QStringLiteral("pruefen DATEI [--zahlen LISTE] [--json]");
  b.text = QStringLiteral(
      "Prüft die Reihen eines Tippscheins (.vnds) oder einer CSV-Datei: für 2 bis 5 gezogene Zahlen unter Ihren Zahlen die "
      "sicheren Richtigen (das Wenigste, das jede solche Ziehung bringt) und der Anteil der Fälle mit 3, 4 und 5 Richtigen. "
      "Ihre Zahlen sind ohne --zahlen alle Zahlen der Reihen.");
  b.angaben = QStringLiteral("eine Datei mit Reihen");
  b.mindestens = b.hoechstens = 1;
  // Only --zahlen and --json; the file name is the single positional argument.
  b.optionen = {{QStringLiteral("zahlen"), QStringLiteral("LISTE"), QStringLiteral("Die Zahlen, unter denen die gezogenen sind.")},
                JsonOption()};
  b.ausfuehren = Pruefen;
  return b;
}

Befehl VerteilungBefehl() {
  Befehl b;
  b.name = QStringLiteral("verteilung");
  b.kurz = QStringLiteral("zeigt die Gewinne von Reihen über alle möglichen Ziehungen");
  b.aufruf = QStringLiteral("verteilung DATEI [--ziehungen DATEI] [--json]");
  b.text = QStringLiteral(
      "Zählt genau über alle 324.632 möglichen Ziehungen, was die Reihen einer Datei gewinnen: die Chance auf mindestens einen "
      "Gewinn und auf jede Gewinnklasse, wie viele Reihen je Ziehung gewinnen, und den erwarteten Gewinn je Ziehung gegen den "
      "Einsatz (Preis aus den Einstellungen). Dazu, wenn es Ziehungen gibt, was die Reihen in der Historie gewonnen hätten.");
  b.angaben = QStringLiteral("eine Datei mit Reihen");
  b.mindestens = b.hoechstens = 1;
  // Only --ziehungen and --json. Whether a history is used depends on --ziehungen or the default
  // file, as Verteilung checks.
  b.optionen = {ZiehungenOption(), JsonOption()};
  b.ausfuehren = Verteilung;
  return b;
}
