// Free text into tip rows: the clean-up and the conversion with its checks.
#include <gtest/gtest.h>

#include "entry/textimport.h"
#include "testlogik.h"

namespace {
// The result of one run: the lines as cleaned, the import's rows or message, and how many times
// the blank question was asked.
struct Lauf {
  QStringList zeilen;
  Reihenimport import;
  int fragen = 0;
};

// Runs both stages like the editor; antwort answers the blank question.
Lauf Uebertragen(const QString& text, std::optional<bool> antwort = true, bool praefix = true) {
  Lauf l;
  l.zeilen = text.split(QLatin1Char('\n'));
  // The lines are cleaned in place. The lambda answers each blank question and counts it;
  // std::nullopt stands for Cancel.
  TextfeldBereinigen(l.zeilen, praefix, [&] {
    ++l.fragen;
    return antwort;
  });
  // Conversion sees only what cleaning left, so a case's outcome depends on both stages.
  l.import = ReihenAusText(l.zeilen);
  return l;
}

const QString Abbruch = QStringLiteral("\r\rIch breche erst einmal ab.");
// The full message for a line that does not hold five numbers, ending with the shared abort
// suffix.
QString KeineFuenf(int zeile) {
  return QStringLiteral(
             "In Zeile %1 kann ich keine fünf Zahlen ausmachen.\r\rBitte geben Sie die fünf Tippzahlen aus der "
             "Zahlenreihe 1 bis 35 Zeile für Zeile ein, jeweils durch ein Komma getrennt.")
             .arg(zeile) +
         Abbruch;
}
}  // namespace

TEST(Textimport, ZeilenWerdenZuReihen) {
  struct Fall {
    const char* text;
    std::optional<bool> antwort;
    bool praefix;
    std::vector<std::array<int, 5>> reihen;
    QStringList bereinigt;
    int fragen;
  };
  // With praefix false, a "Feld" in the first line still strips the prefixes. A leading row number
  // stays in the cleaned line but not in the row: "7, 1,2,3,4,5" gives 1..5, and the blank after
  // the comma goes without a question. Only blanks between numbers ask the question. Semicolons
  // and tabs become commas silently, a trailing comma is dropped, and quotes stay in the text.
  const Fall faelle[] = {
      {"2,12,22,30,34", true, true, {{2, 12, 22, 30, 34}}, {"2,12,22,30,34"}, 0},
      {"Feld 1:\t2,12,22,30,34\nFeld 2:\t1,5,9,17,33",
       true,
       true,
       {{2, 12, 22, 30, 34}, {1, 5, 9, 17, 33}},
       {"2,12,22,30,34", "1,5,9,17,33"},
       0},
      {"  Feld 1:\t2,12,22,30,34  \n\nFeld 2:\t1,5,9,17,33",
       true,
       false,
       {{2, 12, 22, 30, 34}, {1, 5, 9, 17, 33}},
       {"2,12,22,30,34", "1,5,9,17,33"},
       0},  // "Feld" in the first line: prefixes go without the flag too
      {"7, 1,2,3,4,5", true, true, {{1, 2, 3, 4, 5}}, {"7,1,2,3,4,5"}, 0},
      {"1 2  3 4 5", true, true, {{1, 2, 3, 4, 5}}, {"1,2,3,4,5"}, 1},
      {"1;2;3;4;5", true, true, {{1, 2, 3, 4, 5}}, {"1,2,3,4,5"}, 0},
      {"1\t2\t3\t4\t5", true, true, {{1, 2, 3, 4, 5}}, {"1,2,3,4,5"}, 0},
      {"1,2,3,4,5,", true, true, {{1, 2, 3, 4, 5}}, {"1,2,3,4,5"}, 0},
      {"\xC2\xA0"
       "1,\xC2\xA0"
       "2,3,4,5",
       true,
       true,
       {{1, 2, 3, 4, 5}},
       {"1,2,3,4,5"},
       0},  // no-break spaces
      {"\"1\",2,3,4,5", true, true, {{1, 2, 3, 4, 5}}, {"\"1\",2,3,4,5"}, 0},
  };
  for (const auto& f : faelle) {
    const Lauf l = Uebertragen(QString::fromUtf8(f.text), f.antwort, f.praefix);
    ASSERT_FALSE(l.import.meldung) << f.text << ": " << l.import.meldung->text.toStdString();
    std::vector<std::array<int, 5>> reihen;
    // Reihe is read by index 0 to 4 for the five numbers.
    for (const Reihe& r : l.import.reihen) reihen.push_back({r[0], r[1], r[2], r[3], r[4]});
    EXPECT_EQ(reihen, f.reihen) << f.text;
    EXPECT_EQ(l.zeilen, f.bereinigt) << f.text;
    EXPECT_EQ(l.fragen, f.fragen) << f.text;
  }
}

