/*
 * Draws the statistics page: three tabs with per-number frequency bars, bars for how long each
 * number has been absent, and a pair heat map, plus a line with the fairness test's verdict.
 * TFDiagramme draws lazily. ZeitraumSetzen stores the period and redraws only while the page is
 * visible, otherwise at the next show. Zeichnen counts the draws in the clamped period and hands
 * the results to the two bar charts and the PaarKarte. Saving, printing and copying all go through
 * Malen, which paints the visible tab with the period above and the verdict below. The PNG, SVG,
 * printer and clipboard paths differ only in the paint device.
 */
#include "diagramme.h"

#include <algorithm>
#include <cmath>

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBoxLayout>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>
#include <QValueAxis>

#include "core/datum.h"
#include "core/programmwerte.h"
#include "core/ziehungen.h"
#include "ui/dateidialoge.h"
#include "ui/fenstergroesse.h"
#include "ui/hilfedienst.h"
#include "ui/meldungen.h"

namespace {
// Bars inside the expected band use ImBand, bars outside it use Ausserhalb.
const QColor ImBand(70, 130, 180);     // steel blue
const QColor Ausserhalb(220, 80, 40);  // a count outside the band, an absence beyond the 99 % point
const QColor Erwartung(40, 40, 40);    // the expectation line
const QColor BandFarbe(120, 200, 120, 70);

// The numbers 1..35 with an empty category at each end: the axis leaves out the labels of its
// outermost categories.
constexpr int Kategorienzahl = MaxZahl + 2;
// Category 0 is " " and the last is "  "; distinct names keep the two empty categories apart.
QStringList Kategorien() {
  QStringList k{QStringLiteral(" ")};
  for (int n = 1; n <= MaxZahl; ++n) k << QString::number(n);
  k << QStringLiteral("  ");
  return k;
}

// Formats with the locale's decimal separator, one decimal place unless stellen says otherwise.
QString Zahl(double wert, int stellen = 1) { return QLocale().toString(wert, 'f', stellen); }

// A horizontal line over the 35 categories, on a value axis of its own from -0.5 to 34.5.
QLineSeries* Waagerechte(QChart* chart, QValueAxis* x, QValueAxis* y, double hoehe, const QString& name, const QColor& farbe,
                         Qt::PenStyle stil = Qt::SolidLine) {
  auto* linie = new QLineSeries;
  linie->setName(name);
  // The hidden value axis runs from -0.5 to Kategorienzahl - 0.5, so category i sits at x = i and
  // the line covers every bar from edge to edge.
  linie->append(-0.5, hoehe);
  linie->append(Kategorienzahl - 0.5, hoehe);
  linie->setPen(QPen(farbe, 2, stil));
  chart->addSeries(linie);
  linie->attachAxis(x);
  linie->attachAxis(y);
  return linie;
}

// A chart of 35 bars, split in two sets so that bars of the second kind get their own colour.
struct Balken {
  // The chart is owned by the view it was set on. The sets, series and axes are owned by the
  // chart.
  QChart* chart;
  QBarSet* normal;
  QBarSet* auffaellig;
  // Shares the bottom with the category axis but is invisible. It only gives line and area series
  // numeric x positions matching the categories.
  QValueAxis* x;  // hidden, for the lines
  QValueAxis* y;
};
// Builds a new chart on the view. Each category later gets its value in exactly one of the two
// stacked sets and 0 in the other, so every bar shows in a single colour.
Balken BalkenChart(QChartView* ansicht, const QString& titel, const QString& normal, const QString& auffaellig, const QString& yTitel) {
  auto* chart = new QChart;
  chart->setTitle(titel);
  chart->setAnimationOptions(QChart::NoAnimation);
  auto* reihe = new QStackedBarSeries;
  auto* a = new QBarSet(normal);
  auto* b = new QBarSet(auffaellig);
  a->setColor(ImBand);
  b->setColor(Ausserhalb);
  reihe->append(a);
  reihe->append(b);
  reihe->setBarWidth(0.8);
  chart->addSeries(reihe);
  auto* kategorien = new QBarCategoryAxis;
  kategorien->append(Kategorien());
  kategorien->setTitleText(QStringLiteral("Zahl"));
  kategorien->setLabelsAngle(-90);  // 35 numbers side by side, in a smaller type
  QFont klein = ansicht->font();
  klein.setPointSizeF(klein.pointSizeF() * 0.8);
  kategorien->setLabelsFont(klein);
  kategorien->setTruncateLabels(false);
  chart->addAxis(kategorien, Qt::AlignBottom);
  reihe->attachAxis(kategorien);
  auto* y = new QValueAxis;
  y->setTitleText(yTitel);
  y->setLabelFormat(QStringLiteral("%d"));
  chart->addAxis(y, Qt::AlignLeft);
  reihe->attachAxis(y);
  auto* x = new QValueAxis;
  x->setRange(-0.5, Kategorienzahl - 0.5);
  x->setVisible(false);
  chart->addAxis(x, Qt::AlignBottom);
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->legend()->setShowToolTips(true);  // a shortened entry shows itself whole
  QChart* alt = ansicht->chart();
  ansicht->setChart(chart);
  // setChart gives up ownership of the previous chart without deleting it, so it is deleted here;
  // otherwise each redraw would leak a chart.
  delete alt;
  return {chart, a, b, x, y};
}
}  // namespace

