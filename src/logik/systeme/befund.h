// What the program shows of a system and of any rows: the lines that say what a built system
// guarantees and how small it is, the guarantee table over the numbers, the wins over every
// possible draw and what the rows would have won in the history. The systems window shows it;
// the search that builds the system runs beside the window (Systemlauf).
#pragma once

#include <atomic>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "core/arbeitsstand.h"
#include "core/reihe.h"
#include "core/tabelle.h"
#include "evaluation/gewinnauswertung.h"
#include "systeme/beweis.h"
#include "systeme/budget.h"
#include "systeme/gewinnverteilung.h"
#include "systeme/systeme.h"

// A search for a system as a piece of work: the order, the smallest system so far while it runs,
// the result when it has ended. The progress is the share of its time in thousandths.
// With a budget of R rows it builds a system of at most R rows that serves as many groups as it
// finds instead of one with the full guarantee.
class Systemlauf {
 public:
  explicit Systemlauf(Systemauftrag auftrag, std::size_t budget = 0) : auftrag_(std::move(auftrag)), budget_(budget) {}
  void Ausfuehren(Arbeitsstand& stand);
  std::size_t BesteBisher() const { return beste_; }
  const Systemauftrag& Auftrag() const { return auftrag_; }
  const Systemergebnis& Ergebnis() const { return ergebnis_; }
  std::size_t Budget() const { return budget_; }
  const Budgetergebnis& Budgetsystem() const { return budgetErgebnis_; }

 private:
  Systemauftrag auftrag_;
  std::size_t budget_ = 0;
  std::atomic<std::size_t> beste_{0};
  Systemergebnis ergebnis_;
  Budgetergebnis budgetErgebnis_;
};

// "Garantie: 3 Richtige, wenn ... Beweis: alle 220 Dreiergruppen ..." of a built system.
QString SystemBeweisZeile(const Systemergebnis& e, const Systemauftrag& a);
// "29 Reihen statt 792 im Vollsystem; bekannt beste Größe: 29 Reihen."
QString SystemGroessenZeile(const Systemergebnis& e, const Systemauftrag& a);
// "Schranke: höchstens 52,6 % mit 20 Reihen; die volle Garantie braucht 133 Reihen (bekannt beste Größe)."
QString BudgetGroessenZeile(const Budgetergebnis& e, const Systemauftrag& a, std::size_t reihen);

// The guarantee, the wins over every possible draw and over the history of rows.
struct Reihenbefund {
  std::vector<Reihe> reihen;
  Maske ueber = 0;  // the numbers the guarantee is over
  std::vector<GarantieZeile> garantie;
  Gewinnverteilung verteilung;
  std::optional<AuswertungsErgebnis> historie;  // none without draws
  std::size_t ziehungen = 0;
  float preis = 0.5f;
};
Reihenbefund ReihenBefinden(std::vector<Reihe> reihen, Maske ueber, const std::vector<TGewZahlen>& historie, float preis);
// The numbers of all rows.
Maske ZahlenDerReihen(const std::vector<Reihe>& reihen);

// "Wie viele Richtige die 29 Reihen sicher bringen, wenn m der gezogenen Zahlen unter diesen 12
// Zahlen sind (…), und wie oft es mehr werden:"
QString GarantieEinleitung(const Reihenbefund& b);
// The chance of a win over every possible draw, of each class, the expected win against the stake,
// and the wins in the history.
QString VerteilungText(const Reihenbefund& b);

// The guarantee table: m drawn among the numbers, the subsets, the sure hits, the shares with 3, 4
// and 5 hits.
class GarantieTafel : public TabellenDaten {
 public:
  int Zeilen() const override { return 1 + static_cast<int>(zeilen.size()); }
  int Spalten() const override { return 6; }
  QString Zelle(int zeile, int spalte) const override;
  QString Muster(int spalte) const override;
  std::vector<GarantieZeile> zeilen;
};
