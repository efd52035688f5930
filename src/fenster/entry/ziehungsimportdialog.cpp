/*
 * Lets the user check how a draw source will be read before it is imported, and also exports the
 * draw history. The ImportSitzung holds the source, the format it found and the check results, and
 * the controls only mirror and edit that format. The constructor builds the controls. FormatZeigen
 * then copies the format into them under the zeigt_ guard, fills the preview, offers a start day
 * and recalculates. After that, every change to a control goes through one lambda that rebuilds
 * the format, hands it to the session and recalculates. The free functions turn a file or the
 * clipboard into an ImportQuelle and open the dialog, or write the history out as CSV or xlsx in
 * the background.
 */
#include "ziehungsimportdialog.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "core/datei.h"
#include "core/datum.h"
#include "core/programmwerte.h"
#include "core/ziehungen.h"
#include "entry/blattfenster.h"
#include "entry/tabellenkalkulation.h"
#include "ui/dateidialoge.h"
#include "ui/fenstergroesse.h"
#include "ui/hilfedienst.h"
#include "ui/hintergrund.h"
#include "ui/meldungen.h"
#include "ui/skin.h"
#include "ui/tabellenansicht.h"

namespace {
// Limits only the preview table; the problem list, the summary and the import come from the
// session, not from these rows.
constexpr int VorschauZeilen = 20;
}  // namespace