// ---- heat map ------------------------------------------------------------------------------------

PaarKarte::PaarKarte(QWidget* eltern) : QWidget(eltern) {
  setObjectName(QStringLiteral("Paarkarte"));
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
  setMouseTracking(true);
}

void PaarKarte::Setzen(std::vector<std::array<int, MaxZahl>> paare, double erwartet) {
  // Expects MaxZahl rows; with another size, paintEvent draws only the title and the tooltips stay
  // off.
  paare_ = std::move(paare);
  erwartet_ = erwartet;
  update();
}

QSize PaarKarte::sizeHint() const {
  const QFontMetrics fm(font());
  // Cells of at least 14 pixels, or one line of text if that is taller.
  const int zelle = std::max(14, fm.height());
  // Width is the label column, the cells and 120 pixels for the colour scale. Height is three text
  // lines and the cells.
  return {fm.horizontalAdvance(QStringLiteral("35")) + 8 + MaxZahl * zelle + 120, fm.height() * 3 + MaxZahl * zelle};
}

QSize PaarKarte::minimumSizeHint() const {
  // Cells of 6 pixels at the least: the map stays whole on a laptop's screen, the tips give each
  // count.
  const QFontMetrics fm(font());
  return {fm.horizontalAdvance(QStringLiteral("35")) + 8 + MaxZahl * 6 + 120, fm.height() * 3 + MaxZahl * 6};
}

QRect PaarKarte::Feld() const {
  const QFontMetrics fm(font());
  const int links = fm.horizontalAdvance(QStringLiteral("35")) + 8, oben = fm.height() * 2;
  // The square side is the smaller of the free width and height, but at least MaxZahl pixels.
  const int seite = std::max(MaxZahl, std::min(width() - links - 120, height() - oben - fm.height()));
  // Rounding down to whole cells makes the square an exact multiple. Example: 800×600 with a
  // 24-pixel label column and 16-pixel lines gives min(656, 552) = 552, cells of 15 and a
  // 525-pixel field.
  const int zelle = seite / MaxZahl;
  return {links, oben, zelle * MaxZahl, zelle * MaxZahl};
}

namespace {
// The colour of a count relative to its expectation: blue (none) .. white (as expected) .. red
// (twice or more).
QColor Waerme(double verhaeltnis) {
  // Example: ratio 0 gives t = -1 and a blue of (0, 0.5, 1); ratio 0.5 gives (0.5, 0.75, 1); ratio
  // 1 gives white; ratio 2 or more gives pure red.
  const double t = std::clamp(verhaeltnis - 1.0, -1.0, 1.0);
  if (t < 0) return QColor::fromRgbF(static_cast<float>(1 + t), static_cast<float>(1 + t * 0.5), 1.0f);
  return QColor::fromRgbF(1.0f, static_cast<float>(1 - t), static_cast<float>(1 - t));
}
}  // namespace

