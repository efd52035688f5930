/*
 * Converts filter sets to and from JSON objects, keeps named sets in one JSON file under the key
 * "filtersaetze", and writes a short German summary of a set. Reading goes through the Leser
 * helper, which checks each value against its range and remembers only the first wrong field; any
 * such error rejects the whole set. Saving and deleting both run through Aendern, which rereads
 * the file under the data folder's lock, applies the change to the map and rewrites the whole
 * file. A damaged file is reported but never replaced.
 */
#include "filter/filtersaetze.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include "core/datei.h"
#include "core/programmwerte.h"
#include "core/sperre.h"

namespace {
// Bit c set means count c is allowed; the result lists the counts in ascending order, e.g. bits
// 0b1100 give [2, 3]. Anzahlen reads this form back.
QJsonArray Zaehlungen(std::uint8_t bits) {
  QJsonArray a;
  for (int c = 0; c < 8; ++c)
    if (bits >> c & 1u) a.append(c);
  return a;
}
// The numbers of the mask as a JSON array, in the order MaskeAlsZahlen gives them; Menge reads
// this form back into a mask.
QJsonArray Zahlen(Maske m) {
  QJsonArray a;
  for (int n : MaskeAlsZahlen(m)) a.append(n);
  return a;
}
// Same bits as Zaehlungen but as text, e.g. 0b1100 gives "2, 3", for FilterBeschreibung.
QString Liste(std::uint8_t bits) {
  QStringList t;
  for (int c = 0; c < 8; ++c)
    if (bits >> c & 1u) t << QString::number(c);
  return t.join(QStringLiteral(", "));
}
QString ZahlenText(Maske m) { return MaskeAlsText(m, QLatin1Char(' ')); }

// Reading: each value checked against its range; the first wrong one ends it.
struct Leser {
  const QJsonObject& o;
  QString fehler;
  // An absent key means the filter is off and is no error. Otherwise the value must be a
  // two-element array with min <= first <= second <= max: "summe": [70, 110] gives (70, 110),
  // while [110, 70] or [10, 110] are marked wrong.
  std::optional<std::pair<int, int>> Bereich(const char* name, int min, int max) {
    const QJsonValue v = o.value(QLatin1String(name));
    if (v.isUndefined()) return std::nullopt;
    const QJsonArray a = v.toArray();
    if (a.size() != 2 || a[0].toInt(-1) < min || a[1].toInt(-1) > max || a[0].toInt() > a[1].toInt()) {
      Falsch(name);
      return std::nullopt;
    }
    return std::pair{a[0].toInt(), a[1].toInt()};
  }
  // Each element is a count 0..max and sets that bit, so duplicates merge: [2, 3, 3] gives 12.
  // Non-numbers read as -1 and are wrong. An empty array is marked wrong, which rejects the set
  // even though 0 is returned.
  std::optional<std::uint8_t> Anzahlen(const char* name, int max) {
    const QJsonValue v = o.value(QLatin1String(name));
    if (v.isUndefined()) return std::nullopt;
    std::uint8_t bits = 0;
    for (const QJsonValue& e : v.toArray()) {
      const int c = e.toInt(-1);
      if (c < 0 || c > max) {
        Falsch(name);
        return std::nullopt;
      }
      bits = static_cast<std::uint8_t>(bits | 1u << c);
    }
    if (bits == 0) Falsch(name);
    return bits;
  }
  std::optional<int> Zahl(const char* name, int min, int max) {
    const QJsonValue v = o.value(QLatin1String(name));
    if (v.isUndefined()) return std::nullopt;
    // A missing or non-integer value reads as min - 1, so it always fails the range check.
    const int z = v.toInt(min - 1);
    if (z < min || z > max) {
      Falsch(name);
      return std::nullopt;
    }
    return z;
  }
  // Numbers outside 1..MaxZahl, and non-numbers (read as 0), are marked wrong but skipped, so the
  // mask still holds the valid ones. Duplicates merge.
  Maske Menge(const QJsonArray& a, const char* name) {
    Maske m = 0;
    for (const QJsonValue& e : a) {
      const int z = e.toInt(0);
      if (z < 1 || z > MaxZahl)
        Falsch(name);
      else
        m |= ZahlAlsMaske(z);
    }
    return m;
  }
  // Only the first message is kept, so the error names the first bad field in FilterAusJson's
  // reading order.
  void Falsch(const char* name) {
    if (fehler.isEmpty()) fehler = QStringLiteral("Der Filter „%1“ hat einen ungültigen Wert.").arg(QLatin1String(name));
  }
};
}  // namespace

