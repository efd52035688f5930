// kelvaro-cli filter: how many rows pass the filters, how many draws of a period would have
// passed, or the passing rows themselves.
#include <QJsonArray>

#include "befehle.h"
#include "core/ziehungen.h"
#include "filter/filter.h"
#include "filter/filtersaetze.h"

namespace {
// Exactly one dash is accepted, so "70-110" gives {70, 110}. Negative ends cannot be written, and
// each end must lie within min..max on its own.
std::pair<int, int> BereichLesen(const QString& text, int min, int max, const QString& option) {
  const QStringList teile = text.split(QLatin1Char('-'));
  if (teile.size() != 2) throw Eingabefehler{QStringLiteral("--%1: „%2“ ist kein Bereich wie %3-%4.").arg(option, text).arg(min).arg(max)};
  const int von = GanzeZahl(teile[0], min, max, option), bis = GanzeZahl(teile[1], min, max, option);
  if (von > bis) throw Eingabefehler{QStringLiteral("--%1: „%2“ läuft rückwärts.").arg(option, text)};
  return {von, bis};
}

std::uint8_t AnzahlenLesen(const QString& text, int max, const QString& option) {
  std::uint8_t bits = 0;
  // Each listed count sets the bit of that count: "2,3" gives 0b1100 = 12. With max 5 the highest
  // bit is bit 5, which fits in a byte. A count listed twice changes nothing.
  for (const QString& t : text.split(QLatin1Char(','))) bits = static_cast<std::uint8_t>(bits | 1u << GanzeZahl(t, 0, max, option));
  return bits;
}

Filtersatz FilterLesen(const Aufruf& a) {
  Filtersatz f;
  // A saved set is loaded first, and each option given afterwards replaces just its own field. So
  // "--satz X --summe 70-110" keeps X's other filters but not its sum.
  if (const auto satz = a.Vielleicht(QStringLiteral("satz"))) {
    Ergebnis fehler;
    // A failure to read the saved sets ends the command with that error, even when the set named
    // might exist.
    const auto saetze = FiltersaetzeLesen(&fehler);
    if (!fehler.ok()) throw Eingabefehler{fehler.fehler};
    const auto i = saetze.find(*satz);
    if (i == saetze.end()) throw Eingabefehler{QStringLiteral("--satz: Einen Filtersatz „%1“ gibt es nicht.").arg(*satz)};
    f = i->second;
  }
  auto w = [&](const char* name) { return a.Vielleicht(QString::fromLatin1(name)); };
  // The bounds follow from five distinct numbers out of 1..35. The smallest sum is 1+2+3+4+5 = 15
  // and the largest 31+…+35 = 165. The span runs from 4 (five consecutive numbers) to 35 − 1 = 34.
  if (const auto t = w("summe")) f.summe = BereichLesen(*t, 15, 165, QStringLiteral("summe"));
  if (const auto t = w("spanne")) f.spanne = BereichLesen(*t, 4, 34, QStringLiteral("spanne"));
  if (const auto t = w("ungerade")) f.ungerade = AnzahlenLesen(*t, 5, QStringLiteral("ungerade"));
  if (const auto t = w("niedrig")) f.niedrig = AnzahlenLesen(*t, 5, QStringLiteral("niedrig"));
  if (const auto t = w("folge")) f.folge = GanzeZahl(*t, 1, 5, QStringLiteral("folge"));
  // Five sorted numbers have only four neighbouring places, so at most four neighbour pairs.
  if (const auto t = w("paare")) f.paare = AnzahlenLesen(*t, 4, QStringLiteral("paare"));
  if (const auto t = w("zehner")) f.zehner = GanzeZahl(*t, 1, 5, QStringLiteral("zehner"));
  if (const auto t = w("endziffern")) f.endziffern = GanzeZahl(*t, 1, 5, QStringLiteral("endziffern"));
  if (const auto t = w("aus-letzter")) f.ausLetzter = GanzeZahl(*t, 0, 5, QStringLiteral("aus-letzter"));
  if (const auto t = w("aus-letzten")) {
    // "2:10" becomes {2, 10}: at most 2 numbers out of the last 10 draws. N may run from 1 to
    // 1000.
    const QStringList teile = t->split(QLatin1Char(':'));
    if (teile.size() != 2)
      throw Eingabefehler{QStringLiteral("--aus-letzten: „%1“ ist nicht wie 2:10 (höchstens 2 aus den letzten 10 Ziehungen).").arg(*t)};
    f.ausLetzten =
        std::pair{GanzeZahl(teile[0], 0, 5, QStringLiteral("aus-letzten")), GanzeZahl(teile[1], 1, 1000, QStringLiteral("aus-letzten"))};
  }
  if (a.Hat(QStringLiteral("nie-gezogen"))) f.nieGezogen = true;
  if (a.Hat(QStringLiteral("keine-vier"))) f.keineVier = true;
  if (const auto t = w("mit")) {
    // The split is at the first colon. "2:3,7,19,28" needs at least 2 of the numbers 3, 7, 19 and
    // 28.
    const qsizetype doppelpunkt = t->indexOf(QLatin1Char(':'));
    if (doppelpunkt < 0) throw Eingabefehler{QStringLiteral("--mit: „%1“ ist nicht wie 2:3,7,19,28 (mindestens 2 dieser Zahlen).").arg(*t)};
    const int mindestens = GanzeZahl(t->left(doppelpunkt), 1, 5, QStringLiteral("mit"));
    const Maske zahlen = ZahlenListe(t->mid(doppelpunkt + 1), QStringLiteral("mit"));
    // A minimum above the count of distinct numbers listed could never be met: "4:3,7" is refused
    // with 4 of only 2.
    if (std::popcount(zahlen) < mindestens)
      throw Eingabefehler{QStringLiteral("--mit: Mindestens %1 aus nur %2 Zahlen geht nicht.").arg(mindestens).arg(std::popcount(zahlen))};
    f.mit = std::pair{mindestens, zahlen};
  }
  if (const auto t = w("ohne")) f.ohne = ZahlenListe(*t, QStringLiteral("ohne"));
  return f;
}

int Filter(const Aufruf& a) {
  // The filters are read before anything is loaded, so a wrong option is reported even without a
  // data folder or draws.
  const Filtersatz f = FilterLesen(a);
  // The data folder is only located here, never created, since filter writes nothing.
  DatenordnerFinden(false);
  ZiehungenLaden(a);
  const auto& liste = Ziehungen().Liste();
  const bool mitZeitraum = a.Hat(QStringLiteral("von")) || a.Hat(QStringLiteral("bis"));
  if (f.BrauchtHistorie() && liste.empty())
    throw Eingabefehler{
        QStringLiteral("Diese Filter brauchen die Ziehungen; es gibt keine (--ziehungen DATEI oder „kelvaro-cli import“).")};
  std::pair<int, int> zeitraum{0, static_cast<int>(liste.size()) - 1};
  // With no draws and no dates the period stays {0, -1}. ZeitraumLesen is not called then, because
  // it refuses an empty history; with a date given, that refusal is the message.
  if (mitZeitraum || !liste.empty()) zeitraum = ZeitraumLesen(a);
  if (a.Hat(QStringLiteral("reihen"))) {
    // The period's last draw index is passed; with no draws the end index is -1, and -2 is passed
    // instead.
    const std::vector<std::uint64_t> bits = DurchlassNachHistorie(f, liste, zeitraum.second >= 0 ? zeitraum.second : -2);
    const auto& alle = AlleReihen();
    QJsonArray json;
    // Rows by their numbers: 1 2 3 4 5 first, as the rank order of the masks would not give.
    std::vector<Reihe> reihen;
    // One bit per row, 64 to a word: row r is bit r & 63 of word r >> 6. Row 70, for example, is
    // bit 6 of word 1.
    for (std::uint32_t r = 0; r < AlleReihenAnzahl; ++r)
      if (bits[r >> 6] >> (r & 63) & 1u) reihen.push_back(Reihe::AusMaske(alle[r]));
    std::sort(reihen.begin(), reihen.end());
    for (const Reihe& r : reihen) {
      if (a.Json())
        json.append(ReiheJson(r));
      else
        Aus(r.Text());
    }
    // Under --json the rows form one object on standard output. The count and the closing sentence
    // always go to standard error, so standard output holds only rows or JSON.
    if (a.Json()) JsonAus(QJsonObject{{QStringLiteral("reihen"), json}});
    Hinweis((reihen.size() == 1 ? QStringLiteral("1 Reihe. ") : QStringLiteral("%1 Reihen. ").arg(Anzahl(reihen.size()))) +
            FilterWahrheit());
    return 0;
  }
  // The rows are counted against the whole set, the draws only within von..bis.
  const Filterzahlen z = FilterZaehlen(f, liste, zeitraum.first, zeitraum.second);
  if (a.Json()) {
    // The JSON carries the raw counts and the filter itself, with no German text.
    JsonAus(QJsonObject{{QStringLiteral("filter"), FilterAlsJson(f)},
                        {QStringLiteral("reihen"), static_cast<qint64>(z.reihen)},
                        {QStringLiteral("alleReihen"), static_cast<qint64>(AlleReihenAnzahl)},
                        {QStringLiteral("ziehungen"), static_cast<qint64>(z.ziehungen)},
                        {QStringLiteral("ziehungenGesamt"), static_cast<qint64>(z.ziehungenGesamt)},
                        {QStringLiteral("schliesstZiehungenAus"), z.SchliesstZiehungenAus()}});
    return 0;
  }
  Aus(QStringLiteral("Filter: ") + FilterBeschreibung(f));
  Aus(FilterZahlenText(z));
  // The warning line is printed only when FilterWarnung returns text.
  if (const QString w = FilterWarnung(z); !w.isEmpty()) Aus(w);
  Aus(FilterWahrheit());
  return 0;
}
}  // namespace

