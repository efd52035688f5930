#include "systeme/systemfenster.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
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
#include "evaluation/gewinnauswertung.h"
#include "filter/filterbereich.h"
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
QString Prozent(double anteil, int stellen) { return QLocale().toString(anteil * 100.0, 'f', stellen) + QStringLiteral(" %"); }

QString KnopfStil(bool gewaehlt, bool bank) {
  const QString hintergrund = bank       ? QStringLiteral("rgb(147, 253, 114)")
                              : gewaehlt ? QStringLiteral("#9fd0ff")
                                         : QStringLiteral("#f7f9fb");
  return QStringLiteral("QPushButton { border: 1px solid #9fb0c0; border-radius: 2px; color: black; background: %1; }").arg(hintergrund);
}

}  // namespace

Zellbild SystemTabelle::Bild(int zeile, int spalte) const {
  Zellbild b;
  const Reihe* r = ReiheAn(zeile);
  b.hintergrund = r && spalte >= 1 && spalte <= ZahlenJeReihe && (bank & ZahlAlsMaske((*r)[spalte - 1])) ? 0xB3FFB3u : 0xFFFFFFu;
  return b;
}

QString GarantieTafel::Zelle(int zeile, int spalte) const {
  static const char* const kopf[] = {"Gezogen", "Gruppen", "sicher", "3 Richtige", "4 Richtige", "5 Richtige"};
  if (zeile == 0) return QString::fromUtf8(kopf[spalte]);
  if (zeile > static_cast<int>(zeilen.size())) return {};
  const GarantieZeile& z = zeilen[static_cast<std::size_t>(zeile - 1)];
  switch (spalte) {
    case 0: return QStringLiteral("%1 Zahlen").arg(z.m);
    case 1: return QLocale().toString(static_cast<qulonglong>(z.gruppen));
    case 2: return QString::number(z.mindestens);
    default: {
      const int h = spalte;
      if (h > z.m) return QStringLiteral("–");
      return Prozent(static_cast<double>(z.MitMindestens(h)) / static_cast<double>(z.gruppen), 1);
    }
  }
}

QString GarantieTafel::Muster(int spalte) const {
  static const char* const muster[] = {"5 Zahlen", "324.632", "sicher", "100,0 %", "100,0 %", "100,0 %"};
  return QString::fromUtf8(muster[spalte]);
}

void TFSysteme::Registrieren() {
  FensterArtRegistrieren(QStringLiteral("FSysteme"), [] { return new TFSysteme; });
}

