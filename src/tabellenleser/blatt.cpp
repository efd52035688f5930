/*
 * Works out the format of a spreadsheet's bytes, hands them to the matching reader, and packs the
 * result into a byte string that BlattDekodieren reads back. BlattLesen never throws: each reader
 * failure becomes a Blattergebnis that holds the reason text. BlattKodieren writes every number
 * low byte first, and Lesekopf reads it the same way. BlattDekodieren checks every count, limit
 * and index before it trusts it, and answers nullopt on the first flaw.
 */
#include "tabellenleser/blatt.h"

#include <cstring>

#include "biff.h"
#include "ods.h"
#include "ooxml.h"
#include "sammler.h"
#include "zip.h"

using namespace Blattlesen;

Blattergebnis BlattLesen(std::string_view daten) {
  try {
    // The compound-file signature or a bare BIFF 2 to 4 stream goes to the .xls reader; all other
    // input is opened as a zip archive.
    if ((daten.size() >= 8 && std::memcmp(daten.data(), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) == 0) || IstBiffStrom(daten))
      return XlsLesen(daten);
    const ZipArchiv zip(daten);
    // ODS is tested first: it has content.xml and no [Content_Types].xml. An OOXML workbook is
    // recognised by either of its two marker entries.
    if (zip.Hat("content.xml") && !zip.Hat("[Content_Types].xml")) return OdsLesen(zip);
    if (zip.Hat("[Content_Types].xml") || zip.Hat("xl/workbook.xml")) return XlsxLesen(zip);
    throw Abbruch{QStringLiteral("Das Dateiformat wird nicht erkannt; lesbar sind .xlsx, .xlsm, .ods und .xls.")};
  } catch (const Abbruch& a) {
    return a.grund;
  } catch (const std::bad_alloc&) {
    return QStringLiteral("Für diese Datei reicht der Arbeitsspeicher nicht.");
  } catch (const std::exception&) {
    return QStringLiteral("Die Datei ist beschädigt.");
  }
}

// ---------------------------------------------------------------------------------------------
// The bytes between the reader process and the program: "KTB1", rows, columns, the texts (length
// and UTF-8), the cells (row, column, kind, text index or number); or "KTF1" and the reason.

