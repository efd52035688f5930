/*
 * Converts between number masks, ascending number lists and rows, and checks raw values into rows;
 * Reihe::Aus is the one path that validates, while AusMaske takes its mask as it is and the vector
 * helpers feed the engines that count with sets.
 */
#include "core/reihe.h"

#include <QStringList>

std::vector<int> MaskeAlsZahlen(Maske m) {
  std::vector<int> z;
  // Each pass takes the lowest set bit and clears it, so the numbers come out ascending: the mask
  // 0b10100 gives 3, then 5.
  for (; m; m &= m - 1) z.push_back(std::countr_zero(m) + 1);
  return z;
}

QString MaskeAlsText(Maske m, QChar trenner) {
  QStringList t;
  for (int n : MaskeAlsZahlen(m)) t << QString::number(n);
  return t.join(trenner);
}

QString Reihenfehler::Text() const {
  static const char* const woerter[] = {"keine", "eine", "zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun", "zehn"};
  switch (art) {
    case Art::Anzahl:
      // Counts from 0 to 10 are spelled out, singular only for one; any other count, a negative
      // one too, is given in digits.
      if (anzahl >= 0 && anzahl <= 10)
        return QStringLiteral("%1 %2 statt fünf")
            .arg(QString::fromUtf8(woerter[anzahl]), anzahl == 1 ? QStringLiteral("Zahl") : QStringLiteral("Zahlen"));
      return QStringLiteral("%1 Zahlen statt fünf").arg(anzahl);
    case Art::Bereich: return QStringLiteral("die %1. Zahl, %2, liegt nicht zwischen 1 und %3").arg(stelle).arg(wert).arg(MaxZahl);
    case Art::Doppelt: return QStringLiteral("die %1. und die %2. Zahl sind gleich").arg(stelle).arg(zweite);
  }
  return {};
}

std::optional<Reihe> Reihe::Aus(std::span<const long long> werte, Reihenfehler* fehler) {
  auto nein = [fehler](Reihenfehler f) -> std::optional<Reihe> {
    if (fehler) *fehler = f;
    return std::nullopt;
  };
  // A wrong count is reported before any value is looked at.
  if (werte.size() != ZahlenJeReihe) return nein({Reihenfehler::Art::Anzahl, static_cast<int>(werte.size())});
  // Every value in its range first, then two equal ones (the first pair by its first position).
  Reihe r;
  for (std::size_t i = 0; i < werte.size(); ++i) {
    if (werte[i] < 1 || werte[i] > MaxZahl) return nein({Reihenfehler::Art::Bereich, 0, static_cast<int>(i) + 1, 0, werte[i]});
    r.zahlen_[i] = static_cast<std::uint8_t>(werte[i]);
  }
  // Duplicates are looked for only once every value passed the range test, so a row with both
  // faults reports Bereich; for 3,9,9,3,1 the pair found is positions 1 and 4.
  for (std::size_t p = 0; p + 1 < werte.size(); ++p)
    for (std::size_t q = p + 1; q < werte.size(); ++q)
      if (werte[p] == werte[q]) return nein({Reihenfehler::Art::Doppelt, 0, static_cast<int>(p) + 1, static_cast<int>(q) + 1});
  return r;
}

std::optional<Reihe> Reihe::Aus(std::initializer_list<int> werte, Reihenfehler* fehler) {
  std::vector<long long> w(werte.begin(), werte.end());
  return Aus(std::span<const long long>(w), fehler);
}

Reihe Reihe::AusMaske(Maske m) {
  Reihe r;
  std::size_t i = 0;
  // Takes at most ZahlenJeReihe of the lowest members without any check; with fewer members the
  // remaining numbers stay 0.
  for (; m && i < r.zahlen_.size(); m &= m - 1) r.zahlen_[i++] = static_cast<std::uint8_t>(std::countr_zero(m) + 1);
  return r;
}

TZahlenMenge Reihe::AlsMenge() const {
  TZahlenMenge m;
  for (std::uint8_t z : zahlen_) m.Einschliessen(z);
  return m;
}

QString Reihe::Text(QChar trenner) const {
  QString t;
  for (std::size_t i = 0; i < zahlen_.size(); ++i) {
    if (i) t += trenner;
    t += QString::number(zahlen_[i]);
  }
  return t;
}

std::vector<Maske> ReihenAlsMasken(const std::vector<Reihe>& reihen) {
  std::vector<Maske> m;
  m.reserve(reihen.size());
  for (const Reihe& r : reihen) m.push_back(r.AlsMaske());
  return m;
}

std::vector<Reihe> MaskenAlsReihen(const std::vector<Maske>& masken) {
  std::vector<Reihe> r;
  r.reserve(masken.size());
  for (Maske m : masken) r.push_back(Reihe::AusMaske(m));
  return r;
}
