#include "biff.h"

#include <unordered_map>
#include <vector>

#include <QStringDecoder>

#include "sammler.h"
#include "verbunddatei.h"

namespace Blattlesen {

namespace {
// The records of a BIFF stream.
struct Satz {
  std::uint16_t typ;
  std::string_view daten;
};

class Saetze {
 public:
  Saetze(std::string_view strom, std::size_t ab) : s_(strom), pos_(ab) {}
  std::optional<Satz> Naechster() {
    if (pos_ + 4 > s_.size()) return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(s_.data() + pos_);
    const std::uint16_t typ = U16(p), laenge = U16(p + 2);
    if (pos_ + 4 + laenge > s_.size()) return std::nullopt;
    Satz r{typ, s_.substr(pos_ + 4, laenge)};
    pos_ += 4u + laenge;
    return r;
  }
  std::optional<Satz> Vorschau() const {
    Saetze kopie = *this;
    return kopie.Naechster();
  }
  // The CONTINUE records after the record just read.
  std::vector<std::string_view> MitFortsetzung(std::string_view erster) {
    std::vector<std::string_view> teile{erster};
    while (const auto weiter = Vorschau()) {
      if (weiter->typ != 0x003C) break;
      teile.push_back(weiter->daten);
      Naechster();
    }
    return teile;
  }

 private:
  std::string_view s_;
  std::size_t pos_;
};

// Reads BIFF8 unicode strings that may run on into CONTINUE records (each continuation starts with
// a fresh option byte for the characters).
class Textleser {
 public:
  explicit Textleser(std::vector<std::string_view> teile) : teile_(std::move(teile)) {}
  bool Ende() {
    Nachfuellen();
    return teil_ >= teile_.size();
  }
  std::uint8_t Byte() {
    Nachfuellen();
    if (teil_ >= teile_.size()) throw Abbruch{Beschaedigt()};
    return static_cast<std::uint8_t>(teile_[teil_][pos_++]);
  }
  std::uint16_t Wort() { return static_cast<std::uint16_t>(Byte() | (Byte() << 8)); }
  std::uint32_t Lang() { return Wort() | (static_cast<std::uint32_t>(Wort()) << 16); }
  void Ueberspringen(std::uint64_t n) {
    while (n > 0) {
      Nachfuellen();
      if (teil_ >= teile_.size()) throw Abbruch{Beschaedigt()};
      const std::size_t hier = std::min<std::uint64_t>(n, teile_[teil_].size() - pos_);
      pos_ += hier;
      n -= hier;
    }
  }
  // An XLUnicodeRichExtendedString (or the short form of a cell) after its option byte, as UTF-8.
  std::string Text(std::uint32_t zeichen, std::uint8_t optionen) {
    const std::uint16_t laeufe = (optionen & 0x08) ? Wort() : 0;
    const std::uint32_t erweitert = (optionen & 0x04) ? Lang() : 0;
    std::u16string t;
    bool breit = optionen & 0x01;
    for (std::uint32_t i = 0; i < zeichen; ++i) {
      if (pos_ >= teile_[std::min(teil_, teile_.size() - 1)].size() && teil_ + 1 < teile_.size()) {
        ++teil_;  // a continuation begins with the option byte of the characters
        pos_ = 0;
        breit = Byte() & 0x01;
      }
      t += breit ? static_cast<char16_t>(Wort()) : static_cast<char16_t>(Byte());
    }
    Ueberspringen(std::uint64_t{laeufe} * 4 + erweitert);
    return QString::fromStdU16String(t).toStdString();
  }

