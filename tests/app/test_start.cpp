// Start-up, the window registry and the open-by-name rule.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVariantAnimation>

#include "Start.h"
#include "core/programmwerte.h"
#include "core/ziehungen.h"
#include "evaluation/auswertung.h"
#include "programmstart.h"
#include "testumgebung.h"
#include "ui/navigation.h"
#include "ui/skin.h"

// Two windows registered under the same name: FensterFinden returns the one registered later. Both
// are stack objects and go away when the test returns.
TEST(Fensterregister, SuchtExaktUndNeuesteZuerst) {
  QWidget alt, neu;
  FensterRegistrieren(&alt, QStringLiteral("FTest"));
  FensterRegistrieren(&neu, QStringLiteral("FTest"));
  EXPECT_EQ(FensterFinden(QStringLiteral("FTest")), &neu);
  EXPECT_TRUE(FormVorhanden(QStringLiteral("FTest")));
  EXPECT_FALSE(FormVorhanden(QStringLiteral("ftest")));  // names are compared exactly
  EXPECT_FALSE(FormVorhanden(QStringLiteral("FTes")));
}

// The factory counts its calls, so the test can tell a window that was reused from one that was
// built anew. NachNameOeffnen names the window, shows it and returns the existing window while one
// lives under that name.
TEST(Fensterregister, OeffnenNachNameStelltWiederHerUndErzeugtNachDemZerstoeren) {
  int erzeugt = 0;
  auto fabrik = [&]() -> QWidget* {
    ++erzeugt;
    auto* w = new QWidget;
    // With WA_DeleteOnClose, close() destroys the window. That is what lets the test check that
    // the registry forgets a destroyed window and calls the factory again.
    w->setAttribute(Qt::WA_DeleteOnClose);
    return w;
  };
  QPointer<QWidget> w = NachNameOeffnen(QStringLiteral("FWerkzeug"), fabrik);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->objectName(), QStringLiteral("FWerkzeug"));
  EXPECT_TRUE(w->isVisible());
  // Minimizing before the second open checks two things: reopening by name restores and shows the
  // same window, and the factory count stays at one.
  w->showMinimized();
  EXPECT_EQ(NachNameOeffnen(QStringLiteral("FWerkzeug"), fabrik), w.data());
  EXPECT_EQ(erzeugt, 1);
  EXPECT_FALSE(w->windowState() & Qt::WindowMinimized);
  EXPECT_TRUE(w->isVisible());

  w->close();  // destroys itself
  // close() only posts a deferred delete. Without flushing DeferredDelete here, the QPointer would
  // still point at the window and the registry checks would run too early.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
  EXPECT_FALSE(FormVorhanden(QStringLiteral("FWerkzeug")));
  QPointer<QWidget> neu = NachNameOeffnen(QStringLiteral("FWerkzeug"), fabrik);
  EXPECT_EQ(erzeugt, 2);
  // The second window is never closed, so it is deleted by hand and no top-level widget outlives
  // the test.
  delete neu.data();
}

namespace {
// Holds what ProgrammVorbereiten returns. TearDown deletes the start screen, the main window and
// the hidden editor; deleting through a null QPointer does nothing, so a start screen already gone
// after the fade is fine.
class Programmstart : public DatenOrdnerTest {
 protected:
  void TearDown() override {
    delete p.start.data();
    delete p.haupt.data();
    delete FensterFinden(QStringLiteral("FEingabe"));
    DatenOrdnerTest::TearDown();
  }
  // The base folder lies inside the fixture's temporary folder, and ProgrammVorbereiten puts the
  // data folder at base/Kelvaro/, as the next test checks.
  QString Basis() const { return tmp.path() + QStringLiteral("/basis"); }
  QString Daten(const QString& name) const { return Basis() + QStringLiteral("/Kelvaro/") + name; }
  Programm p;
};
}  // namespace

