#include "fenstergroesse.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTimer>

#include "ui/skin.h"

Namensfeld::Namensfeld(QWidget* eltern) : QLineEdit(eltern) { setReadOnly(true); }

void Namensfeld::NameSetzen(const QString& name) {
  name_ = name;
  setToolTip(name);
  Kuerzen();
}

void Namensfeld::resizeEvent(QResizeEvent* ereignis) {
  QLineEdit::resizeEvent(ereignis);
  Kuerzen();
}

void Namensfeld::showEvent(QShowEvent* ereignis) {
  QLineEdit::showEvent(ereignis);
  Kuerzen();
}

void Namensfeld::Kuerzen() {
  // Not yet laid out: the whole name.
  if (!isVisible()) {
    setText(name_);
    return;
  }
  // The room for text inside the frame and the field's own margins (2 pixels each side inside the
  // frame, as QLineEdit draws its text), with a little air.
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QRect innen = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
  setText(fontMetrics().elidedText(name_, Qt::ElideMiddle, std::max(0, std::min(innen.width() - 4, width() - 12))));
  setCursorPosition(0);
}

Rollflaeche::Rollflaeche(QWidget* inhalt, QWidget* eltern) : QScrollArea(eltern) {
  setFrameShape(QFrame::NoFrame);
  // The contents are sized here: the room the window has, down to their least size at that width.
  setWidgetResizable(false);
  setFocusPolicy(Qt::NoFocus);  // Tab goes to the controls inside, never to the area itself
  inhalt->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  inhalt->setAutoFillBackground(false);
  setWidget(inhalt);
  viewport()->setAutoFillBackground(false);
  inhalt->installEventFilter(this);
}

bool Rollflaeche::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (objekt == widget() && ereignis->type() == QEvent::LayoutRequest) {
    updateGeometry();
    // After the contents' own layout has handled the request.
    QMetaObject::invokeMethod(this, &Rollflaeche::Anpassen, Qt::QueuedConnection);
  }
  return QScrollArea::eventFilter(objekt, ereignis);
}

void Rollflaeche::resizeEvent(QResizeEvent* ereignis) {
  QScrollArea::resizeEvent(ereignis);
  Anpassen();
}

void Rollflaeche::Anpassen() {
  QWidget* inhalt = widget();
  if (!inhalt) return;
  // Tables give up rows and wrapped texts take more lines before anything scrolls: the least height
  // of the contents at the width they get, with every wrapped text whole.
  const QSize platz = maximumViewportSize();
  const QSize wenigstens = inhalt->minimumSizeHint().expandedTo(inhalt->minimumSize());
  const int breite = std::max(platz.width(), wenigstens.width());
  int hoehe = wenigstens.height();
  if (QLayout* l = inhalt->layout(); l && l->hasHeightForWidth()) hoehe = std::max(hoehe, l->totalMinimumHeightForWidth(breite));
  const QSize neu(breite, std::max(platz.height(), hoehe));
  // Where it scrolls one way, the scroll bar takes room the other way.
  QSize groesse = neu;
  if (neu.height() > platz.height())
    groesse.setWidth(std::max(wenigstens.width(), platz.width() - verticalScrollBar()->sizeHint().width()));
  if (neu.width() > platz.width()) groesse.setHeight(std::max(hoehe, platz.height() - horizontalScrollBar()->sizeHint().height()));
  if (inhalt->size() != groesse) inhalt->resize(groesse);
}

QSize Rollflaeche::sizeHint() const {
  const int rahmen = 2 * frameWidth();
  const QSize inhalt = widget() ? widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) : QSize();
  return inhalt + QSize(rahmen, rahmen);
}