void PaarKarte::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QFontMetrics fm(font());
  p.drawText(QRect(0, 0, width(), fm.height() + 4), Qt::AlignHCenter | Qt::AlignVCenter,
             QStringLiteral("Paare: Anzahl im Verhältnis zur Erwartung (%1 je Paar)").arg(Zahl(erwartet_, 2)));
  if (paare_.size() != MaxZahl) return;
  const QRect f = Feld();
  const int zelle = f.width() / MaxZahl;
  for (int a = 0; a < MaxZahl; ++a) {
    for (int b = 0; b < MaxZahl; ++b) {
      const QRect r(f.left() + b * zelle, f.top() + a * zelle, zelle, zelle);
      // A number paired with itself has no count; the diagonal gets the palette's mid colour.
      if (a == b) {
        p.fillRect(r, palette().color(QPalette::Mid));
        continue;
      }
      const int anzahl = paare_[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)];
      // With no expected value (no draws), every cell gets ratio 1 and stays white.
      p.fillRect(r, Waerme(erwartet_ > 0 ? anzahl / erwartet_ : 1.0));
    }
    // Labels only rows and columns 1, 5, 10, 15 and so on, so they do not overlap at small cells.
    if (a % 5 == 4 || a == 0) {
      p.drawText(QRect(0, f.top() + a * zelle, f.left() - 4, zelle), Qt::AlignRight | Qt::AlignVCenter, QString::number(a + 1));
      // The column label box is three cells wide, centred on its column, so two digits fit above a
      // narrow cell.
      p.drawText(QRect(f.left() + a * zelle - zelle, f.top() - fm.height(), 3 * zelle, fm.height()), Qt::AlignCenter,
                 QString::number(a + 1));
    }
  }
  p.setPen(palette().color(QPalette::Mid));
  p.drawRect(f.adjusted(0, 0, -1, -1));
  // The colour scale.
  const QRect skala(f.right() + 24, f.top(), 16, f.height());
  for (int y = 0; y < skala.height(); ++y) {
    // Top row: ratio 2. Bottom row: ratio 0. The three labels below sit at the top, middle and
    // bottom.
    const double verhaeltnis = 2.0 - 2.0 * y / std::max(1, skala.height() - 1);
    p.setPen(Waerme(verhaeltnis));
    p.drawLine(skala.left(), skala.top() + y, skala.right(), skala.top() + y);
  }
  p.setPen(palette().color(QPalette::Text));
  p.drawRect(skala.adjusted(0, 0, -1, -1));
  const QString texte[] = {QStringLiteral("2× Erwartung"), QStringLiteral("Erwartung"), QStringLiteral("keine")};
  for (int i = 0; i < 3; ++i) p.drawText(QPoint(skala.right() + 6, skala.top() + i * (skala.height() - 1) / 2 + fm.ascent() / 2), texte[i]);
}

bool PaarKarte::event(QEvent* ereignis) {
  if (ereignis->type() == QEvent::ToolTip && paare_.size() == MaxZahl) {
    auto* hilfe = static_cast<QHelpEvent*>(ereignis);
    const QRect f = Feld();
    const int zelle = f.width() / MaxZahl;
    if (f.contains(hilfe->pos()) && zelle > 0) {
      // The cell under the mouse, found by integer division of the offset by the cell size. The
      // map is symmetric, so the tip names the pair smaller number first.
      const int b = (hilfe->pos().x() - f.left()) / zelle, a = (hilfe->pos().y() - f.top()) / zelle;
      if (a != b && a < MaxZahl && b < MaxZahl) {
        QToolTip::showText(hilfe->globalPos(), QStringLiteral("Paar %1 und %2: %3-mal (erwartet %4)")
                                                   .arg(std::min(a, b) + 1)
                                                   .arg(std::max(a, b) + 1)
                                                   .arg(paare_[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)])
                                                   .arg(Zahl(erwartet_, 2)));
        return true;
      }
    }
    // Outside the field or on the diagonal, any open tip is hidden and the event is still reported
    // as handled.
    QToolTip::hideText();
    ereignis->ignore();
    return true;
  }
  return QWidget::event(ereignis);
}

// ---- the page ------------------------------------------------------------------------------------

