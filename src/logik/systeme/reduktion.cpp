#include "systeme/reduktion.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <numeric>
#include <random>

#include "core/geld.h"
#include "core/kombiindex.h"
#include "core/zahltext.h"

namespace {
constexpr std::uint32_t AlleZiehungen = 324632;

// Every draw (five of 35) as a mask, by its index in lexicographic order.
const std::vector<Maske>& Ziehungsmasken() {
  static const std::vector<Maske> masken = [] {
    std::vector<Maske> m;
    m.reserve(AlleZiehungen);
    for (int a = 1; a <= MaxZahl; ++a)
      for (int b = a + 1; b <= MaxZahl; ++b)
        for (int c = b + 1; c <= MaxZahl; ++c)
          for (int d = c + 1; d <= MaxZahl; ++d)
            for (int e = d + 1; e <= MaxZahl; ++e)
              m.push_back(ZahlAlsMaske(a) | ZahlAlsMaske(b) | ZahlAlsMaske(c) | ZahlAlsMaske(d) | ZahlAlsMaske(e));
    return m;
  }();
  return masken;
}

// The draws in which a row has at least t hits: h of its numbers and 5 - h of the others.
std::vector<std::uint32_t> Gewinnziehungen(Maske reihe, int t, const KombiIndex& index) {
  std::vector<std::uint32_t> ziehungen;
  const std::vector<int> drin = MaskeAlsZahlen(reihe);
  std::vector<int> draussen;
  for (int n = 1; n <= MaxZahl; ++n)
    if (!(reihe & ZahlAlsMaske(n))) draussen.push_back(n);
  // Every subset of the row's numbers with at least t of them, each completed by every choice of
  // the rest from the other numbers.
  for (unsigned teil = 0; teil < 32; ++teil) {
    const int h = std::popcount(teil);
    if (h < t) continue;
    const int rest = ZahlenJeReihe - h;
    std::vector<int> wahl(static_cast<std::size_t>(rest));
    std::iota(wahl.begin(), wahl.end(), 0);
    const int n = static_cast<int>(draussen.size());
    while (true) {
      Maske m = 0;
      for (int i = 0; i < 5; ++i)
        if (teil & (1u << i)) m |= ZahlAlsMaske(drin[static_cast<std::size_t>(i)]);
      for (int w : wahl) m |= ZahlAlsMaske(draussen[static_cast<std::size_t>(w)]);
      const std::vector<int> zahlen = MaskeAlsZahlen(m);
      ziehungen.push_back(index(zahlen.data()));
      // The next choice of `rest` of the other numbers (lexicographic).
      int k = rest - 1;
      while (k >= 0 && wahl[static_cast<std::size_t>(k)] == n - rest + k) --k;
      if (k < 0) break;
      ++wahl[static_cast<std::size_t>(k)];
      for (int j = k + 1; j < rest; ++j) wahl[static_cast<std::size_t>(j)] = wahl[static_cast<std::size_t>(j - 1)] + 1;
    }
  }
  return ziehungen;
}

// The rows (each once) with their draws, and for each draw the rows that win in it.
struct Deckung {
  std::vector<std::vector<std::uint32_t>> ziehungen;  // by row
  std::vector<std::uint32_t> start;                   // by draw: its rows in `reihen`, from start[d] to start[d + 1]
  std::vector<std::uint32_t> reihen;

  Deckung(const std::vector<Maske>& masken, int t) {
    const KombiIndex index(ZahlenJeReihe);
    ziehungen.reserve(masken.size());
    std::vector<std::uint32_t> anzahl(AlleZiehungen + 1, 0);
    for (Maske m : masken) {
      ziehungen.push_back(Gewinnziehungen(m, t, index));
      for (std::uint32_t d : ziehungen.back()) ++anzahl[d + 1];
    }
    start.assign(AlleZiehungen + 1, 0);
    for (std::uint32_t d = 0; d < AlleZiehungen; ++d) start[d + 1] = start[d] + anzahl[d + 1];
    reihen.resize(start.back());
    std::vector<std::uint32_t> frei(start.begin(), start.end() - 1);
    for (std::uint32_t r = 0; r < ziehungen.size(); ++r)
      for (std::uint32_t d : ziehungen[r]) reihen[frei[d]++] = r;
  }
};

// A set of the rows with, for each draw, how many of its rows win in it.
class Auswahl {
 public:
  Auswahl(const Deckung& deckung, std::size_t reihen) : d_(deckung), drin_(reihen, false), zahl_(AlleZiehungen, 0) {}

