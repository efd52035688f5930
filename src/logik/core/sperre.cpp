/*
 * Takes a data folder's lock file through QLockFile, waiting up to a wait time shared by the whole
 * process. When the lock stays taken, it builds a German message. That message names the holder
 * from the program, process id and host recorded in the lock, or gives the system reason when the
 * file cannot be made. The returned Ordnersperre owns the QLockFile, so the folder stays locked as
 * long as that object lives.
 */
#include "core/sperre.h"

#include <atomic>
#include <cerrno>

#include <QDir>

#include "core/meldung.h"

namespace {
// Atomic, so WartezeitSetzen on one thread and Nehmen on another never race; the default is 5000
// ms.
std::atomic<int> wartezeit{5000};
// A writer holds the lock for a second or so; a lock older than this whose holder cannot be asked
// (another machine sharing the folder) is taken as left behind.
constexpr int VeraltetNachMs = 5 * 60 * 1000;
}  // namespace

void Ordnersperre::WartezeitSetzen(int millisekunden) { wartezeit = millisekunden; }

QString Ordnersperre::Datei(const QString& ordner) { return QDir(ordner).filePath(QStringLiteral("Kelvaro.lock")); }

std::optional<Ordnersperre> Ordnersperre::Nehmen(const QString& ordner, QString* fehler) {
  auto datei = std::make_unique<QLockFile>(Datei(ordner));
  datei->setStaleLockTime(VeraltetNachMs);
  // errno is cleared so that a nonzero value read right after tryLock comes from this attempt; it
  // is copied at once because the later calls may overwrite it.
  errno = 0;
  if (datei->tryLock(wartezeit)) return Ordnersperre(std::move(datei));
  const int systemFehler = errno;
  if (fehler) {
    qint64 pid = 0;
    QString rechner, programm;
    const bool bekannt = datei->getLockInfo(&pid, &rechner, &programm);
    // Only LockFailedError means another holder; any other failure reports the system reason, or a
    // fixed text when errno stayed 0.
    const QString wer =
        bekannt
            ? QStringLiteral("%1, Prozess %2 auf %3").arg(programm.isEmpty() ? QStringLiteral("Kelvaro") : programm).arg(pid).arg(rechner)
            : QStringLiteral("ein anderes Programm");
    *fehler = datei->error() == QLockFile::LockFailedError
                  ? QStringLiteral("Der Datenordner %1 wird gerade von einem anderen Kelvaro geändert (%2).")
                            .arg(QDir::toNativeSeparators(ordner), wer) +
                        QStringLiteral("\r\rBitte versuchen Sie es gleich noch einmal; geschrieben wurde nichts.")
                  : QStringLiteral("Der Datenordner %1 kann nicht gesperrt werden: %2")
                        .arg(QDir::toNativeSeparators(ordner),
                             systemFehler ? SystemGrund(systemFehler) : QStringLiteral("Die Sperrdatei lässt sich nicht anlegen."));
  }
  return std::nullopt;
}
