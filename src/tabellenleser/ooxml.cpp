#include "ooxml.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>

#include "sammler.h"
#include "xml.h"

namespace Blattlesen {
namespace {
using L = QLatin1StringView;

// Excel writes characters XML cannot carry as "_xHHHH_" ("_x000D_" a carriage return); "_x005F_"
// keeps an underscore that would look like the start of one.
QString Entschluesseln(QString text) {
  qsizetype i = text.indexOf(QLatin1String("_x"));
  while (i >= 0 && i + 7 <= text.size()) {
    bool ok = text[i + 6] == u'_';
    const uint code = ok ? QStringView(text).sliced(i + 2, 4).toUInt(&ok, 16) : 0;
    if (ok) {
      text.replace(i, 7, QChar(static_cast<char16_t>(code)));
      i = text.indexOf(QLatin1String("_x"), i + 1);
    } else {
      i = text.indexOf(QLatin1String("_x"), i + 2);
    }
  }
  return text;
}

// The text of an <si> or <is> element: its <t> parts (also inside rich-text runs <r>) joined;
// phonetic runs and the whitespace between the elements are no part of it.
QString Textelement(QXmlStreamReader& r) {
  QString text;
  for (int tiefe = 1, phonetisch = 0; tiefe > 0 && !r.atEnd();) {
    r.readNext();
    if (r.isStartElement()) {
      if (r.name() == L("rPh")) {
        ++phonetisch;
        ++tiefe;
      } else if (r.name() == L("t")) {
        const QString teil = r.readElementText(QXmlStreamReader::IncludeChildElements);
        if (phonetisch == 0) text += teil;
      } else {
        ++tiefe;
      }
    } else if (r.isEndElement()) {
      if (r.name() == L("rPh")) --phonetisch;
      --tiefe;
    }
  }
  return Entschluesseln(text);
}

struct Beziehungen {
  std::map<QString, std::string> nachId;   // Id -> path in the archive
  std::map<QString, std::string> nachTyp;  // the last part of the type ("sharedStrings") -> path
};

// The relationships of a part ("xl/workbook.xml" -> "xl/_rels/workbook.xml.rels").
Beziehungen BeziehungenLesen(const ZipArchiv& zip, const std::string& teil) {
  Beziehungen b;
  const std::size_t schnitt = teil.rfind('/');
  const std::string ordner = schnitt == std::string::npos ? std::string() : teil.substr(0, schnitt + 1);
  const std::string datei = schnitt == std::string::npos ? teil : teil.substr(schnitt + 1);
  const auto rels = zip.Lesen(ordner + "_rels/" + datei + ".rels");
  if (!rels) return b;
  Xml x(*rels);
  while (x.Weiter()) {
    if (!x.Ist(L("Relationship"))) continue;
    const std::string ziel = ArchivPfad(x.Attribut(L("Target")).toString(), QString::fromStdString(ordner));
    b.nachId[x.Attribut(L("Id")).toString()] = ziel;
    const QStringView typ = x.Attribut(L("Type"));
    b.nachTyp.try_emplace(typ.mid(typ.lastIndexOf(u'/') + 1).toString(), ziel);
  }
  return b;
}

// The shared texts, and how many the part claims: a writer that leaves out empty texts still counts
// them, and a cell that refers to one shows nothing.
struct GeteilteTexte_ {
  std::vector<std::string> texte;
  std::size_t angegeben = 0;
};
GeteilteTexte_ GeteilteTexte(const ZipArchiv& zip, const std::string& pfad) {
  GeteilteTexte_ g;
  std::vector<std::string>& texte = g.texte;
  const auto sst = zip.Lesen(pfad);
  if (!sst) return g;
  Xml x(*sst);
  std::size_t bytes = 0;
  while (x.Weiter()) {
    if (x.Ist(L("sst"))) {
      g.angegeben = static_cast<std::size_t>(
          std::clamp<std::int64_t>(Ganz(x.Attribut(L("uniqueCount"))).value_or(0), 0, 4 * std::int64_t{Blattgrenzen::Zellen}));
      continue;
    }
    if (!x.Ist(L("si"))) continue;
    texte.push_back(Textelement(x.r()).toStdString());
    bytes += texte.back().size();
    if (texte.size() > 4 * std::size_t{Blattgrenzen::Zellen} || bytes > Blattgrenzen::TextBytes)
      throw Abbruch{Blattgrenzen::Ueberschritten()};
  }
  return g;
}

// What each cell format (index of <cellXfs>) shows: a date, a time or a number.
std::vector<Blattinhalt::Art> Formate(const ZipArchiv& zip, const std::string& pfad) {
  std::vector<Blattinhalt::Art> arten;
  const auto stile = zip.Lesen(pfad);
  if (!stile) return arten;
  std::unordered_map<std::int64_t, QString> codes;
  std::vector<std::int64_t> xfFormat;
  Xml x(*stile);
  QXmlStreamReader& r = x.r();
  bool inXfs = false;
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement()) {
      if (r.name() == L("numFmt")) {
        if (const auto id = Ganz(x.Attribut(L("numFmtId"))); id && codes.size() < 4096)
          codes[*id] = x.Attribut(L("formatCode")).left(256).toString();
      } else if (r.name() == L("cellXfs")) {
        inXfs = true;
      } else if (r.name() == L("xf") && inXfs && xfFormat.size() < 65536) {
        xfFormat.push_back(Ganz(x.Attribut(L("numFmtId"))).value_or(0));
      }
    } else if (r.isEndElement() && r.name() == L("cellXfs")) {
      inXfs = false;
    }
  }
  x.Pruefen();
  for (const std::int64_t id : xfFormat) {
    const auto code = codes.find(id);
    arten.push_back(code != codes.end() ? FormatArt(code->second.toStdString())
                                        : FormatArtNummer(static_cast<std::size_t>(std::max<std::int64_t>(id, 0))));
  }
  return arten;
}
}  // namespace

