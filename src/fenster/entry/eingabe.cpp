/*
 * Builds the ticket entry window, in which rows move from files or typing into the text field M1
 * and from there into the ticket table. The left tabs offer a keypad that appends to M1, and
 * readers for tickets, CSV files and spreadsheets that fill the file table g2Daten_. A column and
 * header choice for that table is detected, previewed and copied into M1 as lines. "Übertragen"
 * cleans and parses M1 into rows for g1Daten_, either replacing or appending, and the right side
 * saves or exports those rows. Both tables are members the views point to; the overwrite/append
 * choice and font size are read on show and written on close.
 */
#include "eingabe.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBlock>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/einstellungen.h"
#include "core/programmwerte.h"
#include "core/schluessel.h"
#include "entry/blattfenster.h"
#include "entry/reihendatei.h"
#include "entry/tabellenkalkulation.h"
#include "entry/textimport.h"
#include "ui/aktionen.h"
#include "ui/dateidialoge.h"
#include "ui/fenstergroesse.h"
#include "ui/hauptknopf.h"
#include "ui/hilfedienst.h"
#include "ui/hintergrund.h"
#include "ui/meldungen.h"
#include "ui/navigation.h"
#include "ui/reihenspeichern.h"
#include "ui/skin.h"
#include "ui/tabellenansicht.h"
#include "ui/tabellenexport.h"
#include "ui/zahlenfeld.h"
#include "ui/zentrieren.h"

namespace {

// The row table layout with its centred headers, bold data cells on white.
const Zellbild FettAufWeiss{0xFFFFFF, true, Zellbild::Ausrichtung::Zentriert};

// The minimum width adds the first column, five number columns, the vertical scroll bar and both
// frames, so all six columns fit side by side; for the ticket table that is 44 + 5 × 36 = 224
// pixels plus bar and frames.
void Einrichten(TabellenAnsicht* ansicht, TabellenDaten& daten, int breite0, int breite) {
  ansicht->SetzeZeilenHoehe(16);
  ansicht->SetzeDaten(&daten);
  ansicht->SetzeSpaltenBreiten({breite0, breite, breite, breite, breite, breite});
  ansicht->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  ansicht->setMinimumWidth(breite0 + 5 * breite + ansicht->verticalScrollBar()->sizeHint().width() + 2 * ansicht->frameWidth());
}
}  // namespace

void TFEingabe::Registrieren() {
  // The name must match the one FensterEinrichten gets in the constructor, so the factory and the
  // window refer to the same window kind.
  FensterArtRegistrieren(QStringLiteral("FEingabe"), [] { return new TFEingabe; });
}

TFEingabe::TFEingabe() : QMainWindow(nullptr) {
  FensterEinrichten(this, QStringLiteral("FEingabe"), QStringLiteral("Tippschein eingeben"), Thema::Eingabe, true);
  QToolBar* oben = Aktionen::FensterLeiste(
      this, {AktionsId::Statistik, AktionsId::Systeme, AktionsId::Update, AktionsId::NueberK, AktionsId::Kalender, AktionsId::Rechner});
  // The window-local Speichern action runs the same handler as the "Als Tippschein speichern"
  // button.
  Aktionen::Lokal(AktionsId::Speichern, this, [this] { BSaveClick(); });

  // Closing through the footer goes through closeEvent, which stores the settings.
  connect(Fussleiste(this, QStringLiteral("Schließen")), &QAction::triggered, this, &QWidget::close);

  auto* mitte = new QWidget;
  auto* v = new QVBoxLayout(mitte);
  v->setContentsMargins(6, 4, 6, 4);
  auto* kopf = Beschriftung(QStringLiteral("Ihre Tippzahlen können Sie manuell  in nachstehendes Textfeld eingeben oder importieren. "
                                           "Auch eine existierende Tippscheindatei kann eingelesen werden."),
                            mitte, true);
  UmbruchImRest(kopf);
  v->addWidget(kopf);
  auto* h = new QHBoxLayout;
  h->setSpacing(8);
  h->addWidget(LinkerTeil());
  h->addWidget(Mitte(), 1);
  h->addWidget(RechterTeil());
  v->addLayout(h, 1);
  setCentralWidget(new Rollflaeche(mitte, this));

  // A font size set in the settings window applies at once.
  connect(&EinstellungsAenderungen(), &EinstellungsMelder::Geaendert, this,
          [this] { schrift_->setValue(Schluessel::Schriftgroesse.Lesen(Einstellungen())); });

  // Runs after LinkerTeil has created the column box, header box and preview label, which it fills
  // for the still empty file table.
  BereichErkennen();
  // The height is 473 pixels of content plus the toolbar's own height plus 40.
  FensterGroesseSetzen(this, QSize(980, 473 + oben->sizeHint().height() + 40));
  AmHauptfensterZentrieren(this);
}