TFSysteme::TFSysteme() : QMainWindow(nullptr) {
  setObjectName(QStringLiteral("FSysteme"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(Werte().FensterTitel() + QStringLiteral(" – Systeme"));
  HilfeThemaSetzen(this, Thema::Systeme);
  Aktionen::FensterLeiste(
      this, {AktionsId::Eingabe, AktionsId::Zufall, AktionsId::Statistik, AktionsId::NueberK, AktionsId::Kalender, AktionsId::Rechner});
  Aktionen::Lokal(AktionsId::Speichern, this, [this] {
    if (!tabelle_.reihen.empty())
      TippscheinSpeichernKlick(tabelle_.reihen, QStringLiteral("Als Tippschein speichern..."), nullptr, nullptr, lDatei_, this);
  });
  connect(Fussleiste(this, QStringLiteral("Sch&ließen")), &QAction::triggered, this, &QWidget::close);

  auto* mitte = new QWidget;
  auto* h = new QHBoxLayout(mitte);
  h->setContentsMargins(5, 5, 5, 5);
  h->setSpacing(6);
  auto* links = new QVBoxLayout;
  links->setSpacing(6);
  links->addWidget(ZahlenPanel());
  links->addWidget(GarantiePanel());
  links->addStretch(1);
  h->addLayout(links);
  h->addWidget(ErgebnisPanel());
  h->addWidget(PruefPanel(), 1);
  setCentralWidget(new Rollflaeche(mitte, this));

  setTabOrder(rZahlen_, rBank_);
  setTabOrder(rBank_, feld_);
  setTabOrder(feld_, cbRichtige_);
  setTabOrder(cbRichtige_, cbWenn_);
  setTabOrder(cbWenn_, sbSekunden_);
  setTabOrder(sbSekunden_, bStart_);
  setTabOrder(bStart_, bFertig_);
  setTabOrder(bFertig_, raster_);

  ZahlenZeigen();
  Sperren(false);
  FensterGroesseSetzen(this, QSize(940, 560));
  AmHauptfensterZentrieren(this);
}

TFSysteme::~TFSysteme() {
  Anhalten();
  raster_->SetzeDaten(nullptr);
  garantieRaster_->SetzeDaten(nullptr);
}

void TFSysteme::Anhalten() {
  abbrechen_ = true;
  if (faden_.joinable()) faden_.join();
}

void TFSysteme::closeEvent(QCloseEvent* ereignis) {
  // A running search ends; its result is not wanted any more.
  Anhalten();
  QMainWindow::closeEvent(ereignis);
}

QWidget* TFSysteme::ZahlenPanel() {
  auto* g = new QGroupBox(QStringLiteral("Ihre Zahlen"));
  auto* v = new QVBoxLayout(g);
  v->setSpacing(3);
  auto* wahl = new QHBoxLayout;
  rZahlen_ = new QRadioButton(QStringLiteral("&Zahlen wählen"), g);
  rZahlen_->setObjectName(QStringLiteral("RZahlen"));
  rBank_ = new QRadioButton(QStringLiteral("&Bankzahlen wählen"), g);
  rBank_->setObjectName(QStringLiteral("RBank"));
  rZahlen_->setChecked(true);
  auto* gruppe = new QButtonGroup(g);
  gruppe->addButton(rZahlen_);
  gruppe->addButton(rBank_);
  wahl->addWidget(rZahlen_);
  wahl->addWidget(rBank_);
  wahl->addStretch(1);
  v->addLayout(wahl);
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
  connect(feld_, &Zahlenfeld::Geklickt, this, &TFSysteme::ZahlKlick);
  v->addWidget(feld_, 0, Qt::AlignHCenter);
  lAuswahl_ = new QLabel(g);
  lAuswahl_->setObjectName(QStringLiteral("LAuswahl"));
  lAuswahl_->setWordWrap(true);
  lAuswahl_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Room for three lines from the start: a longer text does not move what is below it.
  lAuswahl_->setMinimumHeight(3 * lAuswahl_->fontMetrics().lineSpacing());
  v->addWidget(lAuswahl_);
  auto* leeren = new QPushButton(Symbol(QStringLiteral("leeren")), QStringLiteral("&Alle abwählen"), g);
  leeren->setObjectName(QStringLiteral("BLeeren"));
  connect(leeren, &QPushButton::clicked, this, [this] {
    if (Laeuft()) return;
    zahlen_ = bank_ = 0;
    ZahlenZeigen();
  });
  v->addWidget(leeren, 0, Qt::AlignLeft);
  return g;
}

QWidget* TFSysteme::GarantiePanel() {
  auto* g = new QGroupBox(QStringLiteral("Garantie"));
  auto* raster = new QGridLayout(g);
  raster->setVerticalSpacing(4);
  cbRichtige_ = new QComboBox(g);
  cbRichtige_->setObjectName(QStringLiteral("CRichtige"));
  for (int t = 2; t <= 4; ++t) cbRichtige_->addItem(QString::number(t), t);
  cbRichtige_->setCurrentIndex(1);
  cbWenn_ = new QComboBox(g);
  cbWenn_->setObjectName(QStringLiteral("CWenn"));
  auto* lRichtige = new QLabel(QStringLiteral("&Richtige,"), g);
  lRichtige->setBuddy(cbRichtige_);
  auto* lWenn = new QLabel(QStringLiteral("&wenn"), g);
  lWenn->setBuddy(cbWenn_);
  auto* zeile1 = new QHBoxLayout;
  zeile1->setSpacing(6);
  zeile1->addWidget(cbRichtige_);
  zeile1->addWidget(lRichtige);
  zeile1->addWidget(lWenn);
  zeile1->addWidget(cbWenn_);
  zeile1->addStretch(1);
  raster->addLayout(zeile1, 0, 0, 1, 2);
  raster->addWidget(Beschriftung(QStringLiteral("der gezogenen Zahlen unter Ihren Zahlen sind"), g, false, true), 1, 0, 1, 2);
  auto* lZeit = new QLabel(QStringLiteral("&Suchzeit:"), g);
  sbSekunden_ = new QSpinBox(g);
  sbSekunden_->setObjectName(QStringLiteral("ESekunden"));
  sbSekunden_->setRange(1, 600);
  sbSekunden_->setValue(10);
  sbSekunden_->setSuffix(QStringLiteral(" s"));
  lZeit->setBuddy(sbSekunden_);
  raster->addWidget(lZeit, 2, 0);
  raster->addWidget(sbSekunden_, 2, 1, Qt::AlignLeft);
  bStart_ = new QPushButton(Symbol(QStringLiteral("start")), QStringLiteral("S&tart"), g);
  bStart_->setObjectName(QStringLiteral("BStart"));
  connect(bStart_, &QPushButton::clicked, this, &TFSysteme::StartClick);
  HauptknopfSetzen(this, bStart_);
  bFertig_ = new QPushButton(QStringLiteral("&Fertig"), g);
  bFertig_->setObjectName(QStringLiteral("BFertig"));
  bFertig_->setToolTip(QStringLiteral("Beendet die Suche und behält das kleinste System bis jetzt"));
  connect(bFertig_, &QPushButton::clicked, this, &TFSysteme::FertigClick);
  // The filters the system's rows must pass, in the same dialog as beside the random tips; the
  // system covers what such rows can cover.
  auto* bFilter = new QPushButton(Symbol(QStringLiteral("suchen")), QStringLiteral("F&ilter..."), g);
  bFilter->setObjectName(QStringLiteral("BFilter"));
  bFilter->setToolTip(QStringLiteral("Nur Reihen, die diese Filter bestehen, kommen ins System"));
  connect(bFilter, &QPushButton::clicked, this, &TFSysteme::FilterClick);
  auto* knoepfe = new QHBoxLayout;
  knoepfe->addWidget(bStart_);
  knoepfe->addWidget(bFertig_);
  knoepfe->addWidget(bFilter);
  raster->addLayout(knoepfe, 3, 0, 1, 2);
  pbSuche_ = new QProgressBar(g);
  pbSuche_->setObjectName(QStringLiteral("PSuche"));
  pbSuche_->setRange(0, 1000);
  pbSuche_->setValue(0);
  pbSuche_->setTextVisible(false);
  raster->addWidget(pbSuche_, 4, 0, 1, 2);
  lFilter_ = new QLabel(QStringLiteral("Filter: keine"), g);
  lFilter_->setObjectName(QStringLiteral("LFilter"));
  lFilter_->setWordWrap(true);
  lFilter_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lFilter_->setMinimumHeight(2 * lFilter_->fontMetrics().lineSpacing());  // room for the count from the start
  raster->addWidget(lFilter_, 6, 0, 1, 2);
  lStand_ = new QLabel(g);
  lStand_->setObjectName(QStringLiteral("LStand"));
  lStand_->setWordWrap(true);
  lStand_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lStand_->setMinimumHeight(2 * lStand_->fontMetrics().lineSpacing());
  raster->addWidget(lStand_, 5, 0, 1, 2);
  connect(cbRichtige_, &QComboBox::currentIndexChanged, this, [this] {
    WennAnpassen();
    ZahlenZeigen();
  });
  connect(cbWenn_, &QComboBox::currentIndexChanged, this, [this] { ZahlenZeigen(); });
  WennAnpassen();
  return g;
}

QWidget* TFSysteme::ErgebnisPanel() {
  auto* panel = new QFrame;
  panel->setFrameShape(QFrame::StyledPanel);
  auto* v = new QVBoxLayout(panel);
  v->setContentsMargins(4, 4, 4, 4);
  v->setSpacing(3);
  lTitel_ = FettesLabel(QStringLiteral("Reihen"), panel);
  lTitel_->setObjectName(QStringLiteral("LReihen"));
  v->addWidget(lTitel_);
  raster_ = new TabellenAnsicht(panel);
  raster_->setObjectName(QStringLiteral("GSystem"));
  raster_->SetzeZeilenHoehe(16);
  raster_->SetzeDaten(&tabelle_);
  raster_->SetzeSpaltenBreiten({40, 30, 30, 30, 30, 30});
  raster_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  raster_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  raster_->setFixedWidth(raster_->sizeHint().width());
  v->addWidget(raster_, 1);
  lDatei_ = new QLabel(panel);
  lDatei_->setObjectName(QStringLiteral("LDatei"));
  lDatei_->setWordWrap(true);
  v->addWidget(lDatei_);
  auto knopf = [&](const char* name, const char* symbol, const QString& text, void (TFSysteme::*was)()) {
    auto* b = new QPushButton(Symbol(QString::fromLatin1(symbol)), text, panel);
    b->setObjectName(QString::fromLatin1(name));
    connect(b, &QPushButton::clicked, this, was);
    v->addWidget(b);
    ausgabeKnoepfe_ << b;
    return b;
  };
  knopf("BKopieren", "einfuegen", QStringLiteral("&Kopieren"), &TFSysteme::KopierenClick);
  auto* speichern = new QPushButton(Symbol(QStringLiteral("speichern")), QStringLiteral("Als Tippschein s&peichern..."), panel);
  speichern->setObjectName(QStringLiteral("BSave"));
  connect(speichern, &QPushButton::clicked, this, [this] {
    TippscheinSpeichernKlick(tabelle_.reihen, QStringLiteral("Als Tippschein speichern..."), nullptr, nullptr, lDatei_, this);
  });
  v->addWidget(speichern);
  ausgabeKnoepfe_ << speichern;
  auto* csv = new QPushButton(Symbol(QStringLiteral("export")), QStringLiteral("Im &CSV-Format speichern..."), panel);
  csv->setObjectName(QStringLiteral("BCsv"));
  connect(csv, &QPushButton::clicked, this, [this] { CsvSpeichernKlick(tabelle_.reihen, lDatei_, this); });
  v->addWidget(csv);
  ausgabeKnoepfe_ << csv;
  auto* excel = new QPushButton(Symbol(QStringLiteral("tabelle")), QStringLiteral("Excel- Export"), panel);
  excel->setObjectName(QStringLiteral("BExcel"));
  connect(excel, &QPushButton::clicked, this, [this] { ExcelExportKlick(tabelle_.reihen, this); });
  v->addWidget(excel);
  ausgabeKnoepfe_ << excel;
  knopf("BHauptfenster", "oeffnen", QStringLiteral("Im &Hauptfenster öffnen"), &TFSysteme::HauptfensterClick);
  auto* laden = new QPushButton(Symbol(QStringLiteral("oeffnen")), QStringLiteral("Schein la&den und prüfen..."), panel);
  laden->setObjectName(QStringLiteral("BLaden"));
  laden->setToolTip(QStringLiteral("Garantie und Gewinnverteilung eines Tippscheins oder einer CSV-Datei zeigen"));
  connect(laden, &QPushButton::clicked, this, &TFSysteme::LadenClick);
  v->addWidget(laden);
  return panel;
}

QWidget* TFSysteme::PruefPanel() {
  auto* spalte = new QWidget;
  auto* v = new QVBoxLayout(spalte);
  v->setContentsMargins(0, 0, 0, 0);
  lBeweis_ = Beschriftung(QString(), spalte, false, true);
  lBeweis_->setObjectName(QStringLiteral("LBeweis"));
  lBeweis_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Room for the proof and the size from the start: the tables below do not move when they come.
  lBeweis_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lBeweis_->setMinimumHeight(3 * lBeweis_->fontMetrics().lineSpacing());
  v->addWidget(lBeweis_);
  lGroesse_ = Beschriftung(QString(), spalte, true, true);
  lGroesse_->setObjectName(QStringLiteral("LGroesse"));
  lGroesse_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lGroesse_->setMinimumHeight(2 * lGroesse_->fontMetrics().lineSpacing());
  v->addWidget(lGroesse_);
  reiter_ = new QTabWidget(spalte);
  reiter_->setObjectName(QStringLiteral("TPruefung"));
  auto* garantie = new QWidget;
  auto* gv = new QVBoxLayout(garantie);
  lGarantie_ = Beschriftung(QStringLiteral("Noch keine Reihen."), garantie, false, true);
  lGarantie_->setObjectName(QStringLiteral("LGarantie"));
  gv->addWidget(lGarantie_);
  garantieRaster_ = new TabellenAnsicht(garantie);
  garantieRaster_->setObjectName(QStringLiteral("GGarantie"));
  garantieRaster_->SetzeDaten(&garantie_);
  garantieRaster_->SetzeSpaltenBreiten({60, 60, 44, 62, 62, 62});
  garantieRaster_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  garantieRaster_->setMinimumWidth(garantieRaster_->sizeHint().width());  // all six columns side by side
  gv->addWidget(garantieRaster_, 1);
  reiter_->addTab(garantie, QStringLiteral("&Garantie"));
  auto* verteilung = new QWidget;
  auto* vv = new QVBoxLayout(verteilung);
  lVerteilung_ = Beschriftung(QStringLiteral("Noch keine Reihen."), verteilung, false, true);
  lVerteilung_->setObjectName(QStringLiteral("LVerteilung"));
  lVerteilung_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  vv->addWidget(lVerteilung_);
  diagramm_ = new QChartView(verteilung);
  diagramm_->setObjectName(QStringLiteral("DVerteilung"));
  diagramm_->setRenderHint(QPainter::Antialiasing);
  diagramm_->setMinimumHeight(150);
  vv->addWidget(diagramm_, 1);
  reiter_->addTab(verteilung, QStringLiteral("Gewinn&verteilung"));
  v->addWidget(reiter_, 1);
  MindestBreite(v, 330);
  return spalte;
}

void TFSysteme::FilterClick() {
  if (filterDialog_) {
    NachVorne(filterDialog_);
    return;
  }
  filterDialog_ = static_cast<QWidget*>(FilterDialog(filter_, this, [this](const Filtersatz& f) { FilterSetzen(f); }));
}

void TFSysteme::FilterSetzen(const Filtersatz& f) {
  filter_ = f;
  // The count in the panel (two lines at most), the filters themselves in the tool tip.
  const std::vector<std::uint64_t> durchlass = f.Leer() ? std::vector<std::uint64_t>{} : FilterDurchlass(f);
  lFilter_->setText(f.Leer() ? QStringLiteral("Filter: keine")
                             : QStringLiteral("Filter: %1 von %2 Reihen bestehen sie")
                                   .arg(QLocale().toString(static_cast<qulonglong>(ZaehleBits(durchlass))),
                                        QLocale().toString(static_cast<qulonglong>(AlleReihenAnzahl))));
  lFilter_->setToolTip(f.Leer() ? QString() : FilterZeile(f, durchlass));
}

void TFSysteme::WennAnpassen() {
  const int t = cbRichtige_->currentData().toInt();
  const int alt = cbWenn_->currentData().toInt();
  QSignalBlocker sperre(cbWenn_);
  cbWenn_->clear();
  for (int m = t; m <= 5; ++m) cbWenn_->addItem(QString::number(m), m);
  cbWenn_->setCurrentIndex(std::max(0, cbWenn_->findData(std::max(alt, t))));
}

void TFSysteme::ZahlKlick(int n) {
  if (Laeuft() || n < 1 || n > MaxZahl) return;
  const Maske z = ZahlAlsMaske(n);
  if (rBank_->isChecked()) {
    // A banker is one of the player's numbers; a second click makes it an ordinary number again.
    bank_ ^= z;
    zahlen_ |= z;
  } else {
    zahlen_ ^= z;
    bank_ &= zahlen_;
  }
  ZahlenZeigen();
}

void TFSysteme::ZahlenZeigen() {
  for (int n = 1; n <= MaxZahl; ++n)
    if (auto* b = feld_->Knopf(n)) b->setStyleSheet(KnopfStil((zahlen_ & ZahlAlsMaske(n)) != 0, (bank_ & ZahlAlsMaske(n)) != 0));
  const int v = std::popcount(zahlen_), b = std::popcount(bank_);
  QString text = QStringLiteral("%1 Zahlen gewählt").arg(v);
  if (b > 0) text += b == 1 ? QStringLiteral(", davon 1 Bankzahl") : QStringLiteral(", davon %1 Bankzahlen").arg(b);
  if (v >= 6 && b <= 4)
    text += QStringLiteral("; Vollsystem: %1 Reihen").arg(QLocale().toString(static_cast<qulonglong>(Vollsystem(v, b))));
  Systemauftrag a;
  a.zahlen = zahlen_, a.bank = bank_, a.t = cbRichtige_->currentData().toInt(), a.m = cbWenn_->currentData().toInt();
  if (v >= 6) {
    if (const auto fehler = AuftragPruefen(a)) text += QStringLiteral(". ") + *fehler;
  }
  lAuswahl_->setText(text + QLatin1Char('.'));
}

void TFSysteme::Sperren(bool laeuft) {
  feld_->setEnabled(!laeuft);
  rZahlen_->setEnabled(!laeuft);
  rBank_->setEnabled(!laeuft);
  cbRichtige_->setEnabled(!laeuft);
  cbWenn_->setEnabled(!laeuft);
  sbSekunden_->setEnabled(!laeuft);
  bStart_->setEnabled(!laeuft);
  bFertig_->setEnabled(laeuft);
  for (QAbstractButton* b : ausgabeKnoepfe_) b->setEnabled(!laeuft && !tabelle_.reihen.empty());
}

void TFSysteme::StartClick() {
  if (Laeuft()) return;
  Systemauftrag a;
  a.zahlen = zahlen_;
  a.bank = bank_;
  a.t = cbRichtige_->currentData().toInt();
  a.m = cbWenn_->currentData().toInt();
  if (const auto fehler = AuftragPruefen(a)) {
    Information(*fehler, this);
    return;
  }
  a.suche.millisekunden = 1000LL * sbSekunden_->value();
  if (!filter_.Leer()) a.erlaubt = FilterDurchlass(filter_);
  a.suche.abbrechen = &abbrechen_;
  a.suche.saat = static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch());
  // Progress from the search's thread, shown here; a closed window drops what is still on its way.
  a.suche.fortschritt = [this](std::size_t beste, double anteil) {
    QMetaObject::invokeMethod(
        this,
        [this, beste, anteil] {
          pbSuche_->setValue(static_cast<int>(anteil * 1000));
          lStand_->setText(QStringLiteral("kleinstes System bisher: %1 Reihen").arg(beste));
        },
        Qt::QueuedConnection);
  };
  abbrechen_ = false;
  pbSuche_->setValue(0);
  lStand_->setText(QStringLiteral("Die Suche läuft …"));
  Sperren(true);
  faden_ = std::thread([this, a] {
    Systemergebnis e = SystemBauen(a);
    QMetaObject::invokeMethod(
        this, [this, e = std::move(e), a]() mutable { SucheBeendet(std::move(e), a); }, Qt::QueuedConnection);
  });
}

void TFSysteme::FertigClick() { abbrechen_ = true; }

void TFSysteme::SucheBeendet(Systemergebnis e, Systemauftrag a) {
  if (faden_.joinable()) faden_.join();
  pbSuche_->setValue(1000);
  const int v = std::popcount(a.zahlen), b = std::popcount(a.bank);
  ergebnis_ = e;
  tabelle_.bank = a.bank;
  lStand_->setText(QStringLiteral("Gefunden in %1 s (Anfang: %2 Reihen).").arg(QLocale().toString(e.sekunden, 'f', 1)).arg(e.gierig));
  lBeweis_->setText(QStringLiteral("Garantie: ") + GarantieText(a.t, a.m, v, b) + QStringLiteral(". ") +
                    BeweisText(e.beweis, a.t, a.m, v, b));
  // A filtered system has no known best size to stand beside (nor a bound).
  const QString groesse = GroessenText(e);
  lGroesse_->setText(QStringLiteral("%1 Reihen statt %2 im Vollsystem")
                         .arg(e.reihen.size())
                         .arg(QLocale().toString(static_cast<qulonglong>(Vollsystem(v, b)))) +
                     (groesse.isEmpty() ? QString() : QStringLiteral("; ") + groesse) + QLatin1Char('.'));
  ReihenZeigen(e.reihen, a.zahlen, QStringLiteral("Reduziertes System: %1 Reihen").arg(e.reihen.size()));
  Sperren(false);
  emit Fertig();
}

void TFSysteme::ReihenZeigen(std::vector<Reihe> reihen, Maske ueber, const QString& woher) {
  tabelle_.reihen = std::move(reihen);
  raster_->Neu();
  lTitel_->setText(woher);
  lDatei_->clear();
  // The guarantee over the numbers, the wins over every draw and over the history: beside the
  // window, a ticket may hold many rows.
  const std::vector<Reihe> r = tabelle_.reihen;
  const std::vector<TGewZahlen> historie = Ziehungen().Liste();
  const float preis = PreisJeReihe(Einstellungen());
  struct Pruefung {
    std::vector<GarantieZeile> garantie;
    Gewinnverteilung verteilung;
    std::optional<AuswertungsErgebnis> historie;
  };
  Arbeitsstand stand;
  Pruefung p = ImHintergrund<Pruefung>(this, NurText(QStringLiteral("Die Reihen werden geprüft …")), stand, [&] {
    Pruefung q;
    q.garantie = GarantieTabelle(r, ueber);
    q.verteilung = GewinnverteilungBerechnen(r);
    if (!historie.empty()) {
      AuswertungsEingabe e;
      e.ziehungen = &historie;
      e.anfang = 0;
      e.ende = static_cast<int>(historie.size()) - 1;
      e.zeitraum = true;
      e.preis = preis;
      e.reihen = ReihenAlsMengen(r);
      Auswertung a = ScheinAuswerten(e);
      if (!a.ablehnung && !a.abgebrochen) q.historie = std::move(a.ergebnis);
    }
    return q;
  });
  garantie_.zeilen = std::move(p.garantie);
  garantieRaster_->Neu();
  lGarantie_->setText(
      QStringLiteral("Wie viele Richtige die %1 Reihen sicher bringen, wenn m der gezogenen Zahlen unter diesen %2 Zahlen sind "
                     "(%3), und wie oft es mehr werden:")
          .arg(tabelle_.reihen.size())
          .arg(std::popcount(ueber))
          .arg(MaskeAlsText(ueber, QLatin1Char(' '))));
  verteilung_ = std::move(p.verteilung);
  VerteilungZeigen();
  if (p.historie)
    lVerteilung_->setText(lVerteilung_->text() + QStringLiteral("\nIn den %1 Ziehungen der Historie: %2 gewonnen bei %3 Einsatz.")
                                                     .arg(QLocale().toString(static_cast<qulonglong>(historie.size())))
                                                     .arg(p.historie->GesamtText(), p.historie->EinsatzText()));
  for (QAbstractButton* b : ausgabeKnoepfe_) b->setEnabled(!Laeuft() && !tabelle_.reihen.empty());
  FensterWachsen(this);  // the proof and the distribution may need more room at the player's font
}

void TFSysteme::VerteilungZeigen() {
  const Gewinnverteilung& g = *verteilung_;
  const double n = static_cast<double>(g.ziehungen);
  const float preis = PreisJeReihe(Einstellungen());
  const Geld einsatz = Geld::AusZahl(static_cast<long double>(preis) * static_cast<long double>(g.reihen));
  const Geld erwartet = ErwarteterGewinn(g);
  QStringList zeilen;
  zeilen << QStringLiteral("Über alle %1 möglichen Ziehungen gewinnt mindestens eine Reihe in %2.")
                .arg(QLocale().toString(static_cast<qulonglong>(g.ziehungen)), Prozent(static_cast<double>(g.mitGewinn) / n, 2));
  for (int h = 5; h >= 3; --h)
    zeilen << QStringLiteral("Mindestens einmal %1 Richtige (%2): %3")
                  .arg(h)
                  .arg(GeldAlsWaehrung(GewinnklasseFuer(h)->betrag),
                       Prozent(static_cast<double>(g.mitKlasse[static_cast<std::size_t>(h)]) / n, 3));
  zeilen << QStringLiteral("Erwarteter Gewinn je Ziehung: %1 bei %2 Einsatz (%3).")
                .arg(GeldAlsWaehrung(erwartet), GeldAlsWaehrung(einsatz),
                     einsatz.roh > 0 ? Prozent(static_cast<double>(erwartet.roh) / static_cast<double>(einsatz.roh), 1)
                                     : QStringLiteral("–"));
  lVerteilung_->setText(zeilen.join(QLatin1Char('\n')));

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
  x->append(kategorien.isEmpty() ? QStringList{QStringLiteral("–")} : kategorien);
  x->setTitleText(QStringLiteral("gewinnende Reihen"));
  chart->addAxis(x, Qt::AlignBottom);
  reihe->attachAxis(x);
  auto* y = new QValueAxis;
  y->setRange(0, std::max(1.0, hoechste * 1.1));
  y->applyNiceNumbers();  // ticks at round shares
  y->setLabelFormat(QStringLiteral("%.1f"));
  y->setTitleText(QStringLiteral("%"));
  chart->addAxis(y, Qt::AlignLeft);
  reihe->attachAxis(y);
  QChart* alt = diagramm_->chart();
  diagramm_->setChart(chart);
  delete alt;
}

void TFSysteme::ScheinLaden(const QString& pfad) {
  if (Laeuft()) return;
  Arbeitsstand stand;
  const Reihenladung l = ImHintergrund<Reihenladung>(this, NurText(QStringLiteral("Die Reihen werden gelesen …")), stand,
                                                     [&] { return ReihenLaden(pfad, &stand); });
  if (l.abgebrochen) return;
  if (!l.ok() || l.schein->reihen.empty()) {
    Fehler(l.ok() ? QStringLiteral("In %1 steht keine Reihe.").arg(QFileInfo(pfad).fileName()) : l.fehler, this);
    return;
  }
  Maske ueber = 0;
  for (const Reihe& r : l.schein->reihen) ueber |= r.AlsMaske();
  ergebnis_.reset();
  tabelle_.bank = 0;
  lBeweis_->setText(QStringLiteral("Geprüft: %1 (%2 Reihen).").arg(QFileInfo(pfad).fileName()).arg(l.schein->reihen.size()));
  lGroesse_->clear();
  ReihenZeigen(l.schein->reihen, ueber, QFileInfo(pfad).fileName());
  if (const QString hinweis = l.Hinweis(); !hinweis.isEmpty()) Warnung(hinweis, this);
  emit Fertig();
}

void TFSysteme::LadenClick() {
  DateiDialog d;
  d.titel = QStringLiteral("Schein laden und prüfen");
  d.filter = QStringLiteral("Tippscheine und Reihen (*.vnds, *.csv)|*.vnds;*.csv|Alle Dateien|*");
  d.startOrdner = Werte().datenOrdner;
  const QStringList dateien = DateiDialoge().Oeffnen(d, this);
  if (!dateien.isEmpty()) ScheinLaden(dateien.front());
}

void TFSysteme::KopierenClick() {
  QStringList zeilen;
  for (const Reihe& r : tabelle_.reihen) zeilen << r.Text();
  QApplication::clipboard()->setText(zeilen.join(QLatin1Char('\n')) + QLatin1Char('\n'));
  lDatei_->setText(QStringLiteral("%1 Reihen in die Zwischenablage kopiert.").arg(zeilen.size()));
}

void TFSysteme::HauptfensterClick() {
  if (tabelle_.reihen.empty()) return;
  // The main window shows tickets from files: the system is kept as a ticket in the data folder.
  const QString name = ergebnis_ ? QStringLiteral("System %1 Zahlen %2 wenn %3.vnds")
                                       .arg(std::popcount(zahlen_))
                                       .arg(cbRichtige_->currentData().toInt())
                                       .arg(cbWenn_->currentData().toInt())
                                 : QStringLiteral("Geprüfte Reihen.vnds");
  const QString pfad = Werte().DatenDatei(name);
  Schein schein;
  schein.reihen = tabelle_.reihen;
  if (!ErgebnisMelden(ScheinSchreiben(schein, pfad), this)) return;
  lDatei_->setText(GespeichertIn(pfad));
  Aktionen::MitDateiAusloesen(AktionsId::ScheinImHauptfenster, pfad);
}
