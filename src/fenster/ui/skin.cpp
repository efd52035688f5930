/*
 * Sets the program's look and provides the small widget factories that keep it uniform.
 * SkinAnwenden installs, once per run, an event filter that names picture-only buttons for screen
 * readers, then switches to the Fusion style and applies the colour scheme. FarbschemaSetzen picks
 * the light or dark palette, remembers the choice for DunklesSchema, WarnFarbe and
 * GedaempfteFarbe, and recolours fields flagged with the properties nurZumLesen or gedaempft. The
 * contrast helpers compute WCAG luminance and ratios, so TextAuf can choose readable text for
 * coloured backgrounds.
 */
#include "skin.h"

#include <cmath>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyleFactory>
#include <QToolBar>
#include <QToolButton>

#include "ui/fenstergroesse.h"

namespace {
// A button that shows only a picture is named by its tool tip for a screen reader (the picture
// says nothing to it), also when the tip changes later.
class BildNamen : public QObject {
 public:
  using QObject::QObject;
  // On Polish and on every tool tip change, a button without text gets its tip as its accessible
  // name. The property nameAusHinweis records the name given this way, so a later tip replaces it
  // only while the name still equals that earlier tip, and a name set by hand is never
  // overwritten.
  bool eventFilter(QObject* objekt, QEvent* ereignis) override {
    if (ereignis->type() == QEvent::Polish || ereignis->type() == QEvent::ToolTipChange)
      if (auto* knopf = qobject_cast<QAbstractButton*>(objekt); knopf && knopf->text().isEmpty()) {
        const QString alt = knopf->property("nameAusHinweis").toString();
        if (knopf->accessibleName().isEmpty() || knopf->accessibleName() == alt) {
          knopf->setAccessibleName(knopf->toolTip());
          knopf->setProperty("nameAusHinweis", knopf->toolTip());
        }
      }
    // Returning false lets every event go on to its target; the filter only looks.
    return false;
  }
};
}  // namespace

void SkinAnwenden(Farbschema schema) {
  // The filter is made and installed once, and a second call reuses it; as a child of qApp it
  // lives as long as the application.
  static BildNamen* namen = nullptr;
  if (!namen) {
    namen = new BildNamen(qApp);
    qApp->installEventFilter(namen);
  }
  // Fusion takes its colours from the application palette, so the palette set next governs the
  // look on every platform.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  // The desktop's font, at the player's size: the windows grow from its metrics.
  FarbschemaSetzen(schema);
  FensterImBildschirmHalten();
}

namespace {
// Holds the tests' override: empty until FensterDeckkraftSetzen gives a value, and emptied again
// by nullopt.
std::optional<bool>& DeckkraftVorgabe() {
  static std::optional<bool> vorgabe;
  return vorgabe;
}
}  // namespace

void FensterDeckkraftSetzen(std::optional<bool> moeglich) { DeckkraftVorgabe() = moeglich; }

bool FensterDeckkraftMoeglich() {
  // An override wins. Without one, only the xcb, windows and cocoa platform plugins count as able,
  // so offscreen or wayland give false.
  if (DeckkraftVorgabe()) return *DeckkraftVorgabe();
  const QString p = QGuiApplication::platformName();
  return p == QLatin1String("xcb") || p == QLatin1String("windows") || p == QLatin1String("cocoa");
}

QIcon Symbol(const QString& name) { return QIcon(QStringLiteral(":/icons/%1.svg").arg(name)); }

QToolBar* NeueWerkzeugleiste(QWidget* eltern) {
  auto* leiste = new QToolBar(eltern);
  leiste->setObjectName(QStringLiteral("Werkzeugleiste"));
  leiste->setMovable(false);
  leiste->setFloatable(false);
  leiste->setIconSize(QSize(26, 26));
  leiste->setMinimumHeight(40);
  leiste->setToolButtonStyle(Qt::ToolButtonIconOnly);
  leiste->setContextMenuPolicy(Qt::PreventContextMenu);
  return leiste;
}

