// The calendar window.
#pragma once

#include <QHash>
#include <QTextCharFormat>
#include <QWidget>

class QCalendarWidget;

class TFKal : public QWidget {
  Q_OBJECT
 public:
  TFKal();
  // Registers how the window is made under its name "FKal".
  static void Registrieren();
  QCalendarWidget* Kalender() const { return kalender_; }
  // The colours of the draw days of the history and of the coming ones.
  static QColor Gezogen();
  static QColor Kommend();

 private:
  void ZiehungstageZeigen();
  QCalendarWidget* kalender_;
  QList<QDate> markiert_;                       // the days marked now
  QHash<QDate, QTextCharFormat> vorherFormat_;  // their look before (today keeps its mark)
};
