// The window "Systeme": reduced systems of the player's numbers with a proven guarantee, beside
// the best known size; the guarantee of any ticket and what its rows win over every possible draw.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <QMainWindow>
#include <QPointer>

#include "core/reihentabelle.h"
#include "filter/filter.h"
#include "systeme/gewinnverteilung.h"
#include "systeme/systeme.h"

class QAbstractButton;
class QChartView;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TabellenAnsicht;
class Zahlenfeld;

// The system's rows, the bankers light green.
class SystemTabelle : public Reihentabelle {
 public:
  SystemTabelle() { nummernMuster = QStringLiteral("32463"); }
  Zellbild Bild(int zeile, int spalte) const override;
  Maske bank = 0;
};

// The guarantee table: m drawn among the numbers, the subsets, the sure hits, the shares with 3,
// 4 and 5 hits.
class GarantieTafel : public TabellenDaten {
 public:
  int Zeilen() const override { return 1 + static_cast<int>(zeilen.size()); }
  int Spalten() const override { return 6; }
  QString Zelle(int zeile, int spalte) const override;
  QString Muster(int spalte) const override;
  std::vector<GarantieZeile> zeilen;
};

class TFSysteme : public QMainWindow {
  Q_OBJECT
 public:
  TFSysteme();
  ~TFSysteme() override;
  // Registers how the window is made under its name "FSysteme".
  static void Registrieren();

  // A ticket's (or a CSV file's) rows: their guarantee and their wins, as for a built system.
  void ScheinLaden(const QString& pfad);

  void ZahlKlick(int n);
  void StartClick();
  void FertigClick();
  void LadenClick();
  void KopierenClick();
  void HauptfensterClick();

  bool Laeuft() const { return faden_.joinable(); }
  Maske Zahlen() const { return zahlen_; }
  Maske Bank() const { return bank_; }
  const std::vector<Reihe>& Reihen() const { return tabelle_.reihen; }
  const std::optional<Systemergebnis>& Ergebnis() const { return ergebnis_; }
  const std::optional<Gewinnverteilung>& Verteilung() const { return verteilung_; }
  const GarantieTafel& Garantie() const { return garantie_; }
  QLabel* Beweiszeile() const { return lBeweis_; }
  QLabel* Groesse() const { return lGroesse_; }
  const Filtersatz& AktiveFilter() const { return filter_; }
  void FilterClick();
  void FilterSetzen(const Filtersatz& f);

 signals:
  // A search ended (its result shown) or a ticket's rows were checked.
  void Fertig();

 protected:
  void closeEvent(QCloseEvent* ereignis) override;

 private:
  QWidget* ZahlenPanel();
  QWidget* GarantiePanel();
  QWidget* ErgebnisPanel();
  QWidget* PruefPanel();
  void ZahlenZeigen();
  void WennAnpassen();
  void Sperren(bool laeuft);
  void SucheBeendet(Systemergebnis e, Systemauftrag a);
  // Shows rows: the table, the guarantee over `ueber`, the win distribution and the history.
  void ReihenZeigen(std::vector<Reihe> reihen, Maske ueber, const QString& woher);
  void VerteilungZeigen();
  void Anhalten();

  Maske zahlen_ = 0, bank_ = 0;
  std::optional<Systemergebnis> ergebnis_;
  std::optional<Gewinnverteilung> verteilung_;
  std::atomic<bool> abbrechen_{false};
  std::thread faden_;

  Zahlenfeld* feld_ = nullptr;
  QRadioButton* rZahlen_ = nullptr;
  QRadioButton* rBank_ = nullptr;
  QLabel* lAuswahl_ = nullptr;
  QComboBox* cbRichtige_ = nullptr;
  QComboBox* cbWenn_ = nullptr;
  QSpinBox* sbSekunden_ = nullptr;
  QPushButton* bStart_ = nullptr;
  QPushButton* bFertig_ = nullptr;
  QProgressBar* pbSuche_ = nullptr;
  QLabel* lStand_ = nullptr;
  QLabel* lTitel_ = nullptr;
  QLabel* lBeweis_ = nullptr;
  QLabel* lGroesse_ = nullptr;
  QLabel* lDatei_ = nullptr;
  TabellenAnsicht* raster_ = nullptr;
  SystemTabelle tabelle_;
  QList<QAbstractButton*> ausgabeKnoepfe_;
  QTabWidget* reiter_ = nullptr;
  TabellenAnsicht* garantieRaster_ = nullptr;
  GarantieTafel garantie_;
  QLabel* lGarantie_ = nullptr;
  QChartView* diagramm_ = nullptr;
  QLabel* lVerteilung_ = nullptr;
  Filtersatz filter_;
  QPointer<QWidget> filterDialog_;  // open beside the window, one at a time
  QLabel* lFilter_ = nullptr;
};
