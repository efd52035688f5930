// kelvaro-cli: Kelvaro's engines from the command line, beside the program and over the same logic
// library; no window, no display. Exit code 0 on success, 1 with a German message on bad input.
#include <exception>

#include <QCoreApplication>

#include "befehle.h"
#include "core/programmwerte.h"

int main(int argc, char** argv) {
  ProzessVorbereiten();
  QCoreApplication app(argc, argv);
  // The name the data folder's lock gives when another Kelvaro waits for it.
  QCoreApplication::setApplicationName(QStringLiteral("kelvaro-cli"));
  GebietsschemaFestlegen();
  try {
    return BefehlAusfuehren(QCoreApplication::arguments());
  } catch (const std::bad_alloc&) {
    Hinweis(QStringLiteral("kelvaro-cli: Der Speicher reicht nicht."));
  } catch (const std::exception& e) {
    Hinweis(QStringLiteral("kelvaro-cli: Unerwarteter Fehler: %1").arg(QString::fromLocal8Bit(e.what())));
  }
  return 1;
}
