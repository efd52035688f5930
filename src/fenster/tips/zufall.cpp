/*
 * Random lottery rows generator window: the user enters how many rows to draw, chooses bankers,
 * quota killers and favourites on three number panels, may set filters, and starts the draw. The
 * selection lives in auswahl_ and is read everywhere: button colours and visibility, the result
 * table's cell colours, the colours of the per-number count grid, and the generator itself.
 * BGlueckClick runs the generator beside the window through ImHintergrund and replaces ergebnis_
 * only when a run completes without rejection. The rows can then be saved as a ticket, as CSV or
 * exported to a spreadsheet. The count and the three groups are read from the settings on first
 * show and written back on close.
 */
#include "zufall.h"

#include <climits>

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/einstellungen.h"
#include "core/programmwerte.h"
#include "core/schein.h"
#include "core/schluessel.h"
#include "core/zahltext.h"
#include "core/ziehungen.h"
#include "filter/filterbereich.h"
#include "filter/filtersaetze.h"
#include "platform/plattform.h"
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
#include "ui/zentrieren.h"

namespace {

// Builds the style sheet of a number button: the background of its group, or the free colour when
// the number is in no group.
QString KnopfStil(std::optional<Gruppe> g) {
  // Filling %2 with the literal "%1" leaves a placeholder for the background, so each case below
  // only supplies its colour in a second arg().
  const QString basis = QStringLiteral("QPushButton { border: 1px solid #9fb0c0; border-radius: 2px; color: %1; background: %2; }")
                            .arg(QColor(Kachelfarbe::Schrift).name(), QStringLiteral("%1"));
  if (!g) return basis.arg(QColor(Kachelfarbe::Frei).name());
  switch (*g) {
    case Gruppe::Bank: return basis.arg(QColor(Kachelfarbe::Bank).name());
    case Gruppe::Killer: return basis.arg(QColor(Kachelfarbe::Killer).name());
    case Gruppe::Favorit: return basis.arg(QColor(Kachelfarbe::Favorit).name());
  }
  return basis;
}
}  // namespace

// Cell colour from the group the cell's number is in: bankers light green, favourites blue,
// everything else white.
Zellbild ZufallsTabelle::Bild(int zeile, int spalte) const {
  // The colours follow the current selection, not the selection of the run.
  Zellbild bild;
  const QString text = Zelle(zeile, spalte);
  // An empty cell, or table data without a selection attached, gets no group and so a white
  // background.
  const auto g = text.isEmpty() || !auswahl ? std::nullopt : auswahl->GruppeVon(text.toInt());
  bild.hintergrund = g == Gruppe::Bank ? 0xB3FFB3u : g == Gruppe::Favorit ? 0x28B8FFu : 0xFFFFFFu;
  return bild;
}

// The factory makes a new, parentless window each time the kind "FZufall" is asked for.
void TFZufall::Registrieren() {
  FensterArtRegistrieren(QStringLiteral("FZufall"), [] { return new TFZufall; });
}

TFZufall::TFZufall() : QMainWindow(nullptr) {
  FensterEinrichten(this, QStringLiteral("FZufall"), QStringLiteral("Zufallstipps"), Thema::Zufall);
  QToolBar* oben = Aktionen::FensterLeiste(this, {AktionsId::Eingabe, AktionsId::Statistik, AktionsId::Systeme, AktionsId::Update,
                                                  AktionsId::NueberK, AktionsId::Kalender, AktionsId::Rechner});
  // The window-local save shortcut goes through the same path as the "Als Tippschein speichern"
  // button.
  Aktionen::Lokal(AktionsId::Speichern, this, [this] { BSaveClick(); });

  connect(Fussleiste(this, QStringLiteral("Sch&ließen")), &QAction::triggered, this, &QWidget::close);

  auto* mitte = new QWidget;
  auto* h = new QHBoxLayout(mitte);
  h->setContentsMargins(5, 5, 5, 5);
  h->setSpacing(6);
  // A 2 x 2 grid: row count and quota killers on top, bankers and favourites below; the result
  // panel beside it takes all spare width.
  auto* auswahl = new QGridLayout;
  auswahl->setSpacing(6);
  auswahl->addWidget(AnzahlPanel(), 0, 0);
  auswahl->addWidget(AuswahlPanel(Gruppe::Killer, QStringLiteral("Quotenkiller")), 0, 1);
  auswahl->addWidget(AuswahlPanel(Gruppe::Bank, QStringLiteral("Bankzahlen")), 1, 0);
  auswahl->addWidget(AuswahlPanel(Gruppe::Favorit, QStringLiteral("Favoriten")), 1, 1);
  auswahl->setRowStretch(1, 1);  // the lower panels reach down to the window's bottom
  h->addLayout(auswahl);
  h->addWidget(ErgebnisPanel(), 1);
  h->addWidget(RechteSpalte());
  // The whole client area sits in a scroll area, so a large font that outgrows the window still
  // leaves every control reachable.
  setCentralWidget(new Rollflaeche(mitte, this));

  // Client area 486 high, 610 + distribution view + 10 wide, or what the font needs.
  FensterGroesseSetzen(this, QSize(610 + 240 + 10, 486 + oben->sizeHint().height() + 40));
  AmHauptfensterZentrieren(this);
}

