#include "systeme/budget.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <queue>
#include <random>

#include <QLocale>

#include "core/zahltext.h"

namespace {
std::uint64_t Ueber(int n, int k) {
  if (k < 0 || n < 0 || k > n) return 0;
  std::uint64_t r = 1;
  for (int i = 1; i <= k; ++i) r = r * static_cast<std::uint64_t>(n - k + i) / static_cast<std::uint64_t>(i);
  return r;
}

// Subsets of the points 0..p-1 of one size, numbered in colexicographic order.
std::uint32_t Rang(const int* punkte, int anzahl) {
  std::uint64_t r = 0;
  for (int i = 0; i < anzahl; ++i) r += Ueber(punkte[i], i + 1);
  return static_cast<std::uint32_t>(r);
}

void Entrangieren(std::uint32_t rang, int anzahl, int p, int* punkte) {
  std::uint64_t r = rang;
  int oben = p - 1;
  for (int i = anzahl; i >= 1; --i) {
    while (Ueber(oben, i) > r) --oben;
    punkte[i - 1] = oben;
    r -= Ueber(oben, i);
    --oben;
  }
}

// The search's world after the bankers are taken out: p points, rows of k of them, groups of mm of
// them, a row serving a group with tt common points.
class Budgetwelt {
 public:
  Budgetwelt(int p, int k, int mm, int tt) : p_(p), k_(k), mm_(mm), tt_(tt) {
    gruppen_ = Ueber(p, mm);
    kandidaten_ = Ueber(p, k);
    for (int h = tt; h <= std::min(k, mm); ++h) jeReihe_ += Ueber(k, h) * Ueber(p - k, mm - h);
  }
  std::uint64_t Gruppen() const { return gruppen_; }
  std::uint64_t Kandidaten() const { return kandidaten_; }
  std::uint64_t JeReihe() const { return jeReihe_; }

  // Calls `tun` with the number of every group the row (a candidate's number) serves.
  template <class F>
  void Dienen(std::uint32_t reihe, F&& tun) const {
    int drin[5], draussen[35], n = 0;
    Entrangieren(reihe, k_, p_, drin);
    for (int x = 0, i = 0; x < p_; ++x)
      if (i < k_ && drin[i] == x)
        ++i;
      else
        draussen[n++] = x;
    int gruppe[5];
    for (int h = tt_; h <= std::min(k_, mm_); ++h) {
      // h of the row's points (a bit mask over them) and mm - h of the others (chosen in order).
      for (unsigned teil = 0; teil < (1u << k_); ++teil) {
        if (std::popcount(teil) != h) continue;
        const int rest = mm_ - h;
        int wahl[5];
        for (int j = 0; j < rest; ++j) wahl[j] = j;
        while (true) {
          int g = 0, a = 0, b = 0;
          // Merge the two ascending parts into one ascending group.
          int innen[5], ni = 0;
          for (int i = 0; i < k_; ++i)
            if (teil & (1u << i)) innen[ni++] = drin[i];
          while (a < ni || b < rest) {
            if (b >= rest || (a < ni && innen[a] < draussen[wahl[b]]))
              gruppe[g++] = innen[a++];
            else
              gruppe[g++] = draussen[wahl[b++]];
          }
          tun(Rang(gruppe, mm_));
          int j = rest - 1;
          while (j >= 0 && wahl[j] == n - rest + j) --j;
          if (j < 0) break;
          ++wahl[j];
          for (int l = j + 1; l < rest; ++l) wahl[l] = wahl[l - 1] + 1;
        }
      }
    }
  }

