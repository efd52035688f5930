/*
 * Builds the number field from buttons that a caller-given factory creates, and lays them out
 * seven to a row. The field is a single keyboard stop: the buttons take no focus, and aktuell_
 * holds the number the keys are on. The arrow keys move aktuell_ over visible buttons only, and a
 * frame marks that button while the field has the focus. Each change of position, check state or
 * given state rebuilds the accessible names, and a changed field name is announced to screen
 * readers.
 */
#include "zahlenfeld.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>

#include "ui/skin.h"

namespace {
// The frame around the button the keys are on; it lets every click through.
class Fokusrahmen : public QWidget {
 public:
  explicit Fokusrahmen(QWidget* eltern) : QWidget(eltern) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::Highlight), 2));
    // A 2-pixel pen is centred on its path, so drawing 1 pixel inside keeps the whole line within
    // the widget, which RahmenZeigen makes 2 pixels larger than the button on each side.
    p.drawRect(rect().adjusted(1, 1, -1, -1));
  }
};
}  // namespace

Zahlenfeld::Zahlenfeld(const Raster& raster, const std::function<QAbstractButton*(int, QWidget*)>& machen, QWidget* eltern)
    : QWidget(eltern) {
  setFocusPolicy(Qt::StrongFocus);
  Raster r = raster;
  for (int n = 1; n <= MaxZahl; ++n) {
    QAbstractButton* b = machen(n, this);
    b->setFocusPolicy(Qt::NoFocus);  // the field is the one stop in the tab order
    knoepfe_[static_cast<std::size_t>(n)] = b;
    // Only the last button is measured; the size found applies to every button, since all share
    // one raster.
    if (n == MaxZahl) {
      // The widest caption with a little room on each side.
      const QFontMetrics fm(b->font());
      const int breite = fm.horizontalAdvance(QStringLiteral("88")) + 6, hoehe = fm.height() + 4;
      // Growth keeps the gap between buttons: with breite 30, schrittX 32 and a needed width of
      // 36, schrittX becomes 38 and breite 36.
      if (breite > r.breite) r.schrittX += breite - r.breite, r.breite = breite;
      if (hoehe > r.hoehe) r.schrittY += hoehe - r.hoehe, r.hoehe = hoehe;
    }
  }
  for (int n = 1; n <= MaxZahl; ++n) {
    // Rows and columns count from 0 here, seven to a row: n = 8 gives i = 1, j = 0, the first
    // button of the second row.
    const int i = (n - 1) / 7, j = (n - 1) % 7;
    QAbstractButton* b = knoepfe_[static_cast<std::size_t>(n)];
    b->setGeometry(r.links + j * r.schrittX, r.oben + i * r.schrittY, r.breite, r.hoehe);
    connect(b, &QAbstractButton::clicked, this, [this, n] {
      aktuell_ = n;
      RahmenZeigen();
      emit Geklickt(n);
    });
    connect(b, &QAbstractButton::toggled, this, &Zahlenfeld::NamenSetzen);
  }
  // Seven columns and five rows: the last column starts 6 steps in and the last row 4 steps down,
  // with a bottom margin equal to oben and 2 pixels on the right.
  setFixedSize(r.links + 6 * r.schrittX + r.breite + 2, r.oben + 4 * r.schrittY + r.hoehe + r.oben);
  // Created after the buttons, so it lies above them as a later sibling; raise in RahmenZeigen
  // keeps it there.
  rahmen_ = new Fokusrahmen(this);
  NamenSetzen();
}

void Zahlenfeld::Benennen(const QString& was) {
  was_ = was;
  NamenSetzen();
}

void Zahlenfeld::Zustand(int n, const QString& zustand) {
  if (n < 1 || n > MaxZahl) return;
  zustaende_[static_cast<std::size_t>(n)] = zustand;
  NamenSetzen();
}

