// Simulated annealing (after Nurmela and Östergård): on the blocks of a system, whose cost is the
// number of targets left uncovered, kept current one move at a time; and on the base blocks of a
// group's orbits.
#pragma once

#include <cmath>
#include <vector>

#include "systeme/suchgrund.h"

namespace Suche {
// The blocks of one run and their coverage: how many blocks hold each t-subset, for a lotto design
// how many covered t-subsets each target holds, and the list of uncovered reachable targets.
class Zustand {
 public:
  explicit Zustand(const Vorbereitung& p) : p_(p) {}
  void Setzen(const std::vector<Maske>& bloecke) {
    bloecke_.clear();
    covT_.assign(p_.nT, 0);
    if (p_.lotto) cntZ_.assign(p_.nZ, 0);
    const std::uint32_t ziele = p_.lotto ? p_.nZ : p_.nT;
    offen_.Leeren(ziele);
    for (std::uint32_t z = 0; z < ziele; ++z)
      if (p_.erreichbar[z]) Offen(z);
    for (Maske b : bloecke) Hinzufuegen(b);
  }
  void Hinzufuegen(Maske b) {
    bloecke_.push_back(b);
    TeileVon(b, p_.e.t, [&](Maske s) { TDazu(s); });
  }
  void Entfernen(std::size_t i) {
    TeileVon(bloecke_[i], p_.e.t, [&](Maske s) { TWeg(s); });
    bloecke_[i] = bloecke_.back();
    bloecke_.pop_back();
  }
  // Replaces block i; returns the change of the cost.
  long Ersetzen(std::size_t i, Maske neu) {
    const Maske alt = bloecke_[i];
    const long vorher = static_cast<long>(offen_.size());
    TeileVon(neu, p_.e.t, [&](Maske s) {
      if (s & ~alt) TDazu(s);
    });
    TeileVon(alt, p_.e.t, [&](Maske s) {
      if (s & ~neu) TWeg(s);
    });
    bloecke_[i] = neu;
    return static_cast<long>(offen_.size()) - vorher;
  }
  std::size_t Kosten() const { return offen_.size(); }
  const std::vector<Maske>& Bloecke() const { return bloecke_; }
  Maske OffenesZiel(Zufall& z) const { return Teilmengen::AusRang(offen_.Zufaellig(z), p_.ZielGroesse()); }
  // How many t-subsets only block i holds (the targets it alone covers, for a covering design).
  int Allein(std::size_t i) const {
    int n = 0;
    TeileVon(bloecke_[i], p_.e.t, [&](Maske s) {
      const std::uint32_t r = Teilmengen::Rang(s);
      if (covT_[r] == 1 && p_.erreichbarT[r]) ++n;
    });
    return n;
  }

 private:
  void TDazu(Maske s) {
    const std::uint32_t r = Teilmengen::Rang(s);
    if (covT_[r]++ != 0) return;
    if (!p_.lotto) {
      if (p_.erreichbar[r]) Zu(r);
      return;
    }
    p_.ZieleMit(s, [&](Maske z) {
      const std::uint32_t rz = Teilmengen::Rang(z);
      if (cntZ_[rz]++ == 0 && p_.erreichbar[rz]) Zu(rz);
    });
  }
  void TWeg(Maske s) {
    const std::uint32_t r = Teilmengen::Rang(s);
    if (--covT_[r] != 0) return;
    if (!p_.lotto) {
      if (p_.erreichbar[r]) Offen(r);
      return;
    }
    p_.ZieleMit(s, [&](Maske z) {
      const std::uint32_t rz = Teilmengen::Rang(z);
      if (--cntZ_[rz] == 0 && p_.erreichbar[rz]) Offen(rz);
    });
  }
  void Offen(std::uint32_t z) { offen_.Dazu(z); }
  void Zu(std::uint32_t z) { offen_.Weg(z); }

  const Vorbereitung& p_;
  std::vector<Maske> bloecke_;
  std::vector<std::uint16_t> covT_;
  std::vector<std::uint8_t> cntZ_;
  OffeneZiele offen_;
};

// One annealing run: at its current size it moves one point of one block at a time so that an
// uncovered target becomes covered, accepts a move that uncovers more with a chance that falls
// with the temperature, and on reaching cost 0 keeps the system and drops the block that alone
// covers least.
class Lauf {
 public:
  Lauf(const Vorbereitung& p, std::uint64_t saat, const std::vector<Maske>& start) : p_(p), z_(p), zufall_(saat) { Uebernehmen(start); }
  void Uebernehmen(const std::vector<Maske>& system) {
    z_.Setzen(system);
    beste_ = system;
    temperatur_ = Anfang;
    KleinerMachen();
  }
  const std::vector<Maske>& Beste() const { return beste_; }
  std::int64_t Gemacht() const { return schritte_; }

