// The set-cover local search with weights that makes covering designs smaller.
#pragma once

#include <array>
#include <vector>

#include "systeme/suchgrund.h"

namespace Suche {
// Set-cover local search with weights (after the row-weighting local search for the unicost set
// covering problem): the system keeps its size; each step takes out the block whose elements weigh
// least where it alone covers them (the oldest of equals, never the one just put in), then covers a
// random uncovered element with the block through it that covers the most uncovered weight; every
// element left uncovered weighs one more. A block taken out comes back only after one of its
// elements has changed between covered and uncovered (configuration checking). Losses are kept
// per block as they change: for each element the XOR of the slots of the blocks covering it names
// the one block when only one does.
class Mengenlauf {
 public:
  Mengenlauf(const Vorbereitung& p, const Elemente& el, std::uint64_t saat, const std::vector<Maske>& start)
      : p_(p), el_(el), zufall_(saat) {
    Uebernehmen(start);
  }
  void Uebernehmen(const std::vector<Maske>& system) {
    platz_.clear();
    verlust_.clear();
    seit_.clear();
    frei_.clear();
    cov_.assign(el_.anzahl, 0);
    xor_.assign(el_.anzahl, 0);
    gewicht_.assign(el_.anzahl, 1);
    wechsel_.assign(el_.anzahl, 0);
    offen_.Leeren(el_.anzahl);
    for (std::uint32_t r = 0; r < el_.anzahl; ++r)
      if (el_.erreichbar[r]) Offen(r);
    for (Maske b : system) Hinzufuegen(b);
    beste_ = system;
    zuletzt_ = UINT32_MAX;
    entfernt_.fill({0, 0});
    Entfernen(Leichtester(UINT32_MAX));
  }
  std::vector<Maske> Beste() const { return beste_; }
  std::int64_t Gemacht() const { return schritte_; }
  void Schritte(std::int64_t n, const Grenzen& g) {
    for (std::int64_t s = 0; s < n; ++s) {
      if ((s & 255) == 0 && g.Vorbei()) return;
      ++schritte_;
      if (offen_.empty()) {
        if (Anzahl() < beste_.size()) beste_ = Bloecke();
        Entfernen(Leichtester(UINT32_MAX));
        continue;
      }
      Entfernen(Leichtester(zuletzt_));
      const Maske t = el_.vertreter[offen_.Zufaellig(zufall_)];
      zuletzt_ = Hinzufuegen(BesterBlockDurch(t));
      bool gross = false;
      for (std::uint32_t r : offen_) gross |= ++gewicht_[r] > (1u << 30);
      if (gross) Halbieren();
    }
  }

