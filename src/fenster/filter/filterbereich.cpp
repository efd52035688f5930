/*
 * Builds the filter panel: one row per filter with a switch and its values, a look-back period,
 * the live counts and the named filter sets, plus free functions to parse number lists, open the
 * panel as a dialog and write a one-line summary. Every widget change ends in Neu, which builds a
 * Filtersatz through Filter(), counts it over the chosen stretch of the draw history and emits
 * Geaendert. FilterSetzen writes a set back into the widgets with setzt_ raised, so that Neu runs
 * once at the end and not once per widget. The set buttons read and write storage, then refill the
 * combo box.
 */
#include "filter/filterbereich.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "core/ziehungen.h"
#include "filter/filtersaetze.h"
#include "ui/fenstergroesse.h"
#include "ui/hilfedienst.h"
#include "ui/meldungen.h"
#include "ui/navigation.h"
#include "ui/skin.h"

// Turns a typed list into a bit mask of numbers. Example: "3, 7, 19 - 28" becomes "3, 7, 19-28",
// splits into "3", "7" and "19-28", and sets the bits for 3, 7 and 19 through 28. Empty text, a
// reversed range such as "28-19", 0, anything above MaxZahl, or a part with three digits or other
// characters gives nullopt for the whole list. Duplicates and overlapping ranges only set the same
// bits again.
std::optional<Maske> FilterZahlenLesen(const QString& text) {
  Maske m = 0;
  // Spaces around a dash are removed first, so that "19 - 28" does not split into three parts at
  // the separator pattern, which also splits on whitespace.
  static const QRegularExpression bindestrich(QStringLiteral("\\s*-\\s*")), trenner(QStringLiteral("[,;\\s]+"));
  static const QRegularExpression teil(QStringLiteral("^(\\d{1,2})(?:-(\\d{1,2}))?$"));
  QString t = text;
  t.replace(bindestrich, QStringLiteral("-"));
  const QStringList teile = t.split(trenner, Qt::SkipEmptyParts);
  if (teile.isEmpty()) return std::nullopt;
  for (const QString& stueck : teile) {
    const auto treffer = teil.match(stueck);
    if (!treffer.hasMatch()) return std::nullopt;
    const int von = treffer.captured(1).toInt(), bis = treffer.captured(2).isEmpty() ? von : treffer.captured(2).toInt();
    if (von < 1 || bis > MaxZahl || von > bis) return std::nullopt;
    for (int z = von; z <= bis; ++z) m |= ZahlAlsMaske(z);
  }
  return m;
}

namespace {
// The reverse of FilterZahlenLesen, for showing a stored mask in a line edit: single numbers
// joined by ", ", with no ranges.
QString ZahlenAlsText(Maske m) {
  QStringList t;
  for (int n : MaskeAlsZahlen(m)) t << QString::number(n);
  return t.join(QStringLiteral(", "));
}
// Packs the count boxes into bits, with box i as bit i. Example: with only the boxes for 2 and 3
// checked, b = 4 | 8 = 12. The uint8_t holds at most eight boxes; the arrays here have six and
// five.
std::uint8_t Bits(const auto& kaesten) {
  std::uint8_t b = 0;
  for (std::size_t i = 0; i < kaesten.size(); ++i)
    if (kaesten[i]->isChecked()) b = static_cast<std::uint8_t>(b | 1u << i);
  return b;
}
// Box i takes bit i of b. Bits beyond the number of boxes are ignored.
void BitsSetzen(const auto& kaesten, std::uint8_t b) {
  for (std::size_t i = 0; i < kaesten.size(); ++i) kaesten[i]->setChecked(b >> i & 1u);
}
}  // namespace

// A filter's on/off switch. Its toggling recounts through Neu.
QCheckBox* FilterBereich::Schalter(const QString& text, const char* name) {
  auto* c = new QCheckBox(text, this);
  c->setObjectName(QString::fromLatin1(name));
  connect(c, &QCheckBox::toggled, this, &FilterBereich::Neu);
  return c;
}