// mindestens and hoechstens stay 0, so any plain argument is refused as one too many.
Befehl FilterBefehl() {
  Befehl b;
  b.name = QStringLiteral("filter");
  b.kurz = QStringLiteral("zählt, welche Reihen und Ziehungen Filter bestehen");
  b.aufruf = QStringLiteral("filter [Filter-Optionen] [--zaehlen | --reihen] [--von DATUM] [--bis DATUM] [--ziehungen DATEI] [--json]");
  b.text = QStringLiteral(
      "Zählt genau, wie viele der 324.632 möglichen Reihen alle gesetzten Filter bestehen und wie viele Ziehungen des Zeitraums sie "
      "bestanden hätten (jede gemessen an dem, was vor ihr gezogen war); mit --reihen die bestehenden Reihen selbst, eine je Zeile. "
      "Ein Filter ändert, welche Reihen Sie spielen, nicht die Gewinnchance einer Reihe. Bereiche wie a-b, Listen wie a,b,c.");
  b.optionen = {
      {QStringLiteral("summe"), QStringLiteral("A-B"), QStringLiteral("Summe der fünf Zahlen von A bis B, z. B. 70-110.")},
      {QStringLiteral("spanne"), QStringLiteral("A-B"), QStringLiteral("Größte minus kleinste Zahl von A bis B.")},
      {QStringLiteral("ungerade"), QStringLiteral("LISTE"), QStringLiteral("Erlaubte Anzahlen ungerader Zahlen, z. B. 2,3.")},
      {QStringLiteral("niedrig"), QStringLiteral("LISTE"), QStringLiteral("Erlaubte Anzahlen der Zahlen 1 bis 17.")},
      {QStringLiteral("folge"), QStringLiteral("R"), QStringLiteral("Längste Folge aufeinanderfolgender Zahlen höchstens R.")},
      {QStringLiteral("paare"), QStringLiteral("LISTE"), QStringLiteral("Erlaubte Anzahlen von Nachbarpaaren (wie 7 8).")},
      {QStringLiteral("zehner"), QStringLiteral("G"), QStringLiteral("Höchstens G Zahlen aus einer Gruppe 1–9, 10–19, 20–29, 30–35.")},
      {QStringLiteral("endziffern"), QStringLiteral("D"), QStringLiteral("Mindestens D verschiedene Endziffern.")},
      {QStringLiteral("aus-letzter"), QStringLiteral("H"), QStringLiteral("Höchstens H Zahlen aus der letzten Ziehung.")},
      {QStringLiteral("aus-letzten"), QStringLiteral("H:N"), QStringLiteral("Höchstens H Zahlen aus den letzten N Ziehungen.")},
      {QStringLiteral("nie-gezogen"), QString(), QStringLiteral("Nie als ganze Reihe gezogen.")},
      {QStringLiteral("keine-vier"), QString(), QStringLiteral("Keine vier ihrer Zahlen je zusammen gezogen.")},
      {QStringLiteral("mit"), QStringLiteral("A:LISTE"), QStringLiteral("Mindestens A dieser Zahlen, z. B. 2:3,7,19,28.")},
      {QStringLiteral("ohne"), QStringLiteral("LISTE"), QStringLiteral("Keine dieser Zahlen, z. B. 13,26.")},
      {QStringLiteral("satz"), QStringLiteral("NAME"),
       QStringLiteral("Ein im Programm gespeicherter Filtersatz (weitere Optionen kommen dazu).")},
      {QStringLiteral("zaehlen"), QString(), QStringLiteral("Die Anzahlen ausgeben (so ohne --reihen).")},
      {QStringLiteral("reihen"), QString(), QStringLiteral("Die bestehenden Reihen ausgeben, fünf Zahlen aufsteigend je Zeile.")},
      {QStringLiteral("von"), QStringLiteral("DATUM"), QStringLiteral("Erste Ziehung des Rückblicks (TT.MM.JJJJ).")},
      {QStringLiteral("bis"), QStringLiteral("DATUM"), QStringLiteral("Letzte Ziehung des Rückblicks (TT.MM.JJJJ).")},
      ZiehungenOption(),
      JsonOption()};
  // Zerlegen's Aufruf is handed to Filter, whose Eingabefehler BefehlAusfuehren turns into exit
  // code 1.
  b.ausfuehren = Filter;
  return b;
}
