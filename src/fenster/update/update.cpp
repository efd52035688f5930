/*
 * Runs the update window: a version check against the update server, a download and start of the
 * installer, and a download of the draws file when no draws exist. With self-updating off, the
 * download and installation groups are hidden, and only the check and a note stay. The buttons
 * form a chain: a check that finds a different version enables Download, a successful download
 * enables Installation. Installation checks the installer again, starts it and ends the program at
 * once. Each showing of the window offers, once it is on screen, to fetch the draws when none
 * exist.
 */
#include "update.h"

#include <utility>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/programmwerte.h"
#include "core/ziehungen.h"
#include "platform/plattform.h"
#include "ui/aktionen.h"
#include "ui/fenstergroesse.h"
#include "ui/hilfedienst.h"
#include "ui/meldungen.h"
#include "ui/navigation.h"
#include "ui/skin.h"
#include "update/herunterladen.h"
#include "update/selbstentfernung.h"

QString DownloadGescheitert() { return QStringLiteral("Der Download ist gescheitert. Versuchen Sie es bitte später noch einmal."); }

namespace {
QString KeineVerbindung() { return QStringLiteral("Für die Aktualisierung muss eine Verbindung zum Internet bestehen."); }
}  // namespace

QString DownloadGescheitertImportFrage(const QString& grund) {
  // Offline, the connection is what failed; otherwise the failure and why.
  const QString was = grund == KeineVerbindung() ? grund : grund.isEmpty() ? DownloadGescheitert() : DownloadGescheitert() + CRCR + grund;
  return was + CRCR + QStringLiteral("Sollen die Ziehungen stattdessen aus einer Datei importiert werden?");
}

QString PaketHinweis() {
  return QStringLiteral(
      "Dieses Kelvaro wurde über die Softwareverwaltung Ihres Systems installiert. Neue Versionen "
      "erhalten Sie dort, sobald sie bereitstehen.");
}

namespace {
// Empty until SelbstUpdateFestlegen sets it; while it is empty, the build-time macro decides, and
// passing std::nullopt returns to that.
std::optional<bool>& SelbstUpdateFest() {
  static std::optional<bool> fest;
  return fest;
}
}  // namespace

bool SelbstUpdateMoeglich() { return SelbstUpdateFest().value_or(KELVARO_SELBSTUPDATE != 0); }
void SelbstUpdateFestlegen(std::optional<bool> moeglich) { SelbstUpdateFest() = moeglich; }

namespace {
QString DatenOrdnerText() { return QDir::toNativeSeparators(Werte().datenOrdner); }

QLabel* Hinweis(const QString& text, QWidget* eltern) {
  auto* l = new QLabel(text, eltern);
  l->setWordWrap(true);
  return l;
}
}  // namespace

// Makes the window kind "FUpdate" known, with a factory that creates a new window on each call.
void TFUpdate::Registrieren() {
  FensterArtRegistrieren(QStringLiteral("FUpdate"), [] { return new TFUpdate; });
}

