/*
 * Parses integer texts with sign, "$" or "0x" prefix, and formats counts with German grouping.
 */
#include "zahltext.h"

#include <QLocale>

#include <climits>

std::optional<int> TextAlsGanzzahl(const QString& roh) {
  QString text = roh.trimmed();
  bool negativ = false;
  // The sign is taken before the prefix, so "-$1F" reads as -31.
  if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
    negativ = text.front() == QLatin1Char('-');
    text.remove(0, 1);
  }
  int basis = 10;
  if (text.startsWith(QLatin1Char('$'))) {
    basis = 16;
    text.remove(0, 1);
  } else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
    basis = 16;
    text.remove(0, 2);
  }
  // Texts over 20 characters are refused before conversion; the character check also refuses inner
  // blanks, a second sign or a decimal point.
  if (text.isEmpty() || text.size() > 20) return std::nullopt;
  for (QChar c : text) {
    const bool ziffer = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const bool hex = (c >= QLatin1Char('a') && c <= QLatin1Char('f')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    if (!(ziffer || (basis == 16 && hex))) return std::nullopt;
  }
  bool ok = false;
  const qlonglong wert = text.toLongLong(&ok, basis);
  if (!ok) return std::nullopt;
  // Hexadecimal texts up to 32 bits are taken as their bit pattern ($FFFFFFFF is -1).
  if (basis == 16 && !negativ && wert <= 0xFFFFFFFFLL) return static_cast<int>(static_cast<quint32>(wert));
  // Negative hex and hex above 32 bits take this path: "-$10" gives -16, while "$100000000"
  // exceeds INT_MAX and is refused.
  const qlonglong mit = negativ ? -wert : wert;
  if (mit < INT_MIN || mit > INT_MAX) return std::nullopt;
  return static_cast<int>(mit);
}

QString KeinIntegerwert(const QString& text) { return QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text); }

QString Anzahl(std::uint64_t n) { return QLocale(QLocale::German, QLocale::Germany).toString(static_cast<qulonglong>(n)); }