TFDiagramme::TFDiagramme(QWidget* eltern) : QWidget(eltern) {
  setObjectName(QStringLiteral("Diagramme"));
  HilfeThemaSetzen(this, Thema::Diagramme);
  auto* v = new QVBoxLayout(this);
  wahl_ = new QTabWidget;
  wahl_->setObjectName(QStringLiteral("Diagrammwahl"));
  haeufigkeiten_ = new QChartView;
  haeufigkeiten_->setObjectName(QStringLiteral("CHaeufigkeiten"));
  haeufigkeiten_->setAccessibleName(QStringLiteral("Diagramm: Wie oft jede Zahl gezogen wurde"));
  haeufigkeiten_->setRenderHint(QPainter::Antialiasing);
  ausbleiben_ = new QChartView;
  ausbleiben_->setObjectName(QStringLiteral("CAusbleiben"));
  ausbleiben_->setAccessibleName(QStringLiteral("Diagramm: Seit wie vielen Ziehungen jede Zahl ausgeblieben ist"));
  ausbleiben_->setRenderHint(QPainter::Antialiasing);
  karte_ = new PaarKarte;
  karte_->setObjectName(QStringLiteral("DPaare"));
  wahl_->addTab(haeufigkeiten_, QStringLiteral("&Häufigkeiten"));
  wahl_->addTab(ausbleiben_, QStringLiteral("&Ausbleiben"));
  wahl_->addTab(karte_, QStringLiteral("&Paare"));
  v->addWidget(wahl_, 1);
  urteil_ = UmbruchImReiter(QString(), this);
  urteil_->setObjectName(QStringLiteral("LUrteil"));
  urteil_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  v->addWidget(urteil_);
  auto* knoepfe = new QHBoxLayout;
  // Each button's click is connected to a member function of this page.
  auto knopf = [&](const QString& text, const char* name, void (TFDiagramme::*klick)()) {
    auto* k = new QPushButton(text);
    k->setObjectName(QString::fromLatin1(name));
    connect(k, &QPushButton::clicked, this, klick);
    knoepfe->addWidget(k);
  };
  knopf(QStringLiteral("Als &Bild speichern..."), "BBildSpeichern", &TFDiagramme::SpeichernKlick);
  knopf(QStringLiteral("&Drucken..."), "BDrucken", &TFDiagramme::DruckenKlick);
  knopf(QStringLiteral("&Kopieren"), "BKopieren", &TFDiagramme::KopierenKlick);
  knoepfe->addStretch();
  v->addLayout(knoepfe);
}

// While hidden, only veraltet_ is set; showEvent draws later, so a period change costs nothing on
// an unseen page.
void TFDiagramme::ZeitraumSetzen(int von, int bis) {
  von_ = von;
  bis_ = bis;
  veraltet_ = true;
  // isVisible() is false until the page is shown, even for the first period set.
  if (isVisible()) Zeichnen();
}

QSize TFDiagramme::minimumSizeHint() const { return QWidget::minimumSizeHint(); }

QSize TFDiagramme::sizeHint() const {
  const QFontMetrics fm(font());
  return QSize(72 * fm.averageCharWidth(), 28 * fm.height()).expandedTo(minimumSizeHint());
}

void TFDiagramme::showEvent(QShowEvent* ereignis) {
  QWidget::showEvent(ereignis);
  if (veraltet_) Zeichnen();
}

void TFDiagramme::Zeichnen() {
  veraltet_ = false;
  const int n = Ziehungen().Anzahl();
  // Clamps the stored period to the history. Example: von_ -5 and bis_ 1000 with 200 draws give
  // 0..199, which is 200 draws. With no draws, von 0 and bis -1 give ziehungen 0.
  const int von = std::clamp(von_, 0, std::max(0, n - 1)), bis = std::clamp(bis_, -1, n - 1);
  const int ziehungen = bis >= von ? bis - von + 1 : 0;
  // The counts from the draws themselves (the window's tiles keep theirs).
  Zaehlung anzahl{};
  const auto& mengen = GZMengen();
  for (int d = von; d <= bis && d < static_cast<int>(mengen.size()); ++d)
    for (int z = 1; z <= MaxZahl; ++z) anzahl[static_cast<std::size_t>(z)] += mengen[static_cast<std::size_t>(d)].Enthaelt(z) ? 1 : 0;
  HaeufigkeitenZeichnen(anzahl, ziehungen);
  AusbleibenZeichnen(ziehungen > 0 ? Ausgeblieben(von, bis) : Zaehlung{});
  // With no draws, the map gets MaxZahl zero rows, so it is still drawn, not skipped.
  karte_->Setzen(ziehungen > 0 ? PaarMatrix(von, bis) : std::vector<std::array<int, MaxZahl>>(MaxZahl), PaarErwartung(ziehungen));
  const Fairnesstest test = FairnessTesten(anzahl, ziehungen);
  QString text = Urteil(test);
  // The χ² figures are put in front only when the test had enough draws; otherwise the verdict
  // alone is shown.
  if (!test.zuKurz)
    text = QStringLiteral("Fairness-Test (χ², 34 Freiheitsgrade) über %1 Ziehungen: χ² = %2. ")
               .arg(QLocale().toString(ziehungen))
               .arg(Zahl(test.statistik, 2)) +
           text;
  urteil_->setText(text);
}

