// kelvaro-handbuch: writes the manual page kelvaro-cli(1) and the bash completion of kelvaro-cli
// from the command table itself, so that both name every subcommand and option the program has.
// A build tool: run by the build, not installed.
//   kelvaro-handbuch SEITE VERVOLLSTAENDIGUNG DATUM
#include <cstdio>

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include "befehle.h"
#include "core/programmwerte.h"

namespace {
// Text for troff: a backslash is written as \e, a line must not begin with a dot or an apostrophe,
// and a minus is \- (a hyphen would be printed otherwise).
QString Roff(QString text) {
  // Backslashes are escaped before minus signs: in the other order the backslash of each new \-
  // would itself be turned into \e. Traced: "a\b-c" becomes "a\eb-c" and then "a\eb\-c".
  text.replace(QLatin1Char('\\'), QStringLiteral("\\e"));
  text.replace(QLatin1Char('-'), QStringLiteral("\\-"));
  QStringList zeilen = text.split(QLatin1Char('\n'));
  // Only the first character of each line is checked. The zero-width \& in front makes troff read
  // a line that starts with a dot or apostrophe as text, not as a request.
  for (QString& z : zeilen)
    if (z.startsWith(QLatin1Char('.')) || z.startsWith(QLatin1Char('\''))) z.prepend(QStringLiteral("\\&"));
  return zeilen.join(QLatin1Char('\n'));
}

// Builds the whole page in one string. The header comes first, then fixed sections, then one
// subsection per entry of AlleBefehle(), so the page lists whatever the command table holds.
// Literal troff here is already escaped (\\- for a minus) and is not passed through Roff. Only
// prose and table texts go through Roff, because escaping twice would turn \- into \e\-.
QString Seite(const QString& datum) {
  QString t;
  // The .TH fields are the title, section 1, the date exactly as given on the command line (not
  // checked), the version from Werte() as footer, and the manual's name.
  t += QStringLiteral(".TH KELVARO\\-CLI 1 \"%1\" \"Kelvaro %2\" \"Kelvaro\"\n").arg(datum, Werte().version);
  t += QStringLiteral(".SH NAME\nkelvaro\\-cli \\- Kelvaro auf der Kommandozeile\n");
  t += QStringLiteral(
      ".SH ÜBERSICHT\n.B kelvaro\\-cli\n.I BEFEHL\n.RI [ OPTIONEN ]\n.br\n.B kelvaro\\-cli\n.I BEFEHL\n.B \\-\\-help\n.br\n"
      ".B kelvaro\\-cli \\-\\-help\n.br\n.B kelvaro\\-cli \\-\\-version\n");
  t += QStringLiteral(".SH BESCHREIBUNG\n") +
       Roff(QStringLiteral(
           "kelvaro-cli rechnet dasselbe wie das Programm Kelvaro, ohne Fenster: reduzierte Systeme mit bewiesener Garantie, die "
           "Prüfung und Gewinnverteilung beliebiger Reihen, die Auswertung eines Tippscheins über die Ziehungen, die Statistik, den "
           "Import von Ziehungen und die Filter. Die Ziehungen liest es aus dem Datenordner des Programms oder mit --ziehungen aus "
           "einer Datei. Ergebnisse stehen auf der Standardausgabe, mit --json als JSON für andere Programme (Daten im Format "
           "JJJJ-MM-TT); Meldungen und Zusammenfassungen auf der Fehlerausgabe.")) +
       QLatin1Char('\n');
  t += QStringLiteral(".SH BEFEHLE\n");
  // Each command gets its name as .SS, its call line in bold, and its help text.
  for (const Befehl& b : AlleBefehle()) {
    t += QStringLiteral(".SS %1\n").arg(Roff(b.name));
    t += QStringLiteral(".B kelvaro\\-cli %1\n.PP\n").arg(Roff(b.aufruf));
    t += Roff(b.text) + QStringLiteral("\n");
    for (const Option& o : b.optionen) {
      // An option with an empty wert is a flag and is set in bold alone. Otherwise .BI alternates
      // bold and italic: --name in bold, the placeholder in italic, with the leading space inside
      // the quotes separating them. Example: name "von", wert "DATUM" gives .BI \-\-von " DATUM".
      t += o.wert.isEmpty() ? QStringLiteral(".TP\n.B \\-\\-%1\n").arg(Roff(o.name))
                            : QStringLiteral(".TP\n.BI \\-\\-%1 \" %2\"\n").arg(Roff(o.name), Roff(o.wert));
      t += Roff(o.hilfe) + QLatin1Char('\n');
    }
    // --help is not in b.optionen, so it is added to every command here, as Vervollstaendigung
    // adds it to every option list.
    t += QStringLiteral(".TP\n.B \\-\\-help\nZeigt die Hilfe des Befehls.\n");
  }
  t += QStringLiteral(".SH EXIT\\-STATUS\n.TP\n.B 0\nDer Befehl ist gelungen.\n.TP\n.B 1\n") +
       Roff(QStringLiteral(
           "Falsche Eingabe, eine Datei, die nicht ist, was sie sein soll, oder ein Fehler beim Schreiben: die Meldung steht auf "
           "Deutsch auf der Fehlerausgabe, und es wurde nichts geändert.")) +
       QLatin1Char('\n');
  t += QStringLiteral(".SH DATEIEN\n.TP\n.I ~/.local/share/Kelvaro/GZ.535\n") +
       Roff(QStringLiteral("Die Ziehungen (der Datenordner folgt XDG_DATA_HOME).")) +
       QStringLiteral("\n.TP\n.I ~/.local/share/Kelvaro/GZ.bak\n") + Roff(QStringLiteral("Die Ziehungen vor dem letzten Import.")) +
       QStringLiteral("\n.TP\n.I ~/.local/share/Kelvaro/Einstellungen.ini\n") +
       Roff(QStringLiteral("Die Einstellungen des Programms (Preis je Reihe, Filtersätze); kelvaro-cli liest sie nur.")) +
       QLatin1Char('\n');
  t += QStringLiteral(".SH BEISPIELE\n.TP\n.B kelvaro\\-cli system \\-\\-zahlen 1\\-12 \\-\\-garantie 3\n") +
       Roff(QStringLiteral("Ein reduziertes System aus den Zahlen 1 bis 12 mit 3 Richtigen, wenn 3 der gezogenen darunter sind.")) +
       QStringLiteral("\n.TP\n.B kelvaro\\-cli auswerten Tippschein.vnds \\-\\-von 01.01.2026\n") +
       Roff(QStringLiteral("Was der Tippschein seit Jahresbeginn gewonnen hat.")) + QLatin1Char('\n');
  t += QStringLiteral(".SH SIEHE AUCH\n.BR kelvaro (1)\n");
  return t;
}

// Bash's completion: the subcommands, each one's options, file names where a file is asked for.
QString Vervollstaendigung() {
  // namen holds the words offered as first argument and faelle holds one case arm per command.
  // dateiWert holds the options whose next word is a file name, and mitWert the options that take
  // some other value, after which nothing is offered. Both lists skip duplicates because several
  // commands share options such as --ziehungen.
  QStringList namen, faelle, mitWert, dateiWert;
  for (const Befehl& b : AlleBefehle()) {
    namen << b.name;
    QStringList optionen;
    for (const Option& o : b.optionen) {
      optionen << QStringLiteral("--") + o.name;
      // Flags take no value, so they go into neither list.
      if (o.wert.isEmpty()) continue;
      const QString opt = QStringLiteral("--") + o.name;
      if (o.wert == QLatin1String("DATEI")) {
        if (!dateiWert.contains(opt)) dateiWert << opt;
      } else if (!mitWert.contains(opt) && o.name != QLatin1String("folge")) {
        mitWert << opt;
      }
    }
    optionen << QStringLiteral("--help");
    // Each arm only sets the shell variable optionen. The compgen after the case uses it when the
    // current word begins with a dash, and offers file names otherwise.
    faelle << QStringLiteral("    %1) optionen=\"%2\" ;;").arg(b.name, optionen.join(QLatin1Char(' ')));
  }
  // Several strings in one arg() call fill %1 to %4 in a single pass, so a % inside an inserted
  // text is not replaced again. The script's order: first word gets subcommands plus --help and
  // --version. After a file option, file names. After a value option, nothing. An unknown
  // subcommand gets nothing. Anything else gets the command's options or file names.
  return QStringLiteral(
             "# bash completion for kelvaro-cli (made from its command table)\n"
             "_kelvaro_cli() {\n"
             "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} optionen\n"
             "  COMPREPLY=()\n"
             "  if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
             "    COMPREPLY=($(compgen -W \"%1 --help --version\" -- \"$cur\"))\n"
             "    return\n"
             "  fi\n"
             "  case $prev in\n"
             "    %2) COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n"
             "    --folge) if [ \"${COMP_WORDS[1]}\" = import ]; then COMPREPLY=($(compgen -W \"TMJ MTJ JMT\" -- \"$cur\")); fi; return "
             ";;\n"
             "    %3) return ;;\n"
             "  esac\n"
             "  case ${COMP_WORDS[1]} in\n"
             "%4\n"
             "    *) return ;;\n"
             "  esac\n"
             "  if [[ $cur == -* ]]; then\n"
             "    COMPREPLY=($(compgen -W \"$optionen\" -- \"$cur\"))\n"
             "  else\n"
             "    COMPREPLY=($(compgen -f -- \"$cur\"))\n"
             "  fi\n"
             "}\n"
             "complete -o filenames -F _kelvaro_cli kelvaro-cli\n")
      .arg(namen.join(QLatin1Char(' ')), dateiWert.join(QLatin1Char('|')), mitWert.join(QLatin1Char('|')), faelle.join(QLatin1Char('\n')));
}

// Opening with Truncate drops the old content. A failure to open, write or flush prints one
// message naming the path and returns false.
bool Schreiben(const QString& pfad, const QString& text) {
  QFile f(pfad);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text.toUtf8()) < 0 || !f.flush()) {
    std::fprintf(stderr, "kelvaro-handbuch: %s kann nicht geschrieben werden.\n", qPrintable(pfad));
    return false;
  }
  return true;
}
}  // namespace

// Expects exactly three arguments after the program name: the page path, the completion path and
// the date for the page header.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = QCoreApplication::arguments();
  if (a.size() != 4) {
    std::fprintf(stderr, "Aufruf: kelvaro-handbuch SEITE VERVOLLSTAENDIGUNG DATUM\n");
    return 1;
  }
  // && stops at the first failure, so the completion is not written when the page cannot be.
  // Either failure gives exit code 1.
  return Schreiben(a[1], Seite(a[3])) && Schreiben(a[2], Vervollstaendigung()) ? 0 : 1;
}
