// A desktop notification through the freedesktop.org notification service on the session bus
// (org.freedesktop.Notifications over D-Bus). Where there is no session bus or no such service,
// nothing is sent and nothing fails.
#pragma once

#include <QString>

// Sent (without waiting for the answer): true; no bus or no service: false.
bool DesktopBenachrichtigen(const QString& titel, const QString& text);
