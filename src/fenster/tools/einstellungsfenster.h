// The settings window: what a player sets for the whole program (the price of a row, the font size
// of the ticket editor's text field), written to the settings file on "OK".
#pragma once

#include <QWidget>

class QComboBox;
class QDoubleSpinBox;
class QSpinBox;

class TFEinstellungen : public QWidget {
  Q_OBJECT
 public:
  TFEinstellungen();
  // Registers how the window is made under its name "FEinstellungen".
  static void Registrieren();

  void OkClick();  // writes the settings, tells the windows, closes
  QDoubleSpinBox* Preis() const { return preis_; }
  QSpinBox* Schriftgroesse() const { return schrift_; }
  QComboBox* Farben() const { return farben_; }

 private:
  QDoubleSpinBox* preis_;
  QSpinBox* schrift_;
  QComboBox* farben_;
};