// The views are child widgets and are deleted by the QMainWindow base only after this window's
// members, including both tables, are gone; detaching them here keeps them from pointing at
// destroyed tables meanwhile.
TFEingabe::~TFEingabe() {
  g1_->SetzeDaten(nullptr);
  g2_->SetzeDaten(nullptr);
}

QWidget* TFEingabe::LinkerTeil() {
  auto* reiter = new QTabWidget;
  reiter->setObjectName(QStringLiteral("Reiter"));

  // "Manuelle Eingabe": texts and the keypad.
  auto* manuell = new QWidget;
  auto* tv = new QVBoxLayout(manuell);
  tv->setContentsMargins(5, 5, 5, 5);
  // The texts sit directly on the tab page; texte is only a second name for it.
  QWidget* texte = manuell;
  tv->addWidget(Beschriftung(QStringLiteral("Die Zahlen sind jeweils durch ein Komma getrennt und ohne Leerzeichen in das Textfeld "
                                            "rechts einzugeben.  "),
                             texte, false, true));
  tv->addWidget(
      Beschriftung(QStringLiteral("Nutzen Sie die Tasten unten oder schreiben Sie direkt in das Textfeld rechts.   "), texte, false, true));
  auto* zeilenwechsel = Beschriftung(QStringLiteral("Zeilenwechsel erfolgt automatisch"), texte, true, true);
  zeilenwechsel->setAlignment(Qt::AlignCenter);
  tv->addWidget(zeilenwechsel);
  // The keypad: 40 x 28 buttons, 41 and 35 pixels apart.
  auto* tasten = new Zahlenfeld(
      {40, 28, 41, 35, 0, 0},
      [](int n, QWidget* eltern) {
        auto* b = new QPushButton(QString::number(n), eltern);
        b->setObjectName(QStringLiteral("TBZahl2_%1").arg(n));
        b->setFont(Fett(b->font()));
        return b;
      },
      manuell);
  tasten->setObjectName(QStringLiteral("PTasten"));
  tasten->Benennen(QStringLiteral("Zahlentasten"));
  // A key click passes its number straight to the handler that appends it to M1.
  connect(tasten, &Zahlenfeld::Geklickt, this, &TFEingabe::BLot50EUrClick);
  tv->addSpacing(10);
  tv->addWidget(tasten, 0, Qt::AlignHCenter);
  tv->addStretch(1);
  // The page is at least 7 × 40 + 19 = 299 pixels wide, or the keypad width plus 10 if that is
  // larger.
  manuell->setMinimumWidth(std::max(7 * 40 + 19, tasten->width() + 10));
  reiter->addTab(manuell, QStringLiteral("Manuelle Eingabe"));

  // "Datei einlesen": ticket, CSV and spreadsheet files into the file table.
  auto* datei = new QWidget;
  auto* dv = new QVBoxLayout(datei);
  dv->setContentsMargins(5, 5, 5, 5);
  auto* knoepfe = new QHBoxLayout;
  auto* schein = Knopf(QStringLiteral("BScheinOeffnen"), QStringLiteral("oeffnen"), QStringLiteral("Tippschein ö&ffnen..."), datei);
  connect(schein, &QPushButton::clicked, this, &TFEingabe::BScheinOeffnenClick);
  knoepfe->addWidget(schein);
  auto* csv = Knopf(QStringLiteral("BCsvOeffnen"), QStringLiteral("csv"), QStringLiteral("-Datei öffnen"), datei);
  connect(csv, &QPushButton::clicked, this, &TFEingabe::BCsvOeffnenClick);
  knoepfe->addWidget(csv);
  dv->addLayout(knoepfe);
  auto* excel = Knopf(QStringLiteral("BExcelImport"), QStringLiteral("tabelle"), QStringLiteral("Excel- Import"), datei);
  connect(excel, &QPushButton::clicked, this, &TFEingabe::BExcelImportClick);
  dv->addWidget(excel);
  lDatei2_ = Beschriftung(QString(), datei, false, true);
  lDatei2_->setObjectName(QStringLiteral("LDatei2"));
  dv->addWidget(lDatei2_);
  g2_ = new TabellenAnsicht(datei);
  g2_->setObjectName(QStringLiteral("G2"));
  g2_->setAccessibleName(QStringLiteral("Eingelesene Reihen"));
  const Tabelle kopf = Tabelle::Reihentabelle();
  // Row 0 of the file table takes the header texts of a standard row table, for column 0 and the
  // ZahlenJeReihe number columns.
  for (int s = 0; s <= ZahlenJeReihe; ++s) g2Daten_.SetzeZelle(0, s, kopf.Zelle(0, s));
  g2Daten_.muster = {QStringLiteral("99999"), QStringLiteral("35"), QStringLiteral("35"),
                     QStringLiteral("35"),    QStringLiteral("35"), QStringLiteral("35")};
  g2Daten_.bild = FettAufWeiss;
  Einrichten(g2_, g2Daten_, 47, 40);
  dv->addWidget(g2_, 1);
  // Which columns hold the five numbers and whether the first row is a header: found from the
  // file, changeable, with the first rows as they will be read.
  auto* bereich = new QGridLayout;
  bereich->setContentsMargins(0, 0, 0, 0);
  ersteSpalte_ = new QComboBox(datei);
  ersteSpalte_->setObjectName(QStringLiteral("CErsteSpalte"));
  auto* lSpalte = new QLabel(QStringLiteral("Z&ahlen ab Spalte:"), datei);
  lSpalte->setBuddy(ersteSpalte_);
  bereich->addWidget(lSpalte, 0, 0);
  bereich->addWidget(ersteSpalte_, 0, 1);
  kopfzeile_ = new QCheckBox(QStringLiteral("erste &Zeile ist eine Überschrift"), datei);
  kopfzeile_->setObjectName(QStringLiteral("cbKopfzeile"));
  bereich->addWidget(kopfzeile_, 1, 0, 1, 2);
  bereich->setColumnStretch(1, 1);
  dv->addLayout(bereich);
  vorschau_ = UmbruchImReiter(QString(), datei);
  vorschau_->setObjectName(QStringLiteral("LVorschau"));
  dv->addWidget(vorschau_);
  // Any change of column or header choice redraws the preview; BereichErkennen blocks both signals
  // while it refills them.
  connect(ersteSpalte_, &QComboBox::currentIndexChanged, this, &TFEingabe::BereichZeigen);
  connect(kopfzeile_, &QCheckBox::toggled, this, &TFEingabe::BereichZeigen);
  auto* insText = Knopf(QStringLiteral("BInsTextfeld"), QStringLiteral("einfuegen"), QStringLiteral("Ins Textfeld übertragen"), datei);
  connect(insText, &QPushButton::clicked, this, &TFEingabe::InsTextfeldClick);
  dv->addWidget(insText);
  reiter->addTab(datei, QStringLiteral("Datei einlesen"));
  return reiter;
}

