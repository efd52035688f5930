/*
 * Builds the about window: a fixed-size window whose background is an SVG image drawn in
 * paintEvent. Over it are laid the version, a contact panel with a clickable mail address, and
 * buttons for the licences and for closing. The window deletes itself when closed. The licence
 * button opens a modal dialog with the HTML table from LizenzText. The mail label passes a mailto
 * address to the platform layer.
 */
#include "info.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "core/programmwerte.h"
#include "platform/plattform.h"
#include "ui/aktionen.h"
#include "ui/fenstergroesse.h"
#include "ui/hilfedienst.h"
#include "ui/navigation.h"
#include "ui/skin.h"

namespace {
// A label that reports a click.
class KlickLabel : public QLabel {
 public:
  KlickLabel(const QString& text, QWidget* eltern, std::function<void()> klick) : QLabel(text, eltern), klick_(std::move(klick)) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    // It fires only when the left button is released inside the label, so pressing on the address
    // and dragging off it cancels the click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) klick_();
  }

 private:
  std::function<void()> klick_;
};

}  // namespace

QString TFInfo::EMail() { return QStringLiteral("info@kelvaro.example"); }

void TFInfo::Registrieren() {
  FensterArtRegistrieren(QStringLiteral("FInfo"), [] { return new TFInfo; });
}

TFInfo::TFInfo() : QWidget(nullptr, Qt::Window) {
  setObjectName(QStringLiteral("FInfo"));
  // The window is deleted on close rather than merely hidden.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(Werte().titel);
  HilfeThemaSetzen(this, Thema::Zufall);
  Aktionen::Lokal(AktionsId::Schliessen, this);  // Escape closes the window
  setFixedSize(400, 300);

  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(20, 72, 20, 14);
  auto* version = FettesLabel(QStringLiteral("Version ") + Werte().version, this);
  version->setObjectName(QStringLiteral("LVersion"));
  version->setAlignment(Qt::AlignRight);
  v->addWidget(version);
  v->addSpacing(8);

  auto* kontakt = new QFrame(this);
  kontakt->setObjectName(QStringLiteral("PKontakt"));
  kontakt->setFrameShape(QFrame::StyledPanel);
  // The half-transparent white backing (alpha 170 of 255) lies over the background drawn in
  // paintEvent so the contact lines stay readable.
  kontakt->setStyleSheet(QStringLiteral("#PKontakt { background: rgba(255, 255, 255, 170); }"));
  auto* kv = new QVBoxLayout(kontakt);
  kv->setSpacing(2);
  for (const QString& zeile : {QStringLiteral("Kelvaro Software"), QStringLiteral("Lindenallee 12"), QStringLiteral("54321 Sonnenfeld")})
    kv->addWidget(FettesLabel(zeile, kontakt));
  // The label is a child of the panel and so of this window, which means the callback never
  // outlives the window it calls.
  auto* mail = new KlickLabel(EMail(), kontakt, [this] { EMailClick(); });
  mail->setObjectName(QStringLiteral("LEMail"));
  QFont f = mail->font();
  f.setBold(true);
  f.setUnderline(true);
  mail->setFont(f);
  mail->setStyleSheet(QStringLiteral("color: blue;"));
  mail->setCursor(Qt::PointingHandCursor);
  mail->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);  // the hand only over the address
  kv->addWidget(mail);
  kv->addWidget(FettesLabel(QStringLiteral("Telefon 01234 567890"), kontakt));
  kv->addWidget(FettesLabel(QStringLiteral("Fax 01234 567891"), kontakt));
  v->addWidget(kontakt);
  v->addStretch(1);
  auto* knoepfe = new QHBoxLayout;
  auto* lizenzen = new QPushButton(QStringLiteral("&Lizenzen..."), this);
  lizenzen->setObjectName(QStringLiteral("BLizenzen"));
  connect(lizenzen, &QPushButton::clicked, this, &TFInfo::LizenzenClick);
  knoepfe->addWidget(lizenzen);
  knoepfe->addStretch(1);
  auto* schliessen = new QPushButton(QStringLiteral("Schließen"), this);
  schliessen->setObjectName(QStringLiteral("BSchliessen"));
  connect(schliessen, &QPushButton::clicked, this, &QWidget::close);
  knoepfe->addWidget(schliessen);
  v->addLayout(knoepfe);
  AmHauptfensterZentrieren(this);
}

