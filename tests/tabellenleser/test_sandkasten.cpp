// The reader process runs with no new privileges under a seccomp filter, also as the program starts
// it; a call the filter does not allow ends it.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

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
  const QByteArray inhalt = datei.readAll();
  QProcess leser;
  leser.start(QStringLiteral(LESER), {});
  ASSERT_TRUE(leser.waitForStarted());
  leser.write(inhalt.left(100));
  ASSERT_TRUE(leser.waitForBytesWritten());
  // While it waits for the rest of the file: no new privileges, a seccomp filter (mode 2).
  QString status;
  QElapsedTimer uhr;
  uhr.start();
  while (uhr.elapsed() < 5000 && !status.contains(QLatin1String("Seccomp:\t2"))) {
    QFile proc(QStringLiteral("/proc/%1/status").arg(leser.processId()));
    if (proc.open(QIODevice::ReadOnly)) status = QString::fromLatin1(proc.readAll());
    QThread::msleep(10);
  }
  EXPECT_TRUE(status.contains(QLatin1String("Seccomp:\t2"))) << status.toStdString();
  EXPECT_TRUE(status.contains(QLatin1String("NoNewPrivs:\t1")));
  leser.write(inhalt.mid(100));
  leser.closeWriteChannel();
  ASSERT_TRUE(leser.waitForFinished(30000));
  EXPECT_EQ(leser.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(leser.exitCode(), 0);
  const auto ergebnis = BlattDekodieren(leser.readAllStandardOutput());
  ASSERT_TRUE(ergebnis);
  ASSERT_TRUE(std::holds_alternative<Blattinhalt>(*ergebnis));
  EXPECT_EQ(std::get<Blattinhalt>(*ergebnis).zeilen, 15u);
}
