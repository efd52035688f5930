#!/usr/bin/python3
"""Writes the content as a flat OpenDocument file; LibreOffice (soffice) then writes the fixtures
in its own .ods, .xlsx and .xls writers."""
import datetime
import sys
from xml.sax.saxutils import escape

import inhalt

STILE = ('<office:automatic-styles>'
         '<number:date-style style:name="Nd"><number:day number:style="long"/><number:text>.</number:text>'
         '<number:month number:style="long"/><number:text>.</number:text><number:year number:style="long"/></number:date-style>'
         '<number:date-style style:name="Ndz"><number:day number:style="long"/><number:text>.</number:text>'
         '<number:month number:style="long"/><number:text>.</number:text><number:year number:style="long"/>'
         '<number:text> </number:text><number:hours number:style="long"/><number:text>:</number:text>'
         '<number:minutes number:style="long"/></number:date-style>'
         '<number:time-style style:name="Nz"><number:hours number:style="long"/><number:text>:</number:text>'
         '<number:minutes number:style="long"/><number:text>:</number:text><number:seconds number:style="long"/></number:time-style>'
         '<style:style style:name="d" style:family="table-cell" style:data-style-name="Nd"/>'
         '<style:style style:name="dz" style:family="table-cell" style:data-style-name="Ndz"/>'
         '<style:style style:name="z" style:family="table-cell" style:data-style-name="Nz"/>'
         '</office:automatic-styles>')


def zelle(wert, notiz=None, spalten=None):
    anhang = ''
    if spalten:
        anhang += ' table:number-columns-spanned="%d" table:number-rows-spanned="1"' % spalten
    kommentar = ('<office:annotation><dc:creator>Kelvaro</dc:creator><text:p>%s</text:p></office:annotation>'
                 % escape(notiz)) if notiz else ''
    if isinstance(wert, tuple):
        formel, ergebnis = wert
        art = 'string" office:string-value="%s' % escape(ergebnis, {'"': '&quot;'}) if isinstance(ergebnis, str) \
            else 'float" office:value="%s' % ergebnis
        return ('<table:table-cell table:formula="of:%s" office:value-type="%s"%s>%s<text:p>%s</text:p></table:table-cell>'
                % (escape(formel.replace("B2", "[.B2]").replace("A2", "[.A2]"), {'"': "&quot;"}), art, anhang, kommentar,
                   escape(str(ergebnis))))
    if isinstance(wert, bool):
        return ('<table:table-cell office:value-type="boolean" office:boolean-value="%s"%s>%s<text:p>%s</text:p></table:table-cell>'
                % ("true" if wert else "false", anhang, kommentar, "WAHR" if wert else "FALSCH"))
    if isinstance(wert, datetime.datetime):
        return ('<table:table-cell table:style-name="dz" office:value-type="date" office:date-value="%s"%s>%s<text:p/></table:table-cell>'
                % (wert.isoformat(), anhang, kommentar))
    if isinstance(wert, datetime.date):
        return ('<table:table-cell table:style-name="d" office:value-type="date" office:date-value="%s"%s>%s<text:p/></table:table-cell>'
                % (wert.isoformat(), anhang, kommentar))
    if isinstance(wert, datetime.time):
        return ('<table:table-cell table:style-name="z" office:value-type="time" office:time-value="PT%02dH%02dM%02dS"%s>%s<text:p/>'
                '</table:table-cell>' % (wert.hour, wert.minute, wert.second, anhang, kommentar))
    if isinstance(wert, str):
        return ('<table:table-cell office:value-type="string"%s>%s<text:p>%s</text:p></table:table-cell>'
                % (anhang, kommentar, escape(wert)))
    return ('<table:table-cell office:value-type="float" office:value="%r"%s>%s<text:p>%r</text:p></table:table-cell>'
            % (wert, anhang, kommentar, wert))


def blatt(name, zellen, notiz=None, verbunden=None):
    teile = ['<table:table table:name="%s">' % name]
    for z in range(1, max(z for z, _ in zellen) + 1):
        spalten = sorted(s for zz, s in zellen if zz == z)
        teile.append('<table:table-row>')
        s = 1
        while s <= (spalten[-1] if spalten else 1):
            if (z, s) in zellen:
                text = notiz[1] if notiz and notiz[0] == (z, s) else None
                breit = verbunden[1][1] - verbunden[0][1] + 1 if verbunden and verbunden[0] == (z, s) else None
                teile.append(zelle(zellen[(z, s)], text, breit))
                if breit:
                    teile.append('<table:covered-table-cell/>' * (breit - 1))
                    s += breit - 1
            else:
                teile.append('<table:table-cell/>')
            s += 1
        teile.append('</table:table-row>')
    teile.append('</table:table>')
    return "".join(teile)


def fods():
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
            'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
            'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
            'xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2" '
            'xmlns:dc="http://purl.org/dc/elements/1.1/" '
            'xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" '
            'xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0" office:version="1.2" '
            'office:mimetype="application/vnd.oasis.opendocument.spreadsheet">%s'
            '<office:body><office:spreadsheet>%s%s</office:spreadsheet></office:body></office:document>\n'
            % (STILE, blatt("Werte", inhalt.WERTE, inhalt.NOTIZ, inhalt.VERBUNDEN), blatt("Zweites", inhalt.ZWEITES)))


if __name__ == "__main__":
    with open(sys.argv[1], "w", encoding="utf-8") as f:
        f.write(fods())
