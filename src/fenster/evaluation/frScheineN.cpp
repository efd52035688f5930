#include "frScheineN.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/datum.h"
#include "core/schein.h"
#include "core/ziehungen.h"
#include "entry/reihendatei.h"
#include "ui/abbilddienst.h"
#include "ui/aktionen.h"
#include "ui/datumsmodell.h"
#include "ui/fenstergroesse.h"
#include "ui/hauptknopf.h"
#include "ui/hintergrund.h"
#include "ui/meldungen.h"
#include "ui/skin.h"
#include "ui/tabellenansicht.h"
#include "ui/zentrieren.h"

namespace {

// A read-only field; with a sample text as wide as its font needs for it, and at least breite.
QLineEdit* Textfeld(const QString& name, QWidget* eltern, int breite = -1, const QString& muster = {}) {
  auto* e = new QLineEdit(eltern);
  e->setObjectName(name);
  NurZumLesen(e);
  e->setFocusPolicy(Qt::ClickFocus);  // shown values: Tab passes them by, the mouse can copy them
  if (breite > 0) e->setMinimumWidth(breite);
  if (!muster.isEmpty()) FeldBreiteFuer(e, muster);
  if (breite > 0) e->setFixedWidth(e->minimumWidth());
  return e;
}

// The widest amounts and rates the fields show.
const QString GeldMuster = QStringLiteral("9.999.999,99 €");
const QString QuotenMuster = QStringLiteral("99.999,99 %");
QString DatumsMuster() { return DatumAlsText(QDateAlsDatum(QDate(2088, 12, 28))); }
const QList<int> G3Breiten{45, 38, 38, 38, 38, 38};
const QList<int> G3aBreiten{63, 52, 52, 66, 66};

}  // namespace

TFFrScheineN::TFFrScheineN(float preis, QWidget* eltern) : QWidget(eltern), preis_(preis) {
  setObjectName(QStringLiteral("FrScheineN"));
  auto* h = new QHBoxLayout(this);
  h->setContentsMargins(4, 2, 4, 2);
  h->setSpacing(8);
  h->addWidget(LinkerTeil());
  h->addWidget(RechterTeilAufbauen(), 1);
  TabellenEinrichten();
  // A saved draw or a reloaded history: Combo1 gets the new dates with the newest selected; a
  // history read anew (or the first draw of an empty one) gives combo2 the new dates as well.
  connect(&Ziehungen(), &TZiehungsListe::ZiehungGespeichert, this, [this] {
    ZiehungenAktualisieren();
    Nachrechnen(QStringLiteral("Eine Ziehung wurde gespeichert."));
  });
  connect(&Ziehungen(), &TZiehungsListe::NeuGeladen, this, [this] {
    ZiehungenAktualisieren(true);
    Nachrechnen(QStringLiteral("Die Historie der Ziehungen hat sich geändert."));
  });
  // A choice that differs from what the result was worked out for marks it.
  connect(combo1_, &QComboBox::currentIndexChanged, this, &TFFrScheineN::AuswahlGeaendert);
  connect(combo2_, &QComboBox::currentIndexChanged, this, &TFFrScheineN::AuswahlGeaendert);
  connect(cbBack_, &QCheckBox::toggled, this, &TFFrScheineN::AuswahlGeaendert);
  // The ticket's file changed (saved anew in the editor): its rows are read again.
  datei_ = new QFileSystemWatcher(this);
  connect(datei_, &QFileSystemWatcher::fileChanged, this, &TFFrScheineN::DateiGeaendert);
}

TFFrScheineN::~TFFrScheineN() {
  // The grids are members and go before the child views that show them.
  g3_->SetzeDaten(nullptr);
  g3a_->SetzeDaten(nullptr);
  g5_->SetzeDaten(nullptr);
}