  void Dazu(std::uint32_t r) {
    drin_[r] = true;
    ++groesse_;
    for (std::uint32_t z : d_.ziehungen[r])
      if (zahl_[z]++ == 0) --offen_;
  }
  void Weg(std::uint32_t r) {
    drin_[r] = false;
    --groesse_;
    for (std::uint32_t z : d_.ziehungen[r])
      if (--zahl_[z] == 0) {
        ++offen_;
        offeneListe_.push_back(z);
      }
  }
  // Whether every draw of the row has another winning row in the set.
  bool Ueberfluessig(std::uint32_t r) const {
    for (std::uint32_t z : d_.ziehungen[r])
      if (zahl_[z] < 2) return false;
    return true;
  }
  // Rows added, the one that wins in most draws without a winning row first, until there is none.
  // Each row's count of such draws is kept up to date as draws get their row.
  void GierigAuffuellen(std::mt19937_64& zufall) {
    std::vector<std::uint32_t> gewinn(drin_.size(), 0);
    for (std::uint32_t z : offeneListe_)
      if (zahl_[z] == 0 && !gezaehlt(z))
        for (std::uint32_t i = d_.start[z]; i < d_.start[z + 1]; ++i) ++gewinn[d_.reihen[i]];
    for (std::uint32_t z : offeneListe_) markiert_[z] = false;
    offeneListe_.clear();
    while (offen_ > 0) {
      std::uint32_t beste = 0, besterGewinn = 0, gleiche = 0;
      for (std::uint32_t r = 0; r < gewinn.size(); ++r) {
        if (drin_[r] || gewinn[r] == 0 || gewinn[r] < besterGewinn) continue;
        if (gewinn[r] > besterGewinn) {
          besterGewinn = gewinn[r];
          beste = r;
          gleiche = 1;
        } else if (zufall() % ++gleiche == 0) {
          beste = r;
        }
      }
      if (besterGewinn == 0) break;  // cannot happen: every draw counted has a row of the ticket
      // The draws the row now covers are no longer open for any of their rows.
      for (std::uint32_t z : d_.ziehungen[beste])
        if (zahl_[z] == 0)
          for (std::uint32_t i = d_.start[z]; i < d_.start[z + 1]; ++i) --gewinn[d_.reihen[i]];
      Dazu(beste);
    }
  }
  // Removes rows that are not needed, in a random order; returns how many.
  std::size_t Ausduennen(std::mt19937_64& zufall) {
    std::vector<std::uint32_t> mitglieder = Mitglieder();
    std::shuffle(mitglieder.begin(), mitglieder.end(), zufall);
    std::size_t weg = 0;
    for (std::uint32_t r : mitglieder)
      if (Ueberfluessig(r)) {
        Weg(r);
        ++weg;
      }
    offeneListe_.clear();
    return weg;
  }
  std::vector<std::uint32_t> Mitglieder() const {
    std::vector<std::uint32_t> m;
    for (std::uint32_t r = 0; r < drin_.size(); ++r)
      if (drin_[r]) m.push_back(r);
    return m;
  }
  std::size_t Groesse() const { return groesse_; }
  void OffenZaehlen() {
    offen_ = 0;
    offeneListe_.clear();
    for (std::uint32_t z = 0; z < AlleZiehungen; ++z)
      if (d_.start[z + 1] > d_.start[z] && zahl_[z] == 0) {
        ++offen_;
        offeneListe_.push_back(z);
      }
  }

