// Reduced systems: the known designs and the proof, the guarantee of a ticket, the wins over every
// draw against plain counts, and the search (best known sizes, bankers, lotto designs, the same
// rows for the same seed and steps).
#include <random>

#include <gtest/gtest.h>

#include "referenz.h"
#include "systeme/bahnen.h"
#include "systeme/bekannt.h"
#include "systeme/beweis.h"
#include "systeme/eigene.h"
#include "systeme/gewinnverteilung.h"
#include "systeme/gierig.h"
#include "systeme/konstruktionen.h"
#include "systeme/systeme.h"

namespace {
Maske Zahlen(std::initializer_list<int> z) { return ZahlenAlsMaske(std::vector<int>(z)); }
Maske Bis(int v) { return Teilmengen::Erste(v); }  // the numbers 1..v

// The designs' points are 0..v-1: as numbers 1..v.
std::vector<Maske> AlsReihen(const std::vector<Maske>& bloecke) { return bloecke; }
}  // namespace

TEST(Systeme, DieBekanntenKonstruktionenSindBewiesenUndSoKleinWieMoeglich) {
  struct Fall {
    const char* name;
    std::vector<Maske> bloecke;
    int v, t;
    std::size_t groesse;
  };
  const Fall faelle[] = {
      {"PG(2,4)", Konstruktion::ProjektiveEbene4(), 21, 2, 21},
      {"AG(2,5)", Konstruktion::AffineEbene5(), 25, 2, 30},
      {"S(3,5,17)", Konstruktion::InversiveEbene4(), 17, 3, 68},
      {"S(3,5,26)", Konstruktion::Steiner3526(), 26, 3, 260},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(f.bloecke.size(), f.groesse);
    for (Maske b : f.bloecke) EXPECT_EQ(std::popcount(b), 5);
    const Beweis b = GarantieBeweisen(AlsReihen(f.bloecke), Bis(f.v), 0, f.t, f.t);
    EXPECT_TRUE(b.Gilt());
    EXPECT_EQ(b.geprueft, Teilmengen::Binom(f.v, f.t));
    EXPECT_EQ(b.abgedeckt, b.geprueft);
    EXPECT_EQ(referenz::UngedeckteGruppen(f.bloecke, Bis(f.v), 0, f.t, f.t), 0u);
    // Steiner systems: every t-subset in exactly one block, the Schönheim bound met.
    EXPECT_EQ(f.groesse, Schoenheim(f.v, 5, f.t));
  }
}

TEST(Systeme, DerBeweisFindetJedeLuecke) {
  // S(3,5,17) without one block leaves exactly the ten triples of that block uncovered; the proof
  // names one of them and counts as the plain check does.
  std::vector<Maske> bloecke = Konstruktion::InversiveEbene4();
  const Maske weg = bloecke.back();
  bloecke.pop_back();
  const Beweis b = GarantieBeweisen(bloecke, Bis(17), 0, 3, 3);
  EXPECT_FALSE(b.Gilt());
  ASSERT_TRUE(b.luecke);
  EXPECT_EQ(*b.luecke & ~weg, 0u);
  EXPECT_EQ(std::popcount(*b.luecke), 3);
  EXPECT_EQ(b.geprueft - b.abgedeckt, 10u);
  EXPECT_EQ(referenz::UngedeckteGruppen(bloecke, Bis(17), 0, 3, 3), 10u);
  // One uncovered subset among many: the 4-subsets of 1..8 covered by all 5-rows but one.
  std::vector<Maske> fast;
  Teilmengen::JedeTeilmenge(Bis(8), 5, [&](Maske r) { fast.push_back(r); });
  const Beweis voll = GarantieBeweisen(fast, Bis(8), 0, 5, 5);
  EXPECT_TRUE(voll.Gilt());
  fast.erase(fast.begin() + 7);
  const Beweis eine = GarantieBeweisen(fast, Bis(8), 0, 5, 5);
  EXPECT_FALSE(eine.Gilt());
  EXPECT_EQ(eine.geprueft - eine.abgedeckt, 1u);
  // With bankers only the subsets holding them count; the plain check agrees on random rows.
  std::mt19937_64 zufall(17);
  std::vector<Maske> reihen;
  for (int i = 0; i < 40; ++i) {
    Maske r = ZahlAlsMaske(1);  // the banker and four of 2..20
    while (std::popcount(r) < 5) r |= ZahlAlsMaske(2 + static_cast<int>(zufall() % 19));
    reihen.push_back(r);
  }
  const Beweis bank = GarantieBeweisen(reihen, Bis(20), ZahlAlsMaske(1), 3, 4);
  EXPECT_EQ(bank.geprueft, Teilmengen::Binom(19, 3));
  EXPECT_EQ(bank.geprueft - bank.abgedeckt, referenz::UngedeckteGruppen(reihen, Bis(20), ZahlAlsMaske(1), 3, 4));
}

