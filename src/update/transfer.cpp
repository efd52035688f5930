/*
 * Fetches files from the update server with libcurl. UrlDownload writes the response to a newly
 * created temporary file, reporting progress and taking cancellation through the Arbeitsstand,
 * then reads it back, runs the caller's check and returns the bytes or writes them to the
 * destination. The address comes from the override set by UpdateServerSetzen, else from
 * KELVARO_UPDATE_SERVER. The rest checks a drawings file and reads or builds 24-byte version
 * records.
 */
#include "transfer.h"

#include <cmath>
#include <cstring>
#include <mutex>

#include <QFile>
#include <QRegularExpression>

#include <curl/curl.h>

#include "core/datei.h"
#include "core/datum.h"
#include "core/programmwerte.h"
#include "core/var_def.h"

#ifndef KELVARO_UPDATE_SERVER
#define KELVARO_UPDATE_SERVER ""
#endif

namespace {
// An empty optional means no override is set.
std::optional<QString>& ServerUeberschrieben() {
  static std::optional<QString> adresse;
  return adresse;
}

struct Ziel {
  QFile* datei;
  Arbeitsstand* stand;
};

// libcurl takes a return other than groesse × anzahl as a failure, so a failed write ends the
// transfer with CURLE_WRITE_ERROR.
size_t Schreiben(char* daten, size_t groesse, size_t anzahl, void* nutzer) {
  auto* z = static_cast<Ziel*>(nutzer);
  const qint64 n = z->datei->write(daten, static_cast<qint64>(groesse * anzahl));
  return n < 0 ? 0 : static_cast<size_t>(n);
}

// Why a transfer failed, in a German sentence.
QString CurlGrund(CURLcode rc) {
  switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return QStringLiteral("Der Server ist unter seinem Namen nicht zu finden.");
    case CURLE_COULDNT_CONNECT: return QStringLiteral("Der Server ist nicht erreichbar.");
    case CURLE_OPERATION_TIMEDOUT: return QStringLiteral("Der Server hat zu lange nicht geantwortet.");
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING: return QStringLiteral("Die Verbindung zum Server ist abgerissen.");
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE: return QStringLiteral("Die sichere Verbindung zum Server ist nicht zustande gekommen.");
    case CURLE_WRITE_ERROR: return QStringLiteral("Die Zwischendatei kann nicht geschrieben werden.");
    default: return QStringLiteral("Die Übertragung ist gescheitert (%1).").arg(QString::fromUtf8(curl_easy_strerror(rc)));
  }
}

// Only the received byte count is stored; with no stand the transfer runs on.
int Fortschritt(void* nutzer, curl_off_t, curl_off_t jetzt, curl_off_t, curl_off_t) {
  auto* stand = static_cast<Arbeitsstand*>(nutzer);
  if (!stand) return 0;
  stand->fortschritt = static_cast<std::int64_t>(jetzt);
  return stand->abbrechen ? 1 : 0;  // non-zero ends the transfer
}
}  // namespace

// Whitespace is trimmed and a slash appended so names can follow: " srv/x " becomes "srv/x/"; an
// empty address stays empty, which UpdateServerEingerichtet reads as no server.
QString UpdateServer() {
  QString a = ServerUeberschrieben().value_or(QStringLiteral(KELVARO_UPDATE_SERVER)).trimmed();
  if (!a.isEmpty() && !a.endsWith(QLatin1Char('/'))) a += QLatin1Char('/');
  return a;
}

void UpdateServerSetzen(std::optional<QString> adresse) { ServerUeberschrieben() = std::move(adresse); }

bool UpdateServerEingerichtet() { return !UpdateServer().isEmpty(); }

QString KeinUpdateServer() {
  return QStringLiteral(
      "Für diese Ausgabe von Kelvaro ist kein Update-Server eingerichtet. Die Ziehungen übernehmen Sie über "
      "\"Datei\" → \"Ziehungen importieren...\" aus einer Datei oder aus der Zwischenablage.");
}