QWidget* TFFrScheineN::LinkerTeil() {
  auto* links = new QWidget(this);
  links->setObjectName(QStringLiteral("PLinks"));
  // 270 pixels at the small font, wider where the font's texts need it; never stretched.
  links->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  auto* v = new QVBoxLayout(links);
  MindestBreite(v, 270);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(4);
  auto* raster = new QGridLayout;
  raster->setHorizontalSpacing(4);
  raster->setVerticalSpacing(3);
  raster->addWidget(Beschriftung(QStringLiteral("Datei"), links), 0, 0);
  lDatei_ = new Namensfeld(links);
  lDatei_->setObjectName(QStringLiteral("LDatei"));
  NurZumLesen(lDatei_);
  lDatei_->setFocusPolicy(Qt::ClickFocus);
  raster->addWidget(lDatei_, 0, 1);
  raster->addWidget(Beschriftung(QStringLiteral("Reihenanzahl"), links), 1, 0);
  lReihen_ = Textfeld(QStringLiteral("LReihen"), links, 60, QStringLiteral("8.888.888"));
  raster->addWidget(lReihen_, 1, 1, Qt::AlignLeft);
  raster->setColumnStretch(1, 1);
  v->addLayout(raster);
  auto* anteile = new QHBoxLayout;
  anteile->setSpacing(4);
  anteile->addWidget(Beschriftung(QStringLiteral("Spielschein-\nAnteile:"), links));
  anteile->addWidget(Beschriftung(QStringLiteral("gesamt:"), links));
  eAntGes_ = Textfeld(QStringLiteral("EAntGes"), links, 40, QStringLiteral("8888"));
  eAntGes_->setMaxLength(4);
  eAntGes_->setText(QStringLiteral("1"));
  anteile->addWidget(eAntGes_);
  anteile->addWidget(Beschriftung(QStringLiteral("meine:"), links));
  eAntmeine_ = Textfeld(QStringLiteral("EAntmeine"), links, 40, QStringLiteral("8888"));
  eAntmeine_->setMaxLength(4);
  eAntmeine_->setText(QStringLiteral("1"));
  anteile->addWidget(eAntmeine_);
  anteile->addStretch(1);
  v->addLayout(anteile);

  g3_ = new TabellenAnsicht(links);
  g3_->setObjectName(QStringLiteral("G3"));
  g3_->setAccessibleName(QStringLiteral("Reihen des Tippscheins"));
  v->addWidget(g3_, 1);
  return links;
}