QWidget* TFEingabe::Mitte() {
  auto* mitte = new QWidget;
  auto* v = new QVBoxLayout(mitte);
  v->setContentsMargins(0, 0, 0, 0);
  auto* kopf = new QHBoxLayout;
  auto* hinweise = new QVBoxLayout;
  hinweise->addWidget(Beschriftung(QStringLiteral("Beispiel: 2,12,22,30,34 oder"), mitte, false, true));
  hinweise->addWidget(Beschriftung(QStringLiteral("Text einfügen mit \"Feld x\" z. B. aus E-Mail"), mitte, false, true));
  kopf->addLayout(hinweise, 1);
  kopf->addWidget(new QLabel(QStringLiteral("Zeilen"), mitte));
  // Shows the line count of M1 as ZeilenZaehlen computes it.
  zeilen_ = Beschriftung(QStringLiteral("0"), mitte, true, true);
  zeilen_->setObjectName(QStringLiteral("LZeilen"));
  zeilen_->setFrameShape(QFrame::Panel);
  zeilen_->setFrameShadow(QFrame::Sunken);
  zeilen_->setAlignment(Qt::AlignCenter);
  zeilen_->setMinimumWidth(36);
  kopf->addWidget(zeilen_);
  auto* loeschen = Knopf(QStringLiteral("BTextLoeschen"), QStringLiteral("leeren"), QStringLiteral("Textfeld löschen"), mitte);
  connect(loeschen, &QPushButton::clicked, this, &TFEingabe::TextfeldLoeschenClick);
  kopf->addWidget(loeschen);
  v->addLayout(kopf);

  m1_ = new QPlainTextEdit(mitte);
  m1_->setObjectName(QStringLiteral("M1"));
  m1_->setTabChangesFocus(true);  // rows hold no tabs: Tab goes on to the next control
  m1_->setLineWrapMode(QPlainTextEdit::NoWrap);
  m1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont f = m1_->font();
  f.setBold(true);
  f.setPointSize(10);
  m1_->setFont(f);
  m1_->setAccessibleName(QStringLiteral("Textfeld für Reihen"));
  // The count follows every change, including setPlainText from transfer or import and clear.
  connect(m1_, &QPlainTextEdit::textChanged, this, &TFEingabe::ZeilenZaehlen);
  // Typed rows break their line by themselves too: a comma after the fifth number begins the next.
  m1_->installEventFilter(this);
  v->addWidget(m1_, 1);

  auto* optionen = new QVBoxLayout;
  auto* modus = new QGroupBox(QStringLiteral("Beim Übertragen sollen..."), mitte);
  auto* mv = new QVBoxLayout(modus);
  rg1a_ = new QRadioButton(QStringLiteral("...vorhandene Einträge überschrieben werden"), modus);
  rg1a_->setObjectName(QStringLiteral("RG1a"));
  // Overwriting is the default until showEvent applies stored settings.
  rg1a_->setChecked(true);
  rg1b_ = new QRadioButton(QStringLiteral("...die neuen Reihen angehängt werden"), modus);
  rg1b_->setObjectName(QStringLiteral("RG1b"));
  mv->addWidget(rg1a_);
  mv->addWidget(rg1b_);
  optionen->addWidget(modus);
  auto* groesse = new QGroupBox(QStringLiteral("Schriftgröße"), mitte);
  auto* gh = new QHBoxLayout(groesse);
  gh->addWidget(new QLabel(QStringLiteral("kleiner"), groesse));
  schrift_ = new QSpinBox(groesse);
  schrift_->setObjectName(QStringLiteral("UDSchrift"));
  schrift_->setRange(6, 12);
  schrift_->setValue(10);
  // Only the point size changes; the bold font of the field stays.
  connect(schrift_, &QSpinBox::valueChanged, this, [this](int punkte) {
    QFont s = m1_->font();
    s.setPointSize(punkte);
    m1_->setFont(s);
  });
  gh->addWidget(schrift_);
  gh->addWidget(new QLabel(QStringLiteral("größer"), groesse));
  gh->addStretch(1);
  optionen->addWidget(groesse);
  v->addLayout(optionen);

  auto* fuss = new QVBoxLayout;
  cbPlus_ = new QCheckBox(QStringLiteral("Tippzahlen ist \"Feld\" und/oder Reihen-Nr. vorangestellt "), mitte);
  cbPlus_->setObjectName(QStringLiteral("cbPlus"));
  // Passed to TextfeldBereinigen on transfer to say whether lines carry a "Feld" label or row
  // number in front of the numbers.
  cbPlus_->setChecked(true);
  fuss->addWidget(cbPlus_);
  auto* uebertragen = Knopf(QStringLiteral("BUebertragen"), QStringLiteral("start"), QStringLiteral("Reihen in Tabelle übertragen"), mitte);
  connect(uebertragen, &QPushButton::clicked, this, &TFEingabe::UebertragenClick);
  HauptknopfSetzen(this, uebertragen);  // Return outside the text field
  fuss->addWidget(uebertragen, 0, Qt::AlignRight);
  v->addLayout(fuss);
  return mitte;
}

