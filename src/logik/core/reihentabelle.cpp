/*
 * Makes each cell's text when it is asked for: the header from kopf, row numbers in column 0, a
 * row's numbers in columns 1 to 5.
 */
#include "core/reihentabelle.h"

QString Reihentabelle::Zelle(int zeile, int spalte) const {
  if (zeile == 0) return kopf.value(spalte);
  const Reihe* r = ReiheAn(zeile);
  if (spalte == 0 && (r || zeile <= nummeriert)) return QString::number(zeile);
  if (!r || spalte < 1 || spalte > ZahlenJeReihe) return {};
  return QString::number((*r)[spalte - 1]);
}

QString Reihentabelle::Muster(int spalte) const {
  // Number columns are sized for the widest value, 35.
  if (spalte != 0) return QStringLiteral("35");
  const QString nummer = QString::number(Reihen().size());
  return nummer.size() > nummernMuster.size() ? nummer : nummernMuster;
}
