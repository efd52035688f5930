/*
 * Builds lottery systems from chosen numbers and bankers and checks or reduces tickets loaded from
 * files. Clicks on the number field change two bit masks, zahlen_ and bank_, and ZahlenZeigen
 * repaints from them. StartClick turns the masks and the guarantee fields into a Systemauftrag,
 * starts a Systemlauf in the background run lauf_, and its Beendet signal leads to SucheBeendet.
 * That path, loading a ticket and reducing a ticket all end in ReihenZeigen, which fills tabelle_,
 * the guarantee table and the distribution chart. Sperren locks the inputs while a run is active,
 * and ergebnis_ or budgetErgebnis_ records which kind of result is shown.
 */
#include "systeme/systemfenster.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <QValueAxis>

#include "core/einstellungen.h"
#include "core/programmwerte.h"
#include "core/schein.h"
#include "core/ziehungen.h"
#include "entry/reihendatei.h"
#include "filter/filterbereich.h"
#include "systeme/reduktion.h"
#include "ui/aktionen.h"
#include "ui/dateidialoge.h"
#include "ui/fenstergroesse.h"
#include "ui/hauptknopf.h"
#include "ui/hilfedienst.h"
#include "ui/hintergrund.h"
#include "ui/meldungen.h"
#include "ui/navigation.h"
#include "ui/reihenspeichern.h"
#include "ui/skin.h"
#include "ui/tabellenansicht.h"
#include "ui/tabellenexport.h"
#include "ui/zahlenfeld.h"

namespace {
// A banker gets its own colour even though it is also chosen; ZahlKlick and "Alle abwählen" keep
// bank_ inside zahlen_, so the banker test has to come first.
QString KnopfStil(bool gewaehlt, bool bank) {
  const QRgb hintergrund = bank ? Kachelfarbe::Bank : gewaehlt ? Kachelfarbe::System : Kachelfarbe::Frei;
  return QStringLiteral("QPushButton { border: 1px solid #9fb0c0; border-radius: 2px; color: %1; background: %2; }")
      .arg(QColor(Kachelfarbe::Schrift).name(), QColor(hintergrund).name());
}
}  // namespace

Zellbild SystemTabelle::Bild(int zeile, int spalte) const {
  Zellbild b;
  const Reihe* r = ReiheAn(zeile);
  // Columns 1 to ZahlenJeReihe show the row's numbers, so column c shows element c - 1. Example:
  // with 7 in bank and a row starting with 7, column 1 turns light green. Rows that ReiheAn cannot
  // resolve and all other columns stay white.
  b.hintergrund = r && spalte >= 1 && spalte <= ZahlenJeReihe && (bank & ZahlAlsMaske((*r)[spalte - 1])) ? 0xB3FFB3u : 0xFFFFFFu;
  return b;
}

void Systemfenster::Registrieren() {
  FensterArtRegistrieren(QStringLiteral("FSysteme"), [] { return new Systemfenster; });
}

// lauf_ is made in the initialiser list because the connects below need it before any widget
// exists.
Systemfenster::Systemfenster() : QMainWindow(nullptr), lauf_(new Hintergrundlauf(this)) {
  FensterEinrichten(this, QStringLiteral("FSysteme"), QStringLiteral("Systeme"), Thema::Systeme);
  // The search's progress in the window, its result when it has ended.
  connect(lauf_, &Hintergrundlauf::Fortschritt, this, [this] {
    // The run's progress is passed straight to the bar, whose range is set to 0 to 1000 in
    // GarantieTeil.
    fortschritt_->setValue(static_cast<int>(lauf_->Stand().fortschritt.load()));
    // The interim size only appears for a full-guarantee search (Budget() is zero) and once a
    // first system exists (beste is non-zero).
    if (const std::size_t beste = suche_->BesteBisher(); beste && !suche_->Budget())
      stand_->setText(QStringLiteral("kleinstes System bisher: %1 Reihen").arg(beste));
  });
  // closeEvent removes this connection again, so a run stopped by closing never reaches
  // SucheBeendet.
  connect(lauf_, &Hintergrundlauf::Beendet, this, &Systemfenster::SucheBeendet);
  Aktionen::FensterLeiste(
      this, {AktionsId::Eingabe, AktionsId::Zufall, AktionsId::Statistik, AktionsId::NueberK, AktionsId::Kalender, AktionsId::Rechner});
  Aktionen::Lokal(AktionsId::Speichern, this, [this] {
    // The shortcut action is not disabled by Sperren, so it checks for rows itself; the button of
    // the same name depends on being disabled.
    if (!tabelle_.reihen.empty())
      TippscheinSpeichernKlick(tabelle_.reihen, QStringLiteral("Als Tippschein speichern..."), nullptr, nullptr, datei_, this);
  });
  connect(Fussleiste(this, QStringLiteral("Sch&ließen")), &QAction::triggered, this, &QWidget::close);

  auto* mitte = new QWidget;
  auto* h = new QHBoxLayout(mitte);
  h->setContentsMargins(5, 5, 5, 5);
  h->setSpacing(6);
  auto* links = new QVBoxLayout;
  links->setSpacing(6);
  links->addWidget(ZahlenTeil());
  links->addWidget(GarantieTeil());
  links->addStretch(1);
  // Wide enough for the guarantee's sentence on one line, so that the column stays low on a laptop's
  // screen.
  MindestBreite(links, fontMetrics().horizontalAdvance(QStringLiteral("der gezogenen Zahlen unter Ihren Zahlen sind")) + 30);
  h->addLayout(links);
  h->addWidget(ReihenTeil());
  h->addWidget(PruefTeil(), 1);
  setCentralWidget(new Rollflaeche(mitte, this));

  // The tab chain runs down the left column, from the mode switch through the number field and
  // guarantee fields to Start and Fertig, then into the rows grid.
  setTabOrder(zahlenWahl_, bankWahl_);
  setTabOrder(bankWahl_, feld_);
  setTabOrder(feld_, richtige_);
  setTabOrder(richtige_, wenn_);
  setTabOrder(wenn_, sekunden_);
  setTabOrder(sekunden_, budgetWahl_);
  setTabOrder(budgetWahl_, budget_);
  setTabOrder(budget_, start_);
  setTabOrder(start_, fertig_);
  setTabOrder(fertig_, raster_);

  // This paints every tile as free and writes the first selection text. Sperren(false) then turns
  // on the inputs and leaves Fertig and the output buttons off, because tabelle_ has no rows yet.
  ZahlenZeigen();
  Sperren(false);
  FensterGroesseSetzen(this, QSize(940, 560));
  AmHauptfensterZentrieren(this);
}

