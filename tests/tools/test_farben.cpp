// The program's colours: every text colour of its own reads at 4.5:1 or more on its background, in
// the light and the dark scheme, and the scheme the player picks in the settings is applied to
// every window at once and kept.
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/einstellungen.h"
#include "core/schluessel.h"
#include "evaluation/gewinnauswertung.h"
#include "testumgebung.h"
#include "tools/einstellungsfenster.h"
#include "ui/skin.h"

namespace {
class Farben : public DatenOrdnerTest {
 protected:
  void TearDown() override {
    FarbschemaSetzen(Farbschema::Hell);
    DatenOrdnerTest::TearDown();
  }
};
}  // namespace

TEST_F(Farben, JedeTextfarbeLiestSichInBeidenSchemata) {
  EXPECT_DOUBLE_EQ(Kontrast(Qt::black, Qt::white), 21.0);
  EXPECT_DOUBLE_EQ(Kontrast(QColor(0x77, 0x77, 0x77), QColor(0x77, 0x77, 0x77)), 1.0);
  for (const Farbschema schema : {Farbschema::Hell, Farbschema::Dunkel}) {
    FarbschemaSetzen(schema);
    const QPalette p = QApplication::palette();
    const QString name = FarbschemaText(schema);
    struct Paar {
      const char* was;
      QColor text, grund;
    };
    std::vector<Paar> paare{
        {"Fenstertext", p.color(QPalette::WindowText), p.color(QPalette::Window)},
        {"Feldtext", p.color(QPalette::Text), p.color(QPalette::Base)},
        {"Feldtext im Wechsel", p.color(QPalette::Text), p.color(QPalette::AlternateBase)},
        {"Knopftext", p.color(QPalette::ButtonText), p.color(QPalette::Button)},
        {"Auswahl", p.color(QPalette::HighlightedText), p.color(QPalette::Highlight)},
        {"Tipp", p.color(QPalette::ToolTipText), p.color(QPalette::ToolTipBase)},
        {"Verweis", p.color(QPalette::Link), p.color(QPalette::Window)},
        {"Platzhalter", p.color(QPalette::PlaceholderText), p.color(QPalette::Base)},
        {"Warnung im Fenster", WarnFarbe(), p.color(QPalette::Window)},
        {"Warnung im Feld", WarnFarbe(), p.color(QPalette::Base)},
        {"veraltete Zahl im Feld", GedaempfteFarbe(), p.color(QPalette::Base)},
        {"veraltete Zahl im Fenster", GedaempfteFarbe(), p.color(QPalette::Window)},
    };
    for (const QRgb kachel :
         {Kachelfarbe::Frei, Kachelfarbe::Gewaehlt, Kachelfarbe::Bank, Kachelfarbe::Killer, Kachelfarbe::Favorit, Kachelfarbe::System})
      paare.push_back({"Zahlenkachel", QColor(Kachelfarbe::Schrift), QColor(kachel)});
    // The result tables' cells of their own colour, with the normal and the grey text.
    for (const std::uint32_t zelle : {Farbe::Weiss, Farbe::Hellgruen, Farbe::Hellblau, Farbe::Zelle}) {
      paare.push_back({"Ergebniszelle", TextAuf(QColor(zelle), p.color(QPalette::Text)), QColor(zelle)});
      paare.push_back({"veraltete Ergebniszelle", TextAuf(QColor(zelle), GedaempfteFarbe()), QColor(zelle)});
    }
    for (const Paar& paar : paare)
      EXPECT_GE(Kontrast(paar.text, paar.grund), 4.5)
          << name.toStdString() << ": " << paar.was << " " << paar.text.name().toStdString() << " auf " << paar.grund.name().toStdString();
  }
}

TEST_F(Farben, DasSchemaDerEinstellungenGiltSofortUndBleibt) {
  FarbschemaSetzen(Farbschema::Hell);
  QLineEdit anzeige;
  NurZumLesen(&anzeige);
  auto* fenster = new TFEinstellungen;
  fenster->show();
  fenster->Farben()->setCurrentIndex(fenster->Farben()->findText(QStringLiteral("dunkel")));
  fenster->findChild<QPushButton*>(QStringLiteral("BOk"))->click();
  EXPECT_TRUE(DunklesSchema());
  EXPECT_LT(QApplication::palette().color(QPalette::Window).lightnessF(), 0.5);
  // A read-only field takes the window's new colour behind its text.
  EXPECT_EQ(anzeige.palette().color(QPalette::Base), QApplication::palette().color(QPalette::Window));
  EXPECT_EQ(Schluessel::Farben.Lesen(Einstellungen()), QStringLiteral("dunkel"));
  // Opened again, the window shows what is set.
  auto* wieder = new TFEinstellungen;
  EXPECT_EQ(wieder->Farben()->currentText(), QStringLiteral("dunkel"));
  delete wieder;
}
