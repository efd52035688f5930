/*
 * Builds the program's QActions from one static table of declarations, each giving an id, button
 * and entry object names, icon, text, tool tip and shortcut. Aktion makes one shared action per id
 * on first request, owned by the application, wires it to opening a window or tool and caches it
 * until the action is destroyed. Lokal makes a new action on every call, owned by the given window
 * and wired to a callback, to help or to closing. FensterLeiste lays out a window's tool bar in a
 * fixed order: the local close action, the shared targets, a stretching spacer, then local help.
 */
#include "aktionen.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QKeySequence>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

#include "app/navigation.h"
#include "entry/ziehungsimportdialog.h"
#include "platform/plattform.h"
#include "tools/hilfe.h"
#include "ui/meldungen.h"
#include "ui/skin.h"
#include "update/transfer.h"

namespace {
// One row of the action table. Every pointer refers to a string literal, so rows live as long as
// the program. id is the key Finden compares, symbol is passed to Symbol for the icon, and taste
// is an empty sequence where the action has no shortcut.
struct Deklaration {
  const char* id;
  const char* knopf;    // objectName of its tool-bar button
  const char* eintrag;  // objectName of the action (menu entries)
  const char* symbol;
  const char* text;     // menu text with its access key
  const char* hinweis;  // tool tip
  QKeySequence taste;
};

// The one table of the program's actions.
const Deklaration* Finden(const QString& id) {
  // The table is static, so the pointer Finden returns stays valid for the program's lifetime. The
  // search is linear and stops at the first row whose id matches exactly; an unknown id gives
  // nullptr, which both Aktion and Lokal pass on to their callers.
  static const Deklaration tabelle[] = {
      {"Navi.Eingabe", "BEingabeN", "NeuenTippscheineingeben1", "eingabe", "Neuen Tippschein eingeben...", "Neuen Tippschein eingeben",
       QKeySequence(QKeySequence::New)},
      {"Navi.Zufall", "BZufall", "Zufallstipps1", "zufall", "&Zufallstipps erzeugen...", "Zufallstipps erzeugen",
       QKeySequence(Qt::CTRL | Qt::Key_G)},
      {"Navi.Statistik", "BStatistik", "Statistik1", "statistik", "&Statistik der Gewinnzahlen...", "Statistik der Gewinnzahlen",
       QKeySequence(Qt::CTRL | Qt::Key_T)},
      {"Navi.Systeme", "BSysteme", "Systeme1", "systeme", "Reduzierte S&ysteme...", "Reduzierte Systeme, Garantie und Gewinnverteilung",
       QKeySequence(Qt::CTRL | Qt::Key_M)},
      {"Navi.Update", "BUpdate", "UpdatePruefung1", "update", "&Update-Prüfung", "Update-Prüfung und Download",
       QKeySequence(Qt::CTRL | Qt::Key_U)},
      {"Werkzeug.NueberK", "BNoverK", "nberkberechnen1", "nueberk", "&n über k berechnen", "n über k berechnen",
       QKeySequence(Qt::CTRL | Qt::Key_B)},
      {"Werkzeug.Kalender", "BKal", "Kalender1", "kalender", "&Kalender", "Kalender", QKeySequence(Qt::CTRL | Qt::Key_L)},
      {"Werkzeug.Rechner", "BCalc", "Taschenrechner1", "rechner", "Taschen&rechner", "Taschenrechner", QKeySequence(Qt::CTRL | Qt::Key_R)},
      // "&Inhalt" stands in the same menu: the about entry takes its other letter.
      {"Hilfe.Info", "BInfo", "ProgrammInfo1", "info", "Programm-In&fo", "Programm-Info", QKeySequence()},
      {"Hilfe.Inhalt", "BInhalt", "Inhalt1", "hilfe", "&Inhalt", "Inhalt der Hilfe", QKeySequence()},
      {"Hilfe.Suchen", "BSuchen", "InHilfesuchen1", "suchen", "In Hilfe &suchen...", "In der Hilfe suchen", QKeySequence()},
      {"Fenster.Schliessen", "BClose", "Schliessen1", "schliessen", "Schließen", "Fenster schließen", QKeySequence(Qt::Key_Escape)},
      {"Fenster.Beenden", "BBeenden", "Beenden1", "schliessen", "&Beenden", "Beenden", QKeySequence(QKeySequence::Quit)},
      {"Fenster.Hilfe", "BHelp", "HilfeThema1", "hilfe", "Hilfe", "Hilfe", QKeySequence()},
      {"Fenster.Speichern", "BSpeichern", "Speichern1", "speichern", "Als Tippschein speichern...", "Als Tippschein speichern",
       QKeySequence(QKeySequence::Save)},
      {"Haupt.ScheineOeffnen", "BOeffnen", "Tippscheineoeffnen1", "oeffnen", "Tippschein(e) öffnen...", "Tippschein-Dateien öffnen",
       QKeySequence(QKeySequence::Open)},
      {"Haupt.TabSchliessen", "BTabZu", "TabSchliessen1", "tab-schliessen", "Tab schließen", "Ausgewählten Tab mit Schein-Datei schließen.",
       QKeySequence(Qt::CTRL | Qt::Key_W)},
      {"Haupt.ZiehungenImportieren", "BImport", "ZiehungenImportieren1", "oeffnen", "Ziehungen &importieren...",
       "Ziehungen aus einer Datei oder der Zwischenablage übernehmen", QKeySequence(Qt::CTRL | Qt::Key_I)},
      {"Haupt.ZiehungenExportieren", "BExport", "ZiehungenExportieren1", "export", "Ziehungen e&xportieren...",
       "Alle Ziehungen als CSV-Datei oder Tabelle speichern", QKeySequence()},
      {"Haupt.ZiehungenEinfuegen", "BEinfuegen", "ZiehungenEinfuegen1", "einfuegen", "Ziehungen aus der &Zwischenablage...",
       "Kopierte Ziehungen (zum Beispiel von einer Web-Seite) übernehmen", QKeySequence()},
      {"Haupt.ZiehungenHerunterladen", "BHerunterladen", "ZiehungenHerunterladen1", "web", "Ziehungen &herunterladen...",
       "Alle bisherigen Ziehungen vom Update-Server laden", QKeySequence()},
      {"Extras.Einstellungen", "BEinstellungen", "Einstellungen1", "rechner", "&Einstellungen...",
       "Preis je Reihe und andere Einstellungen", QKeySequence()},
  };
  for (const Deklaration& d : tabelle)
    if (id == QLatin1String(d.id)) return &d;
  return nullptr;
}

QAction* Machen(const Deklaration& d, QObject* eltern) {
  auto* a = new QAction(Symbol(QString::fromLatin1(d.symbol)), QString::fromUtf8(d.text), eltern);
  a->setObjectName(QString::fromLatin1(d.eintrag));
  // The button name travels with the action as a dynamic property, because the button only exists
  // once a tool bar adds the action; KnopfBenennen reads it back from there.
  a->setProperty("knopf", QString::fromLatin1(d.knopf));
  a->setProperty("aktionsId", QString::fromLatin1(d.id));
  a->setShortcut(d.taste);
  // The tool tip names the shortcut, so the keyboard way is seen where the mouse goes.
  const QString hinweis = QString::fromUtf8(d.hinweis);
  // For Navi.Zufall on Windows or Linux this gives "Zufallstipps erzeugen (Ctrl+G)"; rows with an
  // empty taste keep the plain tool tip.
  a->setToolTip(d.taste.isEmpty() ? hinweis
                                  : hinweis + QStringLiteral(" (") + d.taste.toString(QKeySequence::NativeText) + QLatin1Char(')'));
  return a;
}

// What the one action of a target or tool does.
void Verbinden(QAction* a, const QString& id) {
  using namespace AktionsId;
  // tun stays empty for any id without a branch here, for example Schliessen or Hilfe. Then
  // nothing is connected and triggering the shared action does nothing; those ids get their
  // handling from Lokal.
  std::function<void()> tun;
  if (id == Eingabe) {
    tun = [] { FensterOeffnen(QStringLiteral("FEingabe")); };
  } else if (id == Statistik) {
    tun = [] {
      // The hourglass only while the window is being created.
      const bool neu = !FormVorhanden(QStringLiteral("FStatistik"));
      // setOverrideCursor and restoreOverrideCursor are guarded by the same neu, so the override
      // cursor stack stays balanced whether or not the window already existed.
      if (neu) QApplication::setOverrideCursor(Qt::WaitCursor);
      FensterOeffnen(QStringLiteral("FStatistik"));
      if (neu) QApplication::restoreOverrideCursor();
    };
  } else if (id == Zufall || id == Systeme || id == Update || id == NueberK || id == Kalender || id == Info) {
    static const QHash<QString, QString> fenster{{Zufall, QStringLiteral("FZufall")}, {Systeme, QStringLiteral("FSysteme")},
                                                 {Update, QStringLiteral("FUpdate")}, {NueberK, QStringLiteral("FNueberK")},
                                                 {Kalender, QStringLiteral("FKal")},  {Info, QStringLiteral("FInfo")}};
    // The static hash is built once. The window name is looked up when the action is connected and
    // captured by value, so a click does not repeat the lookup.
    tun = [name = fenster.value(id)] { FensterOeffnen(name); };
  } else if (id == Rechner) {
    tun = [] { System().RechnerStarten(); };  // nothing is shown when there is none
  } else if (id == HilfeInhalt) {
    tun = [] { ::Hilfe().InhaltZeigen(); };
  } else if (id == HilfeSuchen) {
    tun = [] { ::Hilfe().SucheZeigen(); };
  } else if (id == ZiehungenImportieren) {
    // The active window is read when the action fires, not when it is connected, because one
    // shared action serves every window.
    tun = [] { ZiehungenImportierenKlick(QApplication::activeWindow()); };
  } else if (id == ZiehungenEinfuegen) {
    tun = [] { ZiehungenEinfuegenKlick(QApplication::activeWindow()); };
  } else if (id == ZiehungenExportieren) {
    tun = [] { ZiehungenExportierenKlick(QApplication::activeWindow()); };
  } else if (id == ZiehungenHerunterladen) {
    // The update window downloads at once: the player has asked for it.
    tun = [] {
      // Without a configured update server the player gets a message and no window is opened.
      if (!UpdateServerEingerichtet()) {
        Information(KeinUpdateServer(), QApplication::activeWindow());
        return;
      }
      // If FensterOeffnen gives no window, nothing is called. Otherwise the method is invoked by
      // name, so it is found through Qt's meta-object system at run time and not checked at
      // compile time.
      if (QWidget* fenster = FensterOeffnen(QStringLiteral("FUpdate"))) QMetaObject::invokeMethod(fenster, "ZiehungenHerunterladen");
    };
  } else if (id == Einstellungen) {
    tun = [] { FensterOeffnen(QStringLiteral("FEinstellungen")); };
  }
  // Using a as the context object ends the connection when the action is destroyed.
  if (tun) QObject::connect(a, &QAction::triggered, a, tun);
}

void KnopfBenennen(QToolBar* leiste, QAction* a) {
  // widgetForAction returns null if the tool bar made no button for the action; the name is then
  // left unset instead of dereferencing null.
  if (QWidget* knopf = leiste->widgetForAction(a)) knopf->setObjectName(a->property("knopf").toString());
}
}  // namespace

