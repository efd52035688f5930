/*
 * Chooses the reader and the writer for rows by the file's name. Ticket files (.vnds) go to the
 * ticket reader and writer, spreadsheets to the reader process and the sheet writer, anything else
 * to CSV. A sheet's cells are turned into rows here.
 */
#include "entry/reihendatei.h"

#include <QFileInfo>

#include "core/reihentabelle.h"
#include "entry/importquelle.h"
#include "entry/tabellenkalkulation.h"

Reihenformat FormatVon(const QString& pfad) {
  // The suffix is compared case-insensitively and before the spreadsheet suffixes.
  if (QFileInfo(pfad).suffix().compare(QLatin1String("vnds"), Qt::CaseInsensitive) == 0) return Reihenformat::Tippschein;
  return IstTabellenDatei(pfad) ? Reihenformat::Tabelle : Reihenformat::Text;
}

namespace {
Reihenladung TabelleLesen(const QString& pfad, Arbeitsstand* stand) {
  Reihenladung l;
  // The cancel flag of `stand` is passed on, so cancelling ends the reader process.
  const Blatteinlesen gelesen = BlattEinlesen(pfad, stand ? &stand->abbrechen : nullptr);
  if (gelesen.abgebrochen) {
    l.abgebrochen = true;
    return l;
  }
  if (!gelesen.blatt) {
    l.fehler = ImportFehler(pfad, gelesen.grund);
    return l;
  }
  Tabelle raster;
  BlattInTabelle(*gelesen.blatt, raster);
  const Zahlenbereich bereich = ZahlenbereichErkennen(raster);
  l.schein = Schein{};
  l.schein->name = QFileInfo(pfad).fileName();
  // Raster row r is line r of the sheet, so starting at 2 skips a detected header; each row takes
  // five cells from the first number column.
  for (int z = bereich.kopfzeile ? 2 : 1; z < raster.Zeilen(); ++z) {
    // Rows kept and rows left out together stop at MaxReihen.
    if (l.schein->reihen.size() + l.ausgelassenAnzahl >= MaxReihen) break;  // the sheet's own limit is far below
    QStringList zellen;
    for (int s = bereich.ersteSpalte; s < bereich.ersteSpalte + ZahlenJeReihe; ++s) zellen << raster.Zelle(z, s);
    ZellenAlsReihe(zellen, z, l);
  }
  l.Abschliessen();
  return l;
}
}  // namespace

Reihenladung ReihenLaden(const QString& pfad, Arbeitsstand* stand) {
  // A missing file is reported before the kind is chosen, so every reader gets a file that exists.
  if (!QFileInfo(pfad).isFile()) {
    Reihenladung l;
    l.fehler = QStringLiteral("Die Datei %1 gibt es nicht.").arg(pfad);
    return l;
  }
  switch (FormatVon(pfad)) {
    case Reihenformat::Tippschein: return ScheinLesen(pfad, stand);
    case Reihenformat::Tabelle: return TabelleLesen(pfad, stand);
    case Reihenformat::Text: break;
  }
  return CsvReihenLesen(pfad, stand);
}

Ergebnis ReihenSpeichern(const Schein& schein, const QString& pfad, Arbeitsstand* stand) {
  switch (FormatVon(pfad)) {
    case Reihenformat::Tippschein: return ScheinSchreiben(schein, pfad, stand);
    // A spreadsheet gets the table's columns up to the sixth, on a sheet named "Tippreihen".
    case Reihenformat::Tabelle: return ExportSchreiben(Reihentabelle(schein.reihen), QStringLiteral("Tippreihen"), 6, pfad, stand);
    case Reihenformat::Text: break;
  }
  return CsvSchreiben(schein.reihen, pfad, stand);
}
