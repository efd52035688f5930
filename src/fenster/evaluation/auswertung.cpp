#include "auswertung.h"

#include <utility>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/einstellungen.h"
#include "core/programmwerte.h"
#include "core/schluessel.h"
#include "core/ziehungen.h"
#include "entry/reihendatei.h"
#include "evaluation/frScheineN.h"
#include "evaluation/neuegewinne.h"
#include "platform/plattform.h"
#include "ui/aktionen.h"
#include "ui/dateidialoge.h"
#include "ui/fenstergroesse.h"
#include "ui/hilfedienst.h"
#include "ui/hintergrund.h"
#include "ui/meldungen.h"
#include "ui/navigation.h"
#include "ui/skin.h"

namespace {
// The tabs of the tickets: at least as large as a ticket's panel (with the tab bar and the frame)
// needs, whether a ticket is open or not.
class Scheinreiter : public QTabWidget {
 public:
  using QTabWidget::QTabWidget;
  void PlatzFuer(QWidget& seite, QSize mindestens) {
    addTab(&seite, QStringLiteral("Muster"));
    mindestens_ = minimumSizeHint().expandedTo(mindestens);
    vorschlag_ = sizeHint().expandedTo(mindestens);
    removeTab(0);
    seite.setParent(nullptr);
  }
  QSize minimumSizeHint() const override { return QTabWidget::minimumSizeHint().expandedTo(mindestens_); }
  QSize sizeHint() const override { return QTabWidget::sizeHint().expandedTo(vorschlag_); }

 protected:
  // A bar without tabs is no stop for the keyboard (there is nothing in it to name or choose).
  void tabInserted(int index) override {
    QTabWidget::tabInserted(index);
    tabBar()->setFocusPolicy(Qt::TabFocus);
  }
  void tabRemoved(int index) override {
    QTabWidget::tabRemoved(index);
    tabBar()->setFocusPolicy(count() > 0 ? Qt::TabFocus : Qt::NoFocus);
  }

 private:
  QSize mindestens_, vorschlag_;
};
}  // namespace

