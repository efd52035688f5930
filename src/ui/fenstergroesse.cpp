#include "fenstergroesse.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

#include "ui/skin.h"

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
// The size the window manager's frame adds to a window: its own once it is shown, before that the
// frame of another window on the screen, or the title bar as the style draws it.
QSize Rahmen(const QWidget* fenster) {
  QSize rahmen = fenster->frameGeometry().size() - fenster->geometry().size();
  if (!rahmen.isEmpty()) return rahmen;
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (w != fenster && w->isVisible() && w->isWindow() && !(w->windowFlags() & Qt::FramelessWindowHint) &&
        (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog)) {
      const QSize anderer = w->frameGeometry().size() - w->geometry().size();
      if (!anderer.isEmpty()) return anderer;
    }
  const int titel = fenster->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, fenster);
  return {8, titel + 8};
}
}  // namespace

QSize FreierPlatz(const QWidget* fenster) {
  const QScreen* schirm = fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
  if (!schirm) return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
  return schirm->availableGeometry().size() - Rahmen(fenster);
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
  if (noetig == fenster->size()) return;
  fenster->resize(noetig);
  InDenBildschirm(fenster);
}

void InDenBildschirm(QWidget* fenster) {
  const QScreen* schirm = fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
  if (!schirm) return;
  const QRect frei = schirm->availableGeometry();
  // Larger than the free area (with its frame): it shrinks to it, as far as its layout lets it.
  const QSize platz = FreierPlatz(fenster);
  if (fenster->width() > platz.width() || fenster->height() > platz.height()) fenster->resize(fenster->size().boundedTo(platz));
  const QSize aussen = fenster->size() + Rahmen(fenster);
  QPoint ecke = fenster->pos();
  ecke.setX(std::max(frei.left(), std::min(ecke.x(), frei.right() + 1 - aussen.width())));
  ecke.setY(std::max(frei.top(), std::min(ecke.y(), frei.bottom() + 1 - aussen.height())));
  fenster->move(ecke);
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

 protected:
  bool event(QEvent* ereignis) override {
    const bool r = QLabel::event(ereignis);
    if (ereignis->type() == QEvent::Resize || ereignis->type() == QEvent::FontChange || ereignis->type() == QEvent::Polish) Halten();
    return r;
  }
  void changeEvent(QEvent* ereignis) override {
    QLabel::changeEvent(ereignis);
    Halten();
  }

 private:
  void Halten() {
    const int hoehe = heightForWidth(std::max(1, width()));
    if (hoehe > 0 && hoehe != minimumHeight()) setMinimumHeight(hoehe);
  }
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
