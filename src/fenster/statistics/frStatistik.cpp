/*
 * Builds the statistics group box: a period strip, a 7 x 5 panel of number tiles with their
 * counters, a sort switch, the absences table, and tabs with the 2er, 3er and 4er rankings, the
 * combination search and the charts. Aufbauen fills everything from the whole draw list, with the
 * period preselected to all of it. A changed period recounts only the panel and the charts, and
 * 3er and 4er rankings are counted only when their start button is pressed. The table views show
 * data objects that are members of this window; the views hold pointers to them, and the
 * destructor clears those pointers. A reloaded draw list first stops period changes through
 * fensterFertig_, and then a queued handler resets the 3er and 4er rankings and rebuilds.
 */
#include "frStatistik.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/datum.h"
#include "core/ziehungen.h"
#include "statistics/diagramme.h"
#include "ui/aktionen.h"
#include "ui/datumsmodell.h"
#include "ui/fenstergroesse.h"
#include "ui/hauptknopf.h"
#include "ui/hilfedienst.h"
#include "ui/meldungen.h"
#include "ui/skin.h"
#include "ui/tabellenansicht.h"
#include "ui/zahlenfeld.h"
#include "ui/zentrieren.h"
#include "update/transfer.h"

namespace {

// Wraps one widget in a titled group box, parented to eltern, with 3-pixel margins all round.
QGroupBox* Gruppe(const QString& titel, QWidget* inhalt, QWidget* eltern) {
  auto* g = new QGroupBox(titel, eltern);
  auto* v = new QVBoxLayout(g);
  v->setContentsMargins(3, 3, 3, 3);
  v->addWidget(inhalt);
  return g;
}

// The hits label's neutral background, used before any search and restored by BResetClick in place
// of the red or green that a result sets.
const QString Bereit = QStringLiteral("background: palette(button);");
}  // namespace

// Row 0 is the header. Data row r shows entry r-1 of the ranking, which is an index into the
// combination table, and its rank is the row number itself, so row 3 reads (*liste)[2] and shows
// "3". Until a ranking has been built, liste is null and every data row is blank.
QString RanglistenTabelle::Zelle(int zeile, int spalte) const {
  if (zeile == 0) return kopf.value(spalte);
  if (!liste || !tabelle || zeile > static_cast<int>(liste->size())) return {};
  const std::uint32_t i = (*liste)[static_cast<std::size_t>(zeile - 1)];
  switch (spalte) {
    case 0: return QString::number(zeile);
    case 1: return MengeAlsText(tabelle->Menge(i));
    case 2: return QString::number(tabelle->Anzahl(i));
    default: return {};
  }
}

// Gives a sample text for each column: four digits for column 0, a date for column 1, and three
// two-digit numbers for any other column.
QString SuchTabelle::Muster(int spalte) const {
  return spalte == 0 ? QStringLiteral("9999") : spalte == 1 ? DatumAlsText(QDateAlsDatum(QDate(2088, 12, 28))) : QStringLiteral("33,34,35");
}

// Data row r shows hit r-1, which is an index into the draw list. The third column shows that
// draw's numbers without the selected ones (Ohne(wahl)). Rows past the hits, and indices outside
// the list, are blank, so the view can show more rows than there are hits.
QString SuchTabelle::Zelle(int zeile, int spalte) const {
  if (zeile == 0) return kopf.value(spalte);
  if (zeile > static_cast<int>(treffer.size())) return {};
  const int d = treffer[static_cast<std::size_t>(zeile - 1)];
  const auto& liste = Ziehungen().Liste();
  if (d < 0 || d >= static_cast<int>(liste.size())) return {};
  switch (spalte) {
    case 0: return QString::number(zeile);
    case 1: return DatumAlsText(liste[static_cast<std::size_t>(d)].datum);
    case 2: return MengeAlsText(GZMengen()[static_cast<std::size_t>(d)].Ohne(wahl));
    default: return {};
  }
}