// The run is deleted before anything else it might still use goes away.
Systemfenster::~Systemfenster() {
  delete lauf_;  // a running search ends first
  // The grids are child widgets and are destroyed by the base class after tabelle_ and garantie_
  // are gone, so their data pointers are cleared first.
  raster_->SetzeDaten(nullptr);
  garantieRaster_->SetzeDaten(nullptr);
}

bool Systemfenster::Laeuft() const { return lauf_->Laeuft(); }

void Systemfenster::closeEvent(QCloseEvent* ereignis) {
  // A running search ends; its result is not wanted any more.
  disconnect(lauf_, &Hintergrundlauf::Beendet, this, nullptr);
  lauf_->Anhalten();
  QMainWindow::closeEvent(ereignis);
}

QWidget* Systemfenster::ZahlenTeil() {
  auto* g = new QGroupBox(QStringLiteral("Ihre Zahlen"));
  auto* v = new QVBoxLayout(g);
  v->setSpacing(3);
  auto* wahl = new QHBoxLayout;
  zahlenWahl_ = new QRadioButton(QStringLiteral("&Zahlen wählen"), g);
  zahlenWahl_->setObjectName(QStringLiteral("RZahlen"));
  bankWahl_ = new QRadioButton(QStringLiteral("&Bankzahlen wählen"), g);
  bankWahl_->setObjectName(QStringLiteral("RBank"));
  zahlenWahl_->setChecked(true);
  auto* gruppe = new QButtonGroup(g);
  gruppe->addButton(zahlenWahl_);
  gruppe->addButton(bankWahl_);
  wahl->addWidget(zahlenWahl_);
  wahl->addWidget(bankWahl_);
  wahl->addStretch(1);
  v->addLayout(wahl);
  // The factory makes one bold button per number, named BSys<n> so each can be found by name.
  feld_ = new Zahlenfeld(
      {24, 20, 25, 20, 1, 1},
      [](int n, QWidget* eltern) {
        auto* b = new QPushButton(QString::number(n), eltern);
        b->setObjectName(QStringLiteral("BSys%1").arg(n));
        b->setFont(Fett(b->font()));
        return b;
      },
      g);
  feld_->setObjectName(QStringLiteral("PZahlen"));
  feld_->Benennen(QStringLiteral("Ihre Zahlen"));
  connect(feld_, &Zahlenfeld::Geklickt, this, &Systemfenster::ZahlKlick);
  // "Alle abwählen" beside the numbers, at their foot.
  auto* leeren = new QPushButton(Symbol(QStringLiteral("leeren")), QStringLiteral("&Alle abwählen"), g);
  leeren->setObjectName(QStringLiteral("BLeeren"));
  // Sperren does not lock this button, so it tests for a running search itself; it clears chosen
  // numbers and bankers together.
  connect(leeren, &QPushButton::clicked, this, [this] {
    if (Laeuft()) return;
    zahlen_ = bank_ = 0;
    ZahlenZeigen();
  });
  auto* zahlenZeile = new QHBoxLayout;
  zahlenZeile->addWidget(feld_, 0, Qt::AlignLeft);
  zahlenZeile->addStretch(1);
  zahlenZeile->addWidget(leeren, 0, Qt::AlignBottom);
  v->addLayout(zahlenZeile);
  auswahl_ = new QLabel(g);
  auswahl_->setObjectName(QStringLiteral("LAuswahl"));
  auswahl_->setWordWrap(true);
  auswahl_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Room for two lines from the start: a longer text does not move what is below it.
  auswahl_->setMinimumHeight(2 * auswahl_->fontMetrics().lineSpacing());
  v->addWidget(auswahl_);
  return g;
}

