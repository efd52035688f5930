// The one lock of a data folder: every process that writes the folder (the window, kelvaro-cli, the
// update) holds it for the whole read-modify-write of a file, so that two of them never write over
// each other's work. It is a lock file beside the files (QLockFile: the holder's process id, host
// and program), given up when the holder ends; a lock whose holder has died counts as free.
#pragma once

#include <memory>
#include <optional>

#include <QLockFile>
#include <QString>

#include "core/meldung.h"

class Ordnersperre {
 public:
  // Takes the lock of the folder, waiting at most the set time for another holder to give it up.
  // Nothing, and in fehler who holds it, when it stays taken.
  static std::optional<Ordnersperre> Nehmen(const QString& ordner, QString* fehler = nullptr);
  Ordnersperre(Ordnersperre&&) = default;
  Ordnersperre& operator=(Ordnersperre&&) = default;
  ~Ordnersperre() = default;

  // The longest wait for another holder (a few seconds; tests shorten it).
  static void WartezeitSetzen(int millisekunden);
  // The lock file of a folder.
  static QString Datei(const QString& ordner);

 private:
  explicit Ordnersperre(std::unique_ptr<QLockFile> datei) : datei_(std::move(datei)) {}
  std::unique_ptr<QLockFile> datei_;
};

// Runs a read-modify-write of a file of the folder under its lock; refused (gesperrt) when another
// holder keeps it.
template <class Schreiben>
Ergebnis UnterSperre(const QString& ordner, Schreiben&& schreiben) {
  QString belegt;
  const std::optional<Ordnersperre> sperre = Ordnersperre::Nehmen(ordner, &belegt);
  if (!sperre) {
    Ergebnis e{belegt};
    e.gesperrt = true;
    return e;
  }
  return schreiben();
}
