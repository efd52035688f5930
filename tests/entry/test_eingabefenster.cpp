// The ticket editor: keypad, transfer into the table, saving, reading files, settings.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "core/einstellungen.h"
#include "core/schein.h"
#include "entry/eingabe.h"
#include "evaluation/auswertung.h"
#include "testumgebung.h"
#include "ui/navigation.h"

namespace {
// Each test gets a fresh TFEingabe, built only after DatenOrdnerTest::SetUp and destroyed before
// its TearDown. The editor therefore exists only while the base fixture's state is in place: the
// Pfad folder, meldungen, dialoge and plattform that the tests read.
class Eingabefenster : public DatenOrdnerTest {
 protected:
  void SetUp() override {
    DatenOrdnerTest::SetUp();
    f = std::make_unique<TFEingabe>();
  }
  void TearDown() override {
    // The window goes first, so anything it does while being destroyed still finds the base
    // fixture's state.
    f.reset();
    DatenOrdnerTest::TearDown();
  }
  // Looks the button up by its Qt object name and sends a real left click, so the editor's own
  // click handler runs just as it would for a player.
  void Klick(const char* name) { QTest::mouseClick(f->findChild<QAbstractButton*>(name), Qt::LeftButton); }
  // Writes the text into the editor field M1 and presses BUebertragen, the same path a player
  // takes to move typed lines into the row table G1.
  void Uebertragen(const QString& text) {
    f->M1()->setPlainText(text);
    Klick("BUebertragen");
  }
  // Row z as six cells. Column 0 holds the row number and columns 1 to 5 the five numbers. Row 0
  // is the header, so data rows start at 1.
  QStringList Zeile(const TabellenDaten& t, int z) {
    QStringList r;
    for (int s = 0; s < 6; ++s) r << t.Zelle(z, s);
    return r;
  }
  QLineEdit* Feld(const char* name) { return f->findChild<QLineEdit*>(name); }
  // Builds a new Einstellungen on each call, so a value the window has just written is read back
  // fresh rather than from an object made earlier.
  Einstellungen Ini() const { return Einstellungen(Pfad("Einstellungen.ini")); }

  std::unique_ptr<TFEingabe> f;
};
}  // namespace

TEST_F(Eingabefenster, TastenfeldUndZeilenzaehler) {
  // Each keypad press appends its number and a comma. After the fifth number of a line a line
  // break follows instead, so six presses give the full line "1,2,3,4,5" and the begun line "6,".
  // The counter shows 2.
  for (int n : {1, 2, 3, 4, 5, 6}) f->BLot50EUrClick(n);
  EXPECT_EQ(f->M1()->toPlainText(), QStringLiteral("1,2,3,4,5\n6,"));
  EXPECT_EQ(f->Zeilenzahl(), QStringLiteral("2"));
  // A hand-typed line of five counts as complete: the next number ends it.
  f->M1()->setPlainText("7,8,9,10,11");
  // The typed line has no trailing comma, so 12 is glued onto 11 ("1112"). The line still counts
  // as five items and is closed with a break. The empty line after the break is not counted, so
  // the counter shows 1.
  f->BLot50EUrClick(12);
  EXPECT_EQ(f->M1()->toPlainText(), QStringLiteral("7,8,9,10,1112\n"));
  EXPECT_EQ(f->Zeilenzahl(), QStringLiteral("1"));
  // Clearing the field also resets the line counter to 0.
  Klick("BTextLoeschen");
  EXPECT_EQ(f->M1()->toPlainText(), QString());
  EXPECT_EQ(f->Zeilenzahl(), QStringLiteral("0"));
}

