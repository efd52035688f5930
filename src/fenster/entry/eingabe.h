// The ticket editor: rows typed, clicked or pasted into a text field, or read from a ticket, CSV
// or spreadsheet file, checked into the ticket table and saved as a ticket, CSV or spreadsheet.
#pragma once

#include <QMainWindow>

#include "core/reihentabelle.h"
#include "core/tabelle.h"
#include "entry/tabellenkalkulation.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TabellenAnsicht;

class TFEingabe : public QMainWindow {
  Q_OBJECT
 public:
  TFEingabe();
  // Registers how the window is made under its name "FEingabe".
  static void Registrieren();
  ~TFEingabe() override;

  void BLot50EUrClick(int n);  // keypad
  void TextfeldLoeschenClick();
  void UebertragenClick();  // "Reihen in Tabelle übertragen"
  void ReihenLoeschenClick();
  void BSaveClick();  // as a ticket file
  void BCsvSaveClick();
  void BExcelExportClick();
  void BScheinOeffnenClick();  // file tab: ticket file into the file table
  void BCsvOeffnenClick();
  void BExcelImportClick();
  void InsTextfeldClick();  // file table into the text field

  QPlainTextEdit* M1() const { return m1_; }
  const Reihentabelle& G1() const { return g1Daten_; }
  const Tabelle& G2() const { return g2Daten_; }
  QString Zeilenzahl() const;
  // The columns of the five numbers in the file table and whether its first row is a header.
  Zahlenbereich Bereich() const;
  QComboBox* ErsteSpalte() const { return ersteSpalte_; }
  QCheckBox* Kopfzeile() const { return kopfzeile_; }
  QString Vorschau() const;

 protected:
  void showEvent(QShowEvent* ereignis) override;
  void closeEvent(QCloseEvent* ereignis) override;
  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 private:
  QWidget* LinkerTeil();
  QWidget* Mitte();
  QWidget* RechterTeil();
  void ZeilenZaehlen();
  void DateiGelesen(const QString& pfad);
  void BereichErkennen();
  void BereichZeigen();

  QPlainTextEdit* m1_ = nullptr;
  QLabel* zeilen_ = nullptr;
  QCheckBox* cbPlus_ = nullptr;
  QRadioButton* rg1a_ = nullptr;
  QRadioButton* rg1b_ = nullptr;
  QSpinBox* schrift_ = nullptr;
  QLineEdit* eAntGes_ = nullptr;
  QLineEdit* eAntmeine_ = nullptr;
  QLabel* lDatei_ = nullptr;   // right: the saved file
  QLabel* lDatei2_ = nullptr;  // file tab: the file read
  QComboBox* ersteSpalte_ = nullptr;
  QCheckBox* kopfzeile_ = nullptr;
  QLabel* vorschau_ = nullptr;
  TabellenAnsicht* g1_ = nullptr;
  TabellenAnsicht* g2_ = nullptr;
  Reihentabelle g1Daten_;   // the ticket's rows
  Tabelle g2Daten_{50, 6};  // a file's cells as they are
};
