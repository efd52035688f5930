// The window registry: every window is found by its name, and opened through one rule.
#pragma once

#include <functional>

#include <QString>

class QWidget;

// Registers a window under its name (its objectName); the newest registration is searched first.
void FensterRegistrieren(QWidget* fenster, const QString& name);

// True when an existing window (shown or hidden) carries exactly this name.
bool FormVorhanden(const QString& name);
QWidget* FensterFinden(const QString& name);

// Open by name: an existing window is restored to its normal state, otherwise a new one is made by
// erzeugen and registered. Then it is shown and brought to the front.
QWidget* NachNameOeffnen(const QString& name, const std::function<QWidget*()>& erzeugen);

// How each kind of window is made, under its window name; each window class registers itself.
void FensterArtRegistrieren(const QString& name, std::function<QWidget*()> erzeugen);
// Open by name with the registered kind. The ticket editor lives for the whole run: it is shown as
// it is (not restored), and made only when it does not exist yet.
QWidget* FensterOeffnen(const QString& name);

// Shows a window and brings it to the front.
void NachVorne(QWidget* fenster);

// What every window is given first: its window name, its caption (the program's title and version
// and what the window is: "Kelvaro 1.2.2.1 – Statistik"), its help topic, and that closing it
// deletes it (not for a window that lives for the whole run).
void FensterEinrichten(QWidget* fenster, const QString& name, const QString& was, int thema, bool ganzerLauf = false);

// Places a window centred on the main window ("FAuswertung"), where there is one.
void AmHauptfensterZentrieren(QWidget* fenster);

class QToolButton;
// A picture that links to a web page: with an address a button with the hand cursor that opens it
// (after the online test; "offline", where not empty, is said without a connection), without one a plain picture that
// takes neither clicks nor the focus.
void SeitenLink(QToolButton* bild, const QString& adresse, const QString& offline);
// Opens a web page in the desktop's browser; false, and the player is told in German, where it
// cannot be opened.
bool SeiteOeffnen(const QString& adresse, QWidget* eltern);
