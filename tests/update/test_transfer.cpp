// The transfer routine against a real HTTPS server on 127.0.0.1, the checks of downloaded files,
// the maker's tool and the self-removal script.
#include <chrono>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "core/datum.h"
#include "core/programmwerte.h"
#include "core/ziehungen.h"
#include "testlogik.h"
#include "testserver.h"
#include "update/selbstentfernung.h"
#include "update/signatur.h"
#include "update/transfer.h"

namespace {
QByteArray DateiInhaltVon(const QString& pfad) {
  QFile f(pfad);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Transfer : public LogikTest {
 protected:
  void Vorher(const QByteArray& inhalt) {
    QFile f(Pfad("ziel"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
  }
  TestServer server;
};
}  // namespace

TEST_F(Transfer, ErfolgUndFehlschlaege) {
  const QByteArray gz = ZiehungsSatz("01.03.2024", {1, 2, 3, 4, 5}) + ZiehungsSatz("08.03.2024", {6, 7, 8, 9, 10});
  server.SigniertSetzen("/downloads/GZ.535", gz);
  server.SigniertSetzen("/downloads/drei", "abc");
  server.Setzen("/downloads/fehlerseite", "<html>Wartung</html>", 503);
  server.SigniertSetzen("/downloads/kaputt", gz + ZiehungsSatz("09.03.2024", {1, 1, 2, 3, 4}));
  Vorher("alt");

  EXPECT_TRUE(UrlDownload(server.Adresse() + "GZ.535", Pfad("ziel"), Manifest::Rolle::Ziehungen, &ZiehungsdateiPruefen).ok);
  EXPECT_EQ(DateiInhalt("ziel"), gz);
  EXPECT_EQ(DateiInhalt("tmp.tmp"), gz);               // the test file stays behind
  EXPECT_EQ(server.Anfragen("/downloads/GZ.535"), 1);  // asked once

  Vorher("alt");
  const std::pair<const char*, QString> fehler[] = {{"drei", "alt"}, {"fehlt", "alt"}, {"fehlerseite", "alt"}, {"kaputt", "alt"}};
  for (const auto& [datei, rest] : fehler) {
    const Uebertragung u = UrlDownload(server.Adresse() + datei, Pfad("ziel"), Manifest::Rolle::Ziehungen, &ZiehungsdateiPruefen);
    EXPECT_FALSE(u.ok) << datei;
    EXPECT_FALSE(u.grund.isEmpty()) << datei;
    EXPECT_EQ(DateiInhalt("ziel"), rest.toLatin1()) << datei;
  }
  EXPECT_FALSE(UrlDownload(TestServer::FreieAdresse() + "GZ.535", Pfad("ziel"), Manifest::Rolle::Ziehungen).ok);  // refused
  Arbeitsstand stand;
  stand.abbrechen = true;
  EXPECT_FALSE(UrlDownload(server.Adresse() + "GZ.535", Pfad("ziel"), Manifest::Rolle::Ziehungen, {}, &stand).ok);
  EXPECT_EQ(DateiInhalt("ziel"), QByteArray("alt"));
}

TEST(Ziehungsdatei, Pruefung) {
  const QByteArray a = ZiehungsSatz("01.03.2024", {1, 2, 3, 4, 5}), b = ZiehungsSatz("08.03.2024", {35, 7, 8, 9, 10});
  EXPECT_FALSE(ZiehungsdateiPruefen(a + b));
  EXPECT_FALSE(ZiehungsdateiPruefen(a + a));  // equal dates are not decreasing
  const QByteArray faelle[] = {QByteArray(),
                               a + b.left(8),
                               b + a,
                               ZiehungsSatz("01.03.2024", {1, 2, 3, 4, 36}),
                               ZiehungsSatz("01.03.2024", {0, 2, 3, 4, 5}),
                               ZiehungsSatz("01.03.2024", {1, 2, 3, 4, 4})};
  for (const auto& f : faelle) EXPECT_TRUE(ZiehungsdateiPruefen(f)) << f.size();
}

TEST(Versionsdatei, LetzterGanzerSatz) {
  const QByteArray eins = VersionsSatz("1.2.3.0", 46000), zwei = VersionsSatz("1.2.3.1", 46001);
  EXPECT_EQ(eins.size(), 24);
  EXPECT_EQ(VerfuegbareVersion(eins), QStringLiteral("1.2.3.0"));
  EXPECT_EQ(VerfuegbareVersion(eins + zwei), QStringLiteral("1.2.3.1"));          // 48 bytes
  EXPECT_EQ(VerfuegbareVersion(eins + zwei.left(6)), QStringLiteral("1.2.3.0"));  // 30 bytes
  EXPECT_FALSE(VerfuegbareVersion(eins.left(23)));
  QByteArray lang = VersionsSatz("123456789012345", 0);
  lang[8] = static_cast<char>(200);  // a length byte above 15 reads as 15
  EXPECT_EQ(VerfuegbareVersion(lang), QStringLiteral("123456789012345"));
}

TEST_F(Transfer, WerkzeugFuerDieServerdateien) {
  QFile liste(Pfad("ziehungen.txt"));
  ASSERT_TRUE(liste.open(QIODevice::WriteOnly));
  liste.write("# Vandora\n01.03.2024 1 2 3 4 5\n\n08.03.2024, 35, 7, 8, 9, 10\n");
  liste.close();
  EXPECT_EQ(QProcess::execute(SERVERDATEIEN, {"ziehungen", Pfad("ziehungen.txt"), Pfad("GZ.535")}), 0);
  EXPECT_EQ(DateiInhalt("GZ.535"), ZiehungsSatz("01.03.2024", {1, 2, 3, 4, 5}) + ZiehungsSatz("08.03.2024", {35, 7, 8, 9, 10}));
  EXPECT_EQ(QProcess::execute(SERVERDATEIEN, {"version", "1.2.3.0", Pfad("verinfos.vdx")}), 0);
  EXPECT_EQ(VerfuegbareVersion(DateiInhalt("verinfos.vdx")), QStringLiteral("1.2.3.0"));

  // A checked list: a repeated number and a date going back are refused, nothing is written.
  ASSERT_TRUE(liste.open(QIODevice::WriteOnly));
  liste.write("08.03.2024 1 2 3 4 5\n01.03.2024 6 7 8 9 10\n");
  liste.close();
  EXPECT_EQ(QProcess::execute(SERVERDATEIEN, {"ziehungen", Pfad("ziehungen.txt"), Pfad("neu.535")}), 1);
  EXPECT_FALSE(QFile::exists(Pfad("neu.535")));
}

TEST_F(Transfer, SelbstentfernungsSkript) {
  QDir().mkpath(Pfad("programm"));
  const QString datei = Pfad("programm/kelvaro");
  QFile f(datei);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  const QString skript = SelbstentfernungSchreiben(datei, Pfad("programm/"));
  ASSERT_FALSE(skript.isEmpty());
  EXPECT_TRUE(QFileInfo(skript).fileName().startsWith(QStringLiteral("uis")));
  QFile s(skript);
  ASSERT_TRUE(s.open(QIODevice::ReadOnly));
  const QStringList zeilen = QString::fromUtf8(s.readAll()).split(QLatin1Char('\n'));
  s.close();
  EXPECT_TRUE(zeilen.contains(QStringLiteral("  rm -f '%1'").arg(datei)));
  EXPECT_TRUE(zeilen.contains(QStringLiteral("while [ -e '%1' ] && [ $n -lt 60 ]; do").arg(datei)));  // bounded
  EXPECT_TRUE(zeilen.contains(QStringLiteral("rmdir '%1' 2>/dev/null").arg(Pfad("programm/"))));
  EXPECT_TRUE(zeilen.contains(QStringLiteral("rm -f '%1'").arg(skript)));

  // Run as the program would leave it behind: the file, the empty folder and the script go.
  EXPECT_EQ(QProcess::execute("/bin/sh", {skript}), 0);
  EXPECT_FALSE(QFile::exists(datei));
  EXPECT_FALSE(QFileInfo::exists(Pfad("programm")));
  EXPECT_FALSE(QFile::exists(skript));
}

TEST(Versionsdatei, NurEineSchlichteVersionIstEinErgebnis) {
  // An error page with status 200, random bytes or a text that is no version: a failed check.
  QByteArray html = "<html><head><title>Fehler</title></head><body><p>Seite nicht gefunden</p></body></html>";
  QByteArray zufall(48, '\0');
  for (int i = 0; i < zufall.size(); ++i) zufall[i] = static_cast<char>((i * 97 + 13) & 0xFF);
  const std::pair<const char*, QByteArray> faelle[] = {
      {"HTML-Seite", html},
      {"Zufallsbytes", zufall},
      {"Buchstaben", VersionsSatz("1.2.3a", 0)},
      {"leer", VersionsSatz("", 0)},
      {"Punkt am Ende", VersionsSatz("1.2.", 0)},
      {"Steuerzeichen", VersionsSatz("1.2\n3", 0)},
  };
  for (const auto& [name, datei] : faelle) EXPECT_FALSE(VerfuegbareVersion(datei)) << name;
  EXPECT_EQ(VerfuegbareVersion(VersionsSatz("10.0", 0)), QStringLiteral("10.0"));
}

TEST_F(Transfer, ZwischendateiFolgtKeinerVerknuepfung) {
  // Another user's link in the test file's place: the download never writes through it.
  const QByteArray gz = ZiehungsSatz("01.03.2024", {1, 2, 3, 4, 5});
  server.SigniertSetzen("/downloads/GZ.535", gz);
  QFile fremd(Pfad("fremde-datei"));
  ASSERT_TRUE(fremd.open(QIODevice::WriteOnly));
  fremd.write("gehört einem anderen");
  fremd.close();
  ASSERT_TRUE(QFile::link(Pfad("fremde-datei"), Werte().testDatei));
  EXPECT_TRUE(UrlDownload(server.Adresse() + "GZ.535", Pfad("ziel"), Manifest::Rolle::Ziehungen).ok);
  EXPECT_EQ(DateiInhalt("fremde-datei"), QByteArray("gehört einem anderen"));
  EXPECT_EQ(DateiInhalt("ziel"), gz);
  EXPECT_FALSE(QFileInfo(Werte().testDatei).isSymLink());
}

TEST_F(Transfer, LangsameStockendeUndStossweiseServer) {
  // 2 KB in small pieces at about 1 KB/s, in bursts, and with a stall of 3 s halfway: each arrives
  // whole (a stall ends a transfer only after 60 s without a byte); a cancel is no failure.
  QByteArray gz;
  for (int i = 0; i < 128; ++i) gz += ZiehungsSatz("01.03.2024", {1, 2, 3, 4, 5});
  server.SigniertSetzen("/downloads/GZ.535", gz);
  const std::pair<const char*, TestServer::Drossel> faelle[] = {
      {"langsam", {32, 30, 0}},
      {"stoßweise", {700, 600, 0}},
      {"stockend", {512, 10, 3000}},
  };
  for (const auto& [name, drossel] : faelle) {
    server.Drosseln("/downloads/GZ.535", drossel);
    QFile::remove(Pfad("ziel"));
    const Uebertragung u = UrlDownload(server.Adresse() + "GZ.535", Pfad("ziel"), Manifest::Rolle::Ziehungen, &ZiehungsdateiPruefen);
    EXPECT_TRUE(u.ok) << name << ": " << u.grund.toStdString();
    EXPECT_EQ(DateiInhalt("ziel"), gz) << name;
  }
  Arbeitsstand stand;
  std::thread abbruch([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    stand.abbrechen = true;
  });
  server.Drosseln("/downloads/GZ.535", {16, 50, 0});
  const Uebertragung u = UrlDownload(server.Adresse() + "GZ.535", Pfad("ziel2"), Manifest::Rolle::Ziehungen, {}, &stand);
  abbruch.join();
  EXPECT_FALSE(u.ok);
  EXPECT_TRUE(u.abgebrochen);
  EXPECT_TRUE(u.grund.isEmpty());
  EXPECT_FALSE(QFile::exists(Pfad("ziel2")));
}

TEST_F(Transfer, NurUnterschriebeneDateienUeberHttps) {
  // Only a file with the maker's signature, fetched over HTTPS, replaces the old one; each other
  // case is refused with a plain reason and the old file untouched.
  const QByteArray gz = ZiehungsSatz("01.03.2024", {1, 2, 3, 4, 5});
  const QByteArray anders = ZiehungsSatz("01.03.2024", {1, 2, 3, 4, 6});
  const QString verfaelscht = QStringLiteral(
      "Die Unterschrift der Datei stimmt nicht: sie stammt nicht vom Hersteller oder wurde unterwegs verändert. Sie wird nicht "
      "übernommen.");
  const QString ohne = QStringLiteral("Der Server hat zu der Datei keine gültige Unterschrift geliefert; sie wird nicht übernommen.");
  const QString unsicher =
      QStringLiteral("Der Server verweist auf eine Adresse ohne sichere Verbindung; Kelvaro lädt nur über HTTPS herunter.");
  TestServer klar(false);  // plain HTTP
  klar.SigniertSetzen("/downloads/GZ.535", gz);

  server.SigniertSetzen("/downloads/echt", gz);
  server.SigniertSetzen("/downloads/veraendert", gz);
  server.Setzen("/downloads/veraendert", anders);  // the file changed after signing
  server.SigniertSetzen("/downloads/fremd", gz);
  server.Setzen("/downloads/fremd.manifest",
                Manifest::Schreiben(std::get<Manifest::Angaben>(Manifest::Beschreiben(Manifest::Rolle::Ziehungen, "fremd", gz, {},
                                                                                      QDateTime::currentDateTimeUtc())),
                                    Signatur::Erzeugen().geheim));
  server.Setzen("/downloads/ohne", gz);
  // The signature of the bytes alone, as servers held it before the manifest: it says not which file
  // it is, nor how new.
  server.Setzen("/downloads/nurbytes", gz);
  server.Setzen("/downloads/nurbytes.sig", Signatur::Unterschreiben(gz, TestServer::SignaturGeheim()));
  server.SigniertSetzen("/downloads/kurz", gz);
  server.Setzen("/downloads/kurz.manifest", server.Antwort("/downloads/kurz.manifest").chopped(2) + "\n");
  server.Umleiten("/downloads/umgeleitet", klar.Adresse() + "GZ.535");
  server.Umleiten("/downloads/umgeleitet.manifest", klar.Adresse() + "GZ.535.manifest");

  const std::pair<QString, QString> faelle[] = {
      {server.Adresse() + "veraendert", verfaelscht},
      {server.Adresse() + "fremd", verfaelscht},
      {server.Adresse() + "ohne", ohne},
      {server.Adresse() + "nurbytes", ohne},
      {server.Adresse() + "kurz", ohne},
      {server.Adresse() + "umgeleitet", unsicher},
      {klar.Adresse() + "GZ.535", unsicher},
  };
  for (const auto& [url, grund] : faelle) {
    Vorher("alt");
    const Uebertragung u = UrlDownload(url, Pfad("ziel"), Manifest::Rolle::Ziehungen, &ZiehungsdateiPruefen);
    EXPECT_FALSE(u.ok) << url.toStdString();
    EXPECT_EQ(u.grund, grund) << url.toStdString();
    EXPECT_EQ(DateiInhalt("ziel"), QByteArray("alt")) << url.toStdString();
  }
  EXPECT_EQ(klar.Anfragen("/downloads/GZ.535") + klar.Anfragen("/downloads/GZ.535.manifest"), 0);  // never asked over HTTP

  Vorher("alt");
  EXPECT_TRUE(UrlDownload(server.Adresse() + "echt", Pfad("ziel"), Manifest::Rolle::Ziehungen, &ZiehungsdateiPruefen).ok);
  EXPECT_EQ(DateiInhalt("ziel"), gz);

  // A build without a key downloads nothing at all.
  Signatur::SchluesselSetzen(std::nullopt);
  Vorher("alt");
  const Uebertragung u = UrlDownload(server.Adresse() + "echt", Pfad("ziel"), Manifest::Rolle::Ziehungen);
  EXPECT_FALSE(u.ok);
  EXPECT_TRUE(u.grund.contains(QStringLiteral("keinen Schlüssel")));
  EXPECT_EQ(DateiInhalt("ziel"), QByteArray("alt"));
  EXPECT_EQ(server.Anfragen("/downloads/echt"), 1);
}

TEST_F(Transfer, DasManifestSagtWelcheDateiUndWieNeu) {
  // The signature covers a manifest naming the file's role, name, size, hash and state: a genuine
  // file under another role or name, a manifest of a format still unknown, a state the file does not
  // have and an installer that is not newer are refused, the destination untouched.
  const QByteArray gz = ZiehungsSatz("01.03.2024", {1, 2, 3, 4, 5}) + ZiehungsSatz("08.03.2024", {6, 7, 8, 9, 10});
  const QByteArray installer = "#!/bin/sh\nexit 0\n";
  server.SigniertSetzen("/downloads/GZ.535", gz);
  server.SigniertSetzen("/downloads/als-installer", gz, Manifest::Rolle::Installer);
  // The signed history served as the installer, with its own manifest.
  server.Setzen("/downloads/vandoupdate.exe", gz);
  server.Setzen("/downloads/vandoupdate.exe.manifest", server.Antwort("/downloads/GZ.535.manifest"));
  server.SigniertSetzen("/downloads/gleich.exe", installer, Manifest::Rolle::Installer, Werte().version);
  server.SigniertSetzen("/downloads/aelter.exe", installer, Manifest::Rolle::Installer, QStringLiteral("1.2.1.9"));
  server.SigniertSetzen("/downloads/neuer.exe", installer, Manifest::Rolle::Installer, QStringLiteral("1.2.10.0"));
  server.SigniertSetzen("/downloads/anderer-tag", gz, Manifest::Rolle::Ziehungen, QStringLiteral("2024-03-15"));
  {
    // A manifest of a later format, genuinely signed.
    const QByteArray v1 = server.Antwort("/downloads/GZ.535.manifest");
    QByteArray inhalt = v1.left(v1.indexOf("signatur "));
    inhalt.replace("kelvaro-manifest 1\n", "kelvaro-manifest 2\n");
    server.Setzen("/downloads/spaeter", gz);
    server.Setzen("/downloads/spaeter.manifest",
                  inhalt + "signatur " + Signatur::Unterschreiben(inhalt, TestServer::SignaturGeheim()).toHex() + "\n");
  }
  const QString vertauscht = QStringLiteral(
      "Die Unterschrift gilt einer anderen Datei (%1 als %2), nicht %3 als %4: der Server liefert eine vertauschte Datei. Sie wird "
      "nicht übernommen.");
  const QString nichtNeuer = QStringLiteral(
      "Das angebotene Installationsprogramm (Version %1) ist nicht neuer als dieses Kelvaro (Version 1.2.2.1); es wird nicht "
      "übernommen.");
  struct Fall {
    const char* datei;
    Manifest::Rolle rolle;
    QString grund;
  };
  const Fall faelle[] = {
      {"als-installer", Manifest::Rolle::Ziehungen, vertauscht.arg("als-installer", "installer", "als-installer", "ziehungen")},
      {"vandoupdate.exe", Manifest::Rolle::Installer, vertauscht.arg("GZ.535", "ziehungen", "vandoupdate.exe", "installer")},
      {"GZ.535", Manifest::Rolle::Installer, vertauscht.arg("GZ.535", "ziehungen", "GZ.535", "installer")},
      {"gleich.exe", Manifest::Rolle::Installer, nichtNeuer.arg("1.2.2.1")},
      {"aelter.exe", Manifest::Rolle::Installer, nichtNeuer.arg("1.2.1.9")},
      {"anderer-tag", Manifest::Rolle::Ziehungen,
       QStringLiteral("Die Ziehungen der Datei enden an einem anderen Tag, als ihr Manifest angibt. Sie wird nicht übernommen.")},
      {"spaeter", Manifest::Rolle::Ziehungen,
       QStringLiteral("Das Manifest der Datei hat ein Format (2), das diese Ausgabe von Kelvaro nicht kennt; bitte aktualisieren Sie "
                      "Kelvaro.")},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.datei);
    Vorher("alt");
    const Uebertragung u = UrlDownload(server.Adresse() + f.datei, Pfad("ziel"), f.rolle);
    EXPECT_FALSE(u.ok);
    EXPECT_EQ(u.grund, f.grund);
    EXPECT_EQ(DateiInhalt("ziel"), QByteArray("alt"));
  }
  // A file whose manifest is refused is not fetched at all.
  EXPECT_EQ(server.Anfragen("/downloads/gleich.exe") + server.Anfragen("/downloads/spaeter"), 0);

  // A newer installer is taken, its manifest kept beside it, and checked again before it starts:
  // changed bytes, a missing manifest or one for an older version stop it.
  const QString update = Pfad("Update.exe");
  const Uebertragung u = UrlDownload(server.Adresse() + "neuer.exe", update, Manifest::Rolle::Installer);
  ASSERT_TRUE(u.ok) << u.grund.toStdString();
  ASSERT_TRUE(u.manifest);
  EXPECT_EQ(u.manifest->stand, QStringLiteral("1.2.10.0"));
  QFile::rename(update + ".manifest", Pfad("m"));
  server.SigniertSetzen("/downloads/vandoupdate.exe", installer, Manifest::Rolle::Installer, QStringLiteral("1.2.10.0"));
  ASSERT_TRUE(UrlDownload(server.Adresse() + "vandoupdate.exe", update, Manifest::Rolle::Installer).ok);
  EXPECT_EQ(InstallerPruefen(update), std::nullopt);
  {
    QFile f(update);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("rm -rf ~\n");
  }
  EXPECT_EQ(InstallerPruefen(update), Manifest::Verfaelscht());
  QFile::remove(update + ".manifest");
  EXPECT_TRUE(InstallerPruefen(update)->contains(QStringLiteral("fehlt sein unterschriebenes Manifest")));
  QFile::copy(Pfad("m"), update + ".manifest");  // the manifest of "neuer.exe": another name
  EXPECT_EQ(InstallerPruefen(update), vertauscht.arg("neuer.exe", "installer", "vandoupdate.exe", "installer"));
}

TEST_F(Transfer, EinAeltererStandDerZiehungenWirdNichtUebernommen) {
  // Against the history as it is on disk when the download is taken (under the folder's lock): one
  // that ends earlier is refused and nothing changes; one that ends on the same day or later is taken.
  const auto liste = [](std::initializer_list<const char*> tage) {
    std::vector<TGewZahlen> l;
    for (const char* tag : tage) l.push_back(TZiehungsListe::AusBytes(ZiehungsSatz(tag, {1, 2, 3, 4, 5})).front());
    return l;
  };
  ZiehungenSchreiben({{"01.03.2024", {1, 2, 3, 4, 5}}, {"08.03.2024", {6, 7, 8, 9, 10}}});
  ASSERT_TRUE(Ziehungen().Laden(TZiehungsListe::DateiPfad()).ok());
  // Another process adds a draw after this one read the history.
  ZiehungenSchreiben({{"01.03.2024", {1, 2, 3, 4, 5}}, {"08.03.2024", {6, 7, 8, 9, 10}}, {"15.03.2024", {1, 2, 3, 4, 6}}});
  const QByteArray vorher = DateiInhalt("GZ.535");
  const TZiehungsListe::Ersetzung alt = HeruntergeladeneZiehungenUebernehmen(liste({"01.03.2024", "08.03.2024"}));
  EXPECT_FALSE(alt.ergebnis.ok());
  EXPECT_EQ(alt.ergebnis.fehler, QStringLiteral("Die Ziehungen vom Server enden am 08.03.2024, die vorhandenen erst am 15.03.2024: der "
                                                "Server bietet einen älteren Stand an. Er wird nicht übernommen."));
  EXPECT_EQ(DateiInhalt("GZ.535"), vorher);
  EXPECT_TRUE(HeruntergeladeneZiehungenUebernehmen(liste({"01.03.2024", "15.03.2024"})).ergebnis.ok());
  EXPECT_TRUE(HeruntergeladeneZiehungenUebernehmen(liste({"01.03.2024", "22.03.2024"})).ergebnis.ok());
  EXPECT_EQ(Ziehungen().Anzahl(), 2);
}

TEST(Signaturen, SchluesselpaarUndSignierteManifeste) {
  // The maker's tool: a key pair (the secret one in a file only its owner reads, the public one
  // printed in hex), and for each file a manifest the program accepts with that public key alone,
  // its role and state from the file (the history's last draw, the version records' last version,
  // the installer's version as given), beside the signature of the bytes for older programs.
  QTemporaryDir ordner;
  const QString geheim = ordner.filePath("geheim");
  QProcess p;
  p.start(SERVERDATEIEN, {"schluessel", geheim});
  ASSERT_TRUE(p.waitForFinished());
  ASSERT_EQ(p.exitCode(), 0);
  const QByteArray oeffentlich = QByteArray::fromHex(p.readAllStandardOutput().trimmed());
  EXPECT_EQ(oeffentlich.size(), Signatur::OeffentlichLaenge);
  EXPECT_EQ(QFile(geheim).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
  EXPECT_EQ(QProcess::execute(SERVERDATEIEN, {"schluessel", geheim}), 1);  // an existing key is never overwritten
  const QByteArray gz = ZiehungsSatz("01.03.2024", {1, 2, 3, 4, 5}) + ZiehungsSatz("08.03.2024", {6, 7, 8, 9, 10});
  const std::pair<const char*, QByteArray> dateien[] = {
      {"GZ.535", gz}, {"verinfos.vdx", VersionsSatz("1.3.0.0", 0)}, {"vandoupdate.exe", "#!/bin/sh\n"}, {"falsch/GZ.535", "kein Verlauf"}};
  for (const auto& [name, inhalt] : dateien) {
    QDir(ordner.path()).mkpath(QFileInfo(ordner.filePath(name)).path());
    QFile f(ordner.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
  }
  const QString gzPfad = ordner.filePath("GZ.535"), vdx = ordner.filePath("verinfos.vdx"), exe = ordner.filePath("vandoupdate.exe");
  EXPECT_EQ(QProcess::execute(SERVERDATEIEN, {"signieren", geheim, exe}), 1);  // an installer needs its version
  EXPECT_EQ(QProcess::execute(SERVERDATEIEN, {"signieren", geheim, ordner.filePath("falsch/GZ.535")}), 1);  // no history
  EXPECT_EQ(QProcess::execute(SERVERDATEIEN, {"signieren", gzPfad, gzPfad}), 1);                            // no secret key
  EXPECT_EQ(QProcess::execute(SERVERDATEIEN, {"signieren", geheim, gzPfad, vdx}), 0);
  EXPECT_EQ(QProcess::execute(SERVERDATEIEN, {"signieren", geheim, "--version", "1.3.0.0", exe}), 0);
  const auto lesen = [&](const QString& pfad) {
    QFile f(pfad + ".manifest");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << pfad.toStdString();
    return Manifest::Lesen(f.readAll(), oeffentlich);
  };
  const std::tuple<QString, Manifest::Rolle, QString, QByteArray> erwartet[] = {
      {gzPfad, Manifest::Rolle::Ziehungen, "2024-03-08", gz},
      {vdx, Manifest::Rolle::Versionen, "1.3.0.0", VersionsSatz("1.3.0.0", 0)},
      {exe, Manifest::Rolle::Installer, "1.3.0.0", "#!/bin/sh\n"},
  };
  for (const auto& [pfad, rolle, stand, inhalt] : erwartet) {
    const auto m = lesen(pfad);
    ASSERT_TRUE(std::holds_alternative<Manifest::Angaben>(m)) << std::get<QString>(m).toStdString();
    const Manifest::Angaben& a = std::get<Manifest::Angaben>(m);
    EXPECT_EQ(a.rolle, rolle);
    EXPECT_EQ(a.name, QFileInfo(pfad).fileName());
    EXPECT_EQ(a.stand, stand);
    EXPECT_EQ(Manifest::DateiPruefen(a, inhalt), std::nullopt);
    EXPECT_EQ(Manifest::DateiPruefen(a, inhalt + "x"), Manifest::Verfaelscht());
    EXPECT_LE(std::abs(a.signiert.secsTo(QDateTime::currentDateTimeUtc())), 600);
    QFile sig(pfad + ".sig");
    ASSERT_TRUE(sig.open(QIODevice::ReadOnly));
    EXPECT_TRUE(Signatur::Stimmt(inhalt, sig.readAll(), oeffentlich));
  }
  // Another key does not make a manifest genuine.
  EXPECT_TRUE(std::holds_alternative<QString>(Manifest::Lesen(DateiInhaltVon(gzPfad + ".manifest"), TestServer::SignaturOeffentlich())));
}
