#!/usr/bin/python3
"""Writes a seed for the spreadsheet fuzz target: the workbook stream of korpus/tabelle/tipps97.xls
(written by LibreOffice) in a compound file of version 4, with 4096-byte sectors, so that the fuzzer
starts from files of that sector size:

    /usr/bin/python3 verbunddatei4096.py    # writes korpus/tabelle/tipps97-sektor4096.xls
"""
import os
import struct

HIER = os.path.dirname(os.path.abspath(__file__))
ENDE, FREI, FAT = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD


def workbook(pfad):
    """The "Workbook" stream of a compound file with 512-byte sectors (in the mini stream or not)."""
    d = open(pfad, "rb").read()
    sek = 1 << struct.unpack_from("<H", d, 0x1E)[0]
    fat = []
    for i in range(struct.unpack_from("<I", d, 0x2C)[0]):
        s = struct.unpack_from("<I", d, 0x4C + 4 * i)[0]
        fat += struct.unpack_from("<%dI" % (sek // 4), d, (s + 1) * sek)

    def kette(s):
        aus = b""
        while s < 0xFFFFFFFA:
            aus += d[(s + 1) * sek:(s + 2) * sek]
            s = fat[s]
        return aus
    verzeichnis = kette(struct.unpack_from("<I", d, 0x30)[0])
    wurzel = kette(struct.unpack_from("<I", verzeichnis, 116)[0])
    mf = kette(struct.unpack_from("<I", d, 0x3C)[0])
    minifat = struct.unpack_from("<%dI" % (len(mf) // 4), mf)
    for o in range(0, len(verzeichnis), 128):
        laenge = struct.unpack_from("<H", verzeichnis, o + 64)[0]
        if verzeichnis[o:o + max(0, laenge - 2)].decode("utf-16le") != "Workbook":
            continue
        start, groesse = struct.unpack_from("<II", verzeichnis, o + 116)
        if groesse >= struct.unpack_from("<I", d, 0x38)[0]:
            return kette(start)[:groesse]
        aus, s = b"", start
        while s < 0xFFFFFFFA:
            aus += wurzel[s * 64:(s + 1) * 64]
            s = minifat[s]
        return aus[:groesse]
    raise SystemExit("no Workbook stream")


def eintrag(name, typ, kind, start, groesse):
    n = (name + "\0").encode("utf-16le")
    return (n.ljust(64, b"\0") + struct.pack("<HBB", len(n), typ, 1) + struct.pack("<III", FREI, FREI, kind) + b"\0" * 16 +
            b"\0" * 4 + b"\0" * 16 + struct.pack("<IQ", start, groesse))


def schreiben(strom, pfad):
    sek = 4096
    strom = strom.ljust(sek, b"\0")  # at the mini stream's limit: in sectors of its own
    daten = (len(strom) + sek - 1) // sek
    fat = [FAT, ENDE] + [3 + i if i + 1 < daten else ENDE for i in range(daten)]
    fat += [FREI] * (sek // 4 - len(fat))
    kopf = (b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + b"\0" * 16 + struct.pack("<HHHHH", 0x3E, 4, 0xFFFE, 12, 6) + b"\0" * 6 +
            struct.pack("<IIIIIIIII", 1, 1, 1, 0, 4096, ENDE, 0, ENDE, 0) + struct.pack("<I", 0) + struct.pack("<I", FREI) * 108)
    verzeichnis = (eintrag("Root Entry", 5, 1, ENDE, 0) + eintrag("Workbook", 2, FREI, 2, len(strom))).ljust(sek, b"\0")
    with open(pfad, "wb") as f:
        f.write(kopf.ljust(sek, b"\0") + struct.pack("<%dI" % (sek // 4), *fat) + verzeichnis + strom.ljust(daten * sek, b"\0"))


if __name__ == "__main__":
    schreiben(workbook(os.path.join(HIER, "korpus/tabelle/tipps97.xls")), os.path.join(HIER, "korpus/tabelle/tipps97-sektor4096.xls"))
