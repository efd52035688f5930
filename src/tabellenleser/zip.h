// Zip archives (.xlsx, .xlsm, .ods): the central directory is checked before anything is unpacked,
// and no entry is unpacked beyond the size it claims.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Blattlesen {

class ZipArchiv {
 public:
  // Reads and checks the directory; throws Abbruch with the reason.
  explicit ZipArchiv(std::string_view datei);

  // Entry names as the writers meant them: "/" between folders (some write "\"), any letter case
  // ("xl/SharedStrings.xml" is "xl/sharedStrings.xml").
  bool Hat(const std::string& name) const;
  // The unpacked bytes of an entry, at most as many as it claims; nothing when it is missing.
  std::optional<std::string> Lesen(const std::string& name) const;

 private:
  struct Eintrag {
    std::uint16_t methode;
    std::uint32_t crc, gepackt, entpackt;
    std::size_t daten;  // offset of the packed bytes
  };
  static std::string Schluessel(std::string_view name);
  std::string_view d_;
  std::map<std::string, Eintrag> eintraege_;  // by normalised name
};

}  // namespace Blattlesen
