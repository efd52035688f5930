// kelvaro-serverdateien: writes the files the update server holds under /downloads/.
//
//   kelvaro-serverdateien ziehungen <draws.txt> <GZ.535>
//       one draw per line: the date (dd.mm.yyyy) and its five numbers, separated by blanks,
//       commas, semicolons or tabs; empty lines and lines starting with # are skipped. Every line
//       is checked: a valid date, five different numbers from 1 to 35, dates not decreasing.
//   kelvaro-serverdateien version <version text> <verinfos.vdx>
//       one 24-byte version record (the date of today, the text of at most 15 characters).
//   kelvaro-serverdateien schluessel <secret key file>
//       a new Ed25519 key pair: the secret key goes to the file (only its owner may read it), the
//       public key is printed in hex for the build setting KELVARO_SIGNATURSCHLUESSEL.
//   kelvaro-serverdateien signieren <secret key file> [--version <version>] <file>...
//       the signed manifest of each file as "<file>.manifest" (its role, name, size, SHA-256, state
//       and the time of signing), which the program checks before it takes the file, and for
//       programs before the manifest the signature of the bytes alone as "<file>.sig"; the server
//       holds both beside the file. The role comes from the name: "GZ.535" is the draw history
//       (its state the date of its last draw, the file checked as a history), "verinfos.vdx" the
//       version records (their state the last version), any other file the installer, whose version
//       --version gives.
#include <cstdio>

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "core/datei.h"
#include "core/datum.h"
#include "update/manifest.h"
#include "update/serverdaten.h"
#include "update/signatur.h"
#include "update/transfer.h"

namespace {
int Fehler(const QString& text) {
  std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
  return 1;
}

int Ziehungen(const QString& quelle, const QString& ziel) {
  QFile datei(quelle);
  if (!datei.open(QIODevice::ReadOnly)) return Fehler(quelle + QStringLiteral(": ") + datei.errorString());
  const ServerZiehungen z = ServerZiehungenAusText(QString::fromUtf8(datei.readAll()));
  if (!z.fehler.isEmpty())
    return Fehler(z.fehler.startsWith(QStringLiteral("Zeile")) ? z.fehler : quelle + QStringLiteral(": ") + z.fehler);
  const Ergebnis e = DateiSicherSchreiben(ziel, z.datei);
  return e.ok() ? 0 : Fehler(e.fehler);
}
}  // namespace

int Schluessel(const QString& ziel) {
  const Signatur::Schluesselpaar paar = Signatur::Erzeugen();
  if (paar.geheim.isEmpty()) return Fehler(QStringLiteral("Es ließ sich kein Schlüssel erzeugen (keine Zufallsquelle)."));
  QFile datei(ziel);
  if (!datei.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
    return Fehler(ziel + QStringLiteral(": ") + SystemGrundOder(datei.errorString()));
  if (datei.write(paar.geheim) != paar.geheim.size() || !datei.flush())
    return Fehler(ziel + QStringLiteral(": ") + SystemGrundOder(datei.errorString()));
  std::printf("%s\n", paar.oeffentlich.toHex().constData());
  return 0;
}

int Signieren(const QString& schluessel, QStringList dateien) {
  QString version;
  if (dateien.size() >= 2 && dateien.front() == QLatin1String("--version")) {
    version = dateien[1];
    dateien = dateien.mid(2);
  }
  if (dateien.isEmpty()) return Fehler(QStringLiteral("Es fehlt die Datei, die unterschrieben werden soll."));
  QFile s(schluessel);
  if (!s.open(QIODevice::ReadOnly)) return Fehler(schluessel + QStringLiteral(": ") + SystemGrundOder(s.errorString()));
  const QByteArray geheim = s.readAll();
  if (geheim.size() != Signatur::GeheimLaenge) return Fehler(schluessel + QStringLiteral(": kein geheimer Schlüssel"));
  const QDateTime jetzt = QDateTime::currentDateTimeUtc();
  for (const QString& pfad : dateien) {
    QFile d(pfad);
    if (!d.open(QIODevice::ReadOnly)) return Fehler(pfad + QStringLiteral(": ") + SystemGrundOder(d.errorString()));
    const QByteArray inhalt = d.readAll();
    const QString name = QFileInfo(pfad).fileName();
    Manifest::Rolle rolle = Manifest::Rolle::Installer;
    QString stand = version;
    if (name == QLatin1String("GZ.535")) {
      rolle = Manifest::Rolle::Ziehungen;
    } else if (name == QLatin1String("verinfos.vdx")) {
      rolle = Manifest::Rolle::Versionen;
      stand = VerfuegbareVersion(inhalt).value_or(QString());
    } else if (version.isEmpty()) {
      return Fehler(pfad + QStringLiteral(": für das Installationsprogramm fehlt --version <Version>."));
    }
    const auto angaben = Manifest::Beschreiben(rolle, name, inhalt, stand, jetzt);
    if (const QString* grund = std::get_if<QString>(&angaben)) return Fehler(pfad + QStringLiteral(": ") + *grund);
    const Ergebnis m =
        DateiSicherSchreiben(pfad + QStringLiteral(".manifest"), Manifest::Schreiben(std::get<Manifest::Angaben>(angaben), geheim));
    if (!m.ok()) return Fehler(m.fehler);
    const Ergebnis e = DateiSicherSchreiben(pfad + QStringLiteral(".sig"), Signatur::Unterschreiben(inhalt, geheim));
    if (!e.ok()) return Fehler(e.fehler);
  }
  return 0;
}

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() == 4 && a[1] == QLatin1String("ziehungen")) return Ziehungen(a[2], a[3]);
  if (a.size() == 4 && a[1] == QLatin1String("version")) {
    if (a[2].isEmpty() || a[2].size() > 15) return Fehler(QStringLiteral("Der Versionstext hat 1 bis 15 Zeichen."));
    const Ergebnis e = DateiSicherSchreiben(a[3], VersionsSatz(a[2], QDateAlsDatum(QDate::currentDate())));
    return e.ok() ? 0 : Fehler(e.fehler);
  }
  if (a.size() == 3 && a[1] == QLatin1String("schluessel")) return Schluessel(a[2]);
  if (a.size() >= 4 && a[1] == QLatin1String("signieren")) return Signieren(a[2], a.mid(3));
  return Fehler(
      QStringLiteral("Aufruf: kelvaro-serverdateien ziehungen <ziehungen.txt> <GZ.535>\n"
                     "        kelvaro-serverdateien version <Versionstext> <verinfos.vdx>\n"
                     "        kelvaro-serverdateien schluessel <geheimer Schlüssel>\n"
                     "        kelvaro-serverdateien signieren <geheimer Schlüssel> [--version <Version>] <Datei>..."));
}
