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
#include "update/manifest.h"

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
  bool abgebrochen = false;                   // the player cancelled it: no failure
  QString grund;                              // why it failed, one German sentence for the player (may be empty)
  QByteArray inhalt;                          // the file, when no destination was named
  std::optional<Manifest::Angaben> manifest;  // what the file's signed manifest says, once checked

  static Uebertragung Fehlschlag(QString warum) {
    Uebertragung u;
    u.grund = std::move(warum);
    return u;
  }
};

// Fetches the signed manifest "<url>.manifest" and checks it (the maker's signature with the
// built-in public key, without one nothing is fetched; the role and the name the program asks for;
// an installer newer than the running program), then the file at url (into the temporary test file,
// which keeps it afterwards) and checks it against the manifest (size, SHA-256, a history's last
// draw) and with pruefen (if given); only then it replaces ziel (or, when ziel is empty, hands the
// bytes back in `inhalt`); otherwise ziel stays as it was. An installer's manifest is kept beside
// it ("<ziel>.manifest") for the check before it is started. Each answer must be a success (2xx),
// the file at least 4 bytes. Agent "Kelvaro", the system's proxy settings, HTTPS only (redirects
// included) with certificate checks, no cached answers, at most 64 MB. The test file is created anew
// (never through a link left in its place) and read back through the same handle.
Uebertragung UrlDownload(const QString& url, const QString& ziel, Manifest::Rolle rolle,
                         const std::function<std::optional<QString>(const QByteArray&)>& pruefen = {}, Arbeitsstand* stand = nullptr);

// A downloaded history replaces the player's (the previous one kept as "GZ.bak"), under the data
// folder's lock and against the history as it is on disk then: one that ends earlier than the
// player's (an older state of the server, or one another process has since passed) is refused.
TZiehungsListe::Ersetzung HeruntergeladeneZiehungenUebernehmen(const std::vector<TGewZahlen>& neu);

// The installer downloaded before, checked again right before it is started: its manifest beside
// it, signed by the maker, for the installer "vandoupdate.exe" of a version newer than the running
// program, and the bytes as the manifest gives them. The reason when it must not be started.
std::optional<QString> InstallerPruefen(const QString& installer);

// A draw history as the server must send it: whole 16-byte records, at least one, five different
// numbers from 1 to 35 in each, dates not decreasing. Returns the reason when it is not.

// The version text of the last whole 24-byte record of a version file (length byte above 15 reads
// as 15); nothing when the file holds no whole record or the text is no plain version (digits
// separated by single dots, at most 15 characters): an error page or random bytes are no version.
std::optional<QString> VerfuegbareVersion(const QByteArray& daten);
// One 24-byte version record.
QByteArray VersionsSatz(const QString& version, double datum);
