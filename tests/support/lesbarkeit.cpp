/*
 * Checks a shown window for layout and accessibility problems and returns them as readable lines,
 * or an empty list when none is found. LesbarkeitPruefen measures with font metrics whether the
 * text of labels, buttons, line edits, combo boxes, group boxes, tabs and table headers and cells
 * fits the widget. It then reports controls cut off by a parent's edge and controls of one parent
 * that overlap. GanzSichtbarPruefen checks that the framed window lies inside the screen's free
 * area and that no Rollflaeche scrolls. ZugaenglichkeitPruefen requires an accessible name on
 * every focusable control and column headers on tables. Name gives every message the same path
 * form.
 */
#include "lesbarkeit.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegion>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

#include "ui/fenstergroesse.h"

namespace {
// Builds a path from the window's object name down to the widget, skipping empty names and Qt's
// internal "qt_" ones, for example "FStatistik/Reiter/BStart". When no name is found it falls back
// to the widget's class name.
QString Name(const QWidget* w, const QWidget* fenster) {
  QStringList teile;
  for (const QWidget* x = w; x && x != fenster; x = x->parentWidget())
    if (!x->objectName().isEmpty() && !x->objectName().startsWith(QLatin1String("qt_"))) teile.prepend(x->objectName());
  return fenster->objectName() + QLatin1Char('/') +
         (teile.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : teile.join(QLatin1Char('/')));
}

// Drops mnemonic ampersands but keeps a doubled one as a literal. "&&" is parked as \x01 first, so
// "&Drucken && Sichern" becomes "Drucken & Sichern".
QString OhneKuerzel(QString text) {
  text.replace(QLatin1String("&&"), QLatin1String("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return text;
}

// A multi-line text is as wide as its widest line.
int Breite(const QFontMetrics& fm, const QString& text) {
  int breite = 0;
  for (const QString& zeile : text.split(QLatin1Char('\n'))) breite = std::max(breite, fm.horizontalAdvance(zeile));
  return breite;
}

// A widget shown on the screen: visible, and not scrolled or clipped away by its parents.
bool Sichtbar(const QWidget* w, const QWidget* fenster) {
  if (!w->isVisibleTo(fenster) || w->width() <= 0 || w->height() <= 0) return false;
  // An empty visible region means parents clip the widget away. A window that is not shown has no
  // visible region at all, so then visibility to the window alone counts.
  return !w->visibleRegion().isEmpty() || !fenster->isVisible();
}

// Appends problems for one table. Headers are checked for every visible column and row, cells only
// for the rows currently in view.
void Tabelle(const QTableView* t, const QString& name, QStringList& probleme) {
  const QAbstractItemModel* m = t->model();
  if (!m) return;
  const QHeaderView* kopf = t->horizontalHeader();
  const QFontMetrics kfm(kopf->font());
  for (int s = 0; s < m->columnCount(); ++s) {
    if (t->isColumnHidden(s)) continue;
    const QString text = m->headerData(s, Qt::Horizontal).toString().trimmed();
    // The header text must fit its section with 2 pixels to spare; row headers below need 4.
    const int noetig = kfm.horizontalAdvance(text) + 2;
    if (noetig > kopf->sectionSize(s))
      probleme << QStringLiteral("%1: header %2 \"%3\" %4 > %5").arg(name).arg(s).arg(text).arg(noetig).arg(kopf->sectionSize(s));
  }
  if (t->verticalHeader()->isVisible())
    for (int z = 0; z < m->rowCount(); ++z) {
      const QString text = m->headerData(z, Qt::Vertical).toString();
      const int noetig = QFontMetrics(t->verticalHeader()->font()).horizontalAdvance(text) + 4;
      if (noetig > t->verticalHeader()->width())
        probleme
            << QStringLiteral("%1: row header %2 \"%3\" %4 > %5").arg(name).arg(z).arg(text).arg(noetig).arg(t->verticalHeader()->width());
    }
  // All columns side by side, unless the table has a fixed header column and scrolls sideways
  // past it; all rows whole where the table does not scroll down.
  if (!t->verticalHeader()->isVisible() && t->horizontalScrollBar()->maximum() > 0)
    probleme << QStringLiteral("%1: columns %2 wider than %3").arg(name).arg(t->horizontalHeader()->length()).arg(t->viewport()->width());
  // A table that does not scroll down must show every row whole.
  if (t->verticalScrollBar()->maximum() == 0 && t->verticalHeader()->length() > t->viewport()->height())
    probleme << QStringLiteral("%1: rows %2 higher than %3").arg(name).arg(t->verticalHeader()->length()).arg(t->viewport()->height());
  // rowAt gives -1 past the rows. An empty view returns early; when the rows end above the bottom,
  // the check runs through the last row.
  const int erste = t->rowAt(0), letzte = t->rowAt(t->viewport()->height() - 1);
  if (erste < 0) return;
  const int bis = letzte < 0 ? m->rowCount() - 1 : letzte;
  for (int z = erste; z <= bis; ++z)
    for (int s = 0; s < m->columnCount(); ++s) {
      if (t->isColumnHidden(s)) continue;
      const QModelIndex i = m->index(z, s);
      const QString text = i.data().toString().trimmed();
      if (text.isEmpty()) continue;
      QFont schrift = t->font();
      // A cell made bold through its font role is measured in bold, since bold text is wider.
      schrift.setBold(i.data(Qt::FontRole).value<QFont>().bold());
      const QFontMetrics fm(schrift);
      const int noetig = fm.horizontalAdvance(text) + 2;
      if (noetig > t->columnWidth(s))
        probleme
            << QStringLiteral("%1: cell %2,%3 \"%4\" %5 > %6").arg(name).arg(z + 1).arg(s).arg(text).arg(noetig).arg(t->columnWidth(s));
      if (fm.height() > t->rowHeight(z))
        probleme << QStringLiteral("%1: row %2 %3 > %4 high").arg(name).arg(z + 1).arg(fm.height()).arg(t->rowHeight(z));
    }
}

// The part of a widget its parents cut off (their edges), up to the window; a scrolling view's
// viewport is left out (what it hides, it scrolls to), the area that scrolls a window's contents is
// not (it must not scroll).
QRect Abgeschnitten(const QWidget* w, const QWidget* fenster) {
  // Works in the widget's own coordinates. Each parent's rect is shifted by the summed offset and
  // intersected in. Example: a widget 100 wide at x = 50 in a parent 120 wide keeps 0 to 69, so 30
  // by its height is cut off.
  QRect sichtbar(QPoint(0, 0), w->size());
  QPoint versatz;
  for (const QWidget* x = w; x && x != fenster; x = x->parentWidget()) {
    versatz += x->pos();
    const QWidget* eltern = x->parentWidget();
    if (!eltern) break;
    // Inside the viewport of an ordinary scroll area, nothing counts as cut off. Inside a
    // Rollflaeche it still does.
    if (qobject_cast<const QAbstractScrollArea*>(eltern->parentWidget()) && !qobject_cast<const Rollflaeche*>(eltern->parentWidget()) &&
        eltern->objectName() == QLatin1String("qt_scrollarea_viewport"))
      return {};
    sichtbar &= QRect(-versatz, eltern->size());
  }
  const QRect ganz(QPoint(0, 0), w->size());
  // Returns a null rect when nothing is hidden, otherwise the bounding box of the hidden part.
  return sichtbar == ganz ? QRect() : QRegion(ganz).subtracted(QRegion(sichtbar)).boundingRect();
}

// The controls whose room is checked and that must not overlap one another.
bool Bedienelement(const QWidget* w) {
  return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QTableView*>(w) || qobject_cast<const QGroupBox*>(w);
}
}  // namespace

// Each visible widget is checked by its most specific matching kind, in the order below. Then come
// the cut-off and overlap checks over the same widgets.
QStringList LesbarkeitPruefen(QWidget* fenster) {
  QStringList probleme;
  const QList<QWidget*> alle = fenster->findChildren<QWidget*>();
  for (QWidget* w : alle) {
    if (!Sichtbar(w, fenster)) continue;
    const QString name = Name(w, fenster);
    const QFontMetrics fm(w->font());
    if (auto* l = qobject_cast<QLabel*>(w)) {
      // Labels without text or showing a pixmap have nothing to measure.
      if (l->text().isEmpty() || !l->pixmap().isNull()) continue;
      QString text = l->text();
      // Rich text is measured as the plain text it renders to, not its markup.
      if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument d;
        d.setHtml(text);
        text = d.toPlainText();
      }
      text = OhneKuerzel(text);
      const QRect r = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
      if (l->wordWrap()) {
        // A wrapping label may be 1 pixel short of the height its width needs; otherwise the
        // single lines must fit the width, and their height may exceed by 2 pixels.
        if (l->heightForWidth(l->width()) > l->height() + 1)
          probleme << QStringLiteral("%1: wrapped text needs %2 > %3 high").arg(name).arg(l->heightForWidth(l->width())).arg(l->height());
      } else if (Breite(fm, text) > r.width()) {
        probleme << QStringLiteral("%1: \"%2\" %3 > %4").arg(name, text).arg(Breite(fm, text)).arg(r.width());
      } else if (fm.height() * static_cast<int>(text.count(QLatin1Char('\n')) + 1) > r.height() + 2) {
        probleme << QStringLiteral("%1: \"%2\" too high for %3").arg(name, text).arg(r.height());
      }
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      auto* tb = qobject_cast<QToolButton*>(b);
      // Icon-only tool buttons and buttons without text are skipped.
      if (b->text().isEmpty() || (tb && tb->toolButtonStyle() == Qt::ToolButtonIconOnly && !tb->icon().isNull())) continue;
      if (qobject_cast<QTabBar*>(b->parentWidget())) continue;  // the tab bar's scroll buttons
      const QString text = OhneKuerzel(b->text());
      // Text plus 4 pixels, the icon plus 4 more, and 20 for a check or radio indicator. For
      // example, a check box with text 50 wide needs 74 pixels.
      int noetig = Breite(fm, text) + 4;
      if (!b->icon().isNull()) noetig += b->iconSize().width() + 4;
      if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) noetig += 20;
      if (noetig > b->width()) probleme << QStringLiteral("%1: \"%2\" %3 > %4").arg(name, text).arg(noetig).arg(b->width());
      if (fm.height() * static_cast<int>(text.count(QLatin1Char('\n')) + 1) > b->height())
        probleme << QStringLiteral("%1: \"%2\" too high for %3").arg(name, text).arg(b->height());
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
      // An empty edit needs no width, but its font must still fit its height.
      const int noetig = fm.horizontalAdvance(e->text()) + 8;
      if (!e->text().isEmpty() && noetig > e->width())
        probleme << QStringLiteral("%1: \"%2\" %3 > %4").arg(name, e->text()).arg(noetig).arg(e->width());
      if (fm.height() > e->height()) probleme << QStringLiteral("%1: too low").arg(name);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
      const int noetig = fm.horizontalAdvance(c->currentText()) + 24;
      if (noetig > c->width()) probleme << QStringLiteral("%1: \"%2\" %3 > %4").arg(name, c->currentText()).arg(noetig).arg(c->width());
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      const int noetig = fm.horizontalAdvance(OhneKuerzel(g->title())) + 12;
      if (!g->title().isEmpty() && noetig > g->width())
        probleme << QStringLiteral("%1: title \"%2\" %3 > %4").arg(name, g->title()).arg(noetig).arg(g->width());
    } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
      // The tab bar as a whole must fit before each tab's text is checked against its own rect.
      const int alle = tabs->sizeHint().width();
      if (alle > tabs->width()) probleme << QStringLiteral("%1: tabs %2 wider than %3").arg(name).arg(alle).arg(tabs->width());
      for (int i = 0; i < tabs->count(); ++i) {
        const int noetig = fm.horizontalAdvance(OhneKuerzel(tabs->tabText(i))) + 8;
        if (noetig > tabs->tabRect(i).width())
          probleme << QStringLiteral("%1: tab \"%2\" %3 > %4").arg(name, tabs->tabText(i)).arg(noetig).arg(tabs->tabRect(i).width());
      }
    } else if (auto* t = qobject_cast<QTableView*>(w)) {
      Tabelle(t, name, probleme);
    }
  }
  // No control is cut off by the edge of a parent.
  for (QWidget* w : alle)
    if (Bedienelement(w) && Sichtbar(w, fenster))
      if (const QRect weg = Abgeschnitten(w, fenster); !weg.isNull())
        probleme << QStringLiteral("%1: %2x%3 pixels cut off by a parent's edge").arg(Name(w, fenster)).arg(weg.width()).arg(weg.height());
  // Controls of one parent side by side, never on top of each other (tool bars lay out their own).
  QSet<QWidget*> eltern;
  // Parents are gathered once in a set, so each parent's children are compared only once; tool
  // bars and tab bars place their own children.
  for (QWidget* w : alle)
    if (Bedienelement(w) && Sichtbar(w, fenster) && w->parentWidget() && !qobject_cast<QToolBar*>(w->parentWidget()) &&
        !qobject_cast<QTabBar*>(w->parentWidget()))
      eltern << w->parentWidget();
  for (QWidget* e : eltern) {
    QList<QWidget*> kinder;
    for (QObject* o : e->children())
      if (auto* k = qobject_cast<QWidget*>(o); k && Bedienelement(k) && Sichtbar(k, fenster) && !k->isWindow()) kinder << k;
    for (int i = 0; i < kinder.size(); ++i)
      for (int j = i + 1; j < kinder.size(); ++j)
        if (kinder[i]->geometry().intersects(kinder[j]->geometry()))
          probleme << QStringLiteral("%1 overlaps %2").arg(Name(kinder[i], fenster), Name(kinder[j], fenster));
  }
  return probleme;
}

