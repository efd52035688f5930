/*
 * Carries one import from its source to the written history. The constructor splits the source
 * into lines, finds the format and applies the proposed day. Pruefen checks the lines and merges
 * the good ones with a history into pruefung_ and ergebnis_, and every text for the player is
 * built from those two. Importieren merges once more, against the history found at write time.
 * After the separator or format changes, Pruefen has to run again before the texts and Importieren
 * follow the change.
 */
#include "entry/importsitzung.h"

#include <algorithm>

#include "core/datum.h"
#include "core/zahltext.h"

namespace {
// The five numbers joined by blanks, e.g. {3, 7, 12, 20, 35} gives "3 7 12 20 35".
QString ZahlenText(const std::array<std::uint8_t, 5>& z) {
  QStringList t;
  for (auto n : z) t << QString::number(n);
  return t.join(QLatin1Char(' '));
}

// The order of a date as FormatText names it; the empty return after the switch is reached only by
// a value outside the enum.
QString FolgeText(DatumsFolge f) {
  switch (f) {
    case DatumsFolge::TagMonatJahr: return QStringLiteral("Tag.Monat.Jahr");
    case DatumsFolge::MonatTagJahr: return QStringLiteral("Monat/Tag/Jahr");
    case DatumsFolge::JahrMonatTag: return QStringLiteral("Jahr-Monat-Tag");
  }
  return {};
}
}  // namespace

const std::vector<Trennzeichen>& ImportTrennzeichen() {
  // Built once, on the first call. The blank comes last; it is also what TrennerErkennen returns
  // when none of the other separators fits.
  static const std::vector<Trennzeichen> alle{{QLatin1Char(';'), "Semikolon ( ; )"},
                                              {QLatin1Char('\t'), "Tabulator"},
                                              {QLatin1Char(','), "Komma ( , )"},
                                              {QLatin1Char('|'), "Senkrechter Strich ( | )"},
                                              {QLatin1Char(' '), "Leerzeichen"}};
  return alle;
}

ImportSitzung::ImportSitzung(ImportQuelle quelle) : quelle_(std::move(quelle)) {
  // For a sheet, zeilen_ stays the sheet's lines and trenner_ a default QChar. For a text, the
  // order matters: separator, then lines, then format, then day, each needing the one before.
  zeilen_ = quelle_.zeilen;
  if (IstText()) {
    trenner_ = TrennerErkennen(quelle_.text);
    zeilen_ = TextZerlegen(quelle_.text, trenner_);
  }
  format_ = FormatErkennen(zeilen_);
  StichtagAnwenden();
}

// A text of blanks alone with no lines counts as empty.
bool ImportSitzung::Leer() const { return quelle_.text.trimmed().isEmpty() && zeilen_.empty(); }

void ImportSitzung::TrennerSetzen(QChar trenner) {
  // A sheet has no separator, so the call changes nothing.
  if (!IstText()) return;
  trenner_ = trenner;
  zeilen_ = TextZerlegen(quelle_.text, trenner_);
  format_ = FormatErkennen(zeilen_);
  StichtagAnwenden();
  // Zusammenfassung shows the open-order message until Pruefen runs again.
  geprueft_ = false;
}

ImportSitzung::Stichtag ImportSitzung::StichtagVorschlagen() const {
  // The lines as they are, without a day: the latest line of an earlier game proposes the day.
  Stichtag s;
  // Without an order of day and month no date can be read, so nothing is proposed.
  if (!format_.folge) return s;
  ImportFormat ohneTag = format_;
  // The check runs without the day now set, so every dated line counts whichever day is current.
  ohneTag.ab.reset();
  const ImportPruefung alle = ImportPruefen(zeilen_, ohneTag);
  s.tag = StichtagVorschlag(alle);
  if (s.tag) {
    s.grund = QStringLiteral(
                  "Am %1 steht zuletzt eine Zahl über 35: bis dahin galten wohl andere Spielregeln. Vorgeschlagen sind deshalb nur die "
                  "Ziehungen ab dem Tag danach.")
                  .arg(DatumAlsText(*alle.letzteUeber35));
    // Many lines of another game: the day is set at once; a single stray number is the player's call.
    s.setzen = VieleAusserhalb(alle);
  } else if (!alle.ziehungen.empty()) {
    // ziehungen keeps file order, so this is the day of the first good line in the file, not
    // necessarily the earliest date.
    s.erste = DatumAlsQDate(alle.ziehungen.front().datum);
  }
  return s;
}

