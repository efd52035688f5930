/*
 * Compares the draws with what fair draws would give. It computes the binomial 95 % band of a
 * number's count, the geometric 99 % absence limit, a symmetric pair co-occurrence matrix over a
 * period, and a chi-squared test of the 35 counts. The test scales its statistic by
 * FairnessKorrektur to account for drawing without replacement. Urteil turns a test result into a
 * German verdict, using PText for the p-value.
 */
#include "fairness.h"

#include <algorithm>
#include <cmath>

#include <QLocale>
#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/chi_squared.hpp>

Haeufigkeitsband BandFuer(int ziehungen) {
  Haeufigkeitsband b;
  // Zero or negative draw counts return the all-zero band.
  if (ziehungen <= 0) return b;
  b.erwartet = ziehungen * ZiehungsChance;
  // The smallest counts whose cumulative probability reaches 2.5 % and 97.5 %: fewer than unten
  // and more than oben each happen with at most 2.5 %, so at least 95 % lie within.
  const boost::math::binomial_distribution<double> verteilung(ziehungen, ZiehungsChance);
  // The quantile is only a starting point; the two loops move k to the smallest count whose
  // cumulative probability reaches anteil, whichever way the quantile was rounded.
  auto punkt = [&](double anteil) {
    int k = static_cast<int>(std::floor(boost::math::quantile(verteilung, anteil)));
    while (k > 0 && boost::math::cdf(verteilung, k - 1) >= anteil) --k;
    while (k < ziehungen && boost::math::cdf(verteilung, k) < anteil) ++k;
    return k;
  };
  b.unten = punkt(0.025);
  b.oben = punkt(0.975);
  return b;
}

// ln(0.01) / ln(6/7) = -4.605 / -0.1542 ≈ 29.87, so the result is 30.
int AusbleibenGrenze99() {
  // P(absence >= k) = (6/7)^k; the smallest k with at most 1 %.
  return static_cast<int>(std::ceil(std::log(0.01) / std::log(1.0 - ZiehungsChance)));
}

std::vector<std::array<int, MaxZahl>> PaarMatrix(int von, int bis) {
  std::vector<std::array<int, MaxZahl>> matrix(MaxZahl);
  const auto& mengen = GZMengen();
  const int n = static_cast<int>(mengen.size());
  // von and bis are clamped to the stored draws; a period outside them leaves the matrix all zero.
  for (int d = std::max(0, von); d <= bis && d < n; ++d) {
    int zahlen[MaxZahl];
    int k = 0;
    for (int z = 1; z <= MaxZahl; ++z)
      if (mengen[static_cast<std::size_t>(d)].Enthaelt(z)) zahlen[k++] = z - 1;
    for (int i = 0; i < k; ++i)
      for (int j = i + 1; j < k; ++j) {
        ++matrix[static_cast<std::size_t>(zahlen[i])][static_cast<std::size_t>(zahlen[j])];
        ++matrix[static_cast<std::size_t>(zahlen[j])][static_cast<std::size_t>(zahlen[i])];
      }
  }
  return matrix;
}

Fairnesstest FairnessTesten(const Zaehlung& anzahl, int ziehungen) {
  Fairnesstest t;
  t.ziehungen = ziehungen;
  // Below 35 draws the expected count is under 5. For example, 34 draws give 34/7 ≈ 4.9, so no
  // statistic is computed and p stays 1.
  if (ziehungen < MaxZahl) {
    t.zuKurz = true;
    return t;
  }
  const double erwartet = ziehungen * ZiehungsChance;
  for (int n = 1; n <= MaxZahl; ++n) {
    const double d = anzahl[static_cast<std::size_t>(n)] - erwartet;
    t.summe += d * d / erwartet;
  }
  t.statistik = t.summe * FairnessKorrektur;
  const boost::math::chi_squared_distribution<double> verteilung(t.freiheitsgrade);
  // The upper tail: the chance of a statistic at least this large under fair draws.
  t.p = boost::math::cdf(boost::math::complement(verteilung, t.statistik));
  return t;
}

// German decimal comma: 0.43 gives "0,43", 0.0042 gives "0,004", and 0.0004 gives "< 0,001".
QString PText(double p) {
  const QLocale de(QLocale::German, QLocale::Germany);
  if (p < 0.001) return QStringLiteral("< ") + de.toString(0.001, 'f', 3);
  return de.toString(p, 'f', p < 0.01 ? 3 : 2);
}

QString Urteil(const Fairnesstest& t) {
  const QString chancen = QStringLiteral(
      " Vergangene Häufigkeiten ändern nichts an den Chancen der nächsten Ziehung: jede Zahl kommt "
      "wieder mit der Wahrscheinlichkeit 1/7.");
  if (t.zuKurz)
    return QStringLiteral("Der Zeitraum ist mit %1 Ziehungen zu kurz für ein verlässliches Urteil; dafür braucht der Test mindestens 35.")
               .arg(t.ziehungen) +
           chancen;
  // Below 0.001 PText already supplies "<", so no "=" is added.
  const QString p = t.p < 0.001 ? QStringLiteral("p ") + PText(t.p) : QStringLiteral("p = ") + PText(t.p);
  QString urteil;
  if (t.p < 0.01)
    urteil = QStringLiteral("Die Häufigkeiten weichen auffällig von fairen Ziehungen ab (%1).").arg(p);
  else if (t.p < 0.05)
    urteil = QStringLiteral("Die Häufigkeiten weichen etwas von fairen Ziehungen ab, noch im Rahmen des Zufalls (%1).").arg(p);
  else
    urteil = QStringLiteral("Die Häufigkeiten sind mit fairen Ziehungen gut vereinbar (%1).").arg(p);
  return urteil + chancen;
}