// The table data is a member and is destroyed before the QMainWindow base deletes its child
// widgets, so the view is detached first and cannot touch it during its own teardown.
TFZufall::~TFZufall() { raster_->SetzeDaten(nullptr); }

QWidget* TFZufall::AnzahlPanel() {
  auto* g = new QGroupBox(QStringLiteral("Tippreihenanzahl"));
  auto* v = new QVBoxLayout(g);
  v->setContentsMargins(5, 4, 5, 5);
  auto* titel = FettesLabel(QStringLiteral("Der manipulierbare Lottozahlen-Zufallsgenerator"), g);
  titel->setWordWrap(true);
  v->addWidget(titel);
  auto* text = new QLabel(QStringLiteral("Geben Sie die gewünschte Anzahl Tippreihen ein, wählen Sie ggfs. Bankzahlen, "
                                         "Quotenkiller und Favoriten, dann \"Viel Glück\"!"),
                          g);
  text->setWordWrap(true);
  v->addWidget(text);
  auto* zeile = new QHBoxLayout;
  zeile->addWidget(new QLabel(QStringLiteral("Gewünschte An-\nzahl Tippreihen:"), g));
  anzahl_ = ZiffernFeld(QStringLiteral("EAnzahl"), QString(), 0, 60, g);
  anzahl_->setAlignment(Qt::AlignCenter);
  anzahl_->setFont(Fett(anzahl_->font()));
  zeile->addWidget(anzahl_);
  v->addLayout(zeile);
  bGlueck_ = new QPushButton(Symbol(QStringLiteral("zufall")), QStringLiteral("Viel Glück!"), g);
  bGlueck_->setObjectName(QStringLiteral("BGlueck"));
  connect(bGlueck_, &QPushButton::clicked, this, &TFZufall::BGlueckClick);
  // Registers Viel Glück as the window's main button.
  HauptknopfSetzen(this, bGlueck_);
  v->addWidget(bGlueck_);
  // Filters on the rows drawn: the button and what is set.
  auto* filter = new QPushButton(Symbol(QStringLiteral("suchen")), QStringLiteral("F&ilter..."), g);
  filter->setObjectName(QStringLiteral("BFilter"));
  filter->setToolTip(QStringLiteral("Nur Reihen ziehen, die Ihre Filter bestehen"));
  connect(filter, &QPushButton::clicked, this, &TFZufall::FilterClick);
  v->addWidget(filter);
  lFilter_ = new QLabel(QStringLiteral("Filter: keine"), g);
  lFilter_->setObjectName(QStringLiteral("LFilter"));
  lFilter_->setWordWrap(true);
  v->addWidget(lFilter_);
  v->addStretch(1);
  return g;
}