QWidget* Systemfenster::GarantieTeil() {
  auto* g = new QGroupBox(QStringLiteral("Garantie"));
  auto* raster = new QGridLayout(g);
  raster->setVerticalSpacing(4);
  richtige_ = new QComboBox(g);
  richtige_->setObjectName(QStringLiteral("CRichtige"));
  // Each item's data is the number of correct numbers, 2 to 4; index 1 selects 3 as the default.
  for (int t = 2; t <= 4; ++t) richtige_->addItem(QString::number(t), t);
  richtige_->setCurrentIndex(1);
  wenn_ = new QComboBox(g);
  wenn_->setObjectName(QStringLiteral("CWenn"));
  auto* lRichtige = new QLabel(QStringLiteral("&Richtige,"), g);
  lRichtige->setBuddy(richtige_);
  auto* lWenn = new QLabel(QStringLiteral("&wenn"), g);
  lWenn->setBuddy(wenn_);
  auto* zeile1 = new QHBoxLayout;
  zeile1->setSpacing(6);
  zeile1->addWidget(richtige_);
  zeile1->addWidget(lRichtige);
  zeile1->addWidget(lWenn);
  zeile1->addWidget(wenn_);
  zeile1->addStretch(1);
  raster->addLayout(zeile1, 0, 0, 1, 2);
  raster->addWidget(Beschriftung(QStringLiteral("der gezogenen Zahlen unter Ihren Zahlen sind"), g, false, true), 1, 0, 1, 2);
  auto* lZeit = new QLabel(QStringLiteral("&Suchzeit:"), g);
  sekunden_ = new QSpinBox(g);
  sekunden_->setObjectName(QStringLiteral("ESekunden"));
  // The search time is given in seconds, from 1 to 600, and StartClick and ScheinVerkleinern turn
  // it into milliseconds.
  sekunden_->setRange(1, 600);
  sekunden_->setValue(10);
  sekunden_->setSuffix(QStringLiteral(" s"));
  lZeit->setBuddy(sekunden_);
  // A budget instead of the full guarantee: at most R rows that serve as many groups as they can.
  budgetWahl_ = new QCheckBox(QStringLiteral("h&öchstens"), g);
  budgetWahl_->setObjectName(QStringLiteral("CBudget"));
  budgetWahl_->setToolTip(
      QStringLiteral("Statt der vollen Garantie: höchstens so viele Reihen, die möglichst viele Gruppen Ihrer Zahlen abdecken"));
  budget_ = new QSpinBox(g);
  budget_->setObjectName(QStringLiteral("EBudget"));
  budget_->setRange(1, 9999);  // a budget, not a full system: the field stays narrow beside the time
  budget_->setValue(20);
  budget_->setGroupSeparatorShown(true);
  budget_->setSuffix(QStringLiteral(" Reihen"));
  budget_->setAccessibleName(QStringLiteral("höchstens so viele Reihen"));
  // The budget field starts off; a toggle of the check box re-runs Sperren with the current run
  // state, which turns it on only when no search is running.
  budget_->setEnabled(false);
  connect(budgetWahl_, &QCheckBox::toggled, this, [this] { Sperren(Laeuft()); });
  auto* zeitZeile = new QHBoxLayout;
  zeitZeile->setSpacing(3);
  zeitZeile->addWidget(sekunden_);
  zeitZeile->addWidget(budgetWahl_);
  zeitZeile->addWidget(budget_);
  zeitZeile->addStretch(1);
  raster->addWidget(lZeit, 2, 0);
  raster->addLayout(zeitZeile, 2, 1);
  start_ = new QPushButton(Symbol(QStringLiteral("start")), QStringLiteral("S&tart"), g);
  start_->setObjectName(QStringLiteral("BStart"));
  connect(start_, &QPushButton::clicked, this, &Systemfenster::StartClick);
  HauptknopfSetzen(this, start_);
  fertig_ = new QPushButton(QStringLiteral("&Fertig"), g);
  fertig_->setObjectName(QStringLiteral("BFertig"));
  fertig_->setToolTip(QStringLiteral("Beendet die Suche und behält das kleinste System bis jetzt"));
  connect(fertig_, &QPushButton::clicked, this, &Systemfenster::FertigClick);
  // The filters the system's rows must pass, in the same dialog as beside the random tips; the
  // system covers what such rows can cover.
  auto* bFilter = new QPushButton(Symbol(QStringLiteral("suchen")), QStringLiteral("F&ilter..."), g);
  bFilter->setObjectName(QStringLiteral("BFilter"));
  bFilter->setToolTip(QStringLiteral("Nur Reihen, die diese Filter bestehen, kommen ins System"));
  connect(bFilter, &QPushButton::clicked, this, &Systemfenster::FilterClick);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addWidget(start_);
  knoepfe->addWidget(fertig_);
  knoepfe->addWidget(bFilter);
  raster->addLayout(knoepfe, 3, 0, 1, 2);
  fortschritt_ = new QProgressBar(g);
  fortschritt_->setObjectName(QStringLiteral("PSuche"));
  fortschritt_->setRange(0, 1000);
  fortschritt_->setValue(0);
  fortschritt_->setTextVisible(false);
  raster->addWidget(fortschritt_, 4, 0, 1, 2);
  filterText_ = new QLabel(QStringLiteral("Filter: keine"), g);
  filterText_->setObjectName(QStringLiteral("LFilter"));
  filterText_->setWordWrap(true);
  filterText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // filterText_ is placed in grid row 6, below stand_ in row 5, although it is created first; the
  // grid rows, not the order of creation, fix the layout.
  filterText_->setMinimumHeight(2 * filterText_->fontMetrics().lineSpacing());  // room for the count from the start
  raster->addWidget(filterText_, 6, 0, 1, 2);
  stand_ = new QLabel(g);
  stand_->setObjectName(QStringLiteral("LStand"));
  stand_->setWordWrap(true);
  stand_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  stand_->setMinimumHeight(2 * stand_->fontMetrics().lineSpacing());
  raster->addWidget(stand_, 5, 0, 1, 2);
  // The "wenn" list depends on the chosen t, so it is rebuilt before ZahlenZeigen checks the order
  // with both values.
  connect(richtige_, &QComboBox::currentIndexChanged, this, [this] {
    WennAnpassen();
    ZahlenZeigen();
  });
  connect(wenn_, &QComboBox::currentIndexChanged, this, [this] { ZahlenZeigen(); });
  // The first fill happens while wenn_ is still empty: alt reads as 0, so max(alt, t) picks 3, and
  // the list holds 3, 4 and 5.
  WennAnpassen();
  return g;
}