QAction* WerkzeugKnopf(QToolBar* leiste, const QString& name, const QString& symbol, const QString& hinweis) {
  QAction* a = leiste->addAction(Symbol(symbol), hinweis);
  a->setObjectName(name);
  a->setToolTip(hinweis);
  // Both the action and its tool button carry the name, so a lookup by objectName finds either;
  // without a widget only the action is named.
  if (auto* knopf = leiste->widgetForAction(a)) knopf->setObjectName(name);
  return a;
}

QAction* Fussleiste(QWidget* fenster, const QString& beschriftung) {
  auto* leiste = new QToolBar(fenster);
  leiste->setObjectName(QStringLiteral("Fussleiste"));
  leiste->setMovable(false);
  leiste->setMinimumHeight(40);
  leiste->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // The expanding empty widget takes all free width and pushes the button to the right end.
  auto* abstand = new QWidget(leiste);
  abstand->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  leiste->addWidget(abstand);
  QAction* knopf = leiste->addAction(Symbol(QStringLiteral("schliessen")), beschriftung);
  knopf->setObjectName(QStringLiteral("BSchliessen"));
  knopf->setIconText(beschriftung);  // the button keeps its access key
  // A main window takes the bar in its bottom area, and another window gets it appended to its
  // layout; a window without a layout only owns it as a child.
  if (auto* haupt = qobject_cast<QMainWindow*>(fenster))
    haupt->addToolBar(Qt::BottomToolBarArea, leiste);
  else if (fenster->layout())
    fenster->layout()->addWidget(leiste);
  return knopf;
}

QLabel* Beschriftung(const QString& text, QWidget* eltern, bool fett, bool umbrechen) {
  auto* l = new QLabel(text, eltern);
  if (fett) l->setFont(Fett(l->font()));
  l->setWordWrap(umbrechen);
  return l;
}

void NurZumLesen(QLineEdit* feld) {
  feld->setReadOnly(true);
  feld->setProperty("nurZumLesen", true);
  FeldFarben(feld);
  feld->setCursor(Qt::ArrowCursor);
}

void FeldFarben(QWidget* feld) {
  QPalette p;  // the application's colours, of which only these are the field's own
  // The window colour is read from the current application palette, so this must run again after
  // every scheme change, which FarbschemaSetzen does.
  if (feld->property("nurZumLesen").toBool()) p.setColor(QPalette::Base, QApplication::palette().color(QPalette::Window));
  // Grey text is set for the active and inactive groups only; disabled fields keep the palette's
  // disabled grey.
  if (feld->property("gedaempft").toBool())
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) p.setColor(g, QPalette::Text, GedaempfteFarbe());
  feld->setPalette(p);
}

QLineEdit* ZiffernFeld(const QString& name, const QString& text, int laenge, int breite, QWidget* eltern) {
  auto* e = new QLineEdit(text, eltern);
  e->setObjectName(name);
  // With laenge 3 the pattern is [0-9]{0,3}, which also accepts an empty field; with laenge 0, any
  // number of digits is accepted.
  e->setValidator(new QRegularExpressionValidator(
      QRegularExpression(laenge > 0 ? QStringLiteral("[0-9]{0,%1}").arg(laenge) : QStringLiteral("[0-9]*")), e));
  if (laenge > 0) e->setMaxLength(laenge);
  const int ziffern = laenge > 0 ? laenge : 6;
  QFont fett = e->font();
  fett.setBold(true);
  // Example: with laenge 2, breite 30 and 14 pixels for a bold "88", the field gets max(30, 14 +
  // 16) = 30 pixels.
  e->setMinimumWidth(std::max(breite, QFontMetrics(fett).horizontalAdvance(QString(ziffern, QLatin1Char('8'))) + 16));
  if (laenge > 0) e->setMaximumWidth(e->minimumWidth());  // a few digits need no stretching
  return e;
}

