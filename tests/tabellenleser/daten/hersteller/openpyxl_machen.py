#!/usr/bin/python3
"""Writes the openpyxl fixtures with Debian's python3-openpyxl (3.0.9)."""
import datetime
import sys

from openpyxl import Workbook
from openpyxl.cell import WriteOnlyCell
from openpyxl.comments import Comment

import inhalt

FORMATE = {"datum": "DD.MM.YYYY", "datum_zeit": "DD.MM.YYYY HH:MM", "zeit": "HH:MM:SS"}


def fuellen(blatt, zellen):
    for (z, s), wert in zellen.items():
        zelle = blatt.cell(row=z, column=s)
        zelle.value = wert[0] if isinstance(wert, tuple) else wert
    for z in range(1, 16):
        art = blatt.cell(row=z, column=1).value
        if art in FORMATE:
            blatt.cell(row=z, column=2).number_format = FORMATE[art]


def werte(pfad):
    mappe = Workbook()
    blatt = mappe.active
    blatt.title = "Werte"
    fuellen(blatt, inhalt.WERTE)
    (z, s), text = inhalt.NOTIZ
    blatt.cell(row=z, column=s).comment = Comment(text, "Kelvaro")
    (z1, s1), (z2, s2) = inhalt.VERBUNDEN
    blatt.merge_cells(start_row=z1, start_column=s1, end_row=z2, end_column=s2)
    zweites = mappe.create_sheet("Zweites")
    fuellen(zweites, inhalt.ZWEITES)
    mappe.save(pfad)


def gross(pfad):
    mappe = Workbook(write_only=True)
    blatt = mappe.create_sheet("Gross")
    for z in range(1, inhalt.ZEILEN + 1):
        datum = WriteOnlyCell(blatt, value=datetime.date(2000, 1, 1) + datetime.timedelta(days=z))
        datum.number_format = "DD.MM.YYYY"
        blatt.append([z, datum, "Zeile %d" % z])
    mappe.save(pfad)


def grenzfaelle(pfad):
    """Cells whose reading differs between makers: a value of more than a day in a time format (its
    maker shows date and time) and a text with a carriage return before the line feed (written as
    _x000D_)."""
    mappe = Workbook()
    blatt = mappe.active
    blatt.title = "Grenzfaelle"
    for z, (art, wert, format) in enumerate(inhalt.GRENZFAELLE, start=1):
        blatt.cell(row=z, column=1).value = art
        zelle = blatt.cell(row=z, column=2)
        zelle.value = wert
        if format:
            zelle.number_format = format
    mappe.save(pfad)


if __name__ == "__main__":
    ziel = sys.argv[1]
    werte(ziel + "/openpyxl-werte.xlsx")
    gross(ziel + "/openpyxl-50000.xlsx")
    grenzfaelle(ziel + "/openpyxl-grenzfaelle.xlsx")
