// Office Open XML workbooks (.xlsx, .xlsm; Transitional and Strict).
#pragma once

#include "tabellenleser/blatt.h"
#include "zip.h"

namespace Blattlesen {
// The first worksheet: its values, shared and inline texts, and the number formats (of the cell,
// else of its row or column) that show dates and times.
Blattinhalt XlsxLesen(const ZipArchiv& zip);
}  // namespace Blattlesen