// One selection panel: a heading with a clear button and a block of number buttons for one group.
QWidget* TFZufall::AuswahlPanel(Gruppe gruppe, const QString& titel) {
  // The group's enum value doubles as the index into knoepfe_ and leeren_ and as the hundreds of a
  // button tag; Knopf accepts only 1 to 3 there.
  const int gr = static_cast<int>(gruppe);
  auto* panel = new QFrame;
  panel->setObjectName(QStringLiteral("P") + titel);
  panel->setFrameShape(QFrame::StyledPanel);
  auto* v = new QVBoxLayout(panel);
  v->setContentsMargins(4, 3, 4, 4);
  v->setSpacing(3);
  auto* kopf = new QHBoxLayout;
  kopf->addWidget(FettesLabel(titel, panel));
  kopf->addStretch(1);
  auto* leeren = new QToolButton(panel);
  leeren->setObjectName(QStringLiteral("BLeeren%1").arg(gr));
  leeren->setIcon(Symbol(QStringLiteral("leeren")));
  leeren->setAutoRaise(true);
  leeren->setToolTip(QStringLiteral("Alle %1 abwählen").arg(titel));
  // Clearing toggles every member off through BLotUrClick, so each removal also shows the number
  // again in the other groups.
  connect(leeren, &QToolButton::clicked, this, [this, gruppe] { GruppeLeeren(gruppe); });
  kopf->addWidget(leeren);
  leeren_[static_cast<std::size_t>(gr)] = leeren;
  v->addLayout(kopf);
  // The group's numbers: 24 x 20 buttons, 25 and 20 pixels apart.
  auto* block = new Zahlenfeld(
      {24, 20, 25, 20, 1, 1},
      [gr](int n, QWidget* eltern) {
        auto* b = new QPushButton(QString::number(n), eltern);
        // The tag packs group and number: group 2, number 17 gives 217, which Knopf decodes as 217
        // / 100 = 2 and 217 % 100 = 17.
        b->setObjectName(QStringLiteral("BZuf%1").arg(gr * 100 + n));
        b->setProperty("tag", gr * 100 + n);
        b->setFont(Fett(b->font()));
        b->setStyleSheet(KnopfStil(std::nullopt));
        return b;
      },
      panel);
  block->setObjectName(QStringLiteral("PBlock%1").arg(gr));
  block->Benennen(titel);
  // The cast holds because the factory above creates every button of the block as a QPushButton.
  for (int n = 1; n <= MaxZahl; ++n)
    knoepfe_[static_cast<std::size_t>(gr)][static_cast<std::size_t>(n)] = static_cast<QPushButton*>(block->Knopf(n));
  // The block reports only the number; the group is added back here to form the tag BLotUrClick
  // expects.
  connect(block, &Zahlenfeld::Geklickt, this, [this, gr](int n) { BLotUrClick(gr * 100 + n); });
  v->addWidget(block, 0, Qt::AlignHCenter);
  v->addStretch(1);  // heading and numbers stay at the top of a taller panel
  return panel;
}

QWidget* TFZufall::ErgebnisPanel() {
  auto* panel = new QFrame;
  panel->setFrameShape(QFrame::StyledPanel);
  auto* v = new QVBoxLayout(panel);
  v->setContentsMargins(4, 4, 4, 4);
  v->setSpacing(3);
  bSave_ = new QPushButton(Symbol(QStringLiteral("speichern")), QStringLiteral("Als Tippschein s&peichern"), panel);
  bSave_->setObjectName(QStringLiteral("BSave"));
  connect(bSave_, &QPushButton::clicked, this, &TFZufall::BSaveClick);
  v->addWidget(bSave_);
  lDatei_ = new QLabel(panel);
  lDatei_->setObjectName(QStringLiteral("LDatei"));
  lDatei_->setWordWrap(true);
  v->addWidget(lDatei_);
  lReihen_ = FettesLabel(QStringLiteral("Zufallsreihen"), panel);
  lReihen_->setObjectName(QStringLiteral("LReihen"));
  v->addWidget(lReihen_);
  // Result table; it shows rasterDaten_, which is empty until the first completed run.
  raster_ = new TabellenAnsicht(panel);
  raster_->setObjectName(QStringLiteral("GZufall"));
  raster_->setAccessibleName(QStringLiteral("Zufallsreihen"));
  raster_->SetzeZeilenHoehe(16);
  const QList<int> breiten{40, 30, 30, 30, 30, 30};
  const QFont f = raster_->font();
  // Data are attached before the widths are set, and the width is fixed only after both, so
  // sizeHint counts all six columns.
  raster_->SetzeDaten(&rasterDaten_);
  raster_->SetzeSpaltenBreiten(breiten);
  raster_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  raster_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // As wide as its columns (six-digit row numbers at the font in use) and the scroll bar.
  raster_->setFixedWidth(raster_->sizeHint().width());
  // The table data keep a pointer to the live selection, not a copy, so toggling a number
  // recolours the rows already drawn.
  rasterDaten_.auswahl = &auswahl_;
  v->addWidget(raster_, 1);
  bCsv_ = new QPushButton(Symbol(QStringLiteral("export")), QStringLiteral("Im &CSV-Format speichern..."), panel);
  bCsv_->setObjectName(QStringLiteral("BCsv"));
  connect(bCsv_, &QPushButton::clicked, this, &TFZufall::BCsvClick);
  bExcel_ = new QPushButton(Symbol(QStringLiteral("tabelle")), QStringLiteral("Excel- Export"), panel);
  bExcel_->setObjectName(QStringLiteral("BExcel"));
  connect(bExcel_, &QPushButton::clicked, this, &TFZufall::BExcelClick);
  auto* fuss = new QHBoxLayout;
  fuss->addWidget(bCsv_);
  fuss->addWidget(bExcel_);
  v->addLayout(fuss);
  return panel;
}

