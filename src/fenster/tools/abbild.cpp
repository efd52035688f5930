#include "abbild.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>

#include "core/einstellungen.h"
#include "core/programmwerte.h"
#include "core/schluessel.h"
#include "tools/jpeg.h"
#include "ui/abbilddienst.h"
#include "ui/aktionen.h"
#include "ui/dateidialoge.h"
#include "ui/fenstergroesse.h"
#include "ui/meldungen.h"
#include "ui/navigation.h"
#include "ui/skin.h"

// A function-local static gives one folder string per process, empty until a constructor or a save
// fills it.
QString& AbbildOrdner() {
  static QString ordner;
  return ordner;
}

namespace {
// Used for the large "-" and "+" that flank the quality slider.
QLabel* GrossesZeichen(const QString& text, QWidget* eltern) {
  auto* l = new QLabel(text, eltern);
  QFont f = l->font();
  f.setPointSize(16);
  f.setBold(true);
  l->setFont(f);
  return l;
}
}  // namespace

void TFAbbild::Registrieren() {
  // The window pointer that PanelAbbild returns is dropped; the service only needs the window to
  // be made and shown.
  AbbildDienstSetzen([](QWidget* panel, const QString& titel, int abschneiden) { PanelAbbild(panel, titel, abschneiden); });
}

TFAbbild::TFAbbild() : QMainWindow(nullptr) {
  setObjectName(QStringLiteral("FAbbild"));
  setWindowTitle(Werte().FensterTitel());

  QToolBar* oben = NeueWerkzeugleiste(this);
  addToolBar(Qt::TopToolBarArea, oben);
  connect(WerkzeugKnopf(oben, QStringLiteral("BClose"), QStringLiteral("schliessen"), QStringLiteral("Fenster schließen (Esc)")),
          &QAction::triggered, this, &QWidget::close);
  Aktionen::Lokal(AktionsId::Schliessen, this);  // Escape closes it, as every window
  auto* titel = new QLabel(QStringLiteral("  Screenshot"), oben);
  QFont fett = titel->font();
  fett.setBold(true);
  titel->setFont(fett);
  oben->addWidget(titel);
  addToolBarBreak();

  QToolBar* zweite = NeueWerkzeugleiste(this);
  zweite->setObjectName(QStringLiteral("Werkzeugleiste2"));
  zweite->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  addToolBar(Qt::TopToolBarArea, zweite);
  QAction* speichern = zweite->addAction(Symbol(QStringLiteral("speichern")), QStringLiteral("Abbild speichern..."));
  speichern->setObjectName(QStringLiteral("BSpeichern"));
  speichern->setIconText(speichern->text());  // the button keeps its dots
  zweite->widgetForAction(speichern)->setObjectName(QStringLiteral("BSpeichern"));
  connect(speichern, &QAction::triggered, this, &TFAbbild::BSpeichernClick);
  auto* gruppe = new QGroupBox(QStringLiteral("Bild-Qualität"), zweite);
  auto* gh = new QHBoxLayout(gruppe);
  gh->setContentsMargins(4, 0, 4, 0);
  gh->addWidget(GrossesZeichen(QStringLiteral("-"), gruppe));
  qualitaet_ = new QSlider(Qt::Horizontal, gruppe);
  qualitaet_->setObjectName(QStringLiteral("TBQualitaet"));
  // The slider value goes straight to JpegSchreiben as the quality, from 36 to 100, starting at
  // 100.
  qualitaet_->setRange(36, 100);
  qualitaet_->setSingleStep(1);
  qualitaet_->setValue(100);
  qualitaet_->setMinimumWidth(60);
  gh->addWidget(qualitaet_);
  gh->addWidget(GrossesZeichen(QStringLiteral("+"), gruppe));
  // The quality the picture is saved with, as a number.
  auto* wert = new QLabel(QString::number(qualitaet_->value()), gruppe);
  wert->setObjectName(QStringLiteral("LQualitaet"));
  wert->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  wert->setMinimumWidth(QFontMetrics(wert->font()).horizontalAdvance(QStringLiteral("100")) + 4);
  // Keeps the number beside the slider equal to the slider's current value.
  connect(qualitaet_, &QSlider::valueChanged, wert, [wert](int q) { wert->setText(QString::number(q)); });
  gh->addWidget(wert);
  zweite->addWidget(gruppe);
  auto* abstand = new QWidget(zweite);
  abstand->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  zweite->addWidget(abstand);
  QAction* kopieren = zweite->addAction(Symbol(QStringLiteral("kopieren")), QString());
  kopieren->setObjectName(QStringLiteral("BKopieren"));
  kopieren->setToolTip(QStringLiteral("In Zwischenablage kopieren"));
  connect(kopieren, &QAction::triggered, this, &TFAbbild::BKopierenClick);

  auto* flaeche = new QScrollArea(this);
  flaeche->setAccessibleName(QStringLiteral("Abbildung"));
  anzeige_ = new QLabel(flaeche);
  anzeige_->setObjectName(QStringLiteral("Bild"));
  anzeige_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  flaeche->setWidget(anzeige_);
  flaeche->setWidgetResizable(true);
  flaeche->setFrameShape(QFrame::NoFrame);
  setCentralWidget(flaeche);

  // Position and snapshot folder from the settings; a default folder is created when none is set.
  QPoint position(Schluessel::AbbildLinks.vorgabe, Schluessel::AbbildOben.vorgabe);
  const Einstellungen e;
  if (e.Existiert()) {
    position = QPoint(Schluessel::AbbildLinks.Lesen(e), Schluessel::AbbildOben.Lesen(e));
    AbbildOrdner() = Schluessel::AbbildPfad.Lesen(e);
  }
  if (AbbildOrdner().isEmpty()) {
    // An empty folder, from the settings or because none was ever set, becomes "shots/" under the
    // data location and is created so the save dialog can open there.
    AbbildOrdner() = Werte().DatenDatei(QStringLiteral("shots/"));
    QDir().mkpath(AbbildOrdner());
  }
  move(position);
}