QWidget* TFEingabe::RechterTeil() {
  auto* rechts = new QWidget;
  auto* v = new QVBoxLayout(rechts);
  v->setContentsMargins(0, 0, 0, 0);
  auto* knoepfe = new QVBoxLayout;
  auto* speichern = Knopf(QStringLiteral("BSave"), QStringLiteral("speichern"), QStringLiteral("Als Tippschein s&peichern..."), rechts);
  connect(speichern, &QPushButton::clicked, this, &TFEingabe::BSaveClick);
  knoepfe->addWidget(speichern);
  auto* loeschen = Knopf(QStringLiteral("BReihenLoeschen"), QStringLiteral("loeschen"), QStringLiteral("Reihen löschen"), rechts);
  connect(loeschen, &QPushButton::clicked, this, &TFEingabe::ReihenLoeschenClick);
  knoepfe->addWidget(loeschen);
  v->addLayout(knoepfe);
  lDatei_ = Beschriftung(QString(), rechts, false, true);
  lDatei_->setObjectName(QStringLiteral("LDatei"));
  v->addWidget(lDatei_);
  auto* anteile = new QGroupBox(QStringLiteral("Tippschein-Anteile"), rechts);
  auto* av = new QVBoxLayout(anteile);
  auto* ah = new QHBoxLayout;
  ah->addWidget(new QLabel(QStringLiteral("gesamt:"), anteile));
  // Both share fields start at 1, matching the hint below them.
  eAntGes_ = ZiffernFeld(QStringLiteral("EAntGes"), QStringLiteral("1"), 4, 44, anteile);
  ah->addWidget(eAntGes_);
  ah->addWidget(new QLabel(QStringLiteral("meine:"), anteile));
  eAntmeine_ = ZiffernFeld(QStringLiteral("EAntmeine"), QStringLiteral("1"), 4, 44, anteile);
  ah->addWidget(eAntmeine_);
  ah->addStretch(1);
  av->addLayout(ah);
  av->addWidget(new QLabel(QStringLiteral("(wenn keine TG, dann 1 und 1)"), anteile));
  v->addWidget(anteile);
  g1_ = new TabellenAnsicht(rechts);
  g1_->setObjectName(QStringLiteral("G1"));
  g1_->setAccessibleName(QStringLiteral("Reihen des Tippscheins"));
  g1Daten_.mindestens = 49;  // an empty table of rows to begin with
  g1Daten_.bild = FettAufWeiss;
  // The number column of the ticket table uses this sample text, as the file table's first column
  // does with its own muster entry.
  g1Daten_.nummernMuster = QStringLiteral("99999");
  Einrichten(g1_, g1Daten_, 44, 36);
  v->addWidget(g1_, 1);
  auto* fuss = new QVBoxLayout;
  auto* csv = Knopf(QStringLiteral("BCsvSave"), QStringLiteral("export"), QStringLiteral("Im &CSV-Format speichern..."), rechts);
  connect(csv, &QPushButton::clicked, this, &TFEingabe::BCsvSaveClick);
  fuss->addWidget(csv);
  auto* excel = Knopf(QStringLiteral("BExcelExport"), QStringLiteral("tabelle"), QStringLiteral("Excel- Export"), rechts);
  connect(excel, &QPushButton::clicked, this, &TFEingabe::BExcelExportClick);
  fuss->addWidget(excel);
  v->addLayout(fuss);
  return rechts;
}

