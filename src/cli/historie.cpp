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
#include "evaluation/gewinnauswertung.h"
#include "statistics/fairness.h"
#include "statistics/zahlenstatistik.h"

namespace {
Option VonOption() {
  return {QStringLiteral("von"), QStringLiteral("DATUM"), QStringLiteral("Erste Ziehung des Zeitraums (TT.MM.JJJJ; ohne: die erste).")};
}
Option BisOption() {
  return {QStringLiteral("bis"), QStringLiteral("DATUM"), QStringLiteral("Letzte Ziehung des Zeitraums (TT.MM.JJJJ; ohne: die letzte).")};
}

double GeldZahl(Geld g) { return static_cast<double>(g.AlsZahl()); }

int Auswerten(const Aufruf& a) {
  const Schein schein = ScheinLaden(a.Angaben().front());
  DatenordnerFinden(false);
  ZiehungenLaden(a);
  const auto [von, bis] = ZeitraumLesen(a);
  AuswertungsEingabe e;
  e.ziehungen = &Ziehungen().Liste();
  e.anfang = von;
  e.ende = bis;
  e.zeitraum = true;
  e.reihen = ReihenAlsMengen(schein.reihen);
  e.antGes = schein.antGes;
  e.antMeine = schein.antMeine;
  e.preis = PreisJeReihe(Einstellungen());
  const Auswertung aw = ScheinAuswerten(e);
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
    if (r.quote) o.insert(QStringLiteral("quoteProzent"), static_cast<double>(*r.quote) / 10000.0);
    if (!r.hoechstDatum.isEmpty()) o.insert(QStringLiteral("hoechstgewinnAm"), r.hoechstDatum);
    JsonAus(o);
    return 0;
  }
  Aus(QStringLiteral("Auswertung von %1 Reihen über %2 Ziehungen (%3 bis %4):")
          .arg(schein.reihen.size())
          .arg(ziehungen)
          .arg(DatumAlsText(Ziehungen().Eintrag(von).datum), DatumAlsText(Ziehungen().Eintrag(bis).datum)));
  for (int h = 5; h >= 3; --h) Aus(QStringLiteral("%1 Richtige: %2").arg(h).arg(r.klassenAnzahl[static_cast<std::size_t>(h)]));
  Aus(QStringLiteral("Gewinn gesamt: %1").arg(r.GesamtText()));
  Aus(QStringLiteral("Ihr Anteil (%1 von %2): %3").arg(schein.antMeine).arg(schein.antGes).arg(r.GesamtAnteilText()));
  Aus(QStringLiteral("Einsatz: %1").arg(r.EinsatzText()));
  Aus(QStringLiteral("Bilanz: %1").arg(r.BilanzText()));
  Aus(QStringLiteral("Quote: %1").arg(r.QuoteText()));
  Aus(QStringLiteral("Höchster Gewinn: %1%2")
          .arg(r.HoechstText(), r.hoechstDatum.isEmpty() ? QString() : QStringLiteral(" am ") + r.hoechstDatum));
  return 0;
}

int Statistik(const Aufruf& a) {
  DatenordnerFinden(false);
  ZiehungenLaden(a);
  const auto [von, bis] = ZeitraumLesen(a);
  StatistikStart();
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
  Aus(QStringLiteral("Statistik über %1 Ziehungen (%2 bis %3), erwartet je Zahl: %4")
          .arg(ziehungen)
          .arg(DatumAlsText(Ziehungen().Eintrag(von).datum), DatumAlsText(Ziehungen().Eintrag(bis).datum),
               QLocale(QLocale::German).toString(ziehungen / 7.0, 'f', 1)));
  Aus(QStringLiteral("Zahl | gezogen | ausgeblieben seit"));
  for (int z = 1; z <= MaxZahl; ++z)
    Aus(QStringLiteral("%1 | %2 | %3").arg(z, 4).arg(anzahl[static_cast<std::size_t>(z)], 7).arg(weg[static_cast<std::size_t>(z)]));
  if (!test.zuKurz)
    Aus(QStringLiteral("Fairness-Test (χ², 34 Freiheitsgrade): χ² = %1.").arg(QLocale(QLocale::German).toString(test.statistik, 'f', 2)));
  Aus(Urteil(test));
  return 0;
}

QString FolgeText(DatumsFolge f) {
  switch (f) {
    case DatumsFolge::TagMonatJahr: return QStringLiteral("Tag.Monat.Jahr");
    case DatumsFolge::MonatTagJahr: return QStringLiteral("Monat/Tag/Jahr");
    case DatumsFolge::JahrMonatTag: return QStringLiteral("Jahr-Monat-Tag");
  }
  return {};
}