// Copy, save, CSV, Excel and main-window buttons go into ausgabeKnoepfe_, so Sperren and
// ReihenZeigen enable them only when rows exist and no search runs. The two load buttons stay
// enabled, and their handlers check Laeuft.
QWidget* Systemfenster::ReihenTeil() {
  auto* panel = new QFrame;
  panel->setFrameShape(QFrame::StyledPanel);
  auto* v = new QVBoxLayout(panel);
  v->setContentsMargins(4, 4, 4, 4);
  v->setSpacing(3);
  titel_ = FettesLabel(QStringLiteral("Reihen"), panel);
  titel_->setObjectName(QStringLiteral("LReihen"));
  v->addWidget(titel_);
  raster_ = new TabellenAnsicht(panel);
  raster_->setObjectName(QStringLiteral("GSystem"));
  raster_->setAccessibleName(QStringLiteral("Reihen des Systems"));
  raster_->SetzeZeilenHoehe(16);
  raster_->SetzeDaten(&tabelle_);
  raster_->SetzeSpaltenBreiten({40, 30, 30, 30, 30, 30});
  // The vertical scroll bar is always shown and the width is fixed from the size hint, so the grid
  // keeps its width when rows arrive.
  raster_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  raster_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  raster_->setFixedWidth(raster_->sizeHint().width());
  v->addWidget(raster_, 1);
  datei_ = new QLabel(panel);
  datei_->setObjectName(QStringLiteral("LDatei"));
  datei_->setWordWrap(true);
  v->addWidget(datei_);
  // The helper captures panel and v by reference and is only used while this method runs.
  auto knopf = [&](const char* name, const char* symbol, const QString& text, void (Systemfenster::*was)()) {
    auto* b = new QPushButton(Symbol(QString::fromLatin1(symbol)), text, panel);
    b->setObjectName(QString::fromLatin1(name));
    connect(b, &QPushButton::clicked, this, was);
    v->addWidget(b);
    ausgabeKnoepfe_ << b;
    return b;
  };
  knopf("BKopieren", "einfuegen", QStringLiteral("&Kopieren"), &Systemfenster::KopierenClick);
  auto* speichern = new QPushButton(Symbol(QStringLiteral("speichern")), QStringLiteral("Als Tippschein s&peichern..."), panel);
  speichern->setObjectName(QStringLiteral("BSave"));
  connect(speichern, &QPushButton::clicked, this, [this] {
    TippscheinSpeichernKlick(tabelle_.reihen, QStringLiteral("Als Tippschein speichern..."), nullptr, nullptr, datei_, this);
  });
  v->addWidget(speichern);
  ausgabeKnoepfe_ << speichern;
  auto* csv = new QPushButton(Symbol(QStringLiteral("export")), QStringLiteral("Im &CSV-Format speichern..."), panel);
  csv->setObjectName(QStringLiteral("BCsv"));
  connect(csv, &QPushButton::clicked, this, [this] { CsvSpeichernKlick(tabelle_.reihen, datei_, this); });
  v->addWidget(csv);
  ausgabeKnoepfe_ << csv;
  auto* excel = new QPushButton(Symbol(QStringLiteral("tabelle")), QStringLiteral("Excel- Export"), panel);
  excel->setObjectName(QStringLiteral("BExcel"));
  connect(excel, &QPushButton::clicked, this, [this] { ExcelExportKlick(tabelle_.reihen, this); });
  v->addWidget(excel);
  ausgabeKnoepfe_ << excel;
  knopf("BHauptfenster", "oeffnen", QStringLiteral("Im &Hauptfenster öffnen"), &Systemfenster::HauptfensterClick);
  auto* laden = new QPushButton(Symbol(QStringLiteral("oeffnen")), QStringLiteral("Schein la&den und prüfen..."), panel);
  laden->setObjectName(QStringLiteral("BLaden"));
  laden->setToolTip(QStringLiteral("Garantie und Gewinnverteilung eines Tippscheins oder einer CSV-Datei zeigen"));
  connect(laden, &QPushButton::clicked, this, &Systemfenster::LadenClick);
  v->addWidget(laden);
  auto* reduzieren = new QPushButton(Symbol(QStringLiteral("oeffnen")), QStringLiteral("Schein laden und r&eduzieren..."), panel);
  reduzieren->setObjectName(QStringLiteral("BReduzieren"));
  reduzieren->setToolTip(
      QStringLiteral("Reihen eines Tippscheins entfernen, ohne einen Gewinn ab der gewählten Zahl Richtiger zu verlieren"));
  connect(reduzieren, &QPushButton::clicked, this, &Systemfenster::ReduzierenClick);
  v->addWidget(reduzieren);
  return panel;
}