QWidget* TFFrScheineN::RechterTeilAufbauen() {
  rechts_ = new QWidget(this);
  rechts_->setObjectName(QStringLiteral("PRechts"));
  rechts_->setAutoFillBackground(true);
  auto* v = new QVBoxLayout(rechts_);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(4);
  v->addWidget(Beschriftung(QStringLiteral("Auswertung für eine oder mehrere Ziehungen"), rechts_, true));

  auto* wahl = new QGridLayout;
  wahl->setHorizontalSpacing(6);
  wahl->setVerticalSpacing(3);
  wahl->addWidget(Beschriftung(QStringLiteral("Für den bzw. vom"), rechts_), 0, 0);
  combo1_ = new QComboBox(rechts_);
  combo1_->setObjectName(QStringLiteral("Combo1"));
  combo1_->setMaxVisibleItems(20);
  // The end draw follows the store; the start draw keeps the dates the panel was opened with.
  ende_ = new DatumsModell(DatumsModell::Quelle::Laufend, this);
  DatumsAuswahlEinrichten(combo1_, ende_);
  wahl->addWidget(combo1_, 0, 1);
  cbBack_ = new QCheckBox(QStringLiteral("&zurück bis zum"), rechts_);
  cbBack_->setObjectName(QStringLiteral("cbBack"));
  wahl->addWidget(cbBack_, 1, 0);
  combo2_ = new QComboBox(rechts_);
  combo2_->setObjectName(QStringLiteral("combo2"));
  combo2_->setMaxVisibleItems(20);
  anfang_ = new DatumsModell(DatumsModell::Quelle::Stand, this);
  DatumsAuswahlEinrichten(combo2_, anfang_);
  wahl->addWidget(combo2_, 1, 1);
  bStart_ = new QPushButton(Symbol(QStringLiteral("start")), QStringLiteral("S&tart"), rechts_);
  bStart_->setObjectName(QStringLiteral("BStart"));
  connect(bStart_, &QPushButton::clicked, this, &TFFrScheineN::BStartClick);
  HauptknopfSetzen(this, bStart_);
  wahl->addWidget(bStart_, 0, 2, 2, 1);
  wahl->setColumnStretch(1, 1);
  v->addLayout(wahl);

  g3a_ = new TabellenAnsicht(rechts_);
  g3a_->setObjectName(QStringLiteral("G3a"));
  g3a_->setAccessibleName(QStringLiteral("Treffer je Ziehung"));
  g3aDaten_.ergebnis = &ergebnis_;
  v->addWidget(g3a_, 1);

  auto* zahlen = new QGridLayout;
  zahlen->setHorizontalSpacing(4);
  zahlen->setVerticalSpacing(3);
  zahlen->addWidget(Beschriftung(QStringLiteral("Höchstgewinn"), rechts_), 0, 0);
  lHGew_ = Textfeld(QStringLiteral("LHGew"), rechts_, -1, GeldMuster);
  lHGew_->setAlignment(Qt::AlignRight);
  zahlen->addWidget(lHGew_, 0, 1);
  zahlen->addWidget(Beschriftung(QStringLiteral("am:"), rechts_), 0, 2, Qt::AlignRight);
  lHGewWann_ = Textfeld(QStringLiteral("LHGewWann"), rechts_, 80, DatumsMuster());
  zahlen->addWidget(lHGewWann_, 0, 3);
  bZeig_ = new QToolButton(rechts_);
  bZeig_->setObjectName(QStringLiteral("BZeig"));
  bZeig_->setIcon(Symbol(QStringLiteral("zeigen")));
  bZeig_->setToolTip(QStringLiteral("Zum Höchstgewinn in der Tabelle springen"));
  connect(bZeig_, &QToolButton::clicked, this, &TFFrScheineN::BZeigClick);
  zahlen->addWidget(bZeig_, 0, 4);
  zahlen->addWidget(Beschriftung(QStringLiteral("Gesamtgewinn"), rechts_), 1, 0);
  lGesGewinn_ = Textfeld(QStringLiteral("LGesGewinn"), rechts_, -1, GeldMuster);
  lGesGewinn_->setAlignment(Qt::AlignRight);
  zahlen->addWidget(lGesGewinn_, 1, 1);
  zahlen->addWidget(Beschriftung(QStringLiteral("Anteil:"), rechts_), 1, 2, Qt::AlignRight);
  lGesGewinnAnt_ = Textfeld(QStringLiteral("LGesGewinnAnt"), rechts_, -1, GeldMuster);
  lGesGewinnAnt_->setAlignment(Qt::AlignRight);
  zahlen->addWidget(lGesGewinnAnt_, 1, 3, 1, 2);
  // The stake (draws x rows x price) and what is left of the total after it.
  zahlen->addWidget(Beschriftung(QStringLiteral("Einsatz"), rechts_), 2, 0);
  lEinsatz_ = Textfeld(QStringLiteral("LEinsatz"), rechts_, -1, GeldMuster);
  lEinsatz_->setAlignment(Qt::AlignRight);
  lEinsatz_->setToolTip(QStringLiteral("Ziehungen × Reihen × Preis je Reihe (Extras → Einstellungen)"));
  zahlen->addWidget(lEinsatz_, 2, 1);
  zahlen->addWidget(Beschriftung(QStringLiteral("Ergebnis:"), rechts_), 2, 2, Qt::AlignRight);
  lBilanz_ = Textfeld(QStringLiteral("LBilanz"), rechts_, -1, QStringLiteral("-") + GeldMuster);
  lBilanz_->setAlignment(Qt::AlignRight);
  lBilanz_->setToolTip(QStringLiteral("Gesamtgewinn weniger Einsatz"));
  zahlen->addWidget(lBilanz_, 2, 3, 1, 2);
  zahlen->addWidget(Beschriftung(QStringLiteral("Rücklauf-\nquote:"), rechts_), 3, 0);
  lRL_ = Textfeld(QStringLiteral("LRL"), rechts_, -1, QuotenMuster);
  lRL_->setAlignment(Qt::AlignRight);
  zahlen->addWidget(lRL_, 3, 1);
  zahlen->setColumnStretch(1, 1);

  // Beside the return rate: the snapshot and the ticket's guarantee.
  auto* knoepfe = new QHBoxLayout;
  knoepfe->setSpacing(6);
  knoepfe->addStretch(1);
  const auto knopf = [&](const char* name, const char* symbol, const QString& hinweis, auto&& tun) {
    auto* b = new QToolButton(rechts_);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(Symbol(QString::fromLatin1(symbol)));
    b->setIconSize(QSize(24, 24));
    b->setToolTip(hinweis);
    connect(b, &QToolButton::clicked, this, tun);
    knoepfe->addWidget(b);
  };
  knopf("BFoto", "foto", QStringLiteral("Abbild der Auswertung"), [this] { BFotoClick(); });
  // The ticket's guarantee and its wins over every possible draw, in the systems window; the ticket
  // made smaller there, every win from three hits on kept.
  knopf("BGarantie", "systeme", QStringLiteral("Garantie und Gewinnverteilung dieses Scheins"),
        [this] { Aktionen::MitDateiAusloesen(AktionsId::ScheinPruefen, pfad_); });
  knopf("BReduzieren", "reduzieren", QStringLiteral("Schein reduzieren, Gewinne ab 3 Richtigen behalten"),
        [this] { Aktionen::MitDateiAusloesen(AktionsId::ScheinReduzieren, pfad_); });
  zahlen->addLayout(knoepfe, 3, 2, 1, 3);
  v->addLayout(zahlen);

  auto* fuss = new QHBoxLayout;
  fuss->setSpacing(6);
  fuss->addWidget(Beschriftung(QStringLiteral("Gesamt-\nÜbersicht:"), rechts_));
  g5_ = new TabellenAnsicht(rechts_);
  g5_->setObjectName(QStringLiteral("G5"));
  g5_->setAccessibleName(QStringLiteral("Gesamt-Übersicht"));
  g5_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g5_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  fuss->addWidget(g5_);
  fuss->addStretch(1);
  v->addLayout(fuss);
  return rechts_;
}