// A value box whose changes recount through Neu, like the switches.
QSpinBox* FilterBereich::Zahl(int von, int bis, int wert, const char* name) {
  auto* s = new QSpinBox(this);
  s->setObjectName(QString::fromLatin1(name));
  // At least as wide as a box for two digits: the style's own width for one digit leaves the
  // digit no room to spare at some fonts.
  QSpinBox zweistellig;
  // The helper box measures with this widget's font, so the minimum width matches the fonts the
  // real box will show.
  zweistellig.setFont(font());
  zweistellig.setRange(0, 99);
  s->setMinimumWidth(zweistellig.sizeHint().width());
  s->setRange(von, bis);
  s->setValue(wert);
  connect(s, &QSpinBox::valueChanged, this, &FilterBereich::Neu);
  return s;
}

// Builds the rows top to bottom in grid order, then the look-back box, four text lines (input
// problems, counts, the fixed sentence from FilterWahrheit, warning) and the filter-set controls.
// The default values set here are in place before the first count at the end.
FilterBereich::FilterBereich(QWidget* eltern) : QWidget(eltern) {
  setObjectName(QStringLiteral("PFilter"));
  HilfeThemaSetzen(this, Thema::Filter);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(4, 4, 4, 4);
  auto* raster = new QGridLayout;
  raster->setHorizontalSpacing(6);
  raster->setVerticalSpacing(2);
  int zeile = 0;
  // Adds one grid row: the switch in column 0, the value widgets in a stretching box in column 1.
  // zeile is captured by reference and moves down one row per call.
  auto reihe = [&](QWidget* schalter, const std::vector<QWidget*>& werte) {
    raster->addWidget(schalter, zeile, 0);
    auto* h = new QHBoxLayout;
    h->setSpacing(4);
    // Each value is named for a screen reader by its filter and the word before it ("Summe der
    // Zahlen bis", "Ungerade Zahlen, Anzahl 2").
    const QString filter = static_cast<QAbstractButton*>(schalter)->text();
    QString wortDavor;
    for (QWidget* w : werte) {
      h->addWidget(w);
      // A label is not named itself; it only supplies the word for the widgets after it, until the
      // next label in the same row.
      if (auto* l = qobject_cast<QLabel*>(w)) {
        wortDavor = l->text();
        continue;
      }
      const QString eigen = qobject_cast<QCheckBox*>(w) ? static_cast<QCheckBox*>(w)->text() : QString();
      QStringList teile{filter};
      if (!wortDavor.isEmpty()) teile << wortDavor;
      if (!eigen.isEmpty()) teile << eigen;
      w->setAccessibleName(teile.join(QLatin1Char(' ')));
    }
    h->addStretch(1);
    raster->addLayout(h, zeile, 1);
    ++zeile;
  };
  // Plain text widgets between the value boxes of a row, such as "von" and "bis".
  auto wort = [this](const QString& t) { return new QLabel(t, this); };
  cSumme_ = Schalter(QStringLiteral("Summe der Zahlen"), "CSumme");
  // Both ends can be set in either order. Filter() sorts them, so "von 110 bis 70" means 70..110.
  sSummeVon_ = Zahl(15, 165, 70, "ESummeVon");
  sSummeBis_ = Zahl(15, 165, 110, "ESummeBis");
  reihe(cSumme_, {wort(QStringLiteral("von")), sSummeVon_, wort(QStringLiteral("bis")), sSummeBis_});
  cSpanne_ = Schalter(QStringLiteral("Spanne (größte − kleinste)"), "CSpanne");
  sSpanneVon_ = Zahl(4, 34, 15, "ESpanneVon");
  sSpanneBis_ = Zahl(4, 34, 30, "ESpanneBis");
  reihe(cSpanne_, {wort(QStringLiteral("von")), sSpanneVon_, wort(QStringLiteral("bis")), sSpanneBis_});
  // A box per allowed count 0, 1, ...; the boxes for the row beside the filter's switch.
  auto kaesten = [&](auto& feld, const char* name, std::initializer_list<int> an) {
    std::vector<QWidget*> alle;
    for (std::size_t i = 0; i < feld.size(); ++i) {
      feld[i] = new QCheckBox(QString::number(i), this);
      feld[i]->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(i));
      // A box starts checked when its count is in `an`. For the odd numbers, {2, 3} checks boxes 2
      // and 3, which is bit mask 12.
      feld[i]->setChecked(std::find(an.begin(), an.end(), static_cast<int>(i)) != an.end());
      connect(feld[i], &QCheckBox::toggled, this, &FilterBereich::Neu);
      alle.push_back(feld[i]);
    }
    return alle;
  };
  cUngerade_ = Schalter(QStringLiteral("Ungerade Zahlen, Anzahl"), "CUngerade");
  reihe(cUngerade_, kaesten(ungerade_, "CUngerade", {2, 3}));
  cNiedrig_ = Schalter(QStringLiteral("Zahlen von 1 bis 17, Anzahl"), "CNiedrig");
  reihe(cNiedrig_, kaesten(niedrig_, "CNiedrig", {2, 3}));
  cFolge_ = Schalter(QStringLiteral("Längste Folge (wie 7 8 9) höchstens"), "CFolge");
  sFolge_ = Zahl(1, 5, 2, "EFolge");
  reihe(cFolge_, {sFolge_});
  cPaare_ = Schalter(QStringLiteral("Nachbarpaare (wie 7 8), Anzahl"), "CPaare");
  reihe(cPaare_, kaesten(paare_, "CPaare", {0, 1}));
  cZehner_ = Schalter(QStringLiteral("Aus einer Zehnergruppe höchstens"), "CZehner");
  sZehner_ = Zahl(1, 5, 2, "EZehner");
  reihe(cZehner_, {sZehner_, wort(QStringLiteral("(1–9, 10–19, 20–29, 30–35)"))});
  cEndziffern_ = Schalter(QStringLiteral("Verschiedene Endziffern mindestens"), "CEndziffern");
  sEndziffern_ = Zahl(1, 5, 4, "EEndziffern");
  reihe(cEndziffern_, {sEndziffern_});
  cAusLetzter_ = Schalter(QStringLiteral("Aus der letzten Ziehung höchstens"), "CAusLetzter");
  sAusLetzter_ = Zahl(0, 5, 1, "EAusLetzter");
  reihe(cAusLetzter_, {sAusLetzter_});
  cAusLetzten_ = Schalter(QStringLiteral("Aus den letzten Ziehungen höchstens"), "CAusLetzten");
  sLetzteH_ = Zahl(0, 5, 3, "ELetzteH");
  sLetzteN_ = Zahl(1, 100, 5, "ELetzteN");
  reihe(cAusLetzten_, {sLetzteH_, wort(QStringLiteral("aus den letzten")), sLetzteN_, wort(QStringLiteral("Ziehungen"))});
  cNie_ = Schalter(QStringLiteral("Nie als ganze Reihe gezogen"), "CNie");
  // Filters without values: the row holds only the switch.
  reihe(cNie_, {});
  cVier_ = Schalter(QStringLiteral("Keine 4 ihrer Zahlen je zusammen gezogen"), "CVier");
  reihe(cVier_, {});
  cMit_ = Schalter(QStringLiteral("Mindestens"), "CMit");
  sMit_ = Zahl(1, 5, 1, "EMit");
  eMit_ = new QLineEdit(this);
  eMit_->setObjectName(QStringLiteral("EMitZahlen"));
  eMit_->setPlaceholderText(QStringLiteral("z. B. 3, 7, 19, 28"));
  connect(eMit_, &QLineEdit::textChanged, this, &FilterBereich::Neu);
  // The count box comes before the list, so the row reads "Mindestens 1 von 3, 7, 19".
  reihe(cMit_, {sMit_, wort(QStringLiteral("von")), eMit_});
  cOhne_ = Schalter(QStringLiteral("Keine dieser Zahlen"), "COhne");
  eOhne_ = new QLineEdit(this);
  eOhne_->setObjectName(QStringLiteral("EOhneZahlen"));
  eOhne_->setPlaceholderText(QStringLiteral("z. B. 13, 26"));
  connect(eOhne_, &QLineEdit::textChanged, this, &FilterBereich::Neu);
  reihe(cOhne_, {eOhne_});
  raster->setColumnStretch(1, 1);
  v->addLayout(raster);

  auto* rueck = new QHBoxLayout;
  auto* lRueck = new QLabel(QStringLiteral("R&ückblick: die letzten"), this);
  // A value of 0 stands for the whole history; setSpecialValueText shows it as "alle" in place of
  // the 0.
  sRueckblick_ = Zahl(0, 1000000, 0, "ERueckblick");
  sRueckblick_->setSpecialValueText(QStringLiteral("alle"));
  // The buddy makes the label's mnemonic (Alt+ü) move focus to the box.
  lRueck->setBuddy(sRueckblick_);
  rueck->addWidget(lRueck);
  rueck->addWidget(sRueckblick_);
  rueck->addWidget(new QLabel(QStringLiteral("Ziehungen"), this));
  rueck->addStretch(1);
  v->addLayout(rueck);

  lEingabe_ = Beschriftung(QString(), this, false, true);
  lEingabe_->setObjectName(QStringLiteral("LFilterEingabe"));
  v->addWidget(lEingabe_);
  lZahlen_ = Beschriftung(QString(), this, true, true);
  lZahlen_->setObjectName(QStringLiteral("LFilterZahlen"));
  v->addWidget(lZahlen_);
  // This sentence is set once here and never changed by Neu.
  lWahrheit_ = Beschriftung(FilterWahrheit(), this, false, true);
  lWahrheit_->setObjectName(QStringLiteral("LFilterWahrheit"));
  v->addWidget(lWahrheit_);
  lWarnung_ = Beschriftung(QString(), this, false, true);
  lWarnung_->setObjectName(QStringLiteral("LFilterWarnung"));
  // Hidden by Neu when there is no warning; otherwise shown in the warning style.
  AlsWarnung(lWarnung_);
  v->addWidget(lWarnung_);

  auto* saetze = new QHBoxLayout;
  auto* lSatz = new QLabel(QStringLiteral("&Name des Filtersatzes:"), this);
  saetze_ = new QComboBox(this);
  saetze_->setObjectName(QStringLiteral("CFiltersatz"));
  saetze_->setEditable(true);
  // Typing a name does not add it to the list. Only saving a set, followed by SaetzeFuellen, lists
  // it.
  saetze_->setInsertPolicy(QComboBox::NoInsert);
  saetze_->setMinimumContentsLength(14);
  lSatz->setBuddy(saetze_);
  auto* laden = new QPushButton(QStringLiteral("Laden"), this);
  laden->setObjectName(QStringLiteral("BFilterLaden"));
  auto* speichern = new QPushButton(QStringLiteral("Speichern"), this);
  speichern->setObjectName(QStringLiteral("BFilterSpeichern"));
  auto* loeschen = new QPushButton(QStringLiteral("Löschen"), this);
  loeschen->setObjectName(QStringLiteral("BFilterLoeschen"));
  connect(laden, &QPushButton::clicked, this, &FilterBereich::LadenClick);
  connect(speichern, &QPushButton::clicked, this, &FilterBereich::SpeichernClick);
  connect(loeschen, &QPushButton::clicked, this, &FilterBereich::LoeschenClick);
  saetze->addWidget(lSatz);
  saetze->addWidget(saetze_, 1);
  saetze->addWidget(laden);
  saetze->addWidget(speichern);
  saetze->addWidget(loeschen);
  v->addLayout(saetze);
  v->addStretch(1);

  // Recounted when the draws change.
  connect(&Ziehungen(), &TZiehungsListe::Geaendert, this, &FilterBereich::Neu);
  // The sets are listed before the first Neu, so the combo box is filled when the first Geaendert
  // goes out.
  SaetzeFuellen();
  Neu();
}

