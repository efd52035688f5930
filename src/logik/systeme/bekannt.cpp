/*
 * Reads the compiled-in table of best known covering sizes once into a map keyed by (v, t),
 * answers lookups from it, and computes two lower bounds, the Schönheim bound and a counting
 * bound, directly from the parameters.
 */
#include "systeme/bekannt.h"

#include <map>

#include <QStringList>

#include "core/teilmengen.h"
#include "systeme/bekannt_daten.h"

namespace {
const std::map<std::pair<int, int>, BekannteGroesse>& Tafel() {
  // A function-local static, so the text is parsed once, on the first call.
  static const std::map<std::pair<int, int>, BekannteGroesse> tafel = [] {
    std::map<std::pair<int, int>, BekannteGroesse> t;
    // Lines "v<TAB>t<TAB>best_known<TAB>lower_bound<TAB>schoenheim"; comments and the header skipped.
    for (const QString& zeile : QString::fromUtf8(BekannteDaten).split(QLatin1Char('\n'))) {
      const QStringList f = zeile.trimmed().split(QLatin1Char('\t'));
      // Lines with fewer than five tab-separated fields and lines starting with '#' are skipped.
      if (f.size() < 5 || zeile.startsWith(QLatin1Char('#'))) continue;
      bool ok[5];
      BekannteGroesse g{f[0].toInt(&ok[0]), f[1].toInt(&ok[1]), f[2].toULongLong(&ok[2]), f[3].toULongLong(&ok[3]),
                        f[4].toULongLong(&ok[4])};
      // Only lines whose five fields all parse as numbers are kept, so a header line drops out
      // here; a repeated (v, t) keeps the later line.
      if (ok[0] && ok[1] && ok[2] && ok[3] && ok[4]) t[{g.v, g.t}] = g;
    }
    return t;
  }();
  return tafel;
}
}  // namespace

std::optional<BekannteGroesse> BekanntBeste(int v, int t) {
  const auto i = Tafel().find({v, t});
  if (i == Tafel().end()) return std::nullopt;
  return i->second;
}

QString BekanntQuelle() {
  return QStringLiteral(
      "Die bekannt besten Größen reduzierter Systeme stammen aus dem La Jolla Covering Repository (Archiv vom 01.03.2026, "
      "Datensatz unter der Lizenz CC BY 4.0, DOI 10.5281/zenodo.19735294).");
}

std::uint64_t Schoenheim(int v, int k, int t) {
  // Inside out: ceil((v-t+1)/(k-t+1)), then ceil((v-i)/(k-i) * previous) for i = t-2 .. 0.
  std::uint64_t s = 1;
  // Example for C(7,5,2): at i = 1, ceil(6·1/4) = 2; at i = 0, ceil(7·2/5) = 3, so the bound is 3.
  for (int i = t - 1; i >= 0; --i) {
    const std::uint64_t z = static_cast<std::uint64_t>(v - i) * s, n = static_cast<std::uint64_t>(k - i);
    s = (z + n - 1) / n;
  }
  return s;
}

std::uint64_t Zaehlschranke(int v, int k, int m, int t) {
  const std::uint64_t ziele = Teilmengen::Binom(v, m);
  std::uint64_t je = 0;
  for (int i = t; i <= k && i <= m; ++i) je += Teilmengen::Binom(k, i) * Teilmengen::Binom(v - k, m - i);
  // Rounded-up division; when a block covers no target (je == 0), 0 is returned instead of
  // dividing.
  return je == 0 ? 0 : (ziele + je - 1) / je;
}
