#include "systeme/eigene.h"

#include <algorithm>
#include <bit>

#include <QStringList>

#include "core/reihe.h"
#include "systeme/beweis.h"
#include "systeme/eigene_daten.h"
#include "systeme/konstruktionen.h"

namespace {
constexpr char Ziffern[] = "0123456789abcdefghijklmnopqrstuvwxyz";

// A block "0a3k7": five different points below v; 0 when it is not one.
Maske BlockLesen(const QString& text, int v) {
  if (text.size() != 5) return 0;
  Maske b = 0;
  for (QChar c : text) {
    const char z = c.toLatin1();
    const int p = z >= '0' && z <= '9' ? z - '0' : z >= 'a' && z <= 'z' ? z - 'a' + 10 : -1;
    if (p < 0 || p >= v) return 0;
    b |= Maske{1} << p;
  }
  return std::popcount(b) == 5 ? b : 0;
}

// Lines "v<TAB>t<TAB>m<TAB>rows<TAB>command<TAB>blocks separated by spaces"; a line that does not
// read as one is skipped, as is a count that does not match its blocks.
std::vector<EigenesSystem> Lesen() {
  std::vector<EigenesSystem> tafel;
  for (const QString& zeile : QString::fromUtf8(EigeneDaten).split(QLatin1Char('\n'))) {
    if (zeile.startsWith(QLatin1Char('#'))) continue;
    const QStringList f = zeile.split(QLatin1Char('\t'));
    if (f.size() != 6) continue;
    bool ok[4];
    EigenesSystem s{f[0].toInt(&ok[0]), f[1].toInt(&ok[1]), f[2].toInt(&ok[2]), {}, f[4]};
    const int anzahl = f[3].toInt(&ok[3]);
    if (!(ok[0] && ok[1] && ok[2] && ok[3]) || s.v < 6 || s.v > MaxZahl || s.t < 2 || s.m < s.t || s.m > 5) continue;
    for (const QString& b : f[5].split(QLatin1Char(' '), Qt::SkipEmptyParts)) s.bloecke.push_back(BlockLesen(b, s.v));
    if (static_cast<int>(s.bloecke.size()) != anzahl || std::find(s.bloecke.begin(), s.bloecke.end(), Maske{0}) != s.bloecke.end())
      continue;
    tafel.push_back(std::move(s));
  }
  return tafel;
}

bool Bewiesen(const EigenesSystem& s) {
  // Points 0..v-1 are the numbers 1..v: a block is a row as it stands.
  return GarantieBeweisen(s.bloecke, Teilmengen::Erste(s.v), 0, s.t, s.m).Gilt();
}
}  // namespace

std::vector<EigenesSystem> EigeneTafel() { return Lesen(); }

std::optional<EigenesSystem> EigenesBestes(int v, int t, int m) {
  for (EigenesSystem& s : Lesen())
    if (s.v == v && s.t == t && s.m == m) {
      if (!Bewiesen(s)) return std::nullopt;
      return std::move(s);
    }
  return std::nullopt;
}

std::vector<Maske> EigenerStart(int v, int t, int m) {
  if (auto s = EigenesBestes(v, t, m)) return std::move(s->bloecke);
  for (int w = v + 1; w <= MaxZahl; ++w)
    if (auto s = EigenesBestes(w, t, m)) return Konstruktion::Verkuerzen(s->bloecke, v, t);
  return {};
}

QString BlockAlsText(Maske block) {
  QString text;
  for (; block; block &= block - 1) text += QLatin1Char(Ziffern[std::countr_zero(block)]);
  return text;
}