QWidget* Systemfenster::PruefTeil() {
  auto* spalte = new QWidget;
  auto* v = new QVBoxLayout(spalte);
  v->setContentsMargins(0, 0, 0, 0);
  beweis_ = Beschriftung(QString(), spalte, false, true);
  beweis_->setObjectName(QStringLiteral("LBeweis"));
  beweis_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Room for the proof and the size from the start: the tables below do not move when they come.
  beweis_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The minimum height holds three lines of text.
  beweis_->setMinimumHeight(3 * beweis_->fontMetrics().lineSpacing());
  v->addWidget(beweis_);
  groesse_ = Beschriftung(QString(), spalte, true, true);
  groesse_->setObjectName(QStringLiteral("LGroesse"));
  groesse_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  groesse_->setMinimumHeight(2 * groesse_->fontMetrics().lineSpacing());
  v->addWidget(groesse_);
  reiter_ = new QTabWidget(spalte);
  reiter_->setObjectName(QStringLiteral("TPruefung"));
  auto* garantie = new QWidget;
  auto* gv = new QVBoxLayout(garantie);
  garantieText_ = Beschriftung(QStringLiteral("Noch keine Reihen."), garantie, false, true);
  garantieText_->setObjectName(QStringLiteral("LGarantie"));
  gv->addWidget(garantieText_);
  garantieRaster_ = new TabellenAnsicht(garantie);
  garantieRaster_->setObjectName(QStringLiteral("GGarantie"));
  garantieRaster_->setAccessibleName(QStringLiteral("Garantie"));
  garantieRaster_->SetzeDaten(&garantie_);
  garantieRaster_->SetzeSpaltenBreiten({60, 60, 44, 62, 62, 62});
  garantieRaster_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The minimum width is the grid's size hint, so all six columns fit side by side.
  garantieRaster_->setMinimumWidth(garantieRaster_->sizeHint().width());  // all six columns side by side
  gv->addWidget(garantieRaster_, 1);
  reiter_->addTab(garantie, QStringLiteral("&Garantie"));
  auto* verteilung = new QWidget;
  auto* vv = new QVBoxLayout(verteilung);
  verteilungText_ = Beschriftung(QStringLiteral("Noch keine Reihen."), verteilung, false, true);
  verteilungText_->setObjectName(QStringLiteral("LVerteilung"));
  verteilungText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  vv->addWidget(verteilungText_);
  diagramm_ = new QChartView(verteilung);
  diagramm_->setAccessibleName(QStringLiteral("Diagramm: Gewinnverteilung über alle möglichen Ziehungen"));
  diagramm_->setObjectName(QStringLiteral("DVerteilung"));
  diagramm_->setRenderHint(QPainter::Antialiasing);
  diagramm_->setMinimumHeight(150);
  vv->addWidget(diagramm_, 1);
  reiter_->addTab(verteilung, QStringLiteral("Gewinn&verteilung"));
  v->addWidget(reiter_, 1);
  MindestBreite(v, 330);
  return spalte;
}

// The dialog reports the chosen set through the callback, and FilterSetzen stores it and updates
// the label.
void Systemfenster::FilterClick() {
  FilterDialogZeigen(filterDialog_, filter_, this, [this](const Filtersatz& f) { FilterSetzen(f); });
}

void Systemfenster::FilterSetzen(const Filtersatz& f) {
  filter_ = f;
  // The count in the panel (two lines at most), the filters themselves in the tool tip.
  const std::vector<std::uint64_t> durchlass = f.Leer() ? std::vector<std::uint64_t>{} : FilterDurchlass(f);
  filterText_->setText(f.Leer() ? QStringLiteral("Filter: keine")
                                : QStringLiteral("Filter: %1 von %2 Reihen bestehen sie")
                                      .arg(QLocale().toString(static_cast<qulonglong>(ZaehleBits(durchlass))),
                                           QLocale().toString(static_cast<qulonglong>(AlleReihenAnzahl))));
  filterText_->setToolTip(f.Leer() ? QString() : FilterZeile(f, durchlass));
}

// Rebuilds the "wenn" choices as m = t to 5 and keeps the old m when it is still allowed, else
// takes t. Example: t = 3 with m = 5 keeps 5; a switch to t = 4 with m = 3 gives items 4 and 5 and
// selects 4. If findData finds nothing, index 0 is used.
void Systemfenster::WennAnpassen() {
  const int t = richtige_->currentData().toInt();
  const int alt = wenn_->currentData().toInt();
  // The blocker stops clear and addItem from firing ZahlenZeigen halfway through; the richtige_
  // handler calls ZahlenZeigen once afterwards.
  QSignalBlocker sperre(wenn_);
  wenn_->clear();
  for (int m = t; m <= 5; ++m) wenn_->addItem(QString::number(m), m);
  wenn_->setCurrentIndex(std::max(0, wenn_->findData(std::max(alt, t))));
}

void Systemfenster::ZahlKlick(int n) {
  if (Laeuft() || n < 1 || n > MaxZahl) return;
  const Maske z = ZahlAlsMaske(n);
  if (bankWahl_->isChecked()) {
    // A banker is one of the player's numbers; a second click makes it an ordinary number again.
    bank_ ^= z;
    zahlen_ |= z;
  } else {
    // In number mode a second click removes the number, and the & removes its banker too. Example:
    // 7 as a banker, click 7 in number mode, and 7 leaves both masks.
    zahlen_ ^= z;
    bank_ &= zahlen_;
  }
  ZahlenZeigen();
}

// Each tile's colour and its spoken state come from the two masks. The full-system size appears
// only from six numbers on and with at most four bankers. The order check only runs from six
// numbers on, and its message is added to the same sentence.
void Systemfenster::ZahlenZeigen() {
  for (int n = 1; n <= MaxZahl; ++n) {
    const bool gewaehlt = (zahlen_ & ZahlAlsMaske(n)) != 0, bank = (bank_ & ZahlAlsMaske(n)) != 0;
    if (auto* b = feld_->Knopf(n)) b->setStyleSheet(KnopfStil(gewaehlt, bank));
    feld_->Zustand(n, bank ? QStringLiteral("gewählt, Bankzahl") : gewaehlt ? QStringLiteral("gewählt") : QString());
  }
  const int v = std::popcount(zahlen_), b = std::popcount(bank_);
  QString text = QStringLiteral("%1 Zahlen gewählt").arg(v);
  // Gives text such as "8 Zahlen gewählt, davon 2 Bankzahlen" before the optional parts.
  if (b > 0) text += b == 1 ? QStringLiteral(", davon 1 Bankzahl") : QStringLiteral(", davon %1 Bankzahlen").arg(b);
  if (v >= 6 && b <= 4)
    text += QStringLiteral("; Vollsystem: %1 Reihen").arg(QLocale().toString(static_cast<qulonglong>(Vollsystem(v, b))));
  if (v >= 6)
    if (const auto fehler = AuftragPruefen(Auftrag())) text += QStringLiteral(". ") + *fehler;
  auswahl_->setText(text + QLatin1Char('.'));
}

