// The look of every window: Fusion style, one calm palette, one bundled icon set.
#pragma once

#include <optional>

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QSize>
#include <QString>

class QToolBar;
class QWidget;
class QAction;

// The windows' colours: light, dark, or as the desktop's own palette is (light or dark).
enum class Farbschema { Hell, Dunkel, System };

void SkinAnwenden(Farbschema schema = Farbschema::System);
// Changes the colours of every window at once.
void FarbschemaSetzen(Farbschema schema);
// The scheme the settings name (the key's words "hell", "dunkel", "System"; anything else: System).
Farbschema FarbschemaAusText(const QString& text);
QString FarbschemaText(Farbschema schema);
bool DunklesSchema();

// The contrast of two colours as WCAG 2.1 measures it (1 to 21).
double Kontrast(const QColor& a, const QColor& b);
// The text colour for a background of its own (a hit's green cell, a picked tile): the palette's
// text where it is readable there, else the dark or light one that is.
QColor TextAuf(const QColor& hintergrund, std::optional<QColor> bevorzugt = std::nullopt);

// The number tiles' colours (the same in both schemes: light tiles with dark numbers).
namespace Kachelfarbe {
inline constexpr QRgb Frei = 0xF7F9FB;
inline constexpr QRgb Gewaehlt = 0xF4C542;  // a picked number, the calendar's today
inline constexpr QRgb Schrift = 0x1B2633;
inline constexpr QRgb Bank = 0x93FD72;
inline constexpr QRgb Killer = 0xEF6F6C;
inline constexpr QRgb Favorit = 0x28B8FF;
inline constexpr QRgb System = 0x9FD0FF;  // a number chosen for a system
}  // namespace Kachelfarbe

// Whether the windowing system can make a window partly transparent (no compositor, no fade).
bool FensterDeckkraftMoeglich();
// Tests decide it themselves (true or false); nullopt: the windowing system decides again.
void FensterDeckkraftSetzen(std::optional<bool> moeglich);

// An icon of the bundled set by its name ("oeffnen", "speichern", ...).
QIcon Symbol(const QString& name);

// The tool bar of a window: 40 pixels high (more where its contents need it), buttons with pictures
// and no captions.
QToolBar* NeueWerkzeugleiste(QWidget* eltern);
// A picture button of a tool bar; objectName is the button's name.
QAction* WerkzeugKnopf(QToolBar* leiste, const QString& name, const QString& symbol, const QString& hinweis);

// The bottom tool bar of a window: a single captioned button at the right ("BSchliessen").
QAction* Fussleiste(QWidget* fenster, const QString& beschriftung);
// The look of checkable number buttons (the draw field, the search numbers): gold when picked.
QString ZahlenknopfStil();
class QLabel;
class QPushButton;
class QToolButton;
// A label, in bold type when fett, wrapping its words when umbrechen.
QLabel* Beschriftung(const QString& text, QWidget* eltern, bool fett = false, bool umbrechen = false);
inline QLabel* FettesLabel(const QString& text, QWidget* eltern) { return Beschriftung(text, eltern, true); }
// A captioned button with a picture of the icon set; objectName is its name.
QPushButton* Knopf(const QString& name, const QString& symbol, const QString& text, QWidget* eltern);
// A small flat picture button with a tool tip.
QToolButton* Bildknopf(const QString& name, const QIcon& bild, const QString& hinweis, QWidget* eltern, QSize groesse = QSize());
class QLineEdit;
// A field that takes only the digits 0 to 9 (and backspace), at most laenge of them (0: no limit);
// at least breite pixels wide, wider where its font needs it for laenge (or 6) digits.
QLineEdit* ZiffernFeld(const QString& name, const QString& text, int laenge, int breite, QWidget* eltern);

// A field that shows a value the player cannot change: read only, and plainly so (the window's
// colour behind it, no text cursor), while its text can still be selected and copied.
void NurZumLesen(QLineEdit* feld);
// A field's own colours again after the scheme changed: read only (property "nurZumLesen") and
// grey text (property "gedaempft").
void FeldFarben(QWidget* feld);

// The colour of warnings in text (red), readable on the window's colour of the palette in use.
QColor WarnFarbe();
// Grey text that still reads at 4.5:1 (figures that no longer hold).
QColor GedaempfteFarbe();
// A label shown as a warning: its text in the warning colour.
void AlsWarnung(QLabel* beschriftung);

// The font with this weight.
QFont Fett(QFont schrift, bool fett = true);
