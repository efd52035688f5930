// Number set, prize classes, money and dates.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "core/datum.h"
#include "core/geld.h"
#include "core/var_def.h"
#include "core/zahlformat.h"
#include "core/zahltext.h"
#include "evaluation/gewinnauswertung.h"

TEST(Zahlenmenge, BitsZaehlenUndTrefferWerdenGewinne) {
  const auto m = TZahlenMenge::Aus({1, 2, 35});
  EXPECT_EQ(BitsZaehlen(m), 3);
  // Number n is bit n mod 8 of byte n div 8.
  EXPECT_EQ(m.Bytes()[4], 0x08);
  // Numbers 1 and 2 set bits 1 and 2 of byte 0, so 0x02 + 0x04 = 0x06, and 35 is bit 3 of byte 4,
  // hence the 0x08 checked above.
  EXPECT_EQ(m.Bytes()[0], 0x06);
  TZahlenMenge aussen;  // values outside 0..255 are never members
  aussen.Einschliessen(256);
  aussen.Einschliessen(-1);
  EXPECT_EQ(BitsZaehlen(aussen), 0);

  // {3, 7, 12, 20, 35} against the draw {1, 7, 20, 21, 35}: three hits. With a row of four and one
  // of five hits, one draw wins 8 + 100 + 50,000.
  std::vector<TGewZahlen> ziehung(1);
  ziehung[0].datum = 45000;
  const std::uint8_t gezogen[5] = {1, 7, 20, 21, 35};
  std::copy(std::begin(gezogen), std::end(gezogen), ziehung[0].GZ);
  // The hits of a row are the members of the intersection: 7, 20 and 35 are in both sets, so the
  // count is 3.
  EXPECT_EQ(BitsZaehlen(TZahlenMenge::Aus({3, 7, 12, 20, 35}) & TZahlenMenge::Aus({1, 7, 20, 21, 35})), 3);
  AuswertungsEingabe e;
  e.ziehungen = &ziehung;
  e.ende = 0;
  // Hits per row: 3 (7, 20, 35), 4 (1, 7, 20, 21), 5 (the full draw) and 2 (7, 20).
  e.reihen = {TZahlenMenge::Aus({3, 7, 12, 20, 35}), TZahlenMenge::Aus({1, 7, 20, 21, 34}), TZahlenMenge::Aus({1, 7, 20, 21, 35}),
              TZahlenMenge::Aus({2, 7, 20, 22, 30})};
  const Auswertung a = ScheinAuswerten(e);
  ASSERT_FALSE(a.ablehnung);
  EXPECT_EQ(a.ergebnis.gesamt, Geld::AusEinheiten(50108));
  // klassenAnzahl is indexed by the number of hits, so slots 3 to 5 each count one row.
  EXPECT_EQ((std::array<int, 3>{a.ergebnis.klassenAnzahl[3], a.ergebnis.klassenAnzahl[4], a.ergebnis.klassenAnzahl[5]}),
            (std::array<int, 3>{1, 1, 1}));  // two hits win nothing
  // hoechstGewinn is the single largest prize, here the five-hit class, not the 50,108 sum.
  EXPECT_EQ(a.ergebnis.hoechstGewinn, Geld::AusEinheiten(50000));
}

TEST(Zahlenmenge, MengeAlsReihe) {
  struct Fall {
    std::initializer_list<int> menge;
    int k;
    std::vector<std::uint8_t> erwartet;
  };
  // MengeAlsReihe walks the numbers upward from 1, writes at most k members and pads the rest of
  // the k slots with 0.
  const Fall faelle[] = {
      {{4, 9, 33}, 6, {4, 9, 33, 0, 0, 0}},
      {{0, 4, 9}, 3, {4, 9, 0}},  // 0 is not walked
      {{30, 4, 17, 9, 22}, 6, {4, 9, 17, 22, 30, 0}},
      {{1, 2, 3, 4, 5, 6}, 5, {1, 2, 3, 4, 5}},  // stops after the k-th member
      {{36, 2}, 6, {2, 0, 0, 0, 0, 0}},          // stops after the highest number
  };
  for (const auto& f : faelle) EXPECT_EQ(MengeAlsReihe(TZahlenMenge::Aus(f.menge), f.k, MaxZahl), f.erwartet);
}

