#include "statistik.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QToolBar>

#include "core/einstellungen.h"
#include "core/programmwerte.h"
#include "core/schluessel.h"
#include "statistics/frStatistik.h"
#include "statistics/kombinationen.h"
#include "ui/aktionen.h"
#include "ui/fenstergroesse.h"
#include "ui/hilfedienst.h"
#include "ui/meldungen.h"
#include "ui/navigation.h"

void TFStatistik::closeEvent(QCloseEvent* ereignis) {
  const Einstellungen e;
  const int reiter = frame_->Reiter()->currentIndex();
  if (!e.Existiert() || Schluessel::StatistikReiter.Lesen(e) != reiter)
    ErgebnisMelden(Schluessel::StatistikReiter.Schreiben(e, reiter), this);
  ereignis->accept();
}

void TFStatistik::Registrieren() {
  FensterArtRegistrieren(QStringLiteral("FStatistik"), [] { return new TFStatistik; });
}

TFStatistik::TFStatistik() : QMainWindow(nullptr) {
  FensterEinrichten(this, QStringLiteral("FStatistik"), QStringLiteral("Statistik"), Thema::Statistik);
  KombisAufbauen();

  QMenu* datei = menuBar()->addMenu(QStringLiteral("&Datei"));
  QAction* beenden = Aktionen::Lokal(AktionsId::Beenden, this);
  beenden->setShortcut({});  // Ctrl+Q ends the program in the main window, not here
  datei->addAction(beenden);
  QToolBar* leiste = Aktionen::FensterLeiste(
      this, {AktionsId::Eingabe, AktionsId::Systeme, AktionsId::Update, AktionsId::NueberK, AktionsId::Kalender, AktionsId::Rechner});

  frame_ = new TFfrStatistik;
  frame_->Aufbauen();
  // The frame's parts one below the other where the screen is high enough for them, else the tabs
  // beside the counts.
  frame_->Anordnen(FreierPlatz(this).height() - menuBar()->sizeHint().height() - leiste->sizeHint().height());
  setCentralWidget(new Rollflaeche(frame_, this));
  // The tab the player looked at last (the quadruples at first).
  if (const Einstellungen e; e.Existiert()) frame_->ReiterWaehlen(Schluessel::StatistikReiter.Lesen(e));
  // Yes to the download of missing draws: the update window downloads at once, this window goes.
  connect(frame_, &TFfrStatistik::DownloadGewuenscht, this, [this] {
    Aktionen::Aktion(AktionsId::ZiehungenHerunterladen)->trigger();
    close();
  });

  // Client area: the frame's width plus 10, 711 pixels high, or what the font needs; centred on the
  // main window.
  FensterGroesseSetzen(this, QSize(7 * 46 + 11 + 10 + 10, 711 + menuBar()->sizeHint().height()));
  AmHauptfensterZentrieren(this);
}
