/*
 * Parses a compound file held in memory and finds its streams by name. The constructor checks the
 * header, gathers the sector table from the header and the DIFAT chain, reads the directory, then
 * loads the mini stream and its table; Strom looks up a stream afterwards. Kette follows a chain
 * through either table and bounds its steps by the number of units, so a loop ends the read. Each
 * regular sector is reached through Sektor, which throws Abbruch for one outside the file. Only a
 * pointer to the given bytes is kept, so they must outlive the object.
 */
#include "verbunddatei.h"

#include "sammler.h"

namespace Blattlesen {

Verbunddatei::Verbunddatei(std::string_view d) : d_(reinterpret_cast<const unsigned char*>(d.data())), n_(d.size()) {
  // Files under 512 bytes, or without the fixed eight-byte signature at the start, are refused
  // before any header field is read.
  if (n_ < 512 || std::memcmp(d_, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) != 0) throw Abbruch{Beschaedigt()};
  const unsigned shift = U16(d_ + 0x1E), miniShift = U16(d_ + 0x20);
  // Only sectors of 512 or 4096 bytes (shift 9 or 12) and mini sectors of 64 bytes are accepted.
  if ((shift != 9 && shift != 12) || miniShift != 6) throw Abbruch{Beschaedigt()};
  sektor_ = std::size_t{1} << shift;
  miniSektor_ = std::size_t{1} << miniShift;
  // The header fills the first sector: a file shorter than one sector of its size is no compound file.
  if (n_ < sektor_) throw Abbruch{Beschaedigt()};
  miniGrenze_ = U32(d_ + 0x38);
  const std::uint32_t fatSektoren = U32(d_ + 0x2C);
  // Each FAT sector must be a sector of the file, so a larger count is damage before anything is
  // allocated for it.
  if (fatSektoren > Sektoren()) throw Abbruch{Beschaedigt()};
  // The FAT: sectors listed in the header's 109 entries, then in the chain of DIFAT sectors.
  std::vector<std::uint32_t> fatListe;
  for (int i = 0; i < 109 && fatListe.size() < fatSektoren; ++i) fatListe.push_back(U32(d_ + 0x4C + 4 * i));
  std::uint32_t difat = U32(d_ + 0x44);
  // Any index outside the file, the end marker included, ends the DIFAT chain; more steps than
  // there are sectors means a loop.
  for (std::size_t schritte = 0; fatListe.size() < fatSektoren && difat < Sektoren(); ++schritte) {
    if (schritte > Sektoren()) throw Abbruch{Beschaedigt()};
    const unsigned char* s = Sektor(difat);
    // The last four bytes of each DIFAT sector name the next one, so a 512-byte sector lists 127
    // FAT sectors.
    const std::size_t proSektor = sektor_ / 4 - 1;
    for (std::size_t i = 0; i < proSektor && fatListe.size() < fatSektoren; ++i) fatListe.push_back(U32(s + 4 * i));
    difat = U32(s + 4 * proSektor);
  }
  if (fatListe.size() < fatSektoren) throw Abbruch{Beschaedigt()};
  for (std::uint32_t f : fatListe) {
    const unsigned char* s = Sektor(f);
    // Each FAT sector adds sektor_ / 4 entries, 128 for 512-byte sectors; entry s names the sector
    // that follows s.
    for (std::size_t i = 0; i < sektor_ / 4; ++i) fat_.push_back(U32(s + 4 * i));
  }
  // The directory, then the mini stream (kept in the root entry) and its FAT.
  const std::string verzeichnis = Kette(fat_, U32(d_ + 0x30), std::numeric_limits<std::uint64_t>::max(), false);
  // Directory entries are 128 bytes each; the UTF-16 name's byte length, terminator included, sits
  // at offset 64 and is capped at 64.
  for (std::size_t o = 0; o + 128 <= verzeichnis.size(); o += 128) {
    const auto* e = reinterpret_cast<const unsigned char*>(verzeichnis.data() + o);
    const std::uint16_t laenge = std::min<std::uint16_t>(U16(e + 64), 64);
    std::u16string name;
    for (int i = 0; i + 2 <= laenge - 2; i += 2) name += static_cast<char16_t>(U16(e + i));
    eintraege_.push_back({QString::fromStdU16String(name), e[66], U32(e + 116), U32(e + 120)});
  }
  // The first entry must be the root (type 5), whose chain holds the mini stream.
  if (eintraege_.empty() || eintraege_[0].typ != 5) throw Abbruch{Beschaedigt()};
  miniStrom_ = Kette(fat_, eintraege_[0].start, eintraege_[0].groesse, false);
  // The header gives the mini FAT's first sector and its sector count; its size is that count
  // times the sector size.
  const std::string mf = Kette(fat_, U32(d_ + 0x3C), std::uint64_t{U32(d_ + 0x40)} * sektor_, false);
  for (std::size_t i = 0; i + 4 <= mf.size(); i += 4) miniFat_.push_back(U32(reinterpret_cast<const unsigned char*>(mf.data() + i)));
}

std::optional<std::string> Verbunddatei::Strom(const QString& name) const {
  for (std::size_t i = 1; i < eintraege_.size(); ++i) {
    const Eintrag& e = eintraege_[i];
    if (e.typ != 2 || e.name.compare(name, Qt::CaseInsensitive) != 0) continue;
    // Entry 0, the root, is skipped, and only type 2 entries count, compared without case; streams
    // below miniGrenze_ are chained through the mini FAT.
    return e.groesse < miniGrenze_ ? Kette(miniFat_, e.start, e.groesse, true) : Kette(fat_, e.start, e.groesse, false);
  }
  return std::nullopt;
}

std::size_t Verbunddatei::Sektoren() const { return (n_ - sektor_) / sektor_; }

const unsigned char* Verbunddatei::Sektor(std::uint32_t s) const {
  if (s >= Sektoren()) throw Abbruch{Beschaedigt()};
  // Sector s lies after the header sector, at (s + 1) * sektor_: sector 0 of a 512-byte-sector
  // file starts at offset 512.
  return d_ + (std::size_t{s} + 1) * sektor_;
}

std::string Verbunddatei::Kette(const std::vector<std::uint32_t>& fat, std::uint32_t start, std::uint64_t groesse, bool mini) const {
  std::string daten;
  const std::size_t einheit = mini ? miniSektor_ : sektor_;
  const std::size_t grenze = mini ? miniStrom_.size() / miniSektor_ : Sektoren();
  // The maximum value asks for the whole chain; any other size beyond the file's length cannot be
  // real.
  if (groesse != std::numeric_limits<std::uint64_t>::max() && groesse > n_) throw Abbruch{Beschaedigt()};
  std::uint32_t s = start;
  // Indices from 0xFFFFFFFA upward are markers and end the chain.
  for (std::size_t schritte = 0; s < 0xFFFFFFFAu && daten.size() < groesse; ++schritte) {
    // More steps than units means a loop; an index past the table or the stream is damage.
    if (schritte > grenze || s >= grenze || s >= fat.size()) throw Abbruch{Beschaedigt()};
    if (mini)
      daten.append(miniStrom_, std::size_t{s} * einheit, einheit);
    else
      daten.append(reinterpret_cast<const char*>(Sektor(s)), einheit);
    s = fat[s];
  }
  if (groesse != std::numeric_limits<std::uint64_t>::max()) {
    if (daten.size() < groesse) throw Abbruch{Beschaedigt()};
    // The last unit is usually only partly used: a 700-byte stream reads two 512-byte sectors and
    // is cut to 700.
    daten.resize(static_cast<std::size_t>(groesse));
  }
  return daten;
}

}  // namespace Blattlesen
