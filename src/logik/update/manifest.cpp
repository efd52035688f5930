/*
 * Builds, signs, reads and checks the text manifest for a file handled by the update. It has eight
 * "key value" lines in fixed order, and the last holds a hex signature over the seven before it.
 * Beschreiben derives the values from a file and Schreiben signs them. On reading, Lesen checks
 * format, signature and the exact spelling of every value; Pruefen, DateiPruefen and StandPruefen
 * then take the Angaben it returns and compare role and name, size and SHA-256, and the content's
 * date or version. Each failure yields a German sentence for the player.
 */
#include "update/manifest.h"

#include <cstring>

#include <QCryptographicHash>
#include <QList>
#include <QRegularExpression>

#include "core/datum.h"
#include "core/var_def.h"
#include "core/ziehungen.h"
#include "update/signatur.h"
#include "update/transfer.h"

namespace Manifest {
namespace {
// The order must match Inhalt and the fixed positions werte[0]..werte[7] in Lesen.
const char* const Schluessel[] = {"kelvaro-manifest", "rolle", "name", "groesse", "sha256", "stand", "signiert", "signatur"};
constexpr qsizetype Zeilen = sizeof Schluessel / sizeof *Schluessel;

std::optional<Rolle> RolleVon(QByteArrayView name) {
  for (const Rolle r : {Rolle::Ziehungen, Rolle::Versionen, Rolle::Installer})
    if (name == RollenName(r).toLatin1()) return r;
  return std::nullopt;
}

bool IstVersion(const QString& text) {
  // One to eight dotted parts of up to nine digits each, such as 1.2.3.0.
  static const QRegularExpression version(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,9}){0,7}$"));
  return version.match(text).hasMatch();
}

// A file name as the server holds it: letters, digits and ".-_", no folder.
bool IstName(const QString& text) {
  static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9._-]{1,64}$"));
  // "." and ".." fit the pattern but are refused.
  return name.match(text).hasMatch() && text != QLatin1String(".") && text != QLatin1String("..");
}

// An unreadable manifest gets the same message as a missing signature.
QString Unlesbar() { return OhneUnterschrift(); }

QByteArray Inhalt(const Angaben& a) {
  QByteArray t;
  t += "kelvaro-manifest " + QByteArray::number(Format) + '\n';
  t += "rolle " + RollenName(a.rolle).toLatin1() + '\n';
  t += "name " + a.name.toUtf8() + '\n';
  t += "groesse " + QByteArray::number(a.groesse) + '\n';
  t += "sha256 " + a.sha256.toHex() + '\n';
  t += "stand " + a.stand.toUtf8() + '\n';
  // Written in UTC ISO form, the one form Lesen accepts back.
  t += "signiert " + a.signiert.toUTC().toString(Qt::ISODate).toLatin1() + '\n';
  return t;
}
}  // namespace

QString OhneUnterschrift() {
  return QStringLiteral("Der Server hat zu der Datei keine gültige Unterschrift geliefert; sie wird nicht übernommen.");
}

QString Verfaelscht() {
  return QStringLiteral(
      "Die Unterschrift der Datei stimmt nicht: sie stammt nicht vom Hersteller oder wurde unterwegs verändert. Sie wird nicht "
      "übernommen.");
}

QString RollenName(Rolle rolle) {
  switch (rolle) {
    case Rolle::Ziehungen: return QStringLiteral("ziehungen");
    case Rolle::Versionen: return QStringLiteral("versionen");
    case Rolle::Installer: return QStringLiteral("installer");
  }
  return {};
}

std::optional<QDate> LetzteZiehung(const QByteArray& gz) {
  // Too short or a failing file check gives nothing. The last record is copied out with memcpy, so
  // no alignment is assumed.
  if (gz.size() < static_cast<qsizetype>(sizeof(TGewZahlen)) || ZiehungsdateiPruefen(gz)) return std::nullopt;
  TGewZahlen letzte;
  std::memcpy(&letzte, gz.constData() + gz.size() - static_cast<qsizetype>(sizeof letzte), sizeof letzte);
  return DatumAlsQDate(letzte.datum);
}

