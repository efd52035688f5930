/*
 * Turns errno codes and failed file paths into German sentences for the player; the read and write
 * messages show the path with the platform's separators and append the system reason after CRCR.
 */
#include "meldung.h"

#include <cerrno>

#include <QDir>

// Maps each listed errno to one sentence, pairing codes that mean the same to the player (EACCES
// with EPERM, EMFILE with ENFILE, EBUSY with ETXTBSY); any other code is given by its number.
QString SystemGrund(int fehlernummer) {
  switch (fehlernummer) {
    case ENOSPC: return QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei.");
    case EDQUOT: return QStringLiteral("Der Speicherplatz, der Ihnen auf dem Datenträger zusteht, ist aufgebraucht.");
    case EFBIG: return QStringLiteral("Die Datei würde größer, als das System einem Programm erlaubt.");
    case EACCES:
    case EPERM: return QStringLiteral("Das Programm hat dafür keine Berechtigung.");
    case EROFS: return QStringLiteral("Der Datenträger ist schreibgeschützt.");
    case ENOENT: return QStringLiteral("Die Datei oder ihr Ordner existiert nicht.");
    case ENOTDIR: return QStringLiteral("Ein Teil des Pfads ist kein Ordner.");
    case EISDIR: return QStringLiteral("An dieser Stelle liegt ein Ordner.");
    case ENAMETOOLONG: return QStringLiteral("Der Dateiname ist zu lang.");
    case EIO: return QStringLiteral("Der Datenträger meldet einen Fehler beim Lesen oder Schreiben.");
    case EMFILE:
    case ENFILE: return QStringLiteral("Es sind zu viele Dateien geöffnet.");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("Die Datei wird gerade von einem anderen Programm benutzt.");
    case ENOMEM: return QStringLiteral("Der Arbeitsspeicher reicht nicht.");
    default: return QStringLiteral("Das System meldet den Fehler Nummer %1.").arg(fehlernummer);
  }
}

// errno is read at call time, so this must follow the failing call before anything else can change
// it; an errno of 0 yields the given text.
QString SystemGrundOder(const QString& text) { return errno != 0 ? SystemGrund(errno) : text; }

QString LeseFehler(const QString& pfad, const QString& systemText) {
  return QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(QDir::toNativeSeparators(pfad)) + CRCR + systemText;
}

QString SchreibFehler(const QString& pfad, const QString& systemText) {
  return QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(QDir::toNativeSeparators(pfad)) + CRCR + systemText;
}