TFfrStatistik::TFfrStatistik(QWidget* eltern) : QGroupBox(QStringLiteral("Statistik für die Gewinnzahlen"), eltern) {
  setObjectName(QStringLiteral("frStatistik"));
  // The period, the number panel, the sort strip and the absences above the tabs; on a screen too
  // low for that, beside them.
  aussen_ = new QBoxLayout(QBoxLayout::TopToBottom, this);
  aussen_->setContentsMargins(5, 5, 5, 5);
  aussen_->setSpacing(4);
  auto* oben = new QWidget(this);
  oben->setObjectName(QStringLiteral("PZaehlung"));
  auto* v = new QVBoxLayout(oben);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(4);
  v->addWidget(ZeitraumLeiste());
  v->addWidget(ZahlenPlatte(), 0, Qt::AlignHCenter);
  v->addWidget(SortierLeiste());
  v->addWidget(AbwesenheitsGruppe());
  v->addStretch(1);
  aussen_->addWidget(oben);
  aussen_->addWidget(ReiterBauen(), 1);
  // A history read anew (an import, a download): the window starts over with it, once the
  // statistics base has followed the store; until then a changed period counts nothing.
  connect(&Ziehungen(), &TZiehungsListe::NeuGeladen, this, [this] { fensterFertig_ = false; });
  // Queued, so the rebuild runs after the direct handler above and after the signal's other direct
  // receivers have returned.
  connect(
      &Ziehungen(), &TZiehungsListe::NeuGeladen, this,
      [this] {
        // Only the 3er and 4er rankings are dropped, at slots 6 to 9 (2k and 2k+1), and their
        // views blank until counted again. The 2er ranking is rebuilt by Aufbauen.
        for (int k = 3; k <= 4; ++k) {
          listen_[static_cast<std::size_t>(k)] = {};
          for (bool h : {true, false}) {
            listenDaten_[static_cast<std::size_t>(2 * k + (h ? 0 : 1))].liste = nullptr;
            Liste(k, h)->Neu();
          }
        }
        Aufbauen();
      },
      Qt::QueuedConnection);
}

TFfrStatistik::~TFfrStatistik() {
  // The grids are members and go before the child views that show them.
  abwesenheit_->SetzeDaten(nullptr);
  suche_->SetzeDaten(nullptr);
  for (auto* a : listenAnsichten_)
    if (a) a->SetzeDaten(nullptr);
}

// Grid: row 0 holds the caption across three columns, row 1 the von/bis labels, row 2 the combos.
// The start button spans rows 1 and 2 in column 2, and the draw-count box spans rows 0 to 2 in
// column 4. The stretching column 3 pushes that box to the right edge.
QWidget* TFfrStatistik::ZeitraumLeiste() {
  auto* w = new QWidget(this);
  auto* g = new QGridLayout(w);
  g->setContentsMargins(0, 0, 0, 0);
  g->setHorizontalSpacing(6);
  g->setVerticalSpacing(1);
  g->addWidget(Beschriftung(QStringLiteral("Auswertungszeitraum wählen:"), w), 0, 0, 1, 3);
  g->addWidget(Beschriftung(QStringLiteral("von"), w), 1, 0);
  g->addWidget(Beschriftung(QStringLiteral("bis"), w), 1, 1);
  von_ = new QComboBox(w);
  von_->setObjectName(QStringLiteral("ComboVon"));
  bis_ = new QComboBox(w);
  bis_->setObjectName(QStringLiteral("ComboBis"));
  for (QComboBox* c : {von_, bis_}) {
    AuswahlBreiteFuer(c, DatumAlsText(QDateAlsDatum(QDate(2088, 12, 28))), 94);
    c->setMaxVisibleItems(20);
    // Every index change recounts through ZeitraumGeaendert. That includes the ones that
    // setCurrentIndex causes in Aufbauen, which fensterFertig_ blocks.
    connect(c, &QComboBox::currentIndexChanged, this, [this] { ZeitraumGeaendert(); });
  }
  g->addWidget(von_, 2, 0);
  g->addWidget(bis_, 2, 1);
  bStart_ = new QToolButton(w);
  bStart_->setObjectName(QStringLiteral("BStart"));
  bStart_->setIcon(Symbol(QStringLiteral("start")));
  bStart_->setIconSize(QSize(22, 22));
  bStart_->setToolTip(QStringLiteral("Zahlen für den gewählten Zeitraum zählen"));
  connect(bStart_, &QToolButton::clicked, this, &TFfrStatistik::BStartClick);
  g->addWidget(bStart_, 1, 2, 2, 1, Qt::AlignBottom);
  auto* box = new QFrame(w);
  box->setFrameShape(QFrame::StyledPanel);
  auto* bv = new QVBoxLayout(box);
  bv->setContentsMargins(4, 2, 4, 2);
  bv->setSpacing(1);
  bv->addWidget(Beschriftung(QStringLiteral("Anzahl Ziehungen"), box));
  anzahl_ = Beschriftung(QString(), box, true);
  anzahl_->setObjectName(QStringLiteral("LAnzahl"));
  anzahl_->setAlignment(Qt::AlignCenter);
  anzahl_->setFrameShape(QFrame::Panel);
  anzahl_->setFrameShadow(QFrame::Sunken);
  bv->addWidget(anzahl_);
  g->addWidget(box, 0, 4, 3, 1, Qt::AlignRight);
  g->setColumnStretch(3, 1);
  return w;
}