Uebertragung UrlDownload(const QString& url, const QString& ziel, const std::function<std::optional<QString>(const QByteArray&)>& pruefen,
                         Arbeitsstand* stand) {
  static std::once_flag curlBereit;
  // curl_global_init has to run once before any handle is made, even when several threads
  // download.
  std::call_once(curlBereit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

  const QString test = Werte().testDatei;
  // Removed first, because NewOnly refuses a name that exists.
  QFile::remove(test);
  QFile datei(test);
  // A new file (O_EXCL): whatever is in its place now, a link included, is never written through.
  if (!datei.open(QIODevice::ReadWrite | QIODevice::NewOnly))
    return Uebertragung::Fehlschlag(QStringLiteral("Die Zwischendatei %1 kann nicht angelegt werden (%2).").arg(test, datei.errorString()));

  CURL* curl = curl_easy_init();
  if (!curl) return Uebertragung::Fehlschlag(QStringLiteral("Die Übertragung kann nicht beginnen."));
  Ziel z{&datei, stand};
  const QByteArray adresse = url.toUtf8();
  char fehler[CURL_ERROR_SIZE] = {};
  curl_slist* kopf = nullptr;
  kopf = curl_slist_append(kopf, "Cache-Control: no-cache");  // the server is asked afresh, never a cache
  kopf = curl_slist_append(kopf, "Pragma: no-cache");
  curl_easy_setopt(curl, CURLOPT_URL, adresse.constData());
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Kelvaro");
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, kopf);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);  // a stalled server ends the transfer after a minute
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, fehler);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Schreiben);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &z);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Fortschritt);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, stand);
  const CURLcode rc = curl_easy_perform(curl);
  long status = 0;
  // Read before curl_easy_cleanup frees the handle; after redirects it is the last response's
  // code.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_slist_free_all(kopf);
  curl_easy_cleanup(curl);

  if (rc != CURLE_OK) {
    // A cancel through Fortschritt is no failure: the result carries abgebrochen and no message.
    if (rc == CURLE_ABORTED_BY_CALLBACK) {
      Uebertragung u;
      u.abgebrochen = true;
      return u;
    }
    return Uebertragung::Fehlschlag(CurlGrund(rc));
  }
  // An error page is not a file.
  if (status < 200 || status > 299)
    return Uebertragung::Fehlschlag(QStringLiteral("Der Server hat die Datei nicht geliefert (HTTP-Status %1).").arg(status));
  // Writes go through QFile's buffer, so it is flushed before reading from the start.
  datei.flush();
  datei.seek(0);
  const QByteArray inhalt = datei.readAll();
  datei.close();
  if (inhalt.size() < 4) return Uebertragung::Fehlschlag(QStringLiteral("Der Server hat keine Datei geliefert."));
  if (pruefen)
    if (const auto grund = pruefen(inhalt)) return Uebertragung::Fehlschlag(*grund);
  Uebertragung erfolg;
  erfolg.ok = true;
  // Without a destination the bytes are returned in memory; otherwise they are written there and
  // the result holds none.
  if (ziel.isEmpty()) {
    erfolg.inhalt = inhalt;
    return erfolg;
  }
  const Ergebnis e = DateiSicherSchreiben(ziel, inhalt);
  if (!e.ok()) return Uebertragung::Fehlschlag(e.fehler);
  return erfolg;
}

std::optional<QString> ZiehungsdateiPruefen(const QByteArray& daten) {
  // Only whole records of sizeof(TGewZahlen) bytes; empty input or a trailing piece is refused.
  if (daten.isEmpty() || daten.size() % static_cast<qsizetype>(sizeof(TGewZahlen)) != 0)
    return QStringLiteral("Die Datei der Gewinnzahlen ist unvollständig.");
  // Below any valid date, so the first record passes the order check.
  double vorher = -1e300;
  const auto n = daten.size() / static_cast<qsizetype>(sizeof(TGewZahlen));
  for (qsizetype i = 0; i < n; ++i) {
    TGewZahlen z;
    std::memcpy(&z, daten.constData() + i * static_cast<qsizetype>(sizeof z), sizeof z);
    TZahlenMenge m;
    for (std::uint8_t zahl : z.GZ) {
      // Each number must lie in 1..MaxZahl and occur once per drawing; TZahlenMenge tracks those
      // seen.
      if (zahl < 1 || zahl > MaxZahl || m.Enthaelt(zahl))
        return QStringLiteral("Die Datei der Gewinnzahlen enthält eine ungültige Ziehung (Satz %1).").arg(i + 1);
      m.Einschliessen(zahl);
    }
    if (!DatumAlsQDate(z.datum).isValid() || z.datum != std::floor(z.datum))
      return QStringLiteral("Die Datei der Gewinnzahlen enthält ein ungültiges Datum (Satz %1).").arg(i + 1);
    // Equal dates pass, so several drawings may share a day; record numbers in messages start at
    // 1.
    if (!(z.datum >= vorher)) return QStringLiteral("Die Ziehungen der Datei sind nicht nach dem Datum geordnet (Satz %1).").arg(i + 1);
    vorher = z.datum;
  }
  return std::nullopt;
}

std::optional<QString> VerfuegbareVersion(const QByteArray& daten) {
  constexpr qsizetype Satz = 24;
  // A trailing piece under 24 bytes is ignored: 50 bytes give two records, the last at offset 24.
  const qsizetype saetze = daten.size() / Satz;
  if (saetze == 0) return std::nullopt;
  const char* letzter = daten.constData() + (saetze - 1) * Satz;
  // Byte 8 holds the length, capped at 15 so that 9 + 15 stays within the record.
  const int laenge = std::min(static_cast<unsigned char>(letzter[8]), static_cast<unsigned char>(15));
  const QString text = QString::fromLatin1(letzter + 9, laenge);
  static const QRegularExpression version(QStringLiteral("^[0-9]+(\\.[0-9]+)*$"));
  // Only digits joined by single dots, such as "3.10.2", count as a version.
  if (!version.match(text).hasMatch()) return std::nullopt;
  return text;
}

QByteArray VersionsSatz(const QString& version, double datum) {
  QByteArray satz(24, '\0');
  // The date's eight bytes in the machine's byte order, then the length at byte 8 and up to 15
  // Latin-1 characters from byte 9, zeros after.
  std::memcpy(satz.data(), &datum, 8);
  const QByteArray text = version.toLatin1().left(15);
  satz[8] = static_cast<char>(text.size());
  std::memcpy(satz.data() + 9, text.constData(), static_cast<std::size_t>(text.size()));
  return satz;
}