QString ImportSitzung::AnderesSpiel() const {
  // An earlier time with other rules ends at a day and many draws follow; another game's numbers
  // above 35 go on to its last draws: then at least a fifth of the lines have one, and after the
  // last of them hardly a tenth of the lines are left.
  if (!format_.folge) return {};
  ImportFormat ohneTag = format_;
  ohneTag.ab.reset();
  const ImportPruefung alle = ImportPruefen(zeilen_, ohneTag);
  // Example: with 1000 dated lines, 250 outside gives 250 * 5 = 1250 ≥ 1000 and passes; fewer than
  // 200 ends here with no message.
  if (!alle.letzteUeber35 || alle.zeilen == 0 || alle.ausserhalb * 5 < alle.zeilen) return {};
  const auto danach =
      std::count_if(alle.ziehungen.begin(), alle.ziehungen.end(), [&](const ImportZiehung& z) { return z.datum > *alle.letzteUeber35; });
  // With 1000 dated lines, 100 or more good lines after the last number above 35 (100 * 10 ≥ 1000)
  // mean an earlier time of this game, which StichtagVorschlagen handles; fewer mean another game.
  if (danach * 10 >= alle.zeilen) return {};
  return QStringLiteral(
             "In %1 von %2 Zeilen stehen Zahlen über 35, bis zur Ziehung vom %3 – wohl die Ziehungen eines anderen Spiels (Vandora "
             "zieht 5 aus 35).")
      .arg(Anzahl(static_cast<std::uint64_t>(alle.ausserhalb)), Anzahl(static_cast<std::uint64_t>(alle.zeilen)),
           DatumAlsText(*alle.letzteUeber35));
}

void ImportSitzung::StichtagAnwenden() {
  const Stichtag s = StichtagVorschlagen();
  // Overwrites any day in format_, including one set through FormatSetzen; without a proposal to
  // set, the day is removed.
  format_.ab = s.setzen ? s.tag : std::nullopt;
}

void ImportSitzung::Pruefen(const std::vector<TGewZahlen>& historie, bool dateiGewinnt) {
  dateiGewinnt_ = dateiGewinnt;
  // Only a known order allows a check; otherwise both results are cleared so no text shows counts
  // from an earlier check.
  geprueft_ = format_.folge.has_value();
  if (!geprueft_) {
    pruefung_ = {};
    ergebnis_ = {};
    return;
  }
  pruefung_ = ImportPruefen(zeilen_, format_);
  // dateiGewinnt_ was kept above so that Importieren can merge again with the same choice.
  ergebnis_ = Zusammenfuehren(historie, pruefung_.ziehungen, dateiGewinnt);
}

QString ImportSitzung::FolgeOffen() {
  return QStringLiteral("Die Reihenfolge von Tag und Monat ist aus den Zeilen nicht zu erkennen: bitte wählen Sie sie aus.");
}

QString ImportSitzung::FormatText() const {
  QString text;
  if (IstText())
    text += QStringLiteral("Trennzeichen: %1; ")
                .arg(trenner_ == QLatin1Char('\t')  ? QStringLiteral("Tabulator")
                     : trenner_ == QLatin1Char(' ') ? QStringLiteral("Leerzeichen")
                                                    : QString(trenner_));
  const ImportFormat& f = format_;
  text += QStringLiteral("Kopfzeilen: %1; Datum: %2 (%3); Zahlen: %4")
              .arg(f.kopfzeilen)
              .arg(f.datumGeteilt ? QStringLiteral("Spalten %1 bis %2").arg(f.teilSpalten[0] + 1).arg(f.teilSpalten[0] + 3)
                                  : QStringLiteral("Spalte %1").arg(f.datumSpalte + 1),
                   f.folge ? FolgeText(*f.folge) : QStringLiteral("offen"),
                   f.zahlenInEinerSpalte ? QStringLiteral("alle in Spalte %1").arg(f.zahlSpalten[0] + 1)
                                         : QStringLiteral("Spalten %1, %2, %3, %4, %5")
                                               .arg(f.zahlSpalten[0] + 1)
                                               .arg(f.zahlSpalten[1] + 1)
                                               .arg(f.zahlSpalten[2] + 1)
                                               .arg(f.zahlSpalten[3] + 1)
                                               .arg(f.zahlSpalten[4] + 1));
  return text;
}