// Reads the widgets into a set. A switched-off filter leaves its optional field empty, whatever
// its boxes show. The two booleans copy their switches directly.
Filtersatz FilterBereich::Filter() const {
  Filtersatz f;
  if (cSumme_->isChecked())
    f.summe = std::pair{std::min(sSummeVon_->value(), sSummeBis_->value()), std::max(sSummeVon_->value(), sSummeBis_->value())};
  if (cSpanne_->isChecked())
    f.spanne = std::pair{std::min(sSpanneVon_->value(), sSpanneBis_->value()), std::max(sSpanneVon_->value(), sSpanneBis_->value())};
  if (cUngerade_->isChecked()) f.ungerade = Bits(ungerade_);
  if (cNiedrig_->isChecked()) f.niedrig = Bits(niedrig_);
  if (cFolge_->isChecked()) f.folge = sFolge_->value();
  if (cPaare_->isChecked()) f.paare = Bits(paare_);
  if (cZehner_->isChecked()) f.zehner = sZehner_->value();
  if (cEndziffern_->isChecked()) f.endziffern = sEndziffern_->value();
  if (cAusLetzter_->isChecked()) f.ausLetzter = sAusLetzter_->value();
  if (cAusLetzten_->isChecked()) f.ausLetzten = std::pair{sLetzteH_->value(), sLetzteN_->value()};
  f.nieGezogen = cNie_->isChecked();
  f.keineVier = cVier_->isChecked();
  // An unreadable list drops the filter silently here. Neu reports the same text as "zählt noch
  // nicht", so the count and the message agree.
  if (cMit_->isChecked())
    if (const auto m = FilterZahlenLesen(eMit_->text())) f.mit = std::pair{sMit_->value(), *m};
  if (cOhne_->isChecked())
    if (const auto m = FilterZahlenLesen(eOhne_->text())) f.ohne = *m;
  return f;
}

