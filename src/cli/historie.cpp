// kelvaro-cli auswerten, statistik, import: a ticket over the draw history, the statistics of a
// period, and the draw import.
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

#include "befehle.h"
#include "core/datum.h"
#include "core/einstellungen.h"
#include "core/programmwerte.h"
#include "core/ziehungen.h"
#include "core/ziehungsimport.h"
#include "entry/importquelle.h"
#include "entry/importsitzung.h"
#include "evaluation/gewinnauswertung.h"
#include "evaluation/neuegewinne.h"
#include "statistics/fairness.h"
#include "statistics/zahlenstatistik.h"

namespace {
// Shared by auswerten and statistik so both commands name and describe the period alike.
Option VonOption() {
  return {QStringLiteral("von"), QStringLiteral("DATUM"), QStringLiteral("Erste Ziehung des Zeitraums (TT.MM.JJJJ; ohne: die erste).")};
}
Option BisOption() {
  return {QStringLiteral("bis"), QStringLiteral("DATUM"), QStringLiteral("Letzte Ziehung des Zeitraums (TT.MM.JJJJ; ohne: die letzte).")};
}

// Money goes into JSON as a plain number through AlsZahl, since JSON numbers are doubles.
double GeldZahl(Geld g) { return static_cast<double>(g.AlsZahl()); }

// Turns a draw's date value into YYYY-MM-DD, the form every date in the JSON output takes.
QString Iso(double datum) { return DatumAlsQDate(datum).toString(Qt::ISODate); }

// The ticket over the draws after a day: what it won in each, as the window tells it after new draws.
int NeuSeit(const Aufruf& a, const Schein& schein, const QString& seitText) {
  // --neu-seit fixes the period itself, so combining it with --von or --bis is refused before any
  // work is done.
  if (a.Hat(QStringLiteral("von")) || a.Hat(QStringLiteral("bis")))
    throw Eingabefehler{
        QStringLiteral("--neu-seit nennt den Zeitraum schon: die Ziehungen nach diesem Tag; --von und --bis passen nicht dazu.")};
  const double seit = DatumWert(seitText, QStringLiteral("neu-seit"));
  // completeBaseName drops only the last suffix, so "Schein.alt.vnds" is named "Schein.alt".
  const QString name = QFileInfo(a.Angaben().front()).completeBaseName();
  // Exactly one ticket is passed in, so n.scheine.front() below is that ticket.
  const NeueGewinne n = NeueGewinneErmitteln({{name, schein}}, Ziehungen().Liste(), seit);
  if (a.Json()) {
    QJsonArray ziehungen, gewonnen;
    for (const double d : n.ziehungen) ziehungen.append(Iso(d));
    const ScheinGewinne& s = n.scheine.front();
    // klassen is indexed by number of hits; only classes 3 to 5 are reported.
    for (const ScheinGewinne::Ziehung& z : s.gewonnen)
      gewonnen.append(QJsonObject{{QStringLiteral("datum"), Iso(z.datum)},
                                  {QStringLiteral("mit3"), z.klassen[3]},
                                  {QStringLiteral("mit4"), z.klassen[4]},
                                  {QStringLiteral("mit5"), z.klassen[5]},
                                  {QStringLiteral("gewinn"), GeldZahl(z.gewinn)}});
    QJsonObject o{{QStringLiteral("seit"), Iso(seit)},
                  {QStringLiteral("ziehungen"), ziehungen},
                  {QStringLiteral("schein"), name},
                  {QStringLiteral("gewonnen"), gewonnen},
                  {QStringLiteral("gewinn"), GeldZahl(s.summe)}};
    // The share key is written only when the ticket has a share of its own.
    if (s.anteil) o.insert(QStringLiteral("anteil"), GeldZahl(*s.anteil));
    JsonAus(o);
    return 0;
  }
  Aus(n.Text());
  return 0;
}

// Order: the ticket is read first, then the data folder and the draws. --neu-seit then takes its
// own path before the period is read. Otherwise the ticket is evaluated from von to bis.
int Auswerten(const Aufruf& a) {
  const Schein schein = ScheinLaden(a.Angaben().front());
  DatenordnerFinden(false);
  ZiehungenLaden(a);
  if (const auto seit = a.Vielleicht(QStringLiteral("neu-seit"))) return NeuSeit(a, schein, *seit);
  // von and bis are positions in the draw list, both included: von 10, bis 19 covers 10 draws, as
  // the count below computes.
  const auto [von, bis] = ZeitraumLesen(a);
  AuswertungsEingabe e;
  e.ziehungen = &Ziehungen().Liste();
  e.anfang = von;
  e.ende = bis;
  // zeitraum set to true makes the evaluation keep to anfang..ende.
  e.zeitraum = true;
  e.reihen = ReihenAlsMengen(schein.reihen);
  e.antGes = schein.antGes;
  e.antMeine = schein.antMeine;
  e.preis = PreisLesen(Einstellungen());
  const Auswertung aw = ScheinAuswerten(e);
  // A refusal from the evaluation ends the command as an input error carrying its own text.
  if (aw.ablehnung) throw Eingabefehler{aw.ablehnung->text};
  const AuswertungsErgebnis& r = aw.ergebnis;
  const int ziehungen = bis - von + 1;
  if (a.Json()) {
    QJsonObject o{{QStringLiteral("von"), DatumAlsQDate(Ziehungen().Eintrag(von).datum).toString(Qt::ISODate)},
                  {QStringLiteral("bis"), DatumAlsQDate(Ziehungen().Eintrag(bis).datum).toString(Qt::ISODate)},
                  {QStringLiteral("ziehungen"), ziehungen},
                  {QStringLiteral("reihen"), static_cast<qint64>(schein.reihen.size())},
                  {QStringLiteral("mit3"), r.klassenAnzahl[3]},
                  {QStringLiteral("mit4"), r.klassenAnzahl[4]},
                  {QStringLiteral("mit5"), r.klassenAnzahl[5]},
                  {QStringLiteral("gewinn"), GeldZahl(r.gesamt)},
                  {QStringLiteral("einsatz"), GeldZahl(r.einsatz)},
                  {QStringLiteral("hoechstgewinn"), GeldZahl(r.hoechstGewinn)}};
    if (r.gesamtAnteil) o.insert(QStringLiteral("anteil"), GeldZahl(*r.gesamtAnteil));
    // The quote is stored as an integer and divided by 10000 for JSON: 123456 becomes 12.3456.
    if (r.quote) o.insert(QStringLiteral("quoteProzent"), static_cast<double>(*r.quote) / 10000.0);
    // hoechstDatum is text in dd.MM.yyyy and is empty when nothing was won. Then the key is left
    // out; otherwise it is rewritten as ISO.
    if (!r.hoechstDatum.isEmpty())
      o.insert(QStringLiteral("hoechstgewinnAm"), QDate::fromString(r.hoechstDatum, QStringLiteral("dd.MM.yyyy")).toString(Qt::ISODate));
    JsonAus(o);
    return 0;
  }
  Aus(QStringLiteral("Auswertung von %1 Reihen über %2 Ziehungen (%3 bis %4):")
          .arg(Anzahl(schein.reihen.size()), Anzahl(static_cast<std::uint64_t>(ziehungen)), DatumAlsText(Ziehungen().Eintrag(von).datum),
               DatumAlsText(Ziehungen().Eintrag(bis).datum)));
  // Highest class first: 5, 4, then 3 hits.
  for (int h = 5; h >= 3; --h)
    Aus(QStringLiteral("%1 Richtige: %2").arg(h).arg(Anzahl(static_cast<std::uint64_t>(r.klassenAnzahl[static_cast<std::size_t>(h)]))));
  Aus(QStringLiteral("Gewinn gesamt: %1").arg(r.GesamtText()));
  // The share is shown as antMeine of antGes, e.g. "Ihr Anteil (1 von 4)".
  Aus(QStringLiteral("Ihr Anteil (%1 von %2): %3").arg(schein.antMeine).arg(schein.antGes).arg(r.GesamtAnteilText()));
  Aus(QStringLiteral("Einsatz: %1").arg(r.EinsatzText()));
  Aus(QStringLiteral("Bilanz: %1").arg(r.BilanzText()));
  Aus(QStringLiteral("Quote: %1").arg(r.QuoteText()));
  Aus(QStringLiteral("Höchster Gewinn: %1%2")
          .arg(r.HoechstText(), r.hoechstDatum.isEmpty() ? QString() : QStringLiteral(" am ") + r.hoechstDatum));
  return 0;
}

// Loads the draws as auswerten does but without a ticket. StatistikStart runs before the two
// counts, and both counts cover the same von..bis range as the fairness test.
int Statistik(const Aufruf& a) {
  DatenordnerFinden(false);
  ZiehungenLaden(a);
  const auto [von, bis] = ZeitraumLesen(a);
  StatistikStart();
  // Both tables are indexed by the drawn number itself, 1 to MaxZahl. anzahl holds how often each
  // number was drawn, weg how many draws it has been missing.
  const Zaehlung anzahl = TeilStatistik(von, bis);
  const Zaehlung weg = Ausgeblieben(von, bis);
  const int ziehungen = bis - von + 1;
  const Fairnesstest test = FairnessTesten(anzahl, ziehungen);
  if (a.Json()) {
    QJsonArray zahlen;
    for (int z = 1; z <= MaxZahl; ++z)
      zahlen.append(QJsonObject{{QStringLiteral("zahl"), z},
                                {QStringLiteral("anzahl"), anzahl[static_cast<std::size_t>(z)]},
                                {QStringLiteral("ausgeblieben"), weg[static_cast<std::size_t>(z)]}});
    QJsonObject fair{{QStringLiteral("urteil"), Urteil(test)}};
    // When zuKurz is set, only the verdict is reported; the chi-square fields are left out of JSON
    // and text alike.
    if (!test.zuKurz) {
      fair.insert(QStringLiteral("chiQuadrat"), test.statistik);
      fair.insert(QStringLiteral("freiheitsgrade"), test.freiheitsgrade);
      fair.insert(QStringLiteral("p"), test.p);
    }
    JsonAus(QJsonObject{{QStringLiteral("von"), DatumAlsQDate(Ziehungen().Eintrag(von).datum).toString(Qt::ISODate)},
                        {QStringLiteral("bis"), DatumAlsQDate(Ziehungen().Eintrag(bis).datum).toString(Qt::ISODate)},
                        {QStringLiteral("ziehungen"), ziehungen},
                        {QStringLiteral("zahlen"), zahlen},
                        {QStringLiteral("fairness"), fair}});
    return 0;
  }
  // The expected count per number is the draw count divided by 7, with one decimal in German form:
  // 70 draws give "10,0".
  Aus(QStringLiteral("Statistik über %1 Ziehungen (%2 bis %3), erwartet je Zahl: %4")
          .arg(Anzahl(static_cast<std::uint64_t>(ziehungen)))
          .arg(DatumAlsText(Ziehungen().Eintrag(von).datum), DatumAlsText(Ziehungen().Eintrag(bis).datum),
               QLocale(QLocale::German, QLocale::Germany).toString(ziehungen / 7.0, 'f', 1)));
  Aus(QStringLiteral("Zahl | gezogen | ausgeblieben seit"));
  for (int z = 1; z <= MaxZahl; ++z)
    Aus(QStringLiteral("%1 | %2 | %3")
            .arg(z, 4)
            .arg(Anzahl(static_cast<std::uint64_t>(anzahl[static_cast<std::size_t>(z)])), 7)
            .arg(Anzahl(static_cast<std::uint64_t>(weg[static_cast<std::size_t>(z)]))));
  if (!test.zuKurz)
    Aus(QStringLiteral("Fairness-Test (χ², 34 Freiheitsgrade): χ² = %1.").arg(QLocale(QLocale::German).toString(test.statistik, 'f', 2)));
  Aus(Urteil(test));
  return 0;
}

// Order: the file is checked, read and opened as a session. Then the date order is settled, the
// cut-off day chosen, and the target history loaded. The lines are checked against it, and the
// result is written only without --probe and when the session allows.
int Import(const Aufruf& a) {
  const QString pfad = a.Angaben().front();
  if (!QFileInfo(pfad).isFile()) throw Eingabefehler{QStringLiteral("Die Datei %1 gibt es nicht.").arg(pfad)};
  const bool probe = a.Hat(QStringLiteral("probe"));
  DatenordnerFinden(false);  // made only when the import writes there
  const ImportQuelleGelesen gelesen = ImportQuelleLaden(pfad);
  // A source that cannot be read carries its own message in gelesen.fehler.
  if (!gelesen.quelle) throw Eingabefehler{gelesen.fehler};
  ImportSitzung sitzung(*gelesen.quelle);
  if (sitzung.Leer()) throw Eingabefehler{QStringLiteral("In %1 steht nichts, was sich einlesen ließe.").arg(pfad)};
  ImportFormat format = sitzung.Format();
  if (const auto f = a.Vielleicht(QStringLiteral("folge"))) {
    // Upper-cased first, so "tmj" is accepted like "TMJ". Anything else is an input error that
    // lists the three choices.
    const QString w = f->toUpper();
    if (w == QLatin1String("TMJ"))
      format.folge = DatumsFolge::TagMonatJahr;
    else if (w == QLatin1String("MTJ"))
      format.folge = DatumsFolge::MonatTagJahr;
    else if (w == QLatin1String("JMT"))
      format.folge = DatumsFolge::JahrMonatTag;
    else
      throw Eingabefehler{QStringLiteral("--folge: „%1“ ist keine Reihenfolge; möglich sind TMJ, MTJ und JMT.").arg(*f)};
    // The new format is set before the cut-off is applied again, so StichtagAnwenden works with
    // the order just given.
    sitzung.FormatSetzen(format);
    sitzung.StichtagAnwenden();
  }
  // Without --folge the order must come from the lines. A file whose days never exceed 12 cannot
  // tell 03.04 from 04.03, so the import stops here.
  if (!sitzung.Format().folge)
    throw Eingabefehler{QStringLiteral(
        "Die Reihenfolge von Tag und Monat ist aus den Zeilen nicht zu erkennen; nennen Sie sie mit --folge TMJ (Tag zuerst) oder "
        "--folge MTJ (Monat zuerst).")};
  // Lines of an earlier game with more numbers: as the import window, from the day after the last,
  // unless the player names the day.
  QString stichtagGrund;
  // --ab replaces the cut-off day in the format. Without it, the session's suggestion is only
  // described, and that text is shown in text output only.
  if (const auto ab = a.Vielleicht(QStringLiteral("ab"))) {
    format = sitzung.Format();
    format.ab = DatumAlsQDate(DatumWert(*ab, QStringLiteral("ab")));
    sitzung.FormatSetzen(format);
  } else if (const ImportSitzung::Stichtag s = sitzung.StichtagVorschlagen(); s.setzen) {
    stichtagGrund = s.grund + QStringLiteral(" (anders mit --ab)");
  }
  const QString anderesSpiel = sitzung.AnderesSpiel();
  // Lines that look like another game give a warning, but the import goes on; JSON carries only a
  // yes or no.
  if (!anderesSpiel.isEmpty()) Hinweis(QStringLiteral("Achtung: ") + anderesSpiel);
  // The target is the --ziehungen file or the default draws file of the data folder.
  const QString ziel = a.Hat(QStringLiteral("ziehungen")) ? a.Wert(QStringLiteral("ziehungen")) : TZiehungsListe::DateiPfad();
  // An existing target must load without error. A missing one is loaded anyway and its result
  // ignored, giving an empty history to compare against.
  if (QFileInfo(ziel).isFile()) {
    const Ergebnis e = Ziehungen().NeuLaden(ziel);
    if (!e.ok()) throw Eingabefehler{e.fehler};
  } else {
    Ziehungen().NeuLaden(ziel);  // none yet: an empty history
  }
  // The lines are compared with the history just loaded; --datei-gewinnt decides which numbers
  // count when a date differs.
  sitzung.Pruefen(Ziehungen().Liste(), a.Hat(QStringLiteral("datei-gewinnt")));
  const Zusammenfuehrung& z = sitzung.Ergebnis();
  const ImportPruefung& pruefung = sitzung.Pruefung();

  // Both stay false with --probe or when there is nothing to import, and are reported so in JSON.
  bool geschrieben = false, gesichert = false;
  QString erfolg;
  if (!probe && sitzung.KannImportieren()) {
    // The data folder is created only when writing to the default target; a --ziehungen path's
    // folder is not created.
    if (!a.Hat(QStringLiteral("ziehungen")) && !QDir().mkpath(Werte().datenOrdner))
      throw Eingabefehler{QStringLiteral("Der Datenordner %1 kann nicht angelegt werden.").arg(Werte().datenOrdner)};
    // Importieren writes to ziel. geschrieben and gesichert tell whether the file was written and
    // whether the previous one was backed up.
    const TZiehungsListe::Ersetzung r = sitzung.Importieren(Ziehungen(), ziel);
    if (!r.ergebnis.ok()) throw Eingabefehler{r.ergebnis.fehler};
    geschrieben = r.geschrieben;
    gesichert = r.gesichert;
    erfolg = sitzung.Erfolg(r);
  }
  if (a.Json()) {
    // "gleich" counts lines equal to the history plus lines repeated within the file.
    QJsonObject o{{QStringLiteral("format"), sitzung.FormatText()},
                  {QStringLiteral("neu"), z.neu},
                  {QStringLiteral("gleich"), z.gleich + pruefung.doppelt},
                  {QStringLiteral("konflikte"), QJsonArray::fromStringList(sitzung.KonfliktTexte())},
                  {QStringLiteral("uebernommen"), z.geaendert},
                  {QStringLiteral("probleme"), QJsonArray::fromStringList(sitzung.ProblemTexte())},
                  {QStringLiteral("vorStichtag"), pruefung.vorStichtag},
                  {QStringLiteral("ausserhalb"), pruefung.ausserhalb},
                  {QStringLiteral("anderesSpiel"), !anderesSpiel.isEmpty()},
                  {QStringLiteral("probe"), probe},
                  {QStringLiteral("geschrieben"), geschrieben},
                  {QStringLiteral("gesichert"), gesichert},
                  {QStringLiteral("datei"), ziel}};
    if (sitzung.Format().ab) o.insert(QStringLiteral("ab"), sitzung.Format().ab->toString(Qt::ISODate));
    JsonAus(o);
    return 0;
  }
  Aus(QStringLiteral("Format: ") + sitzung.FormatText());
  if (!stichtagGrund.isEmpty()) Aus(stichtagGrund);
  Aus(sitzung.Zusammenfassung());
  for (const QString& t : sitzung.KonfliktTexte()) Aus(t);
  for (const QString& t : sitzung.ProblemTexte()) Aus(t);
  // --probe takes precedence over any result; otherwise the success text is shown only when
  // something was written.
  if (probe)
    Aus(QStringLiteral("Probe: nichts geändert."));
  else if (geschrieben)
    Aus(erfolg);
  else
    Aus(QStringLiteral("Nichts zu importieren: die Historie bleibt, wie sie ist."));
  return 0;
}
}  // namespace

