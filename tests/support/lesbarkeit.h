// Whether every text of a window can be read as it is laid out: no label, button, field, list,
// group title, tab, table header or visible table cell whose text is wider (or higher) than its
// room, and no two controls of one parent on top of each other.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The problems found, one line each ("FStatistik/GHaeufig4: cell 3,1 "10,19,24,33" 58 > 52").
QStringList LesbarkeitPruefen(QWidget* fenster);

// Whether a window shows all of itself without scrolling: it lies whole (with its frame) inside the
// free area of its screen, and none of the areas that scroll a window's contents has to scroll.
QStringList GanzSichtbarPruefen(QWidget* fenster);

// Whether a screen reader can name every control the keyboard reaches: each visible, enabled
// control that takes the focus by Tab has an accessible name (its own, its label's through the
// buddy, or its group's), and a table names its columns. One line per problem.
QStringList ZugaenglichkeitPruefen(QWidget* fenster);