TEST(Geld, TextUndRundung) {
  EXPECT_EQ(GeldAlsZahl(Geld::AusEinheiten(50000)), QStringLiteral("50.000,00"));
  // Geld{} takes raw ten-thousandths: 26600 / 10000 = 2.66.
  EXPECT_EQ(GeldAlsZahl(Geld{26600}), QStringLiteral("2,66"));
  EXPECT_EQ(GeldAlsWaehrung(Geld::AusEinheiten(116)), QStringLiteral("116,00 €"));
  EXPECT_EQ(GeldAlsWaehrung(Geld{}), QStringLiteral("0,00 €"));
  EXPECT_EQ(GeldAlsWaehrung(Geld::AusEinheiten(1234567)), QStringLiteral("1.234.567,00 €"));
  // To the nearest ten-thousandth, ties to even.
  EXPECT_EQ(Geld::AusZahl(0.00005L).roh, 0);
  // 0.00005 is half a raw unit and rounds to the even 0; 0.00015 is 1.5 units and rounds to the
  // even 2.
  EXPECT_EQ(Geld::AusZahl(0.00015L).roh, 2);
  EXPECT_EQ(Geld::AusZahl(2.66L).roh, 26600);
}

TEST(Datum, KurzesFormatMitVierstelligemJahr) {
  EXPECT_EQ(KurzesDatumsFormat(), QStringLiteral("dd.MM.yyyy"));
  // Day numbers count from 30.12.1899 as day 0, so the draw date 45000 above is a day number of
  // this kind.
  EXPECT_EQ(DatumAlsText(0), QStringLiteral("30.12.1899"));
  const auto d = TextAlsDatum(QStringLiteral("11.03.2024"));
  ASSERT_TRUE(d);
  EXPECT_EQ(DatumAlsQDate(*d), QDate(2024, 3, 11));  // not 1924
  EXPECT_EQ(DatumAlsText(*d), QStringLiteral("11.03.2024"));
  // An impossible calendar date yields an empty optional rather than a rolled-over date.
  EXPECT_FALSE(TextAlsDatum(QStringLiteral("31.02.2024")));
  // HeuteFestlegen replaces the source of Heute(); the empty function below restores it so later
  // tests see the real date.
  HeuteFestlegen([] { return QDate(2026, 12, 10); });
  EXPECT_EQ(DatumAlsText(Heute()), QStringLiteral("10.12.2026"));
  HeuteFestlegen({});
}

TEST(Zahltext, GanzzahlenWieDieLaufzeit) {
  // Leading and trailing blanks, a sign and both the $ and 0x hex prefixes are accepted;
  // 99999999999 is beyond the int range and is refused like text.
  const std::pair<const char*, std::optional<int>> faelle[] = {{"17", 17},
                                                               {" 5 ", 5},
                                                               {"-3", -3},
                                                               {"$1F", 31},
                                                               {"0x1f", 31},
                                                               {"0X1F", 31},
                                                               {"", std::nullopt},
                                                               {"abc", std::nullopt},
                                                               {"1,5", std::nullopt},
                                                               {"12a", std::nullopt},
                                                               {"99999999999", std::nullopt}};
  for (const auto& [text, erwartet] : faelle) EXPECT_EQ(TextAlsGanzzahl(QString::fromUtf8(text)), erwartet) << text;
  EXPECT_EQ(KeinIntegerwert(QStringLiteral("abc")), QStringLiteral("'abc' ist kein gültiger Integerwert"));
}

TEST(Zahlformat, LibrariesSchreibenUndLesenZahlenImCFormat) {
  // Under the German locale the C library writes "8,5" and stops reading "2.5" at the point; inside
  // the guard (as around the spreadsheet libraries) both are the file formats' "8.5" and 2.5.
  const char* vorher = std::setlocale(LC_NUMERIC, nullptr);
  // The string returned by setlocale may be overwritten by the next call, so it is copied before
  // the locale is changed.
  const std::string alt = vorher ? vorher : "C";
  // The German locale may not be installed; the checks on the comma only run when switching
  // succeeded.
  const bool deutsch = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  char text[32];
  if (deutsch) {
    std::snprintf(text, sizeof text, "%g", 8.5);
    EXPECT_STREQ(text, "8,5");
  }
  {
    // While cZahlen lives the numeric locale is C; leaving the block restores the locale that was
    // set before, as the check below shows.
    const CZahlenformat cZahlen;
    std::snprintf(text, sizeof text, "%g", 8.5);
    EXPECT_STREQ(text, "8.5");
    EXPECT_EQ(std::strtod("2.5", nullptr), 2.5);
  }
  if (deutsch) {
    std::snprintf(text, sizeof text, "%g", 8.5);
    EXPECT_STREQ(text, "8,5");  // only for the guarded code
  }
  // The process-wide locale is put back so other tests run under the one they started with.
  std::setlocale(LC_NUMERIC, alt.c_str());
}