TEST(Systeme, GarantieEinesKleinenScheinsWieVonHandGezaehlt) {
  // Rows 1-5 and 4-8 over the numbers 1..8. Pairs: the 19 inside a row have 2 hits, the 9 from
  // {1,2,3} x {6,7,8} only 1. Triples: the 20 inside a row have 3 hits; every other triple takes
  // two numbers from one row's side, so 2 hits for the other 36.
  const std::vector<Maske> reihen{Zahlen({1, 2, 3, 4, 5}), Zahlen({4, 5, 6, 7, 8})};
  const std::vector<GarantieZeile> t = GarantieTabelle(MaskenAlsReihen(reihen), Bis(8));
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0].m, 2);
  EXPECT_EQ(t[0].gruppen, 28u);
  EXPECT_EQ(t[0].mindestens, 1);
  EXPECT_EQ(t[0].bester[2], 19u);
  EXPECT_EQ(t[0].bester[1], 9u);
  EXPECT_EQ(t[1].gruppen, 56u);
  EXPECT_EQ(t[1].mindestens, 2);
  EXPECT_EQ(t[1].bester[3], 20u);
  EXPECT_EQ(t[1].bester[2], 36u);
  EXPECT_EQ(t[1].MitMindestens(3), 20u);
  // 4 and 5 drawn: the sure hits and the shares as the plain check counts them.
  for (const GarantieZeile& z : {t[2], t[3]}) {
    SCOPED_TRACE(z.m);
    for (int h = 1; h <= z.m; ++h) EXPECT_EQ(z.MitMindestens(h), z.gruppen - referenz::UngedeckteGruppen(reihen, Bis(8), 0, h, z.m)) << h;
  }
  EXPECT_EQ(t[3].mindestens, 3);  // five of the eight drawn: one row has three
}

TEST(Systeme, GewinnverteilungWieDieEinfacheZaehlungUeberAlleZiehungen) {
  const std::vector<std::uint64_t> alle = referenz::AlleZiehungen();
  ASSERT_EQ(alle.size(), AlleReihenAnzahl);
  const std::vector<std::vector<Maske>> faelle{
      {Zahlen({1, 2, 3, 4, 5})},
      {Zahlen({1, 2, 3, 4, 5}), Zahlen({1, 2, 3, 4, 6}), Zahlen({30, 31, 32, 33, 35})},
      {Zahlen({7, 8, 9, 10, 11}), Zahlen({7, 8, 9, 10, 11})},  // the same row twice wins twice
  };
  for (const auto& reihen : faelle) {
    SCOPED_TRACE(reihen.size());
    const Gewinnverteilung g = GewinnverteilungBerechnen(MaskenAlsReihen(reihen));
    const referenz::EinfacheVerteilung e = referenz::GewinneZaehlen(reihen, alle);
    EXPECT_EQ(g.mitGewinn, e.mitGewinn);
    for (int h = 3; h <= 5; ++h) EXPECT_EQ(g.mitKlasse[static_cast<std::size_t>(h)], e.mitKlasse[static_cast<std::size_t>(h)]) << h;
    EXPECT_EQ(g.nachGewinnreihen, e.nachGewinnreihen);
    EXPECT_EQ(g.summe.roh, e.summeRoh);
  }
  // One row: 1 + 150 + 4,350 winning draws (5, 4, 3 hits); expected prize 50,000 + 150 * 100 + 4,350 * 8 over all draws.
  const Gewinnverteilung eine = GewinnverteilungBerechnen(MaskenAlsReihen({Zahlen({1, 2, 3, 4, 5})}));
  EXPECT_EQ(eine.mitKlasse[5], 1u);
  EXPECT_EQ(eine.mitKlasse[4], 150u);
  EXPECT_EQ(eine.mitKlasse[3], 4350u);
  EXPECT_EQ(eine.summe, Geld::AusEinheiten(50000 + 15000 + 34800));
}

