// Calendar, about window and the help window with the built help file.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QHelpContentItem>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTextCharFormat>
#include <QTimer>

#include "core/datum.h"
#include "core/programmwerte.h"
#include "core/ziehungen.h"
#include "evaluation/auswertung.h"
#include "testumgebung.h"
#include "tools/hilfe.h"
#include "tools/info.h"
#include "tools/kal.h"
#include "ui/navigation.h"

namespace {
// Each test gets a fresh TFAuswertung, built after the data folder is set up and destroyed before
// the folder is torn down.
class Werkzeuge : public DatenOrdnerTest {
 protected:
  void SetUp() override {
    DatenOrdnerTest::SetUp();
    haupt = std::make_unique<TFAuswertung>();
  }
  void TearDown() override {
    // The calendar and info windows outlive a single trigger, so they are found by object name and
    // deleted before the main window and data folder go; this keeps one test's windows out of the
    // next.
    for (const char* name : {"FKal", "FInfo"}) delete FensterFinden(name);
    haupt.reset();
    DatenOrdnerTest::TearDown();
  }
  std::unique_ptr<TFAuswertung> haupt;
};
}  // namespace

TEST_F(Werkzeuge, KalenderEinFensterMitHeute) {
  // Fixing today at 3 March 2026, a Tuesday, makes both the selected date and the coming draw days
  // predictable.
  HeuteFestlegen([] { return QDate(2026, 3, 3); });
  // Draws on Tuesdays and Fridays until 27.02.2026.
  ZiehungenSchreiben(
      {{"17.02.2026", {1, 2, 3, 4, 5}}, {"20.02.2026", {1, 2, 3, 4, 6}}, {"24.02.2026", {1, 2, 3, 4, 7}}, {"27.02.2026", {1, 2, 3, 4, 8}}});
  // The written history is loaded into the shared draw list before the calendar opens, so the past
  // draw days are known when the calendar is built.
  ASSERT_TRUE(Ziehungen().NeuLaden(Pfad("GZ.535")).ok());
  Ausloesen(AktionsId::Kalender);
  auto* kal = qobject_cast<TFKal*>(FensterFinden("FKal"));
  ASSERT_TRUE(kal);
  QCalendarWidget* k = kal->Kalender();
  EXPECT_EQ(k->selectedDate(), QDate(2026, 3, 3));
  EXPECT_EQ(k->monthShown(), 3);
  EXPECT_EQ(k->firstDayOfWeek(), Qt::Monday);  // the German week
  EXPECT_EQ(k->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
  EXPECT_EQ(k->weekdayTextFormat(Qt::Wednesday).fontWeight(), QFont::Bold);
  // The draw days: past draws in one colour, the coming Tuesdays and Fridays in another.
  k->setCurrentPage(2026, 2);
  // 24 February is a stored draw and gets the past colour; 25 February, a Wednesday, does not.
  EXPECT_EQ(k->dateTextFormat(QDate(2026, 2, 24)).background().color(), TFKal::Gezogen());
  EXPECT_NE(k->dateTextFormat(QDate(2026, 2, 25)).background().color(), TFKal::Gezogen());
  k->setCurrentPage(2026, 3);
  // 6 March (Friday) and 10 March (Tuesday) come after today and get the coming colour; 11 March,
  // a Wednesday, does not.
  EXPECT_EQ(k->dateTextFormat(QDate(2026, 3, 6)).background().color(), TFKal::Kommend());
  EXPECT_EQ(k->dateTextFormat(QDate(2026, 3, 10)).background().color(), TFKal::Kommend());
  EXPECT_NE(k->dateTextFormat(QDate(2026, 3, 11)).background().color(), TFKal::Kommend());
  // With March shown, February's mark is either cleared or no longer the past colour, so marks
  // hold only for the page on display.
  EXPECT_TRUE(k->dateTextFormat(QDate(2026, 2, 24)).background().style() == Qt::NoBrush ||
              k->dateTextFormat(QDate(2026, 2, 24)).background().color() != TFKal::Gezogen());  // another month: marks go
  // Triggering the action again while the window is minimized must bring back the same window in a
  // normal state.
  kal->showMinimized();
  Ausloesen(AktionsId::Kalender);
  EXPECT_EQ(FensterFinden("FKal"), kal);  // one window
  EXPECT_FALSE(kal->windowState() & Qt::WindowMinimized);
  // The footer's last button is the close button; it only hides the window, so the next trigger
  // finds the same object again.
  QTest::mouseClick(kal->findChild<QWidget*>("Fussleiste")->findChildren<QAbstractButton*>().last(), Qt::LeftButton);
  EXPECT_FALSE(kal->isVisible());  // "Schließen" hides
  Ausloesen(AktionsId::Kalender);
  EXPECT_EQ(FensterFinden("FKal"), kal);
}

TEST_F(Werkzeuge, InfoNenntDieLizenzen) {
  const QString text = TFInfo::LizenzText();
  for (const char* teil : {"Qt 6", "GNU LGPL 3.0", "Qt Charts", "GNU GPL 3.0", "libcurl", "libjpeg-turbo", "libxlsxwriter", "zlib",
                           "SimpleIni", "Boost.Math", "Breeze"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(teil))) << teil;
  Ausloesen(AktionsId::Info);
  auto* info = FensterFinden("FInfo");
  ASSERT_TRUE(info);
  bool gezeigt = false;
  // The licence dialog is modal and blocks inside the click. A zero-delay timer queued before the
  // click runs inside the dialog's event loop, notes whether the active modal widget is FLizenzen,
  // and closes it so the click can return.
  QTimer::singleShot(0, [&] {
    auto* dialog = QApplication::activeModalWidget();
    gezeigt = dialog && dialog->objectName() == QLatin1String("FLizenzen");
    if (dialog) dialog->close();
  });
  QTest::mouseClick(info->findChild<QAbstractButton*>("BLizenzen"), Qt::LeftButton);
  EXPECT_TRUE(gezeigt);
}

TEST_F(Werkzeuge, InfoFensterUndMail) {
  Ausloesen(AktionsId::Info);
  // QPointer turns null once the window is destroyed, and the final check relies on that.
  QPointer<TFInfo> info = qobject_cast<TFInfo*>(FensterFinden("FInfo"));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->windowTitle(), QStringLiteral("Kelvaro"));
  EXPECT_EQ(info->findChild<QLabel*>("LVersion")->text(), QStringLiteral("Version 1.2.2.1"));
  QLabel* mail = info->findChild<QLabel*>("LEMail");
  EXPECT_TRUE(mail->font().underline());
  EXPECT_EQ(mail->cursor().shape(), Qt::PointingHandCursor);
  // A click on the underlined label passes a mailto URL with a subject to the platform layer, and
  // plattform.geoeffnet records it.
  QTest::mouseClick(mail, Qt::LeftButton);
  EXPECT_EQ(plattform.geoeffnet, QStringList{"mailto:info@kelvaro.example?subject=Kelvaro"});
  info->close();
  // Flushing deferred deletes makes the destruction that closing schedules happen now, before the
  // QPointer is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(info.isNull());  // closing destroys
}

