// Saving rows from a window: the empty-table check, ticket files with the share check, CSV files,
// the spreadsheet. The ticket editor, the random tip window and the systems window share them.
#pragma once

#include <vector>

#include <QString>

#include "core/reihe.h"
#include "core/tabelle.h"

class QLabel;
class QLineEdit;
class QWidget;

// Shows "Die Tabelle ist leer. Es gibt nichts zu <was>." and returns true when cell (1,1) is empty.
bool TabelleLeer(const TabellenDaten& tabelle, const QString& was, QWidget* eltern);

// Asks for the file (dialog titel), then checks the shares (empty counts as 1, total not below
// own) and writes the ticket file. Returns the file written, empty when nothing was written.
QString AlsTippscheinSpeichern(const std::vector<Reihe>& reihen, const QString& titel, const QString& gesamt, const QString& meine,
                               QWidget* eltern);
// Asks for the file and writes the rows as a CSV file. Returns the file written or empty.
QString AlsCsvSpeichern(const std::vector<Reihe>& reihen, QWidget* eltern);

// The file label after a save: "Gespeichert in: " and the name without its folder.
QString GespeichertIn(const QString& pfad);

// The buttons by which rows leave a window: the empty-table check, then the ticket file (shares from
// the two fields, 1 and 1 without them), the CSV file or the spreadsheet; the file label shows the
// file saved.
void TippscheinSpeichernKlick(const std::vector<Reihe>& reihen, const QString& titel, const QLineEdit* gesamt, const QLineEdit* meine,
                              QLabel* dateiLabel, QWidget* eltern);
void CsvSpeichernKlick(const std::vector<Reihe>& reihen, QLabel* dateiLabel, QWidget* eltern);
void ExcelExportKlick(const std::vector<Reihe>& reihen, QWidget* eltern);
