/*
 * Wraps libsodium's Ed25519 calls for creating key pairs, signing and verifying detached
 * signatures, and holds the public key the program checks against. Every operation first asks
 * Bereit, which runs sodium_init once, and gives an empty or false result when that failed.
 * Schluessel prefers a key set through SchluesselSetzen over the one compiled in.
 */
#include "update/signatur.h"

#include <sodium.h>

#ifndef KELVARO_SIGNATURSCHLUESSEL
#define KELVARO_SIGNATURSCHLUESSEL ""
#endif

namespace Signatur {
namespace {
// False when libsodium cannot start (no random source): then nothing is signed or accepted.
bool Bereit() {
  static const bool bereit = sodium_init() >= 0;
  return bereit;
}
// The outer optional says whether a key has been set through SchluesselSetzen; the inner value is
// that key.
std::optional<std::optional<QByteArray>>& Gesetzt() {
  static std::optional<std::optional<QByteArray>> gesetzt;
  return gesetzt;
}
const unsigned char* U(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }
}  // namespace

Schluesselpaar Erzeugen() {
  Schluesselpaar p;
  if (!Bereit()) return p;
  p.geheim.resize(GeheimLaenge);
  p.oeffentlich.resize(OeffentlichLaenge);
  crypto_sign_keypair(reinterpret_cast<unsigned char*>(p.oeffentlich.data()), reinterpret_cast<unsigned char*>(p.geheim.data()));
  return p;
}

QByteArray Unterschreiben(const QByteArray& daten, const QByteArray& geheim) {
  // libsodium reads a fixed 64 bytes of secret key, so any other length gives an empty signature.
  if (!Bereit() || geheim.size() != GeheimLaenge) return {};
  QByteArray sig(Laenge, '\0');
  crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr, U(daten), static_cast<unsigned long long>(daten.size()),
                       U(geheim));
  return sig;
}

bool Stimmt(const QByteArray& daten, const QByteArray& unterschrift, const QByteArray& oeffentlich) {
  if (!Bereit()) return false;
  // Both lengths are checked first because libsodium reads a fixed number of bytes from each
  // pointer.
  if (unterschrift.size() != Laenge || oeffentlich.size() != OeffentlichLaenge) return false;
  return crypto_sign_verify_detached(U(unterschrift), U(daten), static_cast<unsigned long long>(daten.size()), U(oeffentlich)) == 0;
}

std::optional<QByteArray> Schluessel() {
  if (Gesetzt()) return *Gesetzt();
  // Decoded only once. Any hex that does not decode to exactly 32 bytes gives nothing, and
  // UrlDownload then refuses every download.
  static const std::optional<QByteArray> eingebaut = []() -> std::optional<QByteArray> {
    const QByteArray k = QByteArray::fromHex(QByteArray(KELVARO_SIGNATURSCHLUESSEL));
    if (k.size() != OeffentlichLaenge) return std::nullopt;
    return k;
  }();
  return eingebaut;
}

void SchluesselSetzen(std::optional<QByteArray> oeffentlich) {
  if (oeffentlich)
    Gesetzt() = std::optional<QByteArray>(*oeffentlich);
  else
    Gesetzt().reset();
}
}  // namespace Signatur