namespace {
// The scheme last set, read by DunklesSchema and, through it, by the warning and muted colours.
bool& DunkelGesetzt() {
  static bool dunkel = false;
  return dunkel;
}

// Whether the desktop's own palette (the one Qt had before the program set its own) is dark.
bool SystemDunkel() {
  // Computed at the first call and kept, so the answer depends on the palette in place at that
  // moment.
  static const bool dunkel = QGuiApplication::palette().color(QPalette::Window).lightnessF() < 0.5;
  return dunkel;
}

QPalette Palette(bool dunkel) {
  // Every pair of text and background colours here has a contrast of at least 4.5:1.
  QPalette p;
  const QColor fenster = dunkel ? QColor(0x2B, 0x30, 0x36) : QColor(0xEE, 0xF2, 0xF6);
  const QColor knopf = dunkel ? QColor(0x3A, 0x40, 0x47) : QColor(0xE2, 0xE8, 0xEF);
  const QColor text = dunkel ? QColor(0xE6, 0xEA, 0xEE) : QColor(0x1B, 0x26, 0x33);
  const QColor grau = dunkel ? QColor(0x8A, 0x94, 0x9E) : QColor(0x8A, 0x94, 0x9E);
  p.setColor(QPalette::Window, fenster);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, dunkel ? QColor(0x1F, 0x23, 0x28) : QColor(Qt::white));
  p.setColor(QPalette::AlternateBase, dunkel ? QColor(0x26, 0x2B, 0x31) : QColor(0xF5, 0xF8, 0xFA));
  p.setColor(QPalette::ToolTipBase, dunkel ? QColor(0x3A, 0x40, 0x47) : QColor(0xFF, 0xFB, 0xE6));
  p.setColor(QPalette::ToolTipText, text);
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::PlaceholderText, dunkel ? QColor(0xA9, 0xB3, 0xBD) : QColor(0x5F, 0x6B, 0x77));
  p.setColor(QPalette::Button, knopf);
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::BrightText, Qt::white);
  p.setColor(QPalette::Highlight, dunkel ? QColor(0x2F, 0x64, 0xA8) : QColor(0x2B, 0x6C, 0xB0));
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::Link, dunkel ? QColor(0x8A, 0xB4, 0xF8) : QColor(0x1A, 0x5F, 0xB4));
  p.setColor(QPalette::Mid, dunkel ? QColor(0x59, 0x62, 0x6C) : QColor(0xB8, 0xC2, 0xCC));
  p.setColor(QPalette::Light, dunkel ? QColor(0x4A, 0x52, 0x5B) : QColor(Qt::white));
  p.setColor(QPalette::Dark, dunkel ? QColor(0x18, 0x1B, 0x1F) : QColor(0x9F, 0xB0, 0xC0));
  p.setColor(QPalette::Shadow, dunkel ? QColor(0x10, 0x12, 0x14) : QColor(0x76, 0x80, 0x8A));
  // Disabled text in all three text roles uses this grey.
  for (QPalette::ColorRole rolle : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text})
    p.setColor(QPalette::Disabled, rolle, grau);
  return p;
}

double Leuchtdichte(const QColor& farbe) {
  // Each sRGB channel (0 to 1) is made linear, small values by dividing by 12.92 and the others by
  // the 2.4 power curve. The three weights add up to 1, so white gives 1 and black gives 0.
  const auto kanal = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * kanal(farbe.redF()) + 0.7152 * kanal(farbe.greenF()) + 0.0722 * kanal(farbe.blueF());
}
}  // namespace

void FarbschemaSetzen(Farbschema schema) {
  // Hell gives the light palette whatever the desktop uses; only System consults SystemDunkel.
  const bool dunkel = schema == Farbschema::Dunkel || (schema == Farbschema::System && SystemDunkel());
  DunkelGesetzt() = dunkel;
  QApplication::setPalette(Palette(dunkel));
  // These fields hold their own palettes with colours taken from the old scheme, so they are
  // recomputed; other widgets follow the new application palette by themselves.
  for (QWidget* w : QApplication::allWidgets())
    if (w->property("nurZumLesen").toBool() || w->property("gedaempft").toBool()) FeldFarben(w);
}