// Lays out the 35 tiles by hand: number k sits in column (k-1)%7 and row (k-1)/7, so 15 lands in
// column 0, row 2. Each tile has its counter label just to its right.
QWidget* TFfrStatistik::ZahlenPlatte() {
  auto* platte = new QFrame(this);
  platte->setObjectName(QStringLiteral("PZahlen"));
  const QFont klein = font();
  // Tiles 18 x 17 and counts 27 wide at the small font, 46 pixels apart; wider and higher where
  // the font needs it for two-digit numbers and for the counts of the whole history.
  const QFontMetrics fm(klein);
  const int kachelBreite = std::max(18, fm.horizontalAdvance(QStringLiteral("88")) + 4);
  const int hoehe = std::max(17, fm.height() + 2);
  // The whole history's counts are the largest the panel shows (a period's are smaller).
  std::array<int, MaxZahl + 1> gesamt{};
  // Starting at 999 keeps the counters wide enough for three digits even with a short history. A
  // number drawn 1200 times raises this to 1200 and the width is measured for "8888".
  int hoechste = 999;
  for (const TGewZahlen& z : Ziehungen().Liste())
    for (std::uint8_t n : z.GZ)
      if (n >= 1 && n <= MaxZahl) hoechste = std::max(hoechste, ++gesamt[n]);
  const QString breitesteZahl(static_cast<int>(QString::number(hoechste).size()), QLatin1Char('8'));
  const int zaehlerBreite = std::max(27, fm.horizontalAdvance(breitesteZahl) + 6);
  // One slot is a tile, its counter and a 1-pixel gap. The panel's fixed size adds the 4- and
  // 5-pixel start offsets used below on both sides.
  const int schritt = kachelBreite + zaehlerBreite + 1;
  // Kept as a member because StatistikAbsteigend moves counters between slots with the same offset
  // from the slot corner.
  zaehlerVersatz_ = QPoint(kachelBreite, 1);
  platte->setFixedSize(7 * schritt + 11, 5 * hoehe + 10);
  for (int k = 1; k <= MaxZahl; ++k) {
    const int c = (k - 1) % 7, r = (k - 1) / 7;
    const QPoint ecke(schritt * c + 4, hoehe * r + 5);
    auto* kachel = new QLabel(QString::number(k), platte);
    kachel->setObjectName(QStringLiteral("TBStatNr%1").arg(k));
    kachel->setFont(klein);
    kachel->setAlignment(Qt::AlignCenter);
    kachel->setStyleSheet(QStringLiteral("background: rgb(0, 111, 111); color: white;"));
    kachel->setGeometry(QRect(ecke, QSize(kachelBreite, hoehe)));
    auto* zaehler = new QLabel(platte);
    zaehler->setObjectName(QStringLiteral("TBStatW%1").arg(k));
    zaehler->setFont(klein);
    zaehler->setAlignment(Qt::AlignCenter);
    zaehler->setFrameShape(QFrame::Panel);
    zaehler->setFrameShadow(QFrame::Sunken);
    zaehler->setAutoFillBackground(true);
    zaehler->setStyleSheet(QStringLiteral("background: palette(button); color: black;"));
    zaehler->setGeometry(QRect(ecke + zaehlerVersatz_, QSize(zaehlerBreite, hoehe)));
    // Slot corners by position. Sorting moves the counters among these corners while each counter
    // stays tied to its number.
    eNrEcke_[static_cast<std::size_t>(k)] = ecke;
    kacheln_[static_cast<std::size_t>(k)] = kachel;
    zaehler_[static_cast<std::size_t>(k)] = zaehler;
  }
  return platte;
}

