/*
 * A hand-written XML tokenizer over a string_view, plus helpers that bring a part into UTF-8 and
 * read numbers and cell references. The constructor checks the whole text once for well-formed
 * UTF-8 and allowed characters; Weiter then returns one piece at a time (start tag, end tag, text,
 * end of document). It keeps a stack of open qualified names to check nesting and that there is a
 * single root. Start tags fill attribute_ with views into the text, and aufgeloest_ with copies
 * where references or whitespace had to be resolved, both lasting until the next start tag. Every
 * fault throws Abbruch, with the line taken from pos_, and the text must outlive the object.
 */
#include "zerleger.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include <QString>
#include <QStringDecoder>

#include "sammler.h"

namespace Blattlesen {
namespace {
bool Leer(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The characters of a name (beyond ASCII every character counts as one), and those it may start with.
bool NamensZeichen(char c) {
  // Bytes from 0x80 pass without decoding, since the constructor has already checked the UTF-8.
  const auto b = static_cast<unsigned char>(c);
  return b >= 0x80 || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '_' || b == ':' || b == '-' ||
         b == '.';
}
// Digits, '-' and '.' may follow but cannot begin a name.
bool NamensAnfang(char c) { return NamensZeichen(c) && !(c >= '0' && c <= '9') && c != '-' && c != '.'; }

std::string_view Lokal(std::string_view name) {
  // The part after the last colon: "x:row" gives "row".
  const std::size_t doppelpunkt = name.rfind(':');
  return doppelpunkt == std::string_view::npos ? name : name.substr(doppelpunkt + 1);
}

// The characters XML allows (outside references, only tab and the line ends of the controls).
bool Erlaubt(std::uint32_t z) {
  // Surrogates (0xD800 to 0xDFFF), 0xFFFE, 0xFFFF and the controls below 0x20 other than these
  // three are excluded.
  return z == 0x9 || z == 0xA || z == 0xD || (z >= 0x20 && z <= 0xD7FF) || (z >= 0xE000 && z <= 0xFFFD) || (z >= 0x10000 && z <= 0x10FFFF);
}

// Writes a code point as one to four bytes, e.g. 0xE9 as 0xC3 0xA9; callers pass only values
// Erlaubt accepts.
void Utf8Anhaengen(std::string& ziel, std::uint32_t z) {
  if (z < 0x80) {
    ziel += static_cast<char>(z);
  } else if (z < 0x800) {
    ziel += static_cast<char>(0xC0 | (z >> 6));
    ziel += static_cast<char>(0x80 | (z & 0x3F));
  } else if (z < 0x10000) {
    ziel += static_cast<char>(0xE0 | (z >> 12));
    ziel += static_cast<char>(0x80 | ((z >> 6) & 0x3F));
    ziel += static_cast<char>(0x80 | (z & 0x3F));
  } else {
    ziel += static_cast<char>(0xF0 | (z >> 18));
    ziel += static_cast<char>(0x80 | ((z >> 12) & 0x3F));
    ziel += static_cast<char>(0x80 | ((z >> 6) & 0x3F));
    ziel += static_cast<char>(0x80 | (z & 0x3F));
  }
}

// The position of the first byte that is not well-formed UTF-8 or a character XML does not allow;
// npos when there is none.
std::size_t ErsterFehler(std::string_view t) {
  const auto* p = reinterpret_cast<const unsigned char*>(t.data());
  const std::size_t n = t.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char c = p[i];
    if (c < 0x80) {
      if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return i;
      ++i;
      continue;
    }
    std::uint32_t z = 0;
    std::size_t laenge = 0;
    // Lead bytes 0xC0 and 0xC1 can only start overlong forms and those from 0xF5 only values
    // beyond Unicode, so they are refused at once.
    if (c >= 0xC2 && c <= 0xDF) {
      z = c & 0x1F;
      laenge = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      z = c & 0x0F;
      laenge = 3;
    } else if (c >= 0xF0 && c <= 0xF4) {
      z = c & 0x07;
      laenge = 4;
    } else {
      return i;
    }
    // A sequence cut off by the end of the text is reported at its first byte.
    if (i + laenge > n) return i;
    for (std::size_t k = 1; k < laenge; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return i;
      z = (z << 6) | (p[i + k] & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are no characters.
    if ((laenge == 3 && z < 0x800) || (laenge == 4 && z < 0x10000) || !Erlaubt(z)) return i;
    // E.g. 0xED 0xA0 0x80 decodes to 0xD800, a surrogate, and was refused above; 0xC3 0xA9 passes
    // and advances by two.
    i += laenge;
  }
  return std::string_view::npos;
}
}  // namespace

// Trims only XML whitespace: space, tab, line feed and carriage return.
std::string_view Getrimmt(std::string_view t) {
  while (!t.empty() && Leer(t.front())) t.remove_prefix(1);
  while (!t.empty() && Leer(t.back())) t.remove_suffix(1);
  return t;
}

Zerleger::Zerleger(std::string_view xml) : xml_(xml) {
  // A UTF-8 byte order mark is skipped; Weiter still accepts the declaration right after it.
  if (xml_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
  // With everything checked here, later steps can compare bytes without decoding; on a fault pos_
  // moves to the bad byte so the message names its line.
  if (const std::size_t fehler = ErsterFehler(xml_.substr(pos_)); fehler != std::string_view::npos) {
    pos_ += fehler;
    Kaputt();
  }
}

void Zerleger::Kaputt() const {
  // The line is one more than the line feeds before pos_, with pos_ capped to the text.
  const auto zeile = std::count(xml_.begin(), xml_.begin() + static_cast<std::ptrdiff_t>(std::min(pos_, xml_.size())), '\n') + 1;
  throw Abbruch{QStringLiteral("Ein Teil der Datei ist beschädigt (kein gültiges XML in Zeile %1).").arg(zeile)};
}

void Zerleger::Unvollstaendig() const { throw Abbruch{QStringLiteral("Die Datei ist unvollständig.")}; }

void Zerleger::Uebergehen(std::string_view ende) {
  // Used for comments and processing instructions, whose contents are not checked; a missing end
  // means the text was cut off.
  const std::size_t bis = xml_.find(ende, pos_);
  if (bis == std::string_view::npos) Unvollstaendig();
  pos_ = bis + ende.size();
}

void Zerleger::DeklarationLesen() {
  // version="1.0", then perhaps encoding="..." and standalone="yes|no", in this order, each after
  // whitespace; then "?>".
  const std::string_view namen[] = {"version", "encoding", "standalone"};
  // naechster is the first name still allowed, and the search starts there, so a name out of order
  // or given twice leaves i at 3; the first must be version.
  std::size_t naechster = 0;
  for (;;) {
    const std::size_t vorher = pos_;
    Leerraum();
    if (pos_ >= xml_.size()) Unvollstaendig();
    if (xml_.substr(pos_, 2) == "?>") {
      if (naechster == 0) Kaputt();  // no version
      pos_ += 2;
      return;
    }
    // Each pseudo-attribute must be preceded by whitespace.
    if (pos_ == vorher) Kaputt();
    const std::string_view name = NameLesen();
    std::size_t i = naechster;
    while (i < 3 && namen[i] != name) ++i;
    if (i == 3 || (naechster == 0 && i != 0)) Kaputt();
    naechster = i + 1;
    Leerraum();
    if (!Zeichen('=')) Kaputt();
    ++pos_;
    Leerraum();
    if (pos_ >= xml_.size()) Unvollstaendig();
    const char zeichen = xml_[pos_];
    if (zeichen != '"' && zeichen != '\'') Kaputt();
    const std::size_t bis = xml_.find(zeichen, pos_ + 1);
    if (bis == std::string_view::npos) Unvollstaendig();
    const std::string_view wert = xml_.substr(pos_ + 1, bis - pos_ - 1);
    const auto buchstabe = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    // An encoding name starts with a letter and holds only letters, digits, '.', '_' and '-'.
    const bool kodierung = !wert.empty() && buchstabe(wert[0]) && std::all_of(wert.begin(), wert.end(), [&](char c) {
      return buchstabe(c) || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    });
    if ((i == 0 && wert != "1.0") || (i == 1 && !kodierung) || (i == 2 && wert != "yes" && wert != "no")) Kaputt();
    pos_ = bis + 1;
  }
}

void Zerleger::Leerraum() {
  while (pos_ < xml_.size() && Leer(xml_[pos_])) ++pos_;
}

std::string_view Zerleger::NameLesen() {
  const std::size_t anfang = pos_;
  while (pos_ < xml_.size() && NamensZeichen(xml_[pos_])) ++pos_;
  // A name that runs to the end of the text means the text was cut off.
  if (pos_ >= xml_.size()) Unvollstaendig();
  const std::string_view name = xml_.substr(anfang, pos_ - anfang);
  // Its prefix and local part are not empty.
  if (name.empty() || !NamensAnfang(name[0]) || name.front() == ':' || name.back() == ':') Kaputt();
  return name;
}

void Zerleger::Verweis(std::string& ziel) {
  // At '&': a predefined entity or a character reference, up to its ';'.
  const std::size_t ende = xml_.find(';', pos_);
  if (ende == std::string_view::npos) Unvollstaendig();
  // A reference spanning more than 12 bytes from '&' to ';' is refused; "&#x10FFFF;" spans 9.
  if (ende - pos_ > 12) Kaputt();
  const std::string_view name = xml_.substr(pos_ + 1, ende - pos_ - 1);
  if (name == "amp") {
    ziel += '&';
  } else if (name == "lt") {
    ziel += '<';
  } else if (name == "gt") {
    ziel += '>';
  } else if (name == "quot") {
    ziel += '"';
  } else if (name == "apos") {
    ziel += '\'';
  } else if (name.size() >= 2 && name[0] == '#') {
    // Only a lowercase 'x' marks hex: "&#x41;" and "&#65;" both give 'A'.
    const bool hex = name[1] == 'x';
    const std::string_view ziffern = name.substr(hex ? 2 : 1);
    std::uint32_t z = 0;
    const auto [p, fehler] = std::from_chars(ziffern.data(), ziffern.data() + ziffern.size(), z, hex ? 16 : 10);
    // Empty digits, stray characters, a value too large for 32 bits, or a code point XML does not
    // allow (such as 0 or a surrogate) is damage.
    if (ziffern.empty() || fehler != std::errc() || p != ziffern.data() + ziffern.size() || !Erlaubt(z)) Kaputt();
    Utf8Anhaengen(ziel, z);
  } else {
    Kaputt();  // an entity no document type declares
  }
  pos_ = ende + 1;
}

void Zerleger::StartLesen() {
  // Called with pos_ at '<'; the previous tag's attributes are discarded here, so views from
  // Attribut end with the next start tag.
  ++pos_;  // '<'
  const std::string_view qname = NameLesen();
  attribute_.clear();
  aufgeloest_.clear();
  for (;;) {
    const std::size_t vorher = pos_;
    Leerraum();
    if (pos_ >= xml_.size()) Unvollstaendig();
    if (xml_[pos_] == '>') {
      ++pos_;
      break;
    }
    if (xml_[pos_] == '/') {
      if (pos_ + 1 >= xml_.size()) Unvollstaendig();
      if (xml_[pos_ + 1] != '>') Kaputt();
      pos_ += 2;
      // An empty element returns Start now and an Ende on the next Weiter; its name stays on
      // offen_ until then.
      leerEnde_ = true;
      break;
    }
    // If Leerraum did not move pos_, no whitespace stands before this attribute.
    if (pos_ == vorher) Kaputt();  // attributes stand apart
    const std::string_view aname = NameLesen();
    Leerraum();
    if (pos_ >= xml_.size()) Unvollstaendig();
    if (xml_[pos_] != '=') Kaputt();
    ++pos_;
    Leerraum();
    if (pos_ >= xml_.size()) Unvollstaendig();
    const char zeichen = xml_[pos_];
    if (zeichen != '"' && zeichen != '\'') Kaputt();
    const std::size_t bis = xml_.find(zeichen, pos_ + 1);
    if (bis == std::string_view::npos) Unvollstaendig();
    const std::string_view roh = xml_.substr(pos_ + 1, bis - pos_ - 1);
    // A '<' inside an attribute value is not allowed in XML.
    if (roh.find('<') != std::string_view::npos) Kaputt();
    // The same attribute name twice in one tag is damage.
    for (const Attributwert& a : attribute_)
      if (a.name == aname) Kaputt();
    Attributwert a{aname, roh};
    // Values without references or whitespace controls stay views into the text; only the others
    // are copied and resolved.
    if (roh.find_first_of("&\t\n\r") != std::string_view::npos) {
      // References resolved; a line end counts once and every whitespace character of the text
      // (not of a reference) becomes a space.
      std::string wert;
      // Steps past the opening quote; pos_ then walks the value up to the closing quote at bis.
      pos_ += 1;
      while (pos_ < bis) {
        const char c = xml_[pos_];
        if (c == '&') {
          Verweis(wert);
          // A reference whose ';' lies past the closing quote has run out of the value.
          if (pos_ > bis) Kaputt();
          continue;
        }
        // E.g. "a\r\nb" becomes "a b": the pair counts as one line end.
        if (c == '\r' && pos_ + 1 < bis && xml_[pos_ + 1] == '\n') ++pos_;
        wert += Leer(c) ? ' ' : c;
        ++pos_;
      }
      // An index is kept, not a view, because growing aufgeloest_ may move short strings and with
      // them their bytes.
      a.aufgeloest = static_cast<int>(aufgeloest_.size());
      aufgeloest_.push_back(std::move(wert));
    }
    attribute_.push_back(a);
    pos_ = bis + 1;
  }
  // A start tag at top level after the root has been seen would be a second root.
  if (offen_.empty() && wurzelGesehen_) Kaputt();  // a second root
  wurzelGesehen_ = true;
  // The qualified name is kept for EndeLesen to match; name_ gets only the local part.
  offen_.push_back(qname);
  name_ = Lokal(qname);
}

void Zerleger::EndeLesen() {
  pos_ += 2;  // "</"
  const std::string_view qname = NameLesen();
  Leerraum();
  if (pos_ >= xml_.size()) Unvollstaendig();
  // The end tag must close the innermost open element with the same qualified name, prefix
  // included.
  if (xml_[pos_] != '>' || offen_.empty() || offen_.back() != qname) Kaputt();
  ++pos_;
  offen_.pop_back();
  name_ = Lokal(qname);
}

void Zerleger::TextLesen() {
  text_.clear();
  while (pos_ < xml_.size()) {
    // Plain runs are copied whole; only '&' and '\r' need work, and '<' ends the text.
    const std::size_t halt = xml_.find_first_of("<&\r", pos_);
    const std::size_t bis = halt == std::string_view::npos ? xml_.size() : halt;
    const std::string_view stueck = xml_.substr(pos_, bis - pos_);
    // "]]>" is not allowed in character data.
    if (stueck.find("]]>") != std::string_view::npos) Kaputt();
    text_.append(stueck);
    pos_ = bis;
    if (pos_ >= xml_.size() || xml_[pos_] == '<') return;
    if (xml_[pos_] == '&') {
      Verweis(text_);
    } else {
      // A carriage return, alone or before a line feed, is read as one line feed.
      text_ += '\n';
      pos_ += (pos_ + 1 < xml_.size() && xml_[pos_ + 1] == '\n') ? 2 : 1;
    }
  }
}

Zerleger::Stueck Zerleger::Weiter() {
  // The end of an empty element noted by StartLesen; no bytes are consumed.
  if (leerEnde_) {
    leerEnde_ = false;
    offen_.pop_back();
    return Stueck::Ende;
  }
  for (;;) {
    if (pos_ >= xml_.size()) {
      // Reaching the end with open elements, or with no root at all, means the text was cut off.
      if (!offen_.empty() || !wurzelGesehen_) Unvollstaendig();
      return Stueck::Schluss;
    }
    if (xml_[pos_] != '<') {
      if (!offen_.empty()) {
        TextLesen();
        return Stueck::Text;
      }
      // Outside the root element only whitespace.
      if (!Leer(xml_[pos_])) Kaputt();
      Leerraum();
      continue;
    }
    const std::string_view rest = xml_.substr(pos_);
    if (rest.size() < 2) Unvollstaendig();
    if (rest[1] == '?') {
      // A processing instruction: its target a name, the XML declaration only at the very start.
      const bool amAnfang = pos_ == (xml_.substr(0, 3) == "\xEF\xBB\xBF" ? 3u : 0u);
      pos_ += 2;
      const std::string_view ziel = NameLesen();
      // Targets spelled "xml" in any case are reserved; only lowercase "xml" at the start is the
      // declaration, and any other such form is damage, as is a target not followed by whitespace
      // or "?>".
      const bool deklaration = ziel.size() == 3 && (ziel[0] | 0x20) == 'x' && (ziel[1] | 0x20) == 'm' && (ziel[2] | 0x20) == 'l';
      if ((deklaration && (!amAnfang || ziel != "xml")) || !(Leer(xml_[pos_]) || xml_.substr(pos_, 2) == "?>")) Kaputt();
      if (deklaration)
        DeklarationLesen();
      else
        Uebergehen("?>");
    } else if (rest.substr(0, 4) == "<!--") {
      // A comment's contents are skipped unchecked up to the first "-->".
      Uebergehen("-->");
    } else if (rest.substr(0, 9) == "<![CDATA[") {
      // CDATA is allowed only inside the root; its text is taken as is, with "\r\n" and a lone
      // '\r' each becoming '\n'.
      if (offen_.empty()) Kaputt();
      const std::size_t bis = xml_.find("]]>", pos_ + 9);
      if (bis == std::string_view::npos) Unvollstaendig();
      text_.clear();
      for (std::size_t i = pos_ + 9; i < bis; ++i) {
        if (xml_[i] == '\r') {
          text_ += '\n';
          if (i + 1 < bis && xml_[i + 1] == '\n') ++i;
        } else {
          text_ += xml_[i];
        }
      }
      pos_ = bis + 3;
      return Stueck::Text;
    } else if (rest[1] == '!') {
      // A text ending inside "<!DOCTYPE" counts as cut off rather than damaged; a whole
      // "<!DOCTYPE" or any other "<!" is refused.
      if (rest.size() < 9 && std::string_view("<!DOCTYPE").substr(0, rest.size()) == rest) Unvollstaendig();
      Kaputt();  // a document type declaration, or no markup at all
    } else if (rest[1] == '/') {
      EndeLesen();
      return Stueck::Ende;
    } else {
      StartLesen();
      return Stueck::Start;
    }
  }
}

std::optional<std::string_view> Zerleger::Attribut(std::string_view name) const {
  for (const Attributwert& a : attribute_)
    if (a.name == name) return a.aufgeloest >= 0 ? std::string_view(aufgeloest_[static_cast<std::size_t>(a.aufgeloest)]) : a.wert;
  return std::nullopt;
}

// Called just after a start tag; collects text up to its end tag. With kinder, nested text joins,
// so "<a>x<b>y</b>z</a>" gives "xyz"; without it, any child element is damage.
std::string Zerleger::ElementText(bool kinder) {
  std::string text;
  for (int tiefe = 0;;) {
    switch (Weiter()) {
      case Stueck::Text: text += text_; break;
      case Stueck::Start:
        if (!kinder) Kaputt();
        ++tiefe;
        break;
      case Stueck::Ende:
        // An Ende at depth 0 closes the element the call started in.
        if (tiefe-- == 0) return text;
        break;
      case Stueck::Schluss: Unvollstaendig();
    }
  }
}

std::string AlsUtf8(std::string teil) {
  // Reading past the end gives 0x100, which matches no byte, so short inputs fall to the 8-bit
  // branch.
  const auto b = [&](std::size_t i) { return i < teil.size() ? static_cast<unsigned char>(teil[i]) : 0x100; };
  bool klein = false;
  std::size_t anfang = 0;
  // A byte order mark of FF FE means little-endian UTF-16, FE FF big-endian; without one, zero
  // bytes around "<?" show the order.
  if (b(0) == 0xFF && b(1) == 0xFE) {
    klein = true;
    anfang = 2;
  } else if (b(0) == 0xFE && b(1) == 0xFF) {
    anfang = 2;
  } else if (b(0) == '<' && b(1) == 0 && b(2) == '?' && b(3) == 0) {
    klein = true;
  } else if (!(b(0) == 0 && b(1) == '<' && b(2) == 0 && b(3) == '?')) {
    // 8-bit: UTF-8 unless the declaration names another encoding, which is converted (one no
    // converter knows ends the read, as XML with an unknown encoding cannot be read).
    const std::size_t start = teil.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    // Without an XML declaration, or without an encoding in it, the text is taken as UTF-8.
    if (teil.compare(start, 5, "<?xml") != 0) return teil;
    const std::size_t ende = teil.find("?>", start);
    if (ende == std::string::npos) return teil;
    const std::string_view deklaration = std::string_view(teil).substr(start, ende - start);
    const std::size_t e = deklaration.find("encoding");
    if (e == std::string_view::npos) return teil;
    std::size_t i = e + 8;
    while (i < deklaration.size() && Leer(deklaration[i])) ++i;
    if (i >= deklaration.size() || deklaration[i] != '=') return teil;
    ++i;
    while (i < deklaration.size() && Leer(deklaration[i])) ++i;
    if (i >= deklaration.size() || (deklaration[i] != '"' && deklaration[i] != '\'')) return teil;
    const std::size_t bis = deklaration.find(deklaration[i], i + 1);
    if (bis == std::string_view::npos) return teil;
    const QByteArray name = QByteArray(deklaration.data() + i + 1, static_cast<qsizetype>(bis - i - 1)).toUpper();
    // Names are compared in uppercase, so "utf-8" is kept as it is too.
    if (name == "UTF-8" || name == "UTF8") return teil;
    QStringDecoder decoder(name.constData());
    // A UTF-16 or UTF-32 name cannot describe bytes read as 8-bit; such a name, like an unknown
    // one, ends the read.
    if (!decoder.isValid() || name.startsWith("UTF-16") || name.startsWith("UTF-32"))
      throw Abbruch{QStringLiteral("Ein Teil der Datei ist beschädigt (kein gültiges XML in Zeile 1).")};
    // The declaration is converted with the rest and still names the old encoding, which
    // DeklarationLesen checks only for its form.
    const QString text = decoder.decode(QByteArrayView(teil.data() + start, static_cast<qsizetype>(teil.size() - start)));
    if (decoder.hasError()) throw Abbruch{QStringLiteral("Ein Teil der Datei ist beschädigt (kein gültiges XML in Zeile 1).")};
    return text.toStdString();
  }
  // UTF-16 is read in pairs of bytes and an odd last byte is dropped; big-endian without a mark
  // arrives here with klein false and anfang 0.
  std::u16string einheiten((teil.size() - anfang) / 2, u'\0');
  for (std::size_t i = 0; i < einheiten.size(); ++i) {
    const auto x = static_cast<unsigned char>(teil[anfang + 2 * i]), y = static_cast<unsigned char>(teil[anfang + 2 * i + 1]);
    einheiten[i] = static_cast<char16_t>(klein ? (x | (y << 8)) : ((x << 8) | y));
  }
  return QString::fromUtf16(einheiten.data(), static_cast<qsizetype>(einheiten.size())).toStdString();
}

std::optional<double> Zahl(std::string_view text) {
  text = Getrimmt(text);
  double wert = 0;
  const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
  // Surrounding XML whitespace is trimmed first; any other byte after the number fails.
  if (text.empty() || fehler != std::errc() || ende != text.data() + text.size()) return std::nullopt;
  return wert;
}

std::optional<std::int64_t> Ganz(std::string_view text) {
  text = Getrimmt(text);
  // from_chars takes no '+', so one is dropped unless a '-' follows: "+5" gives 5, "+-5" fails.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  std::int64_t wert = 0;
  const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
  if (text.empty() || fehler != std::errc() || ende != text.data() + text.size()) return std::nullopt;
  return wert;
}

std::optional<std::pair<std::int64_t, std::int64_t>> Zellbezug(std::string_view ref) {
  std::int64_t spalte = 0, zeile = 0;
  std::size_t i = 0;
  for (; i < ref.size() && ((ref[i] >= 'A' && ref[i] <= 'Z') || (ref[i] >= 'a' && ref[i] <= 'z')); ++i) {
    // Letters count in base 26 from 1, in either case: "AA" gives 26 + 1 = 27.
    spalte = spalte * 26 + ((ref[i] & ~0x20) - 'A' + 1);
    // Each step is checked against the limit, so a long run of letters or digits cannot overflow.
    if (spalte > MaxSpalten) return std::nullopt;
  }
  const std::size_t ziffern = i;
  for (; i < ref.size() && ref[i] >= '0' && ref[i] <= '9'; ++i) {
    zeile = zeile * 10 + (ref[i] - '0');
    if (zeile > MaxZeilen) return std::nullopt;
  }
  // Letters, then digits, then nothing else, and row 0 does not exist: "AA10" gives (9, 26), row
  // then column from 0, while "A0", "10" and "A1B" fail.
  if (ziffern == 0 || i == ziffern || i != ref.size() || zeile == 0) return std::nullopt;
  return std::make_pair(zeile - 1, spalte - 1);
}

}  // namespace Blattlesen
