#include "sammler.h"

#include <cstdio>

#include <algorithm>
#include <cmath>
#include <utility>

#include <QDate>

namespace Blattlesen {

QString Beschaedigt() { return QStringLiteral("Die Excel-Datei ist beschädigt."); }

Blattinhalt::Zelle& Sammler::Neu(std::int64_t zeile, std::int64_t spalte, Blattinhalt::Art art) {
  if (zeile < 0 || spalte < 0 || zeile >= MaxZeilen || spalte >= MaxSpalten)
    throw Abbruch{QStringLiteral("Die Datei nennt eine Zelle außerhalb eines Tabellenblatts.")};
  if (zellen_.size() >= Blattgrenzen::Zellen) throw Abbruch{Blattgrenzen::Ueberschritten()};
  Blattinhalt::Zelle c;
  c.zeile = static_cast<std::uint32_t>(zeile);
  c.spalte = static_cast<std::uint32_t>(spalte);
  c.art = art;
  zellen_.push_back(c);
  return zellen_.back();
}

void Sammler::Text(std::int64_t zeile, std::int64_t spalte, std::string_view text) {
  Blattinhalt::Zelle& c = Neu(zeile, spalte, Blattinhalt::Art::Text);
  auto [it, neu] = textIndex_.try_emplace(std::string(text), static_cast<std::uint32_t>(texte_.size()));
  if (neu) {
    textBytes_ += text.size();
    if (textBytes_ > Blattgrenzen::TextBytes) throw Abbruch{Blattgrenzen::Ueberschritten()};
    texte_.emplace_back(text);
  }
  c.text = it->second;
}

void Spaltenformate::Bereich(std::int64_t von, std::int64_t bis, std::int64_t format) {
  // Ranges beyond the last column cover nothing; a file may give at most one range per column.
  if (ausgelegt_ || von >= MaxSpalten || bereiche_.size() >= MaxSpalten) return;
  bereiche_.push_back({von, std::min<std::int64_t>(bis, MaxSpalten - 1), format});
}

std::int64_t Spaltenformate::Von(std::int64_t spalte) {
  if (!ausgelegt_) Auslegen();
  if (spalte < 0 || spalte >= MaxSpalten || formate_.empty()) return -1;
  return formate_[static_cast<std::size_t>(spalte)];
}

void Spaltenformate::Auslegen() {
  ausgelegt_ = true;
  if (bereiche_.empty()) return;
  // The last range first: each column takes the first range that reaches it, and a column once
  // taken is skipped through `frei` (the next column not yet taken), so every column is written once
  // however wide and many the ranges are.
  formate_.assign(MaxSpalten, -1);
  std::vector<std::int64_t> frei(MaxSpalten + 1);
  for (std::size_t i = 0; i < frei.size(); ++i) frei[i] = static_cast<std::int64_t>(i);
  auto naechsteFreie = [&](std::int64_t s) {
    std::int64_t w = s;
    while (frei[static_cast<std::size_t>(w)] != w) w = frei[static_cast<std::size_t>(w)];
    while (frei[static_cast<std::size_t>(s)] != w) s = std::exchange(frei[static_cast<std::size_t>(s)], w);
    return w;
  };
  for (auto b = bereiche_.rbegin(); b != bereiche_.rend(); ++b)
    for (std::int64_t s = naechsteFreie(b->von); s <= b->bis; s = naechsteFreie(s)) {
      formate_[static_cast<std::size_t>(s)] = b->format;
      frei[static_cast<std::size_t>(s)] = s + 1;
    }
  bereiche_.clear();
}

void Sammler::Zahl(std::int64_t zeile, std::int64_t spalte, double wert, Blattinhalt::Art art) { Neu(zeile, spalte, art).zahl = wert; }

void Sammler::Formatiert(std::int64_t zeile, std::int64_t spalte, double wert, Blattinhalt::Art formatArt, bool datum1904) {
  const bool serie = std::isfinite(wert) && wert >= 0 && wert < 2958466;  // up to 31.12.9999
  // A time format on more than a day: the programs show the day and the time.
  if (formatArt == Blattinhalt::Art::Uhrzeit && serie && wert >= 1) formatArt = Blattinhalt::Art::Datum;
  if (formatArt == Blattinhalt::Art::Datum && serie) {
    // Serial day numbers; the 1900 system counts a 29 February 1900 that never was, and shows it:
    // no calendar has it, so it stays the text the programs show.
    if (!datum1904 && wert >= 60 && wert < 61) {
      std::string text = "29.02.1900";
      if (const int sekunden = static_cast<int>(std::lround((wert - 60) * 86400.0)); sekunden > 0 && sekunden < 86400) {
        char zeit[16];
        std::snprintf(zeit, sizeof zeit, " %02d:%02d:%02d", sekunden / 3600, sekunden / 60 % 60, sekunden % 60);
        text += zeit;
      }
      Text(zeile, spalte, text);
      return;
    }
    Zahl(zeile, spalte, datum1904 ? wert + 1462 : (wert < 60 ? wert + 1 : wert), Blattinhalt::Art::Datum);
  } else if (formatArt == Blattinhalt::Art::Uhrzeit && serie) {
    Zahl(zeile, spalte, wert, Blattinhalt::Art::Uhrzeit);
  } else {
    Zahl(zeile, spalte, wert);
  }
}

Blattinhalt Sammler::Fertig() {
  // Ordered by row and column; a cell written twice keeps its last value.
  std::stable_sort(zellen_.begin(), zellen_.end(),
                   [](const auto& a, const auto& b) { return a.zeile != b.zeile ? a.zeile < b.zeile : a.spalte < b.spalte; });
  std::vector<Blattinhalt::Zelle> einmal;
  einmal.reserve(zellen_.size());
  for (const auto& c : zellen_) {
    if (!einmal.empty() && einmal.back().zeile == c.zeile && einmal.back().spalte == c.spalte)
      einmal.back() = c;
    else
      einmal.push_back(c);
  }
  Blattinhalt b;
  for (const auto& c : einmal) {
    b.zeilen = std::max(b.zeilen, c.zeile + 1);
    b.spalten = std::max(b.spalten, c.spalte + 1);
  }
  // Values scattered over a huge area (one value in the sheet's last corner) are refused: the table
  // would be millions of empty cells. The spread is judged by the bulk of the values: a few far
  // cells (a note beside a table) do not make a table scattered.
  if (!einmal.empty()) {
    std::vector<std::uint32_t> zeilen, spalten;
    zeilen.reserve(einmal.size());
    spalten.reserve(einmal.size());
    for (const auto& c : einmal) {
      zeilen.push_back(c.zeile);
      spalten.push_back(c.spalte);
    }
    const std::size_t rang = einmal.size() - 1 - einmal.size() / 100;  // 99 of 100 values lie within
    std::nth_element(zeilen.begin(), zeilen.begin() + static_cast<std::ptrdiff_t>(rang), zeilen.end());
    std::nth_element(spalten.begin(), spalten.begin() + static_cast<std::ptrdiff_t>(rang), spalten.end());
    const std::uint64_t flaeche = (std::uint64_t{zeilen[rang]} + 1) * (std::uint64_t{spalten[rang]} + 1);
    if (flaeche > 64 * std::uint64_t{einmal.size()} + Blattgrenzen::LeereFlaeche)
      throw Abbruch{QStringLiteral("Das Tabellenblatt reicht bis Zeile %L1, Spalte %L2, enthält aber nur %L3 Werte; so weit "
                                   "verstreute Werte liest das Programm nicht ein.")
                        .arg(b.zeilen)
                        .arg(b.spalten)
                        .arg(einmal.size())};
  }
  b.zellen = std::move(einmal);
  b.texte = std::move(texte_);
  return b;
}

Blattinhalt::Art FormatArt(std::string_view code) {
  bool inText = false, datum = false, zeit = false;
  int klammer = 0;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (inText) {
      if (c == '"') inText = false;
      continue;
    }
    if (c == '"')
      inText = true;
    else if (c == '\\' || c == '_' || c == '*')
      ++i;
    else if (c == '[')
      ++klammer;
    else if (c == ']')
      klammer = std::max(0, klammer - 1);
    else if (c == ';')
      break;  // the first section decides
    else if (klammer > 0)
      continue;
    else if (c == 'd' || c == 'D' || c == 'y' || c == 'Y' || c == 'j' || c == 'J' || c == 't' || c == 'T')
      datum = true;
    else if (c == 'h' || c == 'H' || c == 's' || c == 'S')
      zeit = true;
  }
  return datum ? Blattinhalt::Art::Datum : zeit ? Blattinhalt::Art::Uhrzeit : Blattinhalt::Art::Zahl;
}

Blattinhalt::Art FormatArtNummer(std::size_t id) {
  if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58)) return Blattinhalt::Art::Datum;
  if ((id >= 18 && id <= 21) || id == 45 || id == 47) return Blattinhalt::Art::Uhrzeit;
  return Blattinhalt::Art::Zahl;
}

std::optional<double> TageSeit1899(int jahr, int monat, int tag) {
  const QDate d(jahr, monat, tag);
  if (!d.isValid()) return std::nullopt;
  return static_cast<double>(d.toJulianDay() - QDate(1899, 12, 30).toJulianDay());
}

}  // namespace Blattlesen
