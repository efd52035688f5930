/*
 * Implements the test seams: the recorder keeps each message and answers questions from its queue,
 * the dialog fake hands out queued paths and keeps each dialog asked, and the fixture swaps these
 * and the fake desktop in for each test, then restores the earlier services. The font guards keep
 * the font they found and set it back when they end.
 */
#include "testumgebung.h"

#include <QAction>
#include <QApplication>
#include <QFile>

#include "ui/hintergrund.h"

Antwort MeldungsRekorder::Zeigen(MeldungsArt art, const QString& text, QWidget*) {
  meldungen.emplace_back(art, text);
  // Only the two question kinds draw from the queue; every other message gets Ok.
  if (art != MeldungsArt::Frage && art != MeldungsArt::FrageMitAbbrechen) return Antwort::Ok;
  // With the queue empty a question is answered Nein, so an unplanned question declines.
  if (antworten.empty()) return Antwort::Nein;
  const Antwort a = antworten.front();
  antworten.pop_front();
  return a;
}

QStringList MeldungsRekorder::Texte() const {
  QStringList t;
  for (const auto& [art, text] : meldungen) t << text;
  return t;
}

QStringList DateiDialogAttrappe::Oeffnen(const DateiDialog& dialog, QWidget*) {
  gefragt.push_back(dialog);
  if (oeffnen.empty()) return {};
  QStringList w = oeffnen.front();
  oeffnen.pop_front();
  return w;
}

QString DateiDialogAttrappe::Speichern(const DateiDialog& dialog, QWidget*) {
  gefragt.push_back(dialog);
  if (speichern.empty()) return {};
  QString w = speichern.front();
  speichern.pop_front();
  // The queued name gets the dialog's default extension through MitEndung.
  return MitEndung(w, dialog.standardEndung);
}

void DatenOrdnerTest::SetUp() {
  LogikTest::SetUp();
  alteMeldungen_ = MeldungsDienstSetzen(&meldungen);
  alteDialoge_ = DateiDialogDienstSetzen(&dialoge);
  altePlattform_ = PlattformSetzen(&plattform);
}

// The services saved in SetUp go back before the base class tears down.
void DatenOrdnerTest::TearDown() {
  MeldungsDienstSetzen(alteMeldungen_);
  DateiDialogDienstSetzen(alteDialoge_);
  PlattformSetzen(altePlattform_);
  HintergrundBeobachten({});
  LogikTest::TearDown();
}

KleineSchrift::KleineSchrift() : vorher(QApplication::font()) {
  QFont klein = vorher;
  klein.setPointSize(8);
  QApplication::setFont(klein);
}

KleineSchrift::~KleineSchrift() { QApplication::setFont(vorher); }

void Ausloesen(const QString& aktionsId) { Aktionen::Aktion(aktionsId)->trigger(); }

BilderSchrift::BilderSchrift() : vorher(QApplication::font()) {
  // A value of zero or below leaves the font unchanged, yet the destructor still sets the saved
  // font.
  if (const int punkt = qEnvironmentVariableIntValue("KELVARO_PUNKT"); punkt > 0) {
    QFont f = vorher;
    f.setPointSize(punkt);
    QApplication::setFont(f);
  }
}

BilderSchrift::~BilderSchrift() { QApplication::setFont(vorher); }
