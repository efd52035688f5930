// Filters on rows: each filter's count over all 324,632 rows against closed formulas or the plain
// check of every row, combined filters, the back-test on a small history, the filtered generator
// (never a row that fails, the favourites weighted as without filters, too few rows refused) and
// the saved filter sets.
#include <cmath>
#include <set>

#include <QFile>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include "core/teilmengen.h"
#include "core/ziehungen.h"
#include "filter/filter.h"
#include "filter/filtersaetze.h"
#include "referenz.h"
#include "testlogik.h"
#include "tips/zufallsgenerator.h"

namespace {
std::uint64_t C(int n, int k) { return Teilmengen::Binom(n, k); }
Maske Zahlen(std::initializer_list<int> z) { return ZahlenAlsMaske(std::vector<int>(z)); }

std::uint64_t Zaehlen(const Filtersatz& f) { return ZaehleBits(Durchlass(f, Filterstand())); }

// The plain count: every row checked by the words of the filters.
std::uint64_t EinfachZaehlen(const referenz::EinfacherFilter& f) {
  static const auto alle = referenz::AlleReihenAlsZahlen();
  std::uint64_t n = 0;
  for (const auto& r : alle) n += referenz::Besteht(f, r, {});
  return n;
}

std::vector<TGewZahlen> Historie(const std::vector<std::array<int, 5>>& ziehungen) {
  std::vector<TGewZahlen> l;
  double tag = 45000;
  for (const auto& z : ziehungen) {
    TGewZahlen g;
    g.datum = tag++;
    for (int i = 0; i < 5; ++i) g.GZ[i] = static_cast<std::uint8_t>(z[static_cast<std::size_t>(i)]);
    l.push_back(g);
  }
  return l;
}
class Filter : public LogikTest {};
}  // namespace

TEST(Filterzaehlung, JederFilterGegenFormelOderEinfacheZaehlung) {
  // Closed formulas: 18 odd and 17 even numbers; 17 low and 18 high; a span s has (35 - s) places
  // for its ends and C(s - 1, 3) ways for the three numbers between; no two neighbours: choose 5
  // of 31 and spread them (C(31, 5)).
  Filtersatz ungerade;
  ungerade.ungerade = 0b1100;
  EXPECT_EQ(Zaehlen(ungerade), C(18, 2) * C(17, 3) + C(18, 3) * C(17, 2));
  Filtersatz niedrig;
  niedrig.niedrig = 0b100001;  // none or all five of 1..17
  EXPECT_EQ(Zaehlen(niedrig), C(18, 5) + C(17, 5));
  Filtersatz spanne;
  spanne.spanne = std::pair{15, 30};
  std::uint64_t s = 0;
  for (int w = 15; w <= 30; ++w) s += static_cast<std::uint64_t>(35 - w) * C(w - 1, 3);
  EXPECT_EQ(Zaehlen(spanne), s);
  Filtersatz folge;
  folge.folge = 1;
  EXPECT_EQ(Zaehlen(folge), C(31, 5));
  Filtersatz keinPaar;
  keinPaar.paare = 0b1;
  EXPECT_EQ(Zaehlen(keinPaar), C(31, 5));
  Filtersatz ohne;
  ohne.ohne = Zahlen({13, 26});
  EXPECT_EQ(Zaehlen(ohne), C(33, 5));
  Filtersatz mit;
  mit.mit = std::pair{2, Zahlen({3, 7, 19, 28})};
  EXPECT_EQ(Zaehlen(mit), C(4, 2) * C(31, 3) + C(4, 3) * C(31, 2) + C(4, 4) * C(31, 1));

  // The others against the plain check of every row.
  struct Fall {
    const char* name;
    Filtersatz f;
    referenz::EinfacherFilter e;
  };
  std::vector<Fall> faelle;
  {
    Fall x{"Summe 70-110", {}, {}};
    x.f.summe = std::pair{70, 110}, x.e.summeVon = 70, x.e.summeBis = 110;
    faelle.push_back(x);
  }
  {
    Fall x{"Folge höchstens 2", {}, {}};
    x.f.folge = 2, x.e.folge = 2;
    faelle.push_back(x);
  }
  {
    Fall x{"Nachbarpaare 1 oder 2", {}, {}};
    x.f.paare = 0b110, x.e.paare = {1, 2};
    faelle.push_back(x);
  }
  {
    Fall x{"Zehnergruppe höchstens 2", {}, {}};
    x.f.zehner = 2, x.e.zehner = 2;
    faelle.push_back(x);
  }
  {
    Fall x{"Endziffern mindestens 4", {}, {}};
    x.f.endziffern = 4, x.e.endziffern = 4;
    faelle.push_back(x);
  }
  {
    Fall x{"alle zusammen", {}, {}};
    x.f.summe = std::pair{60, 120}, x.e.summeVon = 60, x.e.summeBis = 120;
    x.f.ungerade = 0b1110, x.e.ungerade = {1, 2, 3};
    x.f.niedrig = 0b1100, x.e.niedrig = {2, 3};
    x.f.folge = 2, x.e.folge = 2;
    x.f.zehner = 2, x.e.zehner = 2;
    x.f.endziffern = 4, x.e.endziffern = 4;
    x.f.spanne = std::pair{10, 32}, x.e.spanneVon = 10, x.e.spanneBis = 32;
    x.f.mit = std::pair{1, Zahlen({5, 17, 29})}, x.e.mitMindestens = 1, x.e.mit = {5, 17, 29};
    x.f.ohne = Zahlen({1}), x.e.ohne = {1};
    faelle.push_back(x);
  }
  for (const Fall& x : faelle) EXPECT_EQ(Zaehlen(x.f), EinfachZaehlen(x.e)) << x.name;
  EXPECT_EQ(Zaehlen(Filtersatz{}), AlleReihenAnzahl);
}

