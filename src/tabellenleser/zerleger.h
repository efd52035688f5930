// A strict reader of XML in UTF-8 for the large parts of a workbook (its sheet and its shared
// texts): a document that is not well formed ends the read as Qt's reader ends it, but it works on
// the bytes as they are, without making a string of every name and value (Qt's reader spends most
// of a large sheet's time there). Names are compared by their local part; a document type
// declaration is refused (Office Open XML allows none, and with it no entity can grow a document).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Blattlesen {

class Zerleger {
 public:
  enum class Stueck { Start, Ende, Text, Schluss };  // start tag, end tag, characters, end of the document

  // `xml` must outlive the reader; UTF-16 parts are turned into UTF-8 first (`AlsUtf8`).
  explicit Zerleger(std::string_view xml);

  // The next piece; a damaged document ends the read (Abbruch). An empty element gives Start and
  // Ende. Comments, processing instructions and whitespace outside the root are passed over.
  Stueck Weiter();
  // The local name of the current start or end tag ("c" of "x:c").
  std::string_view Name() const { return name_; }
  // An attribute of the current start tag by its name as written (without a prefix), its
  // references resolved; nothing when the tag has no such attribute.
  std::optional<std::string_view> Attribut(std::string_view name) const;
  // The characters of the current Text piece, references resolved and line ends as XML reads them.
  const std::string& Text() const { return text_; }
  // After a start tag: the text up to its end tag, which is read. With `kinder`, the text of child
  // elements counts; without, a child element ends the read (as a value holds no elements).
  std::string ElementText(bool kinder);

 private:
  struct Attributwert {
    std::string_view name;
    std::string_view wert;
    int aufgeloest = -1;  // index into aufgeloest_ where the value held references or line ends
  };
  [[noreturn]] void Kaputt() const;
  [[noreturn]] void Unvollstaendig() const;
  void Uebergehen(std::string_view ende);
  void DeklarationLesen();
  void StartLesen();
  void EndeLesen();
  void TextLesen();
  std::string_view NameLesen();
  void Leerraum();
  bool Zeichen(char c) const { return pos_ < xml_.size() && xml_[pos_] == c; }
  void Verweis(std::string& ziel);

  std::string_view xml_;
  std::size_t pos_ = 0;
  std::vector<std::string_view> offen_;  // the open elements' names as written
  std::string_view name_;
  std::vector<Attributwert> attribute_;
  std::vector<std::string> aufgeloest_;  // attribute values whose references were resolved
  std::string text_;
  bool leerEnde_ = false;  // the start tag was empty: its end comes next
  bool wurzelGesehen_ = false;
};

// The part in UTF-8: a part in UTF-16 (with its byte order mark, or starting "<?" in UTF-16), or one
// whose XML declaration names another 8-bit encoding, is converted; an encoding no converter knows
// ends the read (Abbruch).
std::string AlsUtf8(std::string teil);

// Numbers, whole numbers and cell references ("AB12" as row and column from 0) in the bytes of an
// attribute or a value; a text without the whitespace around it.
std::optional<double> Zahl(std::string_view text);
std::optional<std::int64_t> Ganz(std::string_view text);
std::optional<std::pair<std::int64_t, std::int64_t>> Zellbezug(std::string_view ref);
std::string_view Getrimmt(std::string_view text);

}  // namespace Blattlesen