TFZiehungsImport::TFZiehungsImport(const QString& quelle, ImportQuelle inhalt, QWidget* eltern)
    : QDialog(eltern), sitzung_(std::move(inhalt)), vorschauDaten_(new Tabelle) {
  setObjectName(QStringLiteral("FZiehungsImport"));
  setWindowTitle(QStringLiteral("Ziehungen importieren"));
  HilfeThemaSetzen(this, Thema::Import);

  auto* v = new QVBoxLayout(this);
  auto* lQuelle = new QLabel(QStringLiteral("Quelle: %1").arg(quelle));
  lQuelle->setObjectName(QStringLiteral("LQuelle"));
  v->addWidget(lQuelle);

  // The format in two columns of label and field: the dialog stays low enough for a laptop.
  auto* formatBox = new QGroupBox(QStringLiteral("So wird gelesen"));
  auto* form = new QGridLayout(formatBox);
  form->setVerticalSpacing(4);
  // Puts the label in column spalte and its field in spalte + 1, making the field the label's
  // buddy so the & shortcut focuses it. The label is returned so a caller can rename it later, as
  // the date column's label is.
  auto feld = [form](const QString& text, QWidget* w, int zeile, int spalte) {
    auto* l = new QLabel(text);
    l->setBuddy(w);
    form->addWidget(l, zeile, spalte);
    form->addWidget(w, zeile, spalte + 1);
    return l;
  };
  trenner_ = new QComboBox;
  trenner_->setObjectName(QStringLiteral("CTrenner"));
  // The item whose character equals the session's separator is selected, but only for a text
  // source; a sheet's lines are already split, so the combo is disabled for it.
  for (const Trennzeichen& t : ImportTrennzeichen()) {
    trenner_->addItem(QString::fromUtf8(t.name), QVariant(t.zeichen));
    if (sitzung_.IstText() && t.zeichen == sitzung_.Trenner()) trenner_->setCurrentIndex(trenner_->count() - 1);
  }
  trenner_->setEnabled(sitzung_.IstText());
  feld(QStringLiteral("&Trennzeichen:"), trenner_, 0, 0);
  kopfzeilen_ = new QSpinBox;
  kopfzeilen_->setObjectName(QStringLiteral("EKopfzeilen"));
  kopfzeilen_->setRange(0, 1000);
  feld(QStringLiteral("&Kopfzeilen überspringen:"), kopfzeilen_, 0, 2);
  datumsArt_ = new QComboBox;
  datumsArt_->setObjectName(QStringLiteral("CDatumsArt"));
  datumsArt_->addItems({QStringLiteral("in einer Spalte"), QStringLiteral("Tag, Monat und Jahr in drei Spalten")});
  feld(QStringLiteral("&Datum:"), datumsArt_, 1, 0);
  datumSpalte_ = new QSpinBox;
  datumSpalte_->setObjectName(QStringLiteral("EDatumSpalte"));
  // Columns are shown counting from 1 but kept in the format counting from 0: neu subtracts 1 and
  // FormatZeigen adds it back, so a 3 here is datumSpalte 2.
  datumSpalte_->setRange(1, 64);
  // The column's label says what is asked: the date's column, or the first of the three.
  QLabel* datumSpalteText = feld(QStringLiteral("Datums&spalte:"), datumSpalte_, 1, 2);
  const auto datumSpalteBenennen = [datumSpalteText](int art) {
    datumSpalteText->setText(art == 1 ? QStringLiteral("Erste der drei &Spalten:") : QStringLiteral("Datums&spalte:"));
  };
  // This is connected before neu (further down) to the same signal, and Qt calls slots in
  // connection order, so the label is renamed before the recalculation runs.
  connect(datumsArt_, &QComboBox::currentIndexChanged, this, datumSpalteBenennen);
  folge_ = new QComboBox;
  folge_->setObjectName(QStringLiteral("CFolge"));
  folge_->addItems({QStringLiteral("Bitte wählen …"), QStringLiteral("Tag, Monat, Jahr"), QStringLiteral("Monat, Tag, Jahr"),
                    QStringLiteral("Jahr, Monat, Tag")});
  feld(QStringLiteral("&Reihenfolge:"), folge_, 2, 0);
  zahlenArt_ = new QComboBox;
  zahlenArt_->setObjectName(QStringLiteral("CZahlenArt"));
  zahlenArt_->addItems({QStringLiteral("in fünf Spalten"), QStringLiteral("alle fünf in einer Spalte")});
  feld(QStringLiteral("Z&ahlen:"), zahlenArt_, 2, 2);
  auto* zahlenZeile = new QHBoxLayout;
  // Five spin boxes, one per number column. Only the first gets an object name and the label's
  // buddy, because it is the one used when all five numbers share a column.
  for (auto*& z : zahlen_) {
    z = new QSpinBox;
    z->setRange(1, 64);
    zahlenZeile->addWidget(z);
  }
  zahlen_[0]->setObjectName(QStringLiteral("EZahl1"));
  zahlenZeile->addStretch();
  auto* lZahlen = new QLabel(QStringLiteral("&Zahlenspalten:"));
  lZahlen->setBuddy(zahlen_[0]);
  form->addWidget(lZahlen, 3, 0);
  form->addLayout(zahlenZeile, 3, 1, 1, 3);
  // A file that reaches back into an earlier game (more numbers than 35): only the draws from a
  // day on, with the reason of the day proposed.
  auto* abZeile = new QHBoxLayout;
  nurAb_ = new QCheckBox(QStringLiteral("nur Ziehungen a&b"));
  nurAb_->setObjectName(QStringLiteral("cbNurAb"));
  abZeile->addWidget(nurAb_);
  ab_ = new QDateEdit;
  ab_->setObjectName(QStringLiteral("EAb"));
  ab_->setCalendarPopup(true);
  ab_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  ab_->setEnabled(false);
  // Wide enough for a full date in the current font, plus a 60-pixel margin.
  ab_->setMinimumWidth(QFontMetrics(ab_->font()).horizontalAdvance(QStringLiteral("28.12.2088")) + 60);
  abZeile->addWidget(ab_);
  abZeile->addStretch(1);
  form->addLayout(abZeile, 4, 0, 1, 4);
  // Stays hidden until StichtagAnbieten has a proposed day to explain.
  abGrund_ = UmbruchImReiter(QString(), this);
  abGrund_->setObjectName(QStringLiteral("LAbGrund"));
  abGrund_->hide();
  form->addWidget(abGrund_, 5, 0, 1, 4);
  form->setColumnStretch(1, 1);
  form->setColumnStretch(3, 1);
  v->addWidget(formatBox);
  warnung_ = UmbruchImReiter(QString(), this);
  warnung_->setObjectName(QStringLiteral("LWarnung"));
  AlsWarnung(warnung_);
  warnung_->hide();
  v->addWidget(warnung_);

  v->addWidget(new QLabel(QStringLiteral("Die ersten Zeilen, wie sie gelesen wurden:")));
  vorschau_ = new TabellenAnsicht;
  vorschau_->setObjectName(QStringLiteral("GVorschau"));
  vorschau_->setAccessibleName(QStringLiteral("Die ersten Zeilen, wie sie gelesen wurden"));
  // A wide file scrolls inside the preview; the dialog does not grow for it.
  vorschau_->setMinimumHeight(5 * QFontMetrics(font()).height());
  vorschau_->setMinimumWidth(40 * QFontMetrics(font()).averageCharWidth());
  vorschau_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
  v->addWidget(vorschau_, 1);

  zusammenfassung_ = new QLabel;
  zusammenfassung_->setObjectName(QStringLiteral("LZusammenfassung"));
  zusammenfassung_->setWordWrap(true);
  v->addWidget(zusammenfassung_);
  probleme_ = new QListWidget;
  probleme_->setObjectName(QStringLiteral("LProbleme"));
  probleme_->setAccessibleName(QStringLiteral("Ausgelassene Zeilen und Abweichungen"));
  probleme_->setWordWrap(true);  // a long message wraps rather than scrolls sideways
  probleme_->setResizeMode(QListView::Adjust);
  probleme_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  probleme_->setMinimumHeight(3 * QFontMetrics(font()).height());
  v->addWidget(probleme_, 1);
  auto* konflikte = new QGroupBox(QStringLiteral("Wenn ein Datum schon mit anderen Zahlen in der Historie steht"));
  auto* kv = new QHBoxLayout(konflikte);
  historieBleibt_ = new QRadioButton(QStringLiteral("die Zahlen der &Historie behalten"));
  dateiGewinnt_ = new QRadioButton(QStringLiteral("die Zahlen der &Datei übernehmen"));
  dateiGewinnt_->setObjectName(QStringLiteral("RDateiGewinnt"));
  historieBleibt_->setChecked(true);
  kv->addWidget(historieBleibt_);
  kv->addWidget(dateiGewinnt_);
  kv->addStretch(1);
  v->addWidget(konflikte);

  auto* knoepfe = new QDialogButtonBox;
  importieren_ = knoepfe->addButton(QStringLiteral("&Importieren"), QDialogButtonBox::AcceptRole);
  importieren_->setDefault(true);  // Enter imports, wherever the focus is (but in the preview's text)
  importieren_->setObjectName(QStringLiteral("BImportieren"));
  knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
  connect(knoepfe, &QDialogButtonBox::accepted, this, &TFZiehungsImport::ImportierenKlick);
  connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
  v->addWidget(knoepfe);

  // Runs before any of the change connections below exist, so filling the controls from the found
  // format cannot trigger a recalculation. Later refills are held back by zeigt_ instead.
  FormatZeigen();
  connect(trenner_, &QComboBox::currentIndexChanged, this, [this](int i) {
    // i is negative when the combo has no current item; nothing is changed then.
    if (zeigt_ || i < 0) return;
    // Another separator: the lines and the format are found again.
    sitzung_.TrennerSetzen(trenner_->itemData(i).toChar());
    FormatZeigen();
  });
  // Starts from the session's current format, so fields that have no control keep their values.
  // Every other field is rebuilt from all the controls on each change, whichever control fired.
  auto neu = [this] {
    if (zeigt_) return;
    ImportFormat f = sitzung_.Format();
    f.kopfzeilen = kopfzeilen_->value();
    f.datumGeteilt = datumsArt_->currentIndex() == 1;
    const int spalte = datumSpalte_->value() - 1;
    f.datumSpalte = spalte;
    // For a split date, day, month and year are taken from the chosen column and the next two: a 4
    // in the spin box gives datumSpalte 3 and teilSpalten {3, 4, 5}.
    f.teilSpalten = {spalte, spalte + 1, spalte + 2};
    // Index 0 ("Bitte wählen …") means no order chosen; indices 1 to 3 map to DatumsFolge values 0
    // to 2.
    f.folge = folge_->currentIndex() == 0 ? std::nullopt : std::optional(static_cast<DatumsFolge>(folge_->currentIndex() - 1));
    f.zahlenInEinerSpalte = zahlenArt_->currentIndex() == 1;
    // With all numbers in one column, every entry takes the first box's column: a 7 there makes
    // all five zahlSpalten 6.
    for (std::size_t k = 0; k < 5; ++k) f.zahlSpalten[k] = zahlen_[f.zahlenInEinerSpalte ? 0 : k]->value() - 1;
    for (int k = 1; k < 5; ++k) zahlen_[k]->setEnabled(!f.zahlenInEinerSpalte);
    f.ab = nurAb_->isChecked() ? std::optional<QDate>(ab_->date()) : std::nullopt;
    ab_->setEnabled(nurAb_->isChecked());
    // The order of day and month chosen now for the first time: the dates tell the day to propose.
    const bool folgeNeu = !sitzung_.Format().folge && f.folge;
    sitzung_.FormatSetzen(f);
    // StichtagAnbieten sets nurAb_ and ab_ under zeigt_, so its own signals return early here and
    // neu does not run again.
    if (folgeNeu) {
      sitzung_.StichtagAnwenden();
      StichtagAnbieten();
    }
    Neuberechnen();
  };
  for (QSpinBox* s : {kopfzeilen_, datumSpalte_, zahlen_[0], zahlen_[1], zahlen_[2], zahlen_[3], zahlen_[4]})
    connect(s, &QSpinBox::valueChanged, this, neu);
  connect(datumsArt_, &QComboBox::currentIndexChanged, this, neu);
  connect(zahlenArt_, &QComboBox::currentIndexChanged, this, neu);
  connect(nurAb_, &QCheckBox::toggled, this, neu);
  connect(ab_, &QDateEdit::dateChanged, this, neu);
  connect(folge_, &QComboBox::currentIndexChanged, this, neu);
  // Only dateiGewinnt_ is connected, because in the exclusive pair it toggles both ways, whichever
  // of the two buttons is clicked.
  connect(dateiGewinnt_, &QRadioButton::toggled, this, neu);
  FensterGroesseSetzen(this, QSize(640, 600));
}

