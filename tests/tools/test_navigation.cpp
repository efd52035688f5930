// Every tool-bar button and menu entry of every window reaches its action; F1 shows the topic of
// the focused window or control.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <map>

#include "core/einstellungen.h"
#include "core/schluessel.h"
#include "entry/eingabe.h"
#include "evaluation/auswertung.h"
#include "testumgebung.h"
#include "tools/hilfe.h"
#include "ui/fensterlage.h"
#include "ui/navigation.h"

namespace {
// Stands in for the help service and records each request as a string: the topic number, "Inhalt"
// or "Suche". A test compares the whole list against one expected entry.
class HilfeRekorder : public HilfeDienst {
 public:
  void ThemaZeigen(int thema) override { aufrufe << QString::number(thema); }
  void InhaltZeigen() override { aufrufe << QStringLiteral("Inhalt"); }
  void SucheZeigen() override { aufrufe << QStringLiteral("Suche"); }
  QStringList aufrufe;
};

// Each test starts with the recorder installed as help service, one draw written, and the main
// window and ticket editor registered under the names FensterFinden looks up.
class Navigation : public DatenOrdnerTest {
 protected:
  void SetUp() override {
    DatenOrdnerTest::SetUp();
    // The previous service is kept so TearDown can put it back and later tests do not talk to a
    // destroyed recorder.
    alteHilfe_ = HilfeDienstSetzen(&hilfe);
    F1Einrichten();
    ZiehungenSchreiben({{"01.03.2024", {1, 2, 3, 4, 5}}});
    haupt = new TFAuswertung;
    FensterRegistrieren(haupt, "FAuswertung");
    haupt->Erzeugen();
    FensterRegistrieren(new TFEingabe, "FEingabe");
  }
  void TearDown() override {
    // Deletion is only scheduled by deleteLater, so the deferred deletes are flushed here. Without
    // that, windows would still exist when the next test registers new ones.
    for (QWidget* w : QApplication::topLevelWidgets()) w->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    HilfeDienstSetzen(alteHilfe_);
    DatenOrdnerTest::TearDown();
  }
  // Closes every window but the main window and the editor, so the next action starts afresh.
  void Aufraeumen() {
    // The windows an action may have opened are deleted so the next row finds none of them. The
    // editor is only hidden, because it was registered in SetUp and is looked up again below.
    for (const char* name : {"FStatistik", "FZufall", "FUpdate", "FNueberK", "FKal", "FInfo"})
      if (QWidget* w = FensterFinden(name)) delete w;
    FensterFinden("FEingabe")->hide();
    hilfe.aufrufe.clear();
    // The calculator counter and the dialog log are reset so a row's check sees only what its own
    // action caused.
    plattform.rechner = 0;
    plattform.geoeffnet.clear();
    dialoge.gefragt.clear();
  }
  static bool Sichtbar(const char* name) {
    // A window that does not exist counts as not visible.
    QWidget* w = FensterFinden(name);
    return w && w->isVisible();
  }
  QWidget* Oeffnen(const char* name) {
    if (!strcmp(name, "FAuswertung")) return haupt;
    // Any window other than the main window is opened by firing its action. at throws for a name
    // not in this map, so only these windows can start a table row.
    static const std::map<std::string, QString> aktion{{"FEingabe", AktionsId::Eingabe},
                                                       {"FStatistik", AktionsId::Statistik},
                                                       {"FZufall", AktionsId::Zufall},
                                                       {"FSysteme", AktionsId::Systeme},
                                                       {"FNueberK", AktionsId::NueberK}};
    Ausloesen(aktion.at(name));
    return FensterFinden(name);
  }
  // A menu entry by its path ("&Extras/&Kalender"), as the window's menu bar shows it.
  static QAction* Menueeintrag(QWidget* fenster, const QString& pfad) {
    // Each part is matched against the action text including its '&' accelerator, so the path must
    // be written exactly as the menu defines it.
    const QStringList teile = pfad.split(QLatin1Char('/'));
    auto* leiste = fenster->findChild<QMenuBar*>();
    if (!leiste) return nullptr;
    QList<QAction*> eintraege = leiste->actions();
    QAction* gefunden = nullptr;
    for (const QString& teil : teile) {
      gefunden = nullptr;
      for (QAction* a : eintraege)
        if (a->text() == teil) gefunden = a;
      if (!gefunden) return nullptr;
      // The search steps down into the submenu only when the entry has one. It returns the action
      // of the last part, or nullptr as soon as a part is missing.
      if (gefunden->menu()) eintraege = gefunden->menu()->actions();
    }
    return gefunden;
  }

  HilfeRekorder hilfe;
  TFAuswertung* haupt = nullptr;

 private:
  HilfeDienst* alteHilfe_ = nullptr;
};
}  // namespace

