/*
 * Supplies the real desktop behind the Plattform interface: network state, opening links and
 * workbooks, starting installers, scripts and the calculator, quitting and notifications. One
 * Desktop instance sits in an anonymous namespace, and callers reach it through System().
 * PlattformSetzen passes another Plattform to stelle, so tests can swap the desktop out. Seiten()
 * returns the page addresses built in from compile-time macros unless SeitenSetzen has set others.
 */
#include "plattform.h"

#include <cstdlib>

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QNetworkInterface>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

#include "core/dienst.h"
#include "platform/benachrichtigung.h"

#ifndef KELVARO_MAKLER_SEITE
// An address left unset at build time is empty.
#define KELVARO_MAKLER_SEITE ""
#endif
#ifndef KELVARO_HERSTELLER_SEITE
#define KELVARO_HERSTELLER_SEITE ""
#endif
#ifndef KELVARO_PRODUKT_SEITE
#define KELVARO_PRODUKT_SEITE ""
#endif

namespace {
// A function-local static, so it starts out empty before first use, whatever order statics are
// initialised in.
std::optional<Webseiten>& SeitenUeberschrieben() {
  static std::optional<Webseiten> seiten;
  return seiten;
}

class Desktop : public Plattform {
 public:
  bool IstOnline() override {
    for (const QNetworkInterface& n : QNetworkInterface::allInterfaces()) {
      const auto f = n.flags();
      if (!(f & QNetworkInterface::IsUp) || (f & QNetworkInterface::IsLoopBack)) continue;
      if (!n.addressEntries().isEmpty()) return true;
    }
    return false;
  }
  bool UrlOeffnen(const QUrl& adresse) override { return QDesktopServices::openUrl(adresse); }

  bool TabellenProgrammVorhanden() override {
#ifdef Q_OS_WIN
    // The key "." reads the default value of the .xlsx key, which names the file type the
    // extension is registered to.
    if (QSettings(QStringLiteral("HKEY_CLASSES_ROOT\\.xlsx"), QSettings::NativeFormat).contains(QStringLiteral("."))) return true;
#else
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (!xdgMime.isEmpty()) {
      QProcess p;
      // Asks the desktop which application opens the xlsx MIME type; the answer is printed on
      // standard output.
      p.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), QString::fromLatin1(XlsxTyp)});
      // Waits at most three seconds. A timeout or an empty answer falls through to the search for
      // known programs.
      if (p.waitForFinished(3000) && !p.readAllStandardOutput().trimmed().isEmpty()) return true;
    }
#endif
    // Also the only test on Windows when the registry has no entry.
    return !BekanntesProgramm().isEmpty();
  }

  bool TabelleOeffnen(const QString& datei) override {
    const QString programm = BekanntesProgramm();
    // Only the file name is compared, so the programs match wherever they are installed.
    const QString name = QFileInfo(programm).fileName();
    // LibreOffice opens the file as a template: a new, untitled workbook.
    if (name == QLatin1String("libreoffice") || name == QLatin1String("soffice") || name == QLatin1String("localc"))
      return QProcess::startDetached(programm, {QStringLiteral("-n"), datei});
    if (!programm.isEmpty() && QProcess::startDetached(programm, {datei})) return true;
    // With no known program, or if it fails to start, the file goes to the desktop's default
    // handler.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(datei));
  }

  bool InstallerStarten(const QString& datei) override {
    QFile f(datei);
    // Adds execute rights for the owner, since a downloaded file may arrive without them. The
    // installer runs in its own folder as working directory.
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return QProcess::startDetached(datei, {}, QFileInfo(datei).absolutePath());
  }

  bool SkriptStarten(const QString& skript, const QString& ordner) override {
#ifdef Q_OS_WIN
    return QProcess::startDetached(QStringLiteral("cmd.exe"), {QStringLiteral("/c"), skript}, ordner);
#else
    return QProcess::startDetached(QStringLiteral("/bin/sh"), {skript}, ordner);
#endif
  }

  // std::_Exit ends the process at once, with no static destructors, atexit handlers or stream
  // flushing.
  void SofortBeenden() override { std::_Exit(0); }

  bool Benachrichtigen(const QString& titel, const QString& text) override { return DesktopBenachrichtigen(titel, text); }

  bool RechnerStarten() override {
#ifdef Q_OS_WIN
    return QProcess::startDetached(QStringLiteral("calc.exe"), {});
#else
    // The first calculator found on the PATH is started; the list order sets the preference.
    for (const char* p : {"gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk", "xcalc"})
      if (const QString pfad = QStandardPaths::findExecutable(QString::fromLatin1(p)); !pfad.isEmpty())
        return QProcess::startDetached(pfad, {});
    return false;
#endif
  }

 private:
  static constexpr const char* XlsxTyp = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
  static QString BekanntesProgramm() {
    // The first match in this order wins. TabelleOeffnen gives the first three an extra argument.
    for (const char* p : {"libreoffice", "soffice", "localc", "gnumeric", "onlyoffice-desktopeditors", "calligrasheets", "et"})
      if (const QString pfad = QStandardPaths::findExecutable(QString::fromLatin1(p)); !pfad.isEmpty()) return pfad;
    return {};
  }
};

Desktop desktop;
Dienststelle<Plattform> stelle(desktop);
}  // namespace

// Returns whatever stelle currently holds.
Plattform& System() { return stelle(); }

Plattform* PlattformSetzen(Plattform* plattform) { return stelle.Setzen(plattform); }

const Webseiten& Seiten() {
  // Built once, on first call, with surrounding spaces trimmed.
  static const Webseiten gebaut{QStringLiteral(KELVARO_MAKLER_SEITE).trimmed(), QStringLiteral(KELVARO_HERSTELLER_SEITE).trimmed(),
                                QStringLiteral(KELVARO_PRODUKT_SEITE).trimmed()};
  // An override set through SeitenSetzen wins over the built-in addresses until it is reset with
  // nullopt.
  return SeitenUeberschrieben() ? *SeitenUeberschrieben() : gebaut;
}

void SeitenSetzen(std::optional<Webseiten> seiten) { SeitenUeberschrieben() = std::move(seiten); }