TEST(Systeme, SchrankenUndBekannteGroessen) {
  // The shipped table: every Schönheim bound as computed, the best known never below the bound.
  int zeilen = 0;
  for (int t = 2; t <= 4; ++t)
    for (int v = 6; v <= 35; ++v) {
      const auto b = BekanntBeste(v, t);
      ASSERT_TRUE(b) << v << " " << t;
      EXPECT_EQ(b->schoenheim, Schoenheim(v, 5, t)) << v << " " << t;
      EXPECT_GE(b->bekannt, b->untere);
      ++zeilen;
    }
  EXPECT_EQ(zeilen, 90);
  EXPECT_FALSE(BekanntBeste(36, 3));
  EXPECT_EQ(Schoenheim(35, 5, 3), 658u);
  // L(v,5,m,t): C(v,m) targets over what one row covers.
  // 210 quadruples of 1..10; a row meets 10 * 5 of them in three numbers and 5 in four: 55.
  EXPECT_EQ(Zaehlschranke(10, 5, 4, 3), 4u);
}

TEST(Systeme, SucheErreichtDieBekanntBestenUndBleibtBeiGleicherSaatGleich) {
  // With a fixed number of steps the search is deterministic; these sizes it reaches in them.
  struct Fall {
    int v, t;
  };
  for (const Fall f : {Fall{9, 3}, Fall{12, 3}, Fall{13, 2}, Fall{17, 3}, Fall{21, 2}, Fall{26, 3}, Fall{10, 4}}) {
    SCOPED_TRACE(testing::Message() << "v=" << f.v << " t=" << f.t);
    Systemauftrag a;
    a.zahlen = Bis(f.v);
    a.t = a.m = f.t;
    a.suche.millisekunden = 0;
    a.suche.schritte = 300000;
    a.suche.laeufe = 2;
    a.suche.saat = 7;
    const Systemergebnis e = SystemBauen(a);
    ASSERT_TRUE(e.bekannt);
    EXPECT_TRUE(e.beweis.Gilt());
    EXPECT_EQ(e.reihen.size(), e.bekannt->bekannt);
    EXPECT_LE(e.reihen.size(), e.gierig);
    for (Maske r : ReihenAlsMasken(e.reihen)) EXPECT_EQ(r & ~a.zahlen, 0u);
  }
  Systemauftrag a;
  a.zahlen = Bis(16);
  a.t = a.m = 3;
  a.suche.millisekunden = 0;
  a.suche.schritte = 60000;
  a.suche.laeufe = 2;
  a.suche.saat = 11;
  const Systemergebnis erst = SystemBauen(a), dann = SystemBauen(a);
  EXPECT_EQ(erst.reihen, dann.reihen);
  EXPECT_TRUE(erst.beweis.Gilt());
}

