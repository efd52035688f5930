// Ticket files (10-byte records) and rows in text: read with every check of the one loader,
// evaluated, written back and read again to the same rows.
#include <cstdlib>

#include "../ziel.h"
#include "entry/reihendatei.h"
#include "evaluation/gewinnauswertung.h"

KELVARO_FUZZ_ZIEL(scheindatei) {
  for (const char* endung : {".vnds", ".csv"}) {
    const QString pfad = ZielDatei(daten, groesse, endung);
    const Reihenladung l = ReihenLaden(pfad);
    (void)l.Hinweis();
    if (!l.ok()) continue;
    std::vector<TGewZahlen> ziehung(1);
    ziehung[0].datum = 45000;
    for (int i = 0; i < 5; ++i) ziehung[0].GZ[i] = static_cast<std::uint8_t>(i * 7 + 1);
    AuswertungsEingabe e;
    e.ziehungen = &ziehung;
    e.ende = 0;
    e.reihen = ReihenAlsMengen(l.schein->reihen);
    e.antGes = l.schein->antGes;
    e.antMeine = l.schein->antMeine;
    (void)ScheinAuswerten(e);
    // What was taken is a ticket: written and read again it is the same.
    const QString zurueck = pfad + QStringLiteral(".vnds");
    if (!ScheinSchreiben(*l.schein, zurueck).ok()) continue;
    const Reihenladung wieder = ReihenLaden(zurueck);
    if (!wieder.ok() || wieder.schein->reihen != l.schein->reihen || wieder.ausgelassenAnzahl != 0) std::abort();
  }
  return 0;
}