// The view holds a plain pointer to vorschauDaten_, so it is detached before the table is deleted.
TFZiehungsImport::~TFZiehungsImport() {
  vorschau_->SetzeDaten(nullptr);
  delete vorschauDaten_;
}

// While zeigt_ is true, the controls' change signals end early in neu. The preview, the day offer
// and the check then run once, in that order, after all the controls are set.
void TFZiehungsImport::FormatZeigen() {
  zeigt_ = true;
  const ImportFormat& f = sitzung_.Format();
  kopfzeilen_->setValue(f.kopfzeilen);
  datumsArt_->setCurrentIndex(f.datumGeteilt ? 1 : 0);
  // For a split date the box shows the first of the three columns.
  datumSpalte_->setValue((f.datumGeteilt ? f.teilSpalten[0] : f.datumSpalte) + 1);
  folge_->setCurrentIndex(f.folge ? static_cast<int>(*f.folge) + 1 : 0);
  zahlenArt_->setCurrentIndex(f.zahlenInEinerSpalte ? 1 : 0);
  for (std::size_t k = 0; k < 5; ++k) {
    zahlen_[k]->setValue(f.zahlSpalten[k] + 1);
    // The first box stays enabled in either layout.
    zahlen_[k]->setEnabled(k == 0 || !f.zahlenInEinerSpalte);
  }
  zeigt_ = false;
  VorschauFuellen();
  StichtagAnbieten();
  Neuberechnen();
}

