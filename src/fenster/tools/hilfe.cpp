/*
 * Provides the help window and the help service that opens it. A help engine keeps its collection
 * file in the program's cache folder and registers the help file again whenever the path on record
 * differs. A text browser renders the pages and reads qthelp addresses through the engine. Beside
 * the browser sit a contents tree, which follows the page shown and opens the page of an entry
 * selected in it, and a search tab. The search reads every HTML page of the namespace once as
 * plain text and ranks the pages by how often the word occurs. The service object creates the
 * window on first request and builds a new one after the old one has been destroyed.
 */
#include "hilfe.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/programmwerte.h"
#include "ui/aktionen.h"
#include "ui/fenstergroesse.h"
#include "ui/skin.h"

namespace {
const QString Namensraum = QStringLiteral("de.kelvaro.hilfe");

QUrl ThemaUrl(int thema) { return QUrl(QStringLiteral("qthelp://%1/doc/t%2.html").arg(Namensraum).arg(thema)); }

// Shows the pages of the help collection.
class HilfeBrowser : public QTextBrowser {
 public:
  HilfeBrowser(QHelpEngine* engine, QWidget* eltern) : QTextBrowser(eltern), engine_(engine) {}
  // Only qthelp addresses are served by the engine, so pages and their images inside the
  // collection resolve through it. Any other scheme uses QTextBrowser's own loading.
  QVariant loadResource(int typ, const QUrl& adresse) override {
    if (adresse.scheme() == QLatin1String("qthelp")) return engine_->fileData(adresse);
    return QTextBrowser::loadResource(typ, adresse);
  }

 private:
  QHelpEngine* engine_;
};

class QtHilfe : public HilfeDienst {
 public:
  void ThemaZeigen(int thema) override { Fenster()->Thema(thema); }
  void InhaltZeigen() override { Fenster()->Thema(Thema::Start); }
  void SucheZeigen() override { Fenster()->Suche(); }

 private:
  // QPointer turns null when the window is deleted, so the next request after that builds a new
  // window.
  HilfeFenster* Fenster() {
    if (!fenster_) fenster_ = new HilfeFenster;
    return fenster_;
  }
  QPointer<HilfeFenster> fenster_;
};

// There is one static instance. HilfeFensterAnmelden hands its address to the help service, and it
// lives for the whole program.
QtHilfe qtHilfe;
}  // namespace

