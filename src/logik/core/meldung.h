// What logic hands to a window instead of showing a message itself.
#pragma once

#include <QString>

enum class MeldungsArt { Information, Warnung, Fehler, Frage, FrageMitAbbrechen };

struct Meldung {
  MeldungsArt art = MeldungsArt::Information;
  QString text;
};

// The result of a file operation: empty text on success, otherwise the message for the player.
struct Ergebnis {
  QString fehler;
  bool abgebrochen = false;  // the player cancelled the work: nothing was written, nothing to report
  bool gesperrt = false;     // another process holds the data folder: trying again later may succeed
  bool ok() const { return fehler.isEmpty() && !abgebrochen; }
};

// Sentences of a message are joined with two carriage returns.
inline const QString CRCR = QStringLiteral("\r\r");

// The system's reason for a failed file operation, in plain German (errno).
QString SystemGrund(int fehlernummer);
// The reason of the last failed call (errno), or the given text where the system gave none.
QString SystemGrundOder(const QString& text);

// The messages for input/output errors, with the system's error text.
QString LeseFehler(const QString& pfad, const QString& systemText);
QString SchreibFehler(const QString& pfad, const QString& systemText);