 private:
  void Nachfuellen() {
    while (teil_ < teile_.size() && pos_ >= teile_[teil_].size()) {
      ++teil_;
      pos_ = 0;
    }
  }
  std::vector<std::string_view> teile_;
  std::size_t teil_ = 0, pos_ = 0;
};

// The text an error value shows.
std::string FehlerText(std::uint8_t code) {
  switch (code) {
    case 0x00: return "#NULL!";
    case 0x07: return "#DIV/0!";
    case 0x0F: return "#VALUE!";
    case 0x17: return "#REF!";
    case 0x1D: return "#NAME?";
    case 0x24: return "#NUM!";
    case 0x2A: return "#N/A";
    default: return "#FEHLER";
  }
}

double RkWert(std::uint32_t rk) {
  double wert;
  if (rk & 0x02) {
    wert = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
  } else {
    const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
    std::memcpy(&wert, &bits, sizeof wert);
  }
  return (rk & 0x01) ? wert / 100.0 : wert;
}

bool IstBof(std::uint16_t typ) { return typ == 0x0809 || typ == 0x0409 || typ == 0x0209 || typ == 0x0009; }

// The version a BOF record names: 2, 3, 4, 5 or 8.
int Version(const Satz& bof) {
  switch (bof.typ) {
    case 0x0009: return 2;
    case 0x0209: return 3;
    case 0x0409: return 4;
    default: break;
  }
  const auto* p = reinterpret_cast<const unsigned char*>(bof.daten.data());
  return bof.daten.size() >= 2 && U16(p) >= 0x0600 ? 8 : 5;
}

// Reads one stream: for BIFF 5 and 8 the workbook globals and then the first worksheet, for BIFF
// 2 to 4 the worksheet that is the whole stream.
class Biff {
 public:
  Biff(std::string_view strom, int version) : s_(strom), v_(version) {}

  Blattinhalt Lesen() {
    Saetze saetze(s_, 0);
    const auto bof = saetze.Naechster();
    if (!bof || !IstBof(bof->typ)) throw Abbruch{Beschaedigt()};
    if (v_ >= 5) {
      // Globals: code page, date system, formats, cell formats, shared texts, the first worksheet.
      std::optional<std::size_t> blattBeginn;
      while (const auto satz = saetze.Naechster()) {
        if (satz->typ == 0x000A) break;  // EOF of the globals
        if (satz->typ == 0x0085) {       // BOUNDSHEET: the first worksheet (type 0) in workbook order
          const auto* p = reinterpret_cast<const unsigned char*>(satz->daten.data());
          if (satz->daten.size() >= 6 && !blattBeginn && p[5] == 0) blattBeginn = U32(p);
        } else {
          Allgemein(*satz, saetze);
        }
      }
      if (!blattBeginn || *blattBeginn >= s_.size()) throw Abbruch{QStringLiteral("Die Datei enthält kein Tabellenblatt.")};
      Saetze blatt(s_, *blattBeginn);
      const auto blattBof = blatt.Naechster();
      if (!blattBof || !IstBof(blattBof->typ)) throw Abbruch{Beschaedigt()};
      return Blatt(blatt);
    }
    return Blatt(saetze);
  }

 private:
  std::string AchtBit(std::string_view b) const {
    return QString(codepage_.decode(QByteArrayView(b.data(), static_cast<qsizetype>(b.size())))).toStdString();
  }
  // A byte string with a length of one or two bytes in front.
  std::string KurzText(std::string_view b, int laengenBytes) const {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data());
    if (b.size() < static_cast<std::size_t>(laengenBytes)) throw Abbruch{Beschaedigt()};
    const std::size_t n = laengenBytes == 1 ? p[0] : U16(p);
    return AchtBit(b.substr(laengenBytes, std::min(n, b.size() - laengenBytes)));
  }
  // A text of a cell record from `ab` on: BIFF8 unicode (length, option byte), else 8-bit with a
  // length of two bytes (one in BIFF 2).
  std::string ZellText(std::string_view b) const {
    if (v_ < 8) return KurzText(b, v_ == 2 ? 1 : 2);
    if (b.size() < 3) throw Abbruch{Beschaedigt()};
    const auto* p = reinterpret_cast<const unsigned char*>(b.data());
    Textleser t({b.substr(3)});
    return t.Text(U16(p), p[2]);
  }