HilfeFenster::HilfeFenster() {
  setObjectName(QStringLiteral("FHilfe"));
  setWindowTitle(Werte().titel + QStringLiteral(" – Hilfe"));
  // The collection is the program's own cache; the help file itself lies beside the program.
  const QString ordner = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  // The cache folder may not exist on first start, and the engine creates its collection file
  // inside it.
  QDir().mkpath(ordner);
  engine_ = new QHelpEngine(ordner + QStringLiteral("/kelvaro-hilfe.qhc"), this);
  // The engine must be writable so that setupData can create the collection and
  // registerDocumentation can add to it.
  engine_->setReadOnly(false);
  engine_->setUsesFilterEngine(false);  // with the filter engine and no filter set, the search finds nothing
  engine_->setupData();
  const QString datei = Werte().hilfeDatei;
  if (QFileInfo::exists(datei)) {
    const QString ns = QHelpEngineCore::namespaceName(datei);
    // The file is re-registered only when the recorded path differs, so an unchanged setup reuses
    // the cached collection. The old entry under the same namespace is dropped first, because
    // registering a namespace that is already present fails.
    if (engine_->documentationFileName(ns) != QFileInfo(datei).absoluteFilePath()) {
      engine_->unregisterDocumentation(ns);
      engine_->registerDocumentation(datei);
    }
  }
  browser_ = new HilfeBrowser(engine_, this);
  browser_->setObjectName(QStringLiteral("Seite"));
  browser_->setAccessibleName(QStringLiteral("Hilfeseite"));
  reiter_ = new QTabWidget(this);
  reiter_->setObjectName(QStringLiteral("Reiter"));
  QHelpContentWidget* inhalt = engine_->contentWidget();
  inhalt->setAccessibleName(QStringLiteral("Inhalt der Hilfe"));
  reiter_->addTab(inhalt, QStringLiteral("Inhalt"));
  // The search finds a word also inside longer ones ("Gewinn" in "Höchstgewinn"), as the player
  // types it.
  auto* suche = new QWidget(reiter_);
  auto* sv = new QVBoxLayout(suche);
  auto* suchZeile = new QHBoxLayout;
  auto* lSuche = new QLabel(QStringLiteral("&Suchen nach:"), suche);
  suchfeld_ = new QLineEdit(suche);
  suchfeld_->setObjectName(QStringLiteral("ESuche"));
  suchfeld_->setClearButtonEnabled(true);
  lSuche->setBuddy(suchfeld_);
  suchZeile->addWidget(lSuche);
  suchZeile->addWidget(suchfeld_, 1);
  sv->addLayout(suchZeile);
  treffer_ = new QListWidget(suche);
  treffer_->setObjectName(QStringLiteral("LTreffer"));
  treffer_->setAccessibleName(QStringLiteral("Gefundene Seiten"));
  sv->addWidget(treffer_, 1);
  reiter_->addTab(suche, QStringLiteral("Suche"));
  // Every keystroke runs a new search.
  connect(suchfeld_, &QLineEdit::textChanged, this, [this](const QString& t) { Suchen(t); });
  connect(suchfeld_, &QLineEdit::returnPressed, this, [this] {
    // Enter opens the first hit. When nothing matched, that item is the "Nichts gefunden." line,
    // which has no url, so TrefferZeigen does nothing.
    if (treffer_->count() > 0) TrefferZeigen(treffer_->item(0));
  });
  connect(treffer_, &QListWidget::itemActivated, this, &HilfeFenster::TrefferZeigen);
  // Both activation (Enter, double-click) and a single click open a hit.
  connect(treffer_, &QListWidget::itemClicked, this, &HilfeFenster::TrefferZeigen);
  // The contents tree follows the page shown, also once it is built after the page.
  connect(engine_->contentModel(), &QHelpContentModel::contentsCreated, inhalt, [this, inhalt] {
    inhalt->expandAll();
    // The browser may already show a page before the tree exists, so the tree is moved to it once
    // it is built.
    InhaltFolgen(browser_->source());
  });
  // The signal comes before source() has the new address: the address it carries counts.
  connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl& seite) { InhaltFolgen(seite); });
  connect(inhalt, &QHelpContentWidget::linkActivated, browser_, [this](const QUrl& u) { browser_->setSource(u); });
  // A single click or an arrow key on an entry opens its page, as in Qt Assistant.
  connect(inhalt->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& eintrag) {
    // The page is set only when it differs from the one shown. This guard keeps this handler and
    // InhaltFolgen, which moves the current entry when the page changes, from triggering each
    // other without end.
    if (const QHelpContentItem* punkt = engine_->contentModel()->contentItemAt(eintrag))
      if (punkt->url().isValid() && punkt->url() != browser_->source()) browser_->setSource(punkt->url());
  });
  auto* teiler = new QSplitter(this);
  teiler->addWidget(reiter_);
  teiler->addWidget(browser_);
  // Only the browser grows with the window; 230 and 630 pixels are the starting split.
  teiler->setStretchFactor(1, 1);
  teiler->setSizes({230, 630});
  setCentralWidget(teiler);
  Aktionen::Lokal(AktionsId::Schliessen, this);  // Escape closes it, as every window
  FensterGroesseSetzen(this, QSize(860, 600));
}

void HilfeFenster::Thema(int thema) {
  // Index 0 is the contents tab, so the tree, which follows the page, shows where the topic sits.
  browser_->setSource(ThemaUrl(thema));
  reiter_->setCurrentIndex(0);
  Zeigen();
}

void HilfeFenster::Suche() {
  // A new search: the field empty, ready for the player's words.
  suchfeld_->clear();
  // Index 1 is the search tab.
  reiter_->setCurrentIndex(1);
  Zeigen();
  suchfeld_->setFocus();
}