namespace {
// The edges the window manager's frame adds to a window: its own once it is framed, before that
// those of another framed window on the screen, or the title bar as the style draws it.
QMargins Rahmen(const QWidget* fenster) {
  // A frame as a window manager draws it: a few pixels on each side and a title bar; what a busy
  // window manager reports half-way (no frame, or one far off the window) is no frame.
  auto raender = [](const QWidget* w) {
    const QRect innen = w->geometry(), aussen = w->frameGeometry();
    const QMargins m(innen.left() - aussen.left(), innen.top() - aussen.top(), aussen.right() - innen.right(),
                     aussen.bottom() - innen.bottom());
    const bool glaubhaft = m.left() >= 0 && m.right() >= 0 && m.bottom() >= 0 && m.top() > 0 && m.left() <= 32 && m.right() <= 32 &&
                           m.bottom() <= 32 && m.top() <= 96;
    return glaubhaft ? m : QMargins();
  };
  if (const QMargins eigene = raender(fenster); !eigene.isNull()) return eigene;
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (w != fenster && w->isVisible() && !(w->windowFlags() & Qt::FramelessWindowHint) &&
        (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
      if (const QMargins andere = raender(w); !andere.isNull()) return andere;
  const int titel = fenster->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, fenster);
  return {4, titel + 4, 4, 4};
}

QSize RahmenGroesse(const QWidget* fenster) {
  const QMargins m = Rahmen(fenster);
  return {m.left() + m.right(), m.top() + m.bottom()};
}
}  // namespace

QSize FreierPlatz(const QWidget* fenster) {
  const QScreen* schirm = fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
  if (!schirm) return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
  // A few pixels less than the free height: the frame is only estimated before the window manager
  // has drawn it, and a window manager may place a new window a little below the top.
  return schirm->availableGeometry().size() - RahmenGroesse(fenster) - QSize(0, 8);
}

void FensterGroesseSetzen(QWidget* fenster, QSize vorgabe) {
  QLayout* layout = fenster->layout();
  if (layout) layout->activate();
  QSize noetig = vorgabe.expandedTo(fenster->sizeHint()).expandedTo(fenster->minimumSize());
  // Wrapped texts: as high as they need at the width the window gets.
  const QSize frei = FreierPlatz(fenster);
  if (layout && layout->hasHeightForWidth())
    noetig.setHeight(std::max(noetig.height(), layout->totalHeightForWidth(std::min(noetig.width(), frei.width()))));
  fenster->resize(noetig.boundedTo(frei));
}

void FensterWachsen(QWidget* fenster) {
  // A layout request goes up one level of widgets at a time; a few rounds reach the window.
  for (int runde = 0; runde < 12; ++runde) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  const QSize noetig = fenster->size().expandedTo(fenster->sizeHint()).boundedTo(FreierPlatz(fenster));
  if (noetig != fenster->size()) fenster->resize(noetig);
  InDenBildschirm(fenster);
}

void InDenBildschirm(QWidget* fenster) {
  const QScreen* schirm = fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
  if (!schirm) return;
  const QRect frei = schirm->availableGeometry();
  // Larger than the free area (with its frame): it shrinks to it, as far as its layout lets it.
  const QSize platz = FreierPlatz(fenster);
  QSize groesse = fenster->size();
  if (groesse.width() > platz.width() || groesse.height() > platz.height())
    groesse = groesse.boundedTo(platz).expandedTo(fenster->minimumSize());
  // The frame's corner kept inside; the window is placed by its inner area, which means the same
  // whether the window manager has framed it yet or not.
  const QMargins m = Rahmen(fenster);
  const QSize aussen(groesse.width() + m.left() + m.right(), groesse.height() + m.top() + m.bottom());
  QPoint ecke = fenster->geometry().topLeft() - QPoint(m.left(), m.top());
  ecke.setX(std::max(frei.left(), std::min(ecke.x(), frei.right() + 1 - aussen.width())));
  ecke.setY(std::max(frei.top(), std::min(ecke.y(), frei.bottom() + 1 - aussen.height())));
  const QRect neu(ecke + QPoint(m.left(), m.top()), groesse);
  if (neu != fenster->geometry()) fenster->setGeometry(neu);
}

namespace {
class ImBildschirm : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* objekt, QEvent* ereignis) override {
    if (!objekt->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(objekt);
    const QEvent::Type art = ereignis->type();
    if (art == QEvent::Show && !ereignis->spontaneous()) {
      const Qt::WindowType typ = w->windowType();
      if (w->isWindow() && (typ == Qt::Window || typ == Qt::Dialog)) {
        // Watched until ten seconds after the window manager has framed it (at most a minute after
        // the show): placed at once (a window system without frames), then whenever the window
        // manager has framed or moved it; a busy desktop frames late, and the frame it reports
        // first may not be its last.
        w->setProperty("einpassenBis", Uhr().elapsed() + 60000);
        w->setProperty("eingepasst", false);
        QTimer::singleShot(0, w, [w] { Einpassen(w, 0); });
      }
    } else if ((art == QEvent::Move || art == QEvent::Resize) && w->isWindow() && Beobachtet(w)) {
      QTimer::singleShot(0, w, [w] { Einpassen(w, -1); });
    }
    return false;
  }

