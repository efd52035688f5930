/*
 * Turns the draws after a cut-off date into each ticket's wins, then into text.
 * NeueGewinneErmitteln makes one bit mask per new draw, ANDs each ticket row's mask with it and
 * counts the common bits to find a prize class. Only draws with a positive win are kept, with
 * per-class counts, and the ticket's sum and share follow from them. Text and Kurz only read the
 * filled NeueGewinne: both start from the same draw sentence; Text adds a line per ticket, Kurz
 * one line with the winners and their total.
 */
#include "evaluation/neuegewinne.h"

#include <bit>

#include <QLocale>

#include "core/datum.h"
#include "evaluation/gewinnauswertung.h"

bool NeueGewinne::Gewonnen() const {
  for (const ScheinGewinne& s : scheine)
    if (!s.gewonnen.empty()) return true;
  return false;
}

namespace {
// The form follows the count: 1 date gives "Neue Ziehung vom …", 2 to 6 list every date, 7 or more
// give only the first and last date of the list.
QString Ziehungstext(const std::vector<double>& daten) {
  QStringList t;
  for (const double d : daten) t << DatumAlsText(d);
  const QString anzahl = QLocale().toString(static_cast<qulonglong>(daten.size()));
  if (daten.size() == 1) return QStringLiteral("Neue Ziehung vom %1.").arg(t.front());
  // Many draws (a history that was behind): their first and last day.
  if (daten.size() > 6) return QStringLiteral("%1 neue Ziehungen vom %2 bis %3.").arg(anzahl, t.front(), t.back());
  return QStringLiteral("%1 neue Ziehungen: %2.").arg(anzahl, t.join(QStringLiteral(", ")));
}

// Highest class first, and classes with no rows are left out: [3]=2 and [5]=1 give "1× 5 Richtige,
// 2× 3 Richtige"; all zeros give an empty text.
QString Klassentext(const std::array<int, 6>& klassen) {
  QStringList t;
  for (int k = 5; k >= 3; --k)
    if (const int n = klassen[static_cast<std::size_t>(k)]) t << QStringLiteral("%1× %2 Richtige").arg(QLocale().toString(n)).arg(k);
  return t.join(QStringLiteral(", "));
}
}  // namespace

QString NeueGewinne::Text() const {
  if (ziehungen.empty()) return QStringLiteral("Keine neuen Ziehungen.");
  QStringList zeilen{Ziehungstext(ziehungen)};
  if (scheine.empty()) {
    zeilen << QStringLiteral("Es ist kein Tippschein gemerkt, der geprüft werden könnte.");
    return zeilen.join(QLatin1Char('\n'));
  }
  for (const ScheinGewinne& s : scheine) {
    if (s.gewonnen.empty()) {
      zeilen << QStringLiteral("%1: kein Gewinn.").arg(s.name);
      continue;
    }
    QStringList teile;
    for (const ScheinGewinne::Ziehung& z : s.gewonnen)
      teile << QStringLiteral("am %1 %2 (%3)").arg(DatumAlsText(z.datum), Klassentext(z.klassen), GeldAlsWaehrung(z.gewinn));
    QString zeile = QStringLiteral("%1: %2").arg(s.name, teile.join(QStringLiteral("; ")));
    if (s.gewonnen.size() > 1) zeile += QStringLiteral(" – zusammen %1").arg(GeldAlsWaehrung(s.summe));
    // The share is added only for a ticket that is split (not 1 of 1) and only when
    // AnteilBerechnen gave a value.
    if (s.anteil && (s.antGes != 1 || s.antMeine != 1)) zeile += QStringLiteral(", Ihr Anteil %1").arg(GeldAlsWaehrung(*s.anteil));
    zeilen << zeile + QLatin1Char('.');
  }
  if (!Gewonnen())
    zeilen << (scheine.size() == 1 ? QStringLiteral("Der Tippschein hat nichts gewonnen.")
                                   : QStringLiteral("Keiner der %1 Tippscheine hat gewonnen.")
                                         .arg(QLocale().toString(static_cast<qulonglong>(scheine.size()))));
  return zeilen.join(QLatin1Char('\n'));
}

QString NeueGewinne::Kurz() const {
  if (ziehungen.empty()) return QStringLiteral("Keine neuen Ziehungen.");
  QStringList gewinner;
  Geld summe;
  for (const ScheinGewinne& s : scheine)
    if (!s.gewonnen.empty()) {
      gewinner << s.name;
      // The player's share where there is one, else the whole sum, so the total is what the player
      // receives.
      summe += s.anteil.value_or(s.summe);
    }
  const QString ziehungenText = Ziehungstext(ziehungen);
  if (gewinner.isEmpty()) return ziehungenText + QStringLiteral(" Kein Gewinn.");
  return ziehungenText + QStringLiteral(" Gewonnen: %1 (%2).").arg(GeldAlsWaehrung(summe), gewinner.join(QStringLiteral(", ")));
}

NeueGewinne NeueGewinneErmitteln(const std::vector<std::pair<QString, Schein>>& scheine, const std::vector<TGewZahlen>& liste,
                                 double seit) {
  NeueGewinne n;
  std::vector<Maske> gezogen;
  for (const TGewZahlen& z : liste)
    if (z.datum > seit) {
      n.ziehungen.push_back(z.datum);
      Maske m = 0;
      for (const std::uint8_t zahl : z.GZ) m |= ZahlAlsMaske(zahl);
      gezogen.push_back(m);
    }
  for (const auto& [name, schein] : scheine) {
    ScheinGewinne s;
    s.name = name;
    s.antGes = schein.antGes;
    s.antMeine = schein.antMeine;
    const std::vector<Maske> reihen = ReihenAlsMasken(schein.reihen);
    for (std::size_t d = 0; d < gezogen.size(); ++d) {
      ScheinGewinne::Ziehung z;
      z.datum = n.ziehungen[d];
      for (const Maske r : reihen)
        if (const Gewinnklasse* k = GewinnklasseFuer(std::popcount(r & gezogen[d]))) {
          ++z.klassen[static_cast<std::size_t>(k->treffer)];
          z.gewinn += k->betrag;
        }
      // Draws without a win are dropped, so an empty gewonnen means the ticket won nothing in any
      // new draw.
      if (z.gewinn.roh > 0) {
        s.summe += z.gewinn;
        s.gewonnen.push_back(z);
      }
    }
    // Computed even when the sum is zero; empty only when AnteilBerechnen gives none, for a total
    // share count of 0.
    s.anteil = AnteilBerechnen(s.summe, s.antGes, s.antMeine);
    n.scheine.push_back(std::move(s));
  }
  return n;
}