// Right column: the ticket's shares, the per-number count view, and the logo link at the bottom.
QWidget* TFZufall::RechteSpalte() {
  auto* spalte = new QWidget;
  // 240 pixels at the small font, as wide as the distribution view at the font in use.
  spalte->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  auto* v = new QVBoxLayout(spalte);
  MindestBreite(v, 240);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(6);
  auto* anteile = new QGroupBox(QStringLiteral("Tippschein-Anteile"), spalte);
  auto* av = new QVBoxLayout(anteile);
  auto* ah = new QHBoxLayout;
  av->addLayout(ah);
  ah->addWidget(new QLabel(QStringLiteral("gesamt:"), anteile));
  // Both share fields start at "1" and are read by BSaveClick when a ticket is saved.
  eAntGes_ = ZiffernFeld(QStringLiteral("EAntGes"), QStringLiteral("1"), 4, 40, anteile);
  ah->addWidget(eAntGes_);
  ah->addWidget(new QLabel(QStringLiteral("meine:"), anteile));
  eAntmeine_ = ZiffernFeld(QStringLiteral("EAntmeine"), QStringLiteral("1"), 4, 40, anteile);
  ah->addWidget(eAntmeine_);
  auto* notiz = new QLabel(QStringLiteral("(wenn keine TG, dann 1 und 1)"), anteile);
  ah->addStretch(1);
  av->addWidget(notiz);
  v->addWidget(anteile);
  v->addWidget(Verteilung());
  v->addStretch(1);
  auto* logo = new QToolButton(spalte);
  logo->setObjectName(QStringLiteral("ImgLogo"));
  logo->setIcon(QIcon(QStringLiteral(":/logo.svg")));
  logo->setIconSize(QSize(118, 30));
  logo->setAutoRaise(true);
  logo->setToolTip(QStringLiteral("Zur Internetseite von Kelvaro"));
  SeitenLink(logo, Seiten().produkt, QString());
  v->addWidget(logo, 0, Qt::AlignHCenter);
  return spalte;
}

