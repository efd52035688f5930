// kelvaro-tabellenleser: reads the first worksheet of a workbook for the program, in a process of
// its own that can do nothing else. The program hands it the file on standard input (it opens
// nothing by name) and limits its time and memory; the sheet, or the reason it cannot be read,
// goes to standard output. A crash, a hang or an over-allocation ends only this process.
#include <unistd.h>

#include <cerrno>
#include <string>

#include <QLocale>
#include <QStringDecoder>

#include "tabellenleser/blatt.h"
#include "tabellenleser/sandkasten.h"

namespace {
// Files of more than this are no workbooks a player exchanges.
constexpr std::size_t MaxDatei = 512u << 20;

bool Ausgeben(const QByteArray& daten) {
  std::size_t geschrieben = 0;
  while (geschrieben < static_cast<std::size_t>(daten.size())) {
    const ssize_t n = ::write(1, daten.constData() + geschrieben, static_cast<std::size_t>(daten.size()) - geschrieben);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    geschrieben += static_cast<std::size_t>(n);
  }
  return true;
}
}  // namespace

int main() {
  // The reasons name numbers in the program's German form. What the reading needs of the locale and
  // the converters of 8-bit texts is set up now, before the process gives up its rights.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  (void)QStringLiteral("%L1").arg(1000);
  (void)QStringDecoder("windows-1252").decode(QByteArrayView("\xe4", 1));
  if (!SandkastenBetreten()) _exit(3);

  std::string daten;
  char puffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(0, puffer, sizeof puffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) _exit(Ausgeben(BlattKodieren(QStringLiteral("Die Datei kann nicht gelesen werden."))) ? 0 : 1);
    if (n == 0) break;
    if (daten.size() + static_cast<std::size_t>(n) > MaxDatei)
      _exit(Ausgeben(BlattKodieren(QStringLiteral("Die Datei ist zu groß."))) ? 0 : 1);
    daten.append(puffer, static_cast<std::size_t>(n));
  }
  // Ends without the exit handlers: nothing after this may ask the system for more.
  _exit(Ausgeben(BlattKodieren(BlattLesen(daten))) ? 0 : 1);
}