// Only filters that are set are written. The two flags are written only when true, and "ohne" only
// for a non-empty mask, using the same keys FilterAusJson reads.
QJsonObject FilterAlsJson(const Filtersatz& f) {
  QJsonObject o;
  if (f.summe) o[QStringLiteral("summe")] = QJsonArray{f.summe->first, f.summe->second};
  if (f.spanne) o[QStringLiteral("spanne")] = QJsonArray{f.spanne->first, f.spanne->second};
  if (f.ungerade) o[QStringLiteral("ungerade")] = Zaehlungen(*f.ungerade);
  if (f.niedrig) o[QStringLiteral("niedrig")] = Zaehlungen(*f.niedrig);
  if (f.folge) o[QStringLiteral("folge")] = *f.folge;
  if (f.paare) o[QStringLiteral("paare")] = Zaehlungen(*f.paare);
  if (f.zehner) o[QStringLiteral("zehner")] = *f.zehner;
  if (f.endziffern) o[QStringLiteral("endziffern")] = *f.endziffern;
  if (f.ausLetzter) o[QStringLiteral("ausLetzter")] = *f.ausLetzter;
  if (f.ausLetzten) o[QStringLiteral("ausLetzten")] = QJsonArray{f.ausLetzten->first, f.ausLetzten->second};
  if (f.nieGezogen) o[QStringLiteral("nieGezogen")] = true;
  if (f.keineVier) o[QStringLiteral("keineVier")] = true;
  if (f.mit)
    o[QStringLiteral("mit")] = QJsonObject{{QStringLiteral("mindestens"), f.mit->first}, {QStringLiteral("zahlen"), Zahlen(f.mit->second)}};
  if (f.ohne) o[QStringLiteral("ohne")] = Zahlen(f.ohne);
  return o;
}

std::optional<Filtersatz> FilterAusJson(const QJsonObject& o, QString* fehler) {
  // Every field is read even after an error; the checks below decide at the end whether the set is
  // kept.
  Leser l{o, {}};
  Filtersatz f;
  f.summe = l.Bereich("summe", 15, 165);
  f.spanne = l.Bereich("spanne", 4, 34);
  f.ungerade = l.Anzahlen("ungerade", 5);
  f.niedrig = l.Anzahlen("niedrig", 5);
  f.folge = l.Zahl("folge", 1, 5);
  f.paare = l.Anzahlen("paare", 4);
  f.zehner = l.Zahl("zehner", 1, 5);
  f.endziffern = l.Zahl("endziffern", 1, 5);
  f.ausLetzter = l.Zahl("ausLetzter", 0, 5);
  f.ausLetzten = l.Bereich("ausLetzten", 0, 100000);
  // The first value is how many numbers may come from the last draws, the second how many draws;
  // Bereich already ensures first <= second. For example, [3, 10] passes, while [6, 10] or [0, 0]
  // are wrong.
  if (f.ausLetzten && (f.ausLetzten->first > 5 || f.ausLetzten->second < 1)) l.Falsch("ausLetzten");
  // A missing or non-boolean flag reads as false, without an error.
  f.nieGezogen = o.value(QStringLiteral("nieGezogen")).toBool(false);
  f.keineVier = o.value(QStringLiteral("keineVier")).toBool(false);
  if (o.contains(QStringLiteral("mit"))) {
    const QJsonObject mit = o.value(QStringLiteral("mit")).toObject();
    const Maske m = l.Menge(mit.value(QStringLiteral("zahlen")).toArray(), "mit");
    const int a = mit.value(QStringLiteral("mindestens")).toInt(-1);
    // "mindestens" must be 1..5 and the set must hold at least that many numbers; mindestens 2 out
    // of {7} is wrong, and a missing "mindestens" reads as -1.
    if (a < 1 || a > 5 || std::popcount(m) < a) l.Falsch("mit");
    f.mit = std::pair{a, m};
  }
  if (o.contains(QStringLiteral("ohne"))) f.ohne = l.Menge(o.value(QStringLiteral("ohne")).toArray(), "ohne");
  // One bad value discards the whole set; the reason goes out only when the caller passed fehler.
  if (!l.fehler.isEmpty()) {
    if (fehler) *fehler = l.fehler;
    return std::nullopt;
  }
  return f;
}

QString FiltersatzDatei() { return Werte().DatenDatei(QStringLiteral("Filter.json")); }

