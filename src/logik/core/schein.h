// Ticket files (10-byte records) and row text files (CSV): the readers with their checks and the
// writers.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "core/arbeitsstand.h"
#include "core/meldung.h"
#include "core/reihe.h"
#include "core/tabelle.h"

// The most rows a ticket may have: three times all 324,632 possible rows. A larger file is no
// ticket a player keeps, and would take the evaluation's memory.
inline constexpr std::size_t MaxReihen = 1'000'000;

// Rows read from a file, checked by one rule wherever rows enter the program: a row that is no row
// of five different numbers of 1..35 is left out and named; a file that is not what it claims (a
// ticket file whose records disagree on the shares, too many rows, not one good row among many) is
// refused with the reason. An empty file is a ticket without rows.
struct Reihenladung {
  std::optional<Schein> schein;
  QString fehler;                     // refused (or the read failed): the whole message
  QStringList ausgelassen;            // the first rows left out, each with its place and reason
  std::size_t ausgelassenAnzahl = 0;  // all rows left out
  bool abgebrochen = false;           // the player cancelled
  bool ok() const { return schein.has_value(); }
  // "Aus Schein.vnds wurden 2 Reihen ausgelassen …" with the first of them; empty when none was.
  QString Hinweis() const;
  // Records a row left out: "Reihe 3: sechs Zahlen statt fünf".
  void Auslassen(const QString& stelle);
  // The end of a read: a file that had rows, all of them left out, is refused.
  void Abschliessen();
};
// The places listed with a load's hint; the others are counted.
inline constexpr int AusgelasseneGenannt = 10;

// Reads a ticket file: whole records, the shares of every record the same (the own not above the
// total), at most MaxReihen rows; a trailing part record is named as left out.
Reihenladung ScheinLesen(const QString& pfad, Arbeitsstand* stand = nullptr);

// Writes the rows as a ticket file, the shares in every record. The previous file is replaced only
// after a successful write.
Ergebnis ScheinSchreiben(const Schein& schein, const QString& pfad, Arbeitsstand* stand = nullptr);

// Writes the rows as a CSV file: the five numbers of a row joined by ",", CR LF after every line, no
// header.
Ergebnis CsvSchreiben(const std::vector<Reihe>& reihen, const QString& pfad, Arbeitsstand* stand = nullptr);

// The rows of a CSV or text file: one row per line that is neither empty nor "\"\"", its numbers
// separated by commas, semicolons, tabs or blanks (quotes around a number removed).
Reihenladung CsvReihenLesen(const QString& pfad, Arbeitsstand* stand = nullptr);

// The cells of a CSV file shown as they are (the ticket editor's file table): one data row per line
// that is neither empty nor "\"\"", the parts between the commas unchanged in columns 1, 2, ...
// (also beyond the visible columns). Returns the number of rows read.
int CsvLesen(Tabelle& reihen, const QString& pfad, Ergebnis* fehler = nullptr, Arbeitsstand* stand = nullptr);

// One CSV line from its cells, with the quoting rules of the row text file.
QString CsvZeile(const QStringList& zellen);

// One line of cells (a CSV file's, a sheet's) checked as a row: taken into ladung.schein (which
// must exist), or left out and named as line `zeile`. A line without a value is passed over.
void ZellenAlsReihe(const QStringList& zellen, int zeile, Reihenladung& ladung);
