#include "systeme/suche.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <numeric>
#include <optional>

#include "systeme/bahnen.h"
#include "systeme/gierig.h"
#include "systeme/gluehen.h"
#include "systeme/mengenlauf.h"

namespace Suche {
namespace {
// One run: the set-cover search for a covering design, annealing for a lotto design (whose targets
// are too many to weigh one by one).
class Verfahren {
 public:
  Verfahren(const Vorbereitung& p, const std::shared_ptr<const Elemente>& el, std::uint64_t saat, const std::vector<Maske>& start,
            bool gluehen)
      : el_(el) {
    if (p.lotto || gluehen)
      sa_.emplace(p, saat, start);
    else
      ml_.emplace(p, *el_, saat, start);
  }
  void Schritte(std::int64_t n, const Grenzen& g) { sa_ ? sa_->Schritte(n, g) : ml_->Schritte(n, g); }
  std::vector<Maske> Beste() const { return sa_ ? sa_->Beste() : ml_->Beste(); }
  void Uebernehmen(const std::vector<Maske>& s) { sa_ ? sa_->Uebernehmen(s) : ml_->Uebernehmen(s); }
  std::int64_t Gemacht() const { return sa_ ? sa_->Gemacht() : ml_->Gemacht(); }

 private:
  std::optional<Lauf> sa_;
  std::shared_ptr<const Elemente> el_;
  std::optional<Mengenlauf> ml_;
};

// Moves per round of the runs; after each round the runs that lag behind take the best system.
constexpr std::int64_t Runde = 16384;

// The whole search in its phases: the known designs, the runs on single blocks, the systems made of
// orbits, the single blocks again. Each phase gets a share of the time (or of the step budget).
class Suchlauf {
 public:
  Suchlauf(const Entwurf& e, const Suchoptionen& o)
      : e_(e),
        o_(o),
        p_(e),
        anfang_(Uhr::now()),
        mitZeit_(o.millisekunden > 0),
        kerne_(std::clamp(o.laeufe > 0 ? o.laeufe : static_cast<int>(std::thread::hardware_concurrency()), 1, 16)) {
    g_.abbrechen = o.abbrechen;
    g_.mitFrist = mitZeit_;
    g_.frist = anfang_ + std::chrono::milliseconds(o.millisekunden);
    erg_.ziele = p_.lotto ? p_.nZ : p_.nT;
    erg_.unerreichbar = p_.unerreichbar;
  }

  Suchergebnis Ausfuehren(const std::vector<std::vector<Maske>>& konstruktionen) {
    std::vector<Maske> start = Gierig(p_, {});
    erg_.gierig = start.size();
    KonstruktionenVersuchen(konstruktionen, start);
    erg_.start = start.size();
    erg_.bloecke = std::move(start);
    // First the single blocks for a while: small systems end here.
    Runden(Zeitpunkt(0.15), Schritte(0.15, 200000));
    if (!p_.lotto && !o_.gluehen && e_.erlaubt.empty() && !Fertig(erg_.bloecke.size())) BahnenSuchen();
    // The single blocks again from the best system, to the end.
    Runden(g_.frist, Schritte(0.3, 200000));
    for (const auto& l : laeufe_) erg_.schritte += l.Gemacht();
    erg_.abgebrochen = o_.abbrechen && o_.abbrechen->load();
    Ordnen(erg_.bloecke);
    return std::move(erg_);
  }

 private:
  Uhr::time_point Zeitpunkt(double anteil) const {
    return anfang_ + std::chrono::milliseconds(static_cast<std::int64_t>(static_cast<double>(o_.millisekunden) * anteil));
  }
  // Steps of one phase: a share of the step budget, else (no budget) enough to run until its time.
  std::int64_t Schritte(double anteil, std::int64_t ohneZeit) const {
    if (o_.schritte > 0) return std::max<std::int64_t>(1, static_cast<std::int64_t>(static_cast<double>(o_.schritte) * anteil));
    return mitZeit_ ? INT64_MAX : ohneZeit;
  }
  // A search of a minute or more: every group tried, each annealed on its orbits.
  bool Lang() const { return mitZeit_ && o_.millisekunden >= 60000; }
  bool Fertig(std::size_t groesse) const { return groesse <= o_.ziel || groesse <= 1 || g_.Vorbei(); }
  bool FristVorbei(const Grenzen& g) const { return mitZeit_ && Uhr::now() >= g.frist; }
  Grenzen Bis(Uhr::time_point bis) const {
    Grenzen g = g_;
    g.frist = std::min(g_.frist, bis);
    return g;
  }
  void Melden(std::size_t beste) const {
    if (!o_.fortschritt) return;
    const double anteil =
        mitZeit_          ? std::chrono::duration<double, std::milli>(Uhr::now() - anfang_).count() / static_cast<double>(o_.millisekunden)
        : o_.schritte > 0 ? static_cast<double>(gemacht_) / static_cast<double>(o_.schritte)
                          : 0.0;
    o_.fortschritt(beste, std::clamp(anteil, 0.0, 1.0));
  }

