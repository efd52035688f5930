// The update window: the draw history download, the version check and the installer update.
#pragma once

#include <optional>

#include <QWidget>

#include "update/transfer.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TFUpdate : public QWidget {
  Q_OBJECT
 public:
  TFUpdate();
  // Registers how the window is made under its name "FUpdate".
  static void Registrieren();

  // Downloads the draw history and hands it to the store (which keeps the previous one as
  // "GZ.bak"); shows nothing itself: the result says why it failed.
  Uebertragung GZDownload();
  // When the draw list is empty and a server is set up: asks (when fragen) and downloads. A failure
  // is said once, in one box that offers the import of a file instead.
  void FehlendeZiehungenPruefen(bool fragen);
  // The player has agreed elsewhere: the missing draws are downloaded at once.
  void ZiehungenHerunterladen();
  // The check for missing draws that showing the window starts has not ended yet.
  bool PruefungAussteht() const { return pruefungAussteht_; }
  void BPruefenClick();
  void BDownloadClick();
  void BInstallationClick();

  QLineEdit* Verfuegbar() const { return verfuegbar_; }
  QPushButton* Download() const { return bDownload_; }
  QPushButton* Installation() const { return bInstallation_; }

 protected:
  void showEvent(QShowEvent* ereignis) override;

 private:
  QLineEdit* installiert_;
  QLineEdit* verfuegbar_;
  QPushButton* bDownload_;
  QPushButton* bInstallation_;
  QLabel* paketHinweis_ = nullptr;
  bool angefordert_ = false;  // a download was asked for before the show-time check ran
  bool pruefungAussteht_ = false;
};

// The messages of the update window.
QString DownloadGescheitert();
// The one message of a failed draw download: what failed, and the offer of an import instead.
QString DownloadGescheitertImportFrage(const QString& grund);
QString PaketHinweis();

// Whether the update window may download and start a new version's installer: a build setting,
// off where the system's package manager installed the program. Tests can set it (nullopt: the
// build setting again).
bool SelbstUpdateMoeglich();
void SelbstUpdateFestlegen(std::optional<bool> moeglich);
