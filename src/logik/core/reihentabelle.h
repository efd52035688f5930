// Rows as the program's row tables show them: column 0 "Reihe" with the row number, columns 1 to
// 5 "Z1" to "Z5"; the rows are kept as numbers and their texts made when shown.
#pragma once

#include <algorithm>
#include <vector>

#include <QStringList>

#include "core/reihe.h"
#include "core/tabelle.h"

class Reihentabelle : public TabellenDaten {
 public:
  Reihentabelle() = default;
  explicit Reihentabelle(std::vector<Reihe> r) : reihen(std::move(r)) {}
  // The rows shown: its own, or those a window keeps elsewhere (a generator's result).
  virtual const std::vector<Reihe>& Reihen() const { return reihen; }
  // At least `mindestens` data rows, the missing ones empty.
  int Zeilen() const override { return 1 + std::max(static_cast<int>(Reihen().size()), mindestens); }
  int Spalten() const override { return 6; }
  QString Zelle(int zeile, int spalte) const override;
  // As wide as the highest row number (at least `nummernMuster`) and the number 35.
  QString Muster(int spalte) const override;
  Zellbild Bild(int, int) const override { return bild; }
  // The row at a table row (1..), or nothing.
  const Reihe* ReiheAn(int zeile) const {
    const auto& r = Reihen();
    return zeile >= 1 && zeile <= static_cast<int>(r.size()) ? &r[static_cast<std::size_t>(zeile - 1)] : nullptr;
  }

  std::vector<Reihe> reihen;
  int mindestens = 0;
  int nummeriert = 0;  // empty rows up to this one still show their number
  Zellbild bild;       // the look of every data cell
  QString nummernMuster = QStringLiteral("99");
  QStringList kopf{QStringLiteral("Reihe"), QStringLiteral("Z1"), QStringLiteral("Z2"),
                   QStringLiteral("Z3"),    QStringLiteral("Z4"), QStringLiteral("Z5")};
};