QStringList GanzSichtbarPruefen(QWidget* fenster) {
  QStringList probleme;
  // Without a screen, the free-area check is skipped.
  const QScreen* schirm = fenster->screen();
  const QRect frei = schirm ? schirm->availableGeometry() : QRect();
  if (schirm && !frei.contains(fenster->frameGeometry()))
    probleme << QStringLiteral("%1: window %2,%3 %4x%5 (with frame) leaves the screen's free area %6x%7")
                    .arg(fenster->objectName())
                    .arg(fenster->frameGeometry().x())
                    .arg(fenster->frameGeometry().y())
                    .arg(fenster->frameGeometry().width())
                    .arg(fenster->frameGeometry().height())
                    .arg(frei.width())
                    .arg(frei.height());
  for (const Rollflaeche* r : fenster->findChildren<Rollflaeche*>()) {
    if (!r->isVisibleTo(fenster)) continue;
    const QScrollBar* quer = r->horizontalScrollBar();
    const QScrollBar* hoch = r->verticalScrollBar();
    // Any scroll range on a Rollflaeche is a problem; the message gives the contents' minimum size
    // against the viewport.
    if (quer->maximum() > 0 || hoch->maximum() > 0)
      probleme << QStringLiteral("%1: contents scroll, %2 more pixels across, %3 down (contents %4x%5, room %6x%7)")
                      .arg(Name(r, fenster))
                      .arg(quer->maximum())
                      .arg(hoch->maximum())
                      .arg(r->widget()->minimumSizeHint().width())
                      .arg(r->widget()->minimumSizeHint().height())
                      .arg(r->viewport()->width())
                      .arg(r->viewport()->height());
  }
  return probleme;
}

