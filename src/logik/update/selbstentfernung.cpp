/*
 * Builds and stores a script that runs after the program has ended: it keeps deleting the old
 * program file for up to 60 tries about a second apart, then removes the program folder and
 * finally deletes itself. SelbstentfernungsSkript produces the text, a batch file on Windows and a
 * POSIX sh script elsewhere. SelbstentfernungSchreiben creates the temporary file first so that
 * its own path can be written into the text.
 */
#include "selbstentfernung.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryFile>

namespace {
#ifndef Q_OS_WIN
// A path as one shell word.
QString Wort(const QString& s) {
  // Each quote closes the word, adds an escaped quote and reopens it, so a'b becomes 'a'\''b' and
  // the shell reads no character of the path as syntax.
  QString q = s;
  q.replace(QLatin1String("'"), QLatin1String("'\\''"));
  return QLatin1Char('\'') + q + QLatin1Char('\'');
}
#endif
}  // namespace

QString SelbstentfernungsSkript(const QString& programmDatei, const QString& programmOrdner, const QString& skript) {
#ifdef Q_OS_WIN
  const QString datei = QDir::toNativeSeparators(programmDatei), ordner = QDir::toNativeSeparators(programmOrdner);
  return QStringLiteral(
             "set /a n=0\r\n:Label1\r\ndel \"%1\"\r\nset /a n+=1\r\nif %n% GEQ 60 goto Ende\r\n"
             "if Exist \"%1\" (timeout /t 1 /nobreak >nul & goto Label1)\r\n:Ende\r\nrmdir \"%2\"\r\ndel %3\r\n")
      .arg(datei, ordner, QDir::toNativeSeparators(skript));
#else
  QStringList z;
  z << QStringLiteral("#!/bin/sh") << QStringLiteral("# Kelvaro update: removes the old program file once the program has ended.")
    << QStringLiteral("n=0") << QStringLiteral("while [ -e %1 ] && [ $n -lt 60 ]; do").arg(Wort(programmDatei))
    << QStringLiteral("  rm -f %1").arg(Wort(programmDatei)) << QStringLiteral("  [ -e %1 ] && sleep 1").arg(Wort(programmDatei))
    << QStringLiteral("  n=$((n + 1))") << QStringLiteral("done") << QStringLiteral("rmdir %1 2>/dev/null").arg(Wort(programmOrdner))
    << QStringLiteral("rm -f %1").arg(Wort(skript));
  return z.join(QLatin1Char('\n')) + QLatin1Char('\n');
#endif
}

QString SelbstentfernungSchreiben(const QString& programmDatei, const QString& programmOrdner) {
#ifdef Q_OS_WIN
  QTemporaryFile datei(QDir::tempPath() + QStringLiteral("/uisXXXXXX.bat"));
#else
  QTemporaryFile datei(QDir::tempPath() + QStringLiteral("/uisXXXXXX.sh"));
#endif
  // The script has to outlive this object, because it only runs once the program has exited.
  datei.setAutoRemove(false);
  if (!datei.open()) return {};
  const QString pfad = datei.fileName();
  // The system encoding is the one the shell or cmd uses to read paths with non-ASCII characters.
  QStringEncoder kodierer(QStringEncoder::System);
  const QByteArray text = kodierer.encode(SelbstentfernungsSkript(programmDatei, programmOrdner, pfad));
  // A short or unflushed write leaves no half script behind; the caller gets an empty path.
  if (datei.write(text) != text.size() || !datei.flush()) {
    datei.remove();
    return {};
  }
  return pfad;
}