QWidget* TFfrStatistik::SortierLeiste() {
  auto* w = new QWidget(this);
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->addStretch(1);
  h->addWidget(Beschriftung(QStringLiteral("Sortierreihenfolge ändern:"), w));
  bSort_ = new QToolButton(w);
  bSort_->setObjectName(QStringLiteral("BSort"));
  bSort_->setFixedSize(48, 40);
  bSort_->setIconSize(QSize(26, 26));
  bSort_->setIcon(Symbol(QStringLiteral("sortieren")));
  bSort_->setToolTip(QStringLiteral("Nach der Häufigkeit sortieren"));
  connect(bSort_, &QToolButton::clicked, this, &TFfrStatistik::StatistikAbsteigend);
  h->addWidget(bSort_);
  return w;
}

// The fixed width is read from sizeHint only after the column widths are set, so it covers the
// columns and the always-shown vertical scroll bar.
void TFfrStatistik::Einrichten(TabellenAnsicht* ansicht, const QList<int>& breiten) {
  ansicht->SetzeZeilenHoehe(16);
  ansicht->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ansicht->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ansicht->SetzeSpaltenBreiten(breiten);
  // As wide as its columns (grown for the font's widest texts) and the scroll bar.
  ansicht->setFixedWidth(ansicht->sizeHint().width());
}

// A two-row table, numbers above and their absences below, with a 46-pixel header column and 35
// number columns of 27. It scrolls only sideways, and its height is fixed to both rows plus the
// horizontal scroll bar so that neither row is ever cut.
QWidget* TFfrStatistik::AbwesenheitsGruppe() {
  abwesenheit_ = new TabellenAnsicht(this);
  abwesenheit_->setObjectName(QStringLiteral("GAusgeblieben"));
  abwesenheit_->setAccessibleName(QStringLiteral("Wie oft sind Zahlen ausgeblieben"));
  abwesenheit_->SetzeZeilenHoehe(18);
  abwesenheit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  abwesenheit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  abwesenheitDaten_.bild = Zellbild{0xFFFFFF, true, Zellbild::Ausrichtung::Zentriert};
  abwesenheitDaten_.SetzeZelle(0, 0, QStringLiteral("    Zahl:"));
  abwesenheitDaten_.SetzeZelle(1, 0, QStringLiteral("Anzahl:"));
  abwesenheit_->SetzeDaten(&abwesenheitDaten_);
  QList<int> breiten{46};
  for (int n = 1; n <= MaxZahl; ++n) breiten << 27;
  abwesenheit_->SetzeSpaltenBreiten(breiten);
  // The header column stays while the numbers scroll sideways.
  abwesenheit_->FesteKopfspalte();
  abwesenheit_->setFixedHeight(abwesenheit_->Inhaltsgroesse().height() + abwesenheit_->horizontalScrollBar()->sizeHint().height());
  return Gruppe(QStringLiteral("Wie oft sind Zahlen ausgeblieben"), abwesenheit_, this);
}

// Views and data objects share slot 2k for the most frequent and 2k+1 for the rarest, so k = 2 to
// 4 use slots 4 to 9. Each data object points at the combination table Kombis(k).
TabellenAnsicht* TFfrStatistik::Rangliste(int k, bool haeufigste, QWidget* eltern) {
  const std::size_t i = static_cast<std::size_t>(2 * k + (haeufigste ? 0 : 1));
  auto* ansicht = new TabellenAnsicht(eltern);
  ansicht->setObjectName(QStringLiteral("G%1%2").arg(haeufigste ? QStringLiteral("Haeufig") : QStringLiteral("Selten")).arg(k));
  ansicht->setAccessibleName(
      QStringLiteral("Die %1 %2er").arg(haeufigste ? QStringLiteral("häufigsten") : QStringLiteral("seltensten")).arg(k));
  RanglistenTabelle& daten = listenDaten_[i];
  daten.kopf = {QStringLiteral("Rang"), QStringLiteral("Kombi"), QStringLiteral("Anz.")};
  daten.tabelle = &Kombis(k);
  ansicht->SetzeDaten(&daten);
  Einrichten(ansicht, {43, 60, 37});
  listenAnsichten_[i] = ansicht;
  return ansicht;
}

TabellenAnsicht* TFfrStatistik::Liste(int k, bool haeufigste) const {
  return listenAnsichten_[static_cast<std::size_t>(2 * k + (haeufigste ? 0 : 1))];
}

