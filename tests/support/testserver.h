// A small HTTPS server on 127.0.0.1 for the download tests (its certificate from the test CA in
// tls/), or a plain HTTP one: serves fixed answers per path from a thread of its own, started and
// stopped by the test.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <QByteArray>
#include <QString>

#include "update/manifest.h"

class TestServer {
 public:
  explicit TestServer(bool https = true);  // listens on a free port of 127.0.0.1
  ~TestServer();                           // stops and closes

  // The answer for a path (e.g. "/downloads/GZ.535"); unknown paths get 404.
  void Setzen(const std::string& pfad, const QByteArray& inhalt, int status = 200);
  // The file and its signed manifest "<path>.manifest" with the test signing key
  // (tls/signatur.schluessel): the name the path's last part, the role given or the one of that name
  // (a history for names the program does not fetch), the state given or the file's own (an
  // installer's: version 9.0).
  void SigniertSetzen(const std::string& pfad, const QByteArray& inhalt, std::optional<Manifest::Rolle> rolle = std::nullopt,
                      const QString& stand = {});
  // A manifest as given, signed with the test key or the secret key given.
  void ManifestSetzen(const std::string& pfad, const Manifest::Angaben& angaben, const QByteArray& geheim = {});
  // A redirect (302) of a path to another address.
  void Umleiten(const std::string& pfad, const QString& ziel);
  // A slow server for a path: the body in pieces of `stueck` bytes with `pauseMs` between them, and
  // once, halfway, a stall of `stockenMs`.
  struct Drossel {
    int stueck = 0;
    int pauseMs = 0;
    int stockenMs = 0;
  };
  void Drosseln(const std::string& pfad, Drossel drossel);
  QByteArray Antwort(const std::string& pfad) const;  // what the server holds for a path
  QString Adresse() const;                            // "https://127.0.0.1:<port>/downloads/" (http:// for a plain server)
  int Anfragen(const std::string& pfad) const;

  // A port on which nobody listens (for a refused connection).
  static QString FreieAdresse();
  // The test signing pair: the secret key signs what the server holds, the program gets the public
  // one; the test CA's certificates.
  static QByteArray SignaturGeheim();
  static QByteArray SignaturOeffentlich();
  static QString Zertifikate();

 private:
  void Bedienen();
  bool https_;
  struct ssl_ctx_st* tls_ = nullptr;
  int socket_ = -1;
  int port_ = 0;
  std::atomic<bool> ende_{false};
  std::thread faden_;
  mutable std::mutex sperre_;
  std::map<std::string, std::pair<int, QByteArray>> antworten_;
  std::map<std::string, QString> umleitungen_;
  std::map<std::string, int> anfragen_;
  std::map<std::string, Drossel> drosseln_;
};
