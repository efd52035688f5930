#include "ooxml.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>

#include "sammler.h"
#include "xml.h"
#include "zerleger.h"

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
std::string Entschluesseln(std::string text) {
  if (text.find("_x") == std::string::npos) return text;
  return Entschluesseln(QString::fromStdString(text)).toStdString();
}

// The text of an <si> or <is> element (just started): its <t> parts (also inside rich-text runs
// <r>) joined; phonetic runs and the whitespace between the elements are no part of it.
std::string Textelement(Zerleger& z) {
  std::string text;
  for (int tiefe = 1, phonetisch = 0; tiefe > 0;) {
    const Zerleger::Stueck s = z.Weiter();
    if (s == Zerleger::Stueck::Start) {
      if (z.Name() == "rPh") {
        ++phonetisch;
        ++tiefe;
      } else if (z.Name() == "t") {
        const std::string teil = z.ElementText(true);
        if (phonetisch == 0) text += teil;
      } else {
        ++tiefe;
      }
    } else if (s == Zerleger::Stueck::Ende) {
      if (z.Name() == "rPh") --phonetisch;
      --tiefe;
    } else if (s == Zerleger::Stueck::Schluss) {
      break;
    }
  }
  return Entschluesseln(std::move(text));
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
  const std::string xml = AlsUtf8(*sst);
  Zerleger z(xml);
  std::size_t bytes = 0;
  for (Zerleger::Stueck s; (s = z.Weiter()) != Zerleger::Stueck::Schluss;) {
    if (s != Zerleger::Stueck::Start) continue;
    if (z.Name() == "sst") {
      g.angegeben = static_cast<std::size_t>(
          std::clamp<std::int64_t>(Ganz(z.Attribut("uniqueCount").value_or("")).value_or(0), 0, 4 * std::int64_t{Blattgrenzen::Zellen}));
      continue;
    }
    if (z.Name() != "si") continue;
    texte.push_back(Textelement(z));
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
  const std::string xml = AlsUtf8(*zip.Lesen(blattZiel->second));
  Sammler sammler;
  Zerleger z(xml);
  Spaltenformate spalten;
  std::int64_t zeile = -1, spalte = -1, zeilenFormat = -1;
  for (Zerleger::Stueck s; (s = z.Weiter()) != Zerleger::Stueck::Schluss;) {
    if (s != Zerleger::Stueck::Start) continue;
    auto ganz = [&](std::string_view name) { return Ganz(z.Attribut(name).value_or("")); };
    if (z.Name() == "col") {
      const auto von = ganz("min"), bis = ganz("max"), stil = ganz("style");
      if (von && bis && stil && *von >= 1 && *bis >= *von) spalten.Bereich(*von - 1, *bis - 1, *stil);
      continue;
    }
    if (z.Name() == "row") {
      const auto nr = ganz("r");
      zeile = nr ? *nr - 1 : zeile + 1;
      spalte = -1;
      const std::string_view eigen = z.Attribut("customFormat").value_or("");
      zeilenFormat = (eigen == "1" || eigen == "true") ? ganz("s").value_or(-1) : -1;
      continue;
    }
    if (z.Name() != "c") continue;
    if (zeile < 0) zeile = 0;
    if (const std::string_view ref = z.Attribut("r").value_or(""); !ref.empty()) {
      const auto rc = Zellbezug(ref);
      if (!rc) throw Abbruch{QStringLiteral("Die Datei enthält einen ungültigen Zellbezug.")};
      zeile = rc->first;
      spalte = rc->second;
    } else {
      ++spalte;
    }
    const std::string typ(z.Attribut("t").value_or(""));
    std::int64_t stil = ganz("s").value_or(-1);
    if (stil < 0) stil = zeilenFormat;
    if (stil < 0) stil = spalten.Von(spalte);
    std::optional<std::string> wert, inlineText;
    // The cell's children: the value, an inline text, a formula (its stored result is the value).
    for (int tiefe = 1; tiefe > 0;) {
      const Zerleger::Stueck k = z.Weiter();
      if (k == Zerleger::Stueck::Start) {
        if (z.Name() == "v") {
          wert = z.ElementText(false);
        } else if (z.Name() == "is") {
          inlineText = Textelement(z);
        } else {
          ++tiefe;
        }
      } else if (k == Zerleger::Stueck::Ende) {
        --tiefe;
      }
    }
    if (typ == "inlineStr") {
      if (inlineText) sammler.Text(zeile, spalte, *inlineText);
      continue;
    }
    if (!wert) continue;
    if (typ == "s") {
      const auto i = Ganz(*wert);
      if (!i || *i < 0 || static_cast<std::size_t>(*i) >= std::max(texte.size(), geteilt.angegeben))
        throw Abbruch{QStringLiteral("Die Datei verweist auf einen Text, den sie nicht enthält.")};
      sammler.Text(zeile, spalte, static_cast<std::size_t>(*i) < texte.size() ? texte[static_cast<std::size_t>(*i)] : std::string());
    } else if (typ == "str") {
      sammler.Text(zeile, spalte, Entschluesseln(*wert));
    } else if (typ == "b") {
      sammler.Zahl(zeile, spalte, Getrimmt(*wert) == "1" ? 1 : 0, Blattinhalt::Art::Wahrheitswert);
    } else if (typ == "d") {
      // An ISO date, or a time of day alone ("12:30:00").
      const QString iso = QString::fromStdString(*wert);
      if (const auto tage = IsoDatum(iso))
        sammler.Zahl(zeile, spalte, *tage, iso.trimmed().indexOf(u':') == 2 ? Blattinhalt::Art::Uhrzeit : Blattinhalt::Art::Datum);
    } else if (typ.empty() || typ == "n") {
      if (const auto zahl = Zahl(*wert)) sammler.Formatiert(zeile, spalte, *zahl, formatVon(stil), datum1904);
    } else if (typ == "e") {
      // An error value shows as its text ("#DIV/0!").
      sammler.Text(zeile, spalte, Getrimmt(*wert));
    }
  }
  return sammler.Fertig();
}

}  // namespace Blattlesen