// Builds the count view by hand with absolute positions: 5 rows of 7 numbers, each a label over a
// count field, with the sort button below.
QWidget* TFZufall::Verteilung() {
  auto* ansicht = new QFrame;
  ansicht->setObjectName(QStringLiteral("PVerteilung"));
  ansicht->setFrameShape(QFrame::StyledPanel);
  auto* kopf = FettesLabel(QStringLiteral("Verteilung der Tippzahlen"), ansicht);
  kopf->move(5, 3);
  kopf->adjustSize();
  const int h = kopf->height();
  const QFont klein = font();
  // Labels 32 x 17 over count fields 32 x 21, 33 pixels apart, at the small font; wider and higher
  // where the font needs it for the largest count there can be: the rows are different from each
  // other, so a number is in at most 46,376 of them.
  const QFontMetrics fm(klein), fett(Fett(klein));
  // Wide enough for the largest count in bold, but never below the 32 pixels of the small font.
  const int breite = std::max(32, fett.horizontalAdvance(QStringLiteral("46376")) + 2);
  const int nrHoehe = std::max(17, fm.height() + 2), wHoehe = std::max(21, fett.height() + 4);
  // At the minimum sizes a step is 33 pixels and a grid row 17 + 21 + 2 = 40 pixels high.
  const int schritt = breite + 1, zeile = nrHoehe + wHoehe + 2;
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 7; ++j) {
      // Numbers run row by row: i = 2, j = 3 gives (2 - 1) * 7 + 3 = 10.
      const int a = (i - 1) * 7 + j;
      // With the minimum sizes number 10 starts at x = 2 * 33 + 5 = 71 and y = 40 + h + 8, h being
      // the heading's height.
      const QPoint oben((j - 1) * schritt + 5, (i - 1) * zeile + h + 8);
      auto* nr = new QLabel(QString::number(a), ansicht);
      nr->setObjectName(QStringLiteral("BStatNr%1").arg(a));
      nr->setFont(klein);
      nr->setAlignment(Qt::AlignCenter);
      nr->setStyleSheet(QStringLiteral("background: rgb(0, 55, 55); color: rgb(183, 255, 183);"));
      nr->setGeometry(QRect(oben, QSize(breite, nrHoehe)));
      auto* w = new QLabel(ansicht);
      w->setObjectName(QStringLiteral("BStatW%1").arg(a));
      w->setFont(Fett(klein));
      w->setAlignment(Qt::AlignCenter);
      w->setAutoFillBackground(true);
      w->setStyleSheet(QStringLiteral("background: palette(button); color: black;"));
      // Each count field sits directly under its label.
      const QPoint heim = oben + QPoint(0, nrHoehe);
      w->setGeometry(QRect(heim, QSize(breite, wHoehe)));
      // eNrEcke_ remembers each slot's count-field position; sorting moves count fields between
      // these slots while the labels stay put.
      eNrEcke_[static_cast<std::size_t>(a)] = heim;
      nummern_[static_cast<std::size_t>(a)] = nr;
      zaehler_[static_cast<std::size_t>(a)] = w;
    }
  bSort_ = new QPushButton(Symbol(QStringLiteral("sortieren")), QStringLiteral("Aufsteigend sortieren"), ansicht);
  bSort_->setObjectName(QStringLiteral("BSort"));
  connect(bSort_, &QPushButton::clicked, this, &TFZufall::BSortClick);
  // The button is made wide enough for both texts it toggles between, so sorting never changes its
  // size.
  KnopfBreiteFuer(bSort_, {bSort_->text(), QStringLiteral("Von 1 bis 35 sortieren")});
  const int leiste = bSort_->sizeHint().height() + 6;
  // At the minimum sizes the grid is 7 * 33 - 1 = 230 wide, equal to 240 - 10, so the view fills
  // the 240-pixel column.
  const int innen = std::max({7 * schritt - 1, 240 - 10, bSort_->minimumWidth(), kopf->width()});
  bSort_->setGeometry(5, 5 * zeile + h + 12, innen, leiste - 6);
  // The view's size is fixed to fit the grid, the sort button and the margins, as its children are
  // placed without a layout.
  ansicht->setFixedSize(innen + 10, leiste + 5 * zeile + h + 16);
  return ansicht;
}

// Maps a tag back to its button; a group outside 1 to 3 or a number outside 1 to MaxZahl gives
// nullptr.
QPushButton* TFZufall::Knopf(int tag) const {
  const int g = tag / 100, n = tag % 100;
  if (g < 1 || g > 3 || n < 1 || n > MaxZahl) return nullptr;
  return knoepfe_[static_cast<std::size_t>(g)][static_cast<std::size_t>(n)];
}

