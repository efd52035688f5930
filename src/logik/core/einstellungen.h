// The settings file "Einstellungen.ini": Windows INI semantics (names match regardless of case,
// other sections, keys and comments kept), opened for every access and never held open.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "meldung.h"

class Einstellungen {
 public:
  // Defaults to the settings file in the data folder.
  Einstellungen();
  explicit Einstellungen(QString pfad) : pfad_(std::move(pfad)) {}

  const QString& Pfad() const { return pfad_; }
  bool Existiert() const;

  QString Text(const QString& sektion, const QString& schluessel, const QString& vorgabe = QString()) const;
  // Decimal, or hexadecimal with "$" or "0x"; anything else reads as the default.
  int Zahl(const QString& sektion, const QString& schluessel, int vorgabe) const;
  // True when the stored integer is not 0.
  bool Wahr(const QString& sektion, const QString& schluessel, bool vorgabe) const;

  using Eintrag = std::pair<QString, QString>;  // key, value
  // All keys of a section in one read, in file order.
  QList<Eintrag> Sektion(const QString& sektion) const;

  // Writes keys of one section in one go; creates the file when it is missing.
  Ergebnis Schreiben(const QString& sektion, const QList<Eintrag>& eintraege) const;
  Ergebnis SchreibeText(const QString& sektion, const QString& schluessel, const QString& wert) const {
    return Schreiben(sektion, {{schluessel, wert}});
  }
  Ergebnis SchreibeZahl(const QString& sektion, const QString& schluessel, int wert) const {
    return Schreiben(sektion, {{schluessel, QString::number(wert)}});
  }
  Ergebnis SchreibeBool(const QString& sektion, const QString& schluessel, bool wert) const {
    return Schreiben(sektion, {{schluessel, wert ? QStringLiteral("1") : QStringLiteral("0")}});
  }
  // Erases the section and writes it anew with these keys (none: the section is gone).
  Ergebnis SektionErsetzen(const QString& sektion, const QList<Eintrag>& eintraege) const;

 private:
  std::optional<QString> Lesen(const QString& sektion, const QString& schluessel) const;
  QString pfad_;
};

// The price of one tip row: 0.50 without a settings file; otherwise "Preis" of "Abrechnung"
// (default "50,00", comma as decimal separator), where 50 is used as 0.50; a text that is no number
// gives 0.50. PreisLesen only reads; PreisJeReihe (the main window's start) also rewrites a stored
// 50 as "0,50", a failed write returned in fehler.
float PreisLesen(const Einstellungen& einstellungen);
float PreisJeReihe(const Einstellungen& einstellungen, Ergebnis* fehler = nullptr);

// The price as the settings file keeps it: two decimals, a comma ("0,75"). Prices from 0,01 to
// 49,99 can be set: 50,00 is what the file held by default long ago, and reads as 0,50.
QString PreisAlsText(double preis);
inline constexpr double KleinsterPreis = 0.01, GroessterPreis = 49.99;
Ergebnis PreisSchreiben(const Einstellungen& einstellungen, double preis);

// Announces that the player changed the settings in the settings window: windows that keep a value
// read it anew.
class EinstellungsMelder : public QObject {
  Q_OBJECT
 signals:
  void Geaendert();
};
EinstellungsMelder& EinstellungsAenderungen();

// The remembered ticket files: section "Spielscheine" rewritten with exactly these paths.
Ergebnis DateienMerken(const Einstellungen& einstellungen, const QStringList& pfade);
QStringList GemerkteDateien(const Einstellungen& einstellungen);

// The message of a refused settings write.
QString EinstellungenSchreibFehler(const QString& pfad);

// A settings file that cannot be read as text (NUL bytes or other control characters, a broken or
// cut-off encoding, more than a settings file ever holds) is used as if it held nothing; before the
// settings are written anew it is kept unchanged as a copy beside it. It is reported once per run
// through the reporter the windows install (none: nothing is shown). Every write takes the data
// folder's lock.
QString EinstellungenUnlesbar(const QString& pfad);
// Where a settings file that cannot be read is kept.
QString EinstellungenKopie(const QString& pfad);
void EinstellungenMelderSetzen(std::function<void(const QString&)> melder);
// Whether settings file contents can be read whole (UTF-8 with or without byte-order mark, UTF-16
// with byte-order mark, Windows-1252).
bool EinstellungenGanzLesbar(const QByteArray& inhalt);
