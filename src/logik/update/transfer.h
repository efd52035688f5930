// Downloads from the update server: one transfer routine for all of them, and the draw history
// and version files they fetch.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

#include <QByteArray>
#include <QString>

#include "core/arbeitsstand.h"
#include "core/ziehungen.h"

// The update server's "/downloads/" address (a build setting; tests point it at a loopback server).
// Empty when the build names none.
QString UpdateServer();
// Tests: another address (an empty one: no server at all); nothing: the built-in address again.
void UpdateServerSetzen(std::optional<QString> adresse);

// Tests: the certificates of the authorities the downloads trust (a PEM file; nothing: the system's).
void ZertifikateSetzen(std::optional<QString> pemDatei);

// Whether this build has an update server (its address is a build setting; without one the program
// never offers a download).
bool UpdateServerEingerichtet();
// What the player is told where a download is asked for without a server.
QString KeinUpdateServer();

struct Uebertragung {
  bool ok = false;
  bool abgebrochen = false;  // the player cancelled it: no failure
  QString grund;             // why it failed, one German sentence for the player (may be empty)
  QByteArray inhalt;         // the file, when no destination was named

  static Uebertragung Fehlschlag(QString warum) {
    Uebertragung u;
    u.grund = std::move(warum);
    return u;
  }
};

// Fetches the file at url and its detached signature "<url>.sig" (once each, the file into the
// temporary test file, which keeps it afterwards) and, when the server answered both with success
// (2xx), the body holds at least 4 bytes, the signature is the maker's (the built-in public key;
// without one nothing is fetched) and pruefen (if given) accepts the bytes, replaces ziel from them
// (or, when ziel is empty, hands them back in `inhalt`); otherwise ziel stays as it was. Agent
// "Kelvaro", the system's proxy settings, HTTPS only (redirects included) with certificate checks, no
// cached answers, at most 64 MB. The test file is created anew (never through a link left in its
// place) and read back through the same handle.
Uebertragung UrlDownload(const QString& url, const QString& ziel,
                         const std::function<std::optional<QString>(const QByteArray&)>& pruefen = {}, Arbeitsstand* stand = nullptr);

// A draw history as the server must send it: whole 16-byte records, at least one, five different
// numbers from 1 to 35 in each, dates not decreasing. Returns the reason when it is not.

// The version text of the last whole 24-byte record of a version file (length byte above 15 reads
// as 15); nothing when the file holds no whole record or the text is no plain version (digits
// separated by single dots, at most 15 characters): an error page or random bytes are no version.
std::optional<QString> VerfuegbareVersion(const QByteArray& daten);
// One 24-byte version record.
QByteArray VersionsSatz(const QString& version, double datum);