// Returns the label text, not a fresh count.
QString TFEingabe::Zeilenzahl() const { return zeilen_->text(); }
QString TFEingabe::Vorschau() const { return vorschau_->text(); }

// For "1,2,3,4,5\n6,7,8,9,10" there is one line break, so 1 + 1 = 2; with one more trailing break
// the count is 2 + 1 and the decrement brings it back to 2.
void TFEingabe::ZeilenZaehlen() {
  // Lines as the player counts them: none for an empty field, a final line break opens no line.
  const QString text = m1_->toPlainText();
  qsizetype n = text.isEmpty() ? 0 : text.count(QLatin1Char('\n')) + 1;
  if (text.endsWith(QLatin1Char('\n'))) --n;
  zeilen_->setText(QString::number(n));
}

void TFEingabe::TextfeldLoeschenClick() {
  m1_->clear();
  // The label is set to 0 here as well as by the textChanged path through ZeilenZaehlen.
  zeilen_->setText(QStringLiteral("0"));
}

// The cursor goes to the end first, so keys always append wherever the player had clicked. The
// last line is the text after the last break, or the whole text when there is none, since
// lastIndexOf gives -1. With "1,2,3,4," the split yields five parts, the last one empty, so the
// number is followed by a line break; on an empty field the split yields one part and the number
// gets a comma.
void TFEingabe::BLot50EUrClick(int n) {
  m1_->moveCursor(QTextCursor::End);
  const QString text = m1_->toPlainText();
  const QString letzte = text.mid(text.lastIndexOf(QLatin1Char('\n')) + 1);
  const bool voll = letzte.split(QLatin1Char(',')).size() == 5;
  m1_->insertPlainText(QString::number(n) + (voll ? QStringLiteral("\n") : QStringLiteral(",")));
  m1_->ensureCursorVisible();
}

