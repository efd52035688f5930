// Excel's binary workbooks (.xls): BIFF 2, 3 and 4 as a bare stream of records, BIFF 5 and 8 in a
// compound file.
#pragma once

#include <string_view>

#include <QString>

#include "tabellenleser/blatt.h"

namespace Blattlesen {
// Whether the bytes begin with a record stream of BIFF 2 to 4 (a worksheet of its own).
bool IstBiffStrom(std::string_view daten);
// The first worksheet of a compound file (BIFF 5 or 8) or of a bare BIFF 2 to 4 stream: numbers,
// texts (shared ones too), truth values and the stored results of formulas; the number formats
// tell dates and times.
Blattinhalt XlsLesen(std::string_view daten);
}  // namespace Blattlesen