 private:
  const Deckung& d_;
  std::vector<bool> drin_;
  std::vector<std::uint16_t> zahl_;
  std::vector<std::uint32_t> offeneListe_;
  std::vector<bool> markiert_ = std::vector<bool>(AlleZiehungen, false);
  // Whether an open draw was counted already (the list can name a draw twice); marks it.
  bool gezaehlt(std::uint32_t z) {
    if (markiert_[z]) return true;
    markiert_[z] = true;
    return false;
  }
  std::size_t groesse_ = 0;
  std::int64_t offen_ = 0;
};
}  // namespace

QString ReduktionPruefen(const Reduktionsauftrag& a) {
  if (a.reihen.empty()) return QStringLiteral("Der Schein hat keine Reihen.");
  if (a.t < 2 || a.t > ZahlenJeReihe) return QStringLiteral("Behalten lassen sich die Gewinne ab 2 bis 5 Richtigen.");
  if (a.reihen.size() > 100000) return QStringLiteral("Reduzieren lässt sich ein Schein von höchstens 100.000 Reihen.");
  return {};
}

std::vector<std::size_t> EinzelnReduzieren(const std::vector<Maske>& reihen, int t) {
  const Deckung deckung(reihen, t);
  Auswahl auswahl(deckung, reihen.size());
  for (std::uint32_t r = 0; r < reihen.size(); ++r) auswahl.Dazu(r);
  std::vector<std::size_t> bleiben;
  for (std::uint32_t r = 0; r < reihen.size(); ++r)
    if (auswahl.Ueberfluessig(r))
      auswahl.Weg(r);
    else
      bleiben.push_back(r);
  return bleiben;
}

bool ReduktionBeweisen(const std::vector<Maske>& vorher, const std::vector<Maske>& nachher, int t, std::uint64_t* gewinnZiehungen) {
  std::uint64_t gewinn = 0;
  bool gut = true;
  for (Maske z : Ziehungsmasken()) {
    const bool vorherGewinn = std::any_of(vorher.begin(), vorher.end(), [&](Maske r) { return std::popcount(r & z) >= t; });
    if (!vorherGewinn) continue;
    ++gewinn;
    if (!std::any_of(nachher.begin(), nachher.end(), [&](Maske r) { return std::popcount(r & z) >= t; })) gut = false;
  }
  if (gewinnZiehungen) *gewinnZiehungen = gewinn;
  return gut;
}