TEST_F(Programmstart, HauptfensterUnsichtbarBisWeiter) {
  // Creating the data folder beforehand makes it an existing folder, which is why the demo ticket
  // checked further down is not written.
  QDir().mkpath(Basis() + QStringLiteral("/Kelvaro"));
  p = ProgrammVorbereiten(QCoreApplication::applicationDirPath(), Basis());
  ASSERT_TRUE(p.start && p.haupt);
  EXPECT_EQ(Werte().datenOrdner, Basis() + QStringLiteral("/Kelvaro/"));
  // The downloads' test file lies in a folder of this run that only the player can enter.
  EXPECT_EQ(Werte().testDatei, PrivaterTempOrdner() + QStringLiteral("tmp.tmp"));
  EXPECT_TRUE(PrivaterTempOrdner().startsWith(QDir::tempPath() + QStringLiteral("/kelvaro-")));
  const QFileDevice::Permissions rechte = QFileInfo(PrivaterTempOrdner()).permissions();
  EXPECT_TRUE(rechte.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
  EXPECT_FALSE(rechte & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                         QFileDevice::WriteOther | QFileDevice::ExeOther));
  EXPECT_EQ(p.start->windowTitle(), QStringLiteral("Kelvaro 1.2.2.1"));
  EXPECT_EQ(p.haupt->windowTitle(), QStringLiteral("Kelvaro 1.2.2.1"));
  EXPECT_TRUE(p.start->isVisible());
  EXPECT_TRUE(p.start->InitializationDone());
  EXPECT_TRUE(p.start->Weiter()->isEnabled());
  // The main window is built at once but stays hidden at opacity 0 until the player presses
  // Weiter.
  EXPECT_EQ(p.haupt->windowOpacity(), 0.0);
  EXPECT_FALSE(p.haupt->isVisible());
  EXPECT_TRUE(FormVorhanden(QStringLiteral("FAuswertung")));
  // The ticket editor exists from the start, hidden; the main window shows it.
  QWidget* editor = FensterFinden(QStringLiteral("FEingabe"));
  ASSERT_TRUE(editor);
  EXPECT_FALSE(editor->isVisible());
  Ausloesen(AktionsId::Eingabe);
  EXPECT_TRUE(editor->isVisible());
  editor->close();
  EXPECT_EQ(FensterFinden(QStringLiteral("FEingabe")), editor);                // closing only hides it
  EXPECT_FALSE(QFile::exists(Daten(QStringLiteral("Demo-Tippschein.vnds"))));  // only for a new folder

  QTest::mouseClick(p.start->Weiter(), Qt::LeftButton);
  // Flushing deferred deletes lets the QPointer see that the start screen was destroyed before the
  // checks run.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(p.start.isNull());  // destroyed after the fade
  EXPECT_TRUE(p.haupt->isVisible());
  EXPECT_EQ(p.haupt->windowOpacity(), 1.0);
}

TEST_F(Programmstart, FehlerBeimErzeugenWirdGemeldetUndDerStartGehtWeiter) {
  QDir().mkpath(Daten(QStringLiteral("GZ.535")));  // unreadable: a folder in the file's place
  p = ProgrammVorbereiten(QCoreApplication::applicationDirPath(), Basis());
  // The unreadable draws file gives exactly one error naming it, yet the start completes with both
  // windows and an empty draws list.
  ASSERT_EQ(meldungen.meldungen.size(), 1u);
  EXPECT_EQ(meldungen.meldungen[0].first, MeldungsArt::Fehler);
  EXPECT_TRUE(meldungen.meldungen[0].second.contains(QStringLiteral("GZ.535")));
  ASSERT_TRUE(p.start);
  EXPECT_TRUE(p.start->InitializationDone());
  EXPECT_TRUE(p.haupt);
  EXPECT_EQ(Ziehungen().Anzahl(), 0);
}

