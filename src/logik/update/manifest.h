// The signed manifest of a file on the update server ("<file>.manifest"): a signature over the
// bytes alone says "genuine", not which file or how new; the manifest says both. The maker's tool
// writes it, the program checks its signature, then the file against it, before it takes the file.
//
// A small UTF-8 text, one "key value" per line in this order, the last line the Ed25519 signature
// (hex) of every byte before it:
//
//   kelvaro-manifest 1
//   rolle ziehungen              (ziehungen, versionen or installer)
//   name GZ.535                  (the file's name on the server)
//   groesse 1234                 (bytes)
//   sha256 <64 hex digits>
//   stand 2024-03-08             (history: the date of its last draw; otherwise the version)
//   signiert 2026-12-13T10:00:00Z
//   signatur <128 hex digits>
//
// The first line names the format's version; a program refuses a version it does not know.
#pragma once

#include <optional>
#include <variant>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

namespace Manifest {
inline constexpr int Format = 1;
inline constexpr qsizetype MaxGroesse = 4096;  // a manifest is a few hundred bytes

enum class Rolle { Ziehungen, Versionen, Installer };
QString RollenName(Rolle rolle);

struct Angaben {
  Rolle rolle = Rolle::Ziehungen;
  QString name;
  qint64 groesse = 0;
  QByteArray sha256;  // 32 bytes
  QString stand;      // Ziehungen: "yyyy-MM-dd" of the last draw; otherwise the version text
  QDateTime signiert;
};

// The manifest of a file: size and hash from the bytes, the state from a history's last draw (for
// the other roles the version must be given). The reason when the file does not fit its role.
std::variant<Angaben, QString> Beschreiben(Rolle rolle, const QString& name, const QByteArray& datei, const QString& version,
                                           const QDateTime& jetzt);
// The signed text; empty for a secret key of the wrong length.
QByteArray Schreiben(const Angaben& angaben, const QByteArray& geheim);
// Reads a manifest and checks its signature with the public key: the details, or why it is not one
// the program can trust (a German sentence for the player).
std::variant<Angaben, QString> Lesen(const QByteArray& text, const QByteArray& oeffentlich);

// Whether the manifest is the one for this file where the program wants it: its role and name;
// then the bytes (size and SHA-256); then the state it names (a history's last draw, the version
// records' last version). The reason when not.
std::optional<QString> Pruefen(const Angaben& angaben, Rolle rolle, const QString& name);
std::optional<QString> DateiPruefen(const Angaben& angaben, const QByteArray& datei);
std::optional<QString> StandPruefen(const Angaben& angaben, const QByteArray& datei);

// What the player reads where a file comes without a manifest the program can read, and where the
// signature or the bytes do not match.
QString OhneUnterschrift();
QString Verfaelscht();

// A history's state: the date of its last draw (nothing for an empty one).
std::optional<QDate> LetzteZiehung(const QByteArray& gz);
// Compares dotted versions part by part as numbers ("1.10" after "1.9"); -1, 0 or 1. A version that
// is no dotted number counts as the lowest.
int VersionVergleichen(const QString& a, const QString& b);
}  // namespace Manifest