TEST_F(Eingabefenster, UebertragenAnhaengenUndUeberschreiben) {
  // RG1a, the overwrite mode, is the starting choice, and the untouched table has 50 rows
  // including the header.
  ASSERT_TRUE(f->findChild<QRadioButton*>("RG1a")->isChecked());
  EXPECT_EQ(f->G1().Zeilen(), 50);
  // Overwrite fills from row 1 and cuts the table after the new rows, so three lines give 4 rows.
  // Each row is sorted: 34,2,17,9,21 becomes 2,9,17,21,34.
  Uebertragen("34,2,17,9,21\n1,2,3,4,5\n6,7,8,9,10");
  EXPECT_EQ(f->G1().Zeilen(), 4);
  EXPECT_EQ(Zeile(f->G1(), 1), (QStringList{"1", "2", "9", "17", "21", "34"}));  // ascending
  f->findChild<QRadioButton*>("RG1b")->setChecked(true);
  // In append mode, RG1b, the new rows follow the last filled row and get the numbers 4 and 5. The
  // "Feld n:\t" prefixes are stripped, and the stripped text is written back into M1.
  Uebertragen("Feld 1:\t11,12,13,14,15\nFeld 2:\t16,17,18,19,20");
  EXPECT_EQ(f->M1()->toPlainText(), QStringLiteral("11,12,13,14,15\n16,17,18,19,20"));  // the cleaned text stays
  EXPECT_EQ(f->G1().Zeilen(), 6);
  EXPECT_EQ(Zeile(f->G1(), 4), (QStringList{"4", "11", "12", "13", "14", "15"}));
  EXPECT_EQ(Zeile(f->G1(), 5)[0], QStringLiteral("5"));

  // A failing transfer leaves the table as it was.
  Uebertragen("1,2,3,4,36");
  // 36 lies beyond 35, so the line is rejected. The message names the line and the item's
  // position, and the 6 rows stay.
  EXPECT_EQ(f->G1().Zeilen(), 6);
  EXPECT_TRUE(meldungen.Texte().last().startsWith("In Zeile 1 ist die 5. Zahl, die 36"));

  // Overwrite: from row 1 on, nothing below the new rows.
  f->findChild<QRadioButton*>("RG1a")->setChecked(true);
  // Overwrite after append: only the header and the one new row remain.
  Uebertragen("5,4,3,2,1");
  EXPECT_EQ(f->G1().Zeilen(), 2);
  // Only blanks and line breaks: past the empty test, no rows, only the header stays.
  Uebertragen("  \n \n");
  EXPECT_EQ(f->G1().Zeilen(), 1);
  // A field with no text at all is caught by the empty test before any conversion, and the abort
  // message appears.
  Uebertragen("");
  EXPECT_EQ(meldungen.Texte().last(), QStringLiteral("Das Textfeld ist leer. Es gibt nichts zu übertragen.\r\rIch breche erst einmal ab."));
}

TEST_F(Eingabefenster, BlankFrageMitDenDreiAntworten) {
  // The queued answers are used one per blank question, in this order. Ja turns the blanks into
  // commas, so the row goes in. Nein deletes the blanks, leaving "678910" in the field, which
  // yields no row. Abbrechen leaves the text exactly as typed. In every case the table keeps its 2
  // rows.
  meldungen.antworten = {Antwort::Ja, Antwort::Nein, Antwort::Abbrechen};
  Uebertragen("1 2 3 4 5");
  EXPECT_EQ(f->G1().Zeilen(), 2);
  // The blank question offers a third answer, cancel, not just yes and no.
  EXPECT_EQ(meldungen.meldungen.back().first, MeldungsArt::FrageMitAbbrechen);
  Uebertragen("6 7 8 9 10");
  EXPECT_EQ(f->M1()->toPlainText(), QStringLiteral("678910"));
  Uebertragen("6 7 8 9 10");
  EXPECT_EQ(f->M1()->toPlainText(), QStringLiteral("6 7 8 9 10"));
  EXPECT_EQ(f->G1().Zeilen(), 2);
}

TEST_F(Eingabefenster, SpeichernLeereTabelleUndAnteile) {
  Uebertragen("1,2,3,4,5\n6,7,8,9,10");
  // BReihenLoeschen empties the five number columns but keeps the row numbers. Such a table counts
  // as empty for saving and exporting.
  Klick("BReihenLoeschen");
  EXPECT_EQ(Zeile(f->G1(), 1), (QStringList{"1", "", "", "", "", ""}));  // row numbers stay
  // All three buttons check for an empty table first and stop before any file dialog. That is why
  // no dialog was asked for below.
  Klick("BSave");
  Klick("BCsvSave");
  Klick("BExcelExport");
  EXPECT_EQ(meldungen.Texte(), (QStringList{"Die Tabelle ist leer. Es gibt nichts zu speichern.\r\rIch breche erst einmal ab.",
                                            "Die Tabelle ist leer. Es gibt nichts zu speichern.\r\rIch breche erst einmal ab.",
                                            "Die Tabelle ist leer. Es gibt nichts zu exportieren.\r\rIch breche erst einmal ab."}));
  EXPECT_TRUE(dialoge.gefragt.empty());

  // A ticket file read on the file tab sets the shares; saving writes them into every record.
  ASSERT_TRUE(ScheinSchreiben(Reihen({{1, 2, 3, 4, 5}}, 4, 3), Pfad("alt.vnds")).ok());
  // The queued path answers the next open-file dialog in place of the player.
  dialoge.oeffnen.push_back({Pfad("alt.vnds")});
  Klick("BScheinOeffnen");
  EXPECT_EQ(Feld("EAntGes")->text(), QStringLiteral("4"));
  EXPECT_EQ(Feld("EAntmeine")->text(), QStringLiteral("3"));
  EXPECT_EQ(f->findChild<QLabel*>("LDatei2")->text(), QStringLiteral("alt.vnds"));
  Uebertragen("1,2,3,4,5\n6,7,8,9,10");
  // The name is given without an extension, and saving adds ".vnds" (neu becomes neu.vnds).
  dialoge.speichern.push_back(Pfad("neu"));
  Klick("BSave");
  EXPECT_EQ(dialoge.gefragt.back().titel, QStringLiteral("Als Spielschein speichern..."));
  const QByteArray daten = DateiInhalt("neu.vnds");
  // Two rows make 20 bytes, so each record is 10 bytes. The last four bytes of the second record
  // carry the two share values taken from EAntGes and EAntmeine.
  ASSERT_EQ(daten.size(), 20);
  EXPECT_EQ(daten.mid(16, 4), QByteArray("\x04\x00\x03\x00", 4));
  EXPECT_EQ(f->findChild<QLabel*>("LDatei")->text(), QStringLiteral("Gespeichert in: neu.vnds"));
  // A total of 2 against an own share of 3 is refused before any file is written, so neu2.vnds
  // never appears.
  Feld("EAntGes")->setText("2");
  dialoge.speichern.push_back(Pfad("neu2"));
  Klick("BSave");
  EXPECT_EQ(meldungen.Texte().last(), QStringLiteral("Die Anzahl der gesamten Anteile darf nicht niedriger als die Ihrigen sein.\r\r"
                                                     "Der Speichervorgang wird abgebrochen."));
  EXPECT_FALSE(QFile::exists(Pfad("neu2.vnds")));
}