int Import(const Aufruf& a) {
  const QString pfad = a.Angaben().front();
  if (!QFileInfo(pfad).isFile()) throw Eingabefehler{QStringLiteral("Die Datei %1 gibt es nicht.").arg(pfad)};
  const bool probe = a.Hat(QStringLiteral("probe"));
  DatenordnerFinden(false);  // made only when the import writes there
  const ImportQuelleGelesen gelesen = ImportQuelleLaden(pfad);
  if (!gelesen.quelle) throw Eingabefehler{gelesen.fehler};
  const ImportQuelle& q = *gelesen.quelle;
  QChar trenner;
  std::vector<QStringList> zeilen = q.zeilen;
  if (!q.text.isEmpty()) {
    trenner = TrennerErkennen(q.text);
    zeilen = TextZerlegen(q.text, trenner);
  }
  if (q.text.trimmed().isEmpty() && zeilen.empty())
    throw Eingabefehler{QStringLiteral("In %1 steht nichts, was sich einlesen ließe.").arg(pfad)};
  ImportFormat format = FormatErkennen(zeilen);
  if (const auto f = a.Vielleicht(QStringLiteral("folge"))) {
    const QString w = f->toUpper();
    if (w == QLatin1String("TMJ"))
      format.folge = DatumsFolge::TagMonatJahr;
    else if (w == QLatin1String("MTJ"))
      format.folge = DatumsFolge::MonatTagJahr;
    else if (w == QLatin1String("JMT"))
      format.folge = DatumsFolge::JahrMonatTag;
    else
      throw Eingabefehler{QStringLiteral("--folge: „%1“ ist keine Reihenfolge; möglich sind TMJ, MTJ und JMT.").arg(*f)};
  }
  if (!format.folge)
    throw Eingabefehler{QStringLiteral(
        "Die Reihenfolge von Tag und Monat ist aus den Zeilen nicht zu erkennen; nennen Sie sie mit --folge TMJ (Tag zuerst) oder "
        "--folge MTJ (Monat zuerst).")};
  QString stichtagGrund;
  if (const auto ab = a.Vielleicht(QStringLiteral("ab"))) {
    format.ab = DatumAlsQDate(DatumWert(*ab, QStringLiteral("ab")));
  } else {
    // Lines of an earlier game with more numbers: as the import window, from the day after the last.
    const ImportPruefung alle = ImportPruefen(zeilen, format);
    if (const auto tag = StichtagVorschlag(alle); tag && VieleAusserhalb(alle)) {
      format.ab = *tag;
      stichtagGrund =
          QStringLiteral("Am %1 steht zuletzt eine Zahl über 35: übernommen werden nur die Ziehungen ab dem %2 (anders mit --ab).")
              .arg(DatumAlsText(*alle.letzteUeber35), DatumAlsText(QDateAlsDatum(*tag)));
    }
  }
  const QString ziel = a.Hat(QStringLiteral("ziehungen")) ? a.Wert(QStringLiteral("ziehungen")) : TZiehungsListe::DateiPfad();
  if (QFileInfo(ziel).isFile()) {
    const Ergebnis e = Ziehungen().NeuLaden(ziel);
    if (!e.ok()) throw Eingabefehler{e.fehler};
  } else {
    Ziehungen().NeuLaden(ziel);  // none yet: an empty history
  }
  const ImportPruefung pruefung = ImportPruefen(zeilen, format);
  const Zusammenfuehrung z = Zusammenfuehren(Ziehungen().Liste(), pruefung.ziehungen, a.Hat(QStringLiteral("datei-gewinnt")));

  QString formatText;
  if (!q.text.isEmpty())
    formatText += QStringLiteral("Trennzeichen: %1; ")
                      .arg(trenner == QLatin1Char('\t')  ? QStringLiteral("Tabulator")
                           : trenner == QLatin1Char(' ') ? QStringLiteral("Leerzeichen")
                                                         : QString(trenner));
  formatText +=
      QStringLiteral("Kopfzeilen: %1; Datum: %2 (%3); Zahlen: %4")
          .arg(format.kopfzeilen)
          .arg(format.datumGeteilt ? QStringLiteral("Spalten %1 bis %2").arg(format.teilSpalten[0] + 1).arg(format.teilSpalten[0] + 3)
                                   : QStringLiteral("Spalte %1").arg(format.datumSpalte + 1),
               FolgeText(*format.folge),
               format.zahlenInEinerSpalte ? QStringLiteral("alle in Spalte %1").arg(format.zahlSpalten[0] + 1)
                                          : QStringLiteral("Spalten %1, %2, %3, %4, %5")
                                                .arg(format.zahlSpalten[0] + 1)
                                                .arg(format.zahlSpalten[1] + 1)
                                                .arg(format.zahlSpalten[2] + 1)
                                                .arg(format.zahlSpalten[3] + 1)
                                                .arg(format.zahlSpalten[4] + 1));
  QStringList problemTexte;
  for (const ImportProblem& p : pruefung.probleme) problemTexte << p.text;
  QStringList konfliktTexte;
  for (const ImportKonflikt& k : z.konflikte) {
    auto zahlen = [](const std::array<std::uint8_t, 5>& r) {
      QStringList t;
      for (auto n : r) t << QString::number(n);
      return t.join(QLatin1Char(' '));
    };
    konfliktTexte << QStringLiteral("Zeile %1: Am %2 stehen in der Historie %3, in der Datei %4.")
                         .arg(k.zeile)
                         .arg(DatumAlsText(k.datum), zahlen(k.historie), zahlen(k.datei));
  }
  const int gleich = z.gleich + pruefung.doppelt;

  bool geschrieben = false, gesichert = false;
  if (!probe && z.neu + z.geaendert > 0) {
    if (!a.Hat(QStringLiteral("ziehungen")) && !QDir().mkpath(Werte().datenOrdner))
      throw Eingabefehler{QStringLiteral("Der Datenordner %1 kann nicht angelegt werden.").arg(Werte().datenOrdner)};
    const TZiehungsListe::Ersetzung r = Ziehungen().Ersetzen(z.liste, ziel);
    if (!r.ergebnis.ok()) throw Eingabefehler{r.ergebnis.fehler};
    geschrieben = true;
    gesichert = r.gesichert;
  }
  if (a.Json()) {
    QJsonObject o{{QStringLiteral("format"), formatText},
                  {QStringLiteral("neu"), z.neu},
                  {QStringLiteral("gleich"), gleich},
                  {QStringLiteral("konflikte"), QJsonArray::fromStringList(konfliktTexte)},
                  {QStringLiteral("uebernommen"), z.geaendert},
                  {QStringLiteral("probleme"), QJsonArray::fromStringList(problemTexte)},
                  {QStringLiteral("vorStichtag"), pruefung.vorStichtag},
                  {QStringLiteral("probe"), probe},
                  {QStringLiteral("geschrieben"), geschrieben},
                  {QStringLiteral("gesichert"), gesichert},
                  {QStringLiteral("datei"), ziel}};
    if (format.ab) o.insert(QStringLiteral("ab"), format.ab->toString(Qt::ISODate));
    JsonAus(o);
  } else {
    Aus(QStringLiteral("Format: ") + formatText);
    if (!stichtagGrund.isEmpty()) Aus(stichtagGrund);
    Aus(QStringLiteral(
            "Neue Ziehungen: %1. Schon so in der Historie: %2. Mit anderen Zahlen in der Historie: %3 (übernommen: %4). Ausgelassene "
            "Zeilen: %5.")
            .arg(z.neu)
            .arg(gleich)
            .arg(z.konflikte.size())
            .arg(z.geaendert)
            .arg(pruefung.probleme.size()));
    if (format.ab)
      Aus(QStringLiteral("Vor dem %1 ausgelassen: %2.").arg(DatumAlsText(QDateAlsDatum(*format.ab))).arg(pruefung.vorStichtag));
    for (const QString& t : konfliktTexte) Aus(t);
    for (const QString& t : problemTexte) Aus(t);
    if (probe)
      Aus(QStringLiteral("Probe: nichts geändert."));
    else if (geschrieben)
      Aus(QStringLiteral("Die Ziehungen sind importiert: %1 hinzugefügt, %2 geändert.").arg(z.neu).arg(z.geaendert) +
          (gesichert ? QStringLiteral(" Die bisherige Datei ist als GZ.bak gesichert.") : QString()));
    else
      Aus(QStringLiteral("Nichts zu importieren: die Historie bleibt, wie sie ist."));
  }
  return 0;
}
}  // namespace

Befehl AuswertenBefehl() {
  Befehl b;
  b.name = QStringLiteral("auswerten");
  b.kurz = QStringLiteral("wertet einen Tippschein über die Ziehungen aus");
  b.aufruf = QStringLiteral("auswerten DATEI [--von DATUM] [--bis DATUM] [--ziehungen DATEI] [--json]");
  b.text = QStringLiteral(
      "Wertet die Reihen eines Tippscheins (.vnds, mit seinen Anteilen) oder einer CSV-Datei über die Ziehungen eines Zeitraums "
      "aus, wie das Hauptfenster: Treffer je Gewinnklasse, Gewinn, Ihr Anteil, Einsatz, Bilanz, Quote und der höchste Gewinn.");
  b.angaben = QStringLiteral("eine Datei mit Reihen");
  b.mindestens = b.hoechstens = 1;
  b.optionen = {VonOption(), BisOption(), ZiehungenOption(), JsonOption()};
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