void FilterBereich::FilterSetzen(const Filtersatz& f) {
  // Every setChecked and setValue below emits a signal into Neu. setzt_ makes Neu return at once,
  // so half-set states are not counted. Neu then runs a single time at the end.
  setzt_ = true;
  cSumme_->setChecked(f.summe.has_value());
  // A filter absent from the set only switches off. Its value boxes keep what they showed before.
  if (f.summe) sSummeVon_->setValue(f.summe->first), sSummeBis_->setValue(f.summe->second);
  cSpanne_->setChecked(f.spanne.has_value());
  if (f.spanne) sSpanneVon_->setValue(f.spanne->first), sSpanneBis_->setValue(f.spanne->second);
  cUngerade_->setChecked(f.ungerade.has_value());
  if (f.ungerade) BitsSetzen(ungerade_, *f.ungerade);
  cNiedrig_->setChecked(f.niedrig.has_value());
  if (f.niedrig) BitsSetzen(niedrig_, *f.niedrig);
  cFolge_->setChecked(f.folge.has_value());
  if (f.folge) sFolge_->setValue(*f.folge);
  cPaare_->setChecked(f.paare.has_value());
  if (f.paare) BitsSetzen(paare_, *f.paare);
  cZehner_->setChecked(f.zehner.has_value());
  if (f.zehner) sZehner_->setValue(*f.zehner);
  cEndziffern_->setChecked(f.endziffern.has_value());
  if (f.endziffern) sEndziffern_->setValue(*f.endziffern);
  cAusLetzter_->setChecked(f.ausLetzter.has_value());
  if (f.ausLetzter) sAusLetzter_->setValue(*f.ausLetzter);
  cAusLetzten_->setChecked(f.ausLetzten.has_value());
  if (f.ausLetzten) sLetzteH_->setValue(f.ausLetzten->first), sLetzteN_->setValue(f.ausLetzten->second);
  cNie_->setChecked(f.nieGezogen);
  cVier_->setChecked(f.keineVier);
  cMit_->setChecked(f.mit.has_value());
  if (f.mit) sMit_->setValue(f.mit->first), eMit_->setText(ZahlenAlsText(f.mit->second));
  // ohne stores no filter as an empty mask (0) rather than an empty optional, so "on" is tested
  // against 0.
  cOhne_->setChecked(f.ohne != 0);
  if (f.ohne) eOhne_->setText(ZahlenAlsText(f.ohne));
  setzt_ = false;
  Neu();
}

