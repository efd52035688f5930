/*
 * These are the command-line helpers every subcommand shares. Zerlegen runs Qt's parser over the
 * option list a Befehl declares and turns each refusal into an Eingabefehler with a German
 * message. The resulting Aufruf is read by the commands through its lookups. The value readers
 * turn option texts into masks, integers and day numbers, and throw Eingabefehler naming the
 * option. ZiehungenLaden fills the shared draw store, which ZeitraumLesen and the commands then
 * read, so it has to run first. Text output passes through Zeilen, so messages built for windows
 * come out as lines.
 */
#include "befehlszeile.h"

#include <cstdio>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QRegularExpression>

#include "core/datei.h"
#include "core/datum.h"
#include "core/meldung.h"
#include "core/programmwerte.h"
#include "core/ziehungen.h"
#include "entry/reihendatei.h"

QString Zeilen(QString text) {
  // The CR pair is replaced first, so each pair becomes one line break instead of two. Any lone CR
  // left over becomes a line break too.
  text.replace(CRCR, QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

namespace {
// The text is written as UTF-8, followed by a newline.
void Schreiben(std::FILE* ziel, const QString& zeile) {
  const QByteArray b = Zeilen(zeile).toUtf8();
  std::fwrite(b.constData(), 1, static_cast<std::size_t>(b.size()), ziel);
  std::fputc('\n', ziel);
}
}  // namespace

// An unset option and one set to an empty value both give an empty string; Vielleicht tells them
// apart.
QString Aufruf::Wert(const QString& name) const {
  const auto i = werte_.find(name);
  return i == werte_.end() ? QString() : i->second;
}

std::optional<QString> Aufruf::Vielleicht(const QString& name) const {
  const auto i = werte_.find(name);
  if (i == werte_.end()) return std::nullopt;
  return i->second;
}

Aufruf Zerlegen(const Befehl& b, const QStringList& argumente) {
  // Qt's parser reads the options (--name VALUE and --name=VALUE, -- ends them); its refusals are
  // told in the program's German words.
  QCommandLineParser parser;
  // A single-dash word such as -json is read as the long option --json.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  // Options are still recognised after a plain argument, so "datei --json" sets --json.
  parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
  // An option with no value name becomes a switch; every other option takes one value.
  for (const Option& o : b.optionen)
    parser.addOption(o.wert.isEmpty() ? QCommandLineOption(o.name, o.hilfe) : QCommandLineOption(o.name, o.hilfe, o.wert));
  // The program name is put in front because the parser treats the first element as the
  // application's name.
  if (!parser.parse(QStringList{QStringLiteral("kelvaro-cli")} + argumente)) {
    if (!parser.unknownOptionNames().isEmpty()) {
      const QString name = parser.unknownOptionNames().front();
      // A one-letter name is shown as "-x" unless the player actually wrote "--x", so the message
      // repeats the form that was typed.
      const QString arg =
          (name.size() == 1 && !argumente.contains(QStringLiteral("--") + name) ? QStringLiteral("-") : QStringLiteral("--")) + name;
      throw Eingabefehler{
          QStringLiteral("„%1“ ist keine Option von „kelvaro-cli %2“. Die Optionen zeigt „kelvaro-cli %2 --help“.").arg(arg, b.name)};
    }
    for (const Option& o : b.optionen) {
      const QString lang = QStringLiteral("--") + o.name;
      // A switch written as --name=VALUE gets its own message instead of the parser's generic one.
      if (o.wert.isEmpty() &&
          std::any_of(argumente.begin(), argumente.end(), [&](const QString& a) { return a.startsWith(lang + QLatin1Char('=')); }))
        throw Eingabefehler{QStringLiteral("Die Option --%1 hat keinen Wert.").arg(o.name)};
      // This catches a value option that stands last with nothing after it.
      if (!o.wert.isEmpty() && argumente.contains(lang) && argumente.indexOf(lang) == argumente.size() - 1)
        throw Eingabefehler{QStringLiteral("Die Option --%1 braucht einen Wert (%2).").arg(o.name, o.wert)};
    }
    // Any other refusal is passed on with the parser's own text.
    throw Eingabefehler{parser.errorText()};
  }
  Aufruf a;
  for (const Option& o : b.optionen) {
    if (!parser.isSet(o.name)) continue;
    const QStringList werte = parser.values(o.name);
    // A value option given twice yields two values. A switch yields a single value however often
    // it appears, so its repeats are found by counting the literal "--name".
    if (werte.size() > 1 || (o.wert.isEmpty() && argumente.count(QStringLiteral("--") + o.name) > 1))
      throw Eingabefehler{QStringLiteral("Die Option --%1 steht zweimal da.").arg(o.name)};
    // For a switch this stores an empty string; only its presence, read through Hat, matters.
    a.werte_[o.name] = werte.value(0);
  }
  a.angaben_ = parser.positionalArguments();
  // With mindestens 1, a call without a plain argument names what is needed ("DATEI") and the call
  // form.
  if (a.angaben_.size() < b.mindestens)
    throw Eingabefehler{QStringLiteral("„kelvaro-cli %1“ braucht %2. Aufruf: kelvaro-cli %3").arg(b.name, b.angaben, b.aufruf)};
  // With hoechstens 1, "a b c" is refused as „b c“, the arguments beyond the limit.
  if (a.angaben_.size() > b.hoechstens)
    throw Eingabefehler{QStringLiteral("Zu viele Angaben: „%1“. Aufruf: kelvaro-cli %2")
                            .arg(a.angaben_.mid(b.hoechstens).join(QLatin1Char(' ')), b.aufruf)};
  return a;
}

QString Hilfe(const Befehl& b) {
  QString t = QStringLiteral("Aufruf: kelvaro-cli %1\n\n%2\n").arg(b.aufruf, b.text);
  if (!b.optionen.empty()) {
    t += QStringLiteral("\nOptionen:\n");
    int breite = 0;
    // The column width is the longest "--name VALUE" plus separators. For "ziehungen" with "DATEI"
    // it is 9 + 5 + 3 = 17, exactly "--ziehungen DATEI". Longer text is never cut, because
    // leftJustified does not truncate here.
    for (const Option& o : b.optionen) breite = std::max<int>(breite, static_cast<int>(o.name.size() + o.wert.size()) + 3);
    for (const Option& o : b.optionen) {
      const QString links = QStringLiteral("--") + o.name + (o.wert.isEmpty() ? QString() : QStringLiteral(" ") + o.wert);
      t += QStringLiteral("  %1  %2\n").arg(links.leftJustified(breite), o.hilfe);
    }
    // --help is listed only when the command has options; Qt's built-in help option is not used.
    t += QStringLiteral("  %1  %2\n").arg(QStringLiteral("--help").leftJustified(breite), QStringLiteral("Zeigt diese Hilfe."));
  }
  return t;
}

Option JsonOption() { return {QStringLiteral("json"), QString(), QStringLiteral("Gibt das Ergebnis als JSON aus (für Programme).")}; }
Option ZiehungenOption() {
  return {QStringLiteral("ziehungen"), QStringLiteral("DATEI"),
          QStringLiteral("Liest die Ziehungen aus dieser Datei (Format von GZ.535) statt aus dem Datenordner.")};
}

Maske ZahlenListe(const QString& text, const QString& option) {
  Maske m = 0;
  // Each comma-separated part is a number of one to three digits, or a range "a-b". Spaces are
  // allowed around the numbers.
  static const QRegularExpression bereich(QStringLiteral("^\\s*(\\d{1,3})\\s*(?:-\\s*(\\d{1,3})\\s*)?$"));
  const QStringList teile = text.split(QLatin1Char(','));
  for (const QString& teil : teile) {
    const auto treffer = bereich.match(teil);
    if (!treffer.hasMatch())
      throw Eingabefehler{QStringLiteral("--%1: „%2“ ist keine Zahl und kein Bereich wie „9-12“.").arg(option, teil.trimmed())};
    const int von = treffer.captured(1).toInt();
    const int bis = treffer.captured(2).isEmpty() ? von : treffer.captured(2).toInt();
    // For example, "1,4,9-12" sets the bits of 1, 4, 9, 10, 11 and 12. Overlapping parts simply
    // merge into the mask. An empty text splits into one empty part and is refused by the pattern.
    if (von < 1 || bis > MaxZahl || von > bis)
      throw Eingabefehler{
          QStringLiteral("--%1: „%2“ liegt nicht zwischen 1 und 35 (oder der Bereich läuft rückwärts).").arg(option, teil.trimmed())};
    for (int z = von; z <= bis; ++z) m |= ZahlAlsMaske(z);
  }
  return m;
}

int GanzeZahl(const QString& text, int min, int max, const QString& option) {
  bool ok = false;
  // The value is read as 64-bit, so a number far beyond int's range fails the range check instead
  // of wrapping. The message shows the text untrimmed.
  const qlonglong wert = text.trimmed().toLongLong(&ok);
  if (!ok || wert < min || wert > max)
    throw Eingabefehler{QStringLiteral("--%1: „%2“ ist keine ganze Zahl von %3 bis %4.").arg(option, text).arg(min).arg(max)};
  return static_cast<int>(wert);
}

double DatumWert(const QString& text, const QString& option) {
  // Three forms are tried in turn: "24.09.2018", then "4.9.2018", then ISO "2018-09-24".
  QDate tag = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
  if (!tag.isValid()) tag = QDate::fromString(text.trimmed(), QStringLiteral("d.M.yyyy"));
  if (!tag.isValid()) tag = QDate::fromString(text.trimmed(), Qt::ISODate);
  if (!tag.isValid()) throw Eingabefehler{QStringLiteral("--%1: „%2“ ist kein Datum wie 24.09.2018.").arg(option, text)};
  return QDateAlsDatum(tag);
}

Schein ScheinLaden(const QString& pfad) {
  Reihenladung l = ReihenLaden(pfad);
  // l.schein is dereferenced only after ok(). Any hint about rows left out goes to standard error,
  // not to the output.
  if (!l.ok()) throw Eingabefehler{l.fehler};
  if (const QString hinweis = l.Hinweis(); !hinweis.isEmpty()) Hinweis(hinweis);
  if (l.schein->reihen.empty()) throw Eingabefehler{QStringLiteral("In %1 steht keine Reihe.").arg(pfad)};
  // The ticket is moved out of the load result rather than copied.
  return std::move(*l.schein);
}

void ReihenSchreiben(const std::vector<Reihe>& reihen, const QString& pfad) {
  Schein schein;
  schein.reihen = reihen;
  const Ergebnis e = ReihenSpeichern(schein, pfad);
  if (!e.ok()) throw Eingabefehler{e.fehler};
}

void DatenordnerFinden(bool anlegen) {
  // anlegen is passed through; any error text the lookup reports ends the command.
  const DatenOrdnerErgebnis e = WerteErmitteln(QCoreApplication::applicationDirPath(), QString(), anlegen);
  if (!e.fehler.isEmpty()) throw Eingabefehler{e.fehler};
}

QString ZiehungenLaden(const Aufruf& a) {
  QString pfad;
  if (const auto datei = a.Vielleicht(QStringLiteral("ziehungen"))) {
    pfad = *datei;
    if (!QFileInfo(pfad).isFile()) throw Eingabefehler{QStringLiteral("--ziehungen: Die Datei %1 gibt es nicht.").arg(pfad)};
    // A file named here is checked as a whole before anything is counted from it: a CSV export or
    // any other file is no history.
    QByteArray daten;
    if (const Ergebnis e = DateiGanzLesen(pfad, daten); !e.ok()) throw Eingabefehler{e.fehler};
    // An empty file skips the format check and goes straight to the store's reload. Otherwise the
    // reason for refusal follows the size in the message.
    if (!daten.isEmpty())
      if (const auto grund = ZiehungsdateiPruefen(daten))
        throw Eingabefehler{QStringLiteral("--ziehungen: %1 ist keine Ziehungsdatei im Format von GZ.535 (%2 Bytes, Sätze zu 16 Bytes).")
                                .arg(pfad, Anzahl(static_cast<std::uint64_t>(daten.size()))) +
                            CRCR + *grund};
  } else {
    pfad = TZiehungsListe::DateiPfad();
  }
  // The store is reloaded from whichever path was chosen, and that path is returned to the caller.
  const Ergebnis e = Ziehungen().NeuLaden(pfad);
  if (!e.ok()) throw Eingabefehler{e.fehler};
  return pfad;
}

std::pair<int, int> ZeitraumLesen(const Aufruf& a) {
  // The dates first: a wrong one is named even where there are no draws.
  std::optional<double> vonTag, bisTag;
  if (const auto t = a.Vielleicht(QStringLiteral("von"))) vonTag = DatumWert(*t, QStringLiteral("von"));
  if (const auto t = a.Vielleicht(QStringLiteral("bis"))) bisTag = DatumWert(*t, QStringLiteral("bis"));
  // The draw store is read here, so ZiehungenLaden must have run before this.
  const int n = Ziehungen().Anzahl();
  if (n == 0)
    throw Eingabefehler{QStringLiteral(
        "Es gibt keine Ziehungen. Übernehmen Sie sie mit „kelvaro-cli import DATEI“ oder nennen Sie sie mit --ziehungen DATEI.")};
  // The two scans treat the list as ordered by date. For draws dated d0 < d1 < d2 and a --von
  // between d0 and d1, von moves to 1; without --bis, bis stays at 2.
  int von = 0, bis = n - 1;
  while (vonTag && von < n && Ziehungen().Eintrag(von).datum < *vonTag) ++von;
  while (bisTag && bis >= 0 && Ziehungen().Eintrag(bis).datum > *bisTag) --bis;
  // A period that falls between two draws, or lies outside the history, leaves von above bis.
  if (von > bis) throw Eingabefehler{QStringLiteral("Im gewählten Zeitraum liegt keine Ziehung.")};
  return {von, bis};
}

void Aus(const QString& zeile) { Schreiben(stdout, zeile); }
void Hinweis(const QString& zeile) { Schreiben(stderr, zeile); }
// The whole object goes to standard output as one indented JSON document.
void JsonAus(const QJsonObject& o) {
  const QByteArray b = QJsonDocument(o).toJson(QJsonDocument::Indented);
  std::fwrite(b.constData(), 1, static_cast<std::size_t>(b.size()), stdout);
}

QString Prozent(double anteil, int stellen) {
  // For example, anteil 0.125 with the default two places gives "12,50 %". The German locale is
  // fixed regardless of the system's settings.
  return QLocale(QLocale::German, QLocale::Germany).toString(anteil * 100.0, 'f', stellen) + QStringLiteral(" %");
}
QJsonArray ReiheJson(const Reihe& reihe) {
  QJsonArray a;
  // The numbers come in the order Zahlen gives them.
  for (std::uint8_t n : reihe.Zahlen()) a.append(n);
  return a;
}

QJsonArray ZahlenJson(Maske zahlen) {
  QJsonArray a;
  for (int n : MaskeAlsZahlen(zahlen)) a.append(n);
  return a;
}
