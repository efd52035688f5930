// The draws side of the main window: selector, number field, adding, saving, pasting, draws grid.
#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "core/datum.h"
#include "core/ziehungen.h"
#include "evaluation/auswertung.h"
#include "testumgebung.h"
#include "ui/datumsmodell.h"
#include "ui/tabellenansicht.h"

namespace {
// Each test writes the draw history first and only then opens the window. The helpers find widgets
// by object name, so renaming a widget in the window breaks these tests.
class Ziehungsseite : public DatenOrdnerTest {
 protected:
  // Erzeugen must follow construction before any child widget can be looked up. The window reads
  // whatever history the test wrote before this call.
  void Oeffnen() {
    fenster = std::make_unique<TFAuswertung>();
    fenster->Erzeugen();
  }
  template <typename T>
  T* Kind(const char* name) {
    // The streamed name puts the missing widget's object name into the failure message. The test
    // then goes on with the null pointer.
    T* w = fenster->findChild<T*>(QString::fromLatin1(name));
    EXPECT_TRUE(w) << name;
    return w;
  }
  void Klick(const char* name) { QTest::mouseClick(Kind<QAbstractButton>(name), Qt::LeftButton); }
  // Builds the object name from the number, e.g. 9 gives "PNummer9", and clicks that button.
  void Nummer(int n) { Klick(QStringLiteral("PNummer%1").arg(n).toLatin1().constData()); }
  // Asks buttons 1 to 35 in turn, so the result is always ascending whatever the click order. For
  // example, clicking 30, 4, 17, 9 gives {4, 9, 17, 30}.
  std::vector<int> Ausgewaehlt() {
    std::vector<int> z;
    for (int n = 1; n <= 35; ++n)
      if (Kind<QToolButton>(QStringLiteral("PNummer%1").arg(n).toLatin1().constData())->isChecked()) z.push_back(n);
    return z;
  }
  // Records are 16 bytes each, and the five numbers sit at offset 8 of a record, so record 1 reads
  // bytes 24 to 28. The cast keeps bytes above 127 from turning negative.
  QString Datei(int satz) {  // numbers of record satz of GZ.535
    const QByteArray b = DateiInhalt(QStringLiteral("GZ.535")).mid(satz * 16 + 8, 5);
    QStringList z;
    for (char c : b) z << QString::number(static_cast<unsigned char>(c));
    return z.join(QLatin1Char(','));
  }
  std::unique_ptr<TFAuswertung> fenster;
};
}  // namespace

