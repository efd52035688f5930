// The reader process runs with no new privileges under a seccomp filter, also as the program starts
// it; a call the filter does not allow ends it.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include "../support/leserlauf.h"
#include "tabellenleser/blatt.h"

extern char** environ;

namespace {
// Starts the helper with `was`, descriptor 3 (and 7) being a file the test holds, standard input and
// output pipes of the test's own (or those of the test when `ein`/`aus` are null).
pid_t VerbotStarten(const char* was, int datei, const int* ein = nullptr, const int* aus = nullptr) {
  posix_spawn_file_actions_t aktionen;
  posix_spawn_file_actions_init(&aktionen);
  posix_spawn_file_actions_adddup2(&aktionen, datei, 3);
  posix_spawn_file_actions_adddup2(&aktionen, datei, 7);
  if (ein) posix_spawn_file_actions_adddup2(&aktionen, ein[0], 0);
  if (aus) posix_spawn_file_actions_adddup2(&aktionen, aus[1], 1);
  char* argumente[] = {const_cast<char*>(VERBOT), const_cast<char*>(was), nullptr};
  pid_t pid = 0;
  const int fehler = posix_spawn(&pid, VERBOT, &aktionen, nullptr, argumente, environ);
  posix_spawn_file_actions_destroy(&aktionen);
  return fehler == 0 ? pid : -1;
}

struct Testdatei {
  QTemporaryFile datei;
  int fd = -1;
  Testdatei() {
    datei.open();
    datei.write("inhalt\n");
    datei.flush();
    fd = ::fcntl(datei.handle(), F_DUPFD_CLOEXEC, 20);
    ::lseek(fd, 0, SEEK_SET);
  }
  ~Testdatei() { ::close(fd); }
  QByteArray Inhalt() const {
    QFile f(datei.fileName());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};
}  // namespace

TEST(Sandkasten, EinVerbotenerAufrufBeendetDenProzess) {
  // Opening a file by name, and reading or writing a descriptor other than its own input and output
  // (one the starting process passed on): each ends the reader, and the file stays as it was.
  for (const char* was : {"oeffnen", "schreiben3", "lesen3"}) {
    SCOPED_TRACE(was);
    Testdatei datei;
    const pid_t pid = VerbotStarten(was, datei.fd);
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGSYS);
    EXPECT_EQ(datei.Inhalt(), QByteArray("inhalt\n"));
  }
}

TEST(Sandkasten, DerLeserBehaeltNurEingabeUndAusgabe) {
  // Descriptors the starting process passed on are closed before the filter is in place.
  Testdatei datei;
  int ein[2], aus[2];
  ASSERT_EQ(::pipe2(ein, O_CLOEXEC), 0);
  ASSERT_EQ(::pipe2(aus, O_CLOEXEC), 0);
  // The pipes above the descriptors the child is given (3 and 7), so that no dup2 of the start
  // replaces one of them.
  for (int* ende : {&ein[0], &ein[1], &aus[0], &aus[1]}) {
    const int hoch = ::fcntl(*ende, F_DUPFD_CLOEXEC, 30);
    ASSERT_GE(hoch, 30);
    ::close(*ende);
    *ende = hoch;
  }
  const pid_t pid = VerbotStarten("warten", datei.fd, ein, aus);
  ASSERT_GT(pid, 0);
  ::close(ein[0]);
  ::close(aus[1]);
  char bereit[7] = {};
  ASSERT_EQ(::read(aus[0], bereit, sizeof bereit), 7);
  QStringList offen = QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System);
  std::sort(offen.begin(), offen.end());
  ::close(ein[1]);
  ::close(aus[0]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(offen, QStringList({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
}

TEST(Sandkasten, DerLeserLiestUnterDemFilterVonDerStandardeingabe) {
  QFile datei(QStringLiteral(TESTDATEN "/lo-werte.xlsx"));
  ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
  const Leserlauf lauf = LeserBeobachten(QStringLiteral(LESER), datei.readAll());
  // While it waits for the rest of the file: no new privileges, a seccomp filter (mode 2).
  EXPECT_TRUE(lauf.status.contains(QLatin1String("Seccomp:\t2"))) << lauf.status.toStdString();
  EXPECT_TRUE(lauf.status.contains(QLatin1String("NoNewPrivs:\t1")));
  EXPECT_TRUE(lauf.normalBeendet);
  EXPECT_EQ(lauf.code, 0);
  const auto ergebnis = BlattDekodieren(lauf.ausgabe);
  ASSERT_TRUE(ergebnis);
  ASSERT_TRUE(std::holds_alternative<Blattinhalt>(*ergebnis));
  EXPECT_EQ(std::get<Blattinhalt>(*ergebnis).zeilen, 15u);
}
