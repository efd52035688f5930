/*
 * Computes binomial coefficients in two precisions and writes large counts in grouped decimal
 * form.
 */
#include "binomial.h"

#include <cmath>
#include <vector>

#include <QLocale>

std::int64_t NueberK(int n, int k) {
  if (k > n) return 0;
  if (k == n || k == 0) return 1;
  if (k < 0 || n < 0) return 0;
  // Symmetry keeps the loops at min(k, n - k) factors.
  const int m = std::min(k, n - k);
  std::vector<std::int32_t> zaehler, nenner;
  for (int i = 0; i < m; ++i) zaehler.push_back(n - i);
  for (int d = m; d >= 2; --d) nenner.push_back(d);
  // Each denominator factor divides the last numerator factor it divides, if any.
  for (auto& d : nenner)
    for (auto z = zaehler.rbegin(); z != zaehler.rend(); ++z)
      if (*z % d == 0) {
        *z /= d;
        // Once a denominator factor is set to 1, the rest of the inner loop only divides by 1. For
        // 35 over 5 the numerators 35, 34, 33, 32, 31 become 7, 34, 11, 4, 31, all denominators
        // become 1, and the product is 324632.
        d = 1;
      }
  // Signed 64-bit products, wrapping like the original's beyond n = 51.
  std::uint64_t p = 1, q = 1;
  for (auto z : zaehler) p *= static_cast<std::uint64_t>(z);
  for (auto d : nenner) q *= static_cast<std::uint64_t>(d);
  // The division by q handles denominator factors that found no numerator to divide; the quotient
  // is rounded to the nearest integer.
  const long double r = static_cast<long double>(static_cast<std::int64_t>(p)) / static_cast<long double>(static_cast<std::int64_t>(q));
  return static_cast<std::int64_t>(std::nearbyintl(r));
}

unsigned __int128 NueberKExakt(int n, int k) {
  if (n < 0 || k < 0 || k > n) return 0;
  k = std::min(k, n - k);
  unsigned __int128 r = 1;
  // Each step stays exact: the running value times (n - i), divided by (i + 1), is n over i + 1.
  for (int i = 0; i < k; ++i) r = r * static_cast<unsigned>(n - i) / static_cast<unsigned>(i + 1);
  return r;
}

QString GanzzahlGruppiert(unsigned __int128 wert) {
  QString ziffern;
  do {
    ziffern.prepend(QChar(u'0' + static_cast<char16_t>(wert % 10)));
    wert /= 10;
  } while (wert);
  const QString trenner = QLocale().groupSeparator();
  // Inserts a separator every three digits from the right: 324632 becomes 324, separator, 632.
  for (qsizetype i = ziffern.size() - 3; i > 0; i -= 3) ziffern.insert(i, trenner);
  return ziffern;
}
