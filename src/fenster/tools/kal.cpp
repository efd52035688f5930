/*
 * Shows a month calendar with today selected and the draw days coloured. Days of the draw history
 * get one green, and coming days on the weekdays of recent draws get a lighter green. The marks
 * are recomputed for the visible month whenever the page changes or the draw list signals a
 * change. Before each pass the previous marks are undone by restoring each day's earlier format
 * from vorherFormat_. The close button only hides the window.
 */
#include "kal.h"

#include <set>
#include <utility>

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QLabel>
#include <QTextCharFormat>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/datum.h"
#include "core/programmwerte.h"
#include "core/ziehungen.h"
#include "ui/aktionen.h"
#include "ui/fenstergroesse.h"
#include "ui/hilfedienst.h"
#include "ui/navigation.h"
#include "ui/skin.h"

// The legend is built from the same two colours, so it always matches the calendar.
QColor TFKal::Gezogen() { return {0x9C, 0xD9, 0x9C}; }
QColor TFKal::Kommend() { return {0xD6, 0xF0, 0xD6}; }

void TFKal::ZiehungstageZeigen() {
  // Only the month shown is marked: a long history costs nothing here.
  for (const QDate& tag : std::exchange(markiert_, {})) kalender_->setDateTextFormat(tag, vorherFormat_.value(tag));
  const QDate erster(kalender_->yearShown(), kalender_->monthShown(), 1);
  // The last day of the month is the first of the next month minus one day; for a 30-day month
  // that is the 30th.
  const QDate letzter = erster.addMonths(1).addDays(-1);
  const auto& liste = Ziehungen().Liste();
  std::set<int> wochentage;  // the weekdays of the last draws
  // Only the last 12 draws, or all of them if there are fewer, decide the weekdays. For example,
  // draws on Wednesdays and Saturdays give the set {3, 6}.
  for (std::size_t i = liste.size() > 12 ? liste.size() - 12 : 0; i < liste.size(); ++i) {
    const QDate tag = DatumAlsQDate(liste[i].datum);
    if (tag.isValid()) wochentage.insert(tag.dayOfWeek());
  }
  auto markieren = [this](const QDate& tag, const QColor& farbe) {
    QTextCharFormat f = kalender_->dateTextFormat(tag);
    // The format from before a day's first mark is stored once. A day marked again keeps its
    // original entry, so undoing never restores a green look.
    if (!vorherFormat_.contains(tag)) vorherFormat_.insert(tag, f);
    f.setBackground(farbe);
    kalender_->setDateTextFormat(tag, f);
    markiert_.push_back(tag);
  };
  for (const TGewZahlen& z : liste) {
    const QDate tag = DatumAlsQDate(z.datum);
    // Every draw is checked, but only those inside the shown month are marked.
    if (tag >= erster && tag <= letzter) markieren(tag, Gezogen());
  }
  const QDate neuester = liste.empty() ? QDate() : DatumAlsQDate(liste.back().datum);
  // Coming days start the day after the newest draw, or at the month's first if that is later. A
  // month wholly before the newest draw marks none. With an empty list the weekday set is empty,
  // so nothing is marked.
  for (QDate tag = std::max(erster, neuester.isValid() ? neuester.addDays(1) : erster); tag <= letzter; tag = tag.addDays(1))
    if (wochentage.count(tag.dayOfWeek())) markieren(tag, Kommend());
}

void TFKal::Registrieren() {
  FensterArtRegistrieren(QStringLiteral("FKal"), [] { return new TFKal; });
}

TFKal::TFKal() : QWidget(nullptr, Qt::Window) {
  FensterEinrichten(this, QStringLiteral("FKal"), QStringLiteral("Kalender"), Thema::Kalender, true);
  Aktionen::Lokal(AktionsId::Schliessen, this);  // Escape closes the window
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  kalender_ = new QCalendarWidget(this);
  kalender_->setObjectName(QStringLiteral("Kalender"));
  kalender_->setAccessibleName(QStringLiteral("Kalender"));
  // The days' table names its weekdays in its first row (the calendar draws them itself).
  if (auto* tage = kalender_->findChild<QAbstractItemView*>()) tage->setAccessibleName(QStringLiteral("Tage des Monats"));
  kalender_->setFirstDayOfWeek(Qt::Monday);  // the German week begins on Monday
  kalender_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  kalender_->setGridVisible(true);
  const QDate heute = DatumAlsQDate(Heute());
  QTextCharFormat fett;
  fett.setFontWeight(QFont::Bold);
  // The names of the weekdays in the header row are made bold.
  for (int tag = Qt::Monday; tag <= Qt::Sunday; ++tag) {
    QTextCharFormat f = kalender_->weekdayTextFormat(static_cast<Qt::DayOfWeek>(tag));
    f.setFontWeight(QFont::Bold);
    kalender_->setWeekdayTextFormat(static_cast<Qt::DayOfWeek>(tag), f);
  }
  // Today is selected and marked.
  QTextCharFormat markiert = kalender_->weekdayTextFormat(static_cast<Qt::DayOfWeek>(heute.dayOfWeek()));
  markiert.setBackground(QColor(Kachelfarbe::Gewaehlt));
  markiert.setForeground(QColor(Kachelfarbe::Schrift));
  kalender_->setDateTextFormat(heute, markiert);
  kalender_->setSelectedDate(heute);
  kalender_->setCurrentPage(heute.year(), heute.month());
  v->addWidget(kalender_, 1);
  // The draw days: those of the history, and the coming days on the weekdays it is drawn.
  auto* legende = new QLabel(this);
  legende->setObjectName(QStringLiteral("LLegende"));
  legende->setTextFormat(Qt::RichText);
  legende->setText(QStringLiteral("<span style=\"background:%1\">&nbsp;&nbsp;&nbsp;&nbsp;</span> Ziehung&nbsp;&nbsp; "
                                  "<span style=\"background:%2\">&nbsp;&nbsp;&nbsp;&nbsp;</span> nächste Ziehungstage")
                       .arg(Gezogen().name(), Kommend().name()));
  legende->setContentsMargins(6, 2, 6, 2);
  v->addWidget(legende);
  // Switching months marks the newly shown month.
  connect(kalender_, &QCalendarWidget::currentPageChanged, this, [this] { ZiehungstageZeigen(); });
  connect(&Ziehungen(), &TZiehungsListe::Geaendert, this, [this] { ZiehungstageZeigen(); });
  ZiehungstageZeigen();

  // Closing only hides the window, so the window and its marks are kept.
  connect(Fussleiste(this, QStringLiteral("Sch&ließen")), &QAction::triggered, this, &QWidget::hide);

  FensterGroesseSetzen(this, QSize(368, 282));
  AmHauptfensterZentrieren(this);
}