  // Records of the globals (and, in BIFF 2 to 4, of the sheet itself).
  void Allgemein(const Satz& satz, Saetze& saetze) {
    const auto* p = reinterpret_cast<const unsigned char*>(satz.daten.data());
    const std::size_t n = satz.daten.size();
    switch (satz.typ) {
      case 0x0042:  // CODEPAGE
        if (n >= 2 && v_ < 8) {
          const std::uint16_t cp = U16(p);
          const QByteArray name = cp == 1200 ? QByteArray("UTF-16LE") : QByteArray("windows-") + QByteArray::number(cp);
          QStringDecoder neu(name.constData());
          if (neu.isValid() && cp != 367) codepage_ = std::move(neu);
        }
        break;
      case 0x0022:  // DATEMODE
        if (n >= 2) datum1904_ = U16(p) == 1;
        break;
      case 0x001E:  // FORMAT of BIFF 2 and 3: numbered by their order
        if (v_ <= 3) Format(formate_.size(), KurzText(satz.daten, 1));
        break;
      case 0x041E:  // FORMAT
        if (v_ == 4 && n >= 3) {
          Format(formate_.size(), KurzText(satz.daten.substr(2), 1));
        } else if (v_ == 5 && n >= 3) {
          Format(U16(p), KurzText(satz.daten.substr(2), 1));
        } else if (v_ == 8 && n >= 5) {
          // The format's number, then the text: length (2 bytes), option byte, characters.
          Textleser t({satz.daten.substr(5)});
          Format(U16(p), t.Text(U16(p + 2), p[4]));
        }
        break;
      case 0x0043:  // XF of BIFF 2: the format in the low bits of its third byte
        if (n >= 3) Xf(p[2] & 0x3F);
        break;
      case 0x0243:  // XF of BIFF 3 and 4: font, then format
      case 0x0443:
        if (n >= 2) Xf(p[1]);
        break;
      case 0x00E0:  // XF of BIFF 5 and 8
        if (n >= 4) Xf(U16(p + 2));
        break;
      case 0x00FC: {  // SST, and the CONTINUE records that carry it on
        const std::vector<std::string_view> teile = saetze.MitFortsetzung(satz.daten);
        if (n < 8) throw Abbruch{Beschaedigt()};
        Textleser t(teile);
        t.Ueberspringen(4);
        // The count may claim more texts than there are: the texts there are count.
        const std::uint32_t anzahl = t.Lang();
        sstAngegeben_ = std::min<std::uint32_t>(anzahl, 4 * Blattgrenzen::Zellen);
        std::size_t bytes = 0;
        for (std::uint32_t i = 0; i < anzahl && !t.Ende(); ++i) {
          const std::uint16_t zeichen = t.Wort();
          sst_.push_back(t.Text(zeichen, t.Byte()));
          bytes += sst_.back().size();
          if (bytes > Blattgrenzen::TextBytes) throw Abbruch{Blattgrenzen::Ueberschritten()};
        }
        break;
      }
      default: break;
    }
  }

  void Format(std::size_t id, std::string code) {
    if (formatCodes_.size() < 4096) formatCodes_[id] = FormatArt(code.substr(0, 256));
    formate_.push_back(id);
  }
  void Xf(std::size_t format) {
    if (xfFormat_.size() < 65536) xfFormat_.push_back(format);
  }
  Blattinhalt::Art ArtDesFormats(std::size_t format) const {
    const auto art = formatCodes_.find(format);
    if (art != formatCodes_.end()) return art->second;
    return v_ >= 5 ? FormatArtNummer(format) : Blattinhalt::Art::Zahl;  // BIFF 2 to 4 store every format they use
  }
  Blattinhalt::Art ArtDesXf(std::size_t xf) const { return xf < xfFormat_.size() ? ArtDesFormats(xfFormat_[xf]) : Blattinhalt::Art::Zahl; }

