// One import of draws, from its source to the merged history: the lines of the source (a text with
// its separator, or a sheet's lines), the format found (changeable), the check of every line, the
// day "nur Ziehungen ab" with its reason, the merge with the history and what the player is told.
// The import dialog shows it and asks; kelvaro-cli import runs it; neither has logic of its own.
#pragma once

#include <optional>
#include <vector>

#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>

#include "core/ziehungen.h"
#include "core/ziehungsimport.h"
#include "entry/importquelle.h"

class ImportSitzung {
 public:
  // The source as read; the separator of a text and the format are found at once, and the day
  // "nur Ziehungen ab" is set where many lines hold numbers of an earlier game.
  explicit ImportSitzung(ImportQuelle quelle);

  bool Leer() const;  // nothing that could be read
  bool IstText() const { return !quelle_.text.isEmpty(); }
  QChar Trenner() const { return trenner_; }
  // Another separator: the lines and the format are found again.
  void TrennerSetzen(QChar trenner);
  const std::vector<QStringList>& Zeilen() const { return zeilen_; }

  const ImportFormat& Format() const { return format_; }
  void FormatSetzen(const ImportFormat& format) { format_ = format; }

  // The day proposed for "nur Ziehungen ab": the day after the latest line with a number above 35,
  // with the sentence that says why, and whether it should be set at once (many such lines).
  struct Stichtag {
    std::optional<QDate> tag;
    QString grund;
    bool setzen = false;
    std::optional<QDate> erste;  // the first good line's day, where no day is proposed
  };
  Stichtag StichtagVorschlagen() const;
  // Sets the proposed day where it should be set, removes it otherwise.
  void StichtagAnwenden();

  // Checks every line with the format and merges the good ones into the history; nothing when the
  // order of day and month is still open.
  void Pruefen(const std::vector<TGewZahlen>& historie, bool dateiGewinnt);
  bool Geprueft() const { return geprueft_; }
  const ImportPruefung& Pruefung() const { return pruefung_; }
  const Zusammenfuehrung& Ergebnis() const { return ergebnis_; }
  bool KannImportieren() const { return geprueft_ && ergebnis_.neu + ergebnis_.geaendert > 0; }

  // What the player reads: the format found, every problem and conflict line, the counts, the
  // warning about lines of an earlier game.
  QString FormatText() const;
  QStringList ProblemTexte() const;
  QStringList KonfliktTexte() const;
  QString Zusammenfassung() const;
  QString Warnung() const;  // empty: none
  // Lines with numbers above 35 up to the file's last draws: the history of another game, said
  // before anything is offered. Empty: a file of this game.
  QString AnderesSpiel() const;
  static QString FolgeOffen();

  // Writes the merged history through the store (the previous file kept as GZ.bak).
  TZiehungsListe::Ersetzung Importieren(TZiehungsListe& ziehungen, const QString& pfad);
  // "Die Ziehungen sind importiert: ..." after a successful write.
  QString Erfolg(const TZiehungsListe::Ersetzung& r) const;

 private:
  ImportQuelle quelle_;
  QChar trenner_;
  std::vector<QStringList> zeilen_;
  ImportFormat format_;
  bool geprueft_ = false;
  bool dateiGewinnt_ = false;
  ImportPruefung pruefung_;
  Zusammenfuehrung ergebnis_;
};

// The names of the separators a text may use, in the order the dialog offers them.
struct Trennzeichen {
  QChar zeichen;
  const char* name;
};
const std::vector<Trennzeichen>& ImportTrennzeichen();
