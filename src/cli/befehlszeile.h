// The command line's parts every subcommand shares: its options and their German help, the reading
// of the arguments, of number lists, dates, tickets and the draw history, and the output.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include "core/reihe.h"
#include "core/zahltext.h"

// Bad input: the message for the player; the command ends with exit code 1.
struct Eingabefehler {
  QString text;
};

struct Option {
  QString name;   // without "--"
  QString wert;   // the value's name in the help ("LISTE"); empty: a switch without value
  QString hilfe;  // one German sentence
};

class Aufruf {
 public:
  bool Hat(const QString& name) const { return werte_.count(name) > 0; }
  QString Wert(const QString& name) const;
  std::optional<QString> Vielleicht(const QString& name) const;
  const QStringList& Angaben() const { return angaben_; }
  bool Json() const { return Hat(QStringLiteral("json")); }

 private:
  friend Aufruf Zerlegen(const struct Befehl&, const QStringList&);
  std::map<QString, QString> werte_;
  QStringList angaben_;
};

struct Befehl {
  QString name;
  QString kurz;     // one line for the overview
  QString aufruf;   // "system --zahlen LISTE --garantie T [...]"
  QString text;     // what it does, a few sentences
  QString angaben;  // the name of the plain arguments ("DATEI"), empty: none
  int mindestens = 0, hoechstens = 0;
  std::vector<Option> optionen;
  std::function<int(const Aufruf&)> ausfuehren;
};

// The arguments after the subcommand's name; throws Eingabefehler.
Aufruf Zerlegen(const Befehl& b, const QStringList& argumente);
QString Hilfe(const Befehl& b);

// Options several subcommands share.
Option JsonOption();
Option ZiehungenOption();

// "1,4,9-12": numbers 1..35, single or as ranges; throws Eingabefehler naming the option.
Maske ZahlenListe(const QString& text, const QString& option);
// An integer from min to max.
int GanzeZahl(const QString& text, int min, int max, const QString& option);
// "24.09.2018" (or "2018-09-24"): days since 30.12.1899.
double DatumWert(const QString& text, const QString& option);

// The rows of a ticket (.vnds), a CSV file or a spreadsheet, checked as every window checks them:
// rows left out are named on standard error; a refused file or one without rows throws.
Schein ScheinLaden(const QString& pfad);
// Writes rows as the file name says (a ticket, a spreadsheet, else CSV); throws on failure.
void ReihenSchreiben(const std::vector<Reihe>& reihen, const QString& pfad);

// The data folder's paths (without creating it); anlegen: create it (a command that writes).
void DatenordnerFinden(bool anlegen);
// The draw history: --ziehungen FILE, else GZ.535 in the data folder; loaded into the store.
QString ZiehungenLaden(const Aufruf& a);
// The draws of the period --von/--bis (dates) as indexes; throws when there are none.
std::pair<int, int> ZeitraumLesen(const Aufruf& a);

// The program's messages on a terminal: the sentences a window separates by CR CR, each on a line.
QString Zeilen(QString text);
// Output: plain text lines to standard output, notes to standard error, JSON as one document.
void Aus(const QString& zeile);
void Hinweis(const QString& zeile);
void JsonAus(const QJsonObject& o);
// "12,5 %" with a German decimal comma; "1 von 324.632" style counts.
QString Prozent(double anteil, int stellen = 2);
QJsonArray ReiheJson(const Reihe& reihe);  // [1, 7, 19, 28, 33]
QJsonArray ZahlenJson(Maske zahlen);