// Shows a number as chosen or free in group g, with its colour, its accessible state, its
// visibility elsewhere, and the table's colours.
void TFZufall::KnopfZeigen(Gruppe g, int n, bool gewaehlt) {
  QPushButton* knopf = Knopf(static_cast<int>(g) * 100 + n);
  knopf->setStyleSheet(KnopfStil(gewaehlt ? std::optional<Gruppe>(g) : std::nullopt));
  // The state text is set only when the button's parent is a Zahlenfeld, which every button made
  // by AuswahlPanel has.
  if (auto* feld = qobject_cast<Zahlenfeld*>(knopf->parentWidget())) feld->Zustand(n, gewaehlt ? QStringLiteral("gewählt") : QString());
  // A number chosen in one group cannot be chosen in the others.
  for (Gruppe andere : {Gruppe::Bank, Gruppe::Killer, Gruppe::Favorit})
    if (andere != g) Knopf(static_cast<int>(andere) * 100 + n)->setVisible(!gewaehlt);
  // Table cells take their colour from the selection, so they are repainted on each change.
  raster_->Neuzeichnen();
}

// Toggles the number of a tag in the selection; the buttons change only when the selection
// accepted the change.
void TFZufall::BLotUrClick(int tag) {
  const auto e = auswahl_.Umschalten(tag);
  // A rejected toggle leaves selection and buttons as they were and may show why.
  if (e.wirkung == TZufallsAuswahl::Wirkung::Abgelehnt) {
    if (e.meldung) Melden(*e.meldung, this);
    return;
  }
  // The tag's hundreds give the group and its remainder the number, as packed in AuswahlPanel.
  KnopfZeigen(static_cast<Gruppe>(tag / 100), tag % 100, e.wirkung == TZufallsAuswahl::Wirkung::Hinzugefuegt);
}

void TFZufall::GruppeLeeren(Gruppe g) {
  for (int n : auswahl_.Mitglieder(g)) BLotUrClick(static_cast<int>(g) * 100 + n);
}

// Fills the count fields from the shown result and colours them by the number's current group:
// bankers green, favourites blue, others the button colour.
void TFZufall::ZaehlerZeigen() {
  for (int n = 1; n <= MaxZahl; ++n) {
    QLabel* w = zaehler_[static_cast<std::size_t>(n)];
    w->setText(QString::number(ergebnis_.NrCount[static_cast<std::size_t>(n)]));
    const auto g = auswahl_.GruppeVon(n);
    const QString farbe = g == Gruppe::Bank      ? QStringLiteral("rgb(147, 253, 114)")
                          : g == Gruppe::Favorit ? QStringLiteral("rgb(40, 184, 255)")
                                                 : QStringLiteral("palette(button)");
    w->setStyleSheet(QStringLiteral("background: %1; color: black;").arg(farbe));
  }
}

// Locks the buttons that start, save, export or change the selection while a run is going.
void TFZufall::Sperren(bool sperren) {
  for (QWidget* w : std::initializer_list<QWidget*>{bGlueck_, bSave_, bCsv_, bExcel_, leeren_[1], leeren_[2], leeren_[3]})
    w->setEnabled(!sperren);
  for (int g = 1; g <= 3; ++g)
    for (int n = 1; n <= MaxZahl; ++n) knoepfe_[static_cast<std::size_t>(g)][static_cast<std::size_t>(n)]->setEnabled(!sperren);
}

void TFZufall::FilterClick() {
  FilterDialogZeigen(filterDialog_, filter_, this, [this](const Filtersatz& f) { FilterSetzen(f); });
}

// Takes over a new filter set and computes the rows it lets through.
void TFZufall::FilterSetzen(const Filtersatz& f) {
  filter_ = f;
  // An empty filter set leaves durchlass_ empty, which BGlueckClick takes as drawing without
  // filter.
  durchlass_.clear();
  if (!f.Leer()) {
    durchlass_ = FilterDurchlass(f);
    // The draws' state is remembered, so BGlueckClick can tell when the pass list was computed
    // against older draws and recompute it.
    durchlassStand_ = Ziehungen().Stand();
  }
  lFilter_->setText(FilterZeile(f, durchlass_));
}