TFAuswertung::TFAuswertung(QWidget* eltern) : QMainWindow(eltern) {
  setObjectName(QStringLiteral("FAuswertung"));
  setWindowTitle(Werte().FensterTitel());
  HilfeThemaSetzen(this, Thema::Haupt);
  Menues();

  // Tool bar: close (the program), the windows and tools, help at the right end.
  Aktionen::FensterLeiste(this, {AktionsId::Eingabe, AktionsId::Zufall, AktionsId::Systeme, AktionsId::Statistik, AktionsId::Update,
                                 AktionsId::NueberK, AktionsId::Kalender, AktionsId::Rechner});
  if (auto* zu = findChild<QAction*>(QStringLiteral("Schliessen1"))) {
    zu->setShortcut({});  // Escape does not end the program
    zu->setToolTip(QStringLiteral("Programm beenden"));
  }

  auto* mitte = new QWidget(this);
  // The two columns scroll where the screen is too small for them at the player's font.
  auto* inhalt = new QWidget;
  auto* spalten = new QHBoxLayout(inhalt);
  spalten->setContentsMargins(6, 6, 6, 0);
  spalten->setSpacing(10);
  ziehungen_ = new TFfrZiehungen(inhalt);
  spalten->addWidget(ziehungen_);
  spalten->addWidget(RechterTeil(), 1);
  auto* rolle = new Rollflaeche(inhalt, mitte);  // now, so that the columns come first in the tab order

  // Bottom bar: the maker's logo, "Schließen".
  auto* fuss = new QHBoxLayout;
  fuss->setContentsMargins(6, 2, 6, 3);
  auto* logo = Bildknopf(QStringLiteral("ImgLogo"), QIcon(QStringLiteral(":/logo.svg")), QStringLiteral("Zur Internetseite von Kelvaro"),
                         mitte, QSize(118, 30));
  SeitenLink(logo, Seiten().hersteller, QStringLiteral("Für den Aufruf der Seite muss eine Verbindung zum Internet bestehen."));
  fuss->addWidget(logo);
  fuss->addStretch(1);
  auto* schliessen = Knopf(QStringLiteral("BSchliessen"), QStringLiteral("schliessen"), QStringLiteral("Sch&ließen"), mitte);
  connect(schliessen, &QPushButton::clicked, this, &TFAuswertung::BCloseClick);
  fuss->addWidget(schliessen);

  auto* ganz = new QVBoxLayout(mitte);
  ganz->setContentsMargins(0, 0, 0, 0);
  ganz->setSpacing(0);
  ganz->addWidget(rolle, 1);
  ganz->addLayout(fuss);
  setCentralWidget(mitte);
  // Tab order: the draws column, the tickets side, "Schließen", the logo last.
  ziehungen_->TabFolgeSetzen();
  setTabOrder(schliessen, logo);

  // A price set in the settings window counts for every evaluation from now on.
  connect(&EinstellungsAenderungen(), &EinstellungsMelder::Geaendert, this, [this] {
    preis_ = ::PreisLesen(Einstellungen());
    for (TFFrScheineN* p : Panels()) p->PreisSetzen(preis_);
  });

  // Client area 925 x 679 below the menu bar, or what the font needs, centred on the screen.
  FensterGroesseSetzen(this, QSize(925, 679 + menuBar()->sizeHint().height()));
  if (const QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

void TFAuswertung::Menues() {
  QMenu* datei = menuBar()->addMenu(QStringLiteral("&Datei"));
  datei->addAction(Aktionen::Lokal(AktionsId::ScheineOeffnen, this, [this] { BOpenClick(); }));
  // F5: the ticket shown, over the draws chosen in its panel.
  datei->addAction(Aktionen::Lokal(AktionsId::Auswerten, this, [this] {
    if (QWidget* tab = tabs_->currentWidget())
      if (auto* panel = tab->findChild<TFFrScheineN*>()) panel->BStartClick();
  }));
  datei->addAction(Aktionen::Aktion(AktionsId::Eingabe));
  datei->addSeparator();
  for (const QString& id :
       {AktionsId::ZiehungenImportieren, AktionsId::ZiehungenEinfuegen, AktionsId::ZiehungenHerunterladen, AktionsId::ZiehungenExportieren})
    datei->addAction(Aktionen::Aktion(id));
  datei->addSeparator();
  datei->addAction(Aktionen::Lokal(AktionsId::Beenden, this));
  // Ctrl+W closes the active ticket tab (no menu entry of its own).
  Aktionen::Lokal(AktionsId::TabSchliessen, this, [this] { TabSchliessenClick(); });

  QMenu* extras = menuBar()->addMenu(QStringLiteral("&Extras"));
  for (const QString& id : {AktionsId::Statistik, AktionsId::Zufall, AktionsId::Systeme}) extras->addAction(Aktionen::Aktion(id));
  extras->addSeparator();
  for (const QString& id : {AktionsId::NueberK, AktionsId::Kalender, AktionsId::Rechner}) extras->addAction(Aktionen::Aktion(id));
  extras->addSeparator();
  extras->addAction(Aktionen::Aktion(AktionsId::Einstellungen));
  extras->addAction(Aktionen::Aktion(AktionsId::Update));

  QMenu* hilfe = menuBar()->addMenu(QStringLiteral("&Hilfe"));
  hilfe->setObjectName(QStringLiteral("Hilfe1"));
  hilfe->addAction(Aktionen::Aktion(AktionsId::HilfeInhalt));
  hilfe->addAction(Aktionen::Aktion(AktionsId::HilfeSuchen));
  hilfe->addSeparator();
  hilfe->addAction(Aktionen::Aktion(AktionsId::Update));
  hilfe->addSeparator();
  hilfe->addAction(Aktionen::Aktion(AktionsId::Info));
}

QWidget* TFAuswertung::RechterTeil() {
  auto* rechts = new QWidget;
  rechts->setObjectName(QStringLiteral("PRechts"));
  auto* v = new QVBoxLayout(rechts);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(3);
  v->addWidget(Beschriftung(QStringLiteral("Tippauswertung"), rechts, true));

  auto* wahl = new QHBoxLayout;
  wahl->addWidget(Beschriftung(QStringLiteral("Tippschein(e) wählen"), rechts, true));
  auto* oeffnen = Knopf(QStringLiteral("BOpen"), QStringLiteral("oeffnen"), QStringLiteral("Öffnen..."), rechts);
  connect(oeffnen, &QPushButton::clicked, this, &TFAuswertung::BOpenClick);
  wahl->addWidget(oeffnen);
  auto* mehrere = Beschriftung(QStringLiteral("Es können mehrere Scheine zusammen geöffnet werden"), rechts, true);
  UmbruchImRest(mehrere);
  wahl->addWidget(mehrere, 1);
  v->addLayout(wahl);

  cbMerken_ = new QCheckBox(QStringLiteral("Datei-Auswahl merken und mit Programmstart einlesen"), rechts);
  cbMerken_->setObjectName(QStringLiteral("cbMerken"));
  cbMerken_->setChecked(true);
  v->addWidget(cbMerken_);
  // Both notes in one text, on one line where the column is wide enough.
  auto* hinweise = Beschriftung(QStringLiteral("(Das Häkchen muss vor der Auswahl gesetzt werden.) <b style=\"color: %1;\">Achtung, alte "
                                               "Einträge werden überschrieben.</b>")
                                    .arg(WarnFarbe().name()),
                                rechts);
  hinweise->setObjectName(QStringLiteral("LHinweise"));
  hinweise->setTextFormat(Qt::RichText);
  hinweise->setContentsMargins(4, 0, 0, 0);
  UmbruchImRest(hinweise);
  v->addWidget(hinweise);

  tabs_ = new Scheinreiter(rechts);
  tabs_->setObjectName(QStringLiteral("PageControl1"));
  tabs_->tabBar()->setFocusPolicy(Qt::NoFocus);
  // "Tabs schließen" and its two buttons beside the tabs.
  auto* ecke = new QWidget(tabs_);
  ecke->setObjectName(QStringLiteral("PTabsSchliessen"));
  auto* schliessen = new QHBoxLayout(ecke);
  schliessen->setContentsMargins(6, 0, 0, 0);
  schliessen->setSpacing(4);
  schliessen->addWidget(Beschriftung(QStringLiteral("Tabs schließen"), ecke));
  auto* einen = Bildknopf(QStringLiteral("BTabZu"), Symbol(QStringLiteral("tab-schliessen")),
                          QStringLiteral("Ausgewählten Tab mit Schein-Datei schließen."), ecke);
  einen->setAutoRaise(false);
  connect(einen, &QToolButton::clicked, this, &TFAuswertung::TabSchliessenClick);
  schliessen->addWidget(einen);
  auto* alle = Bildknopf(QStringLiteral("BTabsZu"), Symbol(QStringLiteral("tabs-schliessen")),
                         QStringLiteral("Alle Tabs mit den Schein-Dateien schließen."), ecke);
  alle->setAutoRaise(false);
  connect(alle, &QToolButton::clicked, this, &TFAuswertung::AlleTabsSchliessenClick);
  schliessen->addWidget(alle);
  tabs_->setCornerWidget(ecke, Qt::TopRightCorner);
  // 610 pixels at the small font, and always the room of a ticket's panel at the font in use: a
  // panel opened later needs no more than the window has from the start.
  {
    TFFrScheineN probe(preis_);
    static_cast<Scheinreiter*>(tabs_)->PlatzFuer(probe, QSize(610, 0));
  }
  v->addWidget(tabs_, 1);
  return rechts;
}

void TFAuswertung::Erzeugen() {
  Ergebnis preisFehler;
  preis_ = ::PreisJeReihe(Einstellungen(), &preisFehler);
  ErgebnisMelden(preisFehler, this);
  // Load the draw history; a read error is reported and the draws read so far stay. The selector,
  // the grid and the statistics follow the store.
  ErgebnisMelden(Ziehungen().NeuLaden(), this);
  // A change another Kelvaro makes to the history (an import on the command line) is followed like
  // an import of this one.
  Ziehungen().DateiBeobachten(true);
  // New draws (an import, a download, a typed draw, a change of another Kelvaro) check the tickets;
  // once the change is over and its own messages are shown.
  if (Ziehungen().Anzahl() > 0) bekanntBis_ = Ziehungen().Liste().back().datum;
  connect(&Ziehungen(), &TZiehungsListe::NeuGeladen, this, &TFAuswertung::NeueZiehungenMelden, Qt::QueuedConnection);
  connect(&Ziehungen(), &TZiehungsListe::ZiehungGespeichert, this, &TFAuswertung::NeueZiehungenMelden, Qt::QueuedConnection);
}

void TFAuswertung::NeueZiehungenMelden() {
  const std::vector<TGewZahlen>& liste = Ziehungen().Liste();
  const std::optional<double> vorher = std::exchange(bekanntBis_, liste.empty() ? std::nullopt : std::optional(liste.back().datum));
  // Only draws after the last one known: not the first history, not a correction, not older draws.
  if (!vorher || liste.empty() || liste.back().datum <= *vorher) return;
  // The remembered tickets and those open here, each once.
  QStringList pfade = GemerkteDateien(Einstellungen());
  for (const TFFrScheineN* p : Panels())
    if (!pfade.contains(p->Pfad())) pfade << p->Pfad();
  std::vector<std::pair<QString, Schein>> scheine;
  for (const QString& pfad : pfade)
    if (Reihenladung l = ReihenLaden(pfad); l.ok()) scheine.emplace_back(QFileInfo(pfad).completeBaseName(), std::move(*l.schein));
  if (scheine.empty()) return;
  const NeueGewinne gewinne = NeueGewinneErmitteln(scheine, liste, *vorher);
  zusammenfassung_ = gewinne.Text();
  // The desktop tells it too when the player is elsewhere.
  if (!QApplication::activeWindow()) System().Benachrichtigen(QStringLiteral("Kelvaro – neue Ziehungen"), gewinne.Kurz());
  Information(zusammenfassung_, this);
}

TFAuswertung::~TFAuswertung() { Ziehungen().DateiBeobachten(false); }

void TFAuswertung::showEvent(QShowEvent* ereignis) {
  QMainWindow::showEvent(ereignis);
  // The window has its size before it is shown (a ticket's panel is in it from the start): nothing
  // is resized after the window manager has framed it.
  Anzeigen();
}

void TFAuswertung::Anzeigen(const QStringList& befehlszeile) {
  if (angezeigt_) return;
  angezeigt_ = true;
  const Einstellungen einstellungen;
  QStringList dateien;
  auto oeffnen = [this](const QString& pfad) -> QWidget* {
    if (QFileInfo(pfad).isFile()) return DateienEinlesen(pfad);
    Information(QStringLiteral("Die mit dem Programmstart zu ladende Datei ") + QFileInfo(pfad).fileName() + CRCR +
                    QStringLiteral(" wurde nicht gefunden."),
                this);
    return nullptr;
  };
  if (einstellungen.Existiert()) {
    cbMerken_->setChecked(Schluessel::Merken.Lesen(einstellungen));
    dateien = GemerkteDateien(einstellungen);
    for (const QString& pfad : dateien) oeffnen(pfad);
  }
  // Ticket files named on the command line open like "Öffnen..." does, without changing the
  // remembered list; the last of them is shown.
  QWidget* letzter = nullptr;
  for (const QString& pfad : befehlszeile)
    if (QWidget* tab = oeffnen(pfad)) letzter = tab;
  if (letzter) tabs_->setCurrentWidget(letzter);
  const QString demo = Werte().DatenDatei(QStringLiteral("Demo-Tippschein.vnds"));
  if (dateien.isEmpty() && befehlszeile.isEmpty() && QFileInfo(demo).isFile()) DateienEinlesen(demo);
  FensterWachsen(this);
  if (Ziehungen().Anzahl() == 0) DownloadAnbieten(this);  // only where an update server is set up
}

void TFAuswertung::BOpenClick() {
  const QStringList dateien = DateiDialoge().Oeffnen(TippscheinOeffnenDialog(true), this);
  if (dateien.isEmpty()) return;
  tabs_->hide();
  if (cbMerken_->isChecked()) ErgebnisMelden(DateienMerken(Einstellungen(), dateien), this);
  QWidget* letzter = nullptr;
  for (const QString& pfad : dateien) letzter = DateienEinlesen(pfad);
  tabs_->show();
  if (letzter) tabs_->setCurrentWidget(letzter);
}

QWidget* TFAuswertung::DateienEinlesen(const QString& pfad) {
  // The ticket is read and checked first: a file that is no ticket gets no tab.
  Arbeitsstand stand;
  Reihenladung l = ImHintergrund<Reihenladung>(this, NurText(QStringLiteral("Der Tippschein wird gelesen …")), stand,
                                               [&] { return ReihenLaden(pfad, &stand); });
  if (l.abgebrochen) return nullptr;
  if (!l.ok()) {
    Fehler(l.fehler, this);
    return nullptr;
  }
  const int t = ++tabZaehler_;
  auto* tab = new QWidget;
  tab->setObjectName(QStringLiteral("Tab%1").arg(t));
  tab->setProperty("tag", t);
  auto* layout = new QVBoxLayout(tab);
  layout->setContentsMargins(2, 0, 2, 0);
  auto* panel = new TFFrScheineN(preis_, tab);
  panel->setObjectName(QStringLiteral("fr%1").arg(t));
  layout->addWidget(panel);
  tabs_->addTab(tab, QFileInfo(pfad).completeBaseName());
  // A ticket's panel comes right after the tabs, before "Schließen".
  setTabOrder(tabs_, tab);
  panel->TabFolgeSetzen();
  const QString hinweis = l.Hinweis();
  panel->Fuellen(pfad, std::move(*l.schein), ziehungen_->NeuesDatum());
  if (!hinweis.isEmpty()) Warnung(hinweis, this);
  return tab;
}

QList<TFFrScheineN*> TFAuswertung::Panels() const { return tabs_->findChildren<TFFrScheineN*>(); }

void TFAuswertung::TabSchliessenClick() {
  QWidget* tab = tabs_->currentWidget();
  if (!tab) return;
  tabs_->hide();
  tabs_->removeTab(tabs_->currentIndex());
  delete tab;
  tabs_->show();
}

void TFAuswertung::AlleTabsSchliessenClick() {
  if (tabs_->count() == 0) return;
  tabs_->hide();
  for (int i = tabs_->count() - 1; i >= 0; --i) {
    QWidget* tab = tabs_->widget(i);
    tabs_->removeTab(i);
    delete tab;
  }
  tabs_->show();
}

void TFAuswertung::closeEvent(QCloseEvent* ereignis) {
  // The close query: remember whether the opened files are to be reopened; closing goes on even
  // when the settings cannot be written.
  ErgebnisMelden(Schluessel::Merken.Schreiben(Einstellungen(), cbMerken_->isChecked()), this);
  ereignis->accept();
}