namespace Aktionen {
QAction* Aktion(const QString& id) {
  // Each id gets one cached action. value() returns nullptr for an id not yet built, so the first
  // request builds it.
  static QHash<QString, QAction*> aktionen;
  if (QAction* a = aktionen.value(id)) return a;
  const Deklaration* d = Finden(id);
  if (!d) return nullptr;
  // qApp owns the shared action, so it lives as long as the application unless it is deleted
  // earlier.
  QAction* a = Machen(*d, qApp);
  // A target reached from every window: its shortcut works in any window that shows it.
  a->setShortcutContext(Qt::WindowShortcut);
  Verbinden(a, id);
  aktionen.insert(id, a);
  // Removing the entry on destruction means a later request builds a new action instead of
  // returning a dangling pointer.
  QObject::connect(a, &QObject::destroyed, [id] { aktionen.remove(id); });
  return a;
}

// Lokal is not cached: each call makes a new action owned by fenster. A given ausloesen takes
// precedence over the built-in handling for Hilfe, Schliessen and Beenden. Any other id without
// ausloesen is left unconnected.
QAction* Lokal(const QString& id, QWidget* fenster, const std::function<void()>& ausloesen) {
  const Deklaration* d = Finden(id);
  if (!d) return nullptr;
  QAction* a = Machen(*d, fenster);
  a->setShortcutContext(Qt::WindowShortcut);
  fenster->addAction(a);  // the shortcut works in the window also without a visible button
  if (ausloesen) {
    QObject::connect(a, &QAction::triggered, fenster, ausloesen);
  } else if (id == AktionsId::Hilfe) {
    // The help topic is read from the window when the action fires, so a topic set after the tool
    // bar was built still counts.
    QObject::connect(a, &QAction::triggered, fenster, [fenster] { ::Hilfe().ThemaZeigen(HilfeThemaVon(fenster)); });
  } else if (id == AktionsId::Schliessen || id == AktionsId::Beenden) {
    QObject::connect(a, &QAction::triggered, fenster, &QWidget::close);
  }
  return a;
}

// With an empty schliessen the close button falls back to QWidget::close through Lokal. The
// buttons follow the order of ziele between close and help.
QToolBar* FensterLeiste(QMainWindow* fenster, std::initializer_list<QString> ziele, const std::function<void()>& schliessen) {
  QToolBar* leiste = NeueWerkzeugleiste(fenster);
  fenster->addToolBar(Qt::TopToolBarArea, leiste);
  QAction* zu = Lokal(AktionsId::Schliessen, fenster, schliessen);
  leiste->addAction(zu);
  KnopfBenennen(leiste, zu);
  for (const QString& id : ziele) {
    QAction* a = Aktion(id);
    leiste->addAction(a);
    KnopfBenennen(leiste, a);
  }
  // The expanding spacer takes up the free width, so the help button sits at the right end of the
  // bar.
  auto* abstand = new QWidget(leiste);
  abstand->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  leiste->addWidget(abstand);
  QAction* hilfe = Lokal(AktionsId::Hilfe, fenster);
  leiste->addAction(hilfe);
  KnopfBenennen(leiste, hilfe);
  return leiste;
}
}  // namespace Aktionen