// For k above 2 the page gets a manual start button and a progress bar ranged 0 to twice the table
// size. KombiStarten drives that bar and locks these buttons through kombiStart_.
QWidget* TFfrStatistik::KombiSeite(int k) {
  auto* seite = new QWidget;
  auto* v = new QVBoxLayout(seite);
  v->setContentsMargins(3, 3, 3, 3);
  if (k > 2) {
    auto* leiste = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    links->addWidget(Beschriftung(QStringLiteral("Manuell starten, da zeitintensiv"), seite));
    auto* gauge = new QProgressBar(seite);
    gauge->setObjectName(QStringLiteral("Fortschritt%1").arg(k));
    gauge->setTextVisible(false);
    gauge->setRange(0, static_cast<int>(2 * Kombis(k).Groesse()));
    gauge->setValue(0);
    gauge->setFixedHeight(12);
    links->addWidget(gauge);
    leiste->addLayout(links, 1);
    auto* start = new QToolButton(seite);
    start->setObjectName(QStringLiteral("BStart%1").arg(k));
    start->setIcon(Symbol(QStringLiteral("start")));
    start->setIconSize(QSize(22, 22));
    start->setToolTip(QStringLiteral("%1er Kombinationen zählen").arg(k));
    connect(start, &QToolButton::clicked, this, [this, k] { KombiStarten(k); });
    leiste->addWidget(start);
    v->addLayout(leiste);
    fortschritt_[static_cast<std::size_t>(k)] = gauge;
    kombiStart_[static_cast<std::size_t>(k)] = start;
  }
  auto* listen = new QHBoxLayout;
  listen->setSpacing(4);
  listen->addWidget(Gruppe(QStringLiteral("Die häufigsten %1er").arg(k), Rangliste(k, true, seite), seite));
  listen->addWidget(Gruppe(QStringLiteral("Die seltensten %1er").arg(k), Rangliste(k, false, seite), seite));
  v->addLayout(listen, 1);
  return seite;
}

QWidget* TFfrStatistik::SuchSeite() {
  auto* seite = new QWidget;
  auto* h = new QHBoxLayout(seite);
  h->setContentsMargins(3, 3, 3, 3);
  auto* links = new QVBoxLayout;
  links->addWidget(Beschriftung(QStringLiteral("Kombizahlen anklicken"), seite, true));
  auto* erklaerung = UmbruchImReiter(QStringLiteral("Nach dem Auftreten beliebiger Gewinnzahlen-Kombinationen suchen."), seite);
  links->addWidget(erklaerung);
  // The search numbers: 21 x 18 buttons, 22 and 19 pixels apart.
  auto* platte = Zahlenfeld::Kacheln({21, 18, 22, 19, 1, 2}, QStringLiteral("TBKombi%1"), seite);
  platte->setObjectName(QStringLiteral("PKombi"));
  platte->Benennen(QStringLiteral("Kombizahlen"));
  // Kept so that BNrClick and BResetClick can set each button's checked state from the selection.
  for (int k = 1; k <= MaxZahl; ++k) suchKnoepfe_[static_cast<std::size_t>(k)] = static_cast<QToolButton*>(platte->Knopf(k));
  connect(platte, &Zahlenfeld::Geklickt, this, &TFfrStatistik::BNrClick);
  links->addWidget(platte);
  auto* hinweis = UmbruchImReiter(QStringLiteral("Der Button \"Suche starten\" kann betätigt werden, wenn mindestens zwei Zahlen "
                                                 "für eine Kombi-Suche angeklickt wurden. "),
                                  seite);
  links->addWidget(hinweis);
  auto* knoepfe = new QHBoxLayout;
  bReset_ = new QToolButton(seite);
  bReset_->setObjectName(QStringLiteral("BReset"));
  bReset_->setIcon(Symbol(QStringLiteral("leeren")));
  bReset_->setToolTip(QStringLiteral("Auswahl und Ergebnis löschen"));
  connect(bReset_, &QToolButton::clicked, this, &TFfrStatistik::BResetClick);
  knoepfe->addWidget(bReset_);
  knoepfe->addStretch(1);
  bSuche_ = new QPushButton(Symbol(QStringLiteral("suchen")), QStringLiteral("Suche starten"), seite);
  bSuche_->setObjectName(QStringLiteral("BSuche"));
  // Stays disabled until BNrClick finds that the selection allows a search.
  bSuche_->setEnabled(false);
  connect(bSuche_, &QPushButton::clicked, this, &TFfrStatistik::BSucheClick);
  HauptknopfSetzen(seite, bSuche_);
  knoepfe->addWidget(bSuche_);
  links->addLayout(knoepfe);
  links->addStretch(1);
  h->addLayout(links);

  auto* rechts = new QWidget(seite);
  auto* rv = new QVBoxLayout(rechts);
  rv->setContentsMargins(0, 0, 0, 0);
  auto* kopf = new QHBoxLayout;
  kopf->addWidget(Beschriftung(QStringLiteral("Aufgetreten am"), rechts));
  trefferzahl_ = Beschriftung(QString(), rechts, true);
  trefferzahl_->setObjectName(QStringLiteral("LTreffer"));
  trefferzahl_->setAlignment(Qt::AlignCenter);
  trefferzahl_->setMinimumWidth(36);
  trefferzahl_->setAutoFillBackground(true);
  trefferzahl_->setStyleSheet(Bereit);
  kopf->addStretch(1);
  kopf->addWidget(trefferzahl_);
  rv->addLayout(kopf);
  suche_ = new TabellenAnsicht(rechts);
  suche_->setObjectName(QStringLiteral("GSuche"));
  suche_->setAccessibleName(QStringLiteral("Aufgetreten am"));
  sucheDaten_.kopf = {QStringLiteral("Nr."), QStringLiteral("Datum"), QStringLiteral("mit...")};
  suche_->SetzeDaten(&sucheDaten_);
  Einrichten(suche_, {23, 57, 62});
  rv->addWidget(suche_, 1);
  h->addWidget(Gruppe(QStringLiteral("Aufgetreten am"), rechts, seite), 1);
  return seite;
}

