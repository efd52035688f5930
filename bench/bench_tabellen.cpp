// Workbooks: a sheet of 990,000 cells without formats of their own under 16,384 column ranges, each
// cell's column format looked up in the laid-out ranges beside the plain way (through every range);
// its 16.5 MB of XML read by the program's XML reader beside Qt's; the whole file read as the
// reader process reads it.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include "sammler.h"
#include "tabellenleser/blatt.h"
#include "vergleich.h"
#include "zerleger.h"
#include "zip.h"

namespace {
// Cell i is looked up in column i % Bereiche, so each of the 16,384 one-column ranges is hit about
// 60 times (990,000 / 16,384 ≈ 60.4).
constexpr std::int64_t Zellen = 990'000, Bereiche = 16'384;

void Spaltenformat_Kelvaro(benchmark::State& state) {
  for (auto _ : state) {
    Blattlesen::Spaltenformate formate;
    // Each range covers only column s, with format s % 7; column 9, for example, gets format 2.
    // Both variants build their ranges inside the timed loop, so they compare like with like.
    for (std::int64_t s = 0; s < Bereiche; ++s) formate.Bereich(s, s, s % 7);
    std::int64_t summe = 0;
    for (std::int64_t i = 0; i < Zellen; ++i) summe += formate.Von(i % Bereiche);
    benchmark::DoNotOptimize(summe);
  }
}

void Spaltenformat_Referenz(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t>> bereiche;
    for (std::int64_t s = 0; s < Bereiche; ++s) bereiche.emplace_back(s, s, s % 7);
    std::int64_t summe = 0;
    for (std::int64_t i = 0; i < Zellen; ++i) {
      // -1 stays only if no range holds the column; here every column from 0 to 16,383 has a
      // range. The loop does not stop at a match, so with overlapping ranges the last one would
      // win. With one-column ranges exactly one matches.
      std::int64_t stil = -1;
      for (const auto& [von, bis, format] : bereiche)
        if (i % Bereiche >= von && i % Bereiche <= bis) stil = format;
      summe += stil;
    }
    benchmark::DoNotOptimize(summe);
  }
}

const std::string& Mappe() {
  static const std::string daten = [] {
    // The workbook is read into memory once and kept. If the file cannot be opened, the string
    // comes out empty.
    std::ifstream f(KORPUS "/tabelle/spaltenbereiche-16384-990k-zellen.xlsx", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }();
  return daten;
}

const std::string& BlattXml() {
  // The sheet part is unpacked from the archive once. The result of Lesen is dereferenced
  // directly, so the part must be present in the archive.
  static const std::string xml = *Blattlesen::ZipArchiv(Mappe()).Lesen("xl/worksheets/sheet1.xml");
  return xml;
}

void Xml_Kelvaro(benchmark::State& state) {
  for (auto _ : state) {
    Blattlesen::Zerleger z(BlattXml());
    std::size_t elemente = 0;
    // Only start tags are counted, the same count the Qt variant takes from StartElement, so both
    // readers do comparable work and the count is kept alive.
    for (Blattlesen::Zerleger::Stueck s; (s = z.Weiter()) != Blattlesen::Zerleger::Stueck::Schluss;)
      elemente += s == Blattlesen::Zerleger::Stueck::Start;
    benchmark::DoNotOptimize(elemente);
  }
}

void Xml_Referenz(benchmark::State& state) {
  for (auto _ : state) {
    // fromRawData wraps the string's bytes without copying them, so no copy is added to Qt's time.
    QXmlStreamReader r(QByteArray::fromRawData(BlattXml().data(), static_cast<qsizetype>(BlattXml().size())));
    std::size_t elemente = 0;
    while (!r.atEnd()) elemente += r.readNext() == QXmlStreamReader::StartElement;
    benchmark::DoNotOptimize(elemente);
  }
}

void MappeLesen(benchmark::State& state) {
  const std::string& daten = Mappe();
  for (auto _ : state) {
    const Blattergebnis e = BlattLesen(daten);
    benchmark::DoNotOptimize(e);
    // The run is marked as failed if the result is not a sheet or does not hold all 990,000 cells,
    // so a fast but wrong read does not pass.
    if (!std::holds_alternative<Blattinhalt>(e) || std::get<Blattinhalt>(e).zellen.size() != Zellen) state.SkipWithError("falsch gelesen");
  }
}
}  // namespace

BENCHMARK(Spaltenformat_Kelvaro)->Name("Spaltenformat, 990000 Zellen, 16384 Bereiche/Kelvaro")->Unit(benchmark::kMillisecond);
BENCHMARK(Spaltenformat_Referenz)
    ->Name("Spaltenformat, 990000 Zellen, 16384 Bereiche/Referenz")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(Xml_Kelvaro)->Name("Blatt-XML lesen, 16,5 MB/Kelvaro")->Unit(benchmark::kMillisecond);
BENCHMARK(Xml_Referenz)->Name("Blatt-XML lesen, 16,5 MB/Referenz")->Unit(benchmark::kMillisecond);
BENCHMARK(MappeLesen)->Name("Mappe mit 16384 Spaltenbereichen lesen")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return VergleichAusfuehren(argc, argv); }
