// Signed manifests of the update server's files: any bytes are read without fault. So that the
// checks after the signature are reached too, each input is also signed as it stands (up to a
// "signatur" line) with a key of this process; a manifest read so is checked against a file and
// written back, and reads back the same.
#include <cstdlib>

#include <QDateTime>

#include "../ziel.h"
#include "update/manifest.h"
#include "update/signatur.h"

KELVARO_FUZZ_ZIEL(manifest) {
  static const Signatur::Schluesselpaar paar = Signatur::Erzeugen();
  const QByteArray roh(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(groesse));
  (void)Manifest::Lesen(roh, paar.oeffentlich);
  const qsizetype ende = roh.indexOf("signatur ");
  const QByteArray inhalt = ende >= 0 ? roh.left(ende) : roh;
  const QByteArray signiert = inhalt + "signatur " + Signatur::Unterschreiben(inhalt, paar.geheim).toHex() + '\n';
  const auto gelesen = Manifest::Lesen(signiert, paar.oeffentlich);
  const auto* angaben = std::get_if<Manifest::Angaben>(&gelesen);
  if (!angaben) return 0;
  (void)Manifest::Pruefen(*angaben, Manifest::Rolle::Ziehungen, QStringLiteral("GZ.535"));
  (void)Manifest::DateiPruefen(*angaben, roh);
  (void)Manifest::StandPruefen(*angaben, roh);
  // Written back, the manifest reads as the same, byte for byte.
  const QByteArray zurueck = Manifest::Schreiben(*angaben, paar.geheim);
  if (zurueck != signiert) std::abort();
  return 0;
}