void Systemfenster::Sperren(bool laeuft) {
  feld_->setEnabled(!laeuft);
  zahlenWahl_->setEnabled(!laeuft);
  bankWahl_->setEnabled(!laeuft);
  richtige_->setEnabled(!laeuft);
  wenn_->setEnabled(!laeuft);
  sekunden_->setEnabled(!laeuft);
  budgetWahl_->setEnabled(!laeuft);
  // The budget field needs both an idle window and a ticked check box.
  budget_->setEnabled(!laeuft && budgetWahl_->isChecked());
  start_->setEnabled(!laeuft);
  fertig_->setEnabled(laeuft);
  // Output buttons need rows as well as an idle window.
  for (QAbstractButton* b : ausgabeKnoepfe_) b->setEnabled(!laeuft && !tabelle_.reihen.empty());
}

// Only numbers, bankers, t and m; StartClick adds the search time, seed, filter and budget after
// the check.
Systemauftrag Systemfenster::Auftrag() const {
  Systemauftrag a;
  a.zahlen = zahlen_;
  a.bank = bank_;
  a.t = richtige_->currentData().toInt();
  a.m = wenn_->currentData().toInt();
  return a;
}

// The order is: check the order, then set time, filter and seed, then deal with the budget. Any
// failed check shows a message and starts nothing.
void Systemfenster::StartClick() {
  if (Laeuft()) return;
  Systemauftrag a = Auftrag();
  if (const auto fehler = AuftragPruefen(a)) {
    Information(*fehler, this);
    return;
  }
  a.suche.millisekunden = 1000LL * sekunden_->value();
  if (!filter_.Leer()) a.erlaubt = FilterDurchlass(filter_);
  // The seed is the current time in milliseconds, so repeated starts with the same inputs search
  // differently.
  a.suche.saat = static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch());
  // A budget of 0 means a full-guarantee search; the spin box's minimum of 1 makes any ticked
  // budget non-zero.
  const std::size_t budget = budgetWahl_->isChecked() ? static_cast<std::size_t>(budget_->value()) : 0;
  if (budget > 0) {
    if (!filter_.Leer()) {
      Information(QStringLiteral("Ein System für höchstens %1 Reihen wählt aus allen Reihen Ihrer Zahlen; die Filter gelten dafür nicht.")
                      .arg(QLocale().toString(budget_->value())),
                  this);
      // A budget system picks from all rows of the numbers, so the filter's row set is dropped
      // after the player is told.
      a.erlaubt.clear();
    }
    if (const QString fehler = BudgetPruefen(a, budget); !fehler.isEmpty()) {
      Information(fehler, this);
      return;
    }
  }
  // This replaces the previous Systemlauf, which cannot be in use because Laeuft() was false at
  // the top. suche_ stays alive after the run so that SucheBeendet and the progress handler can
  // read it.
  suche_ = std::make_unique<Systemlauf>(std::move(a), budget);
  fortschritt_->setValue(0);
  stand_->setText(QStringLiteral("Die Suche läuft …"));
  Sperren(true);
  lauf_->Starten([suche = suche_.get()](Arbeitsstand& stand) { suche->Ausfuehren(stand); });
}

void Systemfenster::FertigClick() { lauf_->Anhalten(); }

// A count of 0 or less only unticks the box and leaves the old value in the field.
void Systemfenster::BudgetSetzen(int reihen) {
  budgetWahl_->setChecked(reihen > 0);
  if (reihen > 0) budget_->setValue(reihen);
}

// Sets the bar to full and shows one of two result kinds. Exactly one of budgetErgebnis_ and
// ergebnis_ is kept, and HauptfensterClick names its file by it.
void Systemfenster::SucheBeendet() {
  fortschritt_->setValue(1000);
  const Systemauftrag& a = suche_->Auftrag();
  if (const std::size_t budget = suche_->Budget()) {
    const Budgetergebnis& b = suche_->Budgetsystem();
    ergebnis_.reset();
    budgetErgebnis_ = b;
    tabelle_.bank = a.bank;
    stand_->setText(
        QStringLiteral("Gefunden in %1 s (einfache gierige Wahl: %2 %).")
            .arg(QLocale().toString(b.sekunden, 'f', 1),
                 QLocale().toString(
                     b.beweis.geprueft ? 100.0 * static_cast<double>(b.gierig) / static_cast<double>(b.beweis.geprueft) : 0.0, 'f', 1)));
    beweis_->setText(QStringLiteral("System für höchstens %1 Reihen: %2.")
                         .arg(QLocale().toString(static_cast<qulonglong>(budget)), AbdeckungsText(b, a.t, a.m, std::popcount(a.zahlen))));
    groesse_->setText(BudgetGroessenZeile(b, a, budget));
    ReihenZeigen(b.reihen, a.zahlen, QStringLiteral("Budget-System: %1 Reihen").arg(b.reihen.size()));
    Sperren(false);
    emit Fertig();
    return;
  }
  const Systemergebnis& e = suche_->Ergebnis();
  ergebnis_ = e;
  budgetErgebnis_.reset();
  tabelle_.bank = a.bank;
  // The second arg fills %2 with the size of the greedy starting system.
  stand_->setText(QStringLiteral("Gefunden in %1 s (Anfang: %2 Reihen).").arg(QLocale().toString(e.sekunden, 'f', 1)).arg(e.gierig));
  beweis_->setText(SystemBeweisZeile(e, a));
  groesse_->setText(SystemGroessenZeile(e, a));
  ReihenZeigen(e.reihen, a.zahlen, QStringLiteral("Reduziertes System: %1 Reihen").arg(e.reihen.size()));
  Sperren(false);
  emit Fertig();
}

