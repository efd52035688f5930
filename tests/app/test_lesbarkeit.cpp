// Every window with wide real content (5,000 draws, a ticket of 300 rows with shares evaluated over
// all of them: a stake of six digits, a result below zero, counts of four and five digits; a system
// opened in the main window; all ranking lists with two-digit quadruples, a search, all 324,632
// random rows, n über k of 99 and 49) shows every text whole, at the desktop's default font and at
// 11 point. On a laptop's screen (KELVARO_GANZ, a real X server of 1366 x 768 with a window manager
// and a panel's 40 pixels kept free) each window also shows all of itself without scrolling. With
// KELVARO_BILDER naming a folder the windows are saved there as pictures.
#include <algorithm>
#include <functional>
#include <random>

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "Start.h"
#include "core/datum.h"
#include "core/programmwerte.h"
#include "core/schein.h"
#include "core/ziehungen.h"
#include "entry/eingabe.h"
#include "entry/ziehungsimportdialog.h"
#include "evaluation/auswertung.h"
#include "evaluation/frScheineN.h"
#include "lesbarkeit.h"
#include "statistics/frStatistik.h"
#include "statistics/statistik.h"
#include "systeme/systemfenster.h"
#include "testumgebung.h"
#include "tips/zufall.h"
#include "tools/Nueberk.h"
#include "tools/abbild.h"
#include "tools/hilfe.h"
#include "ui/meldungen.h"
#include "ui/navigation.h"
#include "ui/tabellenansicht.h"

namespace {
class Lesbarkeit : public DatenOrdnerTest {
 protected:
  void SetUp() override {
    DatenOrdnerTest::SetUp();
    vorher_ = QApplication::font();
    // 5,000 draws, one a week from 1927 on, each five different numbers.
    std::mt19937 zufall(5);
    std::vector<TGewZahlen> liste;
    double tag = QDateAlsDatum(QDate(1927, 1, 5));
    for (int i = 0; i < 5000; ++i, tag += 7) {
      TGewZahlen z;
      z.datum = tag;
      TZahlenMenge m;
      for (int k = 0; k < 5;) {
        const int n = 1 + static_cast<int>(zufall() % 35);
        if (!m.Enthaelt(n)) m.Einschliessen(n), z.GZ[k++] = static_cast<std::uint8_t>(n);
      }
      liste.push_back(z);
    }
    ASSERT_TRUE(TZiehungsListe::Schreiben(liste, Pfad("GZ.535")).ok());
  }
  void TearDown() override {
    QList<QPointer<QWidget>> fenster;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (!w->parentWidget()) fenster << w;
    for (const QPointer<QWidget>& w : fenster) delete w.data();
    QApplication::setFont(vorher_);
    DatenOrdnerTest::TearDown();
  }
  // Checks one window as it is shown (each page of its tab widgets in turn).
  void Pruefen(QWidget* fenster, const QString& name) {
    ASSERT_TRUE(fenster) << name.toStdString();
    fenster->show();
    // A real window system places and frames the window first; the program fits it into the screen
    // once the frame is there.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
      (void)QTest::qWaitForWindowExposed(fenster, 5000);
      (void)QTest::qWaitFor([&] { return fenster->property("eingepasst").toBool(); }, 10000);
      // The window manager applies the place the program then asks for a little later.
      const auto drin = [fenster] {
        return !fenster->screen() || fenster->screen()->availableGeometry().contains(fenster->frameGeometry());
      };
      (void)QTest::qWaitFor(drin, 5000);
    }
    QCoreApplication::processEvents();
    QList<QTabWidget*> reiter = fenster->findChildren<QTabWidget*>();
    auto einmal = [&](const QString& teil) {
      QCoreApplication::processEvents();
      QStringList probleme = LesbarkeitPruefen(fenster);
      if (qEnvironmentVariableIsSet("KELVARO_GANZ")) probleme += GanzSichtbarPruefen(fenster);
      probleme += ZugaenglichkeitPruefen(fenster);
      if (qEnvironmentVariableIsSet("KELVARO_BAUM")) {
        std::function<void(QWidget*, int)> zeigen = [&](QWidget* w, int tiefe) {
          if (tiefe > qEnvironmentVariableIntValue("KELVARO_BAUM") ||
              (!w->isVisibleTo(fenster) && !qobject_cast<QStackedWidget*>(w->parentWidget())))
            return;
          fprintf(stderr, "%*s%s%s %s min %dx%d hint %dx%d size %dx%d\n", 2 * tiefe, "", w->hasHeightForWidth() ? "[hfw] " : "",
                  w->metaObject()->className(), qPrintable(w->objectName()), w->minimumSizeHint().width(), w->minimumSizeHint().height(),
                  w->sizeHint().width(), w->sizeHint().height(), w->width(), w->height());
          for (QObject* o : w->children())
            if (auto* k = qobject_cast<QWidget*>(o); k && !k->isWindow()) zeigen(k, tiefe + 1);
        };
        zeigen(fenster, 0);
      }
      EXPECT_TRUE(probleme.isEmpty()) << teil.toStdString() << ":\n  " << probleme.join(QStringLiteral("\n  ")).toStdString();
      if (const QString ordner = qEnvironmentVariable("KELVARO_BILDER"); !ordner.isEmpty()) {
        if (punkt_ == 0) punkt_ = QApplication::font().pointSize();
        QDir().mkpath(ordner);
        const QString skala = qEnvironmentVariable("QT_SCALE_FACTOR");
        fenster->grab().save(
            QStringLiteral("%1/%2-%3%4.png").arg(ordner, teil).arg(punkt_).arg(skala.isEmpty() ? QString() : QLatin1Char('x') + skala));
      }
    };
    einmal(name);
    // Opening a tab does not make the window grow: it had room for every tab from the start.
    const QSize groesse = fenster->size();
    for (QTabWidget* t : reiter) {
      if (!t->isVisibleTo(fenster) || t->count() < 2) continue;
      const int vorher = t->currentIndex();
      for (int i = 0; i < t->count(); ++i)
        if (i != vorher) {
          t->setCurrentIndex(i);
          const QString teil = name + QLatin1Char('-') + t->tabText(i).remove(QLatin1Char('&')).replace(QLatin1Char(' '), QLatin1Char('_'));
          einmal(teil);
          EXPECT_EQ(fenster->size(), groesse) << teil.toStdString();
        }
      t->setCurrentIndex(vorher);
    }
  }
  void Schrift(int punkt) {
    punkt_ = punkt;
    if (punkt > 0) {
      QFont f = vorher_;
      f.setPointSize(punkt);
      QApplication::setFont(f);
    }
  }
  void AlleFenster();
  QFont vorher_;
  int punkt_ = 0;
};
}  // namespace

