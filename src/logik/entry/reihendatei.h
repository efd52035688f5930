// The one door through which rows come from files and go to files, for every window and every
// command of kelvaro-cli: ticket files (.vnds), CSV and text files, and spreadsheets (.xlsx, .xlsm,
// .ods, .xls), each checked by the same rule (a bad row is left out and named, a file that is not
// what it claims is refused).
#pragma once

#include <atomic>

#include <QString>

#include "core/arbeitsstand.h"
#include "core/schein.h"

// Which kind of file a name says: a ticket file, a spreadsheet, else rows as text.
enum class Reihenformat { Tippschein, Tabelle, Text };
Reihenformat FormatVon(const QString& pfad);

// The rows of a file of any of the kinds. A spreadsheet's first sheet is read in the reader
// process; its five number columns and a header row are found as the ticket editor finds them.
// `abbrechen` ends a spreadsheet's reading, `stand` the others'.
Reihenladung ReihenLaden(const QString& pfad, Arbeitsstand* stand = nullptr);

// Writes the ticket as the name says: a ticket file with its shares, a spreadsheet (one row of five
// cells per row), else CSV. The previous file is replaced only after a complete write.
Ergebnis ReihenSpeichern(const Schein& schein, const QString& pfad, Arbeitsstand* stand = nullptr);
