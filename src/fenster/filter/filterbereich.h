// The filter part of the random tip window and of the systems window: every filter with its values,
// the exact counts beside them (rows passing of all 324,632, draws of the period that would have
// passed), always the sentence that a filter changes which rows are played and not the chance of a
// row, and the named filter sets.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "filter/filter.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

class FilterBereich : public QWidget {
  Q_OBJECT
 public:
  explicit FilterBereich(QWidget* eltern = nullptr);

  Filtersatz Filter() const;
  void FilterSetzen(const Filtersatz& f);
  const Filterzahlen& Zahlen() const { return zahlen_; }
  // A bit per row of all 324,632 for the rows that pass now (after every draw of the history).
  std::vector<std::uint64_t> Durchlassen() const;
  QLabel* ZahlenLabel() const { return lZahlen_; }
  QComboBox* Saetze() const { return saetze_; }

  void SpeichernClick();
  void LadenClick();
  void LoeschenClick();

 signals:
  // The filters changed; the counts are the new ones.
  void Geaendert();

 private:
  void Neu();
  void SaetzeFuellen();
  QCheckBox* Schalter(const QString& text, const char* name);
  QSpinBox* Zahl(int von, int bis, int wert, const char* name);

  QCheckBox *cSumme_, *cSpanne_, *cUngerade_, *cNiedrig_, *cFolge_, *cPaare_, *cZehner_, *cEndziffern_, *cAusLetzter_, *cAusLetzten_,
      *cNie_, *cVier_, *cMit_, *cOhne_;
  QSpinBox *sSummeVon_, *sSummeBis_, *sSpanneVon_, *sSpanneBis_, *sFolge_, *sZehner_, *sEndziffern_, *sAusLetzter_, *sLetzteH_, *sLetzteN_,
      *sMit_, *sRueckblick_;
  std::array<QCheckBox*, 6> ungerade_{}, niedrig_{};
  std::array<QCheckBox*, 5> paare_{};
  QLineEdit *eMit_, *eOhne_;
  QLabel *lZahlen_, *lWahrheit_, *lWarnung_, *lEingabe_;
  QComboBox* saetze_;
  Filterzahlen zahlen_;
  bool setzt_ = false;
};

// The numbers of a list "3, 7, 19-28" for the filters; nothing when a part is no number of 1..35.
std::optional<Maske> FilterZahlenLesen(const QString& text);

// The rows passing the filters after every draw of the history.
std::vector<std::uint64_t> FilterDurchlass(const Filtersatz& f);
// The filter dialog of a window, beside it (not modal) and one at a time: the filters edited with
// their counts; "Übernehmen" hands them to `uebernehmen` and closes it. A dialog still open (kept
// in `offen`) comes to the front instead.
void FilterDialogZeigen(QPointer<QWidget>& offen, const Filtersatz& f, QWidget* eltern, std::function<void(const Filtersatz&)> uebernehmen);

// The line under a window's filter button: "Filter: keine", else the filters in short and how many
// rows pass (`durchlass` as from FilterDurchlass).
QString FilterZeile(const Filtersatz& f, const std::vector<std::uint64_t>& durchlass);