void TFFrScheineN::Fuellen(const QString& pfad, Schein schein, const QString& neuesDatum) {
  if (pfad_ != pfad) {
    if (!pfad_.isEmpty()) datei_->removePath(pfad_);
    datei_->addPath(pfad);
  }
  pfad_ = pfad;
  // 1. Both selectors: all draw dates (and the date of a draw being entered in the main window),
  // the newest (and the one before it) selected.
  if (!neuesDatum.isEmpty()) {
    ende_->ZusatzSetzen(neuesDatum);
    anfang_->ZusatzSetzen(neuesDatum);
  }
  const int n = combo1_->count();
  combo1_->setCurrentIndex(n - 1);
  combo2_->setCurrentIndex(n - 2);

  // 2.-4. The ticket: rows, shares, file name and row count.
  // The rows are kept as numbers (their texts are made when shown) and as sets for "Start".
  if (!schein.reihen.empty()) {  // an empty ticket leaves the share fields as they were
    eAntGes_->setText(QString::number(schein.antGes));
    eAntmeine_->setText(QString::number(schein.antMeine));
  }
  schein_.reihen = std::move(schein.reihen);
  mengen_ = ReihenAlsMengen(schein_.reihen);
  g3_->Neu();
  // A long name is shortened in the middle, the tip shows it whole.
  lDatei_->NameSetzen(QFileInfo(pfad).fileName());
  // The row numbers of this ticket (the panel's width was made for four digits).
  schein_.nummernMuster = QLocale().toString(static_cast<qulonglong>(std::max<std::size_t>(schein_.reihen.size(), 99)));
  g3_->SetzeSpaltenBreiten(G3Breiten);
  lReihen_->setText(QLocale().toString(static_cast<qulonglong>(schein_.reihen.size())));

  // 7. Repaint while further files are opened; user input waits until all are read.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFFrScheineN::TabellenEinrichten() {
  // The tables' columns are as wide as their widest values usually are (row numbers of four digits,
  // counts of six, the dates, the amounts), so that a panel is as wide for nearly every ticket and
  // the window does not have to grow for one; a larger ticket or count widens its column.
  schein_.nummernMuster = QLocale().toString(9'999);
  g3_->SetzeDaten(&schein_);
  g3_->SetzeSpaltenBreiten(G3Breiten);

  g3aDaten_.kopf = {QStringLiteral("Datum"), QStringLiteral("Richtige"), QStringLiteral("in Reihe"), QStringLiteral("Gewinn"),
                    QStringLiteral("Anteil")};
  g3a_->SetzeDaten(&g3aDaten_);
  g3a_->SetzeSpaltenBreiten(G3aBreiten);

  uebersicht_.SetzeZelle(0, 0, QStringLiteral("Gewinnklasse:"));
  for (int k = 5; k >= 3; --k) uebersicht_.SetzeZelle(0, 6 - k, QString::fromLatin1(GewinnklasseFuer(k)->kurz));
  const QString zaehler = QLocale().toString(999'999);
  uebersicht_.muster = {QStringLiteral("Gewinnklasse:"), zaehler, zaehler, zaehler};
  g5_->SetzeDaten(&uebersicht_);
  g5_->SetzeZeilenHoehe(19);
  g5_->SetzeSpaltenBreiten({76, 36, 36, 36});
  g5_->setFixedSize(g5_->Inhaltsgroesse().expandedTo(QSize(76 + 3 * 36 + 2, 2 * 19 + 4)));
  uebersicht_.SetzeZelle(1, 0, Zentriert(QStringLiteral("Anzahl:"), g5_->columnWidth(0), g5_->font()));
}

void TFFrScheineN::TabFolgeSetzen() {
  // The draws and "Start" first, then the results, then the ticket's rows.
  setTabOrder(combo1_, cbBack_);
  setTabOrder(cbBack_, combo2_);
  setTabOrder(combo2_, bStart_);
  setTabOrder(bStart_, g3a_);
  setTabOrder(g3a_, g3_);
}

void TFFrScheineN::ZiehungenAktualisieren(bool neuGelesen) {
  const QSignalBlocker sperre(combo1_);
  combo1_->setCurrentIndex(combo1_->count() - 1);
  // The start draw: the one before the newest, as when the panel was filled.
  if (neuGelesen || combo2_->currentIndex() < 0) combo2_->setCurrentIndex(combo2_->count() - 2);
}

void TFFrScheineN::KlassenZeigen() {
  const QFont schrift = g5_->font();
  // A count wider than its column (more than six digits) widens the table.
  bool breiter = false;
  for (int k = 5; k >= 3; --k)
    if (ergebnis_.KlassenText(k).size() > uebersicht_.muster.value(6 - k).size()) {
      uebersicht_.muster[6 - k] = ergebnis_.KlassenText(k);
      breiter = true;
    }
  if (breiter) {
    g5_->SetzeSpaltenBreiten({76, 36, 36, 36});
    g5_->setFixedSize(g5_->Inhaltsgroesse());
  }
  for (int k = 5; k >= 3; --k) {
    // Centred in the column's width in use ("-" a little to the left, as it always stood).
    const QString text = ergebnis_.KlassenText(k);
    const int breite = g5_->columnWidth(6 - k);
    uebersicht_.SetzeZelle(1, 6 - k, Zentriert(text, text == QLatin1String("-") ? breite * 30 / 36 : breite, schrift));
  }
  g5_->Neu();
}

void TFFrScheineN::PreisSetzen(float preis) {
  if (preis == preis_) return;
  preis_ = preis;
  Nachrechnen(QStringLiteral("Der Preis je Reihe hat sich geändert."));
}

void TFFrScheineN::AuswahlGeaendert() {
  if (!gezeigt_ || laeuft_) return;
  const bool gleich = combo1_->currentText() == gezeigt_->ende && cbBack_->isChecked() == gezeigt_->zeitraum &&
                      (!gezeigt_->zeitraum || combo2_->currentText() == gezeigt_->anfang);
  VeraltetZeigen(!gleich, QStringLiteral("Die Auswahl der Ziehungen hat sich geändert."));
}

void TFFrScheineN::Nachrechnen(const QString& anlass) {
  // The panel works out nothing by itself (only "Start" does): a result shown is marked, with what
  // changed; draws it was worked out for that are gone are named.
  if (!gezeigt_ || laeuft_) return;
  const QStringList daten = Ziehungen().DatumsTexte();
  QString weg;
  if (!daten.contains(gezeigt_->ende))
    weg = gezeigt_->ende;
  else if (gezeigt_->zeitraum && !daten.contains(gezeigt_->anfang))
    weg = gezeigt_->anfang;
  VeraltetZeigen(true,
                 weg.isEmpty() ? anlass : QStringLiteral("Die ausgewertete Ziehung vom %1 gibt es nicht mehr in der Historie.").arg(weg));
}

void TFFrScheineN::VeraltetZeigen(bool veraltet, const QString& warum) {
  veraltet_ = veraltet;
  setProperty("veraltet", veraltet);
  // Grey figures with the reason as their tip; the figures of a fresh result as always.
  const QString tipp = veraltet ? QStringLiteral("Nicht mehr aktuell: %1 \"Start\" wertet neu aus.").arg(warum) : QString();
  for (QWidget* w :
       std::initializer_list<QWidget*>{lHGew_, lHGewWann_, lGesGewinn_, lGesGewinnAnt_, lEinsatz_, lBilanz_, lRL_, g3a_, g5_}) {
    w->setProperty("gedaempft", veraltet);
    FeldFarben(w);
    if (w != g3a_ && w != g5_) w->setToolTip(tipp);
  }
  g3a_->setToolTip(tipp);
  g5_->setToolTip(tipp);
  g3a_->Neuzeichnen();
  g5_->Neuzeichnen();
}

void TFFrScheineN::DateiGeaendert() {
  // Saved anew (perhaps by replacing the file): watched again, and its rows read again.
  if (!datei_->files().contains(pfad_) && QFileInfo::exists(pfad_)) datei_->addPath(pfad_);
  Reihenladung l = ReihenLaden(pfad_);
  if (!l.ok()) {
    if (gezeigt_) VeraltetZeigen(true, QStringLiteral("Die Datei %1 lässt sich nicht mehr lesen.").arg(QFileInfo(pfad_).fileName()));
    return;
  }
  const QSignalBlocker eins(combo1_), zwei(combo2_);
  schein_.reihen = std::move(l.schein->reihen);
  mengen_ = ReihenAlsMengen(schein_.reihen);
  eAntGes_->setText(QString::number(l.schein->antGes));
  eAntmeine_->setText(QString::number(l.schein->antMeine));
  lReihen_->setText(QLocale().toString(static_cast<qulonglong>(schein_.reihen.size())));
  schein_.nummernMuster = QLocale().toString(static_cast<qulonglong>(std::max<std::size_t>(schein_.reihen.size(), 99)));
  g3_->Neu();
  g3_->SetzeSpaltenBreiten(G3Breiten);
  Nachrechnen(QStringLiteral("Der Tippschein wurde geändert."));
}

void TFFrScheineN::BStartClick() {
  if (laeuft_) return;
  // The draws as they are now (the store may change while the work runs), the rows as numbers.
  const std::vector<TGewZahlen> ziehungen = Ziehungen().Liste();
  AuswertungsEingabe e;
  e.ziehungen = &ziehungen;
  e.ende = combo1_->currentIndex();
  e.anfang = combo2_->currentIndex();
  e.zeitraum = cbBack_->isChecked();
  e.antGes = eAntGes_->text().toInt();
  e.antMeine = eAntmeine_->text().toInt();
  e.preis = preis_;
  // Beside the window: it stays painted, a long run shows its progress and can be cancelled;
  // a cancelled run leaves the last result as it was.
  Arbeitsstand stand;
  e.stand = &stand;
  Fortschrittsanzeige anzeige;
  anzeige.text = QStringLiteral("Die Reihen werden ausgewertet …");
  laeuft_ = true;
  Auswertung a = ImHintergrund<Auswertung>(this, anzeige, stand, [&] {
    e.reihen = mengen_;
    return ScheinAuswerten(e);
  });
  laeuft_ = false;
  if (a.abgebrochen) return;
  hoechstZeile_ = 0;
  if (a.ablehnung) {
    Melden(*a.ablehnung, this);
    gezeigt_.reset();
    VeraltetZeigen(false);
    // The result table, the summary, the own part and the return rate keep what they showed.
    lGesGewinn_->clear();
    lEinsatz_->clear();
    lBilanz_->clear();
    lHGew_->clear();
    lHGewWann_->clear();
    einzelZiehung_ = false;
    schein_.gezogen.reset();
    g3aDaten_.markiert = 0;
    g3_->Neuzeichnen();
    g3a_->Neuzeichnen();
    return;
  }
  ergebnis_ = std::move(a.ergebnis);
  gezeigt_ = Grundlage{combo1_->currentText(), combo2_->currentText(), e.zeitraum};
  VeraltetZeigen(false);
  g3a_->Neu();
  g3a_->SetzeSpaltenBreiten(G3aBreiten);  // the row numbers of this result
  g3a_->scrollToTop();
  KlassenZeigen();
  lGesGewinnAnt_->setText(ergebnis_.GesamtAnteilText());
  lRL_->setText(ergebnis_.QuoteText());
  lGesGewinn_->setText(ergebnis_.GesamtText());
  lEinsatz_->setText(ergebnis_.EinsatzText());
  lBilanz_->setText(ergebnis_.BilanzText());
  einzelZiehung_ = !e.zeitraum;
  // The hits of a single draw become visible; after a range the ticket loses its highlighting.
  if (einzelZiehung_)
    schein_.gezogen = ergebnis_.GewAuswListe.front().GZA;
  else
    schein_.gezogen.reset();
  g3_->Neuzeichnen();
  lHGew_->setText(ergebnis_.HoechstText());
  lHGewWann_->setText(ergebnis_.hoechstDatum);
  hoechstZeile_ = ergebnis_.hoechstZeile;
  g3aDaten_.markiert = hoechstZeile_;
}

void TFFrScheineN::BFotoClick() {
  // The caption is the file name without its extension ".vnds".
  QString titel = lDatei_->text();
  titel.chop(5);
  AbbildAufnehmen(rechts_, titel, 0);
}

void TFFrScheineN::BZeigClick() {
  if (hoechstZeile_ == 0) return;
  if (g3a_->VollSichtbareZeilen() < hoechstZeile_) g3a_->ZuErsterZeile(std::max(1, hoechstZeile_ - 6));
  g3a_->Neuzeichnen();
}