// Each Befehl record serves two users: the dispatcher, through ausfuehren, and kelvaro-handbuch,
// through name, aufruf, text and optionen. Its texts thus appear in the manual page and the
// completion.
Befehl AuswertenBefehl() {
  Befehl b;
  b.name = QStringLiteral("auswerten");
  b.kurz = QStringLiteral("wertet einen Tippschein über die Ziehungen aus");
  b.aufruf = QStringLiteral("auswerten DATEI [--von DATUM] [--bis DATUM | --neu-seit DATUM] [--ziehungen DATEI] [--json]");
  b.text = QStringLiteral(
      "Wertet die Reihen eines Tippscheins (.vnds, mit seinen Anteilen) oder einer CSV-Datei über die Ziehungen eines Zeitraums "
      "aus, wie das Hauptfenster: Treffer je Gewinnklasse, Gewinn, Ihr Anteil, Einsatz, Bilanz, Quote und der höchste Gewinn. Mit "
      "--neu-seit sagt er, was der Schein in den Ziehungen nach diesem Tag gewonnen hat, wie das Hauptfenster nach neuen "
      "Ziehungen.");
  b.angaben = QStringLiteral("eine Datei mit Reihen");
  // Exactly one file name must follow the command.
  b.mindestens = b.hoechstens = 1;
  // The order here is the order of the options in the manual page and in the completion list.
  b.optionen = {VonOption(),
                BisOption(),
                {QStringLiteral("neu-seit"), QStringLiteral("DATUM"),
                 QStringLiteral("Nur die Ziehungen nach diesem Tag (TT.MM.JJJJ): was der Schein in jeder gewonnen hat.")},
                ZiehungenOption(),
                JsonOption()};
  b.ausfuehren = Auswerten;
  return b;
}