const std::vector<HilfeFenster::Seitentext>& HilfeFenster::Seiten() {
  // The pages are read on the first call and cached in seiten_. If the namespace has no HTML files
  // the vector stays empty and is read again on every call.
  if (!seiten_.empty()) return seiten_;
  static const QRegularExpression titel(QStringLiteral("<title>(.*)</title>"), QRegularExpression::CaseInsensitiveOption);
  for (const QUrl& url : engine_->files(Namensraum, QString(), QStringLiteral("html"))) {
    const QString html = QString::fromUtf8(engine_->fileData(url));
    QTextDocument dokument;
    // Converting through QTextDocument strips the tags, so the search counts only the visible
    // text.
    dokument.setHtml(html);
    // A page without a <title> tag gets an empty title. The pattern's dot does not cross line
    // breaks, so only a title on one line is found.
    seiten_.push_back({url, titel.match(html).captured(1).trimmed(), dokument.toPlainText()});
  }
  return seiten_;
}

QList<QUrl> HilfeFenster::Suchen(const QString& begriff) {
  treffer_->clear();
  QList<QUrl> gefunden;
  const QString wort = begriff.trimmed();
  // Blank or whitespace-only input leaves the list empty and returns no hits, without the "Nichts
  // gefunden." line.
  if (wort.isEmpty()) return gefunden;
  struct Fund {
    const Seitentext* seite;
    qsizetype anzahl;
  };
  std::vector<Fund> funde;
  // Occurrences in the text and the title are added, ignoring case. For example "gewinn" twice in
  // the text and once in the title gives 3.
  for (const Seitentext& s : Seiten())
    if (const qsizetype n = s.text.count(wort, Qt::CaseInsensitive) + s.titel.count(wort, Qt::CaseInsensitive); n > 0)
      funde.push_back({&s, n});
  // stable_sort keeps pages with equal counts in the order Seiten lists them.
  std::stable_sort(funde.begin(), funde.end(), [](const Fund& a, const Fund& b) { return a.anzahl > b.anzahl; });
  for (const Fund& f : funde) {
    // Each hit reads "Title (count)" and carries its url under UserRole for TrefferZeigen.
    auto* eintrag = new QListWidgetItem(QStringLiteral("%1 (%2)").arg(f.seite->titel).arg(f.anzahl), treffer_);
    eintrag->setData(Qt::UserRole, f.seite->url);
    gefunden << f.seite->url;
  }
  if (funde.empty()) new QListWidgetItem(QStringLiteral("Nichts gefunden."), treffer_);
  return gefunden;
}

void HilfeFenster::TrefferZeigen(QListWidgetItem* eintrag) {
  // A null item, or one without a url such as the "Nichts gefunden." line, does nothing.
  const QUrl url = eintrag ? eintrag->data(Qt::UserRole).toUrl() : QUrl();
  if (!url.isValid()) return;
  browser_->setSource(url);
  // The first place of the word on the page, marked.
  browser_->moveCursor(QTextCursor::Start);
  // QTextEdit::find without flags ignores letter case, matching how Suchen counts.
  browser_->find(suchfeld_->text().trimmed());
}

void HilfeFenster::InhaltFolgen(const QUrl& seite) {
  QHelpContentWidget* inhalt = engine_->contentWidget();
  // indexOf returns an invalid index for a page not in the tree, or before the tree is built, and
  // then the selection stays as it is.
  const QModelIndex eintrag = inhalt->indexOf(seite);
  if (!eintrag.isValid()) return;
  // Setting the current entry emits currentChanged, whose handler skips the page already shown.
  inhalt->setCurrentIndex(eintrag);
  inhalt->scrollTo(eintrag);
}

QString HilfeFenster::InhaltEintrag() const {
  const QModelIndex eintrag = engine_->contentWidget()->currentIndex();
  return eintrag.isValid() ? eintrag.data().toString() : QString();
}

QUrl HilfeFenster::Seite() const { return browser_->source(); }
int HilfeFenster::Reiter() const { return reiter_->currentIndex(); }

void HilfeFenster::Zeigen() {
  show();
  // raise and activateWindow bring a window that is already open to the front.
  raise();
  activateWindow();
}

void HilfeFensterAnmelden() { HilfeDienstSetzen(&qtHilfe); }