TEST(Filterzaehlung, RueckblickUndGeschichteAufEinerKleinenHistorie) {
  // Six draws. By hand, each judged by those before it:
  // 1  1 2 3 4 5      the first: nothing before it, passes everything
  // 2  1 2 3 4 6      four of draw 1: fails "no 4 together"; 4 from the last draw: fails "at most 1"
  // 3  10 11 12 13 14 passes all (the run fails "Folge höchstens 2", not set here)
  // 4  1 2 3 4 5      drawn before (draw 1): fails "never drawn" and "no 4"
  // 5  20 21 22 30 31 passes all
  // 6  20 25 26 27 28 one of the last draw (20): passes "at most 1"
  const auto ziehungen =
      Historie({{1, 2, 3, 4, 5}, {1, 2, 3, 4, 6}, {10, 11, 12, 13, 14}, {1, 2, 3, 4, 5}, {20, 21, 22, 30, 31}, {20, 25, 26, 27, 28}});
  Filtersatz nie;
  nie.nieGezogen = true;
  EXPECT_EQ(Rueckblick(nie, ziehungen, 0, 5), (std::pair<std::uint64_t, std::uint64_t>{5, 6}));
  Filtersatz vier;
  vier.keineVier = true;
  EXPECT_EQ(Rueckblick(vier, ziehungen, 0, 5).first, 4u);
  Filtersatz letzte;
  letzte.ausLetzter = 1;
  EXPECT_EQ(Rueckblick(letzte, ziehungen, 0, 5).first, 5u);
  EXPECT_EQ(Rueckblick(letzte, ziehungen, 3, 5), (std::pair<std::uint64_t, std::uint64_t>{3, 3}));  // draw 4 has none of draw 3
  Filtersatz letzten;
  letzten.ausLetzten = std::pair{2, 3};  // at most 2 of the last 3 draws' numbers
  // Draws 2 (4 of {1..5}), 4 (5 of {1..6,10..14}) fail; 6 has one of draws 3..5.
  EXPECT_EQ(Rueckblick(letzten, ziehungen, 0, 5).first, 4u);
  // The same counts as the plain check of each draw against the draws before it.
  for (const Filtersatz* f : {&nie, &vier, &letzte, &letzten}) {
    referenz::EinfacherFilter e;
    e.nieGezogen = f->nieGezogen, e.keineVier = f->keineVier;
    if (f->ausLetzter) e.ausLetzter = *f->ausLetzter;
    if (f->ausLetzten) e.ausLetztenH = f->ausLetzten->first, e.ausLetztenN = f->ausLetzten->second;
    std::vector<std::array<int, 5>> vorher;
    std::uint64_t n = 0;
    for (const auto& z : ziehungen) {
      std::array<int, 5> r;
      for (int i = 0; i < 5; ++i) r[static_cast<std::size_t>(i)] = z.GZ[i];
      n += referenz::Besteht(e, r, vorher);
      vorher.push_back(r);
    }
    EXPECT_EQ(Rueckblick(*f, ziehungen, 0, 5).first, n);
  }
  // The rows now: all but the five different rows drawn (1-5 came twice).
  EXPECT_EQ(FilterZaehlen(nie, ziehungen, 0, 5).reihen, AlleReihenAnzahl - 5);
  // No four together: every row holding one of the drawn quadruples is out, as the plain check says.
  std::vector<std::array<int, 5>> vorher;
  for (const auto& z : ziehungen) vorher.push_back({z.GZ[0], z.GZ[1], z.GZ[2], z.GZ[3], z.GZ[4]});
  referenz::EinfacherFilter e;
  e.keineVier = true;
  std::uint64_t n = 0;
  for (const auto& r : referenz::AlleReihenAlsZahlen()) n += referenz::Besteht(e, r, vorher);
  EXPECT_EQ(FilterZaehlen(vier, ziehungen, 0, 5).reihen, n);
}

