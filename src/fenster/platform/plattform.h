// What the desktop offers the program: web pages, the online test, the calculator, the installer,
// the spreadsheet program and notifications. Tests install a fake.
#pragma once

#include <optional>

#include <QString>
#include <QUrl>

class Plattform {
 public:
  virtual ~Plattform() = default;
  // True when a network interface other than loopback is up and has an address.
  virtual bool IstOnline() = 0;
  // Opens a web page or mail link with the desktop's default program.
  virtual bool UrlOeffnen(const QUrl& adresse) = 0;
  // Whether a spreadsheet program is there: one registered for .xlsx files or a known one on the PATH.
  virtual bool TabellenProgrammVorhanden() = 0;
  // Shows a workbook file in the spreadsheet program, as a new workbook where the program can.
  virtual bool TabelleOeffnen(const QString& datei) = 0;
  // Starts a downloaded installer as a program of its own.
  virtual bool InstallerStarten(const QString& datei) = 0;
  // Starts a script hidden and detached (the self-removal before an update).
  virtual bool SkriptStarten(const QString& skript, const QString& ordner) = 0;
  // Ends the program at once, without any window's close handling.
  virtual void SofortBeenden() = 0;
  // Starts the desktop's calculator; false when there is none.
  virtual bool RechnerStarten() = 0;
  // A notification of the desktop; false (and nothing else) where the desktop has none.
  virtual bool Benachrichtigen(const QString& titel, const QString& text) = 0;
};

Plattform& System();
Plattform* PlattformSetzen(Plattform* plattform);  // nullptr: the desktop again

// The pages the program links to, set when the program is built (KELVARO_MAKLER_SEITE,
// KELVARO_HERSTELLER_SEITE, KELVARO_PRODUKT_SEITE); a page without an address is not linked at all.
struct Webseiten {
  QString makler;      // the broker's page with the current numbers and prize amounts
  QString hersteller;  // the maker's home page
  QString produkt;     // the product's web site
};
const Webseiten& Seiten();
// Tests: other addresses; nothing: the built-in ones again.
void SeitenSetzen(std::optional<Webseiten> seiten);
