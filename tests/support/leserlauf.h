// Runs a reader process on a file handed over on its standard input and looks at the process while
// it waits for the rest of the file: its /proc status shows its privileges and its seccomp mode.
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

struct Leserlauf {
  QString status;      // /proc/<pid>/status once the filter is in place (or after 5 s)
  QByteArray ausgabe;  // what it wrote to standard output
  bool normalBeendet = false;
  int code = -1;
};

inline Leserlauf LeserBeobachten(const QString& leser, const QByteArray& inhalt) {
  Leserlauf lauf;
  QProcess p;
  p.start(leser, {});
  if (!p.waitForStarted()) return lauf;
  p.write(inhalt.left(100));
  p.waitForBytesWritten();
  QElapsedTimer uhr;
  uhr.start();
  while (uhr.elapsed() < 5000 && !lauf.status.contains(QLatin1String("Seccomp:\t2"))) {
    QFile proc(QStringLiteral("/proc/%1/status").arg(p.processId()));
    if (proc.open(QIODevice::ReadOnly)) lauf.status = QString::fromLatin1(proc.readAll());
    QThread::msleep(10);
  }
  p.write(inhalt.mid(100));
  p.closeWriteChannel();
  p.waitForFinished(30000);
  lauf.normalBeendet = p.exitStatus() == QProcess::NormalExit;
  lauf.code = p.exitCode();
  lauf.ausgabe = p.readAllStandardOutput();
  return lauf;
}