TEST(Filterzaehlung, WarnungNurWennDerRueckblickWeitUnterDemAnteilLiegt) {
  Filterzahlen z;
  z.reihen = AlleReihenAnzahl / 2;
  z.ziehungenGesamt = 1000;
  z.ziehungen = 480;  // chance
  EXPECT_FALSE(z.SchliesstZiehungenAus());
  EXPECT_TRUE(FilterWarnung(z).isEmpty());
  z.ziehungen = 380;  // far below half
  EXPECT_TRUE(z.SchliesstZiehungenAus());
  EXPECT_TRUE(FilterWarnung(z).contains("sie schließen Ziehungen aus, die wirklich vorkommen"));
  EXPECT_EQ(FilterWahrheit(), QStringLiteral("Ein Filter ändert, welche Reihen Sie spielen, nicht die Gewinnchance einer Reihe."));
  EXPECT_EQ(FilterZahlenText(z), QStringLiteral("162.316 von 324.632 Reihen bestehen die Filter (50,00 %). Von den 1.000 Ziehungen des "
                                                "Zeitraums hätten 380 bestanden (38,00 %)."));
}

TEST(Filterzaehlung, GefilterterGeneratorZiehtNurBestehendeReihen) {
  Filtersatz f;
  f.summe = std::pair{60, 110};
  f.ungerade = 0b1100;
  const std::vector<std::uint64_t> durchlass = Durchlass(f, Filterstand());
  TZufallsAuswahl auswahl;
  auswahl.Umschalten(Gruppe::Bank, 7);
  auswahl.Umschalten(Gruppe::Killer, 8);
  auswahl.Umschalten(Gruppe::Favorit, 20);
  TZufall zufall(5);
  ZufallsSaatFestlegen(5);
  ZufallsErgebnis e;
  const ZufallsLauf lauf = ZufallszahlenGefiltert(auswahl, 2000, durchlass, zufall, e);
  ASSERT_FALSE(lauf.ablehnung);
  ASSERT_EQ(e.Zufreihen.size(), 2000u);
  std::set<Reihe> verschieden;
  for (const Reihe& r : e.Zufreihen) {
    const Maske m = r.AlsMaske();
    EXPECT_TRUE(Besteht(f, m, Filterstand()));
    EXPECT_TRUE(m & ZahlAlsMaske(7));
    EXPECT_FALSE(m & ZahlAlsMaske(8));
    EXPECT_TRUE(std::is_sorted(r.Zahlen().begin(), r.Zahlen().end()));
    verschieden.insert(r);
  }
  EXPECT_EQ(verschieden.size(), 2000u);
  EXPECT_EQ(e.NrCount[7], 2000);
  // Too few rows: after the unfiltered run's own check, before anything is drawn.
  Filtersatz eng;
  eng.mit = std::pair{4, Zahlen({1, 2, 3, 4})};
  TZufallsAuswahl leer;
  const auto wenig = Durchlass(eng, Filterstand());
  EXPECT_EQ(PassendeReihen(leer, wenig), 31u);
  ZufallsErgebnis vorher = e;
  const ZufallsLauf zuViel = ZufallszahlenGefiltert(leer, 32, wenig, zufall, e);
  ASSERT_TRUE(zuViel.ablehnung);
  EXPECT_EQ(zuViel.ablehnung->text, ZuWenigeReihen(31, 32));
  EXPECT_TRUE(zuViel.ablehnung->text.startsWith("Nur 31 Reihen bestehen Ihre Filter"));
  EXPECT_EQ(e.Zufreihen, vorher.Zufreihen);  // nothing changed
  ZufallsSaatFestlegen(std::nullopt);
}