QStringList ZugaenglichkeitPruefen(QWidget* fenster) {
  QStringList probleme;
  for (QWidget* w : fenster->findChildren<QWidget*>()) {
    // Only controls reachable with Tab are checked. A widget with a focus proxy is represented by
    // that proxy.
    if (w->isWindow() || !w->isVisibleTo(fenster) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()) continue;
    // The line edit inside a spin or combo box is read as part of it.
    if (qobject_cast<QLineEdit*>(w) && (qobject_cast<QAbstractSpinBox*>(w->parentWidget()) || qobject_cast<QComboBox*>(w->parentWidget())))
      continue;
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    const QString art = QString::fromLatin1(w->metaObject()->className());
    // Without an interface, the name and header checks cannot run, so this is the only problem
    // reported for the widget.
    if (!i) {
      probleme << QStringLiteral("%1 (%2): no accessible interface").arg(Name(w, fenster), art);
      continue;
    }
    if (i->text(QAccessible::Name).trimmed().isEmpty())
      probleme << QStringLiteral("%1 (%2): no accessible name").arg(Name(w, fenster), art);
    // Qt's calendar names its weekdays in the first row of its days' table.
    bool kalender = false;
    // Any calendar between the widget and the window exempts its tables from the header checks.
    for (const QWidget* x = w->parentWidget(); x && x != fenster; x = x->parentWidget())
      kalender |= qobject_cast<const QCalendarWidget*>(x) != nullptr;
    if (const auto* t = qobject_cast<const QTableView*>(w); t && t->model() && !kalender) {
      // A hidden header is reported once, and the per-column check is skipped.
      if (t->horizontalHeader()->isHidden()) {
        probleme << QStringLiteral("%1: a table without column headers").arg(Name(w, fenster));
        continue;
      }
      for (int s = 0; s < t->model()->columnCount(); ++s)
        if (!t->isColumnHidden(s) && t->model()->headerData(s, Qt::Horizontal).toString().trimmed().isEmpty())
          probleme << QStringLiteral("%1: column %2 has no header").arg(Name(w, fenster)).arg(s);
    }
  }
  return probleme;
}