void TFDiagramme::HaeufigkeitenZeichnen(const Zaehlung& anzahl, int ziehungen) {
  const Haeufigkeitsband band = BandFuer(ziehungen);
  Balken b = BalkenChart(haeufigkeiten_, QStringLiteral("Häufigkeiten in %1 Ziehungen").arg(QLocale().toString(ziehungen)),
                         QStringLiteral("im Band"), QStringLiteral("außerhalb"), QStringLiteral("Anzahl"));
  // zahlen_ keeps the 35 counts for the tooltips and for Haeufigkeiten().
  zahlen_.clear();
  // The empty first and last categories get zeros in both sets, so the bars for the numbers line
  // up with categories 1..MaxZahl.
  b.normal->append(0);
  b.auffaellig->append(0);
  // Starts at the band's upper limit, so the axis shows the whole band even when every count lies
  // below it.
  int hoechste = band.oben;
  for (int z = 1; z <= MaxZahl; ++z) {
    const int a = anzahl[static_cast<std::size_t>(z)];
    // With no draws every bar counts as "im Band", since the band means nothing then.
    const bool aussen = ziehungen > 0 && (a < band.unten || a > band.oben);
    b.normal->append(aussen ? 0 : a);
    b.auffaellig->append(aussen ? a : 0);
    zahlen_.push_back(a);
    hoechste = std::max(hoechste, a);
  }
  b.normal->append(0);
  b.auffaellig->append(0);
  // Ten percent headroom above the highest bar; at least 1, so an empty period still has an axis
  // range.
  b.y->setRange(0, std::max(1.0, hoechste * 1.1));
  b.y->applyNiceNumbers();  // ticks at round counts
  if (ziehungen > 0) {
    // The band as an area between its limits, the expectation as a line.
    auto* unten = new QLineSeries;
    auto* oben = new QLineSeries;
    unten->append(-0.5, band.unten);
    unten->append(Kategorienzahl - 0.5, band.unten);
    oben->append(-0.5, band.oben);
    oben->append(Kategorienzahl - 0.5, band.oben);
    auto* flaeche = new QAreaSeries(oben, unten);
    // The area series does not take ownership of its boundary lines; parenting them to it deletes
    // them with the chart.
    oben->setParent(flaeche);  // the area does not own its limits
    unten->setParent(flaeche);
    flaeche->setName(QStringLiteral("95-%-Band %1–%2").arg(band.unten).arg(band.oben));
    flaeche->setColor(BandFarbe);
    flaeche->setBorderColor(BandFarbe.darker());
    b.chart->addSeries(flaeche);
    flaeche->attachAxis(b.x);
    flaeche->attachAxis(b.y);
    Waagerechte(b.chart, b.x, b.y, band.erwartet, QStringLiteral("erwartet %1").arg(Zahl(band.erwartet)), Erwartung);
  }
  for (QBarSet* s : {b.normal, b.auffaellig})
    connect(s, &QBarSet::hovered, this, [this, band](bool ueber, int kategorie) {
      const int i = kategorie - 1;  // after the empty first category
      if (!ueber || i < 0 || i >= static_cast<int>(zahlen_.size())) return;
      QToolTip::showText(QCursor::pos(), QStringLiteral("Zahl %1: %2-mal gezogen, erwartet %3, 95-%-Band %4 bis %5")
                                             .arg(i + 1)
                                             .arg(zahlen_[static_cast<std::size_t>(i)])
                                             .arg(Zahl(band.erwartet))
                                             .arg(band.unten)
                                             .arg(band.oben));
    });
}