  void Schritte(std::int64_t n, const Grenzen& g) {
    for (std::int64_t s = 0; s < n; ++s) {
      if ((s & 1023) == 0 && g.Vorbei()) return;
      ++schritte_;
      if (z_.Kosten() == 0) {
        if (z_.Bloecke().size() < beste_.size()) beste_ = z_.Bloecke();
        KleinerMachen();
        continue;
      }
      Schritt();
      if (++seitKuehlung_ >= Stufe()) Kuehlen();
    }
  }

 private:
  static constexpr double Anfang = 1.2, Faktor = 0.97, Frost = 0.08;

  void KleinerMachen() {
    const auto& b = z_.Bloecke();
    if (b.size() <= 1) return;
    std::size_t weg = 0;
    int wenigste = 1 << 30;
    for (std::size_t i = 0; i < b.size(); ++i) {
      const int a = z_.Allein(i);
      if (a < wenigste) wenigste = a, weg = i;
    }
    z_.Entfernen(weg);
    besteKosten_ = z_.Kosten();
  }
  std::int64_t Stufe() const { return static_cast<std::int64_t>(z_.Bloecke().size()) * p_.e.k * 8 + 500; }
  void Kuehlen() {
    seitKuehlung_ = 0;
    temperatur_ *= Faktor;
    // Frozen without reaching cost 0: warm up again and look elsewhere.
    if (temperatur_ < Frost) temperatur_ = Anfang;
  }
  // A random uncovered target, and of it (a lotto design) a random t-subset.
  Maske ZielTeil() {
    const Maske ziel = z_.OffenesZiel(zufall_);
    if (!p_.lotto) return ziel;
    int punkte[Teilmengen::MaxPunkte];
    Teilmengen::Punkte(ziel, punkte);
    const auto& lagen = Lagen().lagen[p_.e.m][p_.e.t];
    Maske t = 0;
    for (unsigned l = lagen[zufall_.Unter(static_cast<std::uint32_t>(lagen.size()))]; l; l &= l - 1)
      t |= Maske{1} << punkte[std::countr_zero(l)];
    return t;
  }
  // A block that holds t - 1 points of t (from a random place on), else one with the most.
  std::size_t BlockNahe(Maske t) {
    const auto& bloecke = z_.Bloecke();
    const std::size_t n = bloecke.size();
    const std::size_t anfang = zufall_.Unter(static_cast<std::uint32_t>(n));
    std::size_t wahl = anfang;
    int meiste = -1;
    for (std::size_t j = 0; j < n; ++j) {
      const std::size_t i = anfang + j < n ? anfang + j : anfang + j - n;
      const int c = std::popcount(bloecke[i] & t);
      if (c > meiste) {
        meiste = c, wahl = i;
        if (c == p_.e.t - 1) break;
      }
    }
    return wahl;
  }
  // The block with t: as many of its points outside t go (at random) as t lacks.
  Maske MitTeil(Maske alt, Maske t) {
    const Maske fehlt = t & ~alt;
    int frei[Teilmengen::MaxPunkte];
    int nFrei = Teilmengen::Punkte(alt & ~t, frei);
    Maske weg = 0;
    for (int f = std::popcount(fehlt); f > 0; --f) {
      const int j = static_cast<int>(zufall_.Unter(static_cast<std::uint32_t>(nFrei)));
      weg |= Maske{1} << frei[j];
      frei[j] = frei[--nFrei];
    }
    return (alt & ~weg) | fehlt;
  }
  void Schritt() {
    const Maske t = ZielTeil();
    const std::size_t wahl = BlockNahe(t);
    const Maske alt = z_.Bloecke()[wahl];
    const Maske neu = MitTeil(alt, t);
    if (!p_.e.Erlaubt(neu)) return;
    const long delta = z_.Ersetzen(wahl, neu);
    if (delta <= 0 || zufall_.Gleich() < std::exp(-static_cast<double>(delta) / temperatur_)) {
      if (z_.Kosten() < besteKosten_) besteKosten_ = z_.Kosten();
      return;
    }
    z_.Ersetzen(wahl, alt);
  }