void TFZiehungsImport::StichtagAnbieten() {
  // The day the session proposes, with its reason; set at once where the session set it.
  const ImportSitzung::Stichtag s = sitzung_.StichtagVorschlagen();
  zeigt_ = true;
  // The proposed day wins; otherwise the first date is shown. With neither, the date edit keeps
  // its value.
  if (s.tag)
    ab_->setDate(*s.tag);
  else if (s.erste)
    ab_->setDate(*s.erste);
  abGrund_->setText(s.grund);
  abGrund_->setVisible(s.tag.has_value());
  nurAb_->setChecked(sitzung_.Format().ab.has_value());
  ab_->setEnabled(nurAb_->isChecked());
  zeigt_ = false;
}

// Builds a header row ("Zeile", then 1, 2, …) and a first column of line numbers. The rows are the
// first lines, at most 20; the columns are the widest of those lines, at least 1 and at most 30.
// For example, 50 lines of up to 8 fields give a 21 × 9 table, and shorter lines leave their cells
// empty.
void TFZiehungsImport::VorschauFuellen() {
  const std::vector<QStringList>& zeilen = sitzung_.Zeilen();
  int spalten = 1;
  const int n = std::min<int>(VorschauZeilen, static_cast<int>(zeilen.size()));
  for (int i = 0; i < n; ++i) spalten = std::max<int>(spalten, static_cast<int>(zeilen[static_cast<std::size_t>(i)].size()));
  spalten = std::min(spalten, 30);
  *vorschauDaten_ = Tabelle(n + 1, spalten + 1);
  vorschauDaten_->SetzeZelle(0, 0, QStringLiteral("Zeile"));
  for (int s = 0; s < spalten; ++s) vorschauDaten_->SetzeZelle(0, s + 1, QString::number(s + 1));
  for (int i = 0; i < n; ++i) {
    vorschauDaten_->SetzeZelle(i + 1, 0, QString::number(i + 1));
    const QStringList& z = zeilen[static_cast<std::size_t>(i)];
    for (int s = 0; s < spalten && s < z.size(); ++s) vorschauDaten_->SetzeZelle(i + 1, s + 1, z[s]);
  }
  vorschau_->SetzeDaten(vorschauDaten_);
  vorschau_->SetzeSpaltenBreiten(QList<int>(spalten + 1, 30));  // as wide as their texts
}