void TFDiagramme::AusbleibenZeichnen(const Zaehlung& abwesend) {
  const int grenze = AusbleibenGrenze99();
  Balken b = BalkenChart(ausbleiben_, QStringLiteral("Ausbleiben: Ziehungen seit dem letzten Auftreten"), QStringLiteral("Ausbleiben"),
                         QStringLiteral("ab %1").arg(grenze), QStringLiteral("Ziehungen"));
  abwesend_.clear();
  b.normal->append(0);
  b.auffaellig->append(0);
  int hoechste = grenze;
  for (int z = 1; z <= MaxZahl; ++z) {
    const int a = abwesend[static_cast<std::size_t>(z)];
    // A number absent for grenze draws or more moves into the red set.
    b.normal->append(a >= grenze ? 0 : a);
    b.auffaellig->append(a >= grenze ? a : 0);
    abwesend_.push_back(a);
    hoechste = std::max(hoechste, a);
  }
  b.normal->append(0);
  b.auffaellig->append(0);
  // hoechste starts at grenze, so the dashed 99 % line stays inside the axis range.
  b.y->setRange(0, hoechste * 1.1);
  b.y->applyNiceNumbers();
  Waagerechte(b.chart, b.x, b.y, MittleresAusbleiben, QStringLiteral("Mittel %1").arg(Zahl(MittleresAusbleiben, 0)), Erwartung);
  Waagerechte(b.chart, b.x, b.y, grenze, QStringLiteral("99-%-Punkt %1").arg(grenze), Ausserhalb, Qt::DashLine);
  for (QBarSet* s : {b.normal, b.auffaellig})
    connect(s, &QBarSet::hovered, this, [this](bool ueber, int kategorie) {
      const int i = kategorie - 1;
      if (!ueber || i < 0 || i >= static_cast<int>(abwesend_.size())) return;
      QToolTip::showText(
          QCursor::pos(),
          QStringLiteral("Zahl %1: seit %2 Ziehungen nicht gezogen (im Mittel 6)").arg(i + 1).arg(abwesend_[static_cast<std::size_t>(i)]));
    });
}

// Return copies of the values behind the current bars.
std::vector<double> TFDiagramme::Haeufigkeiten() const { return zahlen_; }
std::vector<double> TFDiagramme::Abwesenheiten() const { return abwesend_; }
QString TFDiagramme::UrteilText() const { return urteil_->text(); }

QWidget* TFDiagramme::Gezeigt() const { return wahl_->currentWidget(); }

// Uses the same clamping as Zeichnen, so the text names exactly the draws that were counted.
QString TFDiagramme::Zeitraum() const {
  const int n = Ziehungen().Anzahl();
  const int von = std::clamp(von_, 0, std::max(0, n - 1)), bis = std::clamp(bis_, -1, n - 1);
  if (bis < von) return QStringLiteral("keine Ziehungen");
  return QStringLiteral("%1 bis %2, %3 Ziehungen")
      .arg(DatumAlsText(Ziehungen().Eintrag(von).datum), DatumAlsText(Ziehungen().Eintrag(bis).datum))
      .arg(QLocale().toString(bis - von + 1));
}

namespace {
// The text above a saved, printed or copied chart and the verdict below it, at the chart's width.
struct Rand {
  QString oben, unten;
  QFont schrift;
  int breite = 0;
  // One and a half text lines plus 4 pixels for the bold heading.
  int ObenHoehe() const { return QFontMetrics(schrift).height() * 3 / 2 + 4; }
  int UntenHoehe() const {
    // The verdict's height once word-wrapped to the chart's width less 8 pixels each side, plus 12
    // pixels of margin.
    return QFontMetrics(schrift).boundingRect(QRect(0, 0, breite - 16, 10000), Qt::TextWordWrap, unten).height() + 12;
  }
};
}  // namespace

QSize TFDiagramme::BildGroesse() const {
  const QWidget* w = Gezeigt();
  // The size follows the visible tab's current size on screen, so a larger window gives a larger
  // picture.
  Rand b{{}, UrteilText(), font(), w->width()};
  return {w->width(), b.ObenHoehe() + w->height() + b.UntenHoehe()};
}