Blattinhalt XlsxLesen(const ZipArchiv& zip) {
  // The workbook where the package's relationships say it is.
  std::string mappenPfad = "xl/workbook.xml";
  if (const Beziehungen paket = BeziehungenLesen(zip, ""); paket.nachTyp.count(QStringLiteral("officeDocument")))
    mappenPfad = paket.nachTyp.at(QStringLiteral("officeDocument"));
  const auto mappe = zip.Lesen(mappenPfad);
  if (!mappe) throw Abbruch{QStringLiteral("Die Datei enthält keine Arbeitsmappe.")};
  QString blattRel;
  bool datum1904 = false;
  {
    Xml x(*mappe);
    while (x.Weiter()) {
      if (x.Ist(L("workbookPr"))) {
        const QStringView v = x.Attribut(L("date1904"));
        datum1904 = v == L("1") || v == L("true");
      } else if (x.Ist(L("sheet")) && blattRel.isEmpty()) {
        blattRel = x.AttributIn(L("/relationships"), L("id")).toString();
      }
    }
  }
  const Beziehungen rels = BeziehungenLesen(zip, mappenPfad);
  const auto blattZiel = rels.nachId.find(blattRel);
  if (blattRel.isEmpty() || blattZiel == rels.nachId.end() || !zip.Hat(blattZiel->second))
    throw Abbruch{QStringLiteral("Die Datei enthält kein Tabellenblatt.")};
  const std::string ordner = mappenPfad.substr(0, mappenPfad.rfind('/') + 1);
  auto teil = [&](const char* typ, const char* vorgabe) {
    const auto t = rels.nachTyp.find(QString::fromLatin1(typ));
    return t != rels.nachTyp.end() ? t->second : ordner + vorgabe;
  };
  const GeteilteTexte_ geteilt = GeteilteTexte(zip, teil("sharedStrings", "sharedStrings.xml"));
  const std::vector<std::string>& texte = geteilt.texte;
  const std::vector<Blattinhalt::Art> formate = Formate(zip, teil("styles", "styles.xml"));
  auto formatVon = [&](std::int64_t xf) {
    return xf >= 0 && static_cast<std::size_t>(xf) < formate.size() ? formate[static_cast<std::size_t>(xf)] : Blattinhalt::Art::Zahl;
  };

  // The sheet's cells; a cell or row without its reference follows the one before. A cell without
  // a format of its own takes its row's (where the row sets one) or its column's.
  const auto blatt = zip.Lesen(blattZiel->second);
  Sammler sammler;
  Xml x(*blatt);
  QXmlStreamReader& r = x.r();
  std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t>> spalten;  // min, max, format
  std::int64_t zeile = -1, spalte = -1, zeilenFormat = -1;
  while (x.Weiter()) {
    if (x.Ist(L("col"))) {
      const auto von = Ganz(x.Attribut(L("min"))), bis = Ganz(x.Attribut(L("max"))), stil = Ganz(x.Attribut(L("style")));
      if (von && bis && stil && *von >= 1 && *bis >= *von && spalten.size() < 16384) spalten.emplace_back(*von - 1, *bis - 1, *stil);
      continue;
    }
    if (x.Ist(L("row"))) {
      const auto nr = Ganz(x.Attribut(L("r")));
      zeile = nr ? *nr - 1 : zeile + 1;
      spalte = -1;
      const QStringView eigen = x.Attribut(L("customFormat"));
      zeilenFormat = (eigen == L("1") || eigen == L("true")) ? Ganz(x.Attribut(L("s"))).value_or(-1) : -1;
      continue;
    }
    if (!x.Ist(L("c"))) continue;
    if (zeile < 0) zeile = 0;
    if (const QStringView ref = x.Attribut(L("r")); !ref.isEmpty()) {
      const auto rc = Zellbezug(ref);
      if (!rc) throw Abbruch{QStringLiteral("Die Datei enthält einen ungültigen Zellbezug.")};
      zeile = rc->first;
      spalte = rc->second;
    } else {
      ++spalte;
    }
    const QString typ = x.Attribut(L("t")).toString();
    std::int64_t stil = Ganz(x.Attribut(L("s"))).value_or(-1);
    if (stil < 0) stil = zeilenFormat;
    if (stil < 0)
      for (const auto& [von, bis, format] : spalten)
        if (spalte >= von && spalte <= bis) stil = format;
    std::optional<QString> wert, inlineText;
    // The cell's children: the value, an inline text, a formula (its stored result is the value).
    for (int tiefe = 1; tiefe > 0 && !r.atEnd();) {
      r.readNext();
      if (r.isStartElement()) {
        if (r.name() == L("v")) {
          wert = r.readElementText();
        } else if (r.name() == L("is")) {
          inlineText = Textelement(r);
        } else {
          ++tiefe;
        }
      } else if (r.isEndElement()) {
        --tiefe;
      }
    }
    if (typ == L("inlineStr")) {
      if (inlineText) sammler.Text(zeile, spalte, inlineText->toStdString());
      continue;
    }
    if (!wert) continue;
    if (typ == L("s")) {
      const auto i = Ganz(*wert);
      if (!i || *i < 0 || static_cast<std::size_t>(*i) >= std::max(texte.size(), geteilt.angegeben))
        throw Abbruch{QStringLiteral("Die Datei verweist auf einen Text, den sie nicht enthält.")};
      sammler.Text(zeile, spalte, static_cast<std::size_t>(*i) < texte.size() ? texte[static_cast<std::size_t>(*i)] : std::string());
    } else if (typ == L("str")) {
      sammler.Text(zeile, spalte, Entschluesseln(*wert).toStdString());
    } else if (typ == L("b")) {
      sammler.Zahl(zeile, spalte, wert->trimmed() == L("1") ? 1 : 0, Blattinhalt::Art::Wahrheitswert);
    } else if (typ == L("d")) {
      // An ISO date, or a time of day alone ("12:30:00").
      if (const auto tage = IsoDatum(*wert))
        sammler.Zahl(zeile, spalte, *tage, wert->trimmed().indexOf(u':') == 2 ? Blattinhalt::Art::Uhrzeit : Blattinhalt::Art::Datum);
    } else if (typ.isEmpty() || typ == L("n")) {
      if (const auto zahl = Zahl(*wert)) sammler.Formatiert(zeile, spalte, *zahl, formatVon(stil), datum1904);
    } else if (typ == L("e")) {
      // An error value shows as its text ("#DIV/0!").
      sammler.Text(zeile, spalte, wert->trimmed().toStdString());
    }
  }
  return sammler.Fertig();
}

}  // namespace Blattlesen