// Checks the requested count, draws the rows beside the window and shows them with their counts.
void TFZufall::BGlueckClick() {
  // ImHintergrund keeps the window responsive during a run, so a second click could arrive;
  // laeuft_ turns it away.
  if (laeuft_) return;
  const QString leer =
      QStringLiteral("Bitte geben Sie die Anzahl der gewünschten Tippreihen an.") + CRCR + QStringLiteral("Ich breche erst einmal ab.");
  const QString text = anzahl_->text();
  if (text.isEmpty()) {
    Fehler(leer, this);
    return;
  }
  bool ok = false;
  const qlonglong wert = text.toLongLong(&ok);
  // A count that parses but does not fit in an int, such as 3000000000, is reported like text that
  // is no number.
  if (!ok || wert < INT_MIN || wert > INT_MAX) {
    Fehler(KeinIntegerwert(text), this);
    return;
  }
  if (wert == 0) {  // nothing to generate: asked like an empty field
    Fehler(leer, this);
    return;
  }
  // Set before locking and cleared only after the run returns, so every path out of the run
  // unlocks again.
  laeuft_ = true;
  Sperren(true);
  // Beside the window: it stays painted and shows how far the run is; closing the window cancels
  // the run. Only a completed run replaces the rows shown.
  Arbeitsstand stand;
  stand.gesamt = wert;
  Fortschrittsanzeige anzeige;
  anzeige.text = QStringLiteral("Die Zufallsreihen werden erzeugt …");
  // Called with the number of rows done so far and shown in the table's title, e.g. "500 von 1.000
  // Zufallsreihen …".
  anzeige.takt = [this, wert](std::int64_t fertig) {
    lReihen_->setText(
        QStringLiteral("%1 von %2 Zufallsreihen …").arg(QLocale().toString(static_cast<qlonglong>(fertig)), QLocale().toString(wert)));
  };
  ZufallsErgebnis neu;
  // With filters only the rows that pass are drawn (counted against the draws as they are now).
  if (!filter_.Leer() && durchlassStand_ != Ziehungen().Stand()) FilterSetzen(filter_);
  const std::vector<std::uint64_t>& durchlass = durchlass_;
  // ImHintergrund returns only when the run is over, so the lambda may capture stand, neu and
  // durchlass by reference.
  const ZufallsLauf lauf = ImHintergrund<ZufallsLauf>(this, anzeige, stand, [&] {
    // Reports progress into stand and tells the generator to stop once a cancel was requested.
    auto zwischendurch = [&stand](std::int64_t fertig) {
      stand.fortschritt = fertig;
      return !stand.abbrechen;
    };
    // Which generator runs depends only on whether the pass list is empty; both write into neu and
    // draw from zufall_.
    return durchlass.empty() ? ZufallszahlenErmitteln(auswahl_, wert, zufall_, neu, zwischendurch)
                             : ZufallszahlenGefiltert(auswahl_, wert, durchlass, zufall_, neu, zwischendurch);
  });
  Sperren(false);
  laeuft_ = false;
  // A cancelled run drops neu; the title goes back to the count of the rows still shown, or to the
  // plain title when there are none.
  if (lauf.abgebrochen) {
    lReihen_->setText(hatErgebnis_
                          ? QStringLiteral("%1 Zufallsreihen").arg(QLocale().toString(static_cast<qulonglong>(ergebnis_.Zufreihen.size())))
                          : QStringLiteral("Zufallsreihen"));
    return;
  }
  // A rejected run leaves ergebnis_ untouched, so the table keeps the rows of the previous run.
  if (!lauf.ablehnung) ergebnis_ = std::move(neu);
  if (lauf.ablehnung) {
    Melden(*lauf.ablehnung, this);
  } else {
    hatErgebnis_ = true;
    // The table data point at ergebnis_ only after the first successful run; before that the table
    // stays empty.
    rasterDaten_.ergebnis = &ergebnis_;
    rasterDaten_.mindestens = 0;
    raster_->Neu();
    raster_->scrollToTop();
    lReihen_->setText(QLocale().toString(wert) + QStringLiteral(" Zufallsreihen"));
  }
  // Also runs after a rejection, repainting the old counts with the current group colours.
  ZaehlerZeigen();
}