 private:
  std::int64_t W(Maske s) const {
    const std::uint32_t r = el_.vonTeil[Teilmengen::Rang(s)];
    return cov_[r] == 0 ? gewicht_[r] : 0;
  }
  // Of the blocks through t, the one whose t-subsets weigh most among the uncovered (a t-subset of
  // an element counted once per t-subset). A block t u R gains h0 + sum of h1 over the points of R
  // + sum of h2 over the pairs of R, where h_i(C) is the weight of the t-subsets that take C from R
  // and the rest from t; no block of k <= 5 points has a t-subset with three points outside t
  // (t >= 3 leaves at most two outside, t <= 2 takes at most two of R).
  Maske BesterBlockDurch(Maske t) {
    if (!el_.einzeln) return BesterBlockGenau(t);
    const Gewichte g = GewichteDurch(t);
    Wahl wahl(*this);
    if (g.r <= 2)
      NaheBloecke(t, g, wahl);
    else
      WeiteBloecke(t, g, wahl);
    Maske beste = wahl.beste;
    if (beste == 0)  // every block near is barred: any block through t
      for (int i = 0; i < g.r; ++i) beste |= g.Punkt(i);
    return beste | t;
  }
  // The weights a block through t gains: h0 from t itself, h1 for each point outside, h2 for pairs.
  struct Gewichte {
    int tt = 0, r = 0, na = 0;
    int aus[Teilmengen::MaxPunkte] = {};
    std::int64_t h0 = 0;
    std::int64_t h1[Teilmengen::MaxPunkte] = {};
    Maske Punkt(int i) const { return Maske{1} << aus[i]; }
  };
  Gewichte GewichteDurch(Maske t) const {
    Gewichte g;
    g.tt = p_.e.t, g.r = p_.e.k - g.tt;
    g.na = Teilmengen::Punkte(p_.alle & ~t, g.aus);
    g.h0 = W(t);
    for (int i = 0; i < g.na; ++i) TeileVon(t, g.tt - 1, [&](Maske a) { g.h1[i] += W(a | g.Punkt(i)); });
    return g;
  }
  std::int64_t PaarGewicht(Maske t, const Gewichte& g, int i, int j) const {
    std::int64_t h = 0;
    if (g.tt >= 2) TeileVon(t, g.tt - 2, [&](Maske a) { h += W(a | g.Punkt(i) | g.Punkt(j)); });
    return h;
  }
  // The heaviest allowed block not barred, a random one of equals.
  struct Wahl {
    Mengenlauf& lauf;
    Maske beste = 0;
    std::int64_t wert = -1;
    std::uint32_t gleich = 0;
    explicit Wahl(Mengenlauf& l) : lauf(l) {}
    void Pruefen(Maske b, std::int64_t w) {
      if (w < wert || !lauf.p_.e.Erlaubt(b) || lauf.Gesperrt(b)) return;
      if (w > wert)
        wert = w, beste = b, gleich = 1;
      else if (lauf.zufall_.Unter(++gleich) == 0)
        beste = b;
    }
  };
  // Blocks with one or two points outside t (t >= 3).
  void NaheBloecke(Maske t, const Gewichte& g, Wahl& wahl) {
    for (int i = 0; i < g.na; ++i) {
      if (g.r == 1) {
        wahl.Pruefen(t | g.Punkt(i), g.h0 + g.h1[i]);
        continue;
      }
      for (int j = i + 1; j < g.na; ++j) wahl.Pruefen(t | g.Punkt(i) | g.Punkt(j), g.h0 + g.h1[i] + g.h1[j] + PaarGewicht(t, g, i, j));
    }
  }
  // Three or four points from outside (t = 2 or t = 1): the pair weights once in a table.
  void WeiteBloecke(Maske t, const Gewichte& g, Wahl& wahl) {
    const int na = g.na;
    paare_.assign(static_cast<std::size_t>(na * na), 0);
    for (int i = 0; i < na; ++i)
      for (int j = i + 1; j < na; ++j) paare_[static_cast<std::size_t>(i * na + j)] = PaarGewicht(t, g, i, j);
    auto P = [&](int i, int j) { return paare_[static_cast<std::size_t>(i * na + j)]; };
    for (int i = 0; i < na; ++i)
      for (int j = i + 1; j < na; ++j)
        for (int l = j + 1; l < na; ++l) {
          const std::int64_t drei = g.h0 + g.h1[i] + g.h1[j] + g.h1[l] + P(i, j) + P(i, l) + P(j, l);
          const Maske b = t | g.Punkt(i) | g.Punkt(j) | g.Punkt(l);
          if (g.r == 3) {
            wahl.Pruefen(b, drei);
            continue;
          }
          for (int q = l + 1; q < na; ++q) wahl.Pruefen(b | g.Punkt(q), drei + g.h1[q] + P(i, q) + P(j, q) + P(l, q));
        }
  }
  // The same where a block may hold several t-subsets of one element (orbits): each element counted
  // once, block by block.
  Maske BesterBlockGenau(Maske t) {
    Maske beste = 0;
    std::int64_t besterWert = -1;
    std::uint32_t gleich = 0;
    Teilmengen::JedeTeilmenge(p_.alle & ~t, p_.e.k - p_.e.t, [&](Maske rest) {
      const Maske b = t | rest;
      std::int64_t wert = 0;
      JedesElement(b, [&](std::uint32_t r) {
        if (cov_[r] == 0) wert += gewicht_[r];
      });
      if (wert < besterWert || !p_.e.Erlaubt(b) || Gesperrt(b)) return;
      if (wert > besterWert) {
        besterWert = wert, beste = b, gleich = 1;
      } else if (zufall_.Unter(++gleich) == 0) {
        beste = b;
      }
    });
    if (beste == 0) {
      int aus[Teilmengen::MaxPunkte];
      Teilmengen::Punkte(p_.alle & ~t, aus);
      for (int i = 0; i < p_.e.k - p_.e.t; ++i) beste |= Maske{1} << aus[i];
    }
    return beste | t;
  }
  // Calls f once for each element the block covers.
  template <class F>
  void JedesElement(Maske b, F&& f) const {
    std::uint32_t gesehen[16];
    int n = 0;
    TeileVon(b, p_.e.t, [&](Maske s) {
      const std::uint32_t r = el_.vonTeil[Teilmengen::Rang(s)];
      for (int i = 0; i < n; ++i)
        if (gesehen[i] == r) return;
      if (n < 16) gesehen[n++] = r;
      f(r);
    });
  }
  std::size_t Anzahl() const { return platz_.size() - frei_.size(); }
  std::vector<Maske> Bloecke() const {
    std::vector<Maske> b;
    for (Maske m : platz_)
      if (m) b.push_back(m);
    return b;
  }
  // A block taken out a short while ago, none of whose elements has changed since.
  bool Gesperrt(Maske b) const {
    for (const auto& eintrag : entfernt_) {
      if (eintrag.first != b) continue;
      const std::int64_t wann = eintrag.second;
      bool geaendert = false;
      JedesElement(b, [&](std::uint32_t r) { geaendert = geaendert || wechsel_[r] > wann; });
      return !geaendert;
    }
    return false;
  }
  std::uint32_t Hinzufuegen(Maske b) {
    std::uint32_t i;
    if (!frei_.empty()) {
      i = frei_.back();
      frei_.pop_back();
    } else {
      i = static_cast<std::uint32_t>(platz_.size());
      platz_.push_back(0);
      verlust_.push_back(0);
      seit_.push_back(0);
    }
    platz_[i] = b;
    verlust_[i] = 0;
    seit_[i] = schritte_;
    JedesElement(b, [&](std::uint32_t r) {
      const std::uint32_t vorher = xor_[r];
      xor_[r] ^= i + 1;
      const std::uint32_t c = ++cov_[r];
      if (!el_.erreichbar[r]) return;
      if (c == 1) {
        verlust_[i] += gewicht_[r];
        wechsel_[r] = schritte_;
        Zu(r);
      } else if (c == 2) {
        verlust_[vorher - 1] -= gewicht_[r];
      }
    });
    return i;
  }
  void Entfernen(std::uint32_t i) {
    if (i == UINT32_MAX) return;
    const Maske b = platz_[i];
    JedesElement(b, [&](std::uint32_t r) {
      xor_[r] ^= i + 1;
      const std::uint32_t c = --cov_[r];
      if (!el_.erreichbar[r]) return;
      if (c == 0) {
        wechsel_[r] = schritte_;
        Offen(r);
      } else if (c == 1) {
        verlust_[xor_[r] - 1] += gewicht_[r];
      }
    });
    platz_[i] = 0;
    verlust_[i] = 0;
    frei_.push_back(i);
    entfernt_[entfernPos_++ % entfernt_.size()] = {b, schritte_};
  }
  // The block whose elements weigh least where it alone covers them, the oldest of equals (not the
  // one just put in).
  std::uint32_t Leichtester(std::uint32_t ausser) const {
    if (Anzahl() <= 1) return UINT32_MAX;
    std::uint32_t wahl = UINT32_MAX;
    std::int64_t wenigste = INT64_MAX, aeltester = INT64_MAX;
    for (std::uint32_t i = 0; i < platz_.size(); ++i) {
      if (!platz_[i] || i == ausser) continue;
      if (verlust_[i] < wenigste || (verlust_[i] == wenigste && seit_[i] < aeltester))
        wenigste = verlust_[i], aeltester = seit_[i], wahl = i;
    }
    return wahl;
  }
  void Halbieren() {
    for (auto& w : gewicht_) w = (w + 1) / 2;
    std::fill(verlust_.begin(), verlust_.end(), 0);
    for (std::uint32_t r = 0; r < el_.anzahl; ++r)
      if (cov_[r] == 1 && el_.erreichbar[r]) verlust_[xor_[r] - 1] += gewicht_[r];
  }
  void Offen(std::uint32_t z) { offen_.Dazu(z); }
  void Zu(std::uint32_t z) { offen_.Weg(z); }

  const Vorbereitung& p_;
  const Elemente& el_;
  Zufall zufall_;
  std::vector<Maske> platz_;  // the blocks by slot, 0 where a slot is free
  std::vector<std::int64_t> verlust_, seit_;
  std::vector<std::uint32_t> frei_;
  std::vector<std::uint32_t> cov_, xor_, gewicht_;
  OffeneZiele offen_;
  std::vector<std::int64_t> wechsel_;  // the last step each element changed between covered and not
  std::vector<Maske> beste_;
  std::vector<std::int64_t> paare_;
  std::array<std::pair<Maske, std::int64_t>, 16> entfernt_{};  // recently taken out, with the step
  std::size_t entfernPos_ = 0;
  std::uint32_t zuletzt_ = UINT32_MAX;
  std::int64_t schritte_ = 0;
};

}  // namespace Suche