// The history is stored as 30, 4, 17, 9, 22, but the buttons only show which numbers are checked.
// Row 0 of G1 is a header, so two draws give three rows, and row 2 column 5 holds the older draw's
// fifth number.
TEST_F(Ziehungsseite, StartZeigtNeuesteZiehungUndTabelle) {
  ZiehungenSchreiben({{"03.03.2024", {1, 2, 3, 4, 5}}, {"10.03.2024", {30, 4, 17, 9, 22}}});
  Oeffnen();
  EXPECT_EQ(fenster->Combo1()->count(), 2);
  EXPECT_EQ(fenster->Combo1()->currentText(), QStringLiteral("10.03.2024"));
  EXPECT_EQ(Ausgewaehlt(), (std::vector<int>{4, 9, 17, 22, 30}));
  EXPECT_EQ(fenster->DatumsZeile(), QStringLiteral("Gewinnzahlen vom 10.03.2024"));
  EXPECT_EQ(Kind<QLabel>("LAnzahl")->text(), QStringLiteral("  2 Gewinnreihen"));
  const TabellenDaten* g1 = Kind<TabellenAnsicht>("G1")->Daten();
  EXPECT_EQ(g1->Zeilen(), 3);
  EXPECT_EQ(g1->Zelle(1, 0), QStringLiteral("10.03.2024"));  // newest first
  EXPECT_EQ(g1->Zelle(1, 1), QStringLiteral("30"));          // stored order
  EXPECT_EQ(g1->Zelle(2, 5), QStringLiteral("5"));
  const QString kopf = Kind<TabellenAnsicht>("G1")->model()->headerData(0, Qt::Horizontal).toString();
  EXPECT_EQ(kopf.trimmed(), QStringLiteral("Datum"));
  EXPECT_TRUE(kopf.startsWith(QLatin1Char(' ')));  // centred by blanks
  EXPECT_EQ(fenster->PreisJeReihe(), 0.5f);

  // The selector lists dates oldest first, so index 0 is 03.03.2024.
  fenster->Combo1()->setCurrentIndex(0);
  EXPECT_EQ(Ausgewaehlt(), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(fenster->DatumsZeile(), QStringLiteral("Gewinnzahlen vom 03.03.2024"));
}

TEST_F(Ziehungsseite, ZahlenfeldGeometrieUndAuswahlgrenze) {
  const KleineSchrift klein;  // the buttons' places hold at the small font they were made for
  Oeffnen();
  const auto* b9 = Kind<QToolButton>("PNummer9");  // row 2, column 2
  EXPECT_EQ(b9->geometry(), QRect(37 + 8, 28 + 6, 36, 28));
  EXPECT_EQ(b9->property("tag").toInt(), 9);
  // The sixth click is refused with a message and leaves the selection as it was. Clicking a
  // checked number (3) unchecks it, so the count drops to 4.
  for (int n : {1, 2, 3, 4, 5}) Nummer(n);
  Nummer(6);
  EXPECT_EQ(meldungen.Texte(), QStringList{QStringLiteral("Sie haben bereits fünf Gewinnzahlen gewählt.")});
  EXPECT_EQ(Ausgewaehlt(), (std::vector<int>{1, 2, 3, 4, 5}));
  Nummer(3);
  EXPECT_EQ(fenster->GewaehltAnzahl(), 4);
  Klick("BDel");
  EXPECT_TRUE(Ausgewaehlt().empty());
  EXPECT_EQ(fenster->GewaehltAnzahl(), 0);
}

TEST_F(Ziehungsseite, NeueZiehungHinzufuegenAbbrechenUndSpeichern) {
  ZiehungenSchreiben({{"31.12.2023", {1, 2, 3, 4, 5}}});
  Oeffnen();
  // The first click enters adding mode, and the button turns into "Abbrechen". The proposed date
  // is the day after the newest draw (31.12.2023 gives 01.01.2024), and it appears as an extra
  // selector entry with no numbers checked.
  Klick("BHinzu");
  EXPECT_TRUE(fenster->ZiehungNeu());
  EXPECT_EQ(Kind<QPushButton>("BHinzu")->text(), QStringLiteral("Abbrechen"));
  EXPECT_EQ(fenster->Combo1()->count(), 2);
  EXPECT_EQ(fenster->Combo1()->currentText(), QStringLiteral("01.01.2024"));
  EXPECT_TRUE(Ausgewaehlt().empty());
  EXPECT_EQ(fenster->DatumsZeile(), QStringLiteral("Gewinnzahlen vom 01.01.2024"));

  // Cancelling removes the extra entry and shows the newest stored draw's numbers again.
  Klick("BHinzu");  // "Abbrechen"
  EXPECT_FALSE(fenster->ZiehungNeu());
  EXPECT_EQ(Kind<QPushButton>("BHinzu")->text(), QStringLiteral("Neue Ziehung"));
  EXPECT_EQ(fenster->Combo1()->count(), 1);
  EXPECT_EQ(Ausgewaehlt(), (std::vector<int>{1, 2, 3, 4, 5}));

  // Fewer than five numbers: nothing is saved.
  Klick("BHinzu");
  // With only four numbers, saving is refused. The file stays at one 16-byte record and adding
  // mode stays on, so a fifth number can still be added.
  for (int n : {30, 4, 17, 9}) Nummer(n);
  Klick("BSave");
  EXPECT_EQ(meldungen.meldungen.back(),
            std::make_pair(MeldungsArt::Fehler, QStringLiteral("Bitte geben Sie fünf Gewinnzahlen an.\r\rIch breche erst einmal ab.")));
  EXPECT_EQ(DateiInhalt(QStringLiteral("GZ.535")).size(), 16);
  EXPECT_TRUE(fenster->ZiehungNeu());

  // The fifth number lets the save go through. The file grows by one record to 32 bytes, and
  // adding mode ends.
  Nummer(22);
  Klick("BSave");
  EXPECT_FALSE(fenster->ZiehungNeu());
  EXPECT_EQ(DateiInhalt(QStringLiteral("GZ.535")).size(), 32);
  EXPECT_EQ(Datei(1), QStringLiteral("4,9,17,22,30"));  // saved ascending
  EXPECT_EQ(DatumAlsText(Ziehungen().Eintrag(1).datum), QStringLiteral("01.01.2024"));
  EXPECT_EQ(fenster->Combo1()->currentText(), QStringLiteral("01.01.2024"));
  EXPECT_EQ(Kind<QLabel>("LAnzahl")->text(), QStringLiteral("  2 Gewinnreihen"));
  EXPECT_EQ(Kind<TabellenAnsicht>("G1")->Daten()->Zelle(1, 0), QStringLiteral("01.01.2024"));
}

// Saving with a stored draw selected, and not in adding mode, rewrites that record in place: 5 is
// unchecked, 35 checked, the length and date stay, and the other record is untouched.
TEST_F(Ziehungsseite, KorrekturBehaeltDatumUndDateilaenge) {
  ZiehungenSchreiben({{"03.03.2024", {1, 2, 3, 4, 5}}, {"10.03.2024", {6, 7, 8, 9, 10}}});
  Oeffnen();
  fenster->Combo1()->setCurrentIndex(0);
  Nummer(5);
  Nummer(35);
  Klick("BSave");
  EXPECT_EQ(DateiInhalt(QStringLiteral("GZ.535")).size(), 32);
  EXPECT_EQ(Datei(0), QStringLiteral("1,2,3,4,35"));
  EXPECT_EQ(DatumAlsText(Ziehungen().Eintrag(0).datum), QStringLiteral("03.03.2024"));
  EXPECT_EQ(Datei(1), QStringLiteral("6,7,8,9,10"));
}

TEST_F(Ziehungsseite, EinfuegenAusDerZwischenablage) {
  Oeffnen();
  // Both \r\n and \n end a line, and empty lines are skipped. Each number toggles its button, so
  // the two 5s cancel out and only 12 stays on.
  QGuiApplication::clipboard()->setText(QStringLiteral("5\r\n12\n\n5\n"));
  Klick("BCopy");
  EXPECT_EQ(Ausgewaehlt(), std::vector<int>{12});
  EXPECT_FALSE(fenster->ZiehungNeu());  // pasting does not start adding mode

  // Pasting does not clear the selection first. 7 turns on beside 12, the bad line stops the paste
  // with a message, and 9 is never reached.
  QGuiApplication::clipboard()->setText(QStringLiteral("7\n3 Richtige\n9"));
  Klick("BCopy");
  EXPECT_EQ(meldungen.Texte(), QStringList{QStringLiteral("'3 Richtige' ist kein gültiger Integerwert")});
  EXPECT_EQ(Ausgewaehlt(), (std::vector<int>{7, 12}));  // lines before the bad one are applied
}

TEST_F(Ziehungsseite, DatumslistenFolgenDemSpeicherOderBehaltenIhrenStand) {
  ZiehungenSchreiben({{"01.03.2024", {1, 2, 3, 4, 5}}, {"08.03.2024", {2, 9, 17, 25, 31}}});
  ASSERT_TRUE(Ziehungen().NeuLaden().ok());
  // Laufend follows every change to the store. Stand keeps the dates it was made with until a
  // reload.
  DatumsModell laufend(DatumsModell::Quelle::Laufend), stand(DatumsModell::Quelle::Stand);
  auto texte = [](const DatumsModell& m) {
    QStringList t;
    for (int i = 0; i < m.rowCount(); ++i) t << m.data(m.index(i), Qt::DisplayRole).toString();
    return t;
  };
  EXPECT_EQ(texte(laufend), (QStringList{"01.03.2024", "08.03.2024"}));
  // The date of a draw being entered follows the dates; once saved it stands for the draw.
  laufend.ZusatzSetzen(QStringLiteral("15.03.2024"));
  EXPECT_EQ(laufend.rowCount(), 3);
  const std::uint8_t zahlen[5] = {3, 7, 11, 20, 33};
  ASSERT_TRUE(Ziehungen().AnhaengenUndSpeichern(*TextAlsDatum(QStringLiteral("15.03.2024")), zahlen, TZiehungsListe::DateiPfad()).ok());
  EXPECT_FALSE(laufend.HatZusatz());
  EXPECT_EQ(texte(laufend), (QStringList{"01.03.2024", "08.03.2024", "15.03.2024"}));
  ASSERT_TRUE(Ziehungen().AnhaengenUndSpeichern(*TextAlsDatum(QStringLiteral("22.03.2024")), zahlen, TZiehungsListe::DateiPfad()).ok());
  EXPECT_EQ(laufend.rowCount(), 4);
  EXPECT_EQ(texte(stand), (QStringList{"01.03.2024", "08.03.2024"}));  // as it was made
  // A reload starts afresh: no extra entry; a model that keeps its dates takes the new ones (the
  // old dates would name other draws now).
  laufend.ZusatzSetzen(QStringLiteral("29.03.2024"));
  ZiehungenSchreiben({{"05.01.2025", {1, 2, 3, 4, 5}}});
  ASSERT_TRUE(Ziehungen().NeuLaden().ok());
  EXPECT_EQ(texte(laufend), QStringList{"05.01.2025"});
  EXPECT_EQ(texte(stand), QStringList{"05.01.2025"});
  // A kept model of an empty history takes its first draw.
  ZiehungenSchreiben({});
  ASSERT_TRUE(Ziehungen().NeuLaden().ok());
  // Made over an empty history, a Stand model takes the first appended draw. Later appends leave
  // it at that one entry.
  DatumsModell ersteDaten(DatumsModell::Quelle::Stand);
  ASSERT_TRUE(Ziehungen().AnhaengenUndSpeichern(*TextAlsDatum(QStringLiteral("15.03.2024")), zahlen, TZiehungsListe::DateiPfad()).ok());
  EXPECT_EQ(texte(ersteDaten), QStringList{"15.03.2024"});
  ASSERT_TRUE(Ziehungen().AnhaengenUndSpeichern(*TextAlsDatum(QStringLiteral("22.03.2024")), zahlen, TZiehungsListe::DateiPfad()).ok());
  EXPECT_EQ(ersteDaten.rowCount(), 1);  // later draws leave it as it is

  // A selector is as wide as one date, however many entries it has: its entries are not measured.
  QComboBox leer, voll;
  ZiehungenSchreiben({});
  ASSERT_TRUE(Ziehungen().NeuLaden().ok());
  DatumsModell nichts(DatumsModell::Quelle::Stand);
  // Equal size hints for an empty and a filled model show that the width comes from a sample date
  // text, not from the entries.
  DatumsAuswahlEinrichten(&leer, &nichts);
  DatumsAuswahlEinrichten(&voll, &stand);
  EXPECT_EQ(leer.sizeHint(), voll.sizeHint());
  EXPECT_GE(voll.minimumWidth(), QFontMetrics(voll.font()).horizontalAdvance(QStringLiteral("28.12.2088")));
}

TEST_F(Ziehungsseite, EinAndererProzessAendertDieHistorieWaehrendDasFensterOffenIst) {
  // An import on the command line while the window is open: the window follows it at once, and a
  // draw saved in the window afterwards keeps the imported draws.
  ZiehungenSchreiben({{"01.03.2024", {1, 2, 3, 4, 5}}});
  Oeffnen();
  // The spy waits up to ten seconds for the store to reread the file written behind the window's
  // back. The window then shows three draws without being told.
  QSignalSpy gelesen(&Ziehungen(), &TZiehungsListe::NeuGeladen);
  ZiehungenSchreiben({{"01.03.2024", {1, 2, 3, 4, 5}}, {"08.03.2024", {6, 7, 8, 9, 10}}, {"15.03.2024", {11, 12, 13, 14, 15}}});
  ASSERT_TRUE(gelesen.wait(10000));
  EXPECT_EQ(Ziehungen().Anzahl(), 3);
  EXPECT_EQ(fenster->Combo1()->count(), 3);
  EXPECT_EQ(Kind<QLabel>("LAnzahl")->text(), QStringLiteral("  3 Gewinnreihen"));

  // The new draw is proposed for 16.03.2024, the day after the imported newest draw. It is
  // appended as the fourth record, so the imported records stay in the file.
  Klick("BHinzu");
  for (int n : {20, 21, 22, 23, 24}) Nummer(n);
  Klick("BSave");
  EXPECT_EQ(DateiInhalt(QStringLiteral("GZ.535")).size(), 4 * 16);
  EXPECT_EQ(Datei(1), QStringLiteral("6,7,8,9,10"));
  EXPECT_EQ(DatumAlsText(Ziehungen().Eintrag(3).datum), QStringLiteral("16.03.2024"));
}
