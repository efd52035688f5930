// The window "Systeme": reduced systems of the player's numbers with a proven guarantee, beside
// the best known size; the guarantee of any ticket and what its rows win over every possible draw.
// The search runs beside the window (Systemlauf); what is shown of rows comes from the logic
// (Reihenbefund); the window only shows it and asks.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QMainWindow>
#include <QPointer>

#include "core/reihentabelle.h"
#include "core/schein.h"
#include "filter/filter.h"
#include "systeme/befund.h"

class QAbstractButton;
class QCheckBox;
class QChartView;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class Hintergrundlauf;
class TabellenAnsicht;
class Zahlenfeld;

// The system's rows, the bankers light green.
class SystemTabelle : public Reihentabelle {
 public:
  SystemTabelle() { nummernMuster = QStringLiteral("32463"); }
  Zellbild Bild(int zeile, int spalte) const override;
  Maske bank = 0;
};

class Systemfenster : public QMainWindow {
  Q_OBJECT
 public:
  Systemfenster();
  ~Systemfenster() override;
  // Registers how the window is made under its name "FSysteme".
  static void Registrieren();

  // A ticket's (or a CSV file's, a spreadsheet's) rows: their guarantee and their wins, as for a
  // built system.
  void ScheinLaden(const QString& pfad);
  // Removes rows of a ticket file while every win from `richtige` hits on stays (0: the number of
  // hits chosen in the window), in the time set for the search; shows what remains with its proof.
  void ScheinVerkleinern(const QString& pfad, int richtige = 0);
  // The rows of a file, read beside the window; a file without rows or that cannot be read is
  // reported, and the answer then holds no ticket.
  Reihenladung ReihenEinlesen(const QString& pfad);

  void ZahlKlick(int n);
  void StartClick();
  void FertigClick();
  void LadenClick();
  void ReduzierenClick();
  void KopierenClick();
  void HauptfensterClick();
  void FilterClick();
  void FilterSetzen(const Filtersatz& f);

  bool Laeuft() const;
  Maske Zahlen() const { return zahlen_; }
  Maske Bank() const { return bank_; }
  const std::vector<Reihe>& Reihen() const { return tabelle_.reihen; }
  const std::optional<Systemergebnis>& Ergebnis() const { return ergebnis_; }
  const std::optional<Budgetergebnis>& Budgetsystem() const { return budgetErgebnis_; }
  // "höchstens R Reihen" instead of the full guarantee; 0: the full guarantee.
  void BudgetSetzen(int reihen);
  const std::optional<Gewinnverteilung>& Verteilung() const { return verteilung_; }
  const GarantieTafel& Garantie() const { return garantie_; }
  QLabel* Beweiszeile() const { return beweis_; }
  QLabel* Groesse() const { return groesse_; }
  const Filtersatz& AktiveFilter() const { return filter_; }

 signals:
  // A search ended (its result shown) or a ticket's rows were checked.
  void Fertig();

 protected:
  void closeEvent(QCloseEvent* ereignis) override;

 private:
  QWidget* ZahlenTeil();
  QWidget* GarantieTeil();
  QWidget* ReihenTeil();
  QWidget* PruefTeil();
  Systemauftrag Auftrag() const;
  // A ticket or CSV file of rows chosen in the open dialog; empty when none was.
  QString ScheinWaehlen(const QString& titel);
  void ZahlenZeigen();
  void WennAnpassen();
  void Sperren(bool laeuft);
  void SucheBeendet();
  // Shows rows: the table, the guarantee over `ueber`, the win distribution and the history.
  void ReihenZeigen(std::vector<Reihe> reihen, Maske ueber, const QString& woher);
  void VerteilungZeigen(const Reihenbefund& befund);

  Maske zahlen_ = 0, bank_ = 0;
  std::optional<Systemergebnis> ergebnis_;
  std::optional<Budgetergebnis> budgetErgebnis_;
  std::optional<Gewinnverteilung> verteilung_;
  Hintergrundlauf* lauf_ = nullptr;
  std::unique_ptr<Systemlauf> suche_;

  Zahlenfeld* feld_ = nullptr;
  QRadioButton* zahlenWahl_ = nullptr;
  QRadioButton* bankWahl_ = nullptr;
  QLabel* auswahl_ = nullptr;
  QComboBox* richtige_ = nullptr;
  QComboBox* wenn_ = nullptr;
  QSpinBox* sekunden_ = nullptr;
  QCheckBox* budgetWahl_ = nullptr;
  QSpinBox* budget_ = nullptr;
  QPushButton* start_ = nullptr;
  QPushButton* fertig_ = nullptr;
  QProgressBar* fortschritt_ = nullptr;
  QLabel* stand_ = nullptr;
  QLabel* titel_ = nullptr;
  QLabel* beweis_ = nullptr;
  QLabel* groesse_ = nullptr;
  QLabel* datei_ = nullptr;
  TabellenAnsicht* raster_ = nullptr;
  SystemTabelle tabelle_;
  QList<QAbstractButton*> ausgabeKnoepfe_;
  QTabWidget* reiter_ = nullptr;
  TabellenAnsicht* garantieRaster_ = nullptr;
  GarantieTafel garantie_;
  QLabel* garantieText_ = nullptr;
  QChartView* diagramm_ = nullptr;
  QLabel* verteilungText_ = nullptr;
  Filtersatz filter_;
  QPointer<QWidget> filterDialog_;  // open beside the window, one at a time
  QLabel* filterText_ = nullptr;
};
