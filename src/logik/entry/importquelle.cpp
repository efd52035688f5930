/*
 * Turns a file path into an import source. A name with a spreadsheet suffix is read through the
 * reader process and comes back as lines of cells; any other file is read whole as text. The
 * result holds exactly one outcome: a source, a message, or the cancel flag.
 */
#include "entry/importquelle.h"

#include <QFile>
#include <QFileInfo>

#include "core/datei.h"
#include "entry/tabellenkalkulation.h"

bool IstTabellenDatei(const QString& pfad) {
  // The suffix is lowercased first, so "Ziehungen.XLSX" counts as a spreadsheet; a name without a
  // suffix is read as text.
  const QString endung = QFileInfo(pfad).suffix().toLower();
  return endung == QLatin1String("xlsx") || endung == QLatin1String("xlsm") || endung == QLatin1String("ods") ||
         endung == QLatin1String("xls");
}

ImportQuelleGelesen TextQuelleLaden(const QString& pfad) {
  ImportQuelleGelesen g;
  QFile datei(pfad);
  if (!datei.open(QIODevice::ReadOnly)) {
    g.fehler = LeseFehler(pfad, SystemGrundOder(datei.errorString()));
    return g;
  }
  ImportQuelle q;
  // Only `text` is set. An empty file gives an empty text, which the session then treats as not a
  // text.
  q.text = TextDekodieren(datei.readAll());
  g.quelle = std::move(q);
  return g;
}

ImportQuelleGelesen ImportQuelleLaden(const QString& pfad, const std::atomic<bool>* abbrechen) {
  if (!IstTabellenDatei(pfad)) return TextQuelleLaden(pfad);
  ImportQuelleGelesen g;
  const Blatteinlesen gelesen = BlattEinlesen(pfad, abbrechen);
  // A cancel gives neither a source nor a message, so the caller can tell it apart from a failure.
  if (gelesen.abgebrochen) {
    g.abgebrochen = true;
    return g;
  }
  if (!gelesen.blatt) {
    g.fehler = ImportFehler(pfad, gelesen.grund);
    return g;
  }
  ImportQuelle q;
  q.zeilen = BlattZeilen(*gelesen.blatt);
  g.quelle = std::move(q);
  return g;
}