// reihen is taken by value: one copy goes to tabelle_ for the grid, the other is moved into the
// background check.
void Systemfenster::ReihenZeigen(std::vector<Reihe> reihen, Maske ueber, const QString& woher) {
  tabelle_.reihen = reihen;
  raster_->Neu();
  titel_->setText(woher);
  // Clearing the file label removes an old "saved in" or "copied" note that belonged to earlier
  // rows.
  datei_->clear();
  // The guarantee over the numbers, the wins over every draw and over the history: beside the
  // window, a ticket may hold many rows.
  const std::vector<TGewZahlen> historie = Ziehungen().Liste();
  const float preis = PreisLesen(Einstellungen());
  Arbeitsstand stand;
  // ImHintergrund returns the finished Reihenbefund, and the guarantee table, text and chart are
  // all built from it.
  const Reihenbefund befund = ImHintergrund<Reihenbefund>(this, NurText(QStringLiteral("Die Reihen werden geprüft …")), stand,
                                                          [&] { return ReihenBefinden(std::move(reihen), ueber, historie, preis); });
  garantie_.zeilen = befund.garantie;
  garantieRaster_->Neu();
  garantieText_->setText(GarantieEinleitung(befund));
  verteilung_ = befund.verteilung;
  VerteilungZeigen(befund);
  // A search may still be flagged as running when this is reached, so the buttons are decided here
  // rather than by a later Sperren.
  for (QAbstractButton* b : ausgabeKnoepfe_) b->setEnabled(!Laeuft() && !tabelle_.reihen.empty());
  FensterWachsen(this);  // the proof and the distribution may need more room at the player's font
}

void Systemfenster::VerteilungZeigen(const Reihenbefund& befund) {
  const Gewinnverteilung& g = befund.verteilung;
  const double n = static_cast<double>(g.ziehungen);
  verteilungText_->setText(VerteilungText(befund));

  // The share of draws in which exactly w rows win, w = 1.. (no win is the rest).
  auto* chart = new QChart;
  chart->setTitle(QStringLiteral("Anteil der Ziehungen (%) nach Zahl der Gewinnreihen"));
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->legend()->hide();
  // Axis labels with a decimal comma, as every other number in the window.
  chart->setLocale(QLocale(QLocale::German, QLocale::Germany));
  chart->setLocalizeNumbers(true);
  auto* satz = new QBarSet(QStringLiteral("Anteil der Ziehungen"));
  QStringList kategorien;
  double hoechste = 0;
  const std::size_t bis = std::min<std::size_t>(g.nachGewinnreihen.size(), 9);  // 1..8, then the rest together
  for (std::size_t w = 1; w < bis; ++w) {
    const double anteil = 100.0 * static_cast<double>(g.nachGewinnreihen[w]) / n;
    satz->append(anteil);
    hoechste = std::max(hoechste, anteil);
    kategorien << QString::number(w);
  }
  if (g.nachGewinnreihen.size() > bis) {
    std::uint64_t rest = 0;
    for (std::size_t w = bis; w < g.nachGewinnreihen.size(); ++w) rest += g.nachGewinnreihen[w];
    satz->append(100.0 * static_cast<double>(rest) / n);
    kategorien << QStringLiteral("%1+").arg(bis);
  }
  auto* reihe = new QBarSeries;
  reihe->append(satz);
  chart->addSeries(reihe);
  auto* x = new QBarCategoryAxis;
  // With no bars the axis still gets a single dash category.
  x->append(kategorien.isEmpty() ? QStringList{QStringLiteral("–")} : kategorien);
  x->setTitleText(QStringLiteral("gewinnende Reihen"));
  chart->addAxis(x, Qt::AlignBottom);
  reihe->attachAxis(x);
  auto* y = new QValueAxis;
  // The axis has 10 % headroom above the highest bar and goes up to at least 1; for example, 42 %
  // gives 46,2 before applyNiceNumbers rounds it.
  y->setRange(0, std::max(1.0, hoechste * 1.1));
  y->applyNiceNumbers();  // ticks at round shares
  y->setLabelFormat(QStringLiteral("%.1f"));
  y->setTitleText(QStringLiteral("%"));
  chart->addAxis(y, Qt::AlignLeft);
  reihe->attachAxis(y);
  // setChart releases the previous chart without deleting it, so the old one is deleted here after
  // the swap.
  QChart* alt = diagramm_->chart();
  diagramm_->setChart(chart);
  delete alt;
}

// Reads a ticket or CSV file in the background. If the read is cancelled, fails, or finds no rows,
// it returns a default-constructed Reihenladung instead of l. A cancel is silent, and the other
// two cases show an error naming the file.
Reihenladung Systemfenster::ReihenEinlesen(const QString& pfad) {
  Arbeitsstand stand;
  Reihenladung l = ImHintergrund<Reihenladung>(this, NurText(QStringLiteral("Die Reihen werden gelesen …")), stand,
                                               [&] { return ReihenLaden(pfad, &stand); });
  if (l.abgebrochen) return {};
  if (!l.ok() || l.schein->reihen.empty()) {
    Fehler(l.ok() ? QStringLiteral("In %1 steht keine Reihe.").arg(QFileInfo(pfad).fileName()) : l.fehler, this);
    return {};
  }
  return l;
}

void Systemfenster::ScheinLaden(const QString& pfad) {
  if (Laeuft()) return;
  const Reihenladung l = ReihenEinlesen(pfad);
  if (!l.ok()) return;
  ergebnis_.reset();
  budgetErgebnis_.reset();
  // Loaded rows have no bankers, so no cell turns green; the guarantee is judged over the numbers
  // that occur in the rows.
  tabelle_.bank = 0;
  beweis_->setText(QStringLiteral("Geprüft: %1 (%2 Reihen).").arg(QFileInfo(pfad).fileName()).arg(l.schein->reihen.size()));
  groesse_->clear();
  ReihenZeigen(l.schein->reihen, ZahlenDerReihen(l.schein->reihen), QFileInfo(pfad).fileName());
  // The load's note is shown after the rows, as a warning that does not stop anything.
  if (const QString hinweis = l.Hinweis(); !hinweis.isEmpty()) Warnung(hinweis, this);
  emit Fertig();
}

