// The command line as a whole: the overview, --version, the subcommand named and its --help, the
// exit codes.
#include <cstdio>

#include "befehle.h"
#include "core/programmwerte.h"

// Each call builds every subcommand afresh. This order is the order of the overview, and the order
// in which a name is looked up.
std::vector<Befehl> AlleBefehle() {
  return {SystemBefehl(),    ReduzierenBefehl(), PruefenBefehl(), VerteilungBefehl(),
          AuswertenBefehl(), StatistikBefehl(),  ImportBefehl(),  FilterBefehl()};
}

namespace {
QString Uebersicht() {
  QString t = QStringLiteral(
      "Aufruf: kelvaro-cli BEFEHL [OPTIONEN]\n\nKelvaro auf der Kommandozeile: dieselben Berechnungen wie im Programm, ohne Fenster.\n\n"
      "Befehle:\n");
  for (const Befehl& b : AlleBefehle()) t += QStringLiteral("  %1  %2\n").arg(b.name.leftJustified(11), b.kurz);
  t += QStringLiteral(
      "\n„kelvaro-cli BEFEHL --help“ zeigt die Optionen eines Befehls. Die Ziehungen liest kelvaro-cli aus dem Datenordner des "
      "Programms (oder mit --ziehungen aus einer Datei).\n");
  return t;
}

void Drucken(std::FILE* ziel, const QString& text) {
  const QByteArray b = Zeilen(text).toUtf8();
  std::fwrite(b.constData(), 1, static_cast<std::size_t>(b.size()), ziel);
}

}  // namespace

int BefehlAusfuehren(const QStringList& args) {
  // With no subcommand at all, the overview is printed with exit code 1. An explicit request for
  // help prints the same text with exit code 0.
  if (args.size() < 2 || args[1] == QLatin1String("--help") || args[1] == QLatin1String("-h") || args[1] == QLatin1String("hilfe")) {
    Drucken(stdout, Uebersicht());
    return args.size() < 2 ? 1 : 0;
  }
  if (args[1] == QLatin1String("--version")) {
    Drucken(stdout, QStringLiteral("kelvaro-cli %1\n").arg(Werte().version));
    return 0;
  }
  for (const Befehl& b : AlleBefehle()) {
    if (b.name != args[1]) continue;
    const QStringList rest = args.mid(2);
    // --help or -h anywhere after the name wins before any parsing, so a wrong option next to it
    // still shows the help.
    if (rest.contains(QLatin1String("--help")) || rest.contains(QLatin1String("-h"))) {
      Drucken(stdout, Hilfe(b));
      return 0;
    }
    // An Eingabefehler from Zerlegen or from the command's own work ends here with the command's
    // name on standard error and exit code 1. Other exceptions are not caught.
    try {
      return b.ausfuehren(Zerlegen(b, rest));
    } catch (const Eingabefehler& f) {
      Drucken(stderr, QStringLiteral("kelvaro-cli %1: %2\n").arg(b.name, f.text));
      return 1;
    }
  }
  Drucken(stderr, QStringLiteral("kelvaro-cli: „%1“ ist kein Befehl.\n\n").arg(args[1]) + Uebersicht());
  return 1;
}
