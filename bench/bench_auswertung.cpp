// A ticket of 1,000 rows over a range of 5,000 draws, including the result table's model, beside
// the plain method: 32-byte sets, the nibble-table bit count and every cell text made at once.
#include <random>

#include <benchmark/benchmark.h>
#include <QApplication>

#include "core/datum.h"
#include "core/tabelle.h"
#include "evaluation/gewinnauswertung.h"
#include "ui/tabellenansicht.h"
#include "vergleich.h"

namespace {
struct Daten {
  std::vector<TGewZahlen> ziehungen;
  Tabelle schein = Tabelle::Reihentabelle();
  Daten() {
    // The fixed seed gives every run the same draws and the same ticket.
    std::mt19937 zufall(2024);
    auto fuenf = [&](std::uint8_t* ziel) {
      TZahlenMenge m;
      int k = 0;
      while (k < 5) {
        // Numbers run from 1 to 35; a number already in the set is drawn again, so each call
        // writes five distinct numbers in the order they were drawn.
        const int n = 1 + static_cast<int>(zufall() % 35);
        if (!m.Enthaelt(n)) {
          m.Einschliessen(n);
          ziel[k++] = static_cast<std::uint8_t>(n);
        }
      }
    };
    for (int d = 0; d < 5000; ++d) {
      TGewZahlen z;
      z.datum = 38000 + 3.5 * d;
      // Keeps whole values: d = 1 gives 38003.5 and then 38003, d = 2 gives 38007, so the gaps
      // between draws alternate between 3 and 4.
      z.datum = static_cast<int>(z.datum);
      fuenf(z.GZ);
      ziehungen.push_back(z);
    }
    for (int r = 1; r <= 1000; ++r) {
      std::uint8_t z[5];
      fuenf(z);
      // Ticket rows 1 to 1000 hold the row number in column 0 and the five numbers in columns 1 to
      // 5; row 0 is left untouched, and the reference reads the numbers back from the same cells.
      schein.SetzeZelle(r, 0, QString::number(r));
      for (int s = 0; s < 5; ++s) schein.SetzeZelle(r, s + 1, QString::number(z[s]));
    }
    schein.SetzeZeilen(1001);
  }
};
// The function-local static builds the data once, on the first call, which comes before any timing
// loop, so generating the data is never timed.
const Daten& Eingabe() {
  static const Daten d;
  return d;
}

// The rows over all 5,000 draws.
Auswertung UeberAlleZiehungen(const Daten& d, std::vector<TZahlenMenge> reihen) {
  AuswertungsEingabe e;
  e.ziehungen = &d.ziehungen;
  e.anfang = 0;
  // The first and last index cover all 5,000 draws.
  e.ende = 4999;
  e.zeitraum = true;
  e.reihen = std::move(reihen);
  return ScheinAuswerten(e);
}

void Auswertung_Kelvaro(benchmark::State& state) {
  const Daten& d = Eingabe();
  TabellenAnsicht ansicht;
  // The model is taken once, outside the loop, and reused by every iteration.
  QAbstractItemModel& modell = *ansicht.model();
  ErgebnisTabelle tabelle;
  std::size_t zeilen = 0;
  for (auto _ : state) {
    Auswertung a = UeberAlleZiehungen(d, ReihenAusTabelle(d.schein));
    // The table points into `a`, which ends with the iteration, so the view is detached again at
    // the end of each iteration before `a` goes away.
    tabelle.ergebnis = &a.ergebnis;
    ansicht.SetzeDaten(&tabelle);
    // The texts of one screen of rows, as the view asks for them.
    for (int z = 0; z < 20; ++z)
      for (int s = 0; s < 5; ++s) benchmark::DoNotOptimize(modell.data(modell.index(z, s), Qt::DisplayRole));
    zeilen = a.ergebnis.zeilen.size();
    ansicht.SetzeDaten(nullptr);
  }
  state.counters["Ergebniszeilen"] = static_cast<double>(zeilen);
}

void Auswertung_Referenz(benchmark::State& state) {
  const Daten& d = Eingabe();
  // The shared-number count of each byte is the sum of the table entries for its low and its high
  // half.
  static const std::uint8_t nibble[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
  for (auto _ : state) {
    struct Menge {
      std::uint8_t b[32];
    };
    std::vector<Menge> reihen(1000);
    for (int r = 0; r < 1000; ++r) {
      Menge& m = reihen[static_cast<std::size_t>(r)];
      std::fill(std::begin(m.b), std::end(m.b), 0);
      for (int s = 1; s <= 5; ++s) {
        const int n = d.schein.Zelle(r + 1, s).toInt();
        // Number n becomes bit n % 8 of byte n / 8. For example, 35 is bit 3 of byte 4, so only
        // bytes 0 to 4 are ever set, although all 32 are scanned.
        m.b[n / 8] |= static_cast<std::uint8_t>(1u << (n % 8));
      }
    }
    Tabelle ergebnis(2, 5);
    // Result rows start at 1; `zeile` always points at the next free row.
    int zeile = 1;
    for (const TGewZahlen& z : d.ziehungen) {
      Menge g{};
      for (auto n : z.GZ) g.b[n / 8] |= static_cast<std::uint8_t>(1u << (n % 8));
      // The date goes only on the draw's first result row; further winning rows of the same draw
      // leave column 0 empty.
      ergebnis.SetzeZelle(zeile, 0, DatumAlsText(z.datum));
      bool gewonnen = false;
      for (int r = 0; r < 1000; ++r) {
        int h = 0;
        for (int k = 0; k < 32; ++k) {
          const std::uint8_t b = reihen[static_cast<std::size_t>(r)].b[k] & g.b[k];
          h += nibble[b & 15] + nibble[b >> 4];
        }
        // Three or more shared numbers count as a win, and each winning ticket row gets a result
        // row of its own, numbered from 1 in column 2.
        if (h >= 3) {
          const Geld betrag = GewinnklasseFuer(h)->betrag;
          ergebnis.SetzeZelle(zeile, 1, QString::number(h));
          ergebnis.SetzeZelle(zeile, 2, QString::number(r + 1));
          ergebnis.SetzeZelle(zeile, 3, GeldAlsZahl(betrag));
          ergebnis.SetzeZelle(zeile, 4, GeldAlsZahl(*AnteilBerechnen(betrag, 1, 1)));
          ++zeile;
          gewonnen = true;
        }
      }
      // A draw without a win: one row with its date and "---".
      if (!gewonnen) {
        // Column 4 stays empty for a draw without a win.
        ergebnis.SetzeZelle(zeile, 1, QStringLiteral("---"));
        ergebnis.SetzeZelle(zeile, 2, QStringLiteral("---"));
        ergebnis.SetzeZelle(zeile, 3, QStringLiteral("---"));
        ++zeile;
      }
    }
    // Two winning rows for one draw and none for the next move `zeile` from 1 to 3 to 4. That
    // gives 3 result rows, which the counter reports as `zeile - 1`.
    ergebnis.SetzeZeilen(zeile);
    benchmark::DoNotOptimize(ergebnis.Zeilen());
    state.counters["Ergebniszeilen"] = static_cast<double>(zeile - 1);
  }
}

// All 324,632 rows over 5,000 draws: the triple index beside the plain count of every row against
// every draw (32-byte sets, hardware bit count, 12-byte result rows in one growing vector).
const std::vector<TZahlenMenge>& AlleReihen() {
  static const std::vector<TZahlenMenge> alle = [] {
    std::vector<TZahlenMenge> r;
    // The bounds keep a < b < c < d < e <= 35, so each combination appears once, in ascending
    // order.
    for (int a = 1; a <= 31; ++a)
      for (int b = a + 1; b <= 32; ++b)
        for (int c = b + 1; c <= 33; ++c)
          for (int d = c + 1; d <= 34; ++d)
            for (int e = d + 1; e <= 35; ++e) r.push_back(TZahlenMenge::Aus({a, b, c, d, e}));
    return r;
  }();
  return alle;
}

void AlleReihen_Kelvaro(benchmark::State& state) {
  const Daten& d = Eingabe();
  const std::size_t vorher = SpeicherSpitze();
  std::size_t zeilen = 0;
  for (auto _ : state) {
    // The by-value parameter copies all rows in every iteration, so the copy is timed as well.
    Auswertung a = UeberAlleZiehungen(d, AlleReihen());
    zeilen = a.ergebnis.zeilen.size();
    benchmark::DoNotOptimize(a.ergebnis.gesamt);
  }
  state.counters["Ergebniszeilen"] = static_cast<double>(zeilen);
  // The counter reports how far the reported peak rose across the run, divided by 1e6.
  state.counters["MB mehr"] = static_cast<double>(SpeicherSpitze() - vorher) / 1e6;
}

void AlleReihen_Referenz(benchmark::State& state) {
  const Daten& d = Eingabe();
  const std::vector<TZahlenMenge>& reihen = AlleReihen();
  struct Zeile {
    std::int32_t ziehung, reihe;
    std::int8_t klasse;
  };
  for (auto _ : state) {
    std::vector<Zeile> ergebnis;
    for (std::size_t z = 0; z < d.ziehungen.size(); ++z) {
      TZahlenMenge g;
      for (auto n : d.ziehungen[z].GZ) g.Einschliessen(n);
      bool gewonnen = false;
      for (std::size_t r = 0; r < reihen.size(); ++r) {
        const int h = BitsZaehlen(reihen[r] & g);
        if (h >= 3) {
          // The ticket row is stored 1-based, so row 0 in the entry below marks a draw without a
          // win.
          ergebnis.push_back({static_cast<std::int32_t>(z), static_cast<std::int32_t>(r + 1), static_cast<std::int8_t>(h)});
          gewonnen = true;
        }
      }
      if (!gewonnen) ergebnis.push_back({static_cast<std::int32_t>(z), 0, 0});
    }
    benchmark::DoNotOptimize(ergebnis.data());
  }
}
}  // namespace

BENCHMARK(Auswertung_Kelvaro)->Name("Auswertung 1000 Reihen x 5000 Ziehungen/Kelvaro")->Unit(benchmark::kMillisecond);
BENCHMARK(Auswertung_Referenz)->Name("Auswertung 1000 Reihen x 5000 Ziehungen/Referenz")->Unit(benchmark::kMillisecond);
// The all-rows cases run exactly one iteration.
BENCHMARK(AlleReihen_Kelvaro)->Name("Alle 324632 Reihen x 5000 Ziehungen/Kelvaro")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(AlleReihen_Referenz)->Name("Alle 324632 Reihen x 5000 Ziehungen/Referenz")->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
  QApplication app(argc, argv);  // the table view needs it
  return VergleichAusfuehren(argc, argv);
}
