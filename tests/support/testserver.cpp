/*
 * Serves HTTP or HTTPS on a free loopback port for the update tests. Tests fill tables, keyed by
 * request target, of answers (status and body), redirects and throttles. A background thread
 * accepts one connection at a time, reads the request head, and answers from those tables with a
 * 404 by default. It also counts each request. The tables are shared with that thread under
 * sperre_, and ende_ stops the thread within one poll interval. SigniertSetzen publishes a body
 * together with a signed manifest under the same path plus ".manifest".
 */
#include "testserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>

#include "update/signatur.h"
#include "update/transfer.h"

namespace {
// Binding to port 0 lets the kernel choose a free port, which getsockname then reads back.
int Lauschen(int& port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  const int ja = 1;
  ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &ja, sizeof ja);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::listen(s, 16);
  socklen_t l = sizeof a;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &l);
  port = ntohs(a.sin_port);
  return s;
}
}  // namespace

namespace {
QByteArray Datei(const char* name) {
  QFile f(QStringLiteral(TLSORDNER "/") + QString::fromLatin1(name));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

QByteArray TestServer::SignaturGeheim() { return Datei("signatur.schluessel"); }
// The public key file holds hex text, and trimming drops its line end before decoding.
QByteArray TestServer::SignaturOeffentlich() { return QByteArray::fromHex(Datei("signatur.oeffentlich").trimmed()); }
QString TestServer::Zertifikate() { return QStringLiteral(TLSORDNER "/ca.pem"); }

// The TLS context and the listening socket are ready before the thread starts, because Bedienen
// uses both from its first pass.
TestServer::TestServer(bool https) : https_(https) {
  // OpenSSL writes to the socket with write(): a client that hangs up must not end the test.
  ::signal(SIGPIPE, SIG_IGN);
  if (https_) {
    tls_ = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate_file(tls_, TLSORDNER "/server.pem", SSL_FILETYPE_PEM);
    SSL_CTX_use_PrivateKey_file(tls_, TLSORDNER "/server.key", SSL_FILETYPE_PEM);
  }
  socket_ = Lauschen(port_);
  faden_ = std::thread([this] { Bedienen(); });
}

// The thread notices ende_ after its current poll or connection, and the socket is closed only
// once it has joined.
TestServer::~TestServer() {
  ende_ = true;
  faden_.join();
  ::close(socket_);
  if (tls_) SSL_CTX_free(tls_);
}

// Without a given role, the file name picks one. Without a given stand, it is derived from the
// role: the last draw date in ISO form (or 2000-01-01) for draws, the version read from the
// content (or "0") for version files, and "9.0" for the installer.
void TestServer::SigniertSetzen(const std::string& pfad, const QByteArray& inhalt, std::optional<Manifest::Rolle> rolle,
                                const QString& stand) {
  Setzen(pfad, inhalt);
  Manifest::Angaben a;
  a.name = QString::fromStdString(pfad).section(QLatin1Char('/'), -1);
  a.rolle = rolle.value_or(a.name == QLatin1String("verinfos.vdx")      ? Manifest::Rolle::Versionen
                           : a.name == QLatin1String("vandoupdate.exe") ? Manifest::Rolle::Installer
                                                                        : Manifest::Rolle::Ziehungen);
  a.groesse = inhalt.size();
  a.sha256 = QCryptographicHash::hash(inhalt, QCryptographicHash::Sha256);
  a.stand = stand;
  if (a.stand.isEmpty()) {
    const auto letzte = Manifest::LetzteZiehung(inhalt);
    switch (a.rolle) {
      case Manifest::Rolle::Ziehungen: a.stand = letzte ? letzte->toString(Qt::ISODate) : QStringLiteral("2000-01-01"); break;
      case Manifest::Rolle::Versionen: a.stand = VerfuegbareVersion(inhalt).value_or(QStringLiteral("0")); break;
      case Manifest::Rolle::Installer: a.stand = QStringLiteral("9.0"); break;
    }
  }
  a.signiert = QDateTime::currentDateTimeUtc();
  ManifestSetzen(pfad, a);
}

// An empty key signs with the test signing key. Any other key lets a test publish a manifest
// signed by a different key.
void TestServer::ManifestSetzen(const std::string& pfad, const Manifest::Angaben& angaben, const QByteArray& geheim) {
  Setzen(pfad + ".manifest", Manifest::Schreiben(angaben, geheim.isEmpty() ? SignaturGeheim() : geheim));
}

QByteArray TestServer::Antwort(const std::string& pfad) const {
  std::lock_guard<std::mutex> g(sperre_);
  const auto a = antworten_.find(pfad);
  return a == antworten_.end() ? QByteArray() : a->second.second;
}

// A redirect takes precedence over any answer set for the same path. It is sent as a 302 with an
// empty body and a Location header.
void TestServer::Umleiten(const std::string& pfad, const QString& ziel) {
  std::lock_guard<std::mutex> g(sperre_);
  umleitungen_[pfad] = ziel;
}

void TestServer::Setzen(const std::string& pfad, const QByteArray& inhalt, int status) {
  std::lock_guard<std::mutex> g(sperre_);
  antworten_[pfad] = {status, inhalt};
}

void TestServer::Drosseln(const std::string& pfad, Drossel drossel) {
  std::lock_guard<std::mutex> g(sperre_);
  drosseln_[pfad] = drossel;
}

QString TestServer::Adresse() const {
  return QStringLiteral("%1://127.0.0.1:%2/downloads/").arg(https_ ? QStringLiteral("https") : QStringLiteral("http")).arg(port_);
}

// Requests are counted per request target as sent, including those that were answered with a 404.
int TestServer::Anfragen(const std::string& pfad) const {
  std::lock_guard<std::mutex> g(sperre_);
  const auto i = anfragen_.find(pfad);
  return i == anfragen_.end() ? 0 : i->second;
}

// The port is closed again right away, so connections to this address are refused.
QString TestServer::FreieAdresse() {
  int port = 0;
  const int s = Lauschen(port);
  ::close(s);  // nobody listens there any more
  return QStringLiteral("https://127.0.0.1:%1/downloads/").arg(port);
}

void TestServer::Bedienen() {
  while (!ende_) {
    pollfd p{socket_, POLLIN, 0};
    // The 50 ms timeout lets the loop see ende_ even when no client connects.
    if (::poll(&p, 1, 50) <= 0) continue;
    const int c = ::accept(socket_, nullptr, nullptr);
    if (c < 0) continue;
    // Over TLS where it is an HTTPS server; a client that gives up the handshake ends here.
    SSL* tls = nullptr;
    if (tls_) {
      tls = SSL_new(tls_);
      SSL_set_fd(tls, c);
      if (SSL_accept(tls) <= 0) {
        SSL_free(tls);
        ::close(c);
        continue;
      }
    }
    auto lesen = [&](char* puffer, int n) {
      return tls ? SSL_read(tls, puffer, n) : static_cast<int>(::recv(c, puffer, static_cast<std::size_t>(n), 0));
    };
    auto senden = [&](const char* daten, std::size_t n) {
      return tls ? SSL_write(tls, daten, static_cast<int>(n)) : static_cast<int>(::send(c, daten, n, MSG_NOSIGNAL));
    };
    std::string anfrage;
    char puffer[2048];
    // Reads only until the blank line that ends the headers, and any request body is left unread.
    while (anfrage.find("\r\n\r\n") == std::string::npos) {
      const int n = lesen(puffer, sizeof puffer);
      if (n <= 0) break;
      anfrage.append(puffer, static_cast<std::size_t>(n));
    }
    // The target lies between the first two spaces. Example: "GET /downloads/x HTTP/1.1" gives
    // "/downloads/x". A malformed request yields "".
    const auto a = anfrage.find(' '), b = anfrage.find(' ', a + 1);
    const std::string pfad = a == std::string::npos || b == std::string::npos ? "" : anfrage.substr(a + 1, b - a - 1);
    int status = 404;
    QByteArray inhalt = "<html><body>Nicht gefunden</body></html>";
    Drossel drossel;
    QString umleitung;
    {
      std::lock_guard<std::mutex> g(sperre_);
      ++anfragen_[pfad];
      if (const auto i = antworten_.find(pfad); i != antworten_.end()) std::tie(status, inhalt) = i->second;
      if (const auto d = drosseln_.find(pfad); d != drosseln_.end()) drossel = d->second;
      if (const auto u = umleitungen_.find(pfad); u != umleitungen_.end()) umleitung = u->second, status = 302, inhalt.clear();
    }
    std::string kopf = "HTTP/1.1 " + std::to_string(status) +
                       (status == 200   ? " OK"
                        : status == 302 ? " Found"
                                        : " Fehler") +
                       "\r\nContent-Type: application/octet-stream\r\nContent-Length: " + std::to_string(inhalt.size()) +
                       "\r\nConnection: close\r\n";
    if (!umleitung.isEmpty()) kopf += "Location: " + umleitung.toStdString() + "\r\n";
    kopf += "\r\n";
    senden(kopf.data(), kopf.size());
    if (drossel.stueck <= 0) {
      if (!inhalt.isEmpty()) senden(inhalt.constData(), static_cast<std::size_t>(inhalt.size()));
    } else {
      bool gestockt = false;
      // Sends stueck bytes at a time with pauseMs after each piece. The first piece that starts at
      // or past half the body is followed by one extra stockenMs pause. Example: 1000 bytes in
      // pieces of 100 stall after the piece at 500. The loop stops when a send fails or the server
      // shuts down.
      for (qsizetype i = 0; i < inhalt.size() && !ende_; i += drossel.stueck) {
        const auto n = std::min<qsizetype>(drossel.stueck, inhalt.size() - i);
        if (senden(inhalt.constData() + i, static_cast<std::size_t>(n)) <= 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(drossel.pauseMs));
        if (!gestockt && i >= inhalt.size() / 2) {
          gestockt = true;
          std::this_thread::sleep_for(std::chrono::milliseconds(drossel.stockenMs));
        }
      }
    }
    // The client closes first: a close with unread request bytes would send a reset instead.
    if (tls) {
      SSL_shutdown(tls);
      SSL_free(tls);
    }
    ::shutdown(c, SHUT_WR);
    // Each poll waits up to 2 s, and the loop drains whatever the client still sends until it
    // closes its side.
    pollfd z{c, POLLIN, 0};
    char rest[256];
    while (::poll(&z, 1, 2000) > 0 && ::recv(c, rest, sizeof rest, 0) > 0) {}
    ::close(c);
  }
}
