// A field of the 35 number buttons in 5 rows of 7 (the first row holds 1 to 7), as the main window,
// the statistics search, the random tip window and the ticket editor show it. It is one stop in
// the tab order: the arrow keys move inside it, Space (or Return) presses the button, and a frame
// marks the button the keys are on.
#pragma once

#include <array>
#include <functional>

#include <QWidget>

#include "core/var_def.h"

class QAbstractButton;

class Zahlenfeld : public QWidget {
  Q_OBJECT
 public:
  // The buttons' places: button n in row i, column j (from 1) at
  // (links + (j - 1) * schrittX, oben + (i - 1) * schrittY), breite x hoehe pixels.
  struct Raster {
    int breite, hoehe, schrittX, schrittY, links, oben;
  };
  // machen creates the button of a number (its caption, name and look); the field places it. The
  // raster holds at the small font it was made for: where the buttons' font needs more room, the
  // buttons and their steps grow by what it needs, and the field is as large as its buttons.
  Zahlenfeld(const Raster& raster, const std::function<QAbstractButton*(int n, QWidget* eltern)>& machen, QWidget* eltern = nullptr);

  // The field of checkable number tiles the main window and the statistics search show: bold
  // numbers in the program's tile look, each named by `name` with its number for %1.
  static Zahlenfeld* Kacheln(const Raster& raster, const QString& name, QWidget* eltern);

  // What the field is for ("Gewinnzahlen", "Bankzahlen"): a screen reader hears it with the
  // number the keys are on and its state ("Bankzahlen: 7, gewählt").
  void Benennen(const QString& was);
  // The state of a number whose look the window sets itself ("gewählt", "Bankzahl"; empty: none).
  // A checkable number says "gewählt" by itself.
  void Zustand(int n, const QString& zustand);

  QAbstractButton* Knopf(int n) const { return n >= 1 && n <= MaxZahl ? knoepfe_[static_cast<std::size_t>(n)] : nullptr; }

 signals:
  void Geklickt(int n);

 protected:
  void keyPressEvent(QKeyEvent* ereignis) override;
  void focusInEvent(QFocusEvent* ereignis) override;
  void focusOutEvent(QFocusEvent* ereignis) override;

 private:
  void RahmenZeigen();
  void NamenSetzen();
  std::array<QAbstractButton*, MaxZahl + 1> knoepfe_{};
  QWidget* rahmen_;
  int aktuell_ = 1;
  QString was_ = QStringLiteral("Zahlen");
  std::array<QString, MaxZahl + 1> zustaende_{};
};
