// kelvaro-cli as the tests that end it in the middle of a write run it: the commands as kelvaro-cli
// runs them, but the process stops itself (SIGSTOP) at the step of a file operation on the draw
// history ("GZ.*") that KELVARO_ANHALTEN counts to (from 0), so that the test kills it exactly there.
#include <csignal>

#include <QCoreApplication>
#include <QFileInfo>

#include "befehle.h"
#include "core/datei.h"
#include "core/programmwerte.h"

int main(int argc, char** argv) {
  ProzessVorbereiten();
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("kelvaro-cli"));
  GebietsschemaFestlegen();
  bool ok = false;
  const int anhalten = qEnvironmentVariableIntValue("KELVARO_ANHALTEN", &ok);
  if (ok)
    DateifehlerEinspeisen([anhalten, schritt = 0](Dateischritt, const QString& pfad) mutable {
      if (QFileInfo(pfad).fileName().startsWith(QLatin1String("GZ.")) && schritt++ == anhalten) std::raise(SIGSTOP);
      return 0;
    });
  return BefehlAusfuehren(QCoreApplication::arguments());
}
