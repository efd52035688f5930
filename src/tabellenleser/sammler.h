// What the readers of every format share: the end of a read with its reason, the collecting of a
// sheet's cells within the limits, little-endian numbers, the number formats that show dates and
// times, and serial day numbers.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QString>

#include "tabellenleser/blatt.h"

namespace Blattlesen {

// Ends a read: the file is damaged, too large or of no known kind.
struct Abbruch {
  QString grund;
};

inline constexpr std::uint32_t MaxZeilen = 1'048'576, MaxSpalten = 16'384;  // the spreadsheet programs' own limits

inline std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
inline std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) | (static_cast<std::uint32_t>(p[2]) << 16) |
         (static_cast<std::uint32_t>(p[3]) << 24);
}
inline double F64(const unsigned char* p) {
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | p[i];
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

// An .xls file (its compound file or its record stream) that breaks its own structure.
QString Beschaedigt();

// Collects the cells of one sheet; texts are kept once each. A cell written twice keeps its last
// value.
class Sammler {
 public:
  void Text(std::int64_t zeile, std::int64_t spalte, std::string_view text);
  void Zahl(std::int64_t zeile, std::int64_t spalte, double wert, Blattinhalt::Art art = Blattinhalt::Art::Zahl);
  // A serial number under a number format: a date, a date with a time, a time of day or a number.
  // `datum1904` counts the serial from 01.01.1904.
  void Formatiert(std::int64_t zeile, std::int64_t spalte, double wert, Blattinhalt::Art formatArt, bool datum1904);
  Blattinhalt Fertig();

 private:
  Blattinhalt::Zelle& Neu(std::int64_t zeile, std::int64_t spalte, Blattinhalt::Art art);
  std::vector<Blattinhalt::Zelle> zellen_;
  std::vector<std::string> texte_;
  std::unordered_map<std::string, std::uint32_t> textIndex_;
  std::size_t textBytes_ = 0;
};

// The formats of a sheet's columns, given as ranges before the sheet's cells (a later range wins
// where two overlap; ranges given after the first lookup count for nothing, as a sheet lists its
// columns before its cells). Looking a column up costs the same however many ranges the file gives:
// the ranges are laid out over the columns once, at the first lookup.
class Spaltenformate {
 public:
  void Bereich(std::int64_t von, std::int64_t bis, std::int64_t format);
  // The column's format, -1 where no range covers it.
  std::int64_t Von(std::int64_t spalte);

 private:
  struct Spannweite {
    std::int64_t von, bis, format;
  };
  void Auslegen();
  std::vector<Spannweite> bereiche_;
  std::vector<std::int64_t> formate_;  // one per column, once laid out
  bool ausgelegt_ = false;
};

// What a number format shows: a date (day, month or year parts, perhaps with a time), a time of day
// (hours, minutes or seconds only), or a plain number. Quoted texts, escapes and [...] sections
// (colours, conditions, elapsed times) count for nothing; the first section decides.
Blattinhalt::Art FormatArt(std::string_view code);
// The built-in number formats of the spreadsheet programs.
Blattinhalt::Art FormatArtNummer(std::size_t id);

// Days since 30.12.1899 of a calendar date; nothing for a date that does not exist.
std::optional<double> TageSeit1899(int jahr, int monat, int tag);

}  // namespace Blattlesen
