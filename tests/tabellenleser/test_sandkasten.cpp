// The reader process runs with no new privileges under a seccomp filter, also as the program starts
// it; a call the filter does not allow ends it.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>
#include <QFile>

#include "../support/leserlauf.h"
#include "tabellenleser/blatt.h"

extern char** environ;

TEST(Sandkasten, EinVerbotenerAufrufBeendetDenProzess) {
  pid_t pid = 0;
  char* argumente[] = {const_cast<char*>(VERBOT), nullptr};
  ASSERT_EQ(posix_spawn(&pid, VERBOT, nullptr, nullptr, argumente, environ), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGSYS);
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