QString TFInfo::LizenzText() {
  // What the program is built from, each with its licence; the data it ships with their source.
  struct Teil {
    const char* name;
    const char* wofuer;
    const char* lizenz;
  };
  // Each entry is a name/purpose/licence triple of UTF-8 literals, static and built once.
  static const Teil teile[] = {
      {"Qt 6 (Core, Gui, Widgets, Svg, Network, Help, PrintSupport, Concurrent)", "Fenster, Texte, Hilfe, Drucken", "GNU LGPL 3.0"},
      {"Qt Charts", "die Diagramme der Statistik", "GNU GPL 3.0"},
      {"libcurl", "die Downloads", "curl-Lizenz (MIT-artig)"},
      {"OpenSSL", "die sichere Verbindung der Downloads (über libcurl)", "Apache-Lizenz 2.0"},
      {"libjpeg-turbo", "die Abbilder als JPEG-Datei", "IJG-Lizenz, BSD 3-Klausel, zlib-Lizenz"},
      {"libxlsxwriter", "der Export als Excel-Tabelle", "BSD 2-Klausel"},
      {"zlib", "das Lesen von .xlsx- und .ods-Dateien", "zlib-Lizenz"},
      {"SimpleIni", "die Einstellungsdatei", "MIT-Lizenz"},
      {"ICU", "die Zeichensätze der Einstellungsdatei", "Unicode-Lizenz"},
      {"Boost.Math", "der Fairness-Test der Statistik", "Boost Software License 1.0"},
      {"Breeze-Symbole (KDE)", "die Symbole der Knöpfe", "GNU LGPL 3.0"},
      {"libsodium", "die Prüfung der Unterschriften heruntergeladener Dateien", "ISC-Lizenz"},
      {"libseccomp", "der abgeschottete Leser fremder Tabellen", "GNU LGPL 2.1"},
      {"La Jolla Covering Repository (Archiv vom 01.03.2026, DOI 10.5281/zenodo.19735294)",
       "die bekannt besten Größen reduzierter Systeme, neben Kelvaros eigenen Systemen gezeigt", "CC BY 4.0"},
  };
  // The table is headed by the program version from Werte().
  QString text =
      QStringLiteral("<p><b>Kelvaro %1</b> verwendet diese Bibliotheken und Daten:</p><table cellspacing=\"0\" cellpadding=\"3\">")
          .arg(Werte().version);
  // Each part becomes one row: the name in bold above its purpose in the first cell, the licence
  // in the second.
  for (const Teil& t : teile)
    text += QStringLiteral("<tr><td><b>%1</b><br>%2</td><td>%3</td></tr>")
                .arg(QString::fromUtf8(t.name), QString::fromUtf8(t.wofuer), QString::fromUtf8(t.lizenz));
  text += QStringLiteral("</table><p>Die Lizenztexte liegen den Paketen Ihres Systems bei (unter /usr/share/doc/).</p>");
  return text;
}

void TFInfo::LizenzenClick() {
  // The dialog lives on the stack. exec blocks until it is closed, and the dialog and its children
  // are destroyed when the method returns.
  QDialog dialog(this);
  dialog.setObjectName(QStringLiteral("FLizenzen"));
  dialog.setWindowTitle(Werte().titel + QStringLiteral(" – Lizenzen"));
  auto* v = new QVBoxLayout(&dialog);
  auto* text = new QTextBrowser(&dialog);
  text->setObjectName(QStringLiteral("TLizenzen"));
  text->setHtml(LizenzText());
  v->addWidget(text);
  auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
  knoepfe->button(QDialogButtonBox::Close)->setText(QStringLiteral("Schließen"));
  // The Close button has the reject role, so rejected ends exec.
  connect(knoepfe, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  v->addWidget(knoepfe);
  FensterGroesseSetzen(&dialog, QSize(520, 420));
  dialog.exec();
}

// The mailto address has the program title as its subject. Opening it is left to the platform's
// UrlOeffnen.
void TFInfo::EMailClick() { System().UrlOeffnen(QUrl(QStringLiteral("mailto:") + EMail() + QStringLiteral("?subject=") + Werte().titel)); }

void TFInfo::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The renderer is static: the SVG resource is loaded on the first paint and shared by every info
  // window. It is scaled to the whole window on each paint.
  static QSvgRenderer bild(QStringLiteral(":/info.svg"));
  bild.render(&p, QRectF(rect()));
}
