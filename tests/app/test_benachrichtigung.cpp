// Desktop notifications over a real session bus (a dbus-daemon of the test's own): without the
// notification service nothing is sent and nothing fails; with it the service gets the title and
// the text.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QVariantMap>

#include "platform/benachrichtigung.h"

namespace {
// The service a desktop offers: it records what it is asked to show.
class Dienst : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
 public:
  QStringList gezeigt;
 public slots:
  uint Notify(const QString& programm, uint, const QString&, const QString& titel, const QString& text, const QStringList&,
              const QVariantMap&, int) {
    gezeigt << programm + QLatin1Char('|') + titel + QLatin1Char('|') + text;
    return static_cast<uint>(gezeigt.size());
  }
};
}  // namespace

TEST(Benachrichtigung, NurWoDerDesktopEinenDienstDafuerHat) {
  const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
  ASSERT_FALSE(daemon.isEmpty()) << "dbus-daemon fehlt (./build.sh test installiert es)";
  QProcess bus;
  bus.start(daemon,
            {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
  ASSERT_TRUE(bus.waitForStarted());
  ASSERT_TRUE(QTest::qWaitFor([&] { return bus.canReadLine(); }, 10000));
  const QByteArray adresse = bus.readLine().trimmed();
  ASSERT_FALSE(adresse.isEmpty());
  // The program's connection to the session bus is made at its first use, from this address.
  qputenv("DBUS_SESSION_BUS_ADDRESS", adresse);

  EXPECT_FALSE(DesktopBenachrichtigen(QStringLiteral("Titel"), QStringLiteral("niemand hört zu")));

  // The desktop's service, on a connection of its own.
  QDBusConnection desktop = QDBusConnection::connectToBus(QString::fromUtf8(adresse), QStringLiteral("desktop"));
  ASSERT_TRUE(desktop.isConnected());
  Dienst dienst;
  ASSERT_TRUE(desktop.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &dienst, QDBusConnection::ExportAllSlots));
  ASSERT_TRUE(desktop.registerService(QStringLiteral("org.freedesktop.Notifications")));
  EXPECT_TRUE(
      DesktopBenachrichtigen(QStringLiteral("Kelvaro – neue Ziehungen"), QStringLiteral("Neue Ziehung vom 15.03.2024. Kein Gewinn.")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dienst.gezeigt.isEmpty(); }, 10000));
  EXPECT_EQ(dienst.gezeigt.front(), QStringLiteral("Kelvaro|Kelvaro – neue Ziehungen|Neue Ziehung vom 15.03.2024. Kein Gewinn."));

  QDBusConnection::disconnectFromBus(QStringLiteral("desktop"));
  bus.kill();
  bus.waitForFinished();
}

#include "test_benachrichtigung.moc"