QString Systemfenster::ScheinWaehlen(const QString& titel) {
  DateiDialog d;
  d.titel = titel;
  // Pairs of label and pattern separated by "|", for tickets and CSV files and for all files; only
  // the first chosen file is used.
  d.filter = QStringLiteral("Tippscheine und Reihen (*.vnds, *.csv)|*.vnds;*.csv|Alle Dateien|*");
  d.startOrdner = Werte().datenOrdner;
  const QStringList dateien = DateiDialoge().Oeffnen(d, this);
  return dateien.isEmpty() ? QString() : dateien.front();
}

void Systemfenster::LadenClick() {
  if (const QString pfad = ScheinWaehlen(QStringLiteral("Schein laden und prüfen")); !pfad.isEmpty()) ScheinLaden(pfad);
}

void Systemfenster::ScheinVerkleinern(const QString& pfad, int richtige) {
  if (Laeuft()) return;
  // A positive count selects that number of correct numbers first, so the reduction and the
  // guarantee use it; an unknown value falls back to the first item.
  if (richtige > 0) richtige_->setCurrentIndex(std::max(0, richtige_->findData(richtige)));
  const Reihenladung l = ReihenEinlesen(pfad);
  if (!l.ok()) return;
  if (const QString hinweis = l.Hinweis(); !hinweis.isEmpty()) Warnung(hinweis, this);
  Reduktionsauftrag auftrag;
  auftrag.reihen = l.schein->reihen;
  auftrag.t = richtige_->currentData().toInt();
  auftrag.suche.millisekunden = 1000LL * sekunden_->value();
  auftrag.suche.saat = static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch());
  if (const QString fehler = ReduktionPruefen(auftrag); !fehler.isEmpty()) {
    Information(fehler, this);
    return;
  }
  // "Abbrechen" ends the search early: the smallest ticket so far is still proven and shown.
  Arbeitsstand stand;
  // Progress is given in thousandths: the callback's share of 0.25 becomes 250 of gesamt 1000.
  stand.gesamt = 1000;
  // The abort flag is shared with the dialog's cancel, so the reduction stops early and keeps the
  // smallest ticket found so far.
  auftrag.suche.abbrechen = &stand.abbrechen;
  auftrag.suche.fortschritt = [&stand](std::size_t, double anteil) { stand.fortschritt = static_cast<std::int64_t>(anteil * 1000); };
  // stand and auftrag live in this frame while ImHintergrund computes the result they are captured
  // in.
  const Reduktionsergebnis e =
      ImHintergrund<Reduktionsergebnis>(this, NurText(QStringLiteral("%1 wird reduziert …").arg(QFileInfo(pfad).fileName())), stand,
                                        [&] { return ScheinReduzieren(auftrag); });
  ergebnis_.reset();
  budgetErgebnis_.reset();
  tabelle_.bank = 0;
  beweis_->setText(ReduktionText(e, auftrag.t, static_cast<double>(PreisLesen(Einstellungen()))));
  // e.einzeln is the size reached by removing rows one at a time, shown next to the result of the
  // search.
  groesse_->setText(
      QStringLiteral("Reihe für Reihe entfernt blieben %1 Reihen.").arg(QLocale().toString(static_cast<qulonglong>(e.einzeln))));
  ReihenZeigen(e.reihen, ZahlenDerReihen(e.reihen),
               QStringLiteral("%1 reduziert: %2 Reihen")
                   .arg(QFileInfo(pfad).fileName(), QLocale().toString(static_cast<qulonglong>(e.reihen.size()))));
  emit Fertig();
}

void Systemfenster::ReduzierenClick() {
  if (const QString pfad = ScheinWaehlen(QStringLiteral("Schein laden und reduzieren")); !pfad.isEmpty()) ScheinVerkleinern(pfad);
}

void Systemfenster::KopierenClick() {
  QStringList zeilen;
  // One row per line, ending with a newline, in the form given by Reihe::Text.
  for (const Reihe& r : tabelle_.reihen) zeilen << r.Text();
  QApplication::clipboard()->setText(zeilen.join(QLatin1Char('\n')) + QLatin1Char('\n'));
  datei_->setText(QStringLiteral("%1 Reihen in die Zwischenablage kopiert.").arg(zeilen.size()));
}

void Systemfenster::HauptfensterClick() {
  if (tabelle_.reihen.empty()) return;
  // The main window shows tickets from files: the system is kept as a ticket in the data folder.
  const QString name =
      ergebnis_ ? QStringLiteral("System %1 Zahlen %2 wenn %3.vnds")
                      .arg(std::popcount(zahlen_))
                      .arg(richtige_->currentData().toInt())
                      .arg(wenn_->currentData().toInt())
      : budgetErgebnis_
          ? QStringLiteral("System %1 Zahlen höchstens %2 Reihen.vnds").arg(std::popcount(zahlen_)).arg(budgetErgebnis_->reihen.size())
          : QStringLiteral("Geprüfte Reihen.vnds");
  const QString pfad = Werte().DatenDatei(name);
  Schein schein;
  schein.reihen = tabelle_.reihen;
  // If writing fails, ErgebnisMelden reports it and the main window is not asked to open the file.
  if (!ErgebnisMelden(ScheinSchreiben(schein, pfad), this)) return;
  datei_->setText(GespeichertIn(pfad));
  Aktionen::MitDateiAusloesen(AktionsId::ScheinImHauptfenster, pfad);
}