Reduktionsergebnis ScheinReduzieren(const Reduktionsauftrag& a) {
  const auto anfang = std::chrono::steady_clock::now();
  Reduktionsergebnis e;
  e.vorher = a.reihen.size();
  const std::vector<Maske> alle = ReihenAlsMasken(a.reihen);
  // Each row once: a second copy of a row never wins anything the first does not.
  std::vector<Maske> einmal;
  std::vector<std::size_t> erstePlatz;
  for (std::size_t i = 0; i < alle.size(); ++i)
    if (std::find(einmal.begin(), einmal.end(), alle[i]) == einmal.end()) {
      einmal.push_back(alle[i]);
      erstePlatz.push_back(i);
    }
  const Deckung deckung(einmal, a.t);

  // The plain method over the ticket as it stands, for comparison and as the floor of what is
  // handed out (of two copies of a row it keeps one at most).
  std::vector<std::uint32_t> beste;
  for (std::size_t i : EinzelnReduzieren(alle, a.t))
    beste.push_back(static_cast<std::uint32_t>(std::find(einmal.begin(), einmal.end(), alle[i]) - einmal.begin()));
  e.einzeln = beste.size();

  // The search: a greedy cover from nothing, then again and again a few rows taken out, the draws
  // they leave without a win covered greedily and rows that are not needed removed; a set no larger
  // than before is kept.
  std::mt19937_64 zufall(a.suche.saat);
  Auswahl aktuell(deckung, einmal.size());
  aktuell.OffenZaehlen();
  aktuell.GierigAuffuellen(zufall);
  aktuell.Ausduennen(zufall);
  if (aktuell.Groesse() < beste.size()) beste = aktuell.Mitglieder();
  const auto vorbei = [&] {
    if (a.suche.abbrechen && a.suche.abbrechen->load()) return true;
    if (a.suche.schritte > 0) return e.schritte >= a.suche.schritte;
    if (a.suche.millisekunden <= 0) return e.schritte >= 2000;
    // The proof over all draws comes after the search, within the time too.
    return std::chrono::steady_clock::now() - anfang >= std::chrono::milliseconds(a.suche.millisekunden * 88 / 100);
  };
  while (!vorbei() && aktuell.Groesse() > 1) {
    ++e.schritte;
    std::vector<std::uint32_t> mitglieder = aktuell.Mitglieder();
    const std::vector<std::uint32_t> vorherMitglieder = mitglieder;
    const std::size_t vorherGroesse = aktuell.Groesse();
    const std::size_t heraus = 1 + zufall() % std::min<std::size_t>(3, mitglieder.size());
    std::shuffle(mitglieder.begin(), mitglieder.end(), zufall);
    for (std::size_t i = 0; i < heraus; ++i) aktuell.Weg(mitglieder[i]);
    aktuell.GierigAuffuellen(zufall);
    aktuell.Ausduennen(zufall);
    if (aktuell.Groesse() > vorherGroesse) {
      // Worse: back to the set before.
      for (std::uint32_t r : aktuell.Mitglieder()) aktuell.Weg(r);
      for (std::uint32_t r : vorherMitglieder) aktuell.Dazu(r);
      aktuell.OffenZaehlen();
    } else if (aktuell.Groesse() < beste.size()) {
      beste = aktuell.Mitglieder();
    }
    if (a.suche.fortschritt && e.schritte % 64 == 0) {
      const double anteil = a.suche.millisekunden > 0
                                ? std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - anfang).count() /
                                      static_cast<double>(a.suche.millisekunden)
                                : 0.0;
      a.suche.fortschritt(beste.size(), std::min(1.0, anteil));
    }
  }
  e.abgebrochen = a.suche.abbrechen && a.suche.abbrechen->load();

  // The rows in the ticket's order, proven over all draws by a count of its own.
  std::sort(beste.begin(), beste.end());
  std::vector<Maske> nachher;
  for (std::uint32_t r : beste) {
    e.behalten.push_back(erstePlatz[r]);
    nachher.push_back(einmal[r]);
  }
  e.bewiesen = ReduktionBeweisen(alle, nachher, a.t, &e.gewinnZiehungen);
  e.geprueft = AlleZiehungen;
  if (!e.bewiesen) {
    e.behalten.resize(alle.size());
    std::iota(e.behalten.begin(), e.behalten.end(), std::size_t{0});
  }
  for (std::size_t i : e.behalten) e.reihen.push_back(a.reihen[i]);
  e.sekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
  return e;
}

QString ReduktionText(const Reduktionsergebnis& e, int t, double preisJeReihe) {
  const std::size_t weg = e.vorher - e.reihen.size();
  const Geld gespart = Geld::AusZahl(static_cast<long double>(preisJeReihe) * static_cast<long double>(weg));
  QString text = QStringLiteral("Von %1 Reihen bleiben %2 (%3 entfernt, %4 weniger Einsatz je Ziehung).")
                     .arg(Anzahl(e.vorher), Anzahl(e.reihen.size()), Anzahl(weg), GeldAlsWaehrung(gespart));
  if (e.bewiesen)
    text += QStringLiteral(
                " Beweis: alle %1 möglichen Ziehungen geprüft – jede der %2 Ziehungen mit mindestens %3 Richtigen im Schein hat sie "
                "auch in einer verbliebenen Reihe.")
                .arg(Anzahl(e.geprueft), Anzahl(e.gewinnZiehungen))
                .arg(t);
  else
    text += QStringLiteral(" Der Beweis ist misslungen; der Schein bleibt, wie er ist.");
  return text;
}