bool DunklesSchema() { return DunkelGesetzt(); }

Farbschema FarbschemaAusText(const QString& text) {
  // Case is ignored: "Dunkel" and "DUNKEL" both give Dunkel, and an empty or unknown text gives
  // System.
  if (text.compare(QLatin1String("hell"), Qt::CaseInsensitive) == 0) return Farbschema::Hell;
  if (text.compare(QLatin1String("dunkel"), Qt::CaseInsensitive) == 0) return Farbschema::Dunkel;
  return Farbschema::System;
}

QString FarbschemaText(Farbschema schema) {
  switch (schema) {
    case Farbschema::Hell: return QStringLiteral("hell");
    case Farbschema::Dunkel: return QStringLiteral("dunkel");
    case Farbschema::System: break;
  }
  // System, and any value outside the enum, ends here.
  return QStringLiteral("System");
}

double Kontrast(const QColor& a, const QColor& b) {
  const double la = Leuchtdichte(a), lb = Leuchtdichte(b);
  // Example: white on black gives (1 + 0.05) / (0 + 0.05) = 21, and two equal colours give 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor TextAuf(const QColor& hintergrund, std::optional<QColor> bevorzugt) {
  const QColor text = bevorzugt.value_or(QApplication::palette().color(QPalette::Text));
  // The preferred colour is kept wherever it reaches 4.5:1.
  if (Kontrast(text, hintergrund) >= 4.5) return text;
  // Otherwise the result is the light scheme's dark text or white, whichever contrasts more with
  // this background; a tie goes to the dark one.
  return Kontrast(QColor(0x1B, 0x26, 0x33), hintergrund) >= Kontrast(Qt::white, hintergrund) ? QColor(0x1B, 0x26, 0x33) : QColor(Qt::white);
}

// Follows the scheme in force at the call, so a colour taken before a scheme change keeps its old
// value.
QColor WarnFarbe() { return DunklesSchema() ? QColor(0xFF, 0x8A, 0x80) : QColor(0xC6, 0x28, 0x28); }

QColor GedaempfteFarbe() { return DunklesSchema() ? QColor(0xA9, 0xB3, 0xBD) : QColor(0x5F, 0x6B, 0x77); }

void AlsWarnung(QLabel* beschriftung) {
  // The label's own palette gets the warning colour of the moment and keeps it after a scheme
  // change until AlsWarnung runs again.
  QPalette p = beschriftung->palette();
  p.setColor(QPalette::WindowText, WarnFarbe());
  beschriftung->setPalette(p);
}

QFont Fett(QFont schrift, bool fett) {
  schrift.setBold(fett);
  return schrift;
}

QPushButton* Knopf(const QString& name, const QString& symbol, const QString& text, QWidget* eltern) {
  auto* b = new QPushButton(Symbol(symbol), text, eltern);
  b->setObjectName(name);
  return b;
}

QToolButton* Bildknopf(const QString& name, const QIcon& bild, const QString& hinweis, QWidget* eltern, QSize groesse) {
  auto* b = new QToolButton(eltern);
  b->setObjectName(name);
  b->setIcon(bild);
  // The default QSize() is invalid and leaves the style's icon size.
  if (groesse.isValid()) b->setIconSize(groesse);
  b->setAutoRaise(true);
  b->setToolTip(hinweis);
  b->setAccessibleName(hinweis);  // a picture alone says nothing to a screen reader
  return b;
}

QString ZahlenknopfStil() {
  // The arg order fixes the placeholders: %1 is the free tile, %2 the picked tile and %3 the
  // number colour.
  return QStringLiteral(
             "QToolButton { background: %1; color: %3; border: 1px solid #9fb0c0; border-radius: 3px; }"
             "QToolButton:hover { border-color: #2b6cb0; }"
             "QToolButton:checked { background: %2; border: 1px solid #a07408; }")
      .arg(QColor(Kachelfarbe::Frei).name(), QColor(Kachelfarbe::Gewaehlt).name(), QColor(Kachelfarbe::Schrift).name());
}
