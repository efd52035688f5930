/*
 * Keeps a list of created windows searched by object name and a table of factories by window name;
 * the opening functions find an existing window or make and register one, then bring it to the
 * front, and the remaining helpers name, title, place and link windows.
 */
#include "navigation.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QToolButton>
#include <QUrl>
#include <QWidget>

#include "core/programmwerte.h"
#include "platform/plattform.h"
#include "ui/fenstergroesse.h"
#include "ui/hilfedienst.h"
#include "ui/meldungen.h"

namespace {
// A second registration under the same name replaces the first factory.
QHash<QString, std::function<QWidget*()>>& Arten() {
  static QHash<QString, std::function<QWidget*()>> arten;
  return arten;
}

// Most recently created first; destroyed windows drop out by themselves.
QList<QPointer<QWidget>>& Register() {
  static QList<QPointer<QWidget>> fenster;
  return fenster;
}
}  // namespace

// Dangling entries of destroyed windows are dropped here, so the list holds only windows that
// still exist.
void FensterRegistrieren(QWidget* fenster, const QString& name) {
  fenster->setObjectName(name);
  auto& reg = Register();
  reg.removeIf([](const QPointer<QWidget>& p) { return p.isNull(); });
  reg.prepend(fenster);
}

// The name is the window's current objectName, and the newest match wins.
QWidget* FensterFinden(const QString& name) {
  for (const auto& p : Register())
    if (p && p->objectName() == name) return p;
  return nullptr;
}

bool FormVorhanden(const QString& name) { return FensterFinden(name) != nullptr; }

void NachVorne(QWidget* fenster) {
  fenster->show();
  fenster->raise();
  fenster->activateWindow();
}

QWidget* NachNameOeffnen(const QString& name, const std::function<QWidget*()>& erzeugen) {
  QWidget* fenster = FensterFinden(name);
  if (fenster) {
    // Only the minimized and maximized bits are cleared; other state bits stay as they were.
    if (fenster->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
      fenster->setWindowState(fenster->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
  } else {
    fenster = erzeugen();
    if (!fenster) return nullptr;
    FensterRegistrieren(fenster, name);
  }
  NachVorne(fenster);
  return fenster;
}

void FensterArtRegistrieren(const QString& name, std::function<QWidget*()> erzeugen) { Arten().insert(name, std::move(erzeugen)); }

QWidget* FensterOeffnen(const QString& name) {
  const auto erzeugen = Arten().value(name);
  // The ticket editor keeps its minimized or maximized state and is only shown and raised.
  if (name == QLatin1String("FEingabe")) {
    QWidget* editor = FensterFinden(name);
    if (!editor && erzeugen) {
      editor = erzeugen();
      FensterRegistrieren(editor, name);
    }
    if (editor) NachVorne(editor);
    return editor;
  }
  // A name without a registered factory makes nothing and gives nullptr.
  return NachNameOeffnen(name, [&]() -> QWidget* { return erzeugen ? erzeugen() : nullptr; });
}

void AmHauptfensterZentrieren(QWidget* fenster) {
  // Centres coincide: main centre (600,400) and a 200×100 window, whose rect centre is (99,49),
  // give the top-left (501,351).
  if (const QWidget* haupt = FensterFinden(QStringLiteral("FAuswertung")); haupt && haupt != fenster)
    fenster->move(haupt->geometry().center() - fenster->rect().center());
  InDenBildschirm(fenster);  // a window larger than the main one stays on the screen
}

void FensterEinrichten(QWidget* fenster, const QString& name, const QString& was, int thema, bool ganzerLauf) {
  fenster->setObjectName(name);
  // Without WA_DeleteOnClose, closing only hides the window, so FensterFinden keeps finding it.
  if (!ganzerLauf) fenster->setAttribute(Qt::WA_DeleteOnClose);
  fenster->setWindowTitle(Werte().FensterTitel() + QStringLiteral(" – ") + was);
  HilfeThemaSetzen(fenster, thema);
}

void SeitenLink(QToolButton* bild, const QString& adresse, const QString& offline) {
  // No address: the picture loses its tip, focus and clicks, which pass to what lies beneath it.
  if (adresse.isEmpty()) {
    bild->setToolTip(QString());
    bild->setFocusPolicy(Qt::NoFocus);
    bild->setAttribute(Qt::WA_TransparentForMouseEvents);
    return;
  }
  bild->setCursor(Qt::PointingHandCursor);
  QObject::connect(bild, &QToolButton::clicked, bild, [bild, adresse, offline] {
    // The online test runs at each click, not when the link is set up.
    if (!System().IstOnline()) {
      if (!offline.isEmpty()) Information(offline, bild->window());
      return;
    }
    SeiteOeffnen(adresse, bild->window());
  });
}

// True only when System() reports that the address was opened.
bool SeiteOeffnen(const QString& adresse, QWidget* eltern) {
  if (System().UrlOeffnen(QUrl(adresse))) return true;
  Information(QStringLiteral("Die Seite %1 ließ sich nicht öffnen: Auf diesem Rechner ist kein Webbrowser eingerichtet.").arg(adresse),
              eltern);
  return false;
}