// The tab order is 2er, 3er, 4er, search and charts, and the window opens on the 4er tab (index
// 2). The charts widget is created without a parent, and addTab gives it one.
QWidget* TFfrStatistik::ReiterBauen() {
  reiter_ = new QTabWidget(this);
  reiter_->setObjectName(QStringLiteral("Reiter"));
  reiter_->addTab(KombiSeite(2), QStringLiteral("2er Kombis"));
  reiter_->addTab(KombiSeite(3), QStringLiteral("3er Kombis"));
  reiter_->addTab(KombiSeite(4), QStringLiteral("4er Kombis"));
  reiter_->addTab(SuchSeite(), QStringLiteral("Kombi-Suche"));
  diagramme_ = new TFDiagramme;
  reiter_->addTab(diagramme_, QStringLiteral("Diagramme"));
  reiter_->setCurrentIndex(2);
  // F1 on the tab bar: the charts' topic while their tab is shown.
  connect(reiter_, &QTabWidget::currentChanged, this,
          [this] { HilfeThemaSetzen(reiter_, reiter_->currentWidget() == diagramme_ ? Thema::Diagramme : 0); });
  reiter_->setUsesScrollButtons(false);  // every tab's caption whole: the frame grows for them
  return reiter_;
}

// Measures the one-below-the-other layout first, because activate() makes minimumSizeHint reflect
// that direction. The needed height swaps the tab widget's own minimum for its bar plus its
// tallest page. For example, 700 - 300 + 25 + 400 + 8 = 833, so with hoehe 800 the parts go side
// by side.
void TFfrStatistik::Anordnen(int hoehe) {
  // The height one below the other needs with its highest tab page (the charts count, also while
  // another page is shown).
  aussen_->setDirection(QBoxLayout::TopToBottom);
  aussen_->activate();
  int seite = 0;
  for (int i = 0; i < reiter_->count(); ++i) {
    QWidget* s = reiter_->widget(i);
    seite = std::max(seite, s->layout() ? s->layout()->minimumSize().height() : s->minimumSizeHint().height());
  }
  const int noetig = minimumSizeHint().height() - reiter_->minimumSizeHint().height() + reiter_->tabBar()->sizeHint().height() + seite + 8;
  if (noetig > hoehe) aussen_->setDirection(QBoxLayout::LeftToRight);
}

// fensterFertig_ stays false while the combos are set, because each setCurrentIndex would
// otherwise recount through ZeitraumGeaendert. With an empty list n is 0, both combos get index
// -1, and the counts cover the empty range 0..-1.
void TFfrStatistik::Aufbauen() {
  fensterFertig_ = false;
  const int n = Ziehungen().Anzahl();
  // The panel shows the counts of the whole list, the period preselected below.
  ZaehlerZeigen(TeilStatistik(0, n - 1));
  anzahl_->setText(QString::number(n));
  // The dates as they are now: the window keeps them while it is open (a history read anew
  // replaces them).
  if (!daten_) {
    daten_ = new DatumsModell(DatumsModell::Quelle::Stand, this);
    for (QComboBox* c : {von_, bis_}) DatumsAuswahlEinrichten(c, daten_, 94);
  }
  von_->setCurrentIndex(n > 0 ? 0 : -1);
  bis_->setCurrentIndex(n - 1);
  AbwesenheitZeigen();
  diagramme_->ZeitraumSetzen(0, n - 1);
  // Only the 2er combinations are counted here, over the whole list. The 3er and 4er tables wait
  // for their start buttons.
  Kombis(2).Zaehlen(0, n - 1);
  listen_[2] = RanglistenBilden(Kombis(2));
  for (bool h : {true, false}) {
    listenDaten_[static_cast<std::size_t>(4 + (h ? 0 : 1))].liste = h ? &listen_[2].haeufigste : &listen_[2].seltenste;
    Liste(2, h)->Neu();
  }
  fensterFertig_ = true;
}