TEST_F(Werkzeuge, HilfeThemaInhaltUndSuche) {
  Werte().hilfeDatei = QStringLiteral(HILFEDATEI);
  HilfeFenster hilfe;
  // A topic number maps to page t<number>.html in the help namespace, so 1020 gives t1020.html.
  hilfe.Thema(1020);
  EXPECT_EQ(hilfe.Seite(), QUrl("qthelp://de.kelvaro.hilfe/doc/t1020.html"));
  EXPECT_TRUE(hilfe.Engine()->fileData(hilfe.Seite()).contains("Das Hauptfenster"));
  for (int thema : {1010, 1020, 1030, 1050, 1060, 1080, 1090, 1100, 1110, 1120, 1130})
    EXPECT_FALSE(hilfe.Engine()->fileData(QUrl(QStringLiteral("qthelp://de.kelvaro.hilfe/doc/t%1.html").arg(thema))).isEmpty()) << thema;
  // The contents tree follows the page: the topic's entry is selected once the tree is built.
  QTRY_COMPARE_WITH_TIMEOUT(hilfe.InhaltEintrag(), QStringLiteral("Das Hauptfenster"), 20000);
  hilfe.Thema(1130);
  EXPECT_EQ(hilfe.InhaltEintrag(), QStringLiteral("Der Zufallsgenerator"));
  // An arrow key in the contents opens the next entry's page at once, as a click does.
  auto* inhalt = hilfe.Engine()->contentWidget();
  const QUrl vorher = hilfe.Seite();
  inhalt->setFocus();
  // Key_Up moves from the entry for 1130 to the one above it, and the page must follow without a
  // click.
  QTest::keyClick(inhalt, Qt::Key_Up);
  EXPECT_NE(hilfe.Seite(), vorher);
  EXPECT_EQ(hilfe.Seite(), hilfe.Engine()->contentModel()->contentItemAt(inhalt->currentIndex())->url());
  hilfe.Thema(1130);
  hilfe.Suchfeld()->setText(QStringLiteral("alte Suche"));
  // Suche switches to the search tab (index 1) and empties the field, even if old text was in it.
  hilfe.Suche();
  EXPECT_EQ(hilfe.Reiter(), 1);
  EXPECT_TRUE(hilfe.Suchfeld()->text().isEmpty());  // a new search starts empty
  // The search finds words as the player types them, also inside longer words: "gewinn" finds the
  // page that only speaks of the "Höchstgewinn".
  QTest::keyClicks(hilfe.Suchfeld(), QStringLiteral("Quotenkiller"));
  EXPECT_TRUE(hilfe.Suchen(QStringLiteral("Quotenkiller")).contains(QUrl("qthelp://de.kelvaro.hilfe/doc/t1130.html")));
  EXPECT_GT(hilfe.Treffer()->count(), 0);
  const QList<QUrl> gewinn = hilfe.Suchen(QStringLiteral("gewinn"));
  // Every page found for "Höchstgewinn" must also be found for "gewinn", which shows matching
  // inside words; the next line keeps this check from passing on an empty list.
  for (const QUrl& u : hilfe.Suchen(QStringLiteral("Höchstgewinn"))) EXPECT_TRUE(gewinn.contains(u)) << u.toString().toStdString();
  EXPECT_FALSE(hilfe.Suchen(QStringLiteral("Höchstgewinn")).isEmpty());
  EXPECT_TRUE(hilfe.Suchen(QStringLiteral("Xylophon")).isEmpty());
  // A search with no hits puts a message row first in the result list.
  EXPECT_EQ(hilfe.Treffer()->item(0)->text(), QStringLiteral("Nichts gefunden."));
}
