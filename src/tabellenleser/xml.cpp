/*
 * Wraps Qt's XML stream reader for the workbook parts and parses the small texts inside them:
 * numbers, integers, ISO dates, times of day, durations and archive paths. Xml reads over the
 * given string without copying it, and Weiter steps from start element to start element, turning
 * the reader's errors into Abbruch once the part ends. The text parsers return nullopt for
 * anything they do not accept rather than throwing.
 */
#include "xml.h"

#include <algorithm>
#include <charconv>

#include <QStringList>

#include "sammler.h"

namespace Blattlesen {

// fromRawData does not copy, so text must stay alive and unchanged while the reader is used.
Xml::Xml(const std::string& text) : r_(QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size()))) {}

bool Xml::Weiter() {
  while (!r_.atEnd()) {
    r_.readNext();
    if (r_.isStartElement()) return true;
  }
  // Only at the end are the reader's errors turned into Abbruch; a clean end returns false.
  Pruefen();
  return false;
}

void Xml::Pruefen() {
  if (!r_.hasError()) return;
  // A document cut short gets its own message; any other error names the line.
  if (r_.error() == QXmlStreamReader::PrematureEndOfDocumentError) throw Abbruch{QStringLiteral("Die Datei ist unvollständig.")};
  throw Abbruch{QStringLiteral("Ein Teil der Datei ist beschädigt (kein gültiges XML in Zeile %1).").arg(r_.lineNumber())};
}

QStringView Xml::AttributIn(QLatin1StringView nsEnde, QLatin1StringView name) const {
  for (const QXmlStreamAttribute& a : r_.attributes())
    if (a.name() == name && a.namespaceUri().endsWith(nsEnde)) return a.value();
  return {};
}

std::optional<double> Zahl(QStringView text) {
  const QByteArray b = text.trimmed().toLatin1();
  double wert = 0;
  const auto [ende, fehler] = std::from_chars(b.constData(), b.constData() + b.size(), wert);
  // Trailing text after the number fails: "1.5x" gives nullopt, as does an empty text.
  if (fehler != std::errc() || ende != b.constData() + b.size() || b.isEmpty()) return std::nullopt;
  return wert;
}

std::optional<std::int64_t> Ganz(QStringView text) {
  bool ok = false;
  const qlonglong wert = text.trimmed().toLongLong(&ok);
  return ok ? std::optional<std::int64_t>(wert) : std::nullopt;
}

namespace {
// "12:30:05" (seconds may carry a fraction) as the fraction of a day.
std::optional<double> Uhrzeit(QStringView t) {
  // Hours and minutes must be two characters each with ':' between; seconds are optional.
  if (t.size() < 5 || t[2] != u':') return std::nullopt;
  const auto h = Ganz(t.first(2)), mi = Ganz(t.sliced(3, 2));
  double s = 0;
  if (t.size() >= 8 && t[5] == u':') {
    QStringView rest = t.sliced(6);
    // A zone ("Z", "+01:00") is no part of the time shown.
    for (qsizetype i = 0; i < rest.size(); ++i)
      if (rest[i] == u'Z' || rest[i] == u'+' || rest[i] == u'-') {
        rest = rest.first(i);
        break;
      }
    const auto sek = Zahl(rest);
    if (!sek) return std::nullopt;
    s = *sek;
  }
  if (!h || !mi || *h < 0 || *h > 23 || *mi < 0 || *mi > 59 || s < 0 || s >= 61) return std::nullopt;
  // E.g. 12:30:05 gives (43200 + 1800 + 5) / 86400, about 0.52089; a leap second such as 60.5 is
  // held below a whole day.
  return std::clamp((*h * 3600.0 + *mi * 60.0 + s) / 86400.0, 0.0, 0.999999);
}
}  // namespace

std::optional<double> IsoDatum(QStringView text) {
  const QStringView t = text.trimmed();
  if (t.size() >= 5 && t[2] == u':') return Uhrzeit(t);
  if (t.size() < 10 || t[4] != u'-' || t[7] != u'-') return std::nullopt;
  const auto j = Ganz(t.first(4)), m = Ganz(t.sliced(5, 2)), d = Ganz(t.sliced(8, 2));
  if (!j || !m || !d) return std::nullopt;
  auto tage = TageSeit1899(static_cast<int>(*j), static_cast<int>(*m), static_cast<int>(*d));
  // Years outside 1 to 9999 are refused even when TageSeit1899 yields a value.
  if (!tage || *j < 1 || *j > 9999) return std::nullopt;
  // A time after 'T' adds its fraction; an unreadable time leaves the date alone.
  if (t.size() > 11 && t[10] == u'T')
    if (const auto zeit = Uhrzeit(t.sliced(11))) *tage += *zeit;
  return tage;
}

std::optional<double> IsoDauer(QStringView text) {
  // PnDTnHnMnS: days, hours, minutes and seconds; only the time of day counts.
  const QStringView t = text.trimmed();
  if (!t.startsWith(u'P')) return std::nullopt;
  double sekunden = 0, zahl = 0, teiler = 0;
  bool zeit = false, ziffern = false;
  for (qsizetype i = 1; i < t.size(); ++i) {
    const QChar c = t[i];
    if (c.isDigit()) {
      // After a decimal point each digit counts a tenth of the previous one: "1.5" gives 1 + 5/10.
      if (teiler > 0) {
        zahl += c.digitValue() / teiler;
        teiler *= 10;
      } else {
        zahl = zahl * 10 + c.digitValue();
      }
      ziffern = true;
    } else if (c == u'.' || c == u',') {
      teiler = 10;
    } else {
      // A unit letter with no digits before it, H, M or S before the 'T', or any other letter
      // (years, months) refuses the whole text.
      if (c == u'T') {
        zeit = true;
      } else if (!ziffern) {
        return std::nullopt;
      } else if (c == u'D') {
        sekunden += zahl * 86400;
      } else if (c == u'H' && zeit) {
        sekunden += zahl * 3600;
      } else if (c == u'M' && zeit) {
        sekunden += zahl * 60;
      } else if (c == u'S' && zeit) {
        sekunden += zahl;
      } else {
        return std::nullopt;
      }
      zahl = 0;
      teiler = 0;
      ziffern = false;
    }
  }
  // E.g. PT12H30M05S: 43200 + 1800 + 5 = 45005 seconds, about 0.52089 of a day.
  return sekunden / 86400.0;
}

std::string ArchivPfad(const QString& ziel, const QString& ordner) {
  QString p = ziel;
  p.replace(QLatin1Char('\\'), QLatin1Char('/'));
  // A leading '/' is rooted at the archive; otherwise ordner, which must end with '/', is put in
  // front.
  p = p.startsWith(QLatin1Char('/')) ? p.mid(1) : ordner + p;
  QStringList teile;
  for (const QString& t : p.split(QLatin1Char('/'))) {
    if (t == QLatin1String("..")) {
      // A ".." above the root is dropped, so "../../x" from "xl/" gives "x" and no path leaves the
      // archive.
      if (!teile.isEmpty()) teile.removeLast();
    } else if (!t.isEmpty() && t != QLatin1String(".")) {
      teile << t;
    }
  }
  return teile.join(QLatin1Char('/')).toStdString();
}

}  // namespace Blattlesen