// Counter n always shows z[n] whatever its position on the panel, so this stays right while the
// panel is sorted.
void TFfrStatistik::ZaehlerZeigen(const Zaehlung& z) {
  for (int n = 1; n <= MaxZahl; ++n) zaehler_[static_cast<std::size_t>(n)]->setText(QString::number(z[n]));
}

// Always over the whole list, not the chosen period. Columns are filled from 1 in the order
// AusgebliebenReihenfolge gives, because column 0 holds the row captions.
void TFfrStatistik::AbwesenheitZeigen() {
  const int n = Ziehungen().Anzahl();
  int spalte = 0;
  for (const auto& [zahl, abwesend] : AusgebliebenReihenfolge(Ausgeblieben(0, n - 1))) {
    ++spalte;
    abwesenheitDaten_.SetzeZelle(0, spalte, QStringLiteral(" %1").arg(zahl));
    abwesenheitDaten_.SetzeZelle(1, spalte, QString::number(abwesend));
  }
  abwesenheit_->Neu();
}

// Asks the statistics base rather than the draw store; after a reload the two can differ until the
// queued rebuild has run.
bool TFfrStatistik::KeineZiehungen() const { return GZMengen().empty(); }

// An inverted period blanks the draw count and recounts nothing, so the panel and charts keep the
// previous period. Von 10 and bis 19 give 10 draws.
void TFfrStatistik::ZeitraumGeaendert() {
  if (!fensterFertig_) return;
  if (bis_->currentIndex() < von_->currentIndex()) {
    anzahl_->clear();
    return;
  }
  anzahl_->setText(QString::number(bis_->currentIndex() - von_->currentIndex() + 1));
  BStartClick();
}

// Without draws there is nothing to count. Without an update server the user is offered the
// import; with one, the download area through DownloadGewuenscht, and a cancel does nothing. Only
// the panel and the charts follow the period here, while the rankings keep their counts.
void TFfrStatistik::BStartClick() {
  if (KeineZiehungen()) {
    const QString fehlen = QStringLiteral("Für eine statistische Auswertung fehlen die Gewinnreihen.");
    if (!UpdateServerEingerichtet()) {
      // Without a server: the import is the way to them.
      if (Frage(fehlen + CRCR + QStringLiteral("Sollen sie aus einer Datei importiert werden?"), this) == Antwort::Ja)
        Aktionen::Aktion(AktionsId::ZiehungenImportieren)->trigger();
      return;
    }
    const Antwort a = FrageMitAbbrechen(fehlen + CRCR + QStringLiteral("Soll ich den Downloadbereich öffnen?"), this);
    if (a == Antwort::Ja) emit DownloadGewuenscht();
    return;
  }
  ZaehlerZeigen(TeilStatistik(von_->currentIndex(), bis_->currentIndex()));
  diagramme_->ZeitraumSetzen(von_->currentIndex(), bis_->currentIndex());
}

// Toggles between number order and the order ZaehlReihenfolge gives. In sorted order, slot p is
// relabelled with the number ranked p and that number's own counter moves beside it. The order is
// taken once per toggle, and a later recount changes the counters but not the positions.
void TFfrStatistik::StatistikAbsteigend() {
  const Zaehlung& h = Haeufigkeit();
  if (!sortiert_) {
    const auto folge = ZaehlReihenfolge(h);
    for (int p = 1; p <= MaxZahl; ++p) {
      const int n = folge[static_cast<std::size_t>(p - 1)];
      kacheln_[static_cast<std::size_t>(p)]->setText(QString::number(n));
      zaehler_[static_cast<std::size_t>(n)]->move(eNrEcke_[static_cast<std::size_t>(p)] + zaehlerVersatz_);
    }
    sortiert_ = true;
    bSort_->setIcon(Symbol(QStringLiteral("sortiert")));
    bSort_->setToolTip(QStringLiteral("Nach den Zahlen sortieren"));
  } else {
    for (int n = 1; n <= MaxZahl; ++n) {
      kacheln_[static_cast<std::size_t>(n)]->setText(QString::number(n));
      zaehler_[static_cast<std::size_t>(n)]->move(eNrEcke_[static_cast<std::size_t>(n)] + zaehlerVersatz_);
    }
    sortiert_ = false;
    bSort_->setIcon(Symbol(QStringLiteral("sortieren")));
    bSort_->setToolTip(QStringLiteral("Nach der Häufigkeit sortieren"));
  }
}

