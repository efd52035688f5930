// Writing whole files safely.
#pragma once

#include <functional>
#include <memory>

#include <QByteArray>
#include <QString>

class QSaveFile;

#include "meldung.h"

// Writes a whole file beside the old one and replaces it only when every byte was written, so a
// failed write (disk full, no permission, a file-size limit) keeps the previous file; the reason
// is the system's, in German.
Ergebnis DateiSicherSchreiben(const QString& pfad, const QByteArray& daten);

// The same in two steps, so that several files can be complete on disk before any of them takes
// the place of its old one: Schreiben writes beside the file ("name.XXXXXX"), Uebernehmen puts it
// in place. Destroyed without Uebernehmen, the file written beside is removed.
class SichereDatei {
 public:
  explicit SichereDatei(const QString& pfad);
  ~SichereDatei();
  SichereDatei(const SichereDatei&) = delete;
  SichereDatei& operator=(const SichereDatei&) = delete;
  Ergebnis Schreiben(const QByteArray& daten);
  Ergebnis Uebernehmen();

 private:
  Ergebnis Fehler(int nummer);
  QString pfad_;
  std::unique_ptr<QSaveFile> datei_;
};
// Reads a whole file; the reason of a failure in German.
Ergebnis DateiGanzLesen(const QString& pfad, QByteArray& daten);

// A text file's bytes as text: UTF-8, else Windows-1252; a byte order mark removed.
QString TextDekodieren(const QByteArray& roh);

// Tests: a fault at a step of every whole-file read and safe write. The function learns the step
// and the file and returns the error number to fail with there (0: go on).
enum class Dateischritt { Lesen, Oeffnen, Schreiben, Uebernehmen };
void DateifehlerEinspeisen(std::function<int(Dateischritt, const QString&)> stoerung);