 private:
  int p_, k_, mm_, tt_;
  std::uint64_t gruppen_ = 0, kandidaten_ = 0, jeReihe_ = 0;
};

class Budgetwahl {
 public:
  explicit Budgetwahl(const Budgetwelt& welt) : w_(welt), zahl_(welt.Gruppen(), 0) {}
  std::uint64_t Gewinn(std::uint32_t reihe) const {
    std::uint64_t g = 0;
    w_.Dienen(reihe, [&](std::uint32_t gruppe) { g += zahl_[gruppe] == 0; });
    return g;
  }
  std::uint64_t Verlust(std::uint32_t reihe) const {
    std::uint64_t v = 0;
    w_.Dienen(reihe, [&](std::uint32_t gruppe) { v += zahl_[gruppe] == 1; });
    return v;
  }
  void Dazu(std::uint32_t reihe) {
    w_.Dienen(reihe, [&](std::uint32_t gruppe) { abgedeckt_ += zahl_[gruppe]++ == 0; });
    reihen_.push_back(reihe);
  }
  void Weg(std::size_t stelle) {
    w_.Dienen(reihen_[stelle], [&](std::uint32_t gruppe) { abgedeckt_ -= --zahl_[gruppe] == 0; });
    reihen_.erase(reihen_.begin() + static_cast<std::ptrdiff_t>(stelle));
  }
  bool Offen(std::uint32_t gruppe) const { return zahl_[gruppe] == 0; }
  std::uint64_t Abgedeckt() const { return abgedeckt_; }
  const std::vector<std::uint32_t>& Reihen() const { return reihen_; }

 private:
  const Budgetwelt& w_;
  std::vector<std::uint16_t> zahl_;
  std::vector<std::uint32_t> reihen_;
  std::uint64_t abgedeckt_ = 0;
};

// The plain greedy: each next row the one serving most groups still unserved (ties: the lower
// number), gains taken lazily (they only fall).
void Gierig(Budgetwahl& wahl, const Budgetwelt& welt, std::size_t reihen) {
  std::priority_queue<std::pair<std::uint64_t, std::int64_t>> schlange;  // (gain, -candidate)
  for (std::uint64_t c = 0; c < welt.Kandidaten(); ++c) schlange.emplace(welt.JeReihe(), -static_cast<std::int64_t>(c));
  while (wahl.Reihen().size() < reihen && !schlange.empty()) {
    auto [alt, c] = schlange.top();
    schlange.pop();
    const std::uint32_t kandidat = static_cast<std::uint32_t>(-c);
    const std::uint64_t jetzt = wahl.Gewinn(kandidat);
    if (jetzt == 0) continue;  // serves nothing any more, nor will it: gains only fall
    if (!schlange.empty() && jetzt < schlange.top().first) {
      schlange.emplace(jetzt, c);
      continue;
    }
    wahl.Dazu(kandidat);
  }
}

// The row `r` (k points, the first `fest` of them kept) made better one point at a time: the point
// whose exchange for an outside point raises the gain most goes, while one does.
std::uint32_t Verbessern(const Budgetwahl& wahl, int* r, int k, int p, int fest) {
  const auto rang = [&](const int* punkte) {
    int sortiert[5];
    for (int i = 0; i < k; ++i) {
      int j = i;
      for (; j > 0 && sortiert[j - 1] > punkte[i]; --j) sortiert[j] = sortiert[j - 1];
      sortiert[j] = punkte[i];
    }
    return Rang(sortiert, k);
  };
  std::uint32_t jetzt = rang(r);
  std::uint64_t gewinn = wahl.Gewinn(jetzt);
  for (bool besser = true; besser;) {
    besser = false;
    int besteStelle = -1, besterPunkt = -1;
    for (int i = fest; i < k; ++i)
      for (int x = 0; x < p; ++x) {
        if (std::find(r, r + k, x) != r + k) continue;
        const int alt = r[i];
        r[i] = x;
        const std::uint64_t g = wahl.Gewinn(rang(r));
        r[i] = alt;
        if (g > gewinn) gewinn = g, besteStelle = i, besterPunkt = x;
      }
    if (besteStelle >= 0) {
      r[besteStelle] = besterPunkt;
      jetzt = rang(r);
      besser = true;
    }
  }
  return jetzt;
}
}  // namespace

