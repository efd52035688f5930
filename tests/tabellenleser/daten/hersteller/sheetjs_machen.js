// Writes the SheetJS fixtures with the npm package "xlsx" (SheetJS Community Edition 0.18.5):
//   NODE_PATH=<folder with node_modules> node sheetjs_machen.js <target folder>
const XLSX = require("xlsx");
const ziel = process.argv[2];

function datum(j, m, t, h = 0, mi = 0, s = 0) {
  return new Date(Date.UTC(j, m - 1, t, h, mi, s));
}
const zellen = {
  A1: "Art", B1: "Wert",
  A2: "ganz", B2: 42,
  A3: "dezimal", B3: 3.25,
  A4: "negativ", B4: -17.5,
  A5: "datum", A6: "datum_zeit", A7: "zeit",
  A8: "formel", A9: "formel_text",
  A10: "umlaut", B10: "Müller ÄÖÜ äöü ß €",
  A12: "notiz", B12: "mit Notiz",
  A13: "verbunden", B13: "über zwei Zellen",
  A14: "weit", AB14: "Spalte AB",
  A15: "wahr", B15: true,
};
const blatt = {};
for (const [ref, wert] of Object.entries(zellen)) {
  blatt[ref] = typeof wert === "number" ? { t: "n", v: wert } : typeof wert === "boolean" ? { t: "b", v: wert } : { t: "s", v: wert };
}
// Dates as serial numbers under a date format, as SheetJS stores them.
const serie = (d) => (d.getTime() - Date.UTC(1899, 11, 30)) / 86400000;
blatt.B5 = { t: "n", v: serie(datum(2018, 9, 24)), z: "dd.mm.yyyy" };
blatt.B6 = { t: "n", v: serie(datum(2018, 9, 24, 18, 30)), z: "dd.mm.yyyy hh:mm" };
blatt.B7 = { t: "n", v: (12 * 3600 + 45 * 60 + 30) / 86400, z: "hh:mm:ss" };
blatt.B8 = { t: "n", v: 84, f: "B2*2" };
blatt.B9 = { t: "s", v: "ganz!", f: 'A2&"!"' };
blatt.B12.c = [{ a: "Kelvaro", t: "Eine Notiz" }];
blatt["!merges"] = [XLSX.utils.decode_range("B13:C13")];
blatt["!ref"] = "A1:AB15";
const zweites = XLSX.utils.aoa_to_sheet([["nicht lesen"], [null, 7]]);
const mappe = XLSX.utils.book_new();
XLSX.utils.book_append_sheet(mappe, blatt, "Werte");
XLSX.utils.book_append_sheet(mappe, zweites, "Zweites");
XLSX.writeFile(mappe, ziel + "/sheetjs-werte.xlsx", { bookType: "xlsx" });
XLSX.writeFile(mappe, ziel + "/sheetjs-werte.xls", { bookType: "biff8" });
XLSX.writeFile(mappe, ziel + "/sheetjs-werte.ods", { bookType: "ods" });
