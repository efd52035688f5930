// Every workbook made by another program is read as that program reads it: fixtures written by
// LibreOffice, Gnumeric, python3-openpyxl and SheetJS, and the files that were read wrongly before,
// each beside the cells its maker sees (<file>.zellen.tsv, see daten/hersteller/erwartet.py).
#include <cmath>
#include <map>

#include <gtest/gtest.h>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTime>

#include "tabellenleser/blatt.h"

namespace {
QByteArray Lesen(const QString& pfad) {
  QFile f(pfad);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Spalte(std::uint32_t s) {
  QString t;
  for (std::uint32_t n = s + 1; n > 0; n = (n - 1) / 26) t.prepend(QChar(u'A' + static_cast<char16_t>((n - 1) % 26)));
  return t;
}

QString Maskiert(QString t) {
  return t.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
      .replace(QLatin1Char('\t'), QLatin1String("\\t"))
      .replace(QLatin1Char('\n'), QLatin1String("\\n"))
      .replace(QLatin1Char('\r'), QLatin1String("\\r"));
}

// A cell as erwartet.py writes it: kind and value.
std::pair<QString, QString> Kanonisch(const Blattinhalt::Zelle& c, const Blattinhalt& b) {
  switch (c.art) {
    case Blattinhalt::Art::Text: return {QStringLiteral("Text"), Maskiert(QString::fromStdString(b.texte[c.text]))};
    case Blattinhalt::Art::Zahl: return {QStringLiteral("Zahl"), QString::number(c.zahl, 'g', 17)};
    case Blattinhalt::Art::Wahrheitswert: return {QStringLiteral("Wahr"), c.zahl != 0 ? QStringLiteral("1") : QStringLiteral("0")};
    case Blattinhalt::Art::Uhrzeit: {
      const auto s = std::llround((c.zahl - std::floor(c.zahl)) * 86400.0) % 86400;
      return {QStringLiteral("Uhrzeit"), QTime(0, 0).addSecs(static_cast<int>(s)).toString(QStringLiteral("HH:mm:ss"))};
    }
    case Blattinhalt::Art::Datum: {
      auto tage = static_cast<qint64>(std::floor(c.zahl));
      auto s = std::llround((c.zahl - std::floor(c.zahl)) * 86400.0);
      if (s >= 86400) ++tage, s -= 86400;
      const QString tag = QDate(1899, 12, 30).addDays(tage).toString(QStringLiteral("yyyy-MM-dd"));
      return {QStringLiteral("Datum"),
              s == 0 ? tag : tag + QLatin1Char(' ') + QTime(0, 0).addSecs(static_cast<int>(s)).toString(QStringLiteral("HH:mm:ss"))};
    }
  }
  return {};
}

bool Gleich(const std::pair<QString, QString>& unser, const QString& art, const QString& wert) {
  auto zahl = [](const QString& a, const QString& b) {
    bool ok1 = false, ok2 = false;
    const double x = a.toDouble(&ok1), y = b.toDouble(&ok2);
    return ok1 && ok2 && std::fabs(x - y) <= 1e-9 * std::max(1.0, std::fabs(y));
  };
  // Truth values and the numbers 1 and 0 are one thing to programs without a kind of their own.
  const bool wahrOderZahl = (unser.first == QLatin1String("Wahr") && art == QLatin1String("Zahl")) ||
                            (unser.first == QLatin1String("Zahl") && art == QLatin1String("Wahr"));
  if (unser.first == art && art == QLatin1String("Zahl")) return zahl(unser.second, wert);
  if (wahrOderZahl) return zahl(unser.second, wert);
  return unser.first == art && unser.second == wert;
}

void Vergleichen(const QString& datei) {
  SCOPED_TRACE(datei.toStdString());
  const QByteArray daten = Lesen(datei);
  ASSERT_FALSE(daten.isEmpty());
  const Blattergebnis e = BlattLesen(std::string_view(daten.constData(), static_cast<std::size_t>(daten.size())));
  ASSERT_TRUE(std::holds_alternative<Blattinhalt>(e)) << std::get<QString>(e).toStdString();
  const Blattinhalt& b = std::get<Blattinhalt>(e);
  std::map<QString, std::pair<QString, QString>> unsere;
  for (const auto& c : b.zellen) {
    const auto k = Kanonisch(c, b);
    if (k.first == QLatin1String("Text") && k.second.isEmpty()) continue;  // an empty formula text is no value
    unsere[Spalte(c.spalte) + QString::number(c.zeile + 1)] = k;
  }
  const QStringList zeilen = QString::fromUtf8(Lesen(datei + QStringLiteral(".zellen.tsv"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_FALSE(zeilen.isEmpty());
  ASSERT_TRUE(zeilen.front().startsWith(QLatin1String("# zellen ")));
  // Empty texts (a formula's empty result) show nothing and count for neither side.
  qsizetype leer = 0;
  for (qsizetype i = 1; i < zeilen.size(); ++i) leer += zeilen[i].endsWith(QLatin1String("\tText\t")) ? 1 : 0;
  EXPECT_EQ(static_cast<qsizetype>(unsere.size()), zeilen.front().mid(9).toLongLong() - leer) << "number of cells";
  int fehler = 0;
  for (qsizetype i = 1; i < zeilen.size(); ++i) {
    const QStringList teile = zeilen[i].split(QLatin1Char('\t'));
    ASSERT_EQ(teile.size(), 3);
    if (teile[1] == QLatin1String("Text") && teile[2].isEmpty()) continue;
    // What no reader of the file can see the way its maker does:
    //  - LibreOffice's .xls writer stores no text result of a formula (it stores 0 and has the
    //    formula calculated again when the file is opened); the program shows what is stored.
    //  - Excel's day 60, the 29.02.1900 that never was: the program shows it as Excel does, as the
    //    text "29.02.1900"; SheetJS names it 01.03.1900 (LibreOffice the day before).
    if (datei.endsWith(QLatin1String("lo-werte.xls")) && teile[0] == QLatin1String("B9")) continue;
    if (teile[2] == QLatin1String("1900-03-01") && unsere.count(teile[0]) && unsere[teile[0]].second == QLatin1String("29.02.1900"))
      continue;
    const auto it = unsere.find(teile[0]);
    const bool ok = it != unsere.end() && Gleich(it->second, teile[1], teile[2]);
    if (!ok && ++fehler <= 10)
      ADD_FAILURE() << teile[0].toStdString() << ": maker " << teile[1].toStdString() << " \"" << teile[2].toStdString() << "\", read "
                    << (it == unsere.end() ? std::string("nothing")
                                           : it->second.first.toStdString() + " \"" + it->second.second.toStdString() + "\"");
  }
}
}  // namespace

TEST(Differenz, JedeMappeWieIhrHerstellerSieLiest) {
  // The fixtures of four makers (numbers, decimals, negative numbers, dates, date-times, times,
  // formulas with their results, shared and inline texts, umlauts, a note, an empty row, a second
  // sheet, merged cells, a column beyond Z; 50,000 rows), and the files once read wrongly.
  QStringList dateien;
  for (const char* ordner : {TESTDATEN, TESTDATEN "/fremd"})
    for (const QString& name : QDir(QString::fromUtf8(ordner)).entryList({QStringLiteral("*.zellen.tsv")}, QDir::Files))
      dateien << QString::fromUtf8(ordner) + QLatin1Char('/') + name.chopped(11);
  QStringList hersteller;
  for (const QString& d : dateien) hersteller << QFileInfo(d).fileName().section(QLatin1Char('-'), 0, 0);
  hersteller.removeDuplicates();
  for (const char* h : {"lo", "gnumeric", "openpyxl", "sheetjs"}) EXPECT_TRUE(hersteller.contains(QString::fromLatin1(h))) << h;
  EXPECT_GE(dateien.size(), 25);
  for (const QString& d : dateien) Vergleichen(d);
}

TEST(Differenz, ZerstoerteVerbunddateienWerdenAbgelehnt) {
  // Compound files whose header claims 4096-byte sectors but that are shorter than one: refused,
  // nothing read past their end.
  for (const QString& name : QDir(QStringLiteral(TESTDATEN "/absturz")).entryList({QStringLiteral("*.xls")}, QDir::Files)) {
    SCOPED_TRACE(name.toStdString());
    const QByteArray daten = Lesen(QStringLiteral(TESTDATEN "/absturz/") + name);
    const Blattergebnis e = BlattLesen(std::string_view(daten.constData(), static_cast<std::size_t>(daten.size())));
    ASSERT_TRUE(std::holds_alternative<QString>(e));
    EXPECT_EQ(std::get<QString>(e), QStringLiteral("Die Excel-Datei ist beschädigt."));
  }
}