 private:
  static const QElapsedTimer& Uhr() {
    static const QElapsedTimer uhr = [] {
      QElapsedTimer u;
      u.start();
      return u;
    }();
    return uhr;
  }
  static bool Beobachtet(const QWidget* w) {
    const QVariant bis = w->property("einpassenBis");
    return bis.isValid() && Uhr().elapsed() < bis.toLongLong();
  }
  // The frame as the window manager has drawn it: around the window on every side, with a title
  // bar (a frame reported while the window manager is still at work can be lopsided).
  static bool Gerahmt(const QWidget* w) {
    const QRect aussen = w->frameGeometry(), innen = w->geometry();
    return aussen != innen && aussen.contains(innen) && innen.top() > aussen.top() && innen.top() - aussen.top() <= 96 &&
           innen.left() - aussen.left() <= 32 && aussen.right() - innen.right() <= 32 && aussen.bottom() - innen.bottom() <= 32;
  }
  // `runde` counts the looks after the show (-1: after an event); a window manager may frame a
  // window without moving it (no event tells), so until the frame is there the window looks again
  // a little later.
  static void Einpassen(QWidget* w, int runde) {
    if (!Beobachtet(w)) return;
    const bool rahmen = Gerahmt(w);
    if (!rahmen && runde >= 0) QTimer::singleShot(50, w, [w, runde] { Einpassen(w, runde + 1); });
    if (!rahmen && runde != 0) return;  // the frame is still to come
    InDenBildschirm(w);
    if (rahmen && !w->property("eingepasst").toBool()) {
      w->setProperty("eingepasst", true);
      w->setProperty("einpassenBis", Uhr().elapsed() + 10000);
    }
  }
};
}  // namespace

void FensterImBildschirmHalten() {
  static ImBildschirm* filter = nullptr;
  if (filter) return;
  filter = new ImBildschirm(qApp);
  qApp->installEventFilter(filter);
}

void KnopfBreiteFuer(QAbstractButton* knopf, const QStringList& texte) {
  const QString jetzt = knopf->text();
  int breite = 0;
  for (const QString& text : texte) {
    knopf->setText(text);
    breite = std::max(breite, knopf->sizeHint().width());
  }
  knopf->setText(jetzt);
  knopf->setMinimumWidth(breite);
}

void AuswahlBreiteFuer(QComboBox* auswahl, const QString& muster, int mindestens) {
  auswahl->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  auswahl->setMinimumContentsLength(1);
  QStyleOptionComboBox option;
  option.initFrom(auswahl);
  option.editable = auswahl->isEditable();
  option.currentText = muster;
  const QFontMetrics fm(auswahl->font());
  const QSize text(fm.horizontalAdvance(muster) + 4, fm.height());
  auswahl->setMinimumWidth(std::max(mindestens, auswahl->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, auswahl).width()));
}

void UmbruchImRest(QLabel* beschriftung) {
  beschriftung->setWordWrap(true);
  QSizePolicy regel(QSizePolicy::Ignored, QSizePolicy::Preferred);
  regel.setHeightForWidth(true);
  beschriftung->setSizePolicy(regel);
  const QFontMetrics fm(beschriftung->font());
  int breite = 0;
  for (const QString& wort : beschriftung->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
    breite = std::max(breite, fm.horizontalAdvance(wort));
  beschriftung->setMinimumWidth(breite + 2 * beschriftung->margin() + 2);
}

namespace {
class Umbruchtext : public QLabel {
 public:
  using QLabel::QLabel;
  bool hasHeightForWidth() const override { return false; }
  // As high as its lines at the width the layout gave it (one line before it had one).
  QSize minimumSizeHint() const override {
    const int hoehe = breite_ > 0 ? heightForWidth(breite_) : fontMetrics().height();
    return {QLabel::minimumSizeHint().width(), std::max(hoehe, fontMetrics().height())};
  }
  QSize sizeHint() const override {
    const QSize s = QLabel::sizeHint();
    return {s.width(), std::max(s.height(), minimumSizeHint().height())};
  }

 protected:
  void resizeEvent(QResizeEvent* ereignis) override {
    QLabel::resizeEvent(ereignis);
    if (width() != breite_) {
      breite_ = width();
      updateGeometry();
    }
  }
  void changeEvent(QEvent* ereignis) override {
    QLabel::changeEvent(ereignis);
    if (ereignis->type() == QEvent::FontChange) updateGeometry();
  }

 private:
  int breite_ = 0;
};
}  // namespace

QLabel* UmbruchImReiter(const QString& text, QWidget* eltern, bool fett) {
  auto* l = new Umbruchtext(text, eltern);
  if (fett) l->setFont(Fett(l->font()));
  l->setWordWrap(true);
  return l;
}

void MindestBreite(QBoxLayout* spalte, int breite) {
  spalte->addSpacerItem(new QSpacerItem(breite, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
}

void FeldBreiteFuer(QLineEdit* feld, const QString& muster) {
  QStyleOptionFrame option;
  option.initFrom(feld);
  option.lineWidth = feld->hasFrame() ? feld->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, feld) : 0;
  const QFontMetrics fm(feld->font());
  const QMargins rand = feld->textMargins();
  // The field's own margins (2 pixels each side inside the frame, as QLineEdit draws its text)
  // and room for the cursor.
  const QSize text(fm.horizontalAdvance(muster) + 6 + rand.left() + rand.right(), fm.height());
  feld->setMinimumWidth(std::max(feld->minimumWidth(), feld->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, feld).width()));
}
