"""The content of the differential fixtures: one first sheet that holds each kind of cell a
workbook can hold, a second sheet that is not read, and a sheet of 50,000 rows.

A cell is (row, column) -> value: int/float, str, bool, datetime.date, datetime.datetime,
datetime.time, or ("=formula", cached result). Rows and columns count from 1.
"""
import datetime

WERTE = {
    (1, 1): "Art", (1, 2): "Wert",
    (2, 1): "ganz", (2, 2): 42,
    (3, 1): "dezimal", (3, 2): 3.25,
    (4, 1): "negativ", (4, 2): -17.5,
    (5, 1): "datum", (5, 2): datetime.date(2018, 9, 24),
    (6, 1): "datum_zeit", (6, 2): datetime.datetime(2018, 9, 24, 18, 30),
    (7, 1): "zeit", (7, 2): datetime.time(12, 45, 30),
    (8, 1): "formel", (8, 2): ("=B2*2", 84),
    (9, 1): "formel_text", (9, 2): ('=A2&"!"', "ganz!"),
    (10, 1): "umlaut", (10, 2): "Müller ÄÖÜ äöü ß €",
    # row 11 stays empty
    (12, 1): "notiz", (12, 2): "mit Notiz",
    (13, 1): "verbunden", (13, 2): "über zwei Zellen",
    (14, 1): "weit", (14, 28): "Spalte AB",
    (15, 1): "wahr", (15, 2): True,
}
NOTIZ = ((12, 2), "Eine Notiz")          # a comment on B12
VERBUNDEN = ((13, 2), (13, 3))           # B13:C13 merged
ZWEITES = {(1, 1): "nicht lesen", (2, 2): 7}
ZEILEN = 50000

# (kind, value, number format) for openpyxl-grenzfaelle.xlsx, one per row.
GRENZFAELLE = [
    ("zeit_ueber_einen_tag", datetime.datetime(1900, 1, 1, 6, 30), "HH:MM:SS"),
    ("zeit_drei_tage", datetime.datetime(2018, 9, 24, 18, 30), "HH:MM"),
    ("zeilenende_crlf", "ABC\r\nDEF", None),
    ("nur_cr", "eins\rzwei", None),
]


def grosses_blatt():
    """50,000 rows: the row's number, a date, a text."""
    start = datetime.date(2000, 1, 1)
    return {(z, s): w for z in range(1, ZEILEN + 1)
            for s, w in ((1, z), (2, start + datetime.timedelta(days=z)), (3, "Zeile %d" % z))}
