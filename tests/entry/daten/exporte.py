#!/usr/bin/env python3
"""Makes two draw-history exports as lottery web sites publish them, for the first-hour tests:

    cashfive.csv  the layout of a US "Cash Five" results download: the game's name, month, day and
                  year in columns of their own, then the five numbers ("Cash Five,9,24,2018,3,11,17,24,35"),
                  oldest draw first, draws Monday to Saturday. The game drew 5 of 37 until 22.09.2018
                  and 5 of 35 from 24.09.2018 on; the last draw of the old game holds a 37.
    take5.csv     the layout of a "Take 5" open-data export: a header, the draw date as M/D/YYYY, all
                  five numbers in one field separated by blanks, an empty midday field
                  ("12/13/2020,10 12 18 23 34,"), newest draw first. Take 5 draws 5 of 39.

The numbers are random (fixed seed); the files are made once and checked in:

    python3 exporte.py
"""
import datetime
import random

zufall = random.Random(535)


def cash_five():
    zeilen = []
    tag = datetime.date(2018, 8, 27)
    while tag <= datetime.date(2018, 10, 20):
        if tag.weekday() < 6:  # Monday to Saturday
            hoechste = 37 if tag <= datetime.date(2018, 9, 22) else 35
            zahlen = sorted(zufall.sample(range(1, hoechste + 1), 5))
            if tag == datetime.date(2018, 9, 22):
                zahlen = sorted(zufall.sample(range(1, 37), 4) + [37])
            zeilen.append("Cash Five,%d,%d,%d,%s" % (tag.month, tag.day, tag.year, ",".join(map(str, zahlen))))
        tag += datetime.timedelta(days=1)
    return "\r\n".join(zeilen) + "\r\n"


def take_5():
    zeilen = ["Draw Date,Evening Winning Numbers,Midday Winning Numbers"]
    tag = datetime.date(2020, 12, 13)
    while tag >= datetime.date(2020, 11, 1):
        zeilen.append("%d/%d/%d,%s," % (tag.month, tag.day, tag.year, " ".join("%02d" % n for n in sorted(zufall.sample(range(1, 40), 5)))))
        tag -= datetime.timedelta(days=1)
    return "\n".join(zeilen) + "\n"


if __name__ == "__main__":
    with open("cashfive.csv", "w", newline="") as f:
        f.write(cash_five())
    with open("take5.csv", "w", newline="") as f:
        f.write(take_5())