int VersionVergleichen(const QString& a, const QString& b) {
  const bool va = IstVersion(a), vb = IstVersion(b);
  // An invalid string sorts below a valid one; two invalid strings compare equal.
  if (!va || !vb) return va == vb ? 0 : (va ? 1 : -1);
  const QStringList ta = a.split(QLatin1Char('.')), tb = b.split(QLatin1Char('.'));
  // Missing parts count as 0, so 1.2 equals 1.2.0.0.
  for (qsizetype i = 0; i < std::max(ta.size(), tb.size()); ++i) {
    const qlonglong x = i < ta.size() ? ta[i].toLongLong() : 0, y = i < tb.size() ? tb[i].toLongLong() : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

std::variant<Angaben, QString> Beschreiben(Rolle rolle, const QString& name, const QByteArray& datei, const QString& version,
                                           const QDateTime& jetzt) {
  if (!IstName(name)) return QStringLiteral("Der Name %1 ist kein Dateiname für den Server.").arg(name);
  Angaben a;
  a.rolle = rolle;
  a.name = name;
  a.groesse = datei.size();
  a.sha256 = QCryptographicHash::hash(datei, QCryptographicHash::Sha256);
  a.signiert = jetzt.toUTC();
  if (rolle == Rolle::Ziehungen) {
    if (const auto grund = ZiehungsdateiPruefen(datei)) return *grund;
    const auto letzte = LetzteZiehung(datei);
    if (!letzte) return QStringLiteral("Die Datei enthält keine Ziehung.");
    // For drawings, the stand is the date of the last drawing in the file.
    a.stand = letzte->toString(Qt::ISODate);
  } else {
    if (!IstVersion(version)) return QStringLiteral("Die Version %1 ist keine Versionsnummer (etwa 1.2.3.0).").arg(version);
    a.stand = version;
  }
  return a;
}

QByteArray Schreiben(const Angaben& angaben, const QByteArray& geheim) {
  const QByteArray inhalt = Inhalt(angaben);
  const QByteArray unterschrift = Signatur::Unterschreiben(inhalt, geheim);
  // An empty signature yields an empty manifest, which callers must take as failure.
  if (unterschrift.isEmpty()) return {};
  return inhalt + "signatur " + unterschrift.toHex() + '\n';
}

std::variant<Angaben, QString> Lesen(const QByteArray& text, const QByteArray& oeffentlich) {
  if (text.isEmpty() || text.size() > MaxGroesse || !text.endsWith('\n')) return Unlesbar();
  // The final newline is chopped first, so splitting gives exactly the eight lines and no empty
  // tail.
  const QList<QByteArray> zeilen = text.chopped(1).split('\n');
  if (zeilen.size() != Zeilen) return Unlesbar();
  QByteArray werte[Zeilen];
  for (qsizetype i = 0; i < Zeilen; ++i) {
    const QByteArray kopf = QByteArray(Schluessel[i]) + ' ';
    if (!zeilen[i].startsWith(kopf)) return Unlesbar();
    werte[i] = zeilen[i].mid(kopf.size());
  }
  // The format first: a later one may differ in anything after its first line.
  bool ok = false;
  const int format = werte[0].toInt(&ok);
  // The round trip refuses forms such as "03", "+3" or added spaces.
  if (!ok || format < 1 || QByteArray::number(format) != werte[0]) return Unlesbar();
  if (format != Format)
    return QStringLiteral(
               "Das Manifest der Datei hat ein Format (%1), das diese Ausgabe von Kelvaro nicht kennt; bitte aktualisieren Sie "
               "Kelvaro.")
        .arg(format);
  // The signature covers every byte before its line.
  const QByteArray unterschrift = QByteArray::fromHex(werte[7]);
  // fromHex skips characters that are not hex, so the length test and re-encoding catch them;
  // upper-case hex is accepted.
  if (werte[7].size() != 2 * Signatur::Laenge || unterschrift.toHex() != werte[7].toLower()) return Unlesbar();
  // Drops the signature line and its newline and keeps the newline of the line before, matching
  // what Schreiben signed.
  if (!Signatur::Stimmt(text.left(text.size() - zeilen.last().size() - 1), unterschrift, oeffentlich)) return Verfaelscht();
  Angaben a;
  const auto rolle = RolleVon(werte[1]);
  a.name = QString::fromUtf8(werte[2]);
  a.groesse = werte[3].toLongLong(&ok);
  a.sha256 = QByteArray::fromHex(werte[4]);
  a.stand = QString::fromUtf8(werte[5]);
  // A value that fails to parse shows up in the round-trip test below.
  a.signiert = QDateTime::fromString(QString::fromLatin1(werte[6]), Qt::ISODate);
  // Every value in the one form the maker's tool writes.
  if (!rolle || !IstName(a.name) || !ok || a.groesse < 0 || QByteArray::number(a.groesse) != werte[3] || a.sha256.size() != 32 ||
      a.sha256.toHex() != werte[4] || !a.signiert.isValid() || a.signiert.toUTC().toString(Qt::ISODate).toLatin1() != werte[6])
    return Unlesbar();
  a.rolle = *rolle;
  // A date must survive the ISO round trip, so only the YYYY-MM-DD form passes.
  const bool standOk =
      a.rolle == Rolle::Ziehungen ? QDate::fromString(a.stand, Qt::ISODate).toString(Qt::ISODate) == a.stand : IstVersion(a.stand);
  if (!standOk) return Unlesbar();
  return a;
}

std::optional<QString> Pruefen(const Angaben& angaben, Rolle rolle, const QString& name) {
  // Compares the signed role and name with the file the caller asked for.
  if (angaben.rolle != rolle || angaben.name != name)
    return QStringLiteral(
               "Die Unterschrift gilt einer anderen Datei (%1 als %2), nicht %3 als %4: der Server liefert eine vertauschte Datei. Sie "
               "wird nicht übernommen.")
        .arg(angaben.name, RollenName(angaben.rolle), name, RollenName(rolle));
  return std::nullopt;
}

std::optional<QString> DateiPruefen(const Angaben& angaben, const QByteArray& datei) {
  // The size is compared first, so the hash is computed only for a file of the signed length.
  if (datei.size() != angaben.groesse || QCryptographicHash::hash(datei, QCryptographicHash::Sha256) != angaben.sha256)
    return Verfaelscht();
  return std::nullopt;
}

std::optional<QString> StandPruefen(const Angaben& angaben, const QByteArray& datei) {
  // An installer has no content check here; only drawings and versions are compared with the
  // stand.
  if (angaben.rolle == Rolle::Ziehungen) {
    const auto letzte = LetzteZiehung(datei);
    if (!letzte || letzte->toString(Qt::ISODate) != angaben.stand)
      return QStringLiteral("Die Ziehungen der Datei enden an einem anderen Tag, als ihr Manifest angibt. Sie wird nicht übernommen.");
  } else if (angaben.rolle == Rolle::Versionen && VerfuegbareVersion(datei) != angaben.stand) {
    return QStringLiteral("Die Versionsangaben der Datei sind andere, als ihr Manifest angibt. Sie wird nicht übernommen.");
  }
  return std::nullopt;
}
}  // namespace Manifest