TEST(Textimport, MeldungenMitZeileUndPosition) {
  struct Fall {
    const char* text;
    std::optional<bool> antwort;
    bool praefix;
    QString meldung;
  };
  // Every case must end in an error-kind message and no rows. A non-number item gives a short
  // conversion message without the abort suffix. With praefix false, "Feld 1" stays an item, so
  // the repeated 2 in "Feld 1,1,2,3,2,5" is reported at positions 3 and 5. Without that item, in
  // "1,2,3,2,5", it is positions 2 and 4.
  const Fall faelle[] = {
      {"1 2 3 4 5", false, true, KeineFuenf(1)},            // No: blanks deleted, 12345
      {"1 2 3 4 5", std::nullopt, true, KeineFuenf(1)},     // Cancel: blanks stay
      {"1\t2\t3\t4\t5", true, false, KeineFuenf(1)},        // tabs stay tabs without the flag
      {"1,2,3,4,5\n\n1,2,3,4", true, true, KeineFuenf(2)},  // the removed blank line does not count
      {"1,2,3,4,36", true, true,
       QStringLiteral("In Zeile 1 ist die 5. Zahl, die 36, keine gültige Tippzahl.\r\rDie fünf Tippzahlen sind aus der Zahlenreihe "
                      "1 bis 35 zu wählen.") +
           Abbruch},
      // A leading item (a row number) counts for the position: the number is the sixth of its line.
      {"7,1,2,3,4,57", true, true,
       QStringLiteral("In Zeile 1 ist die 6. Zahl, die 57, keine gültige Tippzahl.\r\rDie fünf Tippzahlen sind aus der Zahlenreihe "
                      "1 bis 35 zu wählen.") +
           Abbruch},
      {"Feld 1,1,2,3,2,5", true, false,
       QStringLiteral("In Zeile 1 ist die 3. und die 5. Zahl gleich.\r\rBitte wählen Sie fünf verschiedene Tippzahlen aus der "
                      "Zahlenreihe 1 bis 35.") +
           Abbruch},
      {"1,2,3,2,5", true, true,
       QStringLiteral("In Zeile 1 ist die 2. und die 4. Zahl gleich.\r\rBitte wählen Sie fünf verschiedene Tippzahlen aus der "
                      "Zahlenreihe 1 bis 35.") +
           Abbruch},
      // The range check covers all lines before the duplicate check.
      {"1,1,3,4,5\n1,2,3,4,5\n1,2,3,4,0", true, true,
       QStringLiteral("In Zeile 3 ist die 5. Zahl, die 0, keine gültige Tippzahl.\r\rDie fünf Tippzahlen sind aus der Zahlenreihe "
                      "1 bis 35 zu wählen.") +
           Abbruch},
      {"1,2,x,4,5", true, true, QStringLiteral("'x' ist kein gültiger Integerwert")},
      // Cancel keeps the final comma: an empty last item.
      {"1,2,3,4,5,\n6,7,8,9,1 0", std::nullopt, true, QStringLiteral("'' ist kein gültiger Integerwert")},
      {"\"1,2,3,4,5\"", true, true, KeineFuenf(1)},  // commas inside quotes do not separate
  };
  for (const auto& f : faelle) {
    const Lauf l = Uebertragen(QString::fromUtf8(f.text), f.antwort, f.praefix);
    ASSERT_TRUE(l.import.meldung) << f.text;
    EXPECT_EQ(l.import.meldung->text, f.meldung) << f.text;
    EXPECT_EQ(l.import.meldung->art, MeldungsArt::Fehler);
    EXPECT_TRUE(l.import.reihen.empty());
  }
  // Text of blanks and line breaks only is cleaned away to nothing, and this is not an error.
  EXPECT_TRUE(Uebertragen(" \n \t\n").import.reihen.empty());  // nothing left, no message
  EXPECT_FALSE(Uebertragen(" \n \t\n").import.meldung);
}

TEST(Textimport, ZeilenTeile) {
  // Commas split the line only outside double quotes, a doubled quote inside quotes is one literal
  // quote, and an unclosed quote runs to the line's end. The closing quote also ends the part:
  // "a""b"c,d gives a"b, then c, then d.
  const std::pair<const char*, QStringList> faelle[] = {
      {"a,b", {"a", "b"}},    {"a,", {"a", ""}}, {",a", {"", "a"}}, {"\"x,y\",z", {"x,y", "z"}}, {"\"a\"\"b\"c,d", {"a\"b", "c", "d"}},
      {"\"offen", {"offen"}},
  };
  for (const auto& [zeile, teile] : faelle) EXPECT_EQ(ZeilenTeile(QString::fromUtf8(zeile)), teile) << zeile;
}