// Here the folder does not exist beforehand, so ProgrammVorbereiten creates it and writes the demo
// ticket.
TEST_F(Programmstart, NeuerDatenordnerBekommtDenBeispielschein) {
  p = ProgrammVorbereiten(QCoreApplication::applicationDirPath(), Basis());
  EXPECT_TRUE(QFileInfo(Daten(QString())).isDir());
  QFile demo(Daten(QStringLiteral("Demo-Tippschein.vnds")));
  ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
  const QByteArray daten = demo.readAll();
  ASSERT_GT(daten.size(), 0);
  EXPECT_EQ(daten.size() % 10, 0);
  EXPECT_EQ(daten.mid(6, 4), QByteArray("\x01\x00\x01\x00", 4));  // shares 1 and 1
  demo.close();

  // Deleted by the player, it is not written again.
  QFile::remove(Daten(QStringLiteral("Demo-Tippschein.vnds")));
  // The windows of the first start are deleted before the second ProgrammVorbereiten on the same
  // base. The folder then exists without the demo, and it stays that way.
  delete p.start.data();
  delete p.haupt.data();
  delete FensterFinden(QStringLiteral("FEingabe"));
  p = ProgrammVorbereiten(QCoreApplication::applicationDirPath(), Basis());
  EXPECT_FALSE(QFile::exists(Daten(QStringLiteral("Demo-Tippschein.vnds"))));
}

// Until SetInitializationDone(true), Weiter is disabled with a wait cursor; afterwards it is
// enabled with a pointing hand.
TEST(Startbildschirm, InitializationDoneSchaltetWeiter) {
  TFStart start;
  EXPECT_FALSE(start.Weiter()->isEnabled());
  EXPECT_EQ(start.Weiter()->cursor().shape(), Qt::WaitCursor);
  start.SetInitializationDone(true);
  EXPECT_TRUE(start.Weiter()->isEnabled());
  EXPECT_EQ(start.Weiter()->cursor().shape(), Qt::PointingHandCursor);
}

TEST(Startbildschirm, UeberblendenHaeltDieEreignisschleifeNichtAn) {
  // The setting is reset with std::nullopt at the end, so later tests do not inherit it.
  FensterDeckkraftSetzen(true);
  QWidget haupt;
  QPointer<TFStart> start = new TFStart(&haupt);
  start->SetInitializationDone(true);
  start->show();
  bool weitergelaufen = false;
  // The single-shot runs only when the event loop turns. It records whether the start screen still
  // existed then, which shows that close() returned before the fade ended.
  QTimer::singleShot(0, [&] { weitergelaufen = weitergelaufen || !start.isNull(); });
  start->close();  // comes back at once: the fade runs beside the event loop
  ASSERT_FALSE(start.isNull());
  EXPECT_TRUE(start->isVisible());
  EXPECT_TRUE(haupt.isVisible());
  auto* blende = start->findChild<QVariantAnimation*>(QStringLiteral("Blende"));
  ASSERT_TRUE(blende);
  // Each step: the main window a little more opaque, the start screen as much less.
  std::vector<double> stufen;
  // The connection uses haupt as its context. At every animation step it records haupt's opacity
  // and checks that the two opacities add up to 1.
  QObject::connect(blende, &QVariantAnimation::valueChanged, &haupt, [&] {
    stufen.push_back(haupt.windowOpacity());
    EXPECT_NEAR(start->windowOpacity(), 1.0 - haupt.windowOpacity(), 1e-9);
  });
  // The macro spins the event loop for up to 5000 ms until the fade deletes the start screen;
  // spinning the loop is what drives the animation.
  QTRY_VERIFY_WITH_TIMEOUT(start.isNull(), 5000);
  EXPECT_TRUE(weitergelaufen);  // other work ran while the start screen was still there
  // At least two steps, never decreasing, the first already above zero, and the main window ends
  // fully opaque.
  ASSERT_GE(stufen.size(), 2u);
  EXPECT_TRUE(std::is_sorted(stufen.begin(), stufen.end()));
  EXPECT_GT(stufen.front(), 0.0);
  EXPECT_EQ(haupt.windowOpacity(), 1.0);
  FensterDeckkraftSetzen(std::nullopt);
}
