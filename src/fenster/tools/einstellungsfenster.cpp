/*
 * Builds a window for three program-wide settings: the price per row, the font size of the ticket
 * editor's text field and the colour scheme. The constructor fills each field from a fresh
 * Einstellungen object. OkClick writes the fields back in that order and stops at the first
 * failure. Only after every write succeeds does it apply the colour scheme, signal the change to
 * other windows and close. Abbrechen and Escape close the window without writing anything.
 */
#include "einstellungsfenster.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/einstellungen.h"
#include "core/programmwerte.h"
#include "core/schluessel.h"
#include "ui/aktionen.h"
#include "ui/fenstergroesse.h"
#include "ui/hauptknopf.h"
#include "ui/hilfedienst.h"
#include "ui/meldungen.h"
#include "ui/navigation.h"
#include "ui/skin.h"

void TFEinstellungen::Registrieren() {
  // The name maps to this lambda, and each call of it creates a fresh window.
  FensterArtRegistrieren(QStringLiteral("FEinstellungen"), [] { return new TFEinstellungen; });
}

TFEinstellungen::TFEinstellungen() : QWidget(nullptr, Qt::Window) {
  FensterEinrichten(this, QStringLiteral("FEinstellungen"), QStringLiteral("Einstellungen"), Thema::Haupt);
  Aktionen::Lokal(AktionsId::Schliessen, this);  // Escape closes the window, nothing is written
  const Einstellungen e;

  auto* v = new QVBoxLayout(this);
  auto* abrechnung = new QGroupBox(QStringLiteral("Abrechnung"), this);
  auto* af = new QFormLayout(abrechnung);
  preis_ = new QDoubleSpinBox(abrechnung);
  preis_->setObjectName(QStringLiteral("EPreis"));
  // With the default locale the decimal separator follows the system, for example a comma under a
  // German locale.
  preis_->setLocale(QLocale());
  preis_->setDecimals(2);
  // The spin box clamps a stored price outside KleinsterPreis..GroessterPreis to the nearest bound
  // when setValue runs below.
  preis_->setRange(KleinsterPreis, GroessterPreis);
  preis_->setSingleStep(0.10);
  preis_->setSuffix(QStringLiteral(" €"));
  preis_->setValue(PreisLesen(e));
  af->addRow(QStringLiteral("&Preis je Reihe:"), preis_);
  auto* hinweis = new QLabel(QStringLiteral("Der Einsatz einer Auswertung ist Ziehungen × Reihen × Preis; er steht im Ergebnis "
                                            "neben Gesamtgewinn und Rücklaufquote."),
                             abrechnung);
  hinweis->setWordWrap(true);
  af->addRow(hinweis);
  v->addWidget(abrechnung);

  auto* eingabe = new QGroupBox(QStringLiteral("Tippschein-Editor"), this);
  auto* ef = new QFormLayout(eingabe);
  schrift_ = new QSpinBox(eingabe);
  schrift_->setObjectName(QStringLiteral("ESchrift"));
  schrift_->setRange(6, 12);
  schrift_->setSuffix(QStringLiteral(" Punkt"));
  // With no settings file yet, the key's default is shown. Either value is clamped to 6..12, so a
  // stored 20 appears as 12.
  schrift_->setValue(std::clamp(e.Existiert() ? Schluessel::Schriftgroesse.Lesen(e) : Schluessel::Schriftgroesse.vorgabe, 6, 12));
  ef->addRow(QStringLiteral("&Schriftgröße des Textfelds:"), schrift_);
  v->addWidget(eingabe);

  auto* darstellung = new QGroupBox(QStringLiteral("Darstellung"), this);
  auto* df = new QFormLayout(darstellung);
  farben_ = new QComboBox(darstellung);
  farben_->setObjectName(QStringLiteral("CFarben"));
  farben_->addItem(QStringLiteral("hell"), FarbschemaText(Farbschema::Hell));
  farben_->addItem(QStringLiteral("dunkel"), FarbschemaText(Farbschema::Dunkel));
  farben_->addItem(QStringLiteral("wie das System"), FarbschemaText(Farbschema::System));
  // The stored text goes through FarbschemaAusText and back through FarbschemaText so it matches
  // one item's data string. If findData still finds nothing it returns -1, and max(0, …) selects
  // the first item, "hell".
  farben_->setCurrentIndex(std::max(
      0, farben_->findData(FarbschemaText(FarbschemaAusText(e.Existiert() ? Schluessel::Farben.Lesen(e) : Schluessel::Farben.vorgabe)))));
  df->addRow(QStringLiteral("&Farben:"), farben_);
  v->addWidget(darstellung);
  v->addStretch(1);

  auto* knoepfe = new QDialogButtonBox(this);
  QPushButton* ok = knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("BOk"));
  ok->setDefault(true);
  HauptknopfSetzen(this, ok);  // Enter in any field is "OK", as in a dialog
  knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("BAbbrechen"));
  connect(knoepfe, &QDialogButtonBox::accepted, this, &TFEinstellungen::OkClick);
  // Cancelling only closes the window, and the edited values are dropped because nothing has been
  // written.
  connect(knoepfe, &QDialogButtonBox::rejected, this, &QWidget::close);
  v->addWidget(knoepfe);

  FensterGroesseSetzen(this, QSize(380, 220));
  AmHauptfensterZentrieren(this);
}

void TFEinstellungen::OkClick() {
  const Einstellungen e;
  // Each write runs only if the previous one succeeded. The first failing Ergebnis is the one
  // reported, and the keys after it keep their old values.
  Ergebnis r = PreisSchreiben(e, preis_->value());
  if (r.ok()) r = Schluessel::Schriftgroesse.Schreiben(e, schrift_->value());
  if (r.ok()) r = Schluessel::Farben.Schreiben(e, farben_->currentData().toString());
  if (!ErgebnisMelden(r, this)) return;  // the window stays: nothing is lost
  // The scheme is applied only after all writes succeeded, from the same item data that was just
  // stored.
  FarbschemaSetzen(FarbschemaAusText(farben_->currentData().toString()));
  // Other windows hear of the new values through this signal before this window closes.
  emit EinstellungsAenderungen().Geaendert();
  close();
}
