#!/usr/bin/python3
"""Lets each maker read its own fixtures back and writes the cells of the first sheet as it sees
them to <file>.zellen.tsv: one line per cell holding a value, "A1<TAB>kind<TAB>value" with the kinds
Text, Zahl, Datum (YYYY-MM-DD, with " HH:MM:SS" when it has a time), Uhrzeit (HH:MM:SS) and Wahr
(1 or 0); tabs, line breaks, carriage returns and backslashes in texts written as \\t, \\n, \\r, \\\\.

    openpyxl files: openpyxl.load_workbook(data_only=True)
    SheetJS files:  XLSX.readFile(cellDates: true) in node (sheetjs_lesen.js)
    LibreOffice:    soffice --convert-to fods, its typed cells
    Gnumeric:       ssconvert to .ods, its typed cells
    Excel's files (the calamine samples) and xlrd's sample: as LibreOffice reads them (SheetJS
    where LibreOffice cannot open one)

Sheets of more than 5,000 cells: the line "# zellen N" and every 50th cell.

    /usr/bin/python3 erwartet.py <folder or file> ...
"""
import datetime
import glob
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile


def spalte(n):
    s = ""
    while n:
        n, r = divmod(n - 1, 26)
        s = chr(65 + r) + s
    return s


def zahl(v):
    v = float(v)
    return "%d" % v if v.is_integer() and abs(v) < 1e15 else repr(v)


def text(t):
    return t.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")


def zeitpunkt(d):
    if isinstance(d, datetime.datetime):
        if d.time() == datetime.time(0, 0):
            return d.strftime("%Y-%m-%d")
        return d.strftime("%Y-%m-%d %H:%M:%S")
    return d.strftime("%Y-%m-%d")


def openpyxl_lesen(pfad):
    import openpyxl
    blatt = openpyxl.load_workbook(pfad, data_only=True).worksheets[0]
    for zeile in blatt.iter_rows():
        for c in zeile:
            v = c.value
            if v is None:
                continue
            ref = c.coordinate
            if isinstance(v, bool):
                yield ref, "Wahr", "1" if v else "0"
            elif isinstance(v, datetime.time):
                yield ref, "Uhrzeit", v.strftime("%H:%M:%S")
            elif isinstance(v, (datetime.date, datetime.datetime)):
                yield ref, "Datum", zeitpunkt(v)
            elif isinstance(v, (int, float)):
                yield ref, "Zahl", zahl(v)
            else:
                yield ref, "Text", text(str(v))


def odf_lesen(inhalt):
    ns = {"table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
          "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
          "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0"}
    T, O, X = ("{%s}" % ns[k] for k in ("table", "office", "text"))
    wurzel = ET.fromstring(inhalt)
    tabelle = wurzel.find(".//" + T + "table")

    def absatz(p):
        teile = [p.text or ""]
        for k in p:
            if k.tag == X + "s":
                teile.append(" " * int(k.get(X + "c", "1")))
            elif k.tag == X + "tab":
                teile.append("\t")
            elif k.tag == X + "line-break":
                teile.append("\n")
            else:
                teile.append(absatz(k))
            teile.append(k.tail or "")
        return "".join(teile)

    zeile = 0
    for r in tabelle.iter(T + "table-row"):
        wdh = int(r.get(T + "number-rows-repeated", "1"))
        spalte_nr = 0
        zellen = []
        for c in r:
            if c.tag not in (T + "table-cell", T + "covered-table-cell"):
                continue
            n = int(c.get(T + "number-columns-repeated", "1"))
            art = c.get(O + "value-type")
            if c.tag == T + "table-cell" and art:
                if art in ("float", "percentage", "currency"):
                    w = ("Zahl", zahl(c.get(O + "value")))
                elif art == "date":
                    d = c.get(O + "date-value")
                    w = ("Datum", d.replace("T", " ") if "T" in d and not d.endswith("T00:00:00") else d[:10])
                elif art == "time":
                    m = re.match(r"PT(\d+)H(\d+)M(\d+)(?:[.,]\d+)?S", c.get(O + "time-value"))
                    w = ("Uhrzeit", "%02d:%02d:%02d" % (int(m.group(1)) % 24, int(m.group(2)), int(m.group(3))))
                elif art == "boolean":
                    w = ("Wahr", "1" if c.get(O + "boolean-value") == "true" else "0")
                else:
                    sv = c.get(O + "string-value")
                    w = ("Text", text(sv if sv is not None else "\n".join(absatz(p) for p in c.findall(X + "p"))))
                for i in range(n):
                    zellen.append((spalte_nr + i, w))
            spalte_nr += n
        if zellen:
            for i in range(wdh):
                for s, (art, w) in zellen:
                    yield "%s%d" % (spalte(s + 1), zeile + i + 1), art, w
        zeile += wdh


def lo_lesen(pfad):
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run(["soffice", "--headless", "--convert-to", "fods", "--outdir", tmp, pfad], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(os.path.join(tmp, os.path.splitext(os.path.basename(pfad))[0] + ".fods"), "rb") as f:
            yield from odf_lesen(f.read())


def lo_oder_sheetjs(pfad):
    """Excel's files as LibreOffice reads them; those LibreOffice cannot open, as SheetJS reads them."""
    try:
        return list(lo_lesen(pfad))
    except FileNotFoundError:
        return list(sheetjs_lesen(pfad))


def gnumeric_lesen(pfad):
    with tempfile.TemporaryDirectory() as tmp:
        ods = os.path.join(tmp, "gnumeric.ods")
        subprocess.run(["ssconvert", pfad, ods], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with zipfile.ZipFile(ods) as z:
            yield from odf_lesen(z.read("content.xml"))


def sheetjs_lesen(pfad):
    aus = subprocess.run(["node", os.path.join(os.path.dirname(os.path.abspath(__file__)), "sheetjs_lesen.js"), pfad],
                         check=True, capture_output=True, text=True).stdout
    for zeile in aus.splitlines():
        yield tuple(zeile.split("\t", 2))


def schreiben(pfad, zellen):
    # Large sheets: the number of cells and every 50th cell.
    zellen = list(zellen)
    schritt = 1 if len(zellen) <= 5000 else 50
    with open(pfad + ".zellen.tsv", "w", encoding="utf-8", newline="\n") as f:
        f.write("# zellen %d\n" % len(zellen))
        for ref, art, wert in zellen[::schritt]:
            f.write("%s\t%s\t%s\n" % (ref, art, wert))


# The reader that stands for each file's maker, by the first part of its name; workbooks of Excel
# (the calamine samples) and xlrd's sample are read as LibreOffice reads them.
LESER = {"openpyxl": openpyxl_lesen, "sheetjs": sheetjs_lesen, "lo": lo_lesen, "gnumeric": gnumeric_lesen,
         "calamine": lo_oder_sheetjs, "xlrd": lo_oder_sheetjs}


if __name__ == "__main__":
    # Folders, or single files.
    dateien = []
    for ziel in sys.argv[1:]:
        dateien += sorted(glob.glob(os.path.join(ziel, "*.*"))) if os.path.isdir(ziel) else [ziel]
    for pfad in dateien:
        if not re.search(r"\.(xlsx|xls|ods)$", pfad):
            continue
        schreiben(pfad, LESER[os.path.basename(pfad).split("-")[0]](pfad))
