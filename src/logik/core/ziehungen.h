// The draw history: the file "GZ.535" (16-byte records, oldest first) and the one in-memory list,
// kept by a store that announces every change.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <QStringList>

#include "meldung.h"
#include "var_def.h"

// What the statistics derive from the draw history, kept current by its store with every change:
// the numbers of each draw as a set (in list order) and how often each number was drawn over the
// whole history; `stand` counts the changes.
struct Ziehungsbasis {
  std::vector<TZahlenMenge> mengen;
  std::array<int, MaxZahl + 1> anzahl{};  // by number 1..35; numbers outside it are not counted
  std::uint64_t stand = 0;
  void Neu(const std::vector<TGewZahlen>& liste);
};

class TZiehungsListe : public QObject {
  Q_OBJECT
 public:
  // The file of the process-wide store: "GZ.535" in the data folder.
  static QString DateiPfad();

  // Appends the whole records of the file to the list. A missing file is not an error. On a read
  // error the records read before it stay in the list. Announces NeuGeladen.
  Ergebnis Laden(const QString& pfad);
  // Replaces the list with the records of the file (a download replaced it). Announces NeuGeladen.
  Ergebnis NeuLaden(const QString& pfad);
  Ergebnis NeuLaden() { return NeuLaden(DateiPfad()); }

  // Every change of the history goes through one rule: the file as it is now is first kept whole
  // as "GZ.bak" beside it (written beside and renamed, so the previous backup stays until the new
  // one is complete), then the new history is written the same way. At every moment there is a
  // complete history file and, after the first change, a complete backup. On failure file, backup
  // and list stay as they were and nothing is announced.
  struct Ersetzung {
    Ergebnis ergebnis;
    bool gesichert = false;  // a previous file existed and is now kept as "GZ.bak"
  };
  // Replaces the whole history (an import, a download). Announces NeuGeladen.
  Ersetzung Ersetzen(std::vector<TGewZahlen> neu, const QString& pfad);
  // Append a draw / overwrite the numbers of draw i. Announces ZiehungGespeichert.
  Ergebnis AnhaengenUndSpeichern(double datum, const std::uint8_t (&zahlen)[5], const QString& pfad);
  Ergebnis ErsetzenUndSpeichern(int i, double datum, const std::uint8_t (&zahlen)[5], const QString& pfad);

  // The backup beside a history file.
  static QString SicherungsPfad(const QString& pfad);

  int Anzahl() const { return static_cast<int>(liste_.size()); }
  const TGewZahlen& Eintrag(int i) const { return liste_[static_cast<std::size_t>(i)]; }
  int Neueste() const { return Anzahl() - 1; }  // -1 when empty
  const std::vector<TGewZahlen>& Liste() const { return liste_; }
  const Ziehungsbasis& Basis() const { return basis_; }
  // Counts the changes of the list: what was taken from it at the same count is still the same.
  std::uint64_t Stand() const { return stand_; }
  QStringList DatumsTexte() const;

  // The date of a new draw: newest date + 1 day, today when the list is empty.
  double NeuesDatum() const;

  // The whole records of a draw history file's bytes; a trailing part record is no draw.
  static std::vector<TGewZahlen> AusBytes(QByteArrayView daten);

  // For tests and the download check: writes a list of records as a draw history file.
  static Ergebnis Schreiben(const std::vector<TGewZahlen>& liste, const QString& pfad);

 signals:
  // A draw was appended (neu) or corrected and the file written: the draws grid and the draw
  // selectors follow.
  void ZiehungGespeichert(int index, bool neu);
  // The list was read anew from the file.
  void NeuGeladen();
  // After either of them, for what is derived from the list (the statistics base).
  void Geaendert();

 private:
  Ergebnis Einlesen(const QString& pfad);
  Ergebnis Speichern(std::vector<TGewZahlen> neu, const QString& pfad, int index, bool angehaengt);
  static Ersetzung MitSicherungSchreiben(const std::vector<TGewZahlen>& neu, const QString& pfad);
  void Geaendert_();  // the list changed: stand and basis follow
  std::vector<TGewZahlen> liste_;
  std::uint64_t stand_ = 0;
  Ziehungsbasis basis_;
};

// The process-wide draw list.
TZiehungsListe& Ziehungen();
