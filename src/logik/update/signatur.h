// Ed25519 signatures of the files the update server holds: the maker signs each file with his
// secret key (kelvaro-serverdateien), the program checks the detached signature "<file>.sig"
// against the public key built into it before it takes the file (libsodium).
#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

namespace Signatur {
inline constexpr int Laenge = 64;  // a detached signature
inline constexpr int OeffentlichLaenge = 32;
inline constexpr int GeheimLaenge = 64;

struct Schluesselpaar {
  QByteArray geheim, oeffentlich;
};
Schluesselpaar Erzeugen();
// The detached signature of the bytes; empty for a secret key of the wrong length.
QByteArray Unterschreiben(const QByteArray& daten, const QByteArray& geheim);
bool Stimmt(const QByteArray& daten, const QByteArray& unterschrift, const QByteArray& oeffentlich);

// The public key the program trusts: the one built in (a build setting, hex), unless a test has set
// another. Nothing when the build names none: the program then downloads nothing.
std::optional<QByteArray> Schluessel();
void SchluesselSetzen(std::optional<QByteArray> oeffentlich);  // tests; nothing: the built-in key again
}  // namespace Signatur