TFUpdate::TFUpdate() : QWidget(nullptr, Qt::Window) {
  FensterEinrichten(this, QStringLiteral("FUpdate"), QStringLiteral("Update"), Thema::Update);
  Aktionen::Lokal(AktionsId::Schliessen, this);  // Escape closes the window
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(8, 8, 8, 0);

  auto* pruefung = new QGroupBox(QStringLiteral("Programmversion auf Aktualität prüfen"), this);
  auto* g = new QGridLayout(pruefung);
  auto* pruefen = new QPushButton(Symbol(QStringLiteral("suchen")), QStringLiteral("Prüfen"), pruefung);
  pruefen->setObjectName(QStringLiteral("BPruefen"));
  connect(pruefen, &QPushButton::clicked, this, &TFUpdate::BPruefenClick);
  g->addWidget(pruefen, 1, 0);
  g->addWidget(new QLabel(QStringLiteral("Installierte Version"), pruefung), 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Verfügbare Version"), pruefung), 0, 2);
  // Both fields are read-only: the installed version is fixed at creation, and BPruefenClick fills
  // in the available one.
  installiert_ = new QLineEdit(Werte().version, pruefung);
  installiert_->setObjectName(QStringLiteral("EInstalliert"));
  NurZumLesen(installiert_);
  verfuegbar_ = new QLineEdit(pruefung);
  verfuegbar_->setObjectName(QStringLiteral("EVerfuegbar"));
  NurZumLesen(verfuegbar_);
  g->addWidget(installiert_, 1, 1);
  g->addWidget(verfuegbar_, 1, 2);
  v->addWidget(pruefung);

  auto* herunter = new QGroupBox(this);
  auto* hv = new QVBoxLayout(herunter);
  hv->addWidget(Hinweis(QStringLiteral("Wenn online eine aktuellere Version verfügbar ist, wird der Download-Button aktiv."), herunter));
  bDownload_ = new QPushButton(Symbol(QStringLiteral("update")), QStringLiteral("Download"), herunter);
  bDownload_->setObjectName(QStringLiteral("BDownload"));
  // Stays disabled until a check finds a version that differs from the installed one.
  bDownload_->setEnabled(false);
  connect(bDownload_, &QPushButton::clicked, this, &TFUpdate::BDownloadClick);
  hv->addWidget(bDownload_, 0, Qt::AlignRight);
  v->addWidget(herunter);

  auto* installation = new QGroupBox(this);
  auto* iv = new QVBoxLayout(installation);
  iv->addWidget(Hinweis(QStringLiteral("Nach dem Download wird der Installations-Button aktiv."), installation));
  bInstallation_ = new QPushButton(Symbol(QStringLiteral("start")), QStringLiteral("Installation"), installation);
  bInstallation_->setObjectName(QStringLiteral("BInstallation"));
  // Stays disabled until a download succeeds.
  bInstallation_->setEnabled(false);
  connect(bInstallation_, &QPushButton::clicked, this, &TFUpdate::BInstallationClick);
  iv->addWidget(bInstallation_, 0, Qt::AlignRight);
  v->addWidget(installation);
  if (!SelbstUpdateMoeglich()) {
    // A packaged program does not replace itself: the check stays, the system brings the update.
    herunter->hide();
    installation->hide();
    // BDownloadClick and BInstallationClick also return at once in this case, so the hidden groups
    // cannot start anything.
    paketHinweis_ = Hinweis(PaketHinweis(), this);
    paketHinweis_->setObjectName(QStringLiteral("LPaketHinweis"));
    v->addWidget(paketHinweis_);
  }
  v->addStretch(1);

  connect(Fussleiste(this, QStringLiteral("Sch&ließen")), &QAction::triggered, this, &QWidget::close);

  // 311 x 289, or as wide and high as the texts need in the desktop's font.
  FensterGroesseSetzen(this, QSize(311, 289));
  AmHauptfensterZentrieren(this);
}

void TFUpdate::showEvent(QShowEvent* ereignis) {
  QWidget::showEvent(ereignis);
  // Each time the window is shown (not when the desktop restores it): the check for missing draws,
  // once the window is on the screen, unless a download was asked for already.
  if (!ereignis->spontaneous()) {
    pruefungAussteht_ = true;
    // A zero-delay timer runs once control is back in the event loop, after the show has been
    // handled; pruefungAussteht_ marks the time in between.
    QTimer::singleShot(0, this, [this] {
      // std::exchange clears angefordert_, so a request from ZiehungenHerunterladen suppresses
      // only this one pending check.
      if (!std::exchange(angefordert_, false)) FehlendeZiehungenPruefen(true);
      pruefungAussteht_ = false;
    });
  }
}

void TFUpdate::ZiehungenHerunterladen() {
  // When the window is not visible, angefordert_ stays false, and a later showing asks as usual.
  angefordert_ = isVisible();  // the check of the showing that brought the window up is this one
  FehlendeZiehungenPruefen(false);
}

void TFUpdate::FehlendeZiehungenPruefen(bool fragen) {
  // Does nothing once any draw exists or no update server is set up. fragen asks the player first,
  // which ZiehungenHerunterladen leaves out.
  if (Ziehungen().Anzahl() > 0 || !UpdateServerEingerichtet()) return;
  if (fragen && FrageMitAbbrechen(
                    QStringLiteral("Es fehlen jegliche Gewinnreihen.") + CRCR + QStringLiteral("Soll ich deren Download gleich starten?"),
                    this) != Antwort::Ja)
    return;
  Uebertragung u = GZDownload();
  // A cancel is the player's choice, not a failure: nothing more is said.
  if (u.abgebrochen) return;
  // Success counts only when draws now exist; a transfer that ends ok but leaves the list empty
  // goes on to the import question like a failure.
  if (u.ok && Ziehungen().Anzahl() > 0) return;
  if (Frage(DownloadGescheitertImportFrage(u.grund), this) == Antwort::Ja)
    if (QAction* import = Aktionen::Aktion(AktionsId::ZiehungenImportieren)) import->trigger();
}

Uebertragung TFUpdate::GZDownload() {
  // Offline, the failure carries KeineVerbindung(), which DownloadGescheitertImportFrage
  // recognises by comparing texts.
  if (!System().IstOnline()) return Uebertragung::Fehlschlag(KeineVerbindung());
  QCoreApplication::processEvents();
  // No target path is given, so the bytes are taken from u.inhalt; ZiehungsdateiPruefen is passed
  // as the content check.
  Uebertragung u = MitFortschritt(UpdateServer() + QStringLiteral("GZ.535"), QString(), Manifest::Rolle::Ziehungen, &ZiehungsdateiPruefen,
                                  QStringLiteral("Die Gewinnzahlen werden heruntergeladen."), this);
  if (!u.ok) return u;
  // The store writes the new file (the previous one kept as "GZ.bak"); the main window, the result
  // panels and the statistics follow it.
  const std::vector<TGewZahlen> neu = TZiehungsListe::AusBytes(u.inhalt);
  const TZiehungsListe::Ersetzung r = Wiederholt([&] { return HeruntergeladeneZiehungenUebernehmen(neu); }, this);
  // The downloaded bytes are dropped once parsed, whether or not the takeover succeeded.
  u.inhalt.clear();
  // A failed takeover becomes a failed transfer carrying the store's error text, so the caller
  // goes on to the import question.
  if (!r.ergebnis.ok()) return Uebertragung::Fehlschlag(r.ergebnis.fehler);
  return u;
}

void TFUpdate::BPruefenClick() {
  // The check needs a configured server and a connection, and ends either with the new version
  // shown or with a notice.
  if (!UpdateServerEingerichtet()) {
    Information(KeinUpdateServer(), this);
    return;
  }
  if (!System().IstOnline()) {
    Information(QStringLiteral("Für die Aktualisierung muss eine Verbindung zum Internet bestehen."), this);
    return;
  }
  const QString lokal = Werte().DatenDatei(QStringLiteral("verinfos.vdx"));
  // The old file is removed first, so the version read afterwards can only come from this
  // transfer.
  QFile::remove(lokal);
  const Uebertragung u = MitFortschritt(UpdateServer() + QStringLiteral("verinfos.vdx"), lokal, Manifest::Rolle::Versionen, {},
                                        QStringLiteral("Die Versionsangaben werden abgerufen."), this);
  if (u.abgebrochen) return;
  std::optional<QString> version;
  if (u.ok) {
    QFile datei(lokal);
    // A file that cannot be opened, or a VerfuegbareVersion that finds nothing, leaves version
    // empty and leads to the notice below.
    if (datei.open(QIODevice::ReadOnly)) version = VerfuegbareVersion(datei.readAll());
  }
  if (!version) {
    Information(QStringLiteral("Die Prüfung hat leider nicht geklappt.\r"), this);
    return;
  }
  verfuegbar_->setText(*version);
  // Any difference counts, also a lower version.
  bDownload_->setEnabled(SelbstUpdateMoeglich() && *version != Werte().version);
}

void TFUpdate::BDownloadClick() {
  // Returns without a word when self-update is off, the case in which the constructor hides this
  // group.
  if (!SelbstUpdateMoeglich()) return;
  if (!System().IstOnline()) {
    Information(QStringLiteral("Für den Download der Installations-Datei muss eine Verbindung zum Internet bestehen.") + CRCR +
                    QStringLiteral("Ich breche ab."),
                this);
    return;
  }
  // The installer is saved as Update.exe in the data folder, the file BInstallationClick checks
  // and starts.
  const Uebertragung u =
      MitFortschritt(UpdateServer() + QStringLiteral("vandoupdate.exe"), Werte().DatenDatei(QStringLiteral("Update.exe")),
                     Manifest::Rolle::Installer, {}, QStringLiteral("Das Update wird heruntergeladen."), this);
  if (u.abgebrochen) return;
  // Only a whole, signed installer can be started; after a failure the button waits for the next one.
  bInstallation_->setEnabled(u.ok);
  // The reason, when there is one, stands below the general failure text.
  if (!u.ok) Information(u.grund.isEmpty() ? DownloadGescheitert() : DownloadGescheitert() + CRCR + u.grund, this);
}

void TFUpdate::BInstallationClick() {
  if (!SelbstUpdateMoeglich()) return;
  const QString ordner = DatenOrdnerText();
  const Antwort a = Frage(QStringLiteral("Um die Installation durchführen zu können, muss das Programm jetzt geschlossen werden. Die "
                                         "Programm-Datei wird gelöscht und das Update gestartet. Wenn etwas schief läuft, bitte das "
                                         "Update manuell durch Doppelklick auf die Datei \"Update.exe\" im Verzeichnis ") +
                              ordner + QStringLiteral(" starten.") + CRCR + QStringLiteral("Soll fortgefahren werden?"),
                          this);
  // Taken before the answer is checked, since both the notice for a refusal and the removal script
  // need the program's path.
  const QString programm = QCoreApplication::applicationFilePath();
  if (a != Antwort::Ja) {
    Information(QStringLiteral("Installation wurde auf Ihren Wunsch abgebrochen. Sie  könnnen das Update manuell durch Doppelklick auf "
                               "die Datei \"Update.exe\" im Verzeichnis ") +
                    ordner + QStringLiteral(" starten.") + CRCR + QStringLiteral("Zuvor muss das Programm geschlossen und die Datei \"") +
                    QFileInfo(programm).fileName() + QStringLiteral("\" im Verzeichnis ") +
                    QDir::toNativeSeparators(Werte().programmOrdner) + QStringLiteral(" gelöscht werden."),
                this);
    return;
  }
  // The installer is checked again right before it starts: what lies in the data folder now must be
  // the signed, newer installer that was downloaded.
  if (const auto grund = InstallerPruefen(Werte().DatenDatei(QStringLiteral("Update.exe")))) {
    // After a failed check the button is disabled, so the player has to download again.
    bInstallation_->setEnabled(false);
    Information(*grund + CRCR + QStringLiteral("Das Update wird nicht gestartet; bitte laden Sie es erneut herunter."), this);
    return;
  }
  if (!System().InstallerStarten(Werte().DatenDatei(QStringLiteral("Update.exe")))) {
    Information(QStringLiteral("Update konnte nicht gestartet werden. Bitte schließen Sie das Programm und starten Sie das Update "
                               "manuell durch Doppelklick auf die Datei \"Update.exe\" im Verzeichnis ") +
                    ordner + QStringLiteral("."),
                this);
    return;
  }
  // The old program file goes once the program has ended; the program ends now, without any
  // window's close handling.
  const QString skript = SelbstentfernungSchreiben(programm, Werte().programmOrdner);
  // An empty script path means no script was written; the program then ends with its file left in
  // place.
  if (!skript.isEmpty()) System().SkriptStarten(skript, QDir::tempPath());
  System().SofortBeenden();
}