  // A known design: shortened it may be the system; covering only some points, the rest is searched
  // as a system of its own (the t-subsets the design covers need nothing more).
  void KonstruktionenVersuchen(const std::vector<std::vector<Maske>>& konstruktionen, std::vector<Maske>& start) {
    for (const std::vector<Maske>& konstruktion : konstruktionen) {
      if (Fertig(start.size())) break;
      std::vector<Maske> k = Gierig(p_, konstruktion);
      if (!p_.lotto && e_.erlaubt.empty() && k.size() > konstruktion.size() && !Fertig(k.size())) {
        std::vector<Maske> ergaenzt = Ergaenzen(konstruktion);
        if (ergaenzt.size() < k.size()) k = std::move(ergaenzt);
      }
      if (k.size() <= start.size()) start = std::move(k);
      Melden(start.size());
    }
  }
  // The design and a searched cover of the t-subsets it leaves.
  std::vector<Maske> Ergaenzen(const std::vector<Maske>& konstruktion) {
    const Vorbereitung rest(e_, konstruktion);
    const Elemente el = Elemente::Einzeln(rest);
    Mengenlauf lauf(rest, el, o_.saat + 5, Gierig(rest, {}));
    lauf.Schritte(Schritte(0.1, 100000), Bis(Uhr::now() + std::chrono::milliseconds(o_.millisekunden / 10)));
    gemacht_ += lauf.Gemacht();
    std::vector<Maske> zusammen = konstruktion;
    for (Maske b : lauf.Beste()) zusammen.push_back(b);
    Ordnen(zusammen);
    return zusammen;
  }

  // The runs on single blocks, in rounds of a fixed number of moves; after each round the runs that
  // lag behind take the best system. Returns when the phase's time or steps are used up.
  void Runden(Uhr::time_point bis, std::int64_t budget) {
    if (laeufe_.empty()) {
      const auto einzeln = std::make_shared<const Elemente>(Elemente::Einzeln(p_));
      for (int i = 0; i < kerne_; ++i)
        laeufe_.emplace_back(p_, einzeln, o_.saat * 1000003ull + static_cast<std::uint64_t>(i), erg_.bloecke, o_.gluehen);
    }
    const Grenzen gr = Bis(bis);
    for (std::int64_t phase = 0; phase < budget && !Fertig(erg_.bloecke.size()) && !FristVorbei(gr);) {
      const std::int64_t diese = std::min(Runde, budget - phase);
      Verteilen(kerne_, kerne_, [&](int i) { laeufe_[static_cast<std::size_t>(i)].Schritte(diese, gr); });
      phase += diese;
      gemacht_ += diese * kerne_;
      BestesUebernehmen();
      Melden(erg_.bloecke.size());
    }
  }
  void BestesUebernehmen() {
    std::size_t beste = 0;
    for (std::size_t i = 1; i < laeufe_.size(); ++i)
      if (laeufe_[i].Beste().size() < laeufe_[beste].Beste().size()) beste = i;
    if (laeufe_[beste].Beste().size() < erg_.bloecke.size()) erg_.bloecke = laeufe_[beste].Beste();
    for (auto& l : laeufe_)
      if (l.Beste().size() > erg_.bloecke.size()) l.Uebernehmen(erg_.bloecke);
  }