// Only a parse error or a non-object root fails. A missing "filtersaetze" key gives an empty map,
// sets with a wrong value are skipped silently, and a non-object entry reads as an empty object,
// so it becomes a set with no filters.
std::optional<std::map<QString, Filtersatz>> FiltersaetzeAusText(const QByteArray& text) {
  QJsonParseError p{};
  const QJsonDocument doc = QJsonDocument::fromJson(text, &p);
  if (p.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
  std::map<QString, Filtersatz> saetze;
  const QJsonObject alle = doc.object().value(QStringLiteral("filtersaetze")).toObject();
  for (auto i = alle.begin(); i != alle.end(); ++i)
    if (auto f = FilterAusJson(i.value().toObject())) saetze[i.key()] = *f;
  return saetze;
}

// A missing file yields an empty map and leaves fehler untouched. Only an open failure or
// unparsable content sets fehler, which lets Aendern tell an empty file apart from a damaged one.
std::map<QString, Filtersatz> FiltersaetzeLesen(Ergebnis* fehler) {
  QFile datei(FiltersatzDatei());
  if (!datei.exists()) return {};
  if (!datei.open(QIODevice::ReadOnly)) {
    if (fehler) *fehler = Ergebnis{LeseFehler(datei.fileName(), SystemGrundOder(datei.errorString()))};
    return {};
  }
  std::optional<std::map<QString, Filtersatz>> saetze = FiltersaetzeAusText(datei.readAll());
  if (!saetze) {
    if (fehler) *fehler = Ergebnis{QStringLiteral("Die Filter-Datei %1 ist beschädigt; sie bleibt, wie sie ist.").arg(datei.fileName())};
    return {};
  }
  return std::move(*saetze);
}

namespace {
// The whole file is rewritten from the map; sets not in the map are gone afterwards.
Ergebnis Schreiben(const std::map<QString, Filtersatz>& saetze) {
  QJsonObject alle;
  for (const auto& [name, f] : saetze) alle[name] = FilterAlsJson(f);
  const QJsonDocument doc(QJsonObject{{QStringLiteral("filtersaetze"), alle}});
  return DateiSicherSchreiben(FiltersatzDatei(), doc.toJson(QJsonDocument::Indented));
}
}  // namespace

namespace {
// Changes the named sets as the file holds them now, under the data folder's lock.
Ergebnis Aendern(const std::function<void(std::map<QString, Filtersatz>&)>& aenderung) {
  // Reading inside the lock means sets saved by another writer since this process last read are
  // kept, not overwritten with an older map.
  return UnterSperre(QFileInfo(FiltersatzDatei()).absolutePath(), [&] {
    Ergebnis lesen;
    std::map<QString, Filtersatz> saetze = FiltersaetzeLesen(&lesen);
    if (!lesen.ok()) return lesen;  // a damaged file is not overwritten
    aenderung(saetze);
    return Schreiben(saetze);
  });
}
}  // namespace

Ergebnis FiltersatzSpeichern(const QString& name, const Filtersatz& f) {
  // An existing set of the same name is replaced.
  return Aendern([&](std::map<QString, Filtersatz>& saetze) { saetze[name] = f; });
}

Ergebnis FiltersatzLoeschen(const QString& name) {
  // An unknown name leaves the map unchanged, but the file is still rewritten.
  return Aendern([&](std::map<QString, Filtersatz>& saetze) { saetze.erase(name); });
}

// Parts appear in a fixed order joined by "; "; a set with no filter gives "keine Filter".
QString FilterBeschreibung(const Filtersatz& f) {
  QStringList t;
  if (f.summe) t << QStringLiteral("Summe %1–%2").arg(f.summe->first).arg(f.summe->second);
  if (f.spanne) t << QStringLiteral("Spanne %1–%2").arg(f.spanne->first).arg(f.spanne->second);
  if (f.ungerade) t << QStringLiteral("ungerade: %1").arg(Liste(*f.ungerade));
  if (f.niedrig) t << QStringLiteral("aus 1–17: %1").arg(Liste(*f.niedrig));
  if (f.folge) t << QStringLiteral("Folge höchstens %1").arg(*f.folge);
  if (f.paare) t << QStringLiteral("Nachbarpaare: %1").arg(Liste(*f.paare));
  if (f.zehner) t << QStringLiteral("je Zehnergruppe höchstens %1").arg(*f.zehner);
  if (f.endziffern) t << QStringLiteral("mindestens %1 Endziffern").arg(*f.endziffern);
  if (f.ausLetzter) t << QStringLiteral("höchstens %1 aus der letzten Ziehung").arg(*f.ausLetzter);
  if (f.ausLetzten) t << QStringLiteral("höchstens %1 aus den letzten %2 Ziehungen").arg(f.ausLetzten->first).arg(f.ausLetzten->second);
  if (f.nieGezogen) t << QStringLiteral("nie gezogen");
  if (f.keineVier) t << QStringLiteral("keine 4 je zusammen gezogen");
  if (f.mit) t << QStringLiteral("mindestens %1 aus %2").arg(f.mit->first).arg(ZahlenText(f.mit->second));
  if (f.ohne) t << QStringLiteral("ohne %1").arg(ZahlenText(f.ohne));
  return t.isEmpty() ? QStringLiteral("keine Filter") : t.join(QStringLiteral("; "));
}