TEST(Filterzaehlung, FavoritenWieOhneFilter) {
  // A filter every row passes: the favourite comes as often as in the generator without filters
  // (20,000 rows each; three standard deviations of the difference apart at most).
  Filtersatz alle;
  alle.summe = std::pair{15, 165};
  const auto durchlass = Durchlass(alle, Filterstand());
  TZufallsAuswahl auswahl;
  auswahl.Umschalten(Gruppe::Favorit, 7);
  auswahl.Umschalten(Gruppe::Favorit, 30);
  ZufallsSaatFestlegen(11);
  TZufall zufall(11);
  ZufallsErgebnis ohne, mit;
  ASSERT_FALSE(ZufallszahlenErmitteln(auswahl, 20000, zufall, ohne).ablehnung);
  ASSERT_FALSE(ZufallszahlenGefiltert(auswahl, 20000, durchlass, zufall, mit).ablehnung);
  for (int z : {7, 30, 1}) {
    const double p = ohne.NrCount[static_cast<std::size_t>(z)] / 20000.0, q = mit.NrCount[static_cast<std::size_t>(z)] / 20000.0;
    EXPECT_NEAR(p, q, 3 * std::sqrt(2 * p * (1 - p) / 20000.0)) << z;
  }
  EXPECT_GT(mit.NrCount[7], mit.NrCount[1] * 3 / 2);  // a favourite clearly more often
  ZufallsSaatFestlegen(std::nullopt);
}

TEST_F(Filter, FiltersaetzeSpeichernLadenUndSchuetzen) {
  Filtersatz f;
  f.summe = std::pair{70, 110};
  f.ungerade = 0b1100;
  f.ausLetzten = std::pair{2, 10};
  f.nieGezogen = true;
  f.mit = std::pair{2, Zahlen({3, 7, 19, 28})};
  f.ohne = Zahlen({13, 26});
  ASSERT_TRUE(FiltersatzSpeichern("Mein Satz", f).ok());
  Filtersatz g;
  g.folge = 2;
  ASSERT_TRUE(FiltersatzSpeichern("Folgen", g).ok());
  Ergebnis fehler;
  auto saetze = FiltersaetzeLesen(&fehler);
  ASSERT_TRUE(fehler.ok());
  ASSERT_EQ(saetze.size(), 2u);
  EXPECT_EQ(saetze.at("Mein Satz"), f);
  EXPECT_EQ(saetze.at("Folgen"), g);
  ASSERT_TRUE(FiltersatzLoeschen("Folgen").ok());
  EXPECT_EQ(FiltersaetzeLesen().size(), 1u);
  EXPECT_EQ(
      FilterBeschreibung(f),
      QStringLiteral("Summe 70–110; ungerade: 2, 3; höchstens 2 aus den letzten 10 Ziehungen; nie gezogen; mindestens 2 aus 3 7 19 28; "
                     "ohne 13 26"));
  // Values out of range are refused, not half read.
  QString warum;
  EXPECT_FALSE(FilterAusJson(QJsonDocument::fromJson(R"({"summe":[10,400]})").object(), &warum));
  EXPECT_EQ(warum, QStringLiteral("Der Filter „summe“ hat einen ungültigen Wert."));
  // A damaged file stays as it is: nothing is saved over it.
  QFile datei(FiltersatzDatei());
  ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
  datei.write("{ kaputt");
  datei.close();
  const Ergebnis e = FiltersatzSpeichern("Neu", g);
  EXPECT_FALSE(e.ok());
  EXPECT_TRUE(e.fehler.contains("ist beschädigt"));
  QFile nachher(FiltersatzDatei());
  ASSERT_TRUE(nachher.open(QIODevice::ReadOnly));
  EXPECT_EQ(nachher.readAll(), QByteArray("{ kaputt"));
}