TEST(Systeme, DieEigeneTafelIstBewiesenUndDieSucheBeginntBeiIhr) {
  const std::vector<EigenesSystem> tafel = EigeneTafel();
  ASSERT_FALSE(tafel.empty());
  for (const EigenesSystem& s : tafel) {
    SCOPED_TRACE(testing::Message() << "v=" << s.v << " t=" << s.t << " m=" << s.m);
    for (Maske b : s.bloecke) EXPECT_EQ(b & ~Bis(s.v), 0u);
    EXPECT_EQ(referenz::UngedeckteGruppen(s.bloecke, Bis(s.v), 0, s.t, s.m), 0u);
    EXPECT_TRUE(s.befehl.startsWith(QStringLiteral("kelvaro-cli system --zahlen 1-%1 ").arg(s.v)) ||
                s.befehl.startsWith(QStringLiteral("kelvaro-zyklisch ")))
        << s.befehl.toStdString();
    const auto gelesen = EigenesBestes(s.v, s.t, s.m);
    ASSERT_TRUE(gelesen);
    EXPECT_EQ(gelesen->bloecke, s.bloecke);
    // One point fewer: the line shortened still covers every group.
    if (s.v > 6 && !EigenesBestes(s.v - 1, s.t, s.m)) {
      const std::vector<Maske> kuerzer = EigenerStart(s.v - 1, s.t, s.m);
      EXPECT_LE(kuerzer.size(), s.bloecke.size());
      EXPECT_EQ(referenz::UngedeckteGruppen(kuerzer, Bis(s.v - 1), 0, s.t, s.m), 0u);
    }
  }
  // One step of search: the system is the table's (no larger), and the table's size is named.
  const EigenesSystem& erstes = tafel.front();
  Systemauftrag a;
  a.zahlen = Bis(erstes.v);
  a.t = erstes.t, a.m = erstes.m;
  a.suche.millisekunden = 0;
  a.suche.schritte = 1;
  a.suche.laeufe = 1;
  const Systemergebnis e = SystemBauen(a);
  EXPECT_TRUE(e.beweis.Gilt());
  EXPECT_LE(e.reihen.size(), erstes.bloecke.size());
  ASSERT_TRUE(e.eigenes);
  EXPECT_EQ(*e.eigenes, erstes.bloecke.size());
  // A run below the table says so.
  Systemergebnis besser = e;
  besser.eigenes = e.reihen.size() + 1;
  EXPECT_TRUE(GroessenText(besser).contains(QStringLiteral("kleiner als Kelvaros bisher bestes System (%1 Reihen)").arg(*besser.eigenes)));
  EXPECT_FALSE(GroessenText(e).contains(QStringLiteral("Kelvaros")));
}

TEST(Systeme, BankzahlenLottoDesignsUndAbbruch) {
  // Two bankers: every row holds them; the proof checks the subsets that hold both.
  Systemauftrag a;
  a.zahlen = Bis(12);
  a.bank = Zahlen({1, 2});
  a.t = 3;
  a.m = 4;
  a.suche.millisekunden = 0;
  a.suche.schritte = 40000;
  const Systemergebnis e = SystemBauen(a);
  ASSERT_FALSE(e.reihen.empty());
  for (Maske r : ReihenAlsMasken(e.reihen)) EXPECT_EQ(r & a.bank, a.bank);
  EXPECT_TRUE(e.beweis.Gilt());
  EXPECT_EQ(e.beweis.geprueft, Teilmengen::Binom(10, 2));
  EXPECT_EQ(referenz::UngedeckteGruppen(ReihenAlsMasken(e.reihen), a.zahlen, a.bank, 3, 4), 0u);
  EXPECT_EQ(
      BeweisText(e.beweis, 3, 4, 12, 2),
      QStringLiteral(
          "Beweis: alle 45 Vierergruppen Ihrer 12 Zahlen mit allen Bankzahlen geprüft – jede hat in mindestens einer Reihe 3 Richtige."));
  EXPECT_EQ(GarantieText(3, 4, 12, 2),
            QStringLiteral("3 Richtige, wenn 4 der gezogenen Zahlen unter Ihren 12 Zahlen sind, darunter Ihre 2 Bankzahlen"));
  // A lotto design: proven, never larger than the greedy start, above its counting bound.
  Systemauftrag l;
  l.zahlen = Bis(15);
  l.t = 3;
  l.m = 5;
  l.suche.millisekunden = 0;
  l.suche.schritte = 40000;
  const Systemergebnis le = SystemBauen(l);
  EXPECT_TRUE(le.beweis.Gilt());
  EXPECT_EQ(le.beweis.geprueft, Teilmengen::Binom(15, 5));
  EXPECT_LE(le.reihen.size(), le.gierig);
  EXPECT_GE(le.reihen.size(), le.untere);
  EXPECT_FALSE(le.schoenheim);
  // Cancelled before it began: the start is proven and handed out.
  std::atomic<bool> abbrechen{true};
  Systemauftrag c;
  c.zahlen = Bis(20);
  c.t = c.m = 3;
  c.suche.abbrechen = &abbrechen;
  const Systemergebnis ce = SystemBauen(c);
  EXPECT_TRUE(ce.abgebrochen);
  EXPECT_TRUE(ce.beweis.Gilt());
  EXPECT_FALSE(ce.reihen.empty());
}