void Lesbarkeit::AlleFenster() {
  // A first start: no history yet, the welcome in place of the draws grid.
  ASSERT_TRUE(QFile::rename(Pfad("GZ.535"), Pfad("GZ.voll")));
  {
    auto* leer = new TFAuswertung;
    FensterRegistrieren(leer, QStringLiteral("FAuswertung"));
    leer->Erzeugen();
    Pruefen(leer, QStringLiteral("FAuswertung-Willkommen"));
    delete leer;
  }
  ASSERT_TRUE(QFile::rename(Pfad("GZ.voll"), Pfad("GZ.535")));

  // The main window with an evaluated ticket of 300 rows, shared 7/3, over all 5,000 draws: a stake
  // of six digits (750.000,00 €), a result below zero, counts of four and five digits.
  std::vector<std::vector<int>> dreihundert;
  {
    std::mt19937 zufall(300);
    while (dreihundert.size() < 300) {
      TZahlenMenge m;
      std::vector<int> reihe;
      while (reihe.size() < 5) {
        const int n = 1 + static_cast<int>(zufall() % 35);
        if (!m.Enthaelt(n)) m.Einschliessen(n), reihe.push_back(n);
      }
      std::sort(reihe.begin(), reihe.end());
      dreihundert.push_back(reihe);
    }
  }
  ASSERT_TRUE(ScheinSchreiben(Reihen(dreihundert, 7, 3), Pfad("Tippgemeinschaft März.vnds")).ok());
  auto* haupt = new TFAuswertung;
  FensterRegistrieren(haupt, QStringLiteral("FAuswertung"));
  haupt->Erzeugen();
  haupt->show();
  QCoreApplication::processEvents();
  const QSize hauptGroesse = haupt->size();
  dialoge.oeffnen.push_back({Pfad("Tippgemeinschaft März.vnds")});
  haupt->findChild<QPushButton*>(QStringLiteral("BOpen"))->click();
  EXPECT_EQ(haupt->size(), hauptGroesse);  // a ticket's panel had its room from the start
  TFFrScheineN* panel = haupt->Panels().value(0);
  ASSERT_TRUE(panel);
  panel->CbBack()->setChecked(true);
  panel->Combo2()->setCurrentIndex(0);
  panel->BStartClick();
  Pruefen(haupt, QStringLiteral("FAuswertung"));
  // Adding mode and back: nothing is cut, nothing moves.
  auto orte = [haupt] {
    std::vector<QRect> r;
    for (const QWidget* w : haupt->findChildren<QWidget*>()) r.push_back(QRect(w->mapTo(haupt, QPoint(0, 0)), w->size()));
    return r;
  };
  const std::vector<QRect> vorher = orte();
  haupt->Ziehungsseite()->BHinzuClick();
  Pruefen(haupt, QStringLiteral("FAuswertung-Neu"));
  EXPECT_EQ(orte(), vorher);
  haupt->Ziehungsseite()->BHinzuClick();
  QCoreApplication::processEvents();
  EXPECT_EQ(orte(), vorher);

  // The statistics with all six ranking lists and a search.
  Ausloesen(AktionsId::Statistik);
  auto* statistik = qobject_cast<TFStatistik*>(FensterFinden(QStringLiteral("FStatistik")));
  ASSERT_TRUE(statistik);
  statistik->Frame()->KombiStarten(3);
  statistik->Frame()->KombiStarten(4);
  for (int n : {3, 17}) statistik->Frame()->BNrClick(n);
  statistik->Frame()->BSucheClick();
  Pruefen(statistik, QStringLiteral("FStatistik"));

  // The random tip window with all 324,632 rows.
  Ausloesen(AktionsId::Zufall);
  auto* zufall = qobject_cast<TFZufall*>(FensterFinden(QStringLiteral("FZufall")));
  ASSERT_TRUE(zufall);
  zufall->findChild<QLineEdit*>(QStringLiteral("EAnzahl"))->setText(QStringLiteral("324632"));
  zufall->BGlueckClick();
  zufall->Raster()->scrollToBottom();
  Pruefen(zufall, QStringLiteral("FZufall"));
  // The filter dialog beside it, with filters set and their counts.
  zufall->FilterClick();
  auto* filter = zufall->findChild<QDialog*>(QStringLiteral("FFilter"));
  ASSERT_TRUE(filter);
  filter->findChild<QCheckBox*>(QStringLiteral("CSumme"))->setChecked(true);
  filter->findChild<QCheckBox*>(QStringLiteral("CNie"))->setChecked(true);
  Pruefen(filter, QStringLiteral("FFilter"));
  delete filter;

  // The systems window with a system of 12 numbers, its guarantee and its distribution.
  Ausloesen(AktionsId::Systeme);
  auto* systeme = qobject_cast<Systemfenster*>(FensterFinden(QStringLiteral("FSysteme")));
  ASSERT_TRUE(systeme);
  for (int n = 1; n <= 12; ++n) systeme->ZahlKlick(n);
  systeme->findChild<QSpinBox*>(QStringLiteral("ESekunden"))->setValue(1);
  Filtersatz ohneFolge;
  ohneFolge.folge = 2;
  systeme->FilterSetzen(ohneFolge);
  QSignalSpy fertig(systeme, &Systemfenster::Fertig);
  systeme->StartClick();
  ASSERT_TRUE(fertig.wait(60000));
  Pruefen(systeme, QStringLiteral("FSysteme"));
  // The system opened in the main window, evaluated over every draw beside the ticket.
  systeme->HauptfensterClick();
  TFFrScheineN* system = haupt->Panels().value(1);
  ASSERT_TRUE(system);
  EXPECT_EQ(haupt->Tabs()->currentIndex(), 1);
  EXPECT_EQ(haupt->size(), hauptGroesse);
  system->CbBack()->setChecked(true);
  system->Combo2()->setCurrentIndex(0);
  system->BStartClick();
  Pruefen(haupt, QStringLiteral("FAuswertung-System"));
  haupt->Tabs()->setCurrentIndex(0);
  // A system for a budget: its share, the bound and the full guarantee's size.
  systeme->FilterSetzen(Filtersatz{});
  systeme->BudgetSetzen(10);
  systeme->StartClick();
  ASSERT_TRUE(fertig.wait(60000));
  ASSERT_TRUE(systeme->Budgetsystem());
  Pruefen(systeme, QStringLiteral("FSysteme mit Budget"));
  systeme->BudgetSetzen(0);

  // n über k of 99 and 49.
  Ausloesen(AktionsId::NueberK);
  auto* nueberk = qobject_cast<TFNueberK*>(FensterFinden(QStringLiteral("FNueberK")));
  ASSERT_TRUE(nueberk);
  nueberk->N()->setText(QStringLiteral("99"));
  nueberk->K()->setText(QStringLiteral("49"));
  nueberk->BRechneClick();
  Pruefen(nueberk, QStringLiteral("FNueberK"));

  // The ticket editor with rows, the update window, the calendar, the about window, a snapshot.
  Ausloesen(AktionsId::Eingabe);
  auto* editor = qobject_cast<TFEingabe*>(FensterFinden(QStringLiteral("FEingabe")));
  ASSERT_TRUE(editor);
  editor->M1()->setPlainText(QStringLiteral("3,11,17,24,35\n1,2,3,4,5\n10,19,24,33,34"));
  editor->UebertragenClick();
  Pruefen(editor, QStringLiteral("FEingabe"));
  Ausloesen(AktionsId::Update);
  Pruefen(FensterFinden(QStringLiteral("FUpdate")), QStringLiteral("FUpdate"));
  Ausloesen(AktionsId::Kalender);
  Pruefen(FensterFinden(QStringLiteral("FKal")), QStringLiteral("FKal"));
  Ausloesen(AktionsId::Info);
  Pruefen(FensterFinden(QStringLiteral("FInfo")), QStringLiteral("FInfo"));
  panel->BFotoClick();
  TFAbbild* abbild = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* a = qobject_cast<TFAbbild*>(w)) abbild = a;
  Pruefen(abbild, QStringLiteral("FAbbild"));
  // The settings window, the preview of a draw import, the help.
  Ausloesen(AktionsId::Einstellungen);
  Pruefen(FensterFinden(QStringLiteral("FEinstellungen")), QStringLiteral("FEinstellungen"));
  const auto quelle = ImportQuelleLesen(QStringLiteral(TESTDATEN "/cashfive.csv"), nullptr);
  ASSERT_TRUE(quelle);
  auto* import = new TFZiehungsImport(QStringLiteral("cashfive.csv"), *quelle);
  Pruefen(import, QStringLiteral("FZiehungsImport"));
  delete import;
  Werte().hilfeDatei = QStringLiteral(HILFEDATEI);
  auto* hilfe = new HilfeFenster;
  hilfe->Thema(1010);
  Pruefen(hilfe, QStringLiteral("FHilfe"));
  hilfe->Suchen(QStringLiteral("Gewinn"));
  Pruefen(hilfe, QStringLiteral("FHilfe-Suche"));
  auto* start = new TFStart;
  start->SetInitializationDone(true);
  Pruefen(start, QStringLiteral("FStart"));

  // Two new draws: the summary of what the open tickets won in them, as the player's message box
  // shows it.
  haupt->show();
  MeldungsDienst* rekorder = MeldungsDienstSetzen(nullptr);
  bool gesehen = false;
  QTimer* warten = new QTimer(haupt);
  QObject::connect(warten, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    warten->stop();
    gesehen = true;
    box->setObjectName(QStringLiteral("FNeueZiehungen"));
    Pruefen(box, QStringLiteral("FNeueZiehungen"));
    box->accept();
  });
  warten->start(50);
  const double letzte = Ziehungen().Eintrag(Ziehungen().Anzahl() - 1).datum;  // a copy: the list grows
  for (int i = 1; i <= 2; ++i) {
    const std::uint8_t zahlen[5] = {3, 11, static_cast<std::uint8_t>(17 + i), 24, 35};
    ASSERT_TRUE(Ziehungen().AnhaengenUndSpeichern(letzte + 7 * i, zahlen, Pfad("GZ.535")).ok());
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return gesehen; }, 20000));
  MeldungsDienstSetzen(rekorder);
}

TEST_F(Lesbarkeit, JedesFensterZeigtJedenTextGanzInDerVorgabeschrift) { AlleFenster(); }

// 11 point, or the size KELVARO_PUNKT names (for pictures at other sizes).
TEST_F(Lesbarkeit, JedesFensterZeigtJedenTextGanzInGrosserSchrift) {
  const int punkt = qEnvironmentVariableIntValue("KELVARO_PUNKT");
  Schrift(punkt > 0 ? punkt : 11);
  AlleFenster();
}