void TFEingabe::UebertragenClick() {
  if (m1_->toPlainText().isEmpty()) {
    Fehler(QStringLiteral("Das Textfeld ist leer. Es gibt nichts zu übertragen.") + CRCR + QStringLiteral("Ich breche erst einmal ab."),
           this);
    return;
  }
  QStringList zeilen = m1_->toPlainText().split(QLatin1Char('\n'));
  // The field is hidden while its lines are cleaned, and shown only if a question about spaces
  // comes up.
  m1_->hide();
  // The callback first puts the current state of the lines into the field so the question refers
  // to visible text, then maps Ja to true, Nein to false and cancel to no value.
  TextfeldBereinigen(zeilen, cbPlus_->isChecked(), [this, &zeilen]() -> std::optional<bool> {
    // The player sees the text the question is about.
    m1_->setPlainText(zeilen.join(QLatin1Char('\n')));
    m1_->show();
    const Antwort a = FrageMitAbbrechen(LeerzeichenFrage(), this);
    if (a == Antwort::Ja) return true;
    if (a == Antwort::Nein) return false;
    return std::nullopt;
  });
  // The cleaned lines go back into the field whatever the outcome, so the player sees what was
  // parsed.
  m1_->setPlainText(zeilen.join(QLatin1Char('\n')));
  m1_->show();
  const Reihenimport import = ReihenAusText(zeilen);
  // With a message nothing is transferred and the ticket table stays as it was.
  if (import.meldung) {
    Melden(*import.meldung, this);
    return;
  }
  // Overwritten from row 1 on, or appended after the last row; each row ascending.
  if (rg1a_->isChecked()) g1Daten_.reihen.clear();
  for (const Reihe& reihe : import.reihen) g1Daten_.reihen.push_back(Reihe::AusMaske(reihe.AlsMaske()));
  // Resetting both counts drops the padding of empty numbered rows from the start or from "Reihen
  // löschen", so the table shows just the rows.
  g1Daten_.mindestens = g1Daten_.nummeriert = 0;
  g1_->Neu();
}

void TFEingabe::ReihenLoeschenClick() {
  // The rows go; the table keeps its length and its row numbers, empty.
  g1Daten_.mindestens = g1Daten_.nummeriert = g1Daten_.Zeilen() - 1;
  g1Daten_.reihen.clear();
  g1_->Neu();
}

void TFEingabe::BSaveClick() {
  // The share fields go in with the rows, and lDatei_ is handed over so the saved file's name can
  // be shown.
  TippscheinSpeichernKlick(g1Daten_.reihen, QStringLiteral("Als Spielschein speichern..."), eAntGes_, eAntmeine_, lDatei_, this);
}

void TFEingabe::BCsvSaveClick() { CsvSpeichernKlick(g1Daten_.reihen, lDatei_, this); }

void TFEingabe::BExcelExportClick() { ExcelExportKlick(g1Daten_.reihen, this); }

// The common end of every file reader: show the file name, redraw the table and detect the number
// columns anew.
void TFEingabe::DateiGelesen(const QString& pfad) {
  lDatei2_->setText(QFileInfo(pfad).fileName());
  g2_->Neu();
  BereichErkennen();
}

void TFEingabe::BereichErkennen() {
  const Zahlenbereich b = ZahlenbereichErkennen(g2Daten_);
  // The blockers stop the refill from calling BereichZeigen for each intermediate state; it runs
  // once at the end.
  const QSignalBlocker s1(ersteSpalte_), s2(kopfzeile_);
  ersteSpalte_->clear();
  // Every column from which five columns follow, by its letter as the spreadsheet names it.
  for (int s = 1; s + 4 < std::max(6, g2Daten_.Spalten()); ++s) ersteSpalte_->addItem(CellRef(1, s).chopped(1), s);
  // Items begin at column 1, so column c sits at index c − 1; a detected column below 1 falls back
  // to the first item.
  ersteSpalte_->setCurrentIndex(std::max(0, b.ersteSpalte - 1));
  kopfzeile_->setChecked(b.kopfzeile);
  BereichZeigen();
}