void Zahlenfeld::NamenSetzen() {
  // Each number says its state; the field, which has the focus, names itself and the number the
  // keys are on, and tells a screen reader when that changes.
  for (int n = 1; n <= MaxZahl; ++n) {
    QAbstractButton* b = Knopf(n);
    // A checked button always says "gewählt"; the given state is used only while it is unchecked.
    const QString& zustand = b->isChecked() ? QStringLiteral("gewählt") : zustaende_[static_cast<std::size_t>(n)];
    b->setAccessibleName(b->text() + (zustand.isEmpty() ? QString() : QStringLiteral(", ") + zustand));
  }
  const QString name = QStringLiteral("%1: %2").arg(was_, Knopf(aktuell_)->accessibleName());
  // An unchanged name sends no event, so repeated calls stay silent for the screen reader.
  if (name == accessibleName()) return;
  setAccessibleName(name);
  QAccessibleEvent geaendert(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&geaendert);
}

void Zahlenfeld::RahmenZeigen() {
  QAbstractButton* b = Knopf(aktuell_);
  if (!hasFocus() || !b) {
    rahmen_->hide();
    return;
  }
  rahmen_->setGeometry(b->geometry().adjusted(-2, -2, 2, 2));
  rahmen_->show();
  rahmen_->raise();
}

void Zahlenfeld::keyPressEvent(QKeyEvent* ereignis) {
  // Hidden buttons (numbers chosen in another group) are passed over.
  auto suchen = [this](int ab, int schritt) {
    for (int n = ab; n >= 1 && n <= MaxZahl; n += schritt)
      if (Knopf(n)->isVisible()) {
        aktuell_ = n;
        return;
      }
  };
  switch (ereignis->key()) {
    case Qt::Key_Left: suchen(aktuell_ - 1, -1); break;
    case Qt::Key_Right: suchen(aktuell_ + 1, 1); break;
    case Qt::Key_Up: suchen(aktuell_ - 7, -7); break;
    case Qt::Key_Down: suchen(aktuell_ + 7, 7); break;
    case Qt::Key_Home: suchen(1, 1); break;
    case Qt::Key_End: suchen(MaxZahl, -1); break;
    case Qt::Key_Space:
    case Qt::Key_Select:
      // Clicking goes through the button, so its clicked handler and the Geklickt signal run as
      // for a mouse click.
      if (QAbstractButton* b = Knopf(aktuell_); b && b->isVisible() && b->isEnabled()) b->click();
      break;
    // Other keys, Tab among them, go to the base class and leave the frame and the names as they
    // are.
    default: QWidget::keyPressEvent(ereignis); return;
  }
  RahmenZeigen();
  NamenSetzen();
}

void Zahlenfeld::focusInEvent(QFocusEvent* ereignis) {
  QWidget::focusInEvent(ereignis);
  // The number the keys were on may have been hidden meanwhile; the first visible one takes its
  // place, and if none is visible aktuell_ stays.
  if (!Knopf(aktuell_)->isVisible())
    for (int n = 1; n <= MaxZahl; ++n)
      if (Knopf(n)->isVisible()) {
        aktuell_ = n;
        break;
      }
  RahmenZeigen();
  NamenSetzen();
}

void Zahlenfeld::focusOutEvent(QFocusEvent* ereignis) {
  QWidget::focusOutEvent(ereignis);
  RahmenZeigen();
}

Zahlenfeld* Zahlenfeld::Kacheln(const Raster& raster, const QString& name, QWidget* eltern) {
  auto* feld = new Zahlenfeld(
      raster,
      [&name](int n, QWidget* e) {
        auto* b = new QToolButton(e);
        // name holds %1 for the number; the lambda holds name by reference and is called only
        // inside the constructor.
        b->setObjectName(name.arg(n));
        b->setText(QString::number(n));
        b->setProperty("tag", n);
        b->setCheckable(true);
        b->setFont(Fett(b->font()));
        return b;
      },
      eltern);
  feld->setStyleSheet(ZahlenknopfStil());
  return feld;
}
