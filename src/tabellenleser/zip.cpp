/*
 * Opens a zip archive held in memory. The constructor finds the end record, checks each central
 * directory entry against its local header and the file's length, and keeps each entry's method,
 * CRC, sizes and data offset under a normalised name. Lesen later unpacks from the same bytes, so
 * the view given to the constructor must outlive the archive. Damaged or refused input throws
 * Abbruch with a German reason.
 */
#include "zip.h"

#include <zlib.h>

#include "sammler.h"

namespace Blattlesen {
namespace {
QString KeinArchiv() { return QStringLiteral("Die Datei ist kein lesbares Archiv."); }
QString UnmoeglicheGroesse() {
  return QStringLiteral("Ein Eintrag der Datei gibt eine unmögliche Größe an; die Datei ist beschädigt oder manipuliert.");
}
}  // namespace

// Only ASCII letters are lowered and backslashes turned to slashes, so "XL\Sheet1.xml" and
// "xl/sheet1.xml" give one key; other bytes stay as they are.
std::string ZipArchiv::Schluessel(std::string_view name) {
  std::string s(name);
  for (char& c : s) {
    if (c == '\\') c = '/';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

ZipArchiv::ZipArchiv(std::string_view datei) : d_(datei) {
  const auto* d = reinterpret_cast<const unsigned char*>(datei.data());
  const std::size_t n = datei.size();
  // The end of the central directory lies in the last 64 KB + 22 bytes.
  if (n < 22) throw Abbruch{KeinArchiv()};
  std::optional<std::size_t> ende;
  // Scans backwards from the last place a 22-byte end record fits, at most 65557 bytes (65535 for
  // the longest archive comment plus 22) from the end; the first match from the end wins.
  for (std::size_t i = n - 22 + 1; i-- > 0 && n - i <= 65557;)
    if (U32(d + i) == 0x06054b50u) {
      ende = i;
      break;
    }
  if (!ende) throw Abbruch{KeinArchiv()};
  const std::uint16_t anzahl = U16(d + *ende + 10);
  const std::uint32_t groesse = U32(d + *ende + 12), beginn = U32(d + *ende + 16);
  if (beginn == 0xFFFFFFFFu || anzahl == 0xFFFF) throw Abbruch{QStringLiteral("Archive im ZIP64-Format liest das Programm nicht ein.")};
  // The directory must lie wholly before the end record; summed in 64 bits so a large start cannot
  // wrap.
  if (std::uint64_t{beginn} + groesse > *ende) throw Abbruch{KeinArchiv()};
  std::size_t pos = beginn;
  std::uint64_t summe = 0;
  for (std::uint16_t e = 0; e < anzahl; ++e) {
    if (pos + 46 > *ende || U32(d + pos) != 0x02014b50u) throw Abbruch{KeinArchiv()};
    Eintrag eintrag{U16(d + pos + 10), U32(d + pos + 16), U32(d + pos + 20), U32(d + pos + 24), 0};
    const std::uint16_t nameLaenge = U16(d + pos + 28), extra = U16(d + pos + 30), kommentar = U16(d + pos + 32);
    const std::uint32_t lokal = U32(d + pos + 42);
    if (pos + 46 + nameLaenge > *ende) throw Abbruch{KeinArchiv()};
    // Deflate grows data at most about 1030 times; stored data not at all.
    const bool moeglich =
        eintrag.methode == 0 ? eintrag.gepackt == eintrag.entpackt : std::uint64_t{eintrag.entpackt} <= 1100ull * eintrag.gepackt + 65536;
    if (!moeglich || eintrag.entpackt > Blattgrenzen::ZipEintrag || eintrag.gepackt == 0xFFFFFFFFu) throw Abbruch{UnmoeglicheGroesse()};
    // Entries each within the limit may not together exceed twice it, checked after the loop.
    summe += eintrag.entpackt;
    // The local header in front of the data lies inside the file and claims no other sizes.
    if (std::uint64_t{lokal} + 30 > n || U32(d + lokal) != 0x04034b50u) throw Abbruch{KeinArchiv()};
    const std::uint16_t flags = U16(d + lokal + 6);
    // Bit 3 puts the sizes after the data, so the local header may hold zeros there; only without
    // it must they match.
    if (!(flags & 0x08) && (U32(d + lokal + 18) != eintrag.gepackt || U32(d + lokal + 22) != eintrag.entpackt))
      throw Abbruch{UnmoeglicheGroesse()};
    if (flags & 0x01) throw Abbruch{QStringLiteral("Verschlüsselte Tabellen liest das Programm nicht ein.")};
    // The local header's own name and extra lengths count here, not the central directory's.
    eintrag.daten = lokal + 30u + U16(d + lokal + 26) + U16(d + lokal + 28);
    if (std::uint64_t{eintrag.daten} + eintrag.gepackt > n) throw Abbruch{KeinArchiv()};
    eintraege_.emplace(Schluessel(datei.substr(pos + 46, nameLaenge)), eintrag);  // the first of equal names counts
    pos += 46u + nameLaenge + extra + kommentar;
  }
  if (summe > 2 * Blattgrenzen::ZipEintrag) throw Abbruch{QStringLiteral("Die Datei ist zu groß.")};
}

bool ZipArchiv::Hat(const std::string& name) const { return eintraege_.count(Schluessel(name)) > 0; }

std::optional<std::string> ZipArchiv::Lesen(const std::string& name) const {
  const auto it = eintraege_.find(Schluessel(name));
  if (it == eintraege_.end()) return std::nullopt;
  const Eintrag& e = it->second;
  const std::string_view gepackt = d_.substr(e.daten, e.gepackt);
  std::string aus;
  if (e.methode == 0) {
    aus.assign(gepackt);
  } else if (e.methode == 8) {
    // The output buffer has the claimed size, so inflate writes no more; data that would grow
    // further never reach Z_STREAM_END.
    aus.resize(e.entpackt);
    z_stream z{};
    // Negative window bits: raw deflate without a zlib header, as zip entries store it.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) throw Abbruch{KeinArchiv()};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gepackt.data()));
    z.avail_in = static_cast<uInt>(gepackt.size());
    z.next_out = reinterpret_cast<Bytef*>(aus.data());
    z.avail_out = static_cast<uInt>(aus.size());
    const int rc = inflate(&z, Z_FINISH);
    const std::size_t erhalten = aus.size() - z.avail_out;
    inflateEnd(&z);
    // More data than claimed, or less: the entry is damaged.
    if (rc != Z_STREAM_END || erhalten != e.entpackt) throw Abbruch{KeinArchiv()};
  } else {
    throw Abbruch{QStringLiteral("Die Datei ist mit einem unbekannten Verfahren gepackt.")};
  }
  // Stored entries are checked against the CRC too.
  if (crc32(0, reinterpret_cast<const Bytef*>(aus.data()), static_cast<uInt>(aus.size())) != e.crc) throw Abbruch{KeinArchiv()};
  return aus;
}

}  // namespace Blattlesen