Zahlenbereich TFEingabe::Bereich() const {
  Zahlenbereich b;
  // An empty box yields 0 from toInt, so the range then starts at column 1.
  b.ersteSpalte = std::max(1, ersteSpalte_->currentData().toInt());
  b.kopfzeile = kopfzeile_->isChecked();
  return b;
}

void TFEingabe::BereichZeigen() {
  // Only the first three rows are read for the preview.
  const QStringList erste = ReihenAusRaster(g2Daten_, Bereich(), 3);
  // Rows that are nothing but commas come from empty cells; then, as with no rows, the preview
  // stays blank.
  vorschau_->setText(erste.isEmpty() || erste.join(QString()).remove(QLatin1Char(',')).isEmpty()
                         ? QString()
                         : QStringLiteral("So werden die ersten Reihen gelesen: %1 …").arg(erste.join(QStringLiteral("  ·  "))));
}

void TFEingabe::BScheinOeffnenClick() {
  // Several files may be marked; only the first is read, checked as every ticket is.
  const QStringList dateien = DateiDialoge().Oeffnen(TippscheinOeffnenDialog(true), this);
  // A cancelled dialog returns no files and nothing changes.
  if (dateien.isEmpty()) return;
  Arbeitsstand stand;
  // The ticket is read by ImHintergrund with the stand passed along, so the read can be cancelled.
  const Reihenladung l = ImHintergrund<Reihenladung>(this, NurText(QStringLiteral("Der Tippschein wird gelesen …")), stand,
                                                     [&] { return ReihenLaden(dateien.front(), &stand); });
  if (l.abgebrochen) return;  // the table stays as it was
  if (!l.ok()) {
    Fehler(l.fehler, this);
    return;
  }
  // The file table shows the rows; an empty ticket leaves the share fields as they were.
  const Schein& schein = *l.schein;
  // The table is emptied and narrowed to the row number plus five numbers, with one table row per
  // ticket row beyond row 0.
  g2Daten_.DatenLeeren();
  g2Daten_.SetzeSpalten(6);  // a spreadsheet may have widened the file table
  g2Daten_.SetzeZeilen(static_cast<int>(schein.reihen.size()) + 1);
  int z = 0;
  for (const Reihe& r : schein.reihen) {
    ++z;
    // Column 0 holds the running row number from 1, columns 1 to ZahlenJeReihe the row's numbers.
    g2Daten_.SetzeZelle(z, 0, QString::number(z));
    for (int i = 0; i < ZahlenJeReihe; ++i) g2Daten_.SetzeZelle(z, i + 1, QString::number(r[i]));
  }
  if (!schein.reihen.empty()) {
    eAntGes_->setText(QString::number(schein.antGes));
    eAntmeine_->setText(QString::number(schein.antMeine));
  }
  g2_->Neu();
  // DateiGelesen runs after the table is filled, so detection sees the new rows.
  DateiGelesen(dateien.front());
  // The hint comes last, over a window that already shows the read rows.
  if (const QString hinweis = l.Hinweis(); !hinweis.isEmpty()) Warnung(hinweis, this);
}

void TFEingabe::BCsvOeffnenClick() {
  DateiDialog d;
  d.titel = QStringLiteral("CSV-Datei einlesen");
  d.filter = QStringLiteral("CSV-Datei|*.csv");
  d.standardEndung = QStringLiteral("csv");
  const QStringList dateien = DateiDialoge().Oeffnen(d, this);
  if (dateien.isEmpty()) return;
  // The CSV is read into a copy, so a cancel leaves the file table untouched.
  Tabelle neu = g2Daten_;
  neu.SetzeSpalten(6);
  Arbeitsstand stand;
  const Ergebnis e = ImHintergrund<Ergebnis>(this, NurText(QStringLiteral("Die CSV-Datei wird gelesen …")), stand, [&] {
    Ergebnis fehler;
    CsvLesen(neu, dateien.front(), &fehler, &stand);
    return fehler;
  });
  if (e.abgebrochen) return;
  // Unless cancelled, the copy replaces the table even when ErgebnisMelden then reports an error;
  // name and range are refreshed only when it returns true.
  g2Daten_ = std::move(neu);
  g2_->Neu();
  if (ErgebnisMelden(e, this)) DateiGelesen(dateien.front());
}