void TFZiehungsImport::Neuberechnen() {
  // Checks against the store's current history with the chosen conflict rule. Problems are listed
  // before conflicts, and the import button follows KannImportieren.
  sitzung_.Pruefen(Ziehungen().Liste(), dateiGewinnt_->isChecked());
  probleme_->clear();
  probleme_->addItems(sitzung_.ProblemTexte());
  probleme_->addItems(sitzung_.KonfliktTexte());
  zusammenfassung_->setText(sitzung_.Zusammenfassung());
  const QString warnung = sitzung_.Warnung();
  warnung_->setText(warnung);
  warnung_->setVisible(!warnung.isEmpty());
  importieren_->setEnabled(sitzung_.KannImportieren());
}

void TFZiehungsImport::ImportierenKlick() {
  // The method is public and can be called directly, so it returns without importing while the
  // session allows no import.
  if (!importieren_->isEnabled()) return;
  // The store keeps the previous history as "GZ.bak" and the windows follow the new one.
  const TZiehungsListe::Ersetzung r = Wiederholt([this] { return sitzung_.Importieren(Ziehungen(), TZiehungsListe::DateiPfad()); }, this);
  // On a reported failure the dialog stays open with its settings.
  if (!ErgebnisMelden(r.ergebnis, this)) return;
  Information(sitzung_.Erfolg(r), this);
  accept();
}

