/*
 * Declares every action of the program once in a table and makes QActions from it in two ways.
 * Aktion keeps one shared action per id, owned by the application, whose trigger runs the
 * behaviour registered with Festlegen or MitDateiFestlegen. Lokal makes a fresh action owned by
 * one window, with a given handler or the default handler for help, close and quit. FensterLeiste
 * builds a window's tool bar from both kinds: close first, then the shared targets, a stretching
 * gap and help last. Every button and action takes its object name from the table.
 */
#include "aktionen.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QKeySequence>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

#include "ui/hilfedienst.h"
#include "ui/skin.h"

namespace {
struct Deklaration {
  // The id is held by reference, so the AktionsId strings must live at least as long as the table.
  const QString& id;
  const char* knopf;    // objectName of its tool-bar button
  const char* eintrag;  // objectName of the action (menu entries)
  const char* symbol;
  const char* text;     // menu text with its access key
  const char* hinweis;  // tool tip
  QKeySequence taste;
};

// The one table of the program's actions.
const Deklaration* Finden(const QString& id) {
  using namespace AktionsId;
  // The static table is built on the first lookup. The search scans it by id: the first match
  // wins, and an unknown id gives nullptr.
  static const Deklaration tabelle[] = {
      {Eingabe, "BEingabeN", "NeuenTippscheineingeben1", "eingabe", "Neuen Tippschein eingeben...", "Neuen Tippschein eingeben",
       QKeySequence(QKeySequence::New)},
      {Zufall, "BZufall", "Zufallstipps1", "zufall", "&Zufallstipps erzeugen...", "Zufallstipps erzeugen",
       QKeySequence(Qt::CTRL | Qt::Key_G)},
      {Statistik, "BStatistik", "Statistik1", "statistik", "&Statistik der Gewinnzahlen...", "Statistik der Gewinnzahlen",
       QKeySequence(Qt::CTRL | Qt::Key_T)},
      {Systeme, "BSysteme", "Systeme1", "systeme", "Reduzierte S&ysteme...", "Reduzierte Systeme, Garantie und Gewinnverteilung",
       QKeySequence(Qt::CTRL | Qt::Key_M)},
      {Update, "BUpdate", "UpdatePruefung1", "update", "&Update-Prüfung", "Update-Prüfung und Download",
       QKeySequence(Qt::CTRL | Qt::Key_U)},
      {NueberK, "BNoverK", "nberkberechnen1", "nueberk", "&n über k berechnen", "n über k berechnen", QKeySequence(Qt::CTRL | Qt::Key_B)},
      {Kalender, "BKal", "Kalender1", "kalender", "&Kalender", "Kalender", QKeySequence(Qt::CTRL | Qt::Key_L)},
      {Rechner, "BCalc", "Taschenrechner1", "rechner", "Taschen&rechner", "Taschenrechner", QKeySequence(Qt::CTRL | Qt::Key_R)},
      // "&Inhalt" stands in the same menu: the about entry takes its other letter.
      {Info, "BInfo", "ProgrammInfo1", "info", "Programm-In&fo", "Programm-Info", QKeySequence()},
      {HilfeInhalt, "BInhalt", "Inhalt1", "hilfe", "&Inhalt", "Inhalt der Hilfe", QKeySequence()},
      {HilfeSuchen, "BSuchen", "InHilfesuchen1", "suchen", "In Hilfe &suchen...", "In der Hilfe suchen", QKeySequence()},
      {Schliessen, "BClose", "Schliessen1", "schliessen", "Schließen", "Fenster schließen", QKeySequence(Qt::Key_Escape)},
      {Beenden, "BBeenden", "Beenden1", "schliessen", "&Beenden", "Beenden", QKeySequence(QKeySequence::Quit)},
      {AktionsId::Hilfe, "BHelp", "HilfeThema1", "hilfe", "Hilfe", "Hilfe", QKeySequence()},
      {Speichern, "BSpeichern", "Speichern1", "speichern", "Als Tippschein speichern...", "Als Tippschein speichern",
       QKeySequence(QKeySequence::Save)},
      {ScheineOeffnen, "BOeffnen", "Tippscheineoeffnen1", "oeffnen", "Tippschein(e) öffnen...", "Tippschein-Dateien öffnen",
       QKeySequence(QKeySequence::Open)},
      {TabSchliessen, "BTabZu", "TabSchliessen1", "tab-schliessen", "Tab schließen", "Ausgewählten Tab mit Schein-Datei schließen.",
       QKeySequence(Qt::CTRL | Qt::Key_W)},
      {Auswerten, "BAuswerten", "Auswerten1", "start", "Tippschein &auswerten",
       "Den gezeigten Tippschein über die gewählten Ziehungen auswerten", QKeySequence(Qt::Key_F5)},
      {ZiehungenImportieren, "BImport", "ZiehungenImportieren1", "oeffnen", "Ziehungen &importieren...",
       "Ziehungen aus einer Datei oder der Zwischenablage übernehmen", QKeySequence(Qt::CTRL | Qt::Key_I)},
      {ZiehungenExportieren, "BExport", "ZiehungenExportieren1", "export", "Ziehungen e&xportieren...",
       "Alle Ziehungen als CSV-Datei oder Tabelle speichern", QKeySequence()},
      {ZiehungenEinfuegen, "BEinfuegen", "ZiehungenEinfuegen1", "einfuegen", "Ziehungen aus der &Zwischenablage...",
       "Kopierte Ziehungen (zum Beispiel von einer Web-Seite) übernehmen", QKeySequence()},
      {ZiehungenHerunterladen, "BHerunterladen", "ZiehungenHerunterladen1", "web", "Ziehungen &herunterladen...",
       "Alle bisherigen Ziehungen vom Update-Server laden", QKeySequence()},
      {Einstellungen, "BEinstellungen", "Einstellungen1", "rechner", "&Einstellungen...", "Preis je Reihe und andere Einstellungen",
       QKeySequence()},
      {ScheinImHauptfenster, "BHauptfenster", "ScheinImHauptfenster1", "oeffnen", "Im &Hauptfenster öffnen",
       "Den Tippschein im Hauptfenster öffnen", QKeySequence()},
      {ScheinPruefen, "BGarantie", "ScheinPruefen1", "systeme", "Garantie und Gewinnverteilung",
       "Garantie und Gewinnverteilung dieses Scheins", QKeySequence()},
      {ScheinReduzieren, "BReduzieren", "ScheinReduzieren1", "reduzieren", "Schein reduzieren",
       "Reihen dieses Scheins entfernen, ohne einen Gewinn ab der gewählten Zahl Richtiger zu verlieren", QKeySequence()},
  };
  for (const Deklaration& d : tabelle)
    if (id == d.id) return &d;
  return nullptr;
}

QAction* Machen(const Deklaration& d, QObject* eltern) {
  // Symbol names and object names are plain ASCII read as Latin-1, while menu texts and tips
  // contain umlauts and are read as UTF-8.
  auto* a = new QAction(Symbol(QString::fromLatin1(d.symbol)), QString::fromUtf8(d.text), eltern);
  a->setObjectName(QString::fromLatin1(d.eintrag));
  // The button's object name rides along as a property so KnopfBenennen can give it to whatever
  // widget a tool bar makes for the action.
  a->setProperty("knopf", QString::fromLatin1(d.knopf));
  a->setProperty("aktionsId", d.id);
  a->setShortcut(d.taste);
  // The tool tip names the shortcut, so the keyboard way is seen where the mouse goes.
  const QString hinweis = QString::fromUtf8(d.hinweis);
  // For example, "Kalender" with Ctrl+L becomes "Kalender (Ctrl+L)", with the key spelled as the
  // platform shows it.
  a->setToolTip(d.taste.isEmpty() ? hinweis
                                  : hinweis + QStringLiteral(" (") + d.taste.toString(QKeySequence::NativeText) + QLatin1Char(')'));
  return a;
}

// What each action of the whole program does, as the program's start-up set it; those that act on
// a file take it from the action's data.
QHash<QString, std::function<void(const QString&)>>& Verhalten() {
  static QHash<QString, std::function<void(const QString&)>> verhalten;
  return verhalten;
}

void KnopfBenennen(QToolBar* leiste, QAction* a) {
  // widgetForAction returns null when this bar has no widget for the action, and then nothing is
  // named.
  if (QWidget* knopf = leiste->widgetForAction(a)) knopf->setObjectName(a->property("knopf").toString());
}
}  // namespace

