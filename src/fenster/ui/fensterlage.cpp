#include "fensterlage.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "core/einstellungen.h"
#include "core/schluessel.h"
#include "ui/fenstergroesse.h"

namespace {
// The windows whose place is the player's: every named window but the start screen (it stands in
// the middle) and the snapshot windows (they open where the settings file's "Position" says).
bool Gemerkt(const QWidget* w) {
  if (!w->isWindow() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) return false;
  const QString name = w->objectName();
  return name.startsWith(QLatin1Char('F')) && name != QLatin1String("FStart") && !name.startsWith(QLatin1String("FAbbild"));
}

class Lagen : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* objekt, QEvent* ereignis) override {
    if (ereignis->type() != QEvent::Show && ereignis->type() != QEvent::Hide) return false;
    if (ereignis->spontaneous() || !objekt->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(objekt);
    if (!Gemerkt(w)) return false;
    if (ereignis->type() == QEvent::Show) {
      if (w->property("lageGeladen").toBool()) return false;
      w->setProperty("lageGeladen", true);
      const Einstellungen e;
      if (!e.Existiert()) return false;
      const QByteArray lage = QByteArray::fromBase64(Schluessel::FensterLage(w->objectName()).Lesen(e).toLatin1());
      if (!lage.isEmpty() && w->restoreGeometry(lage)) {
        w->setProperty("lageWiederhergestellt", true);
        InDenBildschirm(w);
      }
    } else if (w->property("lageGeladen").toBool()) {
      const Einstellungen e;
      const QString lage = QString::fromLatin1(w->saveGeometry().toBase64());
      const Einstellung<QString> schluessel = Schluessel::FensterLage(w->objectName());
      // Written only when it changed: an unchanged window leaves the file as it is.
      if (!e.Existiert() || schluessel.Lesen(e) != lage) schluessel.Schreiben(e, lage);
    }
    return false;
  }
};
}  // namespace

void FensterLageMerken(bool einschalten) {
  static Lagen* lagen = nullptr;
  if (einschalten && !lagen) {
    lagen = new Lagen(qApp);
    qApp->installEventFilter(lagen);
  } else if (!einschalten && lagen) {
    delete lagen;  // leaves the application's event filters
    lagen = nullptr;
  }
}