TEST_F(Eingabefenster, CsvUndTabelleInsTextfeld) {
  QFile csv(Pfad("sechs.csv"));
  ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
  csv.write("1,2,3,4,5,6\r\n7,8,9,10,11,12\r\n");
  csv.close();
  // Before any file is read, the file table is empty, and moving it into the text field is
  // refused.
  Klick("BInsTextfeld");
  EXPECT_EQ(meldungen.Texte().last(), QStringLiteral("Die Tabelle ist leer. Es gibt nichts zu übertragen.\r\rIch breche erst einmal ab."));
  dialoge.oeffnen.push_back({Pfad("sechs.csv")});
  Klick("BCsvOeffnen");
  EXPECT_EQ(dialoge.gefragt.back().titel, QStringLiteral("CSV-Datei einlesen"));
  // The file table has the row-number column plus five numbers, so each line's sixth value (6 and
  // 12) is dropped.
  EXPECT_EQ(f->G2().Spalten(), 6);  // the sixth part is not shown
  f->M1()->setPlainText("30,31,32,33,34");
  Klick("BInsTextfeld");
  // The file table's rows are appended as lines after the text already in the field; they do not
  // replace it.
  EXPECT_EQ(f->M1()->toPlainText(), QStringLiteral("30,31,32,33,34\n1,2,3,4,5\n7,8,9,10,11"));
}

TEST_F(Eingabefenster, ExcelExportUndImport) {
  Uebertragen("1,2,3,4,5");
  // With plattform reporting no spreadsheet program, the export is refused with an Information
  // message and no file is written.
  plattform.tabellenProgramm = false;
  Klick("BExcelExport");
  EXPECT_EQ(meldungen.Texte().last(), QStringLiteral("Excel ist nicht auf Ihrem Rechner installiert, der Export daher nicht möglich.\r\r"
                                                     "Ich breche ab."));
  EXPECT_EQ(meldungen.meldungen.back().first, MeldungsArt::Information);
  plattform.tabellenProgramm = true;
  Klick("BExcelExport");
  // With the program present, the export file is written, and its path is handed to plattform
  // once.
  ASSERT_EQ(plattform.tabellen.size(), 1);
  const QString export_ = plattform.tabellen.front();
  EXPECT_TRUE(QFile::exists(export_));

  // The written workbook through the file tab's import.
  dialoge.oeffnen.push_back({export_});
  Klick("BExcelImport");
  EXPECT_EQ(dialoge.gefragt.back().titel, QStringLiteral("Excel-Tabelle einlesen"));
  EXPECT_TRUE(dialoge.gefragt.back().filter.startsWith(QStringLiteral("Excel-Datei|*.xl*")));
  // Read back, each number cell carries a leading no-break space (U+00A0), as the export writes
  // them. The row number stays plain.
  EXPECT_EQ(Zeile(f->G2(), 1), (QStringList{"1", "\u00A01", "\u00A02", "\u00A03", "\u00A04", "\u00A05"}));
}