QString BudgetPruefen(const Systemauftrag& a, std::size_t reihen) {
  if (const auto fehler = AuftragPruefen(a)) return *fehler;
  if (reihen < 1) return QStringLiteral("Ein System hat mindestens eine Reihe.");
  if (reihen > 100000) return QStringLiteral("Mehr als 100.000 Reihen sind kein Budget mehr.");
  return {};
}

Budgetergebnis BudgetSystemBauen(const Systemauftrag& a, std::size_t reihen) {
  const auto anfang = std::chrono::steady_clock::now();
  Budgetergebnis e;
  const int b = std::popcount(a.bank);
  std::vector<int> punkte;  // the numbers that are no bankers
  for (int n = 1; n <= MaxZahl; ++n)
    if ((a.zahlen & ZahlAlsMaske(n)) && !(a.bank & ZahlAlsMaske(n))) punkte.push_back(n);
  const Budgetwelt welt(static_cast<int>(punkte.size()), ZahlenJeReihe - b, a.m - b, a.t - b);
  e.jeReihe = welt.JeReihe();
  e.schranke = std::min(1.0, static_cast<double>(reihen) * static_cast<double>(welt.JeReihe()) / static_cast<double>(welt.Gruppen()));
  reihen = static_cast<std::size_t>(std::min<std::uint64_t>(reihen, welt.Kandidaten()));

  Budgetwahl wahl(welt);
  Gierig(wahl, welt, reihen);
  e.gierig = wahl.Abgedeckt();

  // Then, for the time given: a row of the choice exchanged for the best of a sample of others (some
  // at random, some built around a group no row serves yet), when that serves no fewer groups.
  std::mt19937_64 zufall(a.suche.saat);
  // No choice of R rows serves more than R · g groups: a choice there is done.
  const std::uint64_t hoechstens = std::min<std::uint64_t>(welt.Gruppen(), static_cast<std::uint64_t>(reihen) * welt.JeReihe());
  const auto vorbei = [&] {
    if (a.suche.abbrechen && a.suche.abbrechen->load()) return true;
    if (wahl.Abgedeckt() >= hoechstens) return true;
    if (a.suche.fortschritt && e.schritte % 256 == 0) {
      const double zeit = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - anfang).count();
      a.suche.fortschritt(wahl.Reihen().size(),
                          a.suche.millisekunden > 0 ? std::min(1.0, zeit / (0.9 * static_cast<double>(a.suche.millisekunden))) : 0.0);
    }
    if (a.suche.schritte > 0) return e.schritte >= a.suche.schritte;
    if (a.suche.millisekunden <= 0) return e.schritte >= 2000;
    return std::chrono::steady_clock::now() - anfang >= std::chrono::milliseconds(a.suche.millisekunden * 9 / 10);
  };
  const int k = ZahlenJeReihe - b, p = static_cast<int>(punkte.size());
  const int tt = a.t - b, mm = a.m - b;
  while (!wahl.Reihen().empty() && !vorbei()) {
    ++e.schritte;
    const std::size_t stelle = zufall() % wahl.Reihen().size();
    const std::uint32_t alt = wahl.Reihen()[stelle];
    const std::uint64_t vorher = wahl.Abgedeckt();
    wahl.Weg(stelle);
    std::uint32_t beste = alt;
    std::uint64_t besterGewinn = wahl.Gewinn(alt);
    for (int versuch = 0; versuch < 64; ++versuch) {
      std::uint32_t kandidat;
      if (versuch % 2 == 0) {
        kandidat = static_cast<std::uint32_t>(zufall() % welt.Kandidaten());
      } else {
        // A group no row serves, and a row with tt of its points and the rest at random.
        std::uint32_t gruppe = 0;
        bool gefunden = false;
        for (int suche = 0; suche < 64 && !gefunden; ++suche) {
          gruppe = static_cast<std::uint32_t>(zufall() % welt.Gruppen());
          gefunden = wahl.Offen(gruppe);
        }
        if (!gefunden) continue;
        int g[5];
        Entrangieren(gruppe, mm, p, g);
        std::shuffle(g, g + mm, zufall);
        std::vector<bool> drin(static_cast<std::size_t>(p), false);
        int zahl = 0;
        for (int i = 0; i < std::min(tt, k); ++i, ++zahl) drin[static_cast<std::size_t>(g[i])] = true;
        while (zahl < k) {
          const auto x = static_cast<std::size_t>(zufall() % static_cast<std::uint64_t>(p));
          if (!drin[x]) drin[x] = true, ++zahl;
        }
        int r[5], n = 0;
        for (int i = 0; i < std::min(tt, k); ++i) r[n++] = g[i];
        for (int x = 0; x < p; ++x)
          if (drin[static_cast<std::size_t>(x)] && std::find(g, g + std::min(tt, k), x) == g + std::min(tt, k)) r[n++] = x;
        // The first such row of a step is improved point by point around the group's points: where
        // the rows so far leave room, that finds a row serving only groups no other row serves.
        if (versuch == 1) {
          kandidat = Verbessern(wahl, r, k, p, std::min(tt, k));
        } else {
          kandidat = Verbessern(wahl, r, k, p, k);  // sorted and ranked only
        }
      }
      if (std::find(wahl.Reihen().begin(), wahl.Reihen().end(), kandidat) != wahl.Reihen().end()) continue;
      const std::uint64_t gewinn = wahl.Gewinn(kandidat);
      if (gewinn > besterGewinn || (gewinn == besterGewinn && zufall() % 2 == 0)) {
        besterGewinn = gewinn;
        beste = kandidat;
      }
    }
    wahl.Dazu(beste);
    if (wahl.Abgedeckt() < vorher) {  // cannot happen: the old row is among the candidates
      wahl.Weg(wahl.Reihen().size() - 1);
      wahl.Dazu(alt);
    }
  }
  e.abgebrochen = a.suche.abbrechen && a.suche.abbrechen->load();

  // The rows as numbers, bankers in each; the share proven by counting every group.
  std::vector<Maske> masken;
  for (std::uint32_t r : wahl.Reihen()) {
    int x[5];
    Entrangieren(r, k, p, x);
    Maske m = a.bank;
    for (int i = 0; i < k; ++i) m |= ZahlAlsMaske(punkte[static_cast<std::size_t>(x[i])]);
    masken.push_back(m);
  }
  std::sort(masken.begin(), masken.end(), [](Maske x, Maske y) { return MaskeAlsZahlen(x) < MaskeAlsZahlen(y); });
  for (Maske m : masken) e.reihen.push_back(Reihe::AusMaske(m));
  e.beweis = GarantieBeweisen(masken, a.zahlen, a.bank, a.t, a.m);
  e.sekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
  return e;
}

QString AbdeckungsText(const Budgetergebnis& e, int t, int m, int v) {
  const QLocale de(QLocale::German, QLocale::Germany);
  return QStringLiteral("%1 Richtige in %2 % aller %3 Ihrer %4 Zahlen – %5 von %6 geprüft")
      .arg(t)
      .arg(de.toString(100.0 * e.Anteil(), 'f', 1))
      .arg(QString::fromUtf8(GruppenName(m)))
      .arg(v)
      .arg(Anzahl(e.beweis.abgedeckt), Anzahl(e.beweis.geprueft));
}

std::optional<std::uint64_t> VolleGarantie(const Systemauftrag& a) {
  if (a.bank != 0 || a.t != a.m) return std::nullopt;
  if (const auto bekannt = BekanntBeste(std::popcount(a.zahlen), a.t)) return bekannt->bekannt;
  return std::nullopt;
}
