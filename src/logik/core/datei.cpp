/*
 * Writes whole files through QSaveFile so that a failed write leaves the old file, reads whole
 * files, and decodes text. Before each step a test hook set by DateifehlerEinspeisen is asked, and
 * a nonzero number it returns fails that step as the system would. Schreiben must come before
 * Uebernehmen; Fehler cancels the pending write and builds the message.
 */
#include "datei.h"

#include <cerrno>
#include <cstring>

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {
// A function-local static exists before its first use, whatever the order of static
// initialisation.
std::function<int(Dateischritt, const QString&)>& Stoerung() {
  static std::function<int(Dateischritt, const QString&)> stoerung;
  return stoerung;
}
// The injected fault of a step (tests), else 0.
int Gestoert(Dateischritt schritt, const QString& pfad) { return Stoerung() ? Stoerung()(schritt, pfad) : 0; }
}  // namespace

void DateifehlerEinspeisen(std::function<int(Dateischritt, const QString&)> stoerung) { Stoerung() = std::move(stoerung); }

SichereDatei::SichereDatei(const QString& pfad) : pfad_(pfad), datei_(std::make_unique<QSaveFile>(pfad)) {}

SichereDatei::~SichereDatei() {
  // Without Uebernehmen the file is still open, so the file written beside is discarded.
  if (datei_->isOpen()) datei_->cancelWriting();
}

Ergebnis SichereDatei::Fehler(int nummer) {
  // An injected number gives the system's text for it; otherwise QSaveFile's own error text is
  // used.
  const QString text = nummer ? SystemGrund(nummer) : SystemGrundOder(datei_->errorString());
  datei_->cancelWriting();
  return {SchreibFehler(pfad_, text)};
}

Ergebnis SichereDatei::Schreiben(const QByteArray& daten) {
  errno = 0;
  // Unbuffered, so that a short write is seen here and not lost in a later flush.
  if (const int nr = Gestoert(Dateischritt::Oeffnen, pfad_); nr || !datei_->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    return Fehler(nr);
  qint64 geschrieben = 0;
  while (geschrieben < daten.size()) {
    errno = 0;
    const int nr = Gestoert(Dateischritt::Schreiben, pfad_);
    const qint64 n = nr ? -1 : datei_->write(daten.constData() + geschrieben, daten.size() - geschrieben);
    // A write of zero bytes also counts as a failure, so the loop cannot spin forever.
    if (n <= 0) return Fehler(nr);
    geschrieben += n;
  }
  // Empty data writes nothing, so the write step's hook is asked once here all the same.
  if (daten.isEmpty())
    if (const int nr = Gestoert(Dateischritt::Schreiben, pfad_)) return Fehler(nr);
  return {};
}

Ergebnis SichereDatei::Uebernehmen() {
  errno = 0;
  if (const int nr = Gestoert(Dateischritt::Uebernehmen, pfad_)) return Fehler(nr);
  if (!datei_->commit()) return {SchreibFehler(pfad_, SystemGrundOder(datei_->errorString()))};
  return {};
}

Ergebnis DateiSicherSchreiben(const QString& pfad, const QByteArray& daten) {
  SichereDatei datei(pfad);
  if (Ergebnis e = datei.Schreiben(daten); !e.ok()) return e;
  return datei.Uebernehmen();
}

Ergebnis DateiGanzLesen(const QString& pfad, QByteArray& daten) {
  QFile datei(pfad);
  errno = 0;
  if (const int nr = Gestoert(Dateischritt::Lesen, pfad)) return {LeseFehler(pfad, SystemGrund(nr))};
  if (!datei.open(QIODevice::ReadOnly)) return {LeseFehler(pfad, SystemGrundOder(datei.errorString()))};
  daten = datei.readAll();
  if (datei.error() != QFileDevice::NoError) return {LeseFehler(pfad, SystemGrundOder(datei.errorString()))};
  return {};
}

QString TextDekodieren(const QByteArray& roh) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8.decode(roh);
  // One invalid sequence, such as a lone byte 0xE4, makes the whole text decode as Windows-1252
  // (Latin-1 where that codec is missing).
  if (utf8.hasError()) {
    QStringDecoder cp1252("windows-1252");
    text = cp1252.isValid() ? cp1252.decode(roh) : QString::fromLatin1(roh);
  }
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  return text;
}
