// The XML reader of the large workbook parts: every document Qt's reader reads, it reads the same;
// every document Qt's reader refuses, it refuses too. Apart: document type declarations (which it
// refuses on its own), undeclared namespace prefixes (it compares names by their local part and
// does not ask), names beyond ASCII (Qt's rules for those follow an older edition of XML), and
// control characters inside tags (XML allows none; Qt passes over some there).
#include <algorithm>
#include <cstdlib>

#include "../ziel.h"
#include "xmlvergleich.h"

KELVARO_FUZZ_ZIEL(xml) {
  const std::string xml(reinterpret_cast<const char*>(daten), groesse);
  const auto unser = MitZerleger(xml);
  if (xml.find("<!DOCTYPE") != std::string::npos) return 0;
  if (std::any_of(xml.begin(), xml.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) return 0;
  QString fehler;
  const auto qt = MitQt(xml, &fehler);
  if (unser == qt) return 0;
  if (unser && !qt && fehler.contains(QLatin1String("amespace"))) return 0;
  const bool steuerzeichen = std::any_of(
      xml.begin(), xml.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r'; });
  if (!unser && qt && steuerzeichen) return 0;
  std::abort();
}
