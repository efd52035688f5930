// A document as the program's XML reader of workbook parts sees it, and as Qt's XML reader sees it,
// in one form to compare: start tags with their attributes b and c, end tags, and the text between
// (adjacent pieces joined), one line each; nothing when the document is not well formed.
#pragma once

#include <optional>
#include <string>

#include <QXmlStreamReader>

#include "sammler.h"
#include "zerleger.h"

inline std::optional<std::string> MitZerleger(const std::string& xml) {
  try {
    const std::string utf8 = Blattlesen::AlsUtf8(xml);
    Blattlesen::Zerleger z(utf8);
    std::string aus, text;
    auto textAus = [&] {
      if (!text.empty()) aus += "T:" + text + "\n";
      text.clear();
    };
    for (Blattlesen::Zerleger::Stueck s; (s = z.Weiter()) != Blattlesen::Zerleger::Stueck::Schluss;) {
      if (s == Blattlesen::Zerleger::Stueck::Text) {
        text += z.Text();
        continue;
      }
      textAus();
      if (s == Blattlesen::Zerleger::Stueck::Start) {
        aus += "S:" + std::string(z.Name());
        for (const char* name : {"b", "c"})
          if (const auto w = z.Attribut(name)) aus += std::string(" ") + name + "=" + std::string(*w);
        aus += "\n";
      } else {
        aus += "E:" + std::string(z.Name()) + "\n";
      }
    }
    return aus;
  } catch (const Blattlesen::Abbruch&) {
    return std::nullopt;
  }
}

inline std::optional<std::string> MitQt(const std::string& xml, QString* fehler = nullptr) {
  QXmlStreamReader r(QByteArray::fromStdString(xml));
  std::string aus, text;
  int tiefe = 0;
  auto textAus = [&] {
    if (!text.empty()) aus += "T:" + text + "\n";
    text.clear();
  };
  while (!r.atEnd()) {
    r.readNext();
    if (r.isCharacters()) {
      if (tiefe > 0) text += r.text().toString().toStdString();
    } else if (r.isStartElement()) {
      textAus();
      ++tiefe;
      aus += "S:" + r.name().toString().toStdString();
      for (const char* name : {"b", "c"})
        if (r.attributes().hasAttribute(QLatin1String(name)))
          aus += std::string(" ") + name + "=" + r.attributes().value(QLatin1String(name)).toString().toStdString();
      aus += "\n";
    } else if (r.isEndElement()) {
      textAus();
      --tiefe;
      aus += "E:" + r.name().toString().toStdString() + "\n";
    }
  }
  if (r.hasError()) {
    if (fehler) *fehler = r.errorString();
    return std::nullopt;
  }
  return aus;
}