  Blattinhalt Blatt(Saetze& blatt) {
    Sammler sammler;
    auto zahl = [&](std::uint32_t z, std::uint32_t sp, std::size_t xf, double wert) {
      sammler.Formatiert(z, sp, wert, ArtDesXf(xf), datum1904_);
    };
    // BIFF 2 cells carry three attribute bytes; the second names the number format itself.
    auto zahl2 = [&](const unsigned char* p, double wert) {
      sammler.Formatiert(U16(p), U16(p + 2), wert, ArtDesFormats(p[5] & 0x3F), datum1904_);
    };
    const std::uint16_t formel = v_ == 2 ? 0x0006 : v_ == 3 ? 0x0206 : v_ == 4 ? 0x0406 : 0x0006;
    // A formula whose text result follows in a STRING record: its row and column.
    bool formelText = false;
    std::uint32_t formelZeile = 0, formelSpalte = 0;
    int tiefe = 0;  // embedded substreams (charts) are skipped
    while (const auto satz = blatt.Naechster()) {
      const auto* p = reinterpret_cast<const unsigned char*>(satz->daten.data());
      const std::size_t n = satz->daten.size();
      if (IstBof(satz->typ)) {
        ++tiefe;
        continue;
      }
      if (satz->typ == 0x000A) {
        if (tiefe == 0) break;
        --tiefe;
        continue;
      }
      if (tiefe > 0) continue;
      if (v_ <= 4) Allgemein(*satz, blatt);
      if (v_ == 2) {
        switch (satz->typ) {
          case 0x0002:  // INTEGER
            if (n >= 9) zahl2(p, U16(p + 7));
            break;
          case 0x0003:  // NUMBER
            if (n >= 15) zahl2(p, F64(p + 7));
            break;
          case 0x0004:  // LABEL
            if (n >= 8) sammler.Text(U16(p), U16(p + 2), ZellText(satz->daten.substr(7)));
            break;
          case 0x0005:  // BOOLERR: a truth value, or an error value shown as its text
            if (n >= 9 && p[8] == 0) sammler.Zahl(U16(p), U16(p + 2), p[7] ? 1 : 0, Blattinhalt::Art::Wahrheitswert);
            if (n >= 9 && p[8] != 0) sammler.Text(U16(p), U16(p + 2), FehlerText(p[7]));
            break;
          default: break;
        }
      }
      if (satz->typ == formel && n >= (v_ == 2 ? 15u : 14u)) {
        // FORMULA: its stored result.
        const std::uint32_t z = U16(p), sp = U16(p + 2);
        const unsigned char* e = p + (v_ == 2 ? 7 : 6);
        if (U16(e + 6) != 0xFFFF) {
          if (v_ == 2)
            zahl2(p, F64(e));
          else
            zahl(z, sp, U16(p + 4), F64(e));
        } else if (e[0] == 0) {
          formelText = true;  // the text follows in a STRING record
          formelZeile = z;
          formelSpalte = sp;
        } else if (e[0] == 1) {
          sammler.Zahl(z, sp, e[2] ? 1 : 0, Blattinhalt::Art::Wahrheitswert);
        } else if (e[0] == 2) {
          sammler.Text(z, sp, FehlerText(e[2]));
        } else if (e[0] == 3) {
          sammler.Text(z, sp, {});
        }
        continue;
      }
      if ((satz->typ == 0x0207 || (v_ == 2 && satz->typ == 0x0007)) && formelText) {
        // STRING: the text result of the formula before it.
        std::string text;
        if (v_ == 8) {
          Textleser t(blatt.MitFortsetzung(satz->daten));
          const std::uint16_t zeichen = t.Wort();
          text = t.Text(zeichen, t.Byte());
        } else {
          text = KurzText(satz->daten, v_ == 2 ? 1 : 2);
        }
        sammler.Text(formelZeile, formelSpalte, text);
        formelText = false;
        continue;
      }
      if (v_ == 2) continue;
      switch (satz->typ) {
        case 0x0203:  // NUMBER
          if (n >= 14) zahl(U16(p), U16(p + 2), U16(p + 4), F64(p + 6));
          break;
        case 0x027E:  // RK
          if (n >= 10) zahl(U16(p), U16(p + 2), U16(p + 4), RkWert(U32(p + 6)));
          break;
        case 0x00BD:  // MULRK
          if (n >= 6) {
            const std::uint32_t z = U16(p), erste = U16(p + 2);
            for (std::size_t i = 0; 4 + i * 6 + 6 <= n - 2; ++i)
              zahl(z, erste + static_cast<std::uint32_t>(i), U16(p + 4 + i * 6), RkWert(U32(p + 6 + i * 6)));
          }
          break;
        case 0x00FD:  // LABELSST
          if (n >= 10) {
            const std::uint32_t i = U32(p + 6);
            // The count may claim texts the table leaves out (empty ones): they show nothing.
            if (i >= std::max<std::size_t>(sst_.size(), sstAngegeben_))
              throw Abbruch{QStringLiteral("Die Datei verweist auf einen Text, den sie nicht enthält.")};
            sammler.Text(U16(p), U16(p + 2), i < sst_.size() ? sst_[i] : std::string());
          }
          break;
        case 0x0204:  // LABEL
        case 0x00D6:  // RSTRING
          if (n >= 8) sammler.Text(U16(p), U16(p + 2), ZellText(satz->daten.substr(6)));
          break;
        case 0x0205:  // BOOLERR: a truth value, or an error value shown as its text
          if (n >= 8 && p[7] == 0) sammler.Zahl(U16(p), U16(p + 2), p[6] ? 1 : 0, Blattinhalt::Art::Wahrheitswert);
          if (n >= 8 && p[7] != 0) sammler.Text(U16(p), U16(p + 2), FehlerText(p[6]));
          break;
        default: break;
      }
    }
    return sammler.Fertig();
  }

