/*
 * Computes how many leading blanks make a text look centred in a column, and puts them in front of
 * it.
 */
#include "zentrieren.h"

#include <cmath>

#include <QFont>
#include <QFontMetrics>

int ZentrierBlanks(int textBreite, int spaltenBreite, int blankBreite) {
  if (blankBreite <= 0) return 0;
  const double innen = std::nearbyint(0.8 * spaltenBreite);
  // Example: text 20, column 100 and blank 4 give innen 80 and (80 - 20) / 8 = 7.5, which rounds
  // to 8.
  const double n = std::nearbyint((innen - textBreite) / (2.0 * blankBreite));
  return n > 0 ? static_cast<int>(n) : 0;
}

QString Zentriert(const QString& text, int spaltenBreite, const QFont& schrift) {
  const QFontMetrics fm(schrift);
  const int n = ZentrierBlanks(fm.horizontalAdvance(text), spaltenBreite, fm.horizontalAdvance(QLatin1Char(' ')));
  return QString(n, QLatin1Char(' ')) + text;
}
