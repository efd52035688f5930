// kelvaro-cli as a script calls it: a process without a display, German help, results on standard
// output, exit 1 with a German message on every kind of bad input; and the draw import surviving
// SIGKILL at any moment with a complete history and backup.
#include <signal.h>

#include <cstdio>
#include <optional>
#include <random>
#include <set>
#include <tuple>

#include <gtest/gtest.h>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <QThread>

#include "befehle.h"
#include "core/datum.h"
#include "core/teilmengen.h"
#include "core/ziehungen.h"
#include "entry/reihendatei.h"
#include "referenz.h"
#include "systeme/eigene.h"
#include "systeme/gewinnverteilung.h"
#include "testlogik.h"
#include "update/transfer.h"

namespace {
struct Lauf {
  int code = -1;
  QString aus, fehler;
  QJsonObject Json() const { return QJsonDocument::fromJson(aus.toUtf8()).object(); }
};

class Befehlszeile : public LogikTest {
 protected:
  // Runs kelvaro-cli with a home of its own (its data folder in the test's folder) and no display.
  Lauf Ausfuehren(const QStringList& argumente) {
    QProcess p;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.remove(QStringLiteral("DISPLAY"));
    umgebung.remove(QStringLiteral("QT_QPA_PLATFORM"));
    umgebung.insert(QStringLiteral("XDG_DATA_HOME"), Pfad(QStringLiteral("xdg")));
    p.setProcessEnvironment(umgebung);
    p.start(QStringLiteral(KELVARO_CLI), argumente);
    EXPECT_TRUE(p.waitForFinished(120000)) << argumente.join(' ').toStdString();
    Lauf l;
    l.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    l.aus = QString::fromUtf8(p.readAllStandardOutput());
    l.fehler = QString::fromUtf8(p.readAllStandardError());
    return l;
  }
  QString Datei(const QString& name, const QByteArray& inhalt) {
    QFile f(Pfad(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
    return Pfad(name);
  }
};
}  // namespace

TEST_F(Befehlszeile, SystemBeginntBeiDerEigenenTafelUndGluehtAufWunsch) {
  // A kind the table holds: one step keeps its system, and the JSON names the table's size.
  const EigenesSystem tafel = EigeneTafel().front();
  const Lauf l = Ausfuehren({"system", "--zahlen", QStringLiteral("1-%1").arg(tafel.v), "--garantie", QString::number(tafel.t), "--wenn",
                             QString::number(tafel.m), "--schritte", "1", "--json"});
  ASSERT_EQ(l.code, 0) << l.fehler.toStdString();
  EXPECT_EQ(l.Json()["eigenesBestes"].toInt(), static_cast<int>(tafel.bloecke.size()));
  EXPECT_LE(l.Json()["anzahl"].toInt(), static_cast<int>(tafel.bloecke.size()));
  EXPECT_TRUE(l.Json()["beweis"].toObject()["gilt"].toBool());
  // Annealing alone: a proven system as well.
  const Lauf g = Ausfuehren({"system", "--zahlen", "1-11", "--garantie", "3", "--gluehen", "--schritte", "200000", "--json"});
  ASSERT_EQ(g.code, 0) << g.fehler.toStdString();
  EXPECT_TRUE(g.Json()["beweis"].toObject()["gilt"].toBool());
  EXPECT_LE(g.Json()["anzahl"].toInt(), g.Json()["gierig"].toInt());
}

TEST_F(Befehlszeile, SystemMitBeweisAufDerStandardausgabe) {
  const QStringList args{"system", "--zahlen", "1-9", "--garantie", "3", "--schritte", "200000", "--saat", "3"};
  const Lauf l = Ausfuehren(args);
  ASSERT_EQ(l.code, 0) << l.fehler.toStdString();
  const QStringList zeilen = l.aus.split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(zeilen.size(), 12);  // C(9,5,3) = 12, the best known
  std::vector<Maske> reihen;
  for (const QString& z : zeilen) {
    const QStringList teile = z.split(',');
    ASSERT_EQ(teile.size(), 5) << z.toStdString();
    std::vector<int> n;
    for (const QString& t : teile) n.push_back(t.toInt());
    EXPECT_TRUE(std::is_sorted(n.begin(), n.end()));
    reihen.push_back(ZahlenAlsMaske(n));
  }
  EXPECT_EQ(referenz::UngedeckteGruppen(reihen, Teilmengen::Erste(9), 0, 3, 3), 0u);
  EXPECT_TRUE(l.fehler.contains("Beweis: alle 84 Dreiergruppen Ihrer 9 Zahlen geprüft")) << l.fehler.toStdString();
  EXPECT_TRUE(l.fehler.contains("Bekannt beste Größe: 12 Reihen – kleiner geht es nicht.")) << l.fehler.toStdString();
  // The same seed and steps: the same rows; as JSON and as a ticket file.
  EXPECT_EQ(Ausfuehren(args).aus, l.aus);
  const Lauf j = Ausfuehren(args + QStringList{"--json", "--ausgabe", Pfad("system.vnds")});
  ASSERT_EQ(j.code, 0);
  const QJsonObject o = j.Json();
  EXPECT_EQ(o["anzahl"].toInt(), 12);
  EXPECT_EQ(o["vollsystem"].toInt(), 126);
  EXPECT_TRUE(o["beweis"].toObject()["gilt"].toBool());
  EXPECT_EQ(o["reihen"].toArray().size(), 12);
  EXPECT_EQ(QFile(Pfad("system.vnds")).size(), 120);
  const Lauf p = Ausfuehren({"pruefen", Pfad("system.vnds"), "--json"});
  ASSERT_EQ(p.code, 0) << p.fehler.toStdString();
  const QJsonArray g = p.Json()["garantie"].toArray();
  ASSERT_EQ(g.size(), 4);
  EXPECT_EQ(g[1].toObject()["m"].toInt(), 3);
  EXPECT_EQ(g[1].toObject()["sicher"].toInt(), 3);  // the guarantee itself
  EXPECT_EQ(g[1].toObject()["mit3"].toInt(), 84);
}

TEST_F(Befehlszeile, VerteilungAuswertungStatistikUndImport) {
  const QString reihen = Datei("reihen.csv", "1,2,3,4,5\r\n1,2,3,4,6\r\n30,31,32,33,35\r\n");
  const Lauf v = Ausfuehren({"verteilung", reihen, "--json"});
  ASSERT_EQ(v.code, 0) << v.fehler.toStdString();
  const Gewinnverteilung g = GewinnverteilungBerechnen(Reihen({{1, 2, 3, 4, 5}, {1, 2, 3, 4, 6}, {30, 31, 32, 33, 35}}).reihen);
  EXPECT_EQ(v.Json()["mitGewinn"].toInteger(), static_cast<qint64>(g.mitGewinn));
  EXPECT_EQ(v.Json()["mit5"].toInteger(), 3);      // each row drawn as it is
  EXPECT_EQ(v.Json()["einsatz"].toDouble(), 1.5);  // 3 rows at 0,50

  // A draw file imported, then the ticket over it and the statistics.
  const QString csv = Datei("ziehungen.csv", "Datum;Z1;Z2;Z3;Z4;Z5\n01.03.2024;1;2;3;4;5\n08.03.2024;1;2;3;9;10\n15.03.2024;6;7;8;9;10\n");
  const Lauf probe = Ausfuehren({"import", csv, "--probe", "--ziehungen", Pfad("GZ.535")});
  ASSERT_EQ(probe.code, 0) << probe.fehler.toStdString();
  EXPECT_TRUE(probe.aus.contains("Neue Ziehungen: 3.")) << probe.aus.toStdString();
  EXPECT_TRUE(probe.aus.contains("Probe: nichts geändert."));
  EXPECT_FALSE(QFile::exists(Pfad("GZ.535")));
  const Lauf imp = Ausfuehren({"import", csv, "--ziehungen", Pfad("GZ.535"), "--json"});
  ASSERT_EQ(imp.code, 0) << imp.fehler.toStdString();
  EXPECT_EQ(imp.Json()["neu"].toInt(), 3);
  EXPECT_TRUE(imp.Json()["geschrieben"].toBool());
  EXPECT_FALSE(imp.Json()["gesichert"].toBool());  // there was no file to keep
  EXPECT_EQ(QFile(Pfad("GZ.535")).size(), 48);
  const QString mehr = Datei("mehr.csv", "22.03.2024;11;12;13;14;15\n08.03.2024;1;2;3;9;11\nkaputt;1;2;3;4;5\n");
  const Lauf zwei = Ausfuehren({"import", mehr, "--ziehungen", Pfad("GZ.535")});
  ASSERT_EQ(zwei.code, 0) << zwei.fehler.toStdString();
  EXPECT_TRUE(zwei.aus.contains("Neue Ziehungen: 1.")) << zwei.aus.toStdString();
  EXPECT_TRUE(zwei.aus.contains("Zeile 2: Am 08.03.2024 stehen in der Historie 1 2 3 9 10, in der Datei 1 2 3 9 11."));
  EXPECT_TRUE(zwei.aus.contains("Die bisherige Datei ist als GZ.bak gesichert."));
  // Another game's history is named first; the lines that fit may still be taken.
  QByteArray fuenfAus39;
  for (int i = 0; i < 60; ++i)
    fuenfAus39 += QDate(2024, 1, 1).addDays(i).toString("dd.MM.yyyy").toLatin1() + ";1;2;3;4;" + QByteArray::number(30 + i % 10) + "\n";
  const QString anderesSpiel = Datei("fuenf-aus-39.csv", fuenfAus39);
  const Lauf fremd = Ausfuehren({"import", anderesSpiel, "--probe", "--ab", "01.01.2024", "--ziehungen", Pfad("GZ.535"), "--json"});
  ASSERT_EQ(fremd.code, 0) << fremd.fehler.toStdString();
  EXPECT_TRUE(fremd.fehler.contains("In 24 von 60 Zeilen stehen Zahlen über 35, bis zur Ziehung vom 29.02.2024 – wohl die Ziehungen"))
      << fremd.fehler.toStdString();
  EXPECT_TRUE(fremd.Json()["anderesSpiel"].toBool());
  EXPECT_EQ(fremd.Json()["ausserhalb"].toInt(), 24);
  EXPECT_EQ(QFile(TZiehungsListe::SicherungsPfad(Pfad("GZ.535"))).size(), 48);  // the history before

  const Lauf a = Ausfuehren({"auswerten", reihen, "--ziehungen", Pfad("GZ.535"), "--bis", "15.03.2024", "--json"});
  ASSERT_EQ(a.code, 0) << a.fehler.toStdString();
  EXPECT_EQ(a.Json()["ziehungen"].toInt(), 3);
  EXPECT_EQ(a.Json()["mit5"].toInt(), 1);  // 1-5 on 01.03.
  EXPECT_EQ(a.Json()["mit4"].toInt(), 1);  // 1-2-3-4-6 on 01.03.
  EXPECT_EQ(a.Json()["mit3"].toInt(), 2);  // both on 08.03.
  EXPECT_EQ(a.Json()["einsatz"].toDouble(), 4.5);
  EXPECT_EQ(a.Json()["hoechstgewinnAm"].toString(), "2024-03-01");  // JSON dates are ISO 8601
  // What the ticket won in the draws after a day, as the window tells it after new draws.
  const Lauf neu = Ausfuehren({"auswerten", reihen, "--ziehungen", Pfad("GZ.535"), "--neu-seit", "01.03.2024"});
  ASSERT_EQ(neu.code, 0) << neu.fehler.toStdString();
  EXPECT_TRUE(neu.aus.startsWith("3 neue Ziehungen: 08.03.2024, 15.03.2024, 22.03.2024.\nreihen: am 08.03.2024 2× 3 Richtige"))
      << neu.aus.toStdString();
  const Lauf neuJson = Ausfuehren({"auswerten", reihen, "--ziehungen", Pfad("GZ.535"), "--neu-seit", "08.03.2024", "--json"});
  ASSERT_EQ(neuJson.code, 0) << neuJson.fehler.toStdString();
  EXPECT_EQ(neuJson.Json()["seit"].toString(), "2024-03-08");
  EXPECT_EQ(neuJson.Json()["ziehungen"].toArray().size(), 2);
  EXPECT_EQ(neuJson.Json()["ziehungen"].toArray()[0].toString(), "2024-03-15");
  EXPECT_TRUE(neuJson.Json()["gewonnen"].toArray().isEmpty());
  EXPECT_EQ(neuJson.Json()["gewinn"].toDouble(), 0.0);
  const Lauf s = Ausfuehren({"statistik", "--ziehungen", Pfad("GZ.535"), "--json"});
  ASSERT_EQ(s.code, 0) << s.fehler.toStdString();
  EXPECT_EQ(s.Json()["ziehungen"].toInt(), 4);
  EXPECT_EQ(s.Json()["zahlen"].toArray()[0].toObject()["anzahl"].toInt(), 2);  // the 1
  EXPECT_TRUE(s.Json()["fairness"].toObject()["urteil"].toString().startsWith("Der Zeitraum ist mit 4 Ziehungen zu kurz"));
}

TEST_F(Befehlszeile, FilterZaehltUndGibtReihenAus) {
  // 2 or 3 odd numbers: C(18,2) C(17,3) + C(18,3) C(17,2) rows; with the sum as well, the rows
  // printed are as many as counted, each passing.
  const Lauf z = Ausfuehren({"filter", "--ungerade", "2,3", "--json"});
  ASSERT_EQ(z.code, 0) << z.fehler.toStdString();
  EXPECT_EQ(z.Json()["reihen"].toInteger(), 153 * 680 + 816 * 136);
  EXPECT_EQ(z.Json()["ziehungenGesamt"].toInteger(), 0);
  const Lauf eng = Ausfuehren({"filter", "--summe", "20-25", "--ohne", "1", "--zaehlen"});
  ASSERT_EQ(eng.code, 0);
  EXPECT_TRUE(eng.aus.contains("Ein Filter ändert, welche Reihen Sie spielen, nicht die Gewinnchance einer Reihe."));
  const Lauf reihen = Ausfuehren({"filter", "--summe", "20-25", "--ohne", "1", "--reihen"});
  ASSERT_EQ(reihen.code, 0);
  const QStringList zeilen = reihen.aus.split('\n', Qt::SkipEmptyParts);
  EXPECT_TRUE(eng.aus.contains(QStringLiteral("%1 von 324.632 Reihen bestehen die Filter").arg(zeilen.size()))) << eng.aus.toStdString();
  for (const QString& zeile : zeilen) {
    int summe = 0;
    for (const QString& t : zeile.split(',')) summe += t.toInt();
    EXPECT_TRUE(summe >= 20 && summe <= 25 && !zeile.startsWith("1,")) << zeile.toStdString();
  }
  // The back-test over a history: a repeated draw fails "never drawn".
  ZiehungenSchreiben({{"01.03.2024", {1, 2, 3, 4, 5}}, {"08.03.2024", {6, 7, 8, 9, 10}}, {"15.03.2024", {1, 2, 3, 4, 5}}});
  const Lauf r = Ausfuehren({"filter", "--nie-gezogen", "--ziehungen", Pfad("GZ.535"), "--json"});
  ASSERT_EQ(r.code, 0) << r.fehler.toStdString();
  EXPECT_EQ(r.Json()["reihen"].toInteger(), 324632 - 2);
  EXPECT_EQ(r.Json()["ziehungen"].toInteger(), 2);
  EXPECT_EQ(r.Json()["ziehungenGesamt"].toInteger(), 3);
}

TEST_F(Befehlszeile, HilfeAufDeutschUndFehlerMitCodeEins) {
  for (const char* befehl : {"system", "reduzieren", "pruefen", "verteilung", "auswerten", "statistik", "import", "filter"}) {
    const Lauf h = Ausfuehren({befehl, "--help"});
    EXPECT_EQ(h.code, 0) << befehl;
    EXPECT_TRUE(h.aus.startsWith(QStringLiteral("Aufruf: kelvaro-cli ") + befehl)) << h.aus.toStdString();
    EXPECT_TRUE(h.aus.contains("Zeigt diese Hilfe.")) << befehl;
  }
  const Lauf ueber = Ausfuehren({"--help"});
  EXPECT_EQ(ueber.code, 0);
  EXPECT_TRUE(ueber.aus.contains("Befehle:"));
  const Lauf version = Ausfuehren({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_TRUE(version.aus.startsWith("kelvaro-cli 1.")) << version.aus.toStdString();

  const QString leer = Datei("leer.csv", "");
  const QString kaputt = Datei("kaputt.csv", "1,2,3,4,4\n");
  const QString schein = Datei("schein.csv", "1,2,3,4,5\n");
  const QString unklar = Datei("unklar.csv", "01/02/2024;1;2;3;4;5\n");
  QByteArray zufall(4000, '\0');
  for (int i = 0; i < zufall.size(); ++i) zufall[i] = static_cast<char>((i * 2654435761u) >> 13);
  const QString fremd = Datei("fremd.vnds", zufall);
  const QString export_ = Datei("export.csv", "01.03.2024;1;2;3;4;5\r\n08.03.2024;6;7;8;9;10\r\n");
  const QString falsch = Datei("falsch.535", ZiehungsSatz("01.03.2024", {1, 2, 3, 4, 5}) + ZiehungsSatz("08.03.2024", {6, 7, 7, 9, 10}));
  const QString gut = Datei("gut.535", ZiehungsSatz("01.03.2024", {1, 2, 3, 4, 5}) + ZiehungsSatz("08.03.2024", {6, 7, 8, 9, 10}));
  struct Fall {
    QStringList args;
    const char* text;
  };
  const Fall faelle[] = {
      {{"gibtsnicht"}, "„gibtsnicht“ ist kein Befehl."},
      {{"system"}, "Nennen Sie Ihre Zahlen mit --zahlen"},
      {{"system", "--zahlen", "0-3", "--garantie", "3"}, "„0-3“ liegt nicht zwischen 1 und 35"},
      {{"system", "--zahlen", "1-12", "--garantie", "5"}, "„5“ ist keine ganze Zahl von 2 bis 4."},
      {{"system", "--zahlen", "1-12", "--garantie", "3", "--bank", "1,2,3"}, "Mit 3 Bankzahlen hat jede Reihe 3 Richtige"},
      {{"system", "--zahlen", "1-12", "--garantie", "3", "--wenn", "2"}, "braucht m von 3 bis 5"},
      {{"system", "--zahlen", "1-4", "--garantie", "3"}, "Wählen Sie mindestens 6 Zahlen"},
      {{"system", "--zahlen", "eins", "--garantie", "3"}, "„eins“ ist keine Zahl und kein Bereich"},
      {{"system", "--unbekannt"}, "„--unbekannt“ ist keine Option von „kelvaro-cli system“"},
      {{"system", "--zahlen"}, "Die Option --zahlen braucht einen Wert"},
      {{"pruefen"}, "braucht eine Datei mit Reihen"},
      {{"pruefen", Pfad("fehlt.csv")}, "gibt es nicht"},
      {{"pruefen", kaputt}, "Zeile 1: die 4. und die 5. Zahl sind gleich"},
      {{"pruefen", schein, schein}, "Zu viele Angaben"},
      {{"pruefen", fremd}, "fremd.vnds ist keine Tippschein-Datei"},
      {{"pruefen", schein, "--json", "--json"}, "Die Option --json steht zweimal da."},
      {{"pruefen", schein, "--json=ja"}, "Die Option --json hat keinen Wert."},
      {{"verteilung", leer}, "steht keine Reihe"},
      {{"auswerten", schein, "--ziehungen", Pfad("fehlt.535")}, "--ziehungen: Die Datei"},
      {{"auswerten", schein, "--ziehungen", export_}, "export.csv ist keine Ziehungsdatei im Format von GZ.535 (45 Bytes"},
      {{"statistik", "--ziehungen", falsch}, "enthält eine ungültige Ziehung (Satz 2)"},
      {{"auswerten", schein, "--von", "31.02.2024"}, "„31.02.2024“ ist kein Datum"},
      {{"auswerten", schein}, "Es gibt keine Ziehungen."},
      {{"auswerten", schein, "--ziehungen", gut, "--neu-seit", "01.03.2024", "--bis", "08.03.2024"}, "--von und --bis passen nicht dazu"},
      {{"auswerten", schein, "--ziehungen", gut, "--neu-seit", "morgen"}, "„morgen“ ist kein Datum"},
      {{"statistik", "--bis", "gestern"}, "„gestern“ ist kein Datum"},
      {{"import", Pfad("fehlt.csv")}, "gibt es nicht"},
      {{"import", unklar, "--folge", "XYZ"}, "„XYZ“ ist keine Reihenfolge"},
      {{"import", unklar, "--probe"}, "Die Reihenfolge von Tag und Monat ist aus den Zeilen nicht zu erkennen"},
      {{"import", leer}, "steht nichts, was sich einlesen ließe"},
      {{"reduzieren", schein}, "Nennen Sie mit --garantie"},
      {{"system", "--zahlen", "1-12", "--garantie", "3", "--reihen", "0"}, "„0“ ist keine ganze Zahl von 1 bis 100000."},
      {{"reduzieren", schein, "--garantie", "6"}, "„6“ ist keine ganze Zahl von 2 bis 5."},
      {{"filter", "--summe", "99-70"}, "--summe: „99-70“ läuft rückwärts."},
      {{"filter", "--summe", "10-70"}, "„10“ ist keine ganze Zahl von 15 bis 165."},
      {{"filter", "--ungerade", "2,7"}, "--ungerade: „7“ ist keine ganze Zahl von 0 bis 5."},
      {{"filter", "--mit", "3:1,2"}, "Mindestens 3 aus nur 2 Zahlen geht nicht."},
      {{"filter", "--mit", "1,2"}, "ist nicht wie 2:3,7,19,28"},
      {{"filter", "--aus-letzten", "2"}, "ist nicht wie 2:10"},
      {{"filter", "--satz", "Gibtsnicht"}, "Einen Filtersatz „Gibtsnicht“ gibt es nicht."},
      {{"filter", "--nie-gezogen"}, "Diese Filter brauchen die Ziehungen"},
  };
  for (const Fall& f : faelle) {
    const Lauf l = Ausfuehren(f.args);
    EXPECT_EQ(l.code, 1) << f.args.join(' ').toStdString();
    EXPECT_TRUE(l.fehler.startsWith("kelvaro-cli")) << l.fehler.toStdString();
    EXPECT_TRUE(l.fehler.contains(QString::fromUtf8(f.text))) << f.args.join(' ').toStdString() << ": " << l.fehler.toStdString();
    EXPECT_TRUE(l.aus.isEmpty() || f.args.size() == 1) << l.aus.toStdString();
    EXPECT_FALSE(l.fehler.contains('\r')) << l.fehler.toStdString();  // sentences on lines of their own
  }
  // A message of two sentences: the second on a line of its own.
  const Lauf kaputtLauf = Ausfuehren({"pruefen", kaputt});
  EXPECT_TRUE(kaputtLauf.fehler.contains("1 bis 35.\nZeile 1:")) << kaputtLauf.fehler.toStdString();
  // --name=VALUE as well as --name VALUE.
  EXPECT_EQ(Ausfuehren({"pruefen", schein, "--zahlen=1-8", "--json"}).Json()["zahlen"].toArray().size(), 8);
  // Nothing was created by the commands that only read.
  EXPECT_FALSE(QFile::exists(Pfad("xdg/Kelvaro")));
}

TEST_F(Befehlszeile, SystemFuerEinBudgetNenntSeinenAnteil) {
  const Lauf l =
      Ausfuehren({"system", "--zahlen", "1-20", "--garantie", "3", "--wenn", "4", "--reihen", "20", "--schritte", "100", "--json"});
  ASSERT_EQ(l.code, 0) << l.fehler.toStdString();
  const QJsonObject o = l.Json();
  EXPECT_LE(o["anzahl"].toInt(), 20);
  EXPECT_EQ(o["reihen"].toArray().size(), o["anzahl"].toInt());
  const QJsonObject d = o["abdeckung"].toObject();
  EXPECT_EQ(d["gruppen"].toInteger(), 4845);  // the groups of four of 20 numbers
  EXPECT_DOUBLE_EQ(d["anteil"].toDouble(), static_cast<double>(d["abgedeckt"].toInteger()) / 4845.0);
  EXPECT_LE(d["anteil"].toDouble(), d["schranke"].toDouble());
  EXPECT_GE(d["abgedeckt"].toInteger(), d["gierig"].toInteger());
  EXPECT_TRUE(l.fehler.contains("3 Richtige in ")) << l.fehler.toStdString();
  EXPECT_TRUE(l.fehler.contains(" % aller Vierergruppen Ihrer 20 Zahlen – ")) << l.fehler.toStdString();
  // The rows on standard output, as for a full system.
  const Lauf text = Ausfuehren({"system", "--zahlen", "1-12", "--garantie", "3", "--reihen", "5", "--schritte", "50"});
  ASSERT_EQ(text.code, 0) << text.fehler.toStdString();
  EXPECT_EQ(text.aus.trimmed().split('\n').size(), 5);
  EXPECT_TRUE(text.fehler.contains("Die volle Garantie braucht 29 Reihen")) << text.fehler.toStdString();
}

TEST_F(Befehlszeile, ReduzierenBehaeltDieGewinneUndDieAnteile) {
  // The full system of 8 numbers as a shared ticket: much to remove; what remains is a choice of its rows, in
  // its order, proven over all draws, and saved with its shares.
  std::vector<std::vector<int>> zeilen;
  for (int a = 1; a <= 8; ++a)  // the 56 rows of the numbers 1 to 8
    for (int b = a + 1; b <= 8; ++b)
      for (int c = b + 1; c <= 8; ++c)
        for (int d = c + 1; d <= 8; ++d)
          for (int e = d + 1; e <= 8; ++e) zeilen.push_back({a, b, c, d, e});
  ASSERT_TRUE(ScheinSchreiben(Reihen(zeilen, 7, 3), Pfad("nah.vnds")).ok());
  const Lauf l =
      Ausfuehren({"reduzieren", Pfad("nah.vnds"), "--garantie", "3", "--schritte", "50", "--ausgabe", Pfad("klein.vnds"), "--json"});
  ASSERT_EQ(l.code, 0) << l.fehler.toStdString();
  const QJsonObject o = l.Json();
  EXPECT_EQ(o["vorher"].toInt(), 56);
  EXPECT_LT(o["anzahl"].toInt(), 56);
  EXPECT_LE(o["anzahl"].toInt(), o["einzeln"].toInt());
  EXPECT_EQ(o["reihen"].toArray().size(), o["anzahl"].toInt());
  EXPECT_TRUE(o["beweis"].toObject()["gilt"].toBool());
  EXPECT_EQ(o["beweis"].toObject()["ziehungen"].toInt(), 324632);
  EXPECT_TRUE(l.fehler.contains("weniger Einsatz je Ziehung")) << l.fehler.toStdString();
  const Reihenladung klein = ReihenLaden(Pfad("klein.vnds"));
  ASSERT_TRUE(klein.ok());
  EXPECT_EQ(klein.schein->antGes, 7);
  EXPECT_EQ(klein.schein->antMeine, 3);
  EXPECT_EQ(static_cast<int>(klein.schein->reihen.size()), o["anzahl"].toInt());
  // Every remaining row is one of the file's, in the file's order.
  std::size_t ab = 0;
  for (const Reihe& r : klein.schein->reihen) {
    bool gefunden = false;
    for (; ab < zeilen.size() && !gefunden; ++ab) gefunden = Reihen({zeilen[ab]}).reihen.front() == r;
    EXPECT_TRUE(gefunden) << r.Text().toStdString();
  }
}

TEST_F(Befehlszeile, HandbuchseiteUndVervollstaendigungKennenJedenBefehl) {
  // Bash completes what the command table has: a subcommand, its options, values where they are
  // known, file names where a file is asked for.
  const auto vervollstaendigen = [&](const QString& zeile) {
    QProcess bash;
    bash.setWorkingDirectory(Pfad(QString()));
    const QString skript = QStringLiteral(
                               "source '%1'\nCOMP_WORDS=(%2)\nCOMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n_kelvaro_cli\n"
                               "printf '%s\\n' \"${COMPREPLY[@]}\"\n")
                               .arg(QStringLiteral(KELVARO_VERVOLLSTAENDIGUNG), zeile);
    bash.start(QStringLiteral("bash"), {QStringLiteral("--norc"), QStringLiteral("-c"), skript});
    EXPECT_TRUE(bash.waitForFinished(30000));
    QStringList worte = QString::fromUtf8(bash.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    worte.sort();
    return worte;
  };
  Datei("schein.vnds", QByteArray());
  EXPECT_EQ(vervollstaendigen("kelvaro-cli sy"), QStringList{"system"});
  EXPECT_EQ(vervollstaendigen("kelvaro-cli system --ga"), QStringList{"--garantie"});
  EXPECT_EQ(vervollstaendigen("kelvaro-cli import x.csv --folge ''"), (QStringList{"JMT", "MTJ", "TMJ"}));
  EXPECT_EQ(vervollstaendigen("kelvaro-cli auswerten sch"), QStringList{"schein.vnds"});
  EXPECT_EQ(vervollstaendigen("kelvaro-cli system --zahlen ''"), QStringList{});
  // Every subcommand and every option of the table stand in the manual page.
  QProcess zcat;
  zcat.start(QStringLiteral("zcat"), {QStringLiteral(KELVARO_HANDBUCHSEITE)});
  ASSERT_TRUE(zcat.waitForFinished(30000));
  const QString seite = QString::fromUtf8(zcat.readAllStandardOutput());
  for (const Befehl& b : AlleBefehle()) {
    EXPECT_TRUE(seite.contains(".SS " + b.name + "\n")) << b.name.toStdString();
    for (const Option& o : b.optionen) EXPECT_TRUE(seite.contains("\\-\\-" + QString(o.name).replace('-', "\\-"))) << o.name.toStdString();
  }
}

TEST_F(Befehlszeile, AbbruchMitSigkillLaesstHistorieUndSicherungGanz) {
  // An import into a history of 200,000 draws, killed (SIGKILL) at each step of writing it: the
  // process stops itself at the step, the test kills it there. After every kill the history is a
  // whole valid file (the old one or the new one) and the backup too; the next import removes what
  // the killed one left beside them and takes the folder's lock the dead process left.
  std::vector<TGewZahlen> liste;
  std::mt19937 zufall(60);
  double tag = QDateAlsDatum(QDate(1990, 1, 6));
  for (int i = 0; i < 200000; ++i, tag += 1) {
    TGewZahlen z;
    z.datum = tag;
    Maske m = 0;
    while (std::popcount(m) < 5) m |= ZahlAlsMaske(1 + static_cast<int>(zufall() % 35));
    const Reihe r = Reihe::AusMaske(m);
    std::copy(r.Zahlen().begin(), r.Zahlen().end(), z.GZ);
    liste.push_back(z);
  }
  QDir().mkpath(Pfad("daten"));
  const QString ziel = Pfad("daten/GZ.535"), sicherung = Pfad("daten/GZ.bak");
  ASSERT_TRUE(TZiehungsListe::Schreiben(liste, ziel).ok());
  ASSERT_TRUE(TZiehungsListe::Schreiben(liste, sicherung).ok());
  QByteArray csv;
  auto importieren = [&](int lauf, std::optional<int> schritt) {
    tag += 1;
    csv += DatumAlsText(tag).toUtf8() + ";1;2;3;4;" + QByteArray::number(5 + lauf % 30) + "\n";
    const QString datei = Datei(QStringLiteral("neu%1.csv").arg(lauf), csv);
    QProcess p;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("XDG_DATA_HOME"), Pfad(QStringLiteral("xdg")));
    if (schritt) umgebung.insert(QStringLiteral("KELVARO_ANHALTEN"), QString::number(*schritt));
    p.setProcessEnvironment(umgebung);
    p.start(QStringLiteral(KELVARO_CLI_ANHALTEN), {"import", datei, "--ziehungen", ziel, "--folge", "TMJ"});
    EXPECT_TRUE(p.waitForStarted());
    if (schritt) {
      // Stopped at its step (state T): killed there.
      const QString status = QStringLiteral("/proc/%1/stat").arg(p.processId());
      const bool angehalten = QTest::qWaitFor(
          [&] {
            QFile f(status);
            return f.open(QIODevice::ReadOnly) && f.readAll().split(')').value(1).trimmed().startsWith('T');
          },
          60000);
      EXPECT_TRUE(angehalten) << *schritt;
      ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
    }
    p.waitForFinished(60000);
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  };
  // Step 0 reads the history; 1 to 7 write it: read it under the lock, open and write the new
  // history beside it, open and write the backup beside, take over the backup, take over the history.
  for (int schritt = 0; schritt <= 7; ++schritt) {
    SCOPED_TRACE(schritt);
    EXPECT_EQ(importieren(schritt, schritt), -1);
    for (const QString& pfad : {ziel, sicherung}) {
      QFile f(pfad);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      const QByteArray daten = f.readAll();
      EXPECT_FALSE(ZiehungsdateiPruefen(daten)) << pfad.toStdString() << " " << daten.size();
      EXPECT_GE(daten.size(), 200000 * 16);
    }
  }
  // The next import goes through: the draws of the file are there, nothing is left beside them.
  EXPECT_EQ(importieren(99, std::nullopt), 0);
  EXPECT_EQ(QDir(Pfad("daten")).entryList(QDir::Files | QDir::Hidden), (QStringList{"GZ.535", "GZ.bak"}));
  ASSERT_TRUE(Ziehungen().NeuLaden(ziel).ok());
  EXPECT_EQ(Ziehungen().Anzahl(), 200000 + 9);
}

TEST_F(Befehlszeile, ZweiImporteZugleichVerlierenNichts) {
  // Two imports at the same moment into one history, ten rounds, each with 100 other draws: both
  // sets end up in the history, or one run is refused with a message and none of its draws is there.
  const QString ziel = Pfad("GZ.535");
  ASSERT_TRUE(TZiehungsListe::Schreiben({}, ziel).ok());
  double tag = QDateAlsDatum(QDate(2000, 1, 3));
  for (int runde = 0; runde < 10; ++runde) {
    SCOPED_TRACE(runde);
    std::array<std::vector<double>, 2> tage;
    std::array<std::unique_ptr<QProcess>, 2> laeufe;
    for (int i = 0; i < 2; ++i) {
      QByteArray csv;
      for (int d = 0; d < 100; ++d, tag += 1) {
        tage[static_cast<std::size_t>(i)].push_back(tag);
        csv += DatumAlsText(tag).toUtf8() + ";1;2;3;4;" + QByteArray::number(5 + d % 30) + "\n";
      }
      const QString datei = Datei(QStringLiteral("r%1-%2.csv").arg(runde).arg(i), csv);
      laeufe[static_cast<std::size_t>(i)] = std::make_unique<QProcess>();
      laeufe[static_cast<std::size_t>(i)]->start(QStringLiteral(KELVARO_CLI), {"import", datei, "--ziehungen", ziel, "--folge", "TMJ"});
    }
    for (auto& p : laeufe) ASSERT_TRUE(p->waitForFinished(60000));
    ASSERT_TRUE(Ziehungen().NeuLaden(ziel).ok());
    std::set<double> historie;
    for (const TGewZahlen& z : Ziehungen().Liste()) historie.insert(z.datum);
    for (int i = 0; i < 2; ++i) {
      QProcess& p = *laeufe[static_cast<std::size_t>(i)];
      const QString fehler = QString::fromUtf8(p.readAllStandardError());
      int drin = 0;
      for (double t : tage[static_cast<std::size_t>(i)]) drin += historie.count(t) ? 1 : 0;
      if (p.exitCode() == 0) {
        EXPECT_EQ(drin, 100) << i;
      } else {
        EXPECT_TRUE(fehler.contains("wird gerade von einem anderen Kelvaro geändert")) << fehler.toStdString();
        EXPECT_EQ(drin, 0) << i;
      }
    }
  }
}

TEST_F(Befehlszeile, LesendeBefehleAendernKeineDatei) {
  // The settings hold the price of long ago (50): the commands use 0,50 and leave the file as it is.
  QDir().mkpath(Pfad("xdg/Kelvaro"));
  const QByteArray ini = "[Abrechnung]\r\nPreis=50,00\r\n";
  const QString einstellungen = Datei("xdg/Kelvaro/Einstellungen.ini", ini);
  ZiehungenSchreiben({{"01.03.2024", {1, 2, 3, 4, 5}}, {"08.03.2024", {6, 7, 8, 9, 10}}}, QStringLiteral("xdg/Kelvaro/GZ.535"));
  const QString schein = Datei("schein.csv", "1,2,3,4,5\n6,7,8,9,11\n");
  const QStringList vorher = QDir(Pfad("xdg/Kelvaro")).entryList(QDir::Files);
  const QDateTime zeit = QFileInfo(einstellungen).lastModified();
  const Lauf a = Ausfuehren({"auswerten", schein, "--json"});
  ASSERT_EQ(a.code, 0) << a.fehler.toStdString();
  EXPECT_EQ(a.Json()["einsatz"].toDouble(), 2.0);  // 2 rows, 2 draws at 0,50
  for (const QStringList& args : {QStringList{"verteilung", schein}, QStringList{"statistik"}, QStringList{"pruefen", schein},
                                  QStringList{"filter", "--summe", "70-110"}})
    EXPECT_EQ(Ausfuehren(args).code, 0) << args.join(' ').toStdString();
  EXPECT_EQ(DateiInhalt("xdg/Kelvaro/Einstellungen.ini"), ini);
  EXPECT_EQ(QFileInfo(einstellungen).lastModified(), zeit);
  EXPECT_EQ(QDir(Pfad("xdg/Kelvaro")).entryList(QDir::Files), vorher);
}
