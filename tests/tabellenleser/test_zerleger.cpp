// The XML reader of the large workbook parts judges every document as Qt's XML reader does (well
// formed or not, and what it holds), apart from document type declarations, which it refuses.
#include <gtest/gtest.h>

#include "../support/xmlvergleich.h"
#include "zerleger.h"

TEST(Zerleger, UrteiltWieQtsLeser) {
  const std::string faelle[] = {
      "<a>x</a>",
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<a><b>1</b><c/></a>\n",
      "<a>x</b>",
      "<a>",
      "<a><b></a></b>",
      "<a/><b/>",
      "text<a/>",
      "<a/>text",
      "<a>&amp;&lt;&gt;&quot;&apos;&#65;&#x42;&#x20AC;</a>",
      "<a>&foo;</a>",
      "<a>&#0;</a>",
      "<a>&#xD800;</a>",
      "<a>&amp</a>",
      "<a b=\"1\" b=\"2\"/>",
      "<a b=\"1\"c=\"2\"/>",
      "<a b='1' c=\"'\"/>",
      "<a b=1/>",
      "<a b=\"<\"/>",
      "<a b=\"x&#10;y\tz\r\nw&amp;\"/>",
      "<a>x\r\ny\rz\n</a>",
      "<a><![CDATA[<b>&amp;\r\n]]>t</a>",
      "<a><![CDATA[x</a>",
      "<!-- vorher --><a>1<!-- mitten -->2<?pi daten?></a><!-- nachher -->",
      "<a>\x01</a>",
      "<a>\xff</a>",
      "<a>\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80</a>",
      "<a>\xed\xa0\x80</a>",
      "<a>\xc0\xaf</a>",
      "<x:a xmlns:x=\"urn:u\"><x:b c=\"2\">t</x:b></x:a>",
      "<1a/>",
      "<a>]]></a>",
      "<a></a >",
      "<a ></a>",
      "<a/ >",
      "",
      "   ",
      "<a>x</a",
      "<a b=\"1",
      "\xef\xbb\xbf<a>bom</a>",
      "<a?b/>",
      "<?xml version=\"2.0\"?><a/>",
      "<?xml version=\"1.1\"?><a/>",
      "<?xml version='1.0' standalone='yes'?><a/>",
      "<?xml version='1.0' standalone='vielleicht'?><a/>",
      "<?xml encoding='UTF-8'?><a/>",
      "<?xml version='1.0' encoding='UTF-8' version='1.0'?><a/>",
      "<?xml version='1.0' standalone='yes' encoding='UTF-8'?><a/>",
      "<?xml version='1.0' foo='bar'?><a/>",
      "<?xml version='1.0'?><?xml version='1.0'?><a/>",
      "<?xml  version = '1.0' ?><a/>",
      "<?xml version='1.0'encoding='UTF-8'?><a/>",
      " <?xml version='1.0'?><a/>",
      "<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>",
      "<?xml version=\"1.0\" encoding=\"UTF-9\"?><a/>",
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a b=\"\xe4\">\xfc</a>",
      "<?xml version=\"1.0\" encoding='windows-1252'?><a>\x80</a>",
      "<a><?1x?></a>",
      "<a><?ziel daten?></a>",
      "<a><?ziel?></a>",
      "<a/><?xml version='1.0'?>",
      "<?XML version='1.0'?><a/>",
      "<a>>!--?"
      "?<?"
      "?a>>?<?<a>>?<--  ?pi d?>x\rHy</a>",
  };
  for (const std::string& xml : faelle) {
    SCOPED_TRACE(xml);
    EXPECT_EQ(MitZerleger(xml), MitQt(xml));
  }
}

TEST(Zerleger, DokumenttypenUndUtf16) {
  // No document type declaration (with it no entity can grow a document), in any form.
  for (const std::string xml : {"<!DOCTYPE a [<!ENTITY e \"xx\">]><a>&e;</a>", "<!DOCTYPE a><a/>", "<!ELEMENT a ANY><a/>"})
    EXPECT_FALSE(MitZerleger(xml)) << xml;
  // A part in UTF-16, with or without its byte order mark, is read as the same text.
  const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a b=\"ä\">€ und 😀</a>");
  std::string le, be;
  for (const QChar e : text) {
    const char16_t u = e.unicode();
    le += {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
    be += {static_cast<char>(u >> 8), static_cast<char>(u & 0xFF)};
  }
  for (const std::string& teil : {le, be, std::string("\xFF\xFE") + le, std::string("\xFE\xFF") + be})
    EXPECT_EQ(MitZerleger(teil), std::optional<std::string>("S:a b=ä\nT:€ und 😀\nE:a\n"));
}
