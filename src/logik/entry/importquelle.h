// The source of a draw import as read from a file: a text (a CSV or text file, UTF-8 or else
// Windows-1252) or the lines of a spreadsheet's first sheet (read by the reader process).
#pragma once

#include <atomic>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

struct ImportQuelle {
  QString text;
  std::vector<QStringList> zeilen;
};

// Whether the file is read as a spreadsheet (.xlsx, .xlsm, .ods, .xls) rather than as text.
bool IstTabellenDatei(const QString& pfad);

struct ImportQuelleGelesen {
  std::optional<ImportQuelle> quelle;
  QString fehler;  // the whole message when nothing could be read
  bool abgebrochen = false;
};
// Reads a file as the import takes it (a spreadsheet through the reader process, here and now).
ImportQuelleGelesen ImportQuelleLaden(const QString& pfad, const std::atomic<bool>* abbrechen = nullptr);
// A text file alone.
ImportQuelleGelesen TextQuelleLaden(const QString& pfad);
