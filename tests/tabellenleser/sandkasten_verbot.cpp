// Enters the reader's sandbox, then does what a reader never needs: opens a file by name. The
// filter must end the process at that call (the test expects SIGSYS).
#include <fcntl.h>
#include <unistd.h>

#include "tabellenleser/sandkasten.h"

int main() {
  if (!SandkastenBetreten()) return 3;
  const int datei = ::open("/etc/hostname", O_RDONLY);
  return datei >= 0 ? 0 : 1;  // reached only when the filter let the call through
}