  // Systems invariant under a group of symmetries: far smaller problems on the orbits, often near the
  // best known. Each group is tried for a little while, the most promising (one per core) go on in
  // rounds; groups whose cycles are blocks get a last tenth of annealing on their orbits.
  void BahnenSuchen() {
    std::vector<std::unique_ptr<Zyklus>> zyklen = BahnenProbieren();
    Melden(erg_.bloecke.size());
    // The groups whose cycles are blocks are annealed on their orbits; in a long search every
    // group is, and for longer: annealing base blocks finds the cyclic designs the set-cover search
    // on orbits misses.
    std::vector<std::size_t> feste;
    for (std::size_t i = 0; i < zyklen.size(); ++i)
      if (!zyklen[i]->d.fest.empty() || Lang()) feste.push_back(i);
    BahnenWeiter(zyklen, Vielversprechende(zyklen), Zeitpunkt(feste.empty() ? 0.85 : Lang() ? 0.35 : 0.75));
    if (!feste.empty()) BahnenGluehen(zyklen, feste);
    bool besser = false;
    for (const auto& z : zyklen) {
      if (z->Groesse() >= erg_.bloecke.size()) continue;
      std::vector<Maske> voll = Gierig(p_, z->Entfaltet());
      if (voll.size() < erg_.bloecke.size()) erg_.bloecke = std::move(voll), besser = true;
    }
    if (besser)
      for (auto& l : laeufe_) l.Uebernehmen(erg_.bloecke);
    Melden(erg_.bloecke.size());
  }
  std::vector<std::unique_ptr<Zyklus>> BahnenProbieren() {
    // A search of a minute or more tries every rotation; a short one the likeliest.
    std::vector<Gruppe> gruppen = Symmetrien(e_.v, e_.k, Lang());
    const int anzahl = static_cast<int>(gruppen.size());
    const auto probe =
        std::chrono::milliseconds(static_cast<std::int64_t>(static_cast<double>(o_.millisekunden) * 0.1 * kerne_ / std::max(1, anzahl)));
    std::vector<std::unique_ptr<Zyklus>> zyklen(gruppen.size());
    Verteilen(anzahl, kerne_, [&](int i) {
      auto& z = zyklen[static_cast<std::size_t>(i)];
      z = std::make_unique<Zyklus>(p_, gruppen[static_cast<std::size_t>(i)], o_.saat + 77u * static_cast<unsigned>(i));
      z->lauf.Schritte(Schritte(0.02, 20000), Bis(Uhr::now() + probe));
    });
    return zyklen;
  }
  // The groups whose systems are smallest after their trial, one per core.
  std::vector<std::size_t> Vielversprechende(const std::vector<std::unique_ptr<Zyklus>>& zyklen) const {
    std::vector<std::size_t> folge(zyklen.size());
    std::iota(folge.begin(), folge.end(), std::size_t{0});
    std::stable_sort(folge.begin(), folge.end(), [&](std::size_t x, std::size_t y) { return zyklen[x]->Groesse() < zyklen[y]->Groesse(); });
    folge.resize(std::min<std::size_t>(folge.size(), static_cast<std::size_t>(kerne_)));
    return folge;
  }
  static std::size_t Kleinster(const std::vector<std::unique_ptr<Zyklus>>& zyklen, const std::vector<std::size_t>& welche) {
    std::size_t m = SIZE_MAX;
    for (std::size_t i : welche) m = std::min(m, zyklen[i]->Groesse());
    return m;
  }
  void BahnenWeiter(std::vector<std::unique_ptr<Zyklus>>& zyklen, const std::vector<std::size_t>& folge, Uhr::time_point bis) {
    const Grenzen gz = Bis(bis);
    const std::int64_t budget = Schritte(0.3, 200000);
    for (std::int64_t phase = 0; phase < budget && !Fertig(Kleinster(zyklen, folge)) && !FristVorbei(gz);) {
      const std::int64_t diese = std::min(Runde, budget - phase);
      Verteilen(static_cast<int>(folge.size()), kerne_,
                [&](int i) { zyklen[folge[static_cast<std::size_t>(i)]]->lauf.Schritte(diese, gz); });
      phase += diese;
      gemacht_ += diese * static_cast<std::int64_t>(folge.size());
      Melden(std::min(erg_.bloecke.size(), Kleinster(zyklen, folge)));
    }
  }
  void BahnenGluehen(std::vector<std::unique_ptr<Zyklus>>& zyklen, const std::vector<std::size_t>& feste) {
    for (std::size_t i : feste) zyklen[i]->Gluehen(o_.saat + 101u * static_cast<unsigned>(i));
    const Grenzen gz = Bis(Zeitpunkt(0.85));
    const std::int64_t budget = Schritte(0.1, 200000);
    // An annealing move costs about a hundredth of a set-cover step: more of them per round.
    constexpr std::int64_t Zuege = 64;
    for (std::int64_t phase = 0; phase < budget && !Fertig(Kleinster(zyklen, feste)) && !FristVorbei(gz);) {
      const std::int64_t diese = std::min(Runde, budget - phase);
      Verteilen(static_cast<int>(feste.size()), kerne_,
                [&](int i) { zyklen[feste[static_cast<std::size_t>(i)]]->gluehen->Schritte(diese * Zuege, gz); });
      phase += diese;
      gemacht_ += diese * Zuege * static_cast<std::int64_t>(feste.size());
      Melden(std::min(erg_.bloecke.size(), Kleinster(zyklen, feste)));
    }
  }

  const Entwurf& e_;
  const Suchoptionen& o_;
  const Vorbereitung p_;
  const Uhr::time_point anfang_;
  const bool mitZeit_;
  const int kerne_;
  Grenzen g_;
  Suchergebnis erg_;
  std::vector<Verfahren> laeufe_;
  std::int64_t gemacht_ = 0;
};
}  // namespace
}  // namespace Suche

std::vector<Maske> GierigerStart(const Entwurf& e, const std::vector<Maske>& vorgabe) {
  return Suche::Gierig(Suche::Vorbereitung(e), vorgabe);
}

Suchergebnis EntwurfSuchen(const Entwurf& e, const std::vector<std::vector<Maske>>& konstruktionen, const Suchoptionen& o) {
  return Suche::Suchlauf(e, o).Ausfuehren(konstruktionen);
}
