// OpenDocument spreadsheets (.ods).
#pragma once

#include "tabellenleser/blatt.h"
#include "zip.h"

namespace Blattlesen {
// The first table of content.xml: repeated rows and cells count as often as they repeat, empty ones
// only move on; a cell's comment (office:annotation) is no part of its value.
Blattinhalt OdsLesen(const ZipArchiv& zip);
}  // namespace Blattlesen