TEST_F(Navigation, JederKnopfUndMenueeintragErreichtSeinZiel) {
  struct Zeile {
    const char* fenster;
    const char* aktion;
    std::function<bool()> ziel;
  };
  // Each check is built as a closure so the table can be evaluated after the action has run. The
  // window name is a string literal, so capturing its pointer stays valid.
  auto offen = [](const char* name) { return [name] { return Sichtbar(name); }; };
  // The help must have been asked exactly once, with this single entry.
  auto thema = [this](const char* t) { return [this, t] { return hilfe.aufrufe == QStringList{t}; }; };
  // Exactly one calculator launch counts, which works because the counter is reset before every
  // row.
  auto rechner = [this] { return plattform.rechner == 1; };
  const Zeile tabelle[] = {
      // Main window: menus.
      {"FAuswertung", "&Datei/Tippschein(e) öffnen...",
       [this] { return !dialoge.gefragt.empty() && dialoge.gefragt.back().titel == "Tippschein-Datei einlesen"; }},
      {"FAuswertung", "&Datei/Neuen Tippschein eingeben...", offen("FEingabe")},
      {"FAuswertung", "&Datei/Ziehungen &importieren...",
       [this] { return !dialoge.gefragt.empty() && dialoge.gefragt.back().titel == "Ziehungen importieren"; }},
      {"FAuswertung", "&Datei/Ziehungen &herunterladen...", offen("FUpdate")},
      {"FAuswertung", "&Extras/&Statistik der Gewinnzahlen...", offen("FStatistik")},
      {"FAuswertung", "&Extras/&Zufallstipps erzeugen...", offen("FZufall")},
      {"FAuswertung", "&Extras/Reduzierte S&ysteme...", offen("FSysteme")},
      {"FAuswertung", "&Extras/&Einstellungen...", offen("FEinstellungen")},
      {"FAuswertung", "&Extras/&n über k berechnen", offen("FNueberK")},
      {"FAuswertung", "&Extras/&Kalender", offen("FKal")},
      {"FAuswertung", "&Extras/Taschen&rechner", rechner},
      {"FAuswertung", "&Extras/&Update-Prüfung", offen("FUpdate")},
      {"FAuswertung", "&Hilfe/&Inhalt", thema("Inhalt")},
      {"FAuswertung", "&Hilfe/In Hilfe &suchen...", thema("Suche")},
      {"FAuswertung", "&Hilfe/&Update-Prüfung", offen("FUpdate")},
      {"FAuswertung", "&Hilfe/Programm-In&fo", offen("FInfo")},
      // Main window: tool bar.
      {"FAuswertung", "BEingabeN", offen("FEingabe")},
      {"FAuswertung", "BZufall", offen("FZufall")},
      {"FAuswertung", "BSysteme", offen("FSysteme")},
      {"FAuswertung", "BStatistik", offen("FStatistik")},
      {"FAuswertung", "BUpdate", offen("FUpdate")},
      {"FAuswertung", "BNoverK", offen("FNueberK")},
      {"FAuswertung", "BKal", offen("FKal")},
      {"FAuswertung", "BCalc", rechner},
      {"FAuswertung", "BHelp", thema("1020")},
      // Statistics window.
      {"FStatistik", "BEingabeN", offen("FEingabe")},
      {"FStatistik", "BSysteme", offen("FSysteme")},
      {"FStatistik", "BUpdate", offen("FUpdate")},
      {"FStatistik", "BNoverK", offen("FNueberK")},
      {"FStatistik", "BKal", offen("FKal")},
      {"FStatistik", "BCalc", rechner},
      {"FStatistik", "BHelp", thema("1050")},
      {"FStatistik", "BClose", [] { return !FormVorhanden("FStatistik") || !Sichtbar("FStatistik"); }},
      {"FStatistik", "&Datei/&Beenden", [] { return !Sichtbar("FStatistik"); }},
      // Random tip window.
      {"FZufall", "BEingabeN", offen("FEingabe")},
      {"FZufall", "BStatistik", offen("FStatistik")},
      {"FZufall", "BSysteme", offen("FSysteme")},
      {"FZufall", "BUpdate", offen("FUpdate")},
      {"FZufall", "BNoverK", offen("FNueberK")},
      {"FZufall", "BKal", offen("FKal")},
      {"FZufall", "BCalc", rechner},
      {"FZufall", "BHelp", thema("1130")},
      {"FZufall", "BClose", [] { return !Sichtbar("FZufall"); }},
      {"FZufall", "BSchliessen", [] { return !Sichtbar("FZufall"); }},
      // Ticket editor.
      {"FEingabe", "BStatistik", offen("FStatistik")},
      {"FEingabe", "BSysteme", offen("FSysteme")},
      {"FEingabe", "BUpdate", offen("FUpdate")},
      {"FEingabe", "BNoverK", offen("FNueberK")},
      {"FEingabe", "BKal", offen("FKal")},
      {"FEingabe", "BCalc", rechner},
      {"FEingabe", "BHelp", thema("1030")},
      {"FEingabe", "BClose", [] { return FormVorhanden("FEingabe") && !Sichtbar("FEingabe"); }},
      {"FEingabe", "BSchliessen", [] { return FormVorhanden("FEingabe") && !Sichtbar("FEingabe"); }},
      // Reduced systems.
      {"FSysteme", "BEingabeN", offen("FEingabe")},
      {"FSysteme", "BZufall", offen("FZufall")},
      {"FSysteme", "BStatistik", offen("FStatistik")},
      {"FSysteme", "BHelp", thema("1140")},
      {"FSysteme", "BClose", [] { return !Sichtbar("FSysteme"); }},
      {"FSysteme", "BSchliessen", [] { return !Sichtbar("FSysteme"); }},
      // n over k.
      {"FNueberK", "BHelp", thema("1110")},
      {"FNueberK", "BSchliessen", [] { return !Sichtbar("FNueberK"); }},
  };
  for (const auto& z : tabelle) {
    Aufraeumen();
    QWidget* fenster = Oeffnen(z.fenster);
    ASSERT_TRUE(fenster) << z.fenster;
    // The name is first tried as a menu path, then as an action's object name, then as a button's
    // object name.
    QAction* aktion = Menueeintrag(fenster, QString::fromUtf8(z.aktion));
    if (!aktion) aktion = fenster->findChild<QAction*>(QString::fromLatin1(z.aktion));  // the foot bar's button
    auto* knopf = fenster->findChild<QAbstractButton*>(QString::fromLatin1(z.aktion));
    ASSERT_TRUE(aktion || knopf) << z.fenster << " " << z.aktion;
    // When both an action and a button exist, the action is triggered and the button is left
    // alone.
    if (aktion)
      aktion->trigger();
    else
      knopf->click();
    // Pending events are processed so windows shown or closed through queued calls have settled
    // before the check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(z.ziel()) << z.fenster << " " << z.aktion;
  }
  // The main window's own close entries end the program's main window.
  for (const char* schliessen : {"&Datei/&Beenden", "BClose", "BSchliessen"}) {
    // The main window is shown again before each entry, so every close entry is tested from a
    // visible window.
    haupt->show();
    QAction* aktion = Menueeintrag(haupt, QString::fromUtf8(schliessen));
    if (aktion)
      aktion->trigger();
    else
      haupt->findChild<QAbstractButton*>(schliessen)->click();
    EXPECT_FALSE(haupt->isVisible()) << schliessen;
  }
}

