// Compound files, the container of .xls workbooks (Excel 5 to 2003): the streams by name.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

namespace Blattlesen {

class Verbunddatei {
 public:
  // Reads the header, the sector tables and the directory; throws Abbruch when they do not fit the
  // file (a sector outside it, a loop in a chain, a header larger than the file).
  explicit Verbunddatei(std::string_view d);
  std::optional<std::string> Strom(const QString& name) const;

 private:
  struct Eintrag {
    QString name;
    unsigned char typ;
    std::uint32_t start;
    std::uint32_t groesse;
  };
  std::size_t Sektoren() const;  // whole sectors after the header
  const unsigned char* Sektor(std::uint32_t s) const;
  // The bytes of a sector chain, at most `groesse` of them; a loop or a sector outside the file is damage.
  std::string Kette(const std::vector<std::uint32_t>& fat, std::uint32_t start, std::uint64_t groesse, bool mini) const;

  const unsigned char* d_;
  std::size_t n_;
  std::size_t sektor_ = 512, miniSektor_ = 64;
  std::uint32_t miniGrenze_ = 4096;
  std::vector<std::uint32_t> fat_, miniFat_;
  std::vector<Eintrag> eintraege_;
  std::string miniStrom_;
};

}  // namespace Blattlesen