QStringList ImportSitzung::ProblemTexte() const {
  QStringList t;
  for (const ImportProblem& p : pruefung_.probleme) t << p.text;
  return t;
}

QStringList ImportSitzung::KonfliktTexte() const {
  QStringList t;
  for (const ImportKonflikt& k : ergebnis_.konflikte)
    t << QStringLiteral("Zeile %1: Am %2 stehen in der Historie %3, in der Datei %4.")
             .arg(k.zeile)
             .arg(DatumAlsText(k.datum), ZahlenText(k.historie), ZahlenText(k.datei));
  return t;
}

QString ImportSitzung::Zusammenfassung() const {
  // Before a check only the request to choose the order is shown.
  if (!geprueft_) return FolgeOffen();
  const auto n = [](auto wert) { return Anzahl(static_cast<std::uint64_t>(wert)); };
  QString text = QStringLiteral(
                     "Neue Ziehungen: %1. Schon so in der Historie: %2. Mit anderen Zahlen in der Historie: %3 (übernommen: %4). "
                     "Ausgelassene Zeilen: %5.")
                     .arg(n(ergebnis_.neu), n(ergebnis_.gleich + pruefung_.doppelt), n(ergebnis_.konflikte.size()), n(ergebnis_.geaendert),
                          n(pruefung_.probleme.size()));
  // The day is a QDate; it is turned into a day number for DatumAlsText.
  if (format_.ab)
    text += QStringLiteral(" Vor dem %1 ausgelassen: %2.").arg(DatumAlsText(QDateAlsDatum(*format_.ab)), n(pruefung_.vorStichtag));
  // Lines outside 1 to 35 are counted also where the day "ab" left them out without a problem.
  if (pruefung_.ausserhalb > 0) text += QStringLiteral(" Zeilen mit Zahlen außerhalb von 1 bis 35: %1.").arg(n(pruefung_.ausserhalb));
  return text;
}

QString ImportSitzung::Warnung() const {
  // The message about another game takes the place of the warning.
  if (geprueft_)
    if (QString anderes = AnderesSpiel(); !anderes.isEmpty()) return anderes;
  // Lines of an earlier game with more numbers: said plainly while they would be problems.
  if (!geprueft_ || format_.ab || !VieleAusserhalb(pruefung_)) return {};
  return QStringLiteral(
             "Achtung: In %1 von %2 Zeilen liegen Zahlen außerhalb von 1 bis 35. Die Datei reicht wohl in eine Zeit mit anderen "
             "Spielregeln zurück; mit \"nur Ziehungen ab\" kommen nur die Ziehungen nach den heutigen Regeln herein.")
      .arg(Anzahl(static_cast<std::uint64_t>(pruefung_.ausserhalb)), Anzahl(static_cast<std::uint64_t>(pruefung_.zeilen)));
}

TZiehungsListe::Ersetzung ImportSitzung::Importieren(TZiehungsListe& ziehungen, const QString& pfad) {
  // With nothing new or changed the store is not touched and an empty result is returned.
  if (!KannImportieren()) return {};
  // The draws of the file merged into the history as it is when it is written: another process may
  // have changed it since the check.
  return ziehungen.Aendern(
      [this](const std::vector<TGewZahlen>& aktuell, QString*) -> std::optional<std::vector<TGewZahlen>> {
        // Overwrites ergebnis_ with the merge against the current history, so Erfolg counts what
        // was actually written; returning nothing leaves the file as it is.
        ergebnis_ = Zusammenfuehren(aktuell, pruefung_.ziehungen, dateiGewinnt_);
        if (ergebnis_.neu + ergebnis_.geaendert == 0) return std::nullopt;
        return ergebnis_.liste;
      },
      pfad);
}

QString ImportSitzung::Erfolg(const TZiehungsListe::Ersetzung& r) const {
  const auto n = [](auto wert) { return Anzahl(static_cast<std::uint64_t>(wert)); };
  QString text = QStringLiteral("Die Ziehungen sind importiert: %1 hinzugefügt, %2 übersprungen, %3 geändert.")
                     .arg(n(ergebnis_.neu),
                          n(ergebnis_.gleich + pruefung_.doppelt + static_cast<int>(ergebnis_.konflikte.size()) - ergebnis_.geaendert),
                          n(ergebnis_.geaendert));
  // The backup sentence is added only when the store reports it kept the previous file.
  if (r.gesichert) text += CRCR + QStringLiteral("Die bisherige Datei ist als GZ.bak gesichert.");
  return text;
}
