/*
 * Holds the help service behind Hilfe(), which starts as one that shows nothing, and keeps each
 * topic as a widget property; an application-wide filter turns F1 into the topic of the focus
 * widget, searched up through its parents.
 */
#include "hilfedienst.h"

#include <QApplication>
#include <QKeyEvent>
#include <QVariant>
#include <QWidget>

#include "core/dienst.h"

namespace {
class KeineHilfe : public HilfeDienst {
 public:
  void ThemaZeigen(int) override {}
  void InhaltZeigen() override {}
  void SucheZeigen() override {}
};

KeineHilfe keineHilfe;
Dienststelle<HilfeDienst> stelle(keineHilfe);

class F1Filter : public QObject {
 public:
  bool eventFilter(QObject* ziel, QEvent* ereignis) override {
    // The fallbacks give F1 a start when nothing has the focus, and the key is consumed only when
    // a topic is found.
    if (ereignis->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(ereignis)->key() == Qt::Key_F1) {
      QWidget* w = QApplication::focusWidget();
      if (!w) w = QApplication::activeWindow();
      if (!w) w = qobject_cast<QWidget*>(ziel);
      if (const int thema = HilfeThemaVon(w)) {
        Hilfe().ThemaZeigen(thema);
        return true;
      }
    }
    return false;
  }
};
}  // namespace

HilfeDienst& Hilfe() { return stelle(); }

HilfeDienst* HilfeDienstSetzen(HilfeDienst* dienst) { return stelle.Setzen(dienst); }

void HilfeThemaSetzen(QWidget* w, int thema) { w->setProperty("hilfeThema", thema); }

// Topic 0 means none: a field without a topic inside a window set to 1030 gives 1030.
int HilfeThemaVon(const QWidget* w) {
  for (; w; w = w->parentWidget()) {
    const int thema = w->property("hilfeThema").toInt();
    if (thema) return thema;
  }
  return 0;
}

void F1Einrichten() {
  static F1Filter* filter = nullptr;
  if (filter) return;
  filter = new F1Filter;
  qApp->installEventFilter(filter);
}