TEST(Systeme, UnmoeglicheAuftraegeWerdenBenannt) {
  struct Fall {
    Maske zahlen, bank;
    int t, m;
    const char* text;
  };
  const Fall faelle[] = {
      {Bis(5), 0, 3, 3, "Wählen Sie mindestens 6 Zahlen (gewählt: 5)"},
      {Bis(10), Zahlen({11}), 3, 3, "Die Bankzahl 11 ist nicht unter Ihren Zahlen."},
      {Bis(10), Zahlen({1, 2, 3, 4, 5}), 3, 3, "Höchstens 4 Bankzahlen"},
      {Bis(10), Zahlen({1, 2, 3}), 3, 3, "Mit 3 Bankzahlen hat jede Reihe 3 Richtige"},
      {Bis(10), 0, 5, 5, "Die Garantie gilt für 2, 3 oder 4 Richtige."},
      {Bis(10), 0, 3, 2, "braucht m von 3 bis 5"},
      {Bis(10) | (Maske{1} << 40), 0, 3, 3, "Die Zahlen reichen von 1 bis 35."},
  };
  for (const Fall& f : faelle) {
    Systemauftrag a;
    a.zahlen = f.zahlen, a.bank = f.bank, a.t = f.t, a.m = f.m;
    const auto text = AuftragPruefen(a);
    ASSERT_TRUE(text) << f.text;
    EXPECT_TRUE(text->contains(QString::fromUtf8(f.text))) << text->toStdString();
    EXPECT_TRUE(SystemBauen(a).reihen.empty());
  }
}

TEST(Suchteile, GierigBahnenMengenlaufUndGluehenEinzeln) {
  // The parts of the search on their own, each proven by the plain count: the greedy start covers
  // every triple of 11 points, the rotation's orbits split the triples, the set-cover search and
  // the annealing keep a cover while they make it smaller.
  Entwurf e;
  e.v = 11, e.k = 5, e.t = 3, e.m = 3;
  const Suche::Vorbereitung p(e);
  const std::vector<Maske> gierig = Suche::Gierig(p, {});
  EXPECT_EQ(referenz::UngedeckteGruppen(gierig, Bis(11), 0, 3, 3), 0u);

  const std::vector<Suche::Gruppe> gruppen = Suche::Symmetrien(11, 5);
  const auto drehung = std::find_if(gruppen.begin(), gruppen.end(), [](const Suche::Gruppe& g) { return g.a == 11 && g.b == 1; });
  ASSERT_NE(drehung, gruppen.end());
  const Suche::Elemente bahnen = Suche::Bahnen(p, *drehung);
  std::uint64_t summe = 0;
  for (Maske vertreter : bahnen.vertreter) summe += drehung->Bahn(vertreter).size();
  EXPECT_EQ(summe, Teilmengen::Binom(11, 3));  // every triple in exactly one orbit
  EXPECT_EQ(bahnen.anzahl, 15u);               // 165 triples, 11 in each orbit

  const Suche::Elemente einzeln = Suche::Elemente::Einzeln(p);
  Suche::Mengenlauf lauf(p, einzeln, 3, gierig);
  lauf.Schritte(20000, Suche::Grenzen{});
  EXPECT_LE(lauf.Beste().size(), gierig.size());
  EXPECT_EQ(referenz::UngedeckteGruppen(lauf.Beste(), Bis(11), 0, 3, 3), 0u);

  Entwurf lotto = e;
  lotto.m = 4;  // 3 hits when 4 of the drawn are among the 11
  const Suche::Vorbereitung pl(lotto);
  const std::vector<Maske> start = Suche::Gierig(pl, {});
  Suche::Lauf gluehen(pl, 5, start);
  gluehen.Schritte(50000, Suche::Grenzen{});
  EXPECT_LE(gluehen.Beste().size(), start.size());
  EXPECT_EQ(referenz::UngedeckteGruppen(gluehen.Beste(), Bis(11), 0, 3, 4), 0u);
}