namespace {
// Low byte first, so 0x01020304 becomes the bytes 04 03 02 01.
void Schreibe32(QByteArray& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}
// The double's bit pattern is copied unchanged and written in the same low-byte-first order.
void Schreibe64(QByteArray& b, double d) {
  std::uint64_t v;
  std::memcpy(&v, &d, sizeof v);
  for (int i = 0; i < 8; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

class Lesekopf {
 public:
  explicit Lesekopf(const QByteArray& b) : b_(b) {}
  // Wort32, Zahl64, Byte and Bytes check nothing themselves, so every read must follow a Genug for
  // its size. Because pos_ never passes the end, the subtraction cannot wrap.
  bool Genug(std::size_t n) const { return n <= static_cast<std::size_t>(b_.size()) - pos_; }
  std::uint32_t Wort32() {
    const std::uint32_t v = U32(reinterpret_cast<const unsigned char*>(b_.constData() + pos_));
    pos_ += 4;
    return v;
  }
  double Zahl64() {
    const double v = F64(reinterpret_cast<const unsigned char*>(b_.constData() + pos_));
    pos_ += 8;
    return v;
  }
  std::uint8_t Byte() { return static_cast<std::uint8_t>(b_[static_cast<qsizetype>(pos_++)]); }
  // The view points into the borrowed QByteArray and is valid only while that array lives.
  std::string_view Bytes(std::size_t n) {
    std::string_view v(b_.constData() + pos_, n);
    pos_ += n;
    return v;
  }
  bool Fertig() const { return pos_ == static_cast<std::size_t>(b_.size()); }

 private:
  const QByteArray& b_;
  std::size_t pos_ = 0;
};
}  // namespace

QByteArray BlattKodieren(const Blattergebnis& ergebnis) {
  QByteArray b;
  if (const QString* grund = std::get_if<QString>(&ergebnis)) {
    const QByteArray text = grund->toUtf8();
    b += "KTF1";
    Schreibe32(b, static_cast<std::uint32_t>(text.size()));
    b += text;
    return b;
  }
  const Blattinhalt& inhalt = std::get<Blattinhalt>(ergebnis);
  b += "KTB1";
  Schreibe32(b, inhalt.zeilen);
  Schreibe32(b, inhalt.spalten);
  Schreibe32(b, static_cast<std::uint32_t>(inhalt.texte.size()));
  for (const std::string& t : inhalt.texte) {
    Schreibe32(b, static_cast<std::uint32_t>(t.size()));
    b.append(t.data(), static_cast<qsizetype>(t.size()));
  }
  Schreibe32(b, static_cast<std::uint32_t>(inhalt.zellen.size()));
  for (const auto& c : inhalt.zellen) {
    Schreibe32(b, c.zeile);
    Schreibe32(b, c.spalte);
    b.append(static_cast<char>(c.art));
    // A text cell stores a 4-byte index into the texts and any other cell an 8-byte number, so a
    // cell takes 13 or 17 bytes.
    if (c.art == Blattinhalt::Art::Text)
      Schreibe32(b, c.text);
    else
      Schreibe64(b, c.zahl);
  }
  return b;
}

std::optional<Blattergebnis> BlattDekodieren(const QByteArray& daten) {
  Lesekopf k(daten);
  // Eight bytes, the mark plus one 32-bit count, are present in both forms.
  if (!k.Genug(8)) return std::nullopt;
  const std::string_view marke = k.Bytes(4);
  if (marke == "KTF1") {
    const std::uint32_t n = k.Wort32();
    // The reason text must be at most 4096 bytes long, and nothing may follow it.
    if (n > 4096 || !k.Genug(n)) return std::nullopt;
    const std::string_view text = k.Bytes(n);
    if (!k.Fertig()) return std::nullopt;
    return Blattergebnis{QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))};
  }
  if (marke != "KTB1" || !k.Genug(12)) return std::nullopt;
  Blattinhalt b;
  b.zeilen = k.Wort32();
  b.spalten = k.Wort32();
  if (b.zeilen > MaxZeilen || b.spalten > MaxSpalten) return std::nullopt;
  // The program takes no more than the reader may give: the limits hold here too.
  const std::uint32_t texte = k.Wort32();
  // Each text needs at least its 4-byte length, so a claimed count that cannot fit is rejected
  // before reserve allocates for it.
  if (texte > Blattgrenzen::Zellen || !k.Genug(std::size_t{texte} * 4)) return std::nullopt;
  b.texte.reserve(texte);
  std::size_t textBytes = 0;
  for (std::uint32_t i = 0; i < texte; ++i) {
    if (!k.Genug(4)) return std::nullopt;
    const std::uint32_t n = k.Wort32();
    textBytes += n;
    if (!k.Genug(n) || textBytes > Blattgrenzen::TextBytes) return std::nullopt;
    b.texte.emplace_back(k.Bytes(n));
  }
  if (!k.Genug(4)) return std::nullopt;
  const std::uint32_t zellen = k.Wort32();
  // 13 bytes is the smallest cell, so the same check stops an oversized reserve.
  if (zellen > Blattgrenzen::Zellen || !k.Genug(std::size_t{zellen} * 13)) return std::nullopt;
  b.zellen.reserve(zellen);
  for (std::uint32_t i = 0; i < zellen; ++i) {
    if (!k.Genug(9)) return std::nullopt;
    Blattinhalt::Zelle c;
    c.zeile = k.Wort32();
    c.spalte = k.Wort32();
    const std::uint8_t art = k.Byte();
    // Kinds above Uhrzeit are rejected, which relies on the enum's order. Every cell must lie
    // inside the declared rows and columns.
    if (art > static_cast<std::uint8_t>(Blattinhalt::Art::Uhrzeit) || c.zeile >= b.zeilen || c.spalte >= b.spalten) return std::nullopt;
    c.art = static_cast<Blattinhalt::Art>(art);
    if (c.art == Blattinhalt::Art::Text) {
      if (!k.Genug(4)) return std::nullopt;
      c.text = k.Wort32();
      if (c.text >= b.texte.size()) return std::nullopt;
    } else {
      if (!k.Genug(8)) return std::nullopt;
      c.zahl = k.Zahl64();
    }
    // Cells must be in row-then-column order: (1,9) after (2,0), or (2,5) twice, fails.
    if (!b.zellen.empty() && (b.zellen.back().zeile > c.zeile || (b.zellen.back().zeile == c.zeile && b.zellen.back().spalte >= c.spalte)))
      return std::nullopt;  // ordered, each cell once
    b.zellen.push_back(c);
  }
  // Leftover bytes make the whole input invalid.
  if (!k.Fertig()) return std::nullopt;
  return Blattergebnis{std::move(b)};
}

QString Blattgrenzen::Ueberschritten() {
  // The byte limit is shifted right by 20 to give whole megabytes, so any fraction of a megabyte
  // is dropped.
  return QStringLiteral(
             "Das Tabellenblatt enthält mehr als %L1 Werte oder mehr als %L2 MB Text; so große Tabellen liest das "
             "Programm nicht ein.")
      .arg(Blattgrenzen::Zellen)
      .arg(Blattgrenzen::TextBytes >> 20);
}
