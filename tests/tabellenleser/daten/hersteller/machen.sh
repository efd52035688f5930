#!/bin/sh
# Makes the differential fixtures with the programs they stand for, then lets each maker read its
# own files back into <file>.zellen.tsv (the cells as the maker sees them):
#   openpyxl  Debian's python3-openpyxl 3.0.9        openpyxl-werte.xlsx, openpyxl-50000.xlsx,
#                                                    openpyxl-grenzfaelle.xlsx
#   SheetJS   npm "xlsx" 0.18.5 (NODE_PATH to it)    sheetjs-werte.xlsx, .xls (BIFF8), .ods
#   LibreOffice 7.4 (soffice, Debian)                lo-werte.ods, .xlsx, .xls
#   Gnumeric 1.12.55 (ssconvert, Debian)             gnumeric-werte.xlsx, .xls, written from lo-werte.ods
# Run from this folder: NODE_PATH=/path/to/node_modules ./machen.sh ..
set -eu
ziel=${1:-..}
export HOME=${HOME:-/tmp}
/usr/bin/python3 openpyxl_machen.py "$ziel"
node sheetjs_machen.js "$ziel"
/usr/bin/python3 lo_machen.py "$ziel/lo-werte.fods"
for art in ods "xlsx:Calc MS Excel 2007 XML" "xls:MS Excel 97"; do
  soffice --headless --convert-to "$art" --outdir "$ziel" "$ziel/lo-werte.fods" >/dev/null 2>&1
done
rm "$ziel/lo-werte.fods"
ssconvert "$ziel/lo-werte.ods" "$ziel/gnumeric-werte.xlsx" 2>/dev/null
ssconvert --export-type=Gnumeric_Excel:excel_biff8 "$ziel/lo-werte.ods" "$ziel/gnumeric-werte.xls" 2>/dev/null
/usr/bin/python3 erwartet.py "$ziel" "$ziel/fremd"
