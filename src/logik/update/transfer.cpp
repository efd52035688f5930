/*
 * Fetches files from the update server over libcurl and accepts them only after checking their
 * signed manifests. Abrufen runs one HTTPS transfer into the private test file and reads it back.
 * UrlDownload calls Abrufen twice: first for the manifest, which it checks with Manifest and the
 * key from Signatur, then for the file. It checks the file against the manifest and the caller's
 * check before it writes the destination. The test overrides for the server address and the
 * certificate file live in function-local statics. The file also takes over downloaded histories,
 * checks a stored installer again and reads and writes 24-byte version records.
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
#include "update/signatur.h"

#ifndef KELVARO_UPDATE_SERVER
#define KELVARO_UPDATE_SERVER ""
#endif

namespace {
// The CA file set by tests; when it is empty, libcurl uses the system's certificates.
std::optional<QString>& Zertifikate() {
  static std::optional<QString> datei;
  return datei;
}

// Outer optional unset: the built-in address. Set: that address, even an empty one, which means no
// server.
std::optional<QString>& ServerUeberschrieben() {
  static std::optional<QString> adresse;
  return adresse;
}

// The largest file the server may send: the history and the version file are a few hundred
// kilobytes; a server that sends more is not the update server.
constexpr qint64 GroessteDatei = 64 * 1024 * 1024;

// Shared with the write callback: the destination file, the byte limit for this transfer, and
// whether the limit stopped it.
struct Ziel {
  QFile* datei;
  qint64 hoechstens;
  bool zuGross = false;
};

// libcurl write callback. It refuses a chunk that would take the file past the limit. For example,
// with a limit of 4096, 4000 bytes written and a 200-byte chunk, 4200 > 4096, so it returns 0.
// libcurl then ends with a write error, and zuGross tells that apart from a disk failure.
size_t Schreiben(char* daten, size_t groesse, size_t anzahl, void* nutzer) {
  auto* z = static_cast<Ziel*>(nutzer);
  if (z->datei->size() + static_cast<qint64>(groesse * anzahl) > z->hoechstens) {
    z->zuGross = true;
    return 0;  // ends the transfer
  }
  const qint64 n = z->datei->write(daten, static_cast<qint64>(groesse * anzahl));
  // A failed write returns 0, so libcurl stops instead of counting lost bytes as written.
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
    case CURLE_UNSUPPORTED_PROTOCOL:
      return QStringLiteral("Der Server verweist auf eine Adresse ohne sichere Verbindung; Kelvaro lädt nur über HTTPS herunter.");
    case CURLE_TOO_MANY_REDIRECTS: return QStringLiteral("Der Server leitet immer wieder auf andere Adressen um.");
    default: return QStringLiteral("Die Übertragung ist gescheitert (Fehler %1 der Übertragung).").arg(static_cast<int>(rc));
  }
}

int Fortschritt(void* nutzer, curl_off_t, curl_off_t jetzt, curl_off_t, curl_off_t) {
  auto* stand = static_cast<Arbeitsstand*>(nutzer);
  // Abrufen hands libcurl the caller's stand, which may be null.
  if (!stand) return 0;
  stand->fortschritt = static_cast<std::int64_t>(jetzt);
  // The caller sets abbrechen from elsewhere; returning 1 makes curl_easy_perform end with
  // CURLE_ABORTED_BY_CALLBACK.
  return stand->abbrechen ? 1 : 0;  // non-zero ends the transfer
}
}  // namespace

QString UpdateServer() {
  QString a = ServerUeberschrieben().value_or(QStringLiteral(KELVARO_UPDATE_SERVER)).trimmed();
  // A trailing slash is added so file names can be appended directly; "…/downloads" becomes
  // "…/downloads/".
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

void ZertifikateSetzen(std::optional<QString> pemDatei) { Zertifikate() = std::move(pemDatei); }

namespace {
// One transfer into the private test file; the body, or why there is none.
struct Abruf {
  Uebertragung u;
  QByteArray inhalt;
  bool beantwortet = false;  // the server answered, perhaps with an error status
};
// Every call truncates nothing through a link: it removes the test file and creates it new. The
// body is kept in that file and returned in inhalt. hoechstens caps the transfer both in libcurl
// and in the write callback.
Abruf Abrufen(const QString& url, Arbeitsstand* stand, qint64 hoechstens = GroessteDatei) {
  static std::once_flag curlBereit;
  // curl_global_init must run once before any handle and is not safe to run in parallel, so
  // call_once guards it.
  std::call_once(curlBereit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

  Abruf a;
  const QString test = Werte().testDatei;
  QFile::remove(test);
  QFile datei(test);
  // A new file (O_EXCL): whatever is in its place now, a link included, is never written through.
  if (!datei.open(QIODevice::ReadWrite | QIODevice::NewOnly)) {
    a.u = Uebertragung::Fehlschlag(
        QStringLiteral("Die Zwischendatei %1 kann nicht angelegt werden (%2).").arg(test, SystemGrundOder(datei.errorString())));
    return a;
  }
  CURL* curl = curl_easy_init();
  if (!curl) {
    a.u = Uebertragung::Fehlschlag(QStringLiteral("Die Übertragung kann nicht beginnen."));
    return a;
  }
  Ziel z{&datei, hoechstens};
  const QByteArray adresse = url.toUtf8();
  // The certificate path is kept alive in this local because libcurl is handed its pointer.
  const QByteArray zertifikate = Zertifikate() ? QFile::encodeName(*Zertifikate()) : QByteArray();
  char fehler[CURL_ERROR_SIZE] = {};
  curl_slist* kopf = nullptr;
  kopf = curl_slist_append(kopf, "Cache-Control: no-cache");  // the server is asked afresh, never a cache
  kopf = curl_slist_append(kopf, "Pragma: no-cache");
  curl_easy_setopt(curl, CURLOPT_URL, adresse.constData());
  // HTTPS only, also where the server redirects.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  if (!zertifikate.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, zertifikate.constData());
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Kelvaro");
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, kopf);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(hoechstens));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 20L);
  // A speed below one byte per second for 60 seconds counts as stalled.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);  // a stalled server ends the transfer after a minute
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
  // Without this, libcurl may use signals for timeouts, which does not mix with transfers on
  // worker threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, fehler);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Schreiben);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &z);
  // The progress callback, and with it cancelling, only runs when progress is switched on.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Fortschritt);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, stand);
  const CURLcode rc = curl_easy_perform(curl);
  long status = 0;
  // The status has to be read before the handle is cleaned up.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_slist_free_all(kopf);
  curl_easy_cleanup(curl);

  if (rc != CURLE_OK) {
    // A cancel is reported as abgebrochen with no reason, so the caller shows no failure.
    if (rc == CURLE_ABORTED_BY_CALLBACK)
      a.u.abgebrochen = true;
    else if (z.zuGross || rc == CURLE_FILESIZE_EXCEEDED)
      a.u = Uebertragung::Fehlschlag(QStringLiteral("Der Server schickt eine viel zu große Datei; sie wird nicht übernommen."));
    else
      a.u = Uebertragung::Fehlschlag(CurlGrund(rc));
    return a;
  }
  // Set before the status check: a 404 still counts as an answer, which UrlDownload uses to tell a
  // missing manifest from an unreachable server.
  a.beantwortet = true;
  // An error page is not a file.
  if (status < 200 || status > 299) {
    a.u = Uebertragung::Fehlschlag(QStringLiteral("Der Server hat die Datei nicht geliefert (HTTP-Status %1).").arg(status));
    return a;
  }
  datei.flush();
  // The body is read back through the same open handle, not by reopening the path.
  datei.seek(0);
  a.inhalt = datei.readAll();
  datei.close();
  a.u.ok = true;
  return a;
}
}  // namespace

namespace {
// The part after the last '/', for example GZ.535 for "…/downloads/GZ.535".
QString DateiName(const QString& url) { return url.section(QLatin1Char('/'), -1); }

std::optional<QString> InstallerNichtNeuer(const Manifest::Angaben& m) {
  // An equal version is refused too: only a strictly newer installer passes.
  if (m.rolle == Manifest::Rolle::Installer && Manifest::VersionVergleichen(m.stand, Werte().version) <= 0)
    return QStringLiteral(
               "Das angebotene Installationsprogramm (Version %1) ist nicht neuer als dieses Kelvaro (Version %2); es wird nicht "
               "übernommen.")
        .arg(m.stand, Werte().version);
  return std::nullopt;
}
}  // namespace

Uebertragung UrlDownload(const QString& url, const QString& ziel, Manifest::Rolle rolle,
                         const std::function<std::optional<QString>(const QByteArray&)>& pruefen, Arbeitsstand* stand) {
  // Nothing is taken that does not carry the maker's signature.
  const std::optional<QByteArray> schluessel = Signatur::Schluessel();
  if (!schluessel)
    return Uebertragung::Fehlschlag(QStringLiteral(
        "Diese Ausgabe von Kelvaro hat keinen Schlüssel, um heruntergeladene Dateien zu prüfen; sie lädt daher nichts herunter."));
  // The manifest first, then the file: the test file keeps the file, as it always has. A server that
  // cannot be reached is reported at once, not asked twice; a file the manifest refuses is not
  // fetched at all.
  const Abruf manifest = Abrufen(url + QStringLiteral(".manifest"), stand, Manifest::MaxGroesse);
  // A cancel, or a server that never answered, is returned as is. Only an answered but failed
  // request, such as an HTTP error status, becomes the "no signature" message.
  if (manifest.u.abgebrochen || (!manifest.u.ok && !manifest.beantwortet)) return manifest.u;
  if (!manifest.u.ok) return Uebertragung::Fehlschlag(Manifest::OhneUnterschrift());
  const auto gelesen = Manifest::Lesen(manifest.inhalt, *schluessel);
  if (const QString* grund = std::get_if<QString>(&gelesen)) return Uebertragung::Fehlschlag(*grund);
  const Manifest::Angaben& angaben = std::get<Manifest::Angaben>(gelesen);
  // Checks role and name before the file is fetched, so a manifest for another file stops the
  // download.
  if (const auto grund = Manifest::Pruefen(angaben, rolle, DateiName(url))) return Uebertragung::Fehlschlag(*grund);
  if (const auto grund = InstallerNichtNeuer(angaben)) return Uebertragung::Fehlschlag(*grund);
  Abruf datei = Abrufen(url, stand);
  if (!datei.u.ok) return datei.u;
  // Any body shorter than 4 bytes is refused before the manifest's size and hash are compared.
  if (datei.inhalt.size() < 4) return Uebertragung::Fehlschlag(QStringLiteral("Der Server hat keine Datei geliefert."));
  if (const auto grund = Manifest::DateiPruefen(angaben, datei.inhalt)) return Uebertragung::Fehlschlag(*grund);
  if (pruefen)
    if (const auto grund = pruefen(datei.inhalt)) return Uebertragung::Fehlschlag(*grund);
  // The state check runs after the caller's check, so the caller's reason is the one reported for
  // a file that is malformed.
  if (const auto grund = Manifest::StandPruefen(angaben, datei.inhalt)) return Uebertragung::Fehlschlag(*grund);
  Uebertragung erfolg;
  erfolg.ok = true;
  erfolg.manifest = angaben;
  // With no destination nothing is written; the caller gets the bytes and the checked manifest.
  if (ziel.isEmpty()) {
    erfolg.inhalt = std::move(datei.inhalt);
    return erfolg;
  }
  if (rolle == Manifest::Rolle::Installer) {
    // The manifest is written before the installer, so InstallerPruefen always finds one beside
    // any installer written here.
    const Ergebnis m = DateiSicherSchreiben(ziel + QStringLiteral(".manifest"), manifest.inhalt);
    if (!m.ok()) return Uebertragung::Fehlschlag(m.fehler);
  }
  const Ergebnis e = DateiSicherSchreiben(ziel, datei.inhalt);
  if (!e.ok()) return Uebertragung::Fehlschlag(e.fehler);
  return erfolg;
}

TZiehungsListe::Ersetzung HeruntergeladeneZiehungenUebernehmen(const std::vector<TGewZahlen>& neu) {
  return Ziehungen().Aendern(
      [&](const std::vector<TGewZahlen>& aktuell, QString* fehler) -> std::optional<std::vector<TGewZahlen>> {
        // Runs against the history as it is on disk under the lock. An equal last date is
        // accepted; an empty download is refused only when the player already has draws.
        if (!aktuell.empty() && (neu.empty() || neu.back().datum < aktuell.back().datum)) {
          *fehler = QStringLiteral(
                        "Die Ziehungen vom Server enden am %1, die vorhandenen erst am %2: der Server bietet einen älteren Stand an. Er "
                        "wird nicht übernommen.")
                        .arg(neu.empty() ? QStringLiteral("–") : DatumAlsText(neu.back().datum), DatumAlsText(aktuell.back().datum));
          return std::nullopt;
        }
        return neu;
      },
      TZiehungsListe::DateiPfad());
}

std::optional<QString> InstallerPruefen(const QString& installer) {
  const std::optional<QByteArray> schluessel = Signatur::Schluessel();
  if (!schluessel) return QStringLiteral("Diese Ausgabe von Kelvaro hat keinen Schlüssel, um das Installationsprogramm zu prüfen.");
  QFile m(installer + QStringLiteral(".manifest")), d(installer);
  // A missing, unreadable or oversized manifest, or a missing installer, all give the same request
  // to download again.
  if (!m.open(QIODevice::ReadOnly) || m.size() > Manifest::MaxGroesse || !d.open(QIODevice::ReadOnly))
    return QStringLiteral("Zum Installationsprogramm fehlt sein unterschriebenes Manifest; bitte laden Sie das Update erneut herunter.");
  const auto gelesen = Manifest::Lesen(m.readAll(), *schluessel);
  if (const QString* grund = std::get_if<QString>(&gelesen)) return *grund;
  const Manifest::Angaben& angaben = std::get<Manifest::Angaben>(gelesen);
  // The name is fixed, whatever the installer's file is called locally.
  if (const auto grund = Manifest::Pruefen(angaben, Manifest::Rolle::Installer, QStringLiteral("vandoupdate.exe"))) return grund;
  if (const auto grund = InstallerNichtNeuer(angaben)) return grund;
  // Comparing sizes first refuses a changed file without reading and hashing it.
  if (d.size() != angaben.groesse) return Manifest::Verfaelscht();
  return Manifest::DateiPruefen(angaben, d.readAll());
}

std::optional<QString> VerfuegbareVersion(const QByteArray& daten) {
  constexpr qsizetype Satz = 24;
  // Trailing bytes beyond the last whole record are ignored; for example, 50 bytes hold 2 records,
  // and the last one starts at byte 24.
  const qsizetype saetze = daten.size() / Satz;
  if (saetze == 0) return std::nullopt;
  const char* letzter = daten.constData() + (saetze - 1) * Satz;
  // Byte 8 holds the text length and bytes 9 to 23 the text, so at most 15 characters are read and
  // the record is never overrun.
  const int laenge = std::min(static_cast<unsigned char>(letzter[8]), static_cast<unsigned char>(15));
  const QString text = QString::fromLatin1(letzter + 9, laenge);
  static const QRegularExpression version(QStringLiteral("^[0-9]+(\\.[0-9]+)*$"));
  if (!version.match(text).hasMatch()) return std::nullopt;
  return text;
}

QByteArray VersionsSatz(const QString& version, double datum) {
  QByteArray satz(24, '\0');
  // The date is stored as the 8 bytes of the double in this machine's byte order.
  std::memcpy(satz.data(), &datum, 8);
  // Text beyond 15 Latin-1 characters is cut off; the unused tail of the record stays zero.
  const QByteArray text = version.toLatin1().left(15);
  satz[8] = static_cast<char>(text.size());
  std::memcpy(satz.data() + 9, text.constData(), static_cast<std::size_t>(text.size()));
  return satz;
}
