// The about window: version and the maker's contact data.
#pragma once

#include <QWidget>

class TFInfo : public QWidget {
  Q_OBJECT
 public:
  TFInfo();
  // Registers how the window is made under its name "FInfo".
  static void Registrieren();
  static QString EMail();
  void EMailClick();
  void LizenzenClick();
  // The libraries and data the program uses, with their licences (HTML).
  static QString LizenzText();

 protected:
  void paintEvent(QPaintEvent* ereignis) override;
};