void TFDiagramme::Malen(QPainter& p) const {
  // The chart as the window shows it, with the period above and the test's verdict below: a saved
  // picture says what it shows.
  QWidget* w = Gezeigt();
  Rand b{QStringLiteral("%1 – %2").arg(wahl_->tabText(wahl_->currentIndex()).remove(QLatin1Char('&')), Zeitraum()), UrteilText(), font(),
         w->width()};
  // save and restore leave the caller's painter as it was, since the code below changes font, pen
  // and origin.
  p.save();
  // Fills the whole picture first, so the areas above and below the chart get the window's base
  // colour.
  p.fillRect(QRect(QPoint(0, 0), BildGroesse()), palette().color(QPalette::Base));
  p.setPen(palette().color(QPalette::Text));
  QFont fett = b.schrift;
  fett.setBold(true);
  p.setFont(fett);
  p.drawText(QRect(8, 2, b.breite - 16, b.ObenHoehe() - 2), Qt::AlignLeft | Qt::AlignVCenter, b.oben);
  // Moves the origin under the heading, so render() paints the chart widget at its own 0,0.
  p.translate(0, b.ObenHoehe());
  w->render(&p);
  p.translate(0, w->height());
  p.setFont(b.schrift);
  p.setPen(palette().color(QPalette::Text));
  p.drawText(QRect(8, 6, b.breite - 16, b.UntenHoehe() - 6), Qt::TextWordWrap, b.unten);
  p.restore();
}

QImage TFDiagramme::Bild() const {
  const qreal dpr = Gezeigt()->devicePixelRatioF();
  // The image is made in device pixels and tagged with the ratio. Example: a 600×500 picture at
  // ratio 2 becomes 1200×1000 pixels, as sharp as on screen.
  QImage bild(BildGroesse() * dpr, QImage::Format_ARGB32_Premultiplied);
  bild.setDevicePixelRatio(dpr);
  bild.fill(palette().color(QPalette::Base));
  QPainter p(&bild);
  Malen(p);
  return bild;
}

bool TFDiagramme::SvgSchreiben(const QString& pfad) const {
  QSvgGenerator svg;
  svg.setFileName(pfad);
  svg.setSize(BildGroesse());
  // The view box equals the size, so one SVG unit is one pixel of the widget.
  svg.setViewBox(QRect(QPoint(0, 0), BildGroesse()));
  // The tab title loses its '&' mnemonic marker before it goes into the SVG title.
  svg.setTitle(wahl_->tabText(wahl_->currentIndex()).remove(QLatin1Char('&')) + QStringLiteral(" – ") + Zeitraum());
  svg.setDescription(UrteilText());
  QPainter p;
  if (!p.begin(&svg)) return false;
  Malen(p);
  // end() reports whether the file was written.
  return p.end();
}

void TFDiagramme::DruckenAuf(QPrinter& drucker) const {
  QPainter p(&drucker);
  const QRectF seite = drucker.pageLayout().paintRectPixels(drucker.resolution());
  const QSize groesse = BildGroesse();
  // One scale for both directions keeps the proportions. Example: a 3000×2000 page and a 750×600
  // picture give min(4, 3.33) = 3.33.
  const double mass = std::min(seite.width() / groesse.width(), seite.height() / groesse.height());
  p.scale(mass, mass);
  Malen(p);
}

void TFDiagramme::SpeichernKlick() {
  DateiDialog d;
  d.titel = QStringLiteral("Diagramm speichern");
  d.filter = QStringLiteral("PNG-Bild|*.png|SVG-Grafik|*.svg");
  d.standardEndung = QStringLiteral("png");
  d.startOrdner = Werte().datenOrdner;
  d.vorschlag = wahl_->tabText(wahl_->currentIndex()).remove(QLatin1Char('&')) + QStringLiteral(".png");
  const QString pfad = DateiDialoge().Speichern(d, this);
  if (pfad.isEmpty()) return;
  // Only a ".svg" ending, in any case, writes SVG; any other ending is written as PNG.
  const bool ok =
      QFileInfo(pfad).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0 ? SvgSchreiben(pfad) : Bild().save(pfad, "PNG");
  if (!ok) Fehler(SchreibFehler(pfad, QStringLiteral("Das Bild kann nicht geschrieben werden.")), this);
}

void TFDiagramme::DruckenKlick() {
  QPrinter drucker(QPrinter::HighResolution);
  // Landscape is only the preset; the dialog can still change it.
  drucker.setPageOrientation(QPageLayout::Landscape);
  QPrintDialog dialog(&drucker, this);
  dialog.setWindowTitle(QStringLiteral("Diagramm drucken"));
  if (dialog.exec() == QDialog::Accepted) DruckenAuf(drucker);
}

// Copies the same picture as the PNG export, heading and verdict included.
void TFDiagramme::KopierenKlick() { QGuiApplication::clipboard()->setImage(Bild()); }