// Spreadsheet files are read in the background: a cancel returns nothing with no message, and a
// failure is reported with its reason. Anything else is loaded as text, with its error reported.
std::optional<ImportQuelle> ImportQuelleLesen(const QString& pfad, QWidget* eltern) {
  if (IstTabellenDatei(pfad)) {
    const Blatteinlesen gelesen = BlattImHintergrundEinlesen(pfad, eltern);
    if (gelesen.abgebrochen) return std::nullopt;
    if (!gelesen.blatt) {
      Fehler(ImportFehler(pfad, gelesen.grund), eltern);
      return std::nullopt;
    }
    ImportQuelle q;
    q.zeilen = BlattZeilen(*gelesen.blatt);
    return q;
  }
  ImportQuelleGelesen g = TextQuelleLaden(pfad);
  if (!g.quelle) Fehler(g.fehler, eltern);
  return g.quelle;
}

namespace {
// A source that is blank text with no lines only gets a notice. A warning about another game's
// history does not stop the dialog from opening.
void Vorschau(const QString& quelle, const ImportQuelle& q, QWidget* eltern) {
  if (q.text.trimmed().isEmpty() && q.zeilen.empty()) {
    Information(QStringLiteral("In %1 steht nichts, was sich einlesen ließe.").arg(quelle), eltern);
    return;
  }
  // Another game's history is named for what it is before the import is offered.
  if (const QString anderes = ImportSitzung(q).AnderesSpiel(); !anderes.isEmpty()) Warnung(anderes, eltern);
  TFZiehungsImport dialog(quelle, q, eltern);
  dialog.exec();
}
}  // namespace

void ZiehungenImportierenKlick(QWidget* eltern) {
  DateiDialog d;
  d.titel = QStringLiteral("Ziehungen importieren");
  d.filter = QStringLiteral("Ziehungen (CSV, Text, Tabelle)|*.csv;*.txt;*.xlsx;*.xlsm;*.ods;*.xls|Alle Dateien|*");
  d.startOrdner = Werte().datenOrdner;
  const QStringList dateien = DateiDialoge().Oeffnen(d, eltern);
  if (dateien.isEmpty()) return;
  // Only the first chosen file is imported.
  if (const auto q = ImportQuelleLesen(dateien.front(), eltern)) Vorschau(QFileInfo(dateien.front()).fileName(), *q, eltern);
}

void ZiehungenEinfuegenKlick(QWidget* eltern) {
  ImportQuelle q;
  // An empty clipboard is caught by the emptiness check in Vorschau.
  q.text = QGuiApplication::clipboard()->text();
  Vorschau(QStringLiteral("Zwischenablage"), q, eltern);
}

void ZiehungenExportierenKlick(QWidget* eltern) {
  if (Ziehungen().Anzahl() == 0) {
    Information(QStringLiteral("Es gibt noch keine Ziehungen, die sich exportieren ließen."), eltern);
    return;
  }
  DateiDialog d;
  d.titel = QStringLiteral("Ziehungen exportieren");
  d.filter = QStringLiteral("CSV-Datei|*.csv|Excel-Tabelle|*.xlsx");
  d.standardEndung = QStringLiteral("csv");
  d.startOrdner = Werte().datenOrdner;
  d.vorschlag = QStringLiteral("Ziehungen.csv");
  const QString pfad = DateiDialoge().Speichern(d, eltern);
  if (pfad.isEmpty()) return;
  // The lambda captures liste and pfad by reference. They stay valid because ImHintergrund returns
  // the result only after the work is done.
  const std::vector<TGewZahlen> liste = Ziehungen().Liste();
  Arbeitsstand stand;
  // The suffix is compared in lower case; any suffix other than xlsx is written as CSV.
  const bool tabelle = QFileInfo(pfad).suffix().toLower() == QLatin1String("xlsx");
  const Ergebnis e = ImHintergrund<Ergebnis>(eltern, NurText(QStringLiteral("Die Ziehungen werden exportiert …")), stand, [&] {
    return tabelle ? ZiehungenXlsxSchreiben(liste, pfad) : DateiSicherSchreiben(pfad, ZiehungenAlsCsv(liste));
  });
  if (ErgebnisMelden(e, eltern))
    Information(QStringLiteral("%1 Ziehungen stehen jetzt in %2.").arg(liste.size()).arg(QFileInfo(pfad).fileName()), eltern);
}