namespace Aktionen {
void Festlegen(const QString& id, std::function<void()> tun) {
  // The plain form is wrapped to ignore the file argument, so both kinds fit the same map. A
  // second call for the same id replaces the first.
  Verhalten().insert(id, [tun = std::move(tun)](const QString&) { tun(); });
}

void MitDateiFestlegen(const QString& id, std::function<void(const QString&)> tun) { Verhalten().insert(id, std::move(tun)); }

void MitDateiAusloesen(const QString& id, const QString& pfad) {
  QAction* a = Aktion(id);
  if (!a) return;
  // The path sits in the action's data only while the trigger runs and is cleared afterwards, so a
  // later plain trigger passes an empty string.
  a->setData(pfad);
  a->trigger();
  a->setData(QVariant());
}

QAction* Aktion(const QString& id) {
  // One shared action per id is created on first request and owned by qApp, so it lives until the
  // application ends.
  static QHash<QString, QAction*> aktionen;
  if (QAction* a = aktionen.value(id)) return a;
  const Deklaration* d = Finden(id);
  if (!d) return nullptr;
  QAction* a = Machen(*d, qApp);
  // A target reached from every window: its shortcut works in any window that shows it.
  a->setShortcutContext(Qt::WindowShortcut);
  QObject::connect(a, &QAction::triggered, a, [a, id] {
    // The behaviour is looked up when the action fires, not when it is made, so Festlegen may run
    // later. An id without behaviour does nothing.
    if (const auto tun = Verhalten().value(id)) tun(a->data().toString());
  });
  aktionen.insert(id, a);
  // When the action is destroyed its cache entry is removed, so the next call builds a new action.
  QObject::connect(a, &QObject::destroyed, [id] { aktionen.remove(id); });
  return a;
}

QAction* Lokal(const QString& id, QWidget* fenster, const std::function<void()>& ausloesen) {
  const Deklaration* d = Finden(id);
  if (!d) return nullptr;
  // Each call makes a new action owned by the window. A given handler takes precedence; otherwise
  // help shows the window's topic and close or quit close the window, and any other id gets no
  // handler.
  QAction* a = Machen(*d, fenster);
  a->setShortcutContext(Qt::WindowShortcut);
  fenster->addAction(a);  // the shortcut works in the window also without a visible button
  if (ausloesen) {
    QObject::connect(a, &QAction::triggered, fenster, ausloesen);
  } else if (id == AktionsId::Hilfe) {
    QObject::connect(a, &QAction::triggered, fenster, [fenster] { ::Hilfe().ThemaZeigen(HilfeThemaVon(fenster)); });
  } else if (id == AktionsId::Schliessen || id == AktionsId::Beenden) {
    QObject::connect(a, &QAction::triggered, fenster, &QWidget::close);
  }
  return a;
}

QToolBar* FensterLeiste(QMainWindow* fenster, std::initializer_list<QString> ziele, const std::function<void()>& schliessen) {
  QToolBar* leiste = NeueWerkzeugleiste(fenster);
  fenster->addToolBar(Qt::TopToolBarArea, leiste);
  // A given schliessen callback replaces the default closing of the window.
  QAction* zu = Lokal(AktionsId::Schliessen, fenster, schliessen);
  leiste->addAction(zu);
  KnopfBenennen(leiste, zu);
  for (const QString& id : ziele) {
    QAction* a = Aktion(id);
    leiste->addAction(a);
    KnopfBenennen(leiste, a);
  }
  auto* abstand = new QWidget(leiste);
  // The expanding spacer pushes the help button to the far end of the bar.
  abstand->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  leiste->addWidget(abstand);
  QAction* hilfe = Lokal(AktionsId::Hilfe, fenster);
  leiste->addAction(hilfe);
  KnopfBenennen(leiste, hilfe);
  return leiste;
}
}  // namespace Aktionen