  std::string_view s_;
  int v_;
  mutable QStringDecoder codepage_{QStringDecoder::Latin1};
  bool datum1904_ = false;
  std::unordered_map<std::size_t, Blattinhalt::Art> formatCodes_;
  std::vector<std::size_t> formate_;  // the FORMAT records in order
  std::vector<std::size_t> xfFormat_;
  std::vector<std::string> sst_;
  std::size_t sstAngegeben_ = 0;  // the texts the SST claims to hold
};
}  // namespace

bool IstBiffStrom(std::string_view daten) {
  if (daten.size() < 8) return false;
  const auto* p = reinterpret_cast<const unsigned char*>(daten.data());
  const std::uint16_t typ = U16(p), laenge = U16(p + 2);
  return (typ == 0x0009 || typ == 0x0209 || typ == 0x0409) && laenge >= 4 && laenge <= 16;
}

Blattinhalt XlsLesen(std::string_view daten) {
  if (IstBiffStrom(daten)) {
    // A first record longer than the file: nothing to read.
    Saetze s(daten, 0);
    const auto bof = s.Naechster();
    if (!bof) throw Abbruch{Beschaedigt()};
    return Biff(daten, Version(*bof)).Lesen();
  }
  const Verbunddatei datei(daten);
  std::optional<std::string> strom = datei.Strom(QStringLiteral("Workbook"));
  if (!strom) strom = datei.Strom(QStringLiteral("Book"));
  if (!strom) throw Abbruch{QStringLiteral("Die Datei enthält keine Excel-Arbeitsmappe.")};
  Saetze s(*strom, 0);
  const auto bof = s.Naechster();
  if (!bof || !IstBof(bof->typ)) throw Abbruch{Beschaedigt()};
  return Biff(*strom, Version(*bof)).Lesen();
}

}  // namespace Blattlesen
