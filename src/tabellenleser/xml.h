// The XML parts of .xlsx and .ods files, read with Qt's stream reader (which refuses what is not
// well formed), and the small texts inside them: numbers, ISO dates, cell references, paths.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include <QString>
#include <QXmlStreamReader>

namespace Blattlesen {

class Xml {
 public:
  explicit Xml(const std::string& text);
  QXmlStreamReader& r() { return r_; }
  // The next start element (depth-first), false at the end; a damaged part ends the read.
  bool Weiter();
  // Ends the read when the reader met damage (after a loop of its own over the part).
  void Pruefen();
  bool Ist(QLatin1StringView name) const { return r_.name() == name; }
  QStringView Attribut(QLatin1StringView name) const { return r_.attributes().value(name); }
  QStringView Attribut(QLatin1StringView ns, QLatin1StringView name) const { return r_.attributes().value(ns, name); }
  // An attribute by its local name in any namespace whose name ends so ("id" of ".../relationships":
  // the Transitional and the Strict form of Office Open XML).
  QStringView AttributIn(QLatin1StringView nsEnde, QLatin1StringView name) const;

 private:
  QXmlStreamReader r_;
};

std::optional<double> Zahl(QStringView text);
std::optional<std::int64_t> Ganz(QStringView text);
// "2018-09-24", "2018-09-24T12:30:00" or "12:30:00" (a time of day) as days since 30.12.1899.
std::optional<double> IsoDatum(QStringView text);
// "PT12H30M05S" (an OpenDocument time) as the fraction of a day.
std::optional<double> IsoDauer(QStringView text);
// A path inside the archive relative to a part's folder ("worksheets/sheet1.xml" from "xl/").
std::string ArchivPfad(const QString& ziel, const QString& ordner);

}  // namespace Blattlesen
