// The draw history: the file "GZ.535" (16-byte records, oldest first) and the one in-memory list,
// kept by a store that announces every change.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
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

class QFileSystemWatcher;

class TZiehungsListe : public QObject {
  Q_OBJECT
 public:
  TZiehungsListe();
  ~TZiehungsListe() override;
  // The file of the process-wide store: "GZ.535" in the data folder.
  static QString DateiPfad();

  // Appends the whole records of the file to the list. A missing file is not an error. On a read
  // error the records read before it stay in the list. Announces NeuGeladen.
  Ergebnis Laden(const QString& pfad);
  // Replaces the list with the records of the file (a download replaced it). Announces NeuGeladen.
  Ergebnis NeuLaden(const QString& pfad);
  Ergebnis NeuLaden() { return NeuLaden(DateiPfad()); }

  // Every change of the history goes through one rule. Under the data folder's lock (another
  // writer is waited for a short while, then refused with who holds the folder), the history as it
  // is on disk now is the one changed: when another process changed the file since it was read
  // here, it is read again first. The new history is written beside the file; the file as it is
  // now is written beside as the backup; only when both are complete on disk does the backup
  // replace "GZ.bak", then the new history replace "GZ.535". A failure at any step leaves file,
  // backup and list as they were and announces nothing; leftovers of a write that was killed are
  // removed by the next.
  struct Ersetzung {
    Ergebnis ergebnis;
    bool gesichert = false;    // a previous file existed and is now kept as "GZ.bak"
    bool neuGelesen = false;   // another process had changed the file: the change went onto its draws
    bool geschrieben = false;  // the change gave a new history and it was written
  };
  // The change: the new history from the history as it is (nothing: no change, with the reason in
  // fehler when it is one). Announces NeuGeladen when a new history was written.
  using Aenderung = std::function<std::optional<std::vector<TGewZahlen>>(const std::vector<TGewZahlen>& aktuell, QString* fehler)>;
  Ersetzung Aendern(const Aenderung& aenderung, const QString& pfad);
  // Replaces the whole history (a download). Announces NeuGeladen.
  Ersetzung Ersetzen(std::vector<TGewZahlen> neu, const QString& pfad);
  // Append a draw / overwrite the numbers of the draw of that date. Announces ZiehungGespeichert
  // (NeuGeladen when another process had changed the file).
  Ergebnis AnhaengenUndSpeichern(double datum, const std::uint8_t (&zahlen)[5], const QString& pfad);
  Ergebnis ErsetzenUndSpeichern(int i, double datum, const std::uint8_t (&zahlen)[5], const QString& pfad);

  // What a read saw of the file: whether it existed, its size, time and a hash of its bytes.
  struct Dateistand {
    bool vorhanden = false;
    qint64 groesse = 0;
    qint64 zeit = 0;  // last modification, ms since the epoch
    QByteArray hash;
    bool operator==(const Dateistand&) const = default;
  };
  static Dateistand StandVon(const QString& pfad);
  // The file this list was last read from or written to changed on disk (another process).
  bool AufPlatteGeaendert() const;
  // Follows changes other processes make to the file: the list is read anew (NeuGeladen), as after
  // an import. The window does this; the command line reads once.
  void DateiBeobachten(bool beobachten);
  // Removes what writes killed midway left beside the history (GZ.535.XXXXXX, GZ.bak.XXXXXX);
  // only under the folder's lock, so no write of another process is running.
  static void ResteEntfernen(const QString& pfad);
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
  Ergebnis Einlesen(const QString& pfad, std::vector<TGewZahlen>& liste);
  Ergebnis Speichern(const Aenderung& aenderung, const QString& pfad, int index, bool angehaengt);
  Ersetzung AendernStill(const Aenderung& aenderung, const QString& pfad);
  static Ersetzung MitSicherungSchreiben(const QByteArray& neu, const QByteArray& bisher, bool vorhanden, const QString& pfad);
  void Geaendert_();  // the list changed: stand and basis follow
  void Gelesen(const QString& pfad);
  void DateiGeaendert();
  std::vector<TGewZahlen> liste_;
  std::uint64_t stand_ = 0;
  Ziehungsbasis basis_;
  QString pfad_;        // the file of the list
  Dateistand gelesen_;  // what the file was when it was last read or written here
  QFileSystemWatcher* beobachter_ = nullptr;
};

// Whether bytes are a history in the format of "GZ.535": whole records, five different numbers of
// 1..35 in each, whole calendar days not decreasing; the reason, with the record, where not.
std::optional<QString> ZiehungsdateiPruefen(const QByteArray& daten);

// The process-wide draw list.
TZiehungsListe& Ziehungen();
