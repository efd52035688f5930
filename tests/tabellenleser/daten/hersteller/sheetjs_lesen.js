// Reads a workbook with SheetJS and prints the first sheet's cells as erwartet.py writes them.
const XLSX = require("xlsx");
const mappe = XLSX.readFile(process.argv[2], { cellDates: true });
const blatt = mappe.Sheets[mappe.SheetNames[0]];
const bereich = XLSX.utils.decode_range(blatt["!ref"]);
const zwei = (n) => String(n).padStart(2, "0");
const text = (t) => t.replace(/\\/g, "\\\\").replace(/\t/g, "\\t").replace(/\n/g, "\\n").replace(/\r/g, "\\r");
const zahl = (v) => (Number.isInteger(v) ? String(v) : String(v));
for (let z = bereich.s.r; z <= bereich.e.r; ++z)
  for (let s = bereich.s.c; s <= bereich.e.c; ++s) {
    const ref = XLSX.utils.encode_cell({ r: z, c: s });
    const c = blatt[ref];
    if (!c || c.t === "z" || c.v === undefined) continue;
    let art, wert;
    if (c.t === "e") [art, wert] = ["Text", text(XLSX.utils.format_cell(c))];  // an error value shows as its text
    else if (c.t === "n") [art, wert] = ["Zahl", zahl(c.v)];
    else if (c.t === "b") [art, wert] = ["Wahr", c.v ? "1" : "0"];
    else if (c.t === "d") {
      const d = c.v;
      // SheetJS gives dates in local time; a time of day alone is a date on 30.12.1899.
      const tag = `${d.getFullYear()}-${zwei(d.getMonth() + 1)}-${zwei(d.getDate())}`;
      const zeit = `${zwei(d.getHours())}:${zwei(d.getMinutes())}:${zwei(d.getSeconds())}`;
      if (d.getFullYear() < 1900) [art, wert] = ["Uhrzeit", zeit];
      else [art, wert] = ["Datum", zeit === "00:00:00" ? tag : `${tag} ${zeit}`];
    } else [art, wert] = ["Text", text(String(c.v))];
    console.log(`${ref}\t${art}\t${wert}`);
  }
