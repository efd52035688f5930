/*
 * Turns a window's rows into files. Each click handler first refuses an empty row list with a
 * message. It then asks for a file name through the save dialog, which starts in the program's
 * data folder, writes the ticket or CSV file on a background task with a progress text, reports
 * the result and shows the saved file's name in the window's file label. The ticket path also
 * checks the share counts between choosing the file and writing it, while the spreadsheet export
 * hands a table built from the rows to ExcelExport.
 */
#include "reihenspeichern.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include "core/programmwerte.h"
#include "core/reihentabelle.h"
#include "core/schein.h"
#include "ui/dateidialoge.h"
#include "ui/hintergrund.h"
#include "ui/meldungen.h"
#include "ui/tabellenexport.h"

namespace {
// Builds the empty-table message with the verb (was) put into the sentence and shows it as an
// error over eltern.
void LeerMelden(const QString& was, QWidget* eltern) {
  Fehler(QStringLiteral("Die Tabelle ist leer. Es gibt nichts zu %1.").arg(was) + CRCR + QStringLiteral("Ich breche erst einmal ab."),
         eltern);
}
// Shows the message and returns true only when there are no rows; callers return at once on true.
bool Leer(const std::vector<Reihe>& reihen, const QString& was, QWidget* eltern) {
  if (!reihen.empty()) return false;
  LeerMelden(was, eltern);
  return true;
}
}  // namespace

// Row 0 holds the headers, so an empty cell at row 1, column 1 counts as a table without data.
bool TabelleLeer(const TabellenDaten& tabelle, const QString& was, QWidget* eltern) {
  if (!tabelle.Zelle(1, 1).isEmpty()) return false;
  LeerMelden(was, eltern);
  return true;
}

QString AlsTippscheinSpeichern(const std::vector<Reihe>& reihen, const QString& titel, const QString& gesamt, const QString& meine,
                               QWidget* eltern) {
  DateiDialog d;
  d.titel = titel;
  d.filter = QStringLiteral("Tippschein-Datei|*.vnds");
  d.standardEndung = QStringLiteral("vnds");
  d.startOrdner = Werte().datenOrdner;
  const QString pfad = DateiDialoge().Speichern(d, eltern);
  // An empty path means the dialog was cancelled: nothing is written and the caller gets an empty
  // string.
  if (pfad.isEmpty()) return {};
  // The share check comes after the file was chosen; an empty field counts as 1.
  const int ges = gesamt.isEmpty() ? 1 : gesamt.toInt();
  const int eigene = meine.isEmpty() ? 1 : meine.toInt();
  // Example: gesamt "4" and an empty meine give 4 and 1 and pass; gesamt "2" with meine "3" stops
  // here, and nothing is written to the chosen file.
  if (ges < eigene) {
    Fehler(QStringLiteral("Die Anzahl der gesamten Anteile darf nicht niedriger als die Ihrigen sein.") + CRCR +
               QStringLiteral("Der Speichervorgang wird abgebrochen."),
           eltern);
    return {};
  }
  Schein schein;
  schein.reihen = reihen;
  schein.antGes = static_cast<std::uint16_t>(ges);
  schein.antMeine = static_cast<std::uint16_t>(eigene);
  Arbeitsstand stand;
  // ImHintergrund returns the writer's result, so schein, pfad and stand, captured by reference,
  // are still alive while ScheinSchreiben runs and reports its progress into stand.
  const Ergebnis e = ImHintergrund<Ergebnis>(eltern, NurText(QStringLiteral("Der Tippschein wird gespeichert …")), stand,
                                             [&] { return ScheinSchreiben(schein, pfad, &stand); });
  // Only a result that ErgebnisMelden accepts yields the path; otherwise the caller sees an empty
  // string, as if nothing had been saved.
  return ErgebnisMelden(e, eltern) ? pfad : QString();
}

QString AlsCsvSpeichern(const std::vector<Reihe>& reihen, QWidget* eltern) {
  DateiDialog d;
  d.titel = QStringLiteral("Als CSV-Datei speichern...");
  d.filter = QStringLiteral("CSV-Datei|*.csv");
  d.standardEndung = QStringLiteral("csv");
  d.startOrdner = Werte().datenOrdner;
  const QString pfad = DateiDialoge().Speichern(d, eltern);
  if (pfad.isEmpty()) return {};
  Arbeitsstand stand;
  const Ergebnis e = ImHintergrund<Ergebnis>(eltern, NurText(QStringLiteral("Die CSV-Datei wird geschrieben …")), stand,
                                             [&] { return CsvSchreiben(reihen, pfad, &stand); });
  return ErgebnisMelden(e, eltern) ? pfad : QString();
}

QString GespeichertIn(const QString& pfad) { return QStringLiteral("Gespeichert in: ") + QFileInfo(pfad).fileName(); }

void TippscheinSpeichernKlick(const std::vector<Reihe>& reihen, const QString& titel, const QLineEdit* gesamt, const QLineEdit* meine,
                              QLabel* dateiLabel, QWidget* eltern) {
  if (Leer(reihen, QStringLiteral("speichern"), eltern)) return;
  // Without share fields the ticket is the player's alone (empty counts as 1).
  const QString pfad =
      AlsTippscheinSpeichern(reihen, titel, gesamt ? gesamt->text() : QString(), meine ? meine->text() : QString(), eltern);
  // dateiLabel is used only after a successful save, so it must not be null whenever a file can be
  // written.
  if (!pfad.isEmpty()) dateiLabel->setText(GespeichertIn(pfad));
}

void CsvSpeichernKlick(const std::vector<Reihe>& reihen, QLabel* dateiLabel, QWidget* eltern) {
  if (Leer(reihen, QStringLiteral("speichern"), eltern)) return;
  if (const QString pfad = AlsCsvSpeichern(reihen, eltern); !pfad.isEmpty()) dateiLabel->setText(GespeichertIn(pfad));
}

void ExcelExportKlick(const std::vector<Reihe>& reihen, QWidget* eltern) {
  if (Leer(reihen, QStringLiteral("exportieren"), eltern)) return;
  // The rows go through Reihentabelle into the shared spreadsheet export, under the name
  // Tippreihen.
  ExcelExport(Reihentabelle(reihen), QStringLiteral("Tippreihen"), 6, eltern);
}