TEST_F(Eingabefenster, TabelleMitKopfzeileUndNummernspalteGibtDieRichtigenReihen) {
  // A LibreOffice workbook: "Reihe", "Z1".."Z5" in row 1, the rows numbered in column A.
  dialoge.oeffnen.push_back({QStringLiteral(TESTDATEN "/reihen_kopf.xlsx")});
  Klick("BExcelImport");
  EXPECT_EQ(Zeile(f->G2(), 2), (QStringList{"2", "1", "2", "9", "17", "25"}));  // the grid as the sheet is
  // The layout is guessed from the content: the numbers start in column B, and row 1 is a header.
  // The combo box and the checkbox show this guess.
  EXPECT_EQ(f->ErsteSpalte()->currentText(), QStringLiteral("B"));
  EXPECT_TRUE(f->Kopfzeile()->isChecked());
  EXPECT_EQ(f->Vorschau(), QStringLiteral("So werden die ersten Reihen gelesen: 2,9,17,25,33  ·  1,3,5,7,9  ·  4,11,18,26,34 …"));
  Klick("BInsTextfeld");
  EXPECT_EQ(f->M1()->toPlainText(), QStringLiteral("2,9,17,25,33\n1,3,5,7,9\n4,11,18,26,34"));
  // The player's choice counts: from column A with the header row, as a file may really be.
  f->M1()->clear();
  f->ErsteSpalte()->setCurrentIndex(0);
  f->Kopfzeile()->setChecked(false);
  // With column A and no header, the header row is read as data, and every row is shifted. The
  // last sheet row becomes "3,4,11,18,26": its row number followed by its first four numbers.
  EXPECT_TRUE(f->Vorschau().startsWith(QStringLiteral("So werden die ersten Reihen gelesen: Reihe,Z1,Z2,Z3,Z4")));
  Klick("BInsTextfeld");
  EXPECT_TRUE(f->M1()->toPlainText().endsWith(QStringLiteral("\n3,4,11,18,26")));
}

TEST_F(Eingabefenster, EinstellungenBeimZeigenUndSchliessen) {
  // A settings file without the "Eingabe" keys: append mode, since "overwrite2" defaults to true.
  Ini().SchreibeText("Andere", "x", "1");
  f->show();
  EXPECT_TRUE(f->findChild<QRadioButton*>("RG1b")->isChecked());
  // The font-size spin box sets M1's point size at once.
  f->findChild<QSpinBox*>("UDSchrift")->setValue(7);
  EXPECT_EQ(f->M1()->font().pointSize(), 7);
  // Closing stores the two radio buttons as overwrite1=0 and overwrite2=1, together with Fontsize.
  f->close();
  EXPECT_FALSE(f->isVisible());  // closing only hides
  EXPECT_EQ(Ini().Text("Eingabe", "overwrite1"), QStringLiteral("0"));
  EXPECT_EQ(Ini().Text("Eingabe", "overwrite2"), QStringLiteral("1"));
  EXPECT_EQ(Ini().Text("Eingabe", "Fontsize"), QStringLiteral("7"));
  Ini().SchreibeText("Eingabe", "overwrite1", "1");
  Ini().SchreibeText("Eingabe", "overwrite2", "0");
  // The settings are read again on each show, so overwrite1=1 now selects RG1a.
  f->show();
  EXPECT_TRUE(f->findChild<QRadioButton*>("RG1a")->isChecked());
}

TEST_F(Eingabefenster, GefaehrlicheTabellenNehmenDemEditorNichts) {
  // Two files that once took the whole program down from "Excel- Import": the import reports them,
  // the editor keeps its text, its rows and its file table.
  Uebertragen("1,2,3,4,5\n6,7,8,9,10");
  f->M1()->setPlainText(QStringLiteral("11,12,13,14,15"));
  const Reihentabelle vorher = f->G1();
  for (const char* name : {"ods-orcus-assert-styles.ods", "xlsx-orcus-assert-intrusive_ptr.xlsx"}) {
    const QString pfad = QStringLiteral(KORPUS "/tabelle/") + QString::fromLatin1(name);
    // The list is cleared before each file, so exactly one message, an error naming the path, must
    // come from that single import.
    meldungen.meldungen.clear();
    dialoge.oeffnen.push_back({pfad});
    Klick("BExcelImport");
    ASSERT_EQ(meldungen.meldungen.size(), 1u) << name;
    EXPECT_EQ(meldungen.meldungen[0].first, MeldungsArt::Fehler);
    EXPECT_TRUE(meldungen.meldungen[0].second.startsWith(QStringLiteral("Die Tabelle %1 kann nicht eingelesen werden.\r\r").arg(pfad)))
        << meldungen.meldungen[0].second.toStdString();
    EXPECT_EQ(f->M1()->toPlainText(), QStringLiteral("11,12,13,14,15"));
    // Row 2 is compared with the copy taken before the imports, which shows the transferred rows
    // are unchanged.
    EXPECT_EQ(Zeile(f->G1(), 2), Zeile(vorher, 2));
    EXPECT_EQ(f->G2().Zeilen(), 50);  // the file table as it was
  }
}