  const Vorbereitung& p_;
  Zustand z_;
  Zufall zufall_;
  std::vector<Maske> beste_;
  double temperatur_ = Anfang;
  std::int64_t seitKuehlung_ = 0;
  std::int64_t schritte_ = 0;
  std::size_t besteKosten_ = 0;
};

// Annealing on the base blocks of a group's orbits (after Nurmela and Östergård): at its size it
// moves one point of one base block to a random other point and takes the move when it leaves no
// more elements uncovered, else with a chance that falls with the temperature; on covering all
// elements it keeps the base blocks and drops the one that alone covers least. Its moves are
// cheap and blind, so on the small problems of the orbits it reaches tight systems the set-cover
// search, which always covers the heaviest element next, walks past.
class Bahnlauf {
 public:
  Bahnlauf(const Vorbereitung& p, const Elemente& el, std::uint64_t saat, const std::vector<Maske>& start)
      : p_(p), el_(el), zufall_(saat), bloecke_(start), beste_(start), abdeckung_(el.anzahl, 0) {
    for (std::uint32_t r = 0; r < el_.anzahl; ++r) offen_ += el_.erreichbar[r];
    for (Maske b : bloecke_) Dazu(b);
    if (offen_ == 0) KleinerMachen();
  }
  const std::vector<Maske>& Beste() const { return beste_; }
  std::int64_t Gemacht() const { return schritte_; }

  void Schritte(std::int64_t n, const Grenzen& g) {
    if (bloecke_.empty()) return;
    const std::int64_t stufe = static_cast<std::int64_t>(bloecke_.size()) * p_.e.k * 200 + 5000;
    for (std::int64_t s = 0; s < n; ++s) {
      if ((s & 1023) == 0 && g.Vorbei()) return;
      ++schritte_;
      if (offen_ == 0) {
        if (bloecke_.size() < beste_.size()) beste_ = bloecke_;
        if (bloecke_.size() <= 1) return;
        KleinerMachen();
        continue;
      }
      Schritt();
      if (++seitKuehlung_ >= stufe) {
        seitKuehlung_ = 0;
        temperatur_ *= 0.99;
        if (temperatur_ < 0.05) temperatur_ = 1.0;  // frozen: warm up again and look elsewhere
      }
    }
  }

 private:
  template <class F>
  void Elemente_(Maske b, F&& f) const {
    TeileVon(b, p_.e.t, [&](Maske s) { f(el_.vonTeil[Teilmengen::Rang(s)]); });
  }
  void Dazu(Maske b) {
    Elemente_(b, [&](std::uint32_t x) {
      if (abdeckung_[x]++ == 0 && el_.erreichbar[x]) --offen_;
    });
  }
  void Weg(Maske b) {
    Elemente_(b, [&](std::uint32_t x) {
      if (--abdeckung_[x] == 0 && el_.erreichbar[x]) ++offen_;
    });
  }
  void KleinerMachen() {
    std::size_t weg = 0;
    int wenigste = INT32_MAX;
    for (std::size_t i = 0; i < bloecke_.size(); ++i) {
      int allein = 0;
      Elemente_(bloecke_[i], [&](std::uint32_t x) { allein += abdeckung_[x] == 1 && el_.erreichbar[x]; });
      if (allein < wenigste) wenigste = allein, weg = i;
    }
    Weg(bloecke_[weg]);
    bloecke_[weg] = bloecke_.back();
    bloecke_.pop_back();
  }
  void Schritt() {
    const std::size_t i = zufall_.Unter(static_cast<std::uint32_t>(bloecke_.size()));
    const Maske alt = bloecke_[i];
    int punkte[Teilmengen::MaxPunkte];
    const int n = Teilmengen::Punkte(alt, punkte);
    const int x = punkte[zufall_.Unter(static_cast<std::uint32_t>(n))];
    int y;
    do y = static_cast<int>(zufall_.Unter(static_cast<std::uint32_t>(p_.e.v)));
    while ((alt >> y) & 1);
    const Maske neu = (alt & ~(Maske{1} << x)) | (Maske{1} << y);
    const std::int64_t vorher = offen_;
    Weg(alt);
    Dazu(neu);
    const std::int64_t delta = offen_ - vorher;
    if (delta <= 0 || zufall_.Gleich() < std::exp(-static_cast<double>(delta) / temperatur_)) {
      bloecke_[i] = neu;
      return;
    }
    Weg(neu);
    Dazu(alt);
  }

  const Vorbereitung& p_;
  const Elemente& el_;
  Zufall zufall_;
  std::vector<Maske> bloecke_, beste_;
  std::vector<std::uint16_t> abdeckung_;
  std::int64_t offen_ = 0;
  double temperatur_ = 1.0;
  std::int64_t seitKuehlung_ = 0;
  std::int64_t schritte_ = 0;
};

}  // namespace Suche
