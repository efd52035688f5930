/*
 * Shows every message as a QMessageBox behind a replaceable service, maps the kind of message to
 * icon and buttons, and turns the button clicked into an Antwort; ErgebnisMelden shows a failed
 * result's error.
 */
#include "meldungen.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "core/dienst.h"
#include "core/programmwerte.h"

namespace {
class QtMeldungen : public MeldungsDienst {
 public:
  Antwort Zeigen(MeldungsArt art, const QString& text, QWidget* eltern) override {
    // Without a parent the box belongs to the active window, so it stays over the window the
    // player is in.
    QMessageBox box(eltern ? eltern : QApplication::activeWindow());
    box.setWindowTitle(Werte().titel);
    // Sentences joined by CR CR are shown as paragraphs.
    QString anzeige = text;
    // CR LF goes first: "a\r\n\r\nb" becomes "a\n\nb", where a lone-CR pass alone would give four
    // line breaks.
    anzeige.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(anzeige);
    QAbstractButton* ja = nullptr;
    QAbstractButton* nein = nullptr;
    QAbstractButton* abbrechen = nullptr;
    switch (art) {
      case MeldungsArt::Information: box.setIcon(QMessageBox::Information); break;
      case MeldungsArt::Warnung: box.setIcon(QMessageBox::Warning); break;
      case MeldungsArt::Fehler: box.setIcon(QMessageBox::Critical); break;
      case MeldungsArt::Frage:
      case MeldungsArt::FrageMitAbbrechen:
        box.setIcon(QMessageBox::Question);
        ja = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
        nein = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
        if (art == MeldungsArt::FrageMitAbbrechen) abbrechen = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
        box.setDefaultButton(static_cast<QPushButton*>(ja));
        // Escape means Abbrechen where that button exists, otherwise Nein.
        box.setEscapeButton(abbrechen ? abbrechen : nein);
        break;
    }
    if (!ja) box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
    // A message without a question gives Ok however its box was closed.
    if (!ja) return Antwort::Ok;
    if (box.clickedButton() == ja) return Antwort::Ja;
    if (box.clickedButton() == nein) return Antwort::Nein;
    // Any other outcome of a question, the Abbrechen button or no button clicked, counts as
    // Abbrechen.
    return Antwort::Abbrechen;
  }
};

QtMeldungen qtMeldungen;
Dienststelle<MeldungsDienst> stelle(qtMeldungen);
}  // namespace

MeldungsDienst& Meldungen() { return stelle(); }

MeldungsDienst* MeldungsDienstSetzen(MeldungsDienst* dienst) { return stelle.Setzen(dienst); }

Antwort Melden(MeldungsArt art, const QString& text, QWidget* eltern) { return Meldungen().Zeigen(art, text, eltern); }

bool ErgebnisMelden(const Ergebnis& e, QWidget* eltern) {
  if (e.ok()) return true;
  // A failure without text is a cancel, as Wiederholt leaves it after "Nein", so nothing is shown.
  if (e.fehler.isEmpty()) return false;  // cancelled
  Fehler(e.fehler, eltern);
  return false;
}
