/*
 * Sends a desktop notification as a D-Bus method call on the session bus, after checking that the
 * notification service is registered there; without a bus or the service it returns false and
 * sends nothing.
 */
#include "platform/benachrichtigung.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

bool DesktopBenachrichtigen(const QString& titel, const QString& text) {
  const QString dienst = QStringLiteral("org.freedesktop.Notifications");
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()) return false;
  const auto da = bus.interface()->isServiceRegistered(dienst);
  if (!da.isValid() || !da.value()) return false;
  QDBusMessage nachricht =
      QDBusMessage::createMethodCall(dienst, QStringLiteral("/org/freedesktop/Notifications"), dienst, QStringLiteral("Notify"));
  // Notify(app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout)
  nachricht << QStringLiteral("Kelvaro") << 0u << QStringLiteral("kelvaro") << titel << text << QStringList() << QVariantMap()
            << static_cast<qint32>(-1);
  // send() only queues the call; a false result means it could not be queued.
  return bus.send(nachricht);
}