// Toggles the count view between ascending count and number order.
void TFZufall::BSortClick() {
  if (!sortiert_) {
    // Ascending by count, ties by ascending number.
    std::array<int, MaxZahl> folge;
    for (int n = 1; n <= MaxZahl; ++n) folge[static_cast<std::size_t>(n - 1)] = n;
    // The stable sort keeps the start order 1 to MaxZahl among equal counts, which gives the ties
    // by number.
    std::stable_sort(folge.begin(), folge.end(), [this](int a, int b) {
      return ergebnis_.NrCount[static_cast<std::size_t>(a)] < ergebnis_.NrCount[static_cast<std::size_t>(b)];
    });
    for (int s = 0; s < MaxZahl; ++s) {
      const int k = folge[static_cast<std::size_t>(s)];
      nummern_[static_cast<std::size_t>(s + 1)]->setText(QString::number(k));
      // Slot s + 1 shows number k and takes k's count field: if 7 has the lowest count, slot 1
      // reads "7" and the field of 7 moves under it. The order is that of the counts at this
      // click; ZaehlerZeigen later changes only the texts.
      zaehler_[static_cast<std::size_t>(k)]->move(eNrEcke_[static_cast<std::size_t>(s + 1)]);
    }
    bSort_->setText(QStringLiteral("Von 1 bis 35 sortieren"));
    bSort_->setIcon(Symbol(QStringLiteral("sortiert")));
    sortiert_ = true;
  } else {
    // Puts each label back to its own number and each count field back under it.
    for (int s = 1; s <= MaxZahl; ++s) {
      nummern_[static_cast<std::size_t>(s)]->setText(QString::number(s));
      zaehler_[static_cast<std::size_t>(s)]->move(eNrEcke_[static_cast<std::size_t>(s)]);
    }
    bSort_->setText(QStringLiteral("Aufsteigend sortieren"));
    bSort_->setIcon(Symbol(QStringLiteral("sortieren")));
    sortiert_ = false;
  }
}

// Saves the rows shown together with both share fields; the file label shows where it went.
void TFZufall::BSaveClick() {
  TippscheinSpeichernKlick(rasterDaten_.Reihen(), QStringLiteral("Als Tippschein speichern..."), eAntGes_, eAntmeine_, lDatei_, this);
}

void TFZufall::BCsvClick() { CsvSpeichernKlick(rasterDaten_.Reihen(), lDatei_, this); }

void TFZufall::BExcelClick() { ExcelExportKlick(rasterDaten_.Reihen(), this); }

// The settings are read once, on the first show, so count and selection are restored only into a
// freshly made window.
void TFZufall::showEvent(QShowEvent* ereignis) {
  QMainWindow::showEvent(ereignis);
  if (gelesen_) return;
  gelesen_ = true;
  const Einstellungen e;
  if (!e.Existiert()) return;
  const QString anzahl = Schluessel::Anzahl.Lesen(e);
  anzahl_->setText(anzahl.isEmpty() ? Schluessel::Anzahl.vorgabe : anzahl);  // an empty stored count gives "12" too
  // Each number read from the settings goes through the selection's own rules; only accepted ones
  // change buttons, and what was rejected comes back as messages.
  const auto meldungen = AuswahlAusText(auswahl_, Schluessel::Bankzahlen.Lesen(e), Schluessel::Quotenkiller.Lesen(e),
                                        Schluessel::Favoriten.Lesen(e), [this](Gruppe g, int n, const TZufallsAuswahl::Ergebnis& r) {
                                          if (r.wirkung != TZufallsAuswahl::Wirkung::Abgelehnt)
                                            KnopfZeigen(g, n, r.wirkung == TZufallsAuswahl::Wirkung::Hinzugefuegt);
                                        });
  // Messages are shown after all three groups are read, so one message cannot interrupt the
  // loading.
  for (const Meldung& m : meldungen) Melden(m, this);
}

// Writes the count and the three groups into the count's settings section and reports how the
// write went.
void TFZufall::closeEvent(QCloseEvent* ereignis) {
  ErgebnisMelden(
      Einstellungen().Schreiben(Schluessel::Anzahl.Sektion(), {Schluessel::Anzahl.Wert(anzahl_->text()),
                                                               Schluessel::Bankzahlen.Wert(AuswahlAlsText(auswahl_, Gruppe::Bank)),
                                                               Schluessel::Quotenkiller.Wert(AuswahlAlsText(auswahl_, Gruppe::Killer)),
                                                               Schluessel::Favoriten.Wert(AuswahlAlsText(auswahl_, Gruppe::Favorit))}),
      this);
  // The window closes even when the settings could not be written.
  ereignis->accept();
}
