// Enters the reader's sandbox, then does what its first argument names, all of it what a reader
// never needs or may:
//   oeffnen     opens a file by name
//   schreiben3  writes to descriptor 3 (inherited from the test)
//   lesen3      reads from descriptor 3
//   warten      writes "bereit" and waits on standard input (the test looks at what it holds open)
// The filter must end the process at the forbidden call (the test expects SIGSYS).
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "tabellenleser/sandkasten.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const char* was = argv[1];
  if (!SandkastenBetreten()) return 3;
  if (std::strcmp(was, "oeffnen") == 0) return ::open("/etc/hostname", O_RDONLY) >= 0 ? 0 : 1;
  if (std::strcmp(was, "schreiben3") == 0) return ::write(3, "durch\n", 6) >= 0 ? 0 : 1;
  char c = 0;
  if (std::strcmp(was, "lesen3") == 0) return ::read(3, &c, 1) >= 0 ? 0 : 1;
  if (std::strcmp(was, "warten") == 0) {
    // Ended as the reader ends: at once, without the exit handlers (a sanitizer's leak check at
    // exit makes calls the filter forbids).
    if (::write(1, "bereit\n", 7) != 7) _exit(1);
    while (::read(0, &c, 1) > 0) {}
    _exit(0);
  }
  return 2;
}