// Remembering window placement is switched on for this test and off again at its end.
TEST_F(Navigation, FensterLageUndGroesseBleibenGemerkt) {
  FensterLageMerken();
  Ausloesen(AktionsId::NueberK);
  QWidget* w = FensterFinden("FNueberK");
  ASSERT_TRUE(w);
  w->setGeometry(QRect(QPoint(120, 90), w->size() + QSize(40, 30)));
  const QRect vorher = w->geometry();
  w->close();
  // The closed window is deleted on close, so flushing the deferred deletes lets the next line see
  // that it no longer exists.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(FormVorhanden("FNueberK"));
  // The placement was written to the settings on close, under the window's name.
  EXPECT_FALSE(Schluessel::FensterLage(QStringLiteral("FNueberK")).Lesen(Einstellungen()).isEmpty());
  Ausloesen(AktionsId::NueberK);  // a new window, where and as large as the last one was
  EXPECT_EQ(FensterFinden("FNueberK")->geometry(), vorher);
  FensterLageMerken(false);
}

TEST_F(Navigation, F1ZeigtDasThemaDesFensters) {
  struct Fall {
    const char* fenster;
    const char* feld;  // focused control, or none
    const char* thema;
  };
  // F1 on the field EN of FNueberK asks for topic 1100, while F1 on the window itself asks for
  // 1110, so the focused control's topic takes precedence over the window's.
  const Fall faelle[] = {{"FAuswertung", nullptr, "1020"}, {"FEingabe", "M1", "1030"}, {"FStatistik", nullptr, "1050"},
                         {"FZufall", "EAnzahl", "1130"},   {"FNueberK", "EN", "1100"}, {"FNueberK", nullptr, "1110"}};
  for (const auto& f : faelle) {
    Aufraeumen();
    QWidget* fenster = Oeffnen(f.fenster);
    ASSERT_TRUE(fenster);
    QWidget* ziel = f.feld ? fenster->findChild<QWidget*>(f.feld) : fenster;
    ASSERT_TRUE(ziel) << f.feld;
    // The key goes to the control named in the case, or to the window when none is named.
    QTest::keyClick(ziel, Qt::Key_F1);
    EXPECT_EQ(hilfe.aufrufe, QStringList{f.thema}) << f.fenster;
  }
}