void TFAbbild::showEvent(QShowEvent* ereignis) {
  QMainWindow::showEvent(ereignis);
  // With a single screen, a stored left position below zero would leave part of the window off the
  // screen, so x is moved to 0 and y is kept.
  if (QGuiApplication::screens().size() == 1 && x() < 0) move(0, y());
}

void TFAbbild::SetzeBild(const QImage& bild) {
  bild_ = bild;
  anzeige_->setPixmap(QPixmap::fromImage(bild));
}

void TFAbbild::BSpeichernClick() {
  // Covers a window whose picture was never set as well as an empty one.
  if (bild_.isNull() || bild_.width() == 0 || bild_.height() == 0) {
    Warnung(QStringLiteral("Kein Bild im Speicher"), this);
    return;
  }
  DateiDialog d;
  d.titel = QStringLiteral("Abbildung speichern");
  d.filter = QStringLiteral("Abbildungen|*.jpg");
  d.standardEndung = QStringLiteral("jpg");
  d.startOrdner = AbbildOrdner();
  d.vorschlag = windowTitle();
  const QString gewaehlt = DateiDialoge().Speichern(d, this);
  if (gewaehlt.isEmpty()) return;
  const QFileInfo info(gewaehlt);
  // Whatever extension was chosen is replaced: "bild.png" becomes "bild.jpg", and "a.b.png"
  // becomes "a.b.jpg", since completeBaseName keeps everything before the last dot.
  const QString pfad = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".jpg");
  // RGB888 gives three bytes per pixel; the row length goes along separately because rows may be
  // padded.
  const QImage rgb = bild_.convertToFormat(QImage::Format_RGB888);
  const Ergebnis e =
      JpegSchreiben(rgb.constBits(), rgb.width(), rgb.height(), static_cast<int>(rgb.bytesPerLine()), qualitaet_->value(), pfad);
  // On a failed write the remembered folder and the settings stay as they were.
  if (!ErgebnisMelden(e, this)) return;
  // The folder is kept with a trailing slash and written to the settings; a failed write there is
  // only reported.
  AbbildOrdner() = info.path() + QLatin1Char('/');
  ErgebnisMelden(Schluessel::AbbildPfad.Schreiben(Einstellungen(), AbbildOrdner()), this);
}

void TFAbbild::BKopierenClick() {
  if (!bild_.isNull()) QGuiApplication::clipboard()->setImage(bild_);
}

TFAbbild* PanelAbbild(QWidget* panel, const QString& titel, int abschneiden) {
  // Counts snapshot windows for the whole process, so their names run FAbbild1, FAbbild2 and on.
  static int zaehler = 0;
  // The panel as it is drawn on the screen.
  QImage bild = panel->grab().toImage();
  // The height never drops below zero, even when abschneiden is larger than the panel.
  const int breite = panel->width(), hoehe = std::max(0, panel->height() - abschneiden);
  // On high-density screens grab returns more pixels than the panel has points; scaling brings the
  // picture back to one pixel per point so the cut and the mark position are in widget units.
  if (bild.size() != panel->size()) bild = bild.scaled(panel->size());  // high-density screens: one pixel per point
  // The copy drops the bottom rows, and RGB32 gives QPainter a format it can draw on.
  bild = bild.copy(0, 0, breite, hoehe).convertToFormat(QImage::Format_RGB32);
  {
    // The painter lives in its own block so it is finished with the image before the image is
    // copied into the window.
    QPainter maler(&bild);
    maler.setFont(QFont());
    maler.setPen(Qt::black);
    // TextDontClip lets the text run past the 118 by 40 box rather than being cut off at its edge.
    maler.drawText(QRect(breite - 118, 63, 118, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, QStringLiteral("© Kelvaro"));
  }
  auto* fenster = new TFAbbild;
  FensterRegistrieren(fenster, QStringLiteral("FAbbild%1").arg(++zaehler));
  fenster->setWindowTitle(titel);
  fenster->SetzeBild(bild);
  // Client area: the picture plus the two 40-pixel tool bars; wider where the tool bars' captions
  // need it, never beyond the screen (the picture then scrolls).
  FensterGroesseSetzen(fenster, QSize(breite, hoehe + 80));
  fenster->show();
  return fenster;
}