// Includes the 3er and 4er start buttons, which exist because KombiSeite creates them for k above
// 2.
void TFfrStatistik::LaufSperren(bool sperren) {
  for (QWidget* w : std::initializer_list<QWidget*>{bStart_, von_, bis_, kombiStart_[3], kombiStart_[4]}) w->setEnabled(!sperren);
}

void TFfrStatistik::KombiStarten(int k) {
  if (KeineZiehungen()) {
    Information(QStringLiteral(" Bitte Verbindung zum Internet bestehen."), this);
    return;
  }
  // Counting from the draws takes milliseconds; the run holds the window's controls until it is
  // done, so no second run or period change can meet a half-written table.
  LaufSperren(true);
  // The bar goes from 0 to the table size after counting, then to its maximum once the rankings
  // are rebuilt. repaint() draws the intermediate value at once because the whole run holds the
  // event loop.
  QProgressBar* gauge = fortschritt_[static_cast<std::size_t>(k)];
  const int anzahl = static_cast<int>(Kombis(k).Groesse());
  gauge->setValue(0);
  // Counts over the period selected now, which may differ from the one the panel shows if the
  // combos were left inverted.
  Kombis(k).Zaehlen(von_->currentIndex(), bis_->currentIndex());
  gauge->setValue(anzahl);
  gauge->repaint();
  auto& listen = listen_[static_cast<std::size_t>(k)];
  // Assigned before the data objects take pointers into it; the NeuGeladen handler drops those
  // pointers when it clears this entry.
  listen = RanglistenBilden(Kombis(k));
  for (bool h : {true, false}) {
    listenDaten_[static_cast<std::size_t>(2 * k + (h ? 0 : 1))].liste = h ? &listen.haeufigste : &listen.seltenste;
    Liste(k, h)->Neu();
    Liste(k, h)->scrollToTop();
  }
  gauge->setValue(gauge->maximum());
  LaufSperren(false);
}

// The checked state comes from the selection, not from the click, so a toggle that Umschalten
// refuses and reports leaves the button as the selection says.
void TFfrStatistik::BNrClick(int n) {
  if (const auto m = auswahl_.Umschalten(n)) Melden(*m, this);
  suchKnoepfe_[static_cast<std::size_t>(n)]->setChecked(auswahl_.Wahl().Enthaelt(n));
  bSuche_->setEnabled(auswahl_.SucheMoeglich());
}

// Searches within the selected period. At least one data row is kept, so an empty result shows one
// blank row; the hits label turns red for zero hits and green otherwise.
void TFfrStatistik::BSucheClick() {
  sucheDaten_.wahl = auswahl_.Wahl();
  sucheDaten_.treffer = KombisSuchen(auswahl_.Wahl(), von_->currentIndex(), bis_->currentIndex());
  const int treffer = static_cast<int>(sucheDaten_.treffer.size());
  sucheDaten_.datenZeilen = std::max(1, treffer);
  suche_->Neu();
  suche_->scrollToTop();
  trefferzahl_->setText(QString::number(treffer));
  trefferzahl_->setStyleSheet(treffer == 0 ? QStringLiteral("background: rgb(255, 102, 102);")
                                           : QStringLiteral("background: rgb(0, 255, 0);"));
}

// Restores the state before any search: no selection, search disabled, 50 blank rows and the
// neutral label.
void TFfrStatistik::BResetClick() {
  auswahl_.AufNull();
  for (int n = 1; n <= MaxZahl; ++n) suchKnoepfe_[static_cast<std::size_t>(n)]->setChecked(false);
  bSuche_->setEnabled(false);
  sucheDaten_.treffer.clear();
  sucheDaten_.datenZeilen = 50;
  suche_->Neu();
  trefferzahl_->clear();
  trefferzahl_->setStyleSheet(Bereit);
}
