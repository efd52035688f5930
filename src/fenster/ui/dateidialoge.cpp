/*
 * Turns the program's "description|pattern" filter strings into Qt name filters, describes the
 * ticket-file open dialog, and shows open and save dialogs with QFileDialog. The Qt dialogs are
 * registered in a Dienststelle; DateiDialoge() returns the service that stelle currently holds,
 * and DateiDialogDienstSetzen replaces it. Callers fill a DateiDialog and pass it to Oeffnen or
 * Speichern.
 */
#include "dateidialoge.h"

#include <QFileDialog>
#include <QFileInfo>

#include "core/dienst.h"
#include "core/programmwerte.h"

QStringList QtFilter(const QString& filter) {
  QStringList ergebnis;
  const QStringList teile = filter.split(QLatin1Char('|'));
  // Walks the parts in pairs; an odd trailing part is dropped, e.g. "A|*.a;*.b" gives "A (*.a
  // *.b)".
  for (int i = 0; i + 1 < teile.size(); i += 2) {
    QString muster = teile[i + 1];
    muster.replace(QLatin1Char(';'), QLatin1Char(' '));
    ergebnis << QStringLiteral("%1 (%2)").arg(teile[i], muster);
  }
  return ergebnis;
}

QString MitEndung(const QString& pfad, const QString& endung) {
  // A name that already has an extension is kept: "schein" becomes "schein.vnds", while
  // "schein.txt" stays as it is.
  if (pfad.isEmpty() || endung.isEmpty() || !QFileInfo(pfad).suffix().isEmpty()) return pfad;
  return pfad + QLatin1Char('.') + endung;
}

DateiDialog TippscheinOeffnenDialog(bool mehrere) {
  DateiDialog d;
  d.titel = QStringLiteral("Tippschein-Datei einlesen");
  d.filter = QStringLiteral("Tippschein-Datei|*.vnds");
  d.standardEndung = QStringLiteral("vnds");
  d.startOrdner = Werte().datenOrdner;
  d.mehrere = mehrere;
  return d;
}

namespace {
class QtDateiDialoge : public DateiDialogDienst {
 public:
  QStringList Oeffnen(const DateiDialog& d, QWidget* eltern) override {
    QFileDialog dialog(eltern, d.titel, d.startOrdner);
    dialog.setNameFilters(QtFilter(d.filter));
    dialog.setFileMode(d.mehrere ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix(d.standardEndung);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles();
  }
  QString Speichern(const DateiDialog& d, QWidget* eltern) override {
    QFileDialog dialog(eltern, d.titel, d.startOrdner);
    dialog.setNameFilters(QtFilter(d.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(d.standardEndung);
    // Existing files are overwritten without asking; the writes keep the old file on failure.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!d.vorschlag.isEmpty()) dialog.selectFile(d.vorschlag);
    // A dialog that was accepted with no selected file counts as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return MitEndung(dialog.selectedFiles().front(), d.standardEndung);
  }
};

QtDateiDialoge qtDialoge;
Dienststelle<DateiDialogDienst> stelle(qtDialoge);
}  // namespace

DateiDialogDienst& DateiDialoge() { return stelle(); }

DateiDialogDienst* DateiDialogDienstSetzen(DateiDialogDienst* dienst) { return stelle.Setzen(dienst); }