Befehl StatistikBefehl() {
  Befehl b;
  b.name = QStringLiteral("statistik");
  b.kurz = QStringLiteral("zeigt Häufigkeiten, Ausbleiben und den Fairness-Test");
  b.aufruf = QStringLiteral("statistik [--von DATUM] [--bis DATUM] [--ziehungen DATEI] [--json]");
  b.text = QStringLiteral(
      "Zählt für einen Zeitraum, wie oft jede Zahl gezogen wurde und seit wie vielen Ziehungen sie ausbleibt, und prüft mit dem "
      "Fairness-Test, ob die Häufigkeiten zu fairen Ziehungen passen.");
  b.optionen = {VonOption(), BisOption(), ZiehungenOption(), JsonOption()};
  b.ausfuehren = Statistik;
  return b;
}

Befehl ImportBefehl() {
  Befehl b;
  b.name = QStringLiteral("import");
  b.kurz = QStringLiteral("übernimmt Ziehungen aus einer Datei in die Historie");
  b.aufruf = QStringLiteral("import DATEI [--ab DATUM] [--folge TMJ|MTJ|JMT] [--datei-gewinnt] [--probe] [--ziehungen DATEI] [--json]");
  b.text = QStringLiteral(
      "Liest Ziehungen aus einer CSV- oder Textdatei oder einer Tabelle (.xlsx, .xlsm, .ods, .xls) wie „Ziehungen importieren…“: "
      "das erkannte Format, neue, gleiche und abweichende Ziehungen und jede ausgelassene Zeile mit ihrem Grund. Ohne --probe "
      "kommen die neuen Ziehungen in die Historie; die bisherige Datei bleibt als GZ.bak erhalten.");
  b.angaben = QStringLiteral("eine Datei mit Ziehungen");
  b.mindestens = b.hoechstens = 1;
  // folge's value text is neither empty nor DATEI, and the completion gives it its own arm.
  // ziehungen carries DATEI, so file names are offered after it.
  b.optionen = {
      {QStringLiteral("ab"), QStringLiteral("DATUM"), QStringLiteral("Nur Ziehungen ab diesem Tag (ältere Spielregeln auslassen).")},
      {QStringLiteral("folge"), QStringLiteral("TMJ|MTJ|JMT"),
       QStringLiteral("Reihenfolge von Tag, Monat und Jahr, wenn die Zeilen sie nicht verraten.")},
      {QStringLiteral("datei-gewinnt"), QString(),
       QStringLiteral("Steht ein Datum mit anderen Zahlen in der Historie, gelten die der Datei (ohne: die der Historie).")},
      {QStringLiteral("probe"), QString(), QStringLiteral("Zeigt nur, was geschähe; ändert nichts.")},
      {QStringLiteral("ziehungen"), QStringLiteral("DATEI"), QStringLiteral("Importiert in diese Datei statt in GZ.535 im Datenordner.")},
      JsonOption()};
  b.ausfuehren = Import;
  return b;
}
