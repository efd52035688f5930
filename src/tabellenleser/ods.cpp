/*
 * Reads the first table of an OpenDocument spreadsheet's content.xml into a Sammler, row by row.
 * Each row's non-empty cells are first gathered with their column and repeat count, then replayed
 * over the row's repeat count, so a repeated row or cell is stored as often as it repeats. Empty
 * cells only advance the column, and rows without values only advance the row. The reader must sit
 * on a table:table start when the row walk begins; Pruefen runs after the walk, before Fertig
 * builds the result.
 */
#include "ods.h"

#include <algorithm>

#include "sammler.h"
#include "xml.h"

namespace Blattlesen {

Blattinhalt OdsLesen(const ZipArchiv& zip) {
  using L = QLatin1StringView;
  const L nsTable("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
  const L nsOffice("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
  const L nsText("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
  const auto inhalt = zip.Lesen("content.xml");
  if (!inhalt) throw Abbruch{QStringLiteral("Die Datei enthält keine Tabelle.")};
  Xml x(*inhalt);
  QXmlStreamReader& r = x.r();
  Sammler sammler;
  bool gefunden = false;
  while (x.Weiter())
    if (r.namespaceUri() == nsTable && r.name() == L("table")) {
      gefunden = true;
      break;
    }
  if (!gefunden) throw Abbruch{QStringLiteral("Die Datei enthält kein Tabellenblatt.")};
  auto wiederholt = [&](L name) -> std::int64_t {
    const auto n = Ganz(r.attributes().value(nsTable, name));
    // A missing, unparsable or sub-1 count means 1; larger counts are capped, which keeps later
    // products and sums far from overflow, while cells beyond the sheet are refused by Sammler.
    return n && *n >= 1 ? std::min<std::int64_t>(*n, MaxZeilen + std::int64_t{MaxSpalten}) : 1;
  };
  // The text of a cell: its paragraphs joined by line breaks, with text:s, text:tab, text:line-break.
  // Comments and notes are skipped whole.
  auto zellText = [&]() {
    QString t;
    int absaetze = 0;
    // Depth starts at 1 for the cell itself, so the loop ends right after the cell's end tag and
    // leaves the reader where the row loop expects it.
    for (int tiefe = 1; tiefe > 0 && !r.atEnd();) {
      r.readNext();
      if (r.isStartElement()) {
        if ((r.namespaceUri() == nsOffice && r.name() == L("annotation")) || (r.namespaceUri() == nsText && r.name() == L("note"))) {
          // Skipped before the depth increment: skipCurrentElement consumes the matching end tag
          // itself.
          r.skipCurrentElement();
          continue;
        }
        ++tiefe;
        if (r.namespaceUri() != nsText) continue;
        if (r.name() == L("p") || r.name() == L("h")) {
          // Only the second and later paragraphs get a leading break, so "a" then "b" gives
          // "a\nb".
          if (absaetze++ > 0) t += QLatin1Char('\n');
        } else if (r.name() == L("s")) {
          // text:s stands for c spaces; a missing count gives one, and counts are held between 1
          // and 1000.
          t += QString(static_cast<qsizetype>(std::clamp<std::int64_t>(Ganz(r.attributes().value(nsText, L("c"))).value_or(1), 1, 1000)),
                       QLatin1Char(' '));
        } else if (r.name() == L("tab")) {
          t += QLatin1Char('\t');
        } else if (r.name() == L("line-break")) {
          t += QLatin1Char('\n');
        }
      } else if (r.isEndElement()) {
        --tiefe;
      } else if (r.isCharacters()) {
        t += r.text();
      }
    }
    return t;
  };
  std::int64_t zeile = 0;
  int tiefe = 1;  // inside the first table
  while (tiefe > 0 && !r.atEnd()) {
    r.readNext();
    if (r.isEndElement()) {
      --tiefe;
      continue;
    }
    if (!r.isStartElement()) continue;
    if (r.namespaceUri() != nsTable || r.name() != L("table-row")) {
      // Row groups and header rows hold rows; a table inside a cell or anything else is skipped.
      if (r.namespaceUri() == nsTable &&
          (r.name() == L("table-header-rows") || r.name() == L("table-row-group") || r.name() == L("table-rows")))
        ++tiefe;
      else
        r.skipCurrentElement();
      continue;
    }
    const std::int64_t zeilen = wiederholt(L("number-rows-repeated"));
    struct Wert {
      std::int64_t spalte, anzahl;
      Blattinhalt::Art art;
      double zahl;
      std::string text;
    };
    std::vector<Wert> werte;
    std::int64_t spalte = 0;
    while (!r.atEnd()) {
      r.readNext();
      // Every cell is consumed whole (read or skipped), so the first end tag met here is the row's
      // own.
      if (r.isEndElement()) break;  // the row ends
      if (!r.isStartElement()) continue;
      if (r.namespaceUri() != nsTable || (r.name() != L("table-cell") && r.name() != L("covered-table-cell"))) {
        r.skipCurrentElement();
        continue;
      }
      const std::int64_t spalten = wiederholt(L("number-columns-repeated"));
      const QXmlStreamAttributes a = r.attributes();
      const QStringView typ = a.value(nsOffice, L("value-type"));
      std::optional<Wert> w;
      // A numeric cell whose value does not parse gives no value but still takes up its columns.
      if (typ == L("float") || typ == L("percentage") || typ == L("currency")) {
        if (const auto z = Zahl(a.value(nsOffice, L("value")))) w = Wert{spalte, spalten, Blattinhalt::Art::Zahl, *z, {}};
      } else if (typ == L("date")) {
        if (const auto tage = IsoDatum(a.value(nsOffice, L("date-value")))) w = Wert{spalte, spalten, Blattinhalt::Art::Datum, *tage, {}};
      } else if (typ == L("time")) {
        if (const auto zeit = IsoDauer(a.value(nsOffice, L("time-value")))) w = Wert{spalte, spalten, Blattinhalt::Art::Uhrzeit, *zeit, {}};
      } else if (typ == L("boolean")) {
        const QStringView v = a.value(nsOffice, L("boolean-value"));
        // Any value other than "true" counts as false.
        w = Wert{spalte, spalten, Blattinhalt::Art::Wahrheitswert, v == L("true") ? 1.0 : 0.0, {}};
      }
      if (typ == L("string")) {
        const QString inhaltText = zellText();
        // zellText runs even when string-value wins, since it is what moves the reader past the
        // cell.
        const QString text = a.hasAttribute(nsOffice, L("string-value")) ? a.value(nsOffice, L("string-value")).toString() : inhaltText;
        w = Wert{spalte, spalten, Blattinhalt::Art::Text, 0, text.toStdString()};
      } else {
        r.skipCurrentElement();
      }
      if (w) {
        // The check is made before storing: a cell repeated 16,384 times in a row repeated 1,000
        // times asks for 16,384,000 cells.
        if (static_cast<std::uint64_t>(spalten) * static_cast<std::uint64_t>(zeilen) > Blattgrenzen::Zellen)
          throw Abbruch{Blattgrenzen::Ueberschritten()};
        werte.push_back(std::move(*w));
      }
      spalte += spalten;
    }
    // A row with no values skips this replay, so a million repeated empty rows cost nothing.
    for (std::int64_t z = 0; z < zeilen && !werte.empty(); ++z)
      for (const Wert& w : werte)
        for (std::int64_t s = 0; s < w.anzahl; ++s) {
          if (w.art == Blattinhalt::Art::Text)
            sammler.Text(zeile + z, w.spalte + s, w.text);
          else
            sammler.Zahl(zeile + z, w.spalte + s, w.zahl, w.art);
        }
    zeile += zeilen;
  }
  x.Pruefen();
  return sammler.Fertig();
}

}  // namespace Blattlesen