// Uses the whole history, whatever the look-back box says, unlike the counts in Neu.
std::vector<std::uint64_t> FilterBereich::Durchlassen() const { return DurchlassNachHistorie(Filter(), Ziehungen().Liste()); }

// The same whole-history pass as Durchlassen, for callers that hold a set but no panel.
std::vector<std::uint64_t> FilterDurchlass(const Filtersatz& f) { return DurchlassNachHistorie(f, Ziehungen().Liste()); }

namespace {
// Builds and shows a non-modal dialog around a fresh panel preset to f. WA_DeleteOnClose deletes
// it when it closes, through either button or the window frame.
QDialog* FilterDialog(const Filtersatz& f, QWidget* eltern, std::function<void(const Filtersatz&)> uebernehmen) {
  auto* dialog = new QDialog(eltern);
  dialog->setObjectName(QStringLiteral("FFilter"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(QStringLiteral("Filter"));
  auto* v = new QVBoxLayout(dialog);
  auto* bereich = new FilterBereich;
  bereich->FilterSetzen(f);
  v->addWidget(new Rollflaeche(bereich, dialog), 1);
  auto* knoepfe = new QDialogButtonBox(dialog);
  knoepfe->addButton(QStringLiteral("&Übernehmen"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("BUebernehmen"));
  knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
  // The set is read from the panel when the button is pressed, not when the dialog opened, so
  // every edit made meanwhile is handed on.
  QObject::connect(knoepfe, &QDialogButtonBox::accepted, dialog, [dialog, bereich, uebernehmen = std::move(uebernehmen)] {
    uebernehmen(bereich->Filter());
    dialog->accept();
  });
  QObject::connect(knoepfe, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  v->addWidget(knoepfe);
  FensterGroesseSetzen(dialog, QSize(560, 520));
  dialog->show();
  return dialog;
}
}  // namespace

// offen is a QPointer. It turns null once the dialog is deleted on close, and only then is a new
// dialog built; while it lives, the open one is brought forward.
void FilterDialogZeigen(QPointer<QWidget>& offen, const Filtersatz& f, QWidget* eltern,
                        std::function<void(const Filtersatz&)> uebernehmen) {
  if (offen) {
    NachVorne(offen);
    return;
  }
  offen = FilterDialog(f, eltern, std::move(uebernehmen));
}

// Recounts the current filters and refreshes the text lines, then emits Geaendert. It is called on
// every widget change, on history changes, and once at the end of FilterSetzen.
void FilterBereich::Neu() {
  if (setzt_) return;
  // A number list that is no list says so; the filter without it counts meanwhile.
  QStringList falsch;
  if (cMit_->isChecked() && !FilterZahlenLesen(eMit_->text())) falsch << QStringLiteral("„Mindestens … von“");
  if (cOhne_->isChecked() && !FilterZahlenLesen(eOhne_->text())) falsch << QStringLiteral("„Keine dieser Zahlen“");
  // Both fields are named in one message when both fail, joined by " und ".
  lEingabe_->setText(
      falsch.isEmpty() ? QString()
                       : QStringLiteral("Bei %1 stehen nicht nur Zahlen von 1 bis 35 (wie „3, 7, 19-28“); dieser Filter zählt noch nicht.")
                             .arg(falsch.join(QStringLiteral(" und "))));
  lEingabe_->setVisible(!falsch.isEmpty());
  const auto& liste = Ziehungen().Liste();
  const int n = static_cast<int>(liste.size());
  const int rueck = sRueckblick_->value();
  // The look-back sets the first draw index. Examples: with 100 draws and 5, draws 95..99; 0
  // ("alle") or a value beyond the history starts at 0. With no draws, the range is 0..-1.
  zahlen_ = FilterZaehlen(Filter(), liste, rueck > 0 ? std::max(0, n - rueck) : 0, n - 1);
  lZahlen_->setText(FilterZahlenText(zahlen_));
  const QString warnung = FilterWarnung(zahlen_);
  lWarnung_->setText(warnung);
  lWarnung_->setVisible(!warnung.isEmpty());
  emit Geaendert();
}

// Rebuilds the name list from storage. clear() would also wipe the typed name, so it is saved
// first and put back afterwards.
void FilterBereich::SaetzeFuellen() {
  const QString jetzt = saetze_->currentText();
  saetze_->clear();
  Ergebnis fehler;
  for (const auto& [name, f] : FiltersaetzeLesen(&fehler)) saetze_->addItem(name);
  saetze_->setEditText(jetzt);
  // A read error lands in the input-problem line.
  if (!fehler.ok()) lEingabe_->setText(fehler.fehler), lEingabe_->setVisible(true);
}

void FilterBereich::SpeichernClick() {
  const QString name = saetze_->currentText().trimmed();
  if (name.isEmpty()) {
    Information(QStringLiteral("Geben Sie dem Filtersatz zuerst einen Namen."), this);
    return;
  }
  // If the save fails, ErgebnisMelden shows the reason and the list stays as it was.
  if (!ErgebnisMelden(FiltersatzSpeichern(name, Filter()), this)) return;
  SaetzeFuellen();
  // The refill restores the typed text, which may carry surrounding spaces; putting the trimmed
  // name back shows exactly the name that was saved.
  saetze_->setEditText(name);
}

void FilterBereich::LadenClick() {
  Ergebnis fehler;
  // Reads storage afresh rather than trusting the combo box entries, so a set removed elsewhere is
  // reported as missing.
  const auto saetze = FiltersaetzeLesen(&fehler);
  if (!ErgebnisMelden(fehler, this)) return;
  const auto i = saetze.find(saetze_->currentText().trimmed());
  if (i == saetze.end()) {
    Information(QStringLiteral("Einen Filtersatz „%1“ gibt es nicht.").arg(saetze_->currentText().trimmed()), this);
    return;
  }
  // Loading goes through FilterSetzen, so the panel recounts once and emits Geaendert.
  FilterSetzen(i->second);
}

void FilterBereich::LoeschenClick() {
  const QString name = saetze_->currentText().trimmed();
  // An empty name does nothing, with no message, unlike saving.
  if (name.isEmpty()) return;
  if (!ErgebnisMelden(FiltersatzLoeschen(name), this)) return;
  SaetzeFuellen();
  // The edit text is cleared so the deleted name is not left showing as if it still existed.
  saetze_->setEditText(QString());
}

// Example: 1,000 of AlleReihenAnzahl rows passing prints as "Filter: … (1.000 von … Reihen)" in a
// German locale; QLocale supplies the grouping.
QString FilterZeile(const Filtersatz& f, const std::vector<std::uint64_t>& durchlass) {
  if (f.Leer()) return QStringLiteral("Filter: keine");
  return QStringLiteral("Filter: %1 (%2 von %3 Reihen)")
      .arg(FilterBeschreibung(f), QLocale().toString(static_cast<qulonglong>(ZaehleBits(durchlass))),
           QLocale().toString(static_cast<qulonglong>(AlleReihenAnzahl)));
}
