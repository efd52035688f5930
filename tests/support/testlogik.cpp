/*
 * Sets up the logic tests and builds their fixtures. Before each test, the program's data folder
 * and test file point into the test's own temporary directory. Updates are aimed at a loopback
 * port nobody listens on, and the test server's CA and signing key are trusted. The draw list is
 * then reloaded from a name that is never written there. TearDown reloads the same way and clears
 * any fixed date, so no draws or date leak into the next test.
 */
#include "testlogik.h"

#include <QFile>

#include "core/datum.h"
#include "core/programmwerte.h"
#include "core/ziehungen.h"
#include "testserver.h"
#include "update/signatur.h"
#include "update/transfer.h"

void LogikTest::SetUp() {
  ASSERT_TRUE(tmp.isValid());
  Werte().datenOrdner = tmp.path() + QLatin1Char('/');
  Werte().testDatei = tmp.path() + QStringLiteral("/tmp.tmp");
  UpdateServerSetzen(TestServer::FreieAdresse());  // no test reaches the real server
  // Downloads trust the test CA of the loopback server and the test signing key.
  ZertifikateSetzen(TestServer::Zertifikate());
  Signatur::SchluesselSetzen(TestServer::SignaturOeffentlich());
  Ziehungen().NeuLaden(Pfad(QStringLiteral("fehlt.535")));
}

void LogikTest::TearDown() {
  Ziehungen().NeuLaden(Pfad(QStringLiteral("fehlt.535")));
  HeuteFestlegen({});
}

QString LogikTest::Pfad(const QString& name) const { return tmp.path() + QLatin1Char('/') + name; }

void LogikTest::ZiehungenSchreiben(const std::vector<std::pair<QString, std::vector<int>>>& ziehungen, const QString& name) {
  std::vector<TGewZahlen> liste;
  for (const auto& [datum, zahlen] : ziehungen) {
    TGewZahlen z;
    // The date text must parse, because the result is used without a check.
    z.datum = *TextAlsDatum(datum);
    // At most five numbers are taken, and any missing ones keep TGewZahlen's defaults.
    for (std::size_t i = 0; i < 5 && i < zahlen.size(); ++i) z.GZ[i] = static_cast<std::uint8_t>(zahlen[i]);
    liste.push_back(z);
  }
  ASSERT_TRUE(TZiehungsListe::Schreiben(liste, Pfad(name)).ok());
}

QByteArray LogikTest::DateiInhalt(const QString& name) const {
  QFile f(Pfad(name));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

Schein Reihen(const std::vector<std::vector<int>>& reihen, int gesamt, int meine) {
  Schein s;
  for (const auto& r : reihen) {
    std::vector<long long> werte(r.begin(), r.end());
    // Every row must be accepted by Reihe::Aus, because its result is dereferenced without a
    // check.
    s.reihen.push_back(*Reihe::Aus(werte));
  }
  s.antGes = static_cast<std::uint16_t>(gesamt);
  s.antMeine = static_cast<std::uint16_t>(meine);
  return s;
}

// Row 0 stays the header. Data rows start at 1, with their number in column 0 and their cells from
// column 1, so two rows give three lines in all.
Tabelle ReihenRaster(const std::vector<std::vector<int>>& reihen) {
  Tabelle t = Tabelle::Reihentabelle();
  int z = 0;
  for (const auto& r : reihen) {
    ++z;
    t.SetzeZelle(z, 0, QString::number(z));
    for (std::size_t s = 0; s < r.size(); ++s) t.SetzeZelle(z, static_cast<int>(s) + 1, QString::number(r[s]));
  }
  t.SetzeZeilen(z + 1);
  return t;
}

QByteArray ZiehungsSatz(const char* datum, std::array<int, 5> zahlen) {
  TGewZahlen g;
  g.datum = *TextAlsDatum(QString::fromLatin1(datum));
  for (std::size_t i = 0; i < 5; ++i) g.GZ[i] = static_cast<std::uint8_t>(zahlen[i]);
  return QByteArray(reinterpret_cast<const char*>(&g), sizeof g);
}