void TFEingabe::BExcelImportClick() {
  DateiDialog d;
  d.titel = QStringLiteral("Excel-Tabelle einlesen");
  d.filter = QStringLiteral("Excel-Datei|*.xl*|OpenDocument-Tabelle|*.ods");
  // The dialog starts in the program's data folder.
  d.startOrdner = Werte().datenOrdner;
  const QStringList dateien = DateiDialoge().Oeffnen(d, this);
  if (dateien.isEmpty()) return;
  // The file is read in the reader process; the window stays painted and the player may cancel.
  const Blatteinlesen gelesen = BlattImHintergrundEinlesen(dateien.front(), this);
  if (gelesen.abgebrochen) return;
  if (gelesen.blatt) {
    // Only a read sheet replaces the table; otherwise the error names the file and the reader's
    // reason.
    BlattInTabelle(*gelesen.blatt, g2Daten_);
    g2_->Neu();
  } else {
    Fehler(ImportFehler(dateien.front(), gelesen.grund), this);
  }
  // Runs in both branches, so the file label names the file even after a failed read.
  DateiGelesen(dateien.front());
}

void TFEingabe::InsTextfeldClick() {
  // An empty file table stops here, with TabelleLeer given the word for the intended action.
  if (TabelleLeer(g2Daten_, QStringLiteral("übertragen"), this)) return;
  // The five numbers from the chosen column on, the header row left out.
  const QStringList zeilen = ReihenAusRaster(g2Daten_, Bereich());
  // New last lines; the lines already in the field stay in front.
  QString text = m1_->toPlainText();
  // A line break is added only if the field ends mid-line, so the first new row never joins the
  // last existing one.
  if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n'))) text += QLatin1Char('\n');
  // setPlainText also updates the line count through textChanged.
  m1_->setPlainText(text + zeilen.join(QLatin1Char('\n')));
  m1_->moveCursor(QTextCursor::End);
}

bool TFEingabe::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (objekt == m1_ && ereignis->type() == QEvent::KeyPress) {
    const auto* taste = static_cast<QKeyEvent*>(ereignis);
    QTextCursor cursor = m1_->textCursor();
    // Only a plain comma typed at the end of a line, with nothing selected, is checked.
    if (taste->text() == QLatin1String(",") && !cursor.hasSelection() && cursor.atBlockEnd()) {
      static const QRegularExpression fuenf(QStringLiteral("^\\s*\\d+(\\s*,\\s*\\d+){4}\\s*$"));
      // The pattern allows spaces around numbers and commas, so "3, 7,12,20,41" counts as a full
      // row: the comma is swallowed and a line break inserted instead. Keypad input goes through
      // BLot50EUrClick and never reaches this filter.
      if (fuenf.match(cursor.block().text()).hasMatch()) {
        m1_->insertPlainText(QStringLiteral("\n"));
        return true;
      }
    }
  }
  // All other events take the normal path.
  return QMainWindow::eventFilter(objekt, ereignis);
}

void TFEingabe::showEvent(QShowEvent* ereignis) {
  QMainWindow::showEvent(ereignis);
  // Opened (Ctrl+N): the rows are typed at once, in the text field.
  if (!ereignis->spontaneous())
    QTimer::singleShot(0, m1_, [this] {
      activateWindow();
      m1_->setFocus(Qt::OtherFocusReason);
    });
  const Einstellungen e;
  // Without stored settings the defaults from construction stay.
  if (!e.Existiert()) return;
  if (Schluessel::Ueberschreiben.Lesen(e)) rg1a_->setChecked(true);
  // Checked after the overwrite key, so appending wins if both keys are set, the two buttons being
  // exclusive.
  if (Schluessel::Anhaengen.Lesen(e)) rg1b_->setChecked(true);
  schrift_->setValue(Schluessel::Schriftgroesse.Lesen(e));
}

void TFEingabe::closeEvent(QCloseEvent* ereignis) {
  // All three values go into the section of the Ueberschreiben key in one write, and a failed
  // write is reported by ErgebnisMelden.
  ErgebnisMelden(Einstellungen().Schreiben(Schluessel::Ueberschreiben.Sektion(), {Schluessel::Ueberschreiben.Wert(rg1a_->isChecked()),
                                                                                  Schluessel::Anhaengen.Wert(rg1b_->isChecked()),
                                                                                  Schluessel::Schriftgroesse.Wert(schrift_->value())}),
                 this);
  // The close is accepted whether or not the write succeeded.
  ereignis->accept();  // the window is only hidden; it lives for the whole run
}
