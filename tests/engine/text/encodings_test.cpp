#include "engine/text/encodings.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

using text::TextEncoding;

namespace {

QByteArray hex(const char* h) { return QByteArray::fromHex(h); }
QString u(const char16_t* s) { return QString::fromUtf16(s); }
const QChar kFFFD(0xFFFD);
const QChar kBom(0xFEFF);

}  // namespace

TEST(Encodings, EachEncodingRoundTripsItsOwnCharacters) {
  struct Case {
    TextEncoding encoding;
    QString text;
    QByteArray bytes;
  };
  const Case cases[] = {
      {TextEncoding::MacRoman, u(u"é"), hex("8E")},
      {TextEncoding::MacRoman, u(u"Aüß\r"), hex("419FA70D")},
      {TextEncoding::MacRoman, u(u"–…"), hex("D0C9")},
      {TextEncoding::UTF8, u(u"é€"), hex("C3A9E282AC")},
      {TextEncoding::UTF8, u(u"😀"), hex("F09F9880")},
      {TextEncoding::UTF16, u(u"Aé€"), hex("004100E920AC")},
      {TextEncoding::UTF16, u(u"😀"), hex("D83DDE00")},
      {TextEncoding::DOSLatin1, u(u"é"), hex("82")},
      {TextEncoding::DOSLatin1, u(u"ÇßÄ┼"), hex("80E18EC5")},
      {TextEncoding::ISOLatin1, u(u"éÿ\u00A0"), hex("E9FFA0")},
      {TextEncoding::WindowsLatin1, u(u"€"), hex("80")},
      {TextEncoding::WindowsLatin1, u(u"éŠ—"), hex("E98A97")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.encoding));
    EXPECT_EQ(text::encodeText(c.text, c.encoding), c.bytes);
    EXPECT_EQ(text::decodeText(c.bytes, c.encoding), c.text);
  }
}

// Every byte of a single-byte code page survives decode and encode; the few
// bytes a code page leaves undefined become U+FFFD and then '?'. Repeated so
// the text runs past the converter's buffers.
TEST(Encodings, CodePagesRoundTripEveryByte) {
  QByteArray all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  all = all.repeated(20);
  const TextEncoding pages[] = {TextEncoding::MacRoman, TextEncoding::DOSLatin1,
                                TextEncoding::ISOLatin1, TextEncoding::WindowsLatin1};
  for (const TextEncoding e : pages) {
    SCOPED_TRACE(int(e));
    const QString text = text::decodeText(all, e);
    ASSERT_EQ(text.size(), all.size());
    const QByteArray back = text::encodeText(text, e);
    ASSERT_EQ(back.size(), all.size());
    for (qsizetype i = 0; i < all.size(); ++i) {
      if (text[i] == kFFFD)
        EXPECT_EQ(back[i], '?');
      else
        EXPECT_EQ(back[i], all[i]) << i;
    }
  }
  // Windows Latin 1 leaves five bytes undefined.
  EXPECT_EQ(text::decodeText(hex("41818D8F909D42"), TextEncoding::WindowsLatin1),
            QString("A") + QString(5, kFFFD) + "B");
}

TEST(Encodings, UnrepresentableCharactersBecomeQuestionMarks) {
  struct Case {
    TextEncoding encoding;
    QString text;
    QByteArray bytes;
  };
  const Case cases[] = {
      {TextEncoding::MacRoman, u(u"aāb"), "a?b"},
      {TextEncoding::DOSLatin1, u(u"a😀b"), "a?b"},  // one mark for the whole pair
      {TextEncoding::ISOLatin1, u(u"€"), "?"},
      {TextEncoding::WindowsLatin1, u(u"x\u0100y"), "x?y"},
      {TextEncoding::MacRoman, QString(QChar(0xD800)) + "z", "?z"},  // lone surrogate
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.encoding));
    EXPECT_EQ(text::encodeText(c.text, c.encoding), c.bytes);
  }
}

// canEncode says of every character of the Basic Multilingual Plane what
// encoding it and reading it back shows: kept, or lost to '?'.
TEST(Encodings, CanEncodeSaysWhichCharactersAreKept) {
  QString all;
  for (char32_t c = 0x20; c <= 0xFFFF; ++c)
    if (!QChar::isSurrogate(c) && c != u'?') all += QChar(char16_t(c));
  for (const TextEncoding e : {TextEncoding::MacRoman, TextEncoding::DOSLatin1,
                               TextEncoding::ISOLatin1, TextEncoding::WindowsLatin1}) {
    SCOPED_TRACE(int(e));
    const QByteArray bytes = text::encodeText(all, e);
    ASSERT_EQ(bytes.size(), all.size());  // one byte a character in these code pages
    const QString back = text::decodeText(bytes, e);
    ASSERT_EQ(back.size(), all.size());
    qsizetype kept = 0;
    for (qsizetype i = 0; i < all.size(); ++i) {
      const bool keeps = back[i] == all[i];
      kept += keeps;
      ASSERT_EQ(text::canEncode(QStringView(all).sliced(i, 1), e), keeps)
          << std::hex << int(all[i].unicode());
    }
    EXPECT_GE(kept, 0x7F - 0x20 + 90);  // ASCII and most of the upper half
  }
  EXPECT_TRUE(text::canEncode(u(u"Grüße, €"), TextEncoding::MacRoman));
  EXPECT_FALSE(text::canEncode(u(u"Grüße, Łódź"), TextEncoding::MacRoman));
  EXPECT_FALSE(text::canEncode(u(u"a😀"), TextEncoding::MacRoman));
  EXPECT_TRUE(text::canEncode(u(u"Łódź 😀"), TextEncoding::UTF8));
  EXPECT_TRUE(text::canEncode(u(u"Łódź 😀"), TextEncoding::UTF16));
}

TEST(Encodings, LeadingByteOrderMarkIsDropped) {
  struct Case {
    TextEncoding encoding;
    QByteArray bytes;
    QString text;
  };
  const Case cases[] = {
      {TextEncoding::UTF8, hex("EFBBBF2F2F"), "//"},
      {TextEncoding::UTF8, hex("EFBBBFEFBBBF41"), QString(kBom) + "A"},  // only the first
      {TextEncoding::UTF8, hex("EFBBBF"), ""},
      {TextEncoding::UTF16, hex("FEFF00410042"), "AB"},  // big-endian mark
      {TextEncoding::UTF16, hex("FFFE41004200"), "AB"},  // little-endian mark
      {TextEncoding::UTF16, hex("00410042"), "AB"},      // no mark, the text shows big-endian
      {TextEncoding::UTF16, hex("FEFFFEFF0041"), QString(kBom) + "A"},
      {TextEncoding::UTF16, hex("FFFE"), ""},
      {TextEncoding::UTF8, QByteArray(), ""},
      {TextEncoding::MacRoman, QByteArray(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.toHex().toStdString());
    EXPECT_EQ(text::decodeText(c.bytes, c.encoding), c.text);
  }
}

TEST(Encodings, BrokenInputGivesReplacementCharacters) {
  struct Case {
    TextEncoding encoding;
    QByteArray bytes;
    QString text;
  };
  const Case cases[] = {
      {TextEncoding::UTF16, hex("004100"), QString("A") + kFFFD},  // odd byte count
      {TextEncoding::UTF16, hex("41"), QString(kFFFD)},
      {TextEncoding::UTF16, hex("FFFE41"), QString(kFFFD)},
      {TextEncoding::UTF8, hex("41FF42"), QString("A") + kFFFD + "B"},
      {TextEncoding::UTF8, hex("41C3"), QString("A") + kFFFD},  // truncated at the end
      {TextEncoding::UTF8, hex("EDA080"), QString(3, kFFFD)},   // encoded surrogate
      {TextEncoding::UTF16, hex("FFFE00D8"), QString(kFFFD)},   // unpaired surrogates
      {TextEncoding::UTF16, hex("DC000041D800"), QString(kFFFD) + "A" + kFFFD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.toHex().toStdString());
    EXPECT_EQ(text::decodeText(c.bytes, c.encoding), c.text);
  }
}

// A saved list carries U+FEFF before its text; the mark is written in the
// same byte order as the text, and reading it back drops it again.
TEST(Encodings, MarkPrependedByTheCallerRoundTrips) {
  const QString text = QString(kBom) + u(u"//é\n");
  EXPECT_EQ(text::encodeText(text, TextEncoding::UTF8), hex("EFBBBF2F2FC3A90A"));
  EXPECT_EQ(text::encodeText(text, TextEncoding::UTF16), hex("FEFF002F002F00E9000A"));
  EXPECT_EQ(text::decodeText(text::encodeText(text, TextEncoding::UTF16), TextEncoding::UTF16),
            u(u"//é\n"));
  EXPECT_EQ(text::encodeText(u(u"//é"), TextEncoding::MacRoman), hex("2F2F8E"));
}

TEST(Encodings, UnknownEncodingValueIsUtf8) {
  const auto unknown = static_cast<TextEncoding>(9);
  EXPECT_EQ(text::encodeText(u(u"é"), unknown), hex("C3A9"));
  EXPECT_EQ(text::decodeText(hex("EFBBBFC3A9"), unknown), u(u"é"));
}

// A byte-order mark says what the file is, whatever encoding was chosen; the
// mark itself is no text. The encoding it decided is reported, so the list
// can be saved in it; without a mark the chosen one is.
TEST(Encodings, AByteOrderMarkDecidesWhateverWasChosen) {
  const QString text = u(u"// Größe €\r10:00:00:00");
  const QByteArray utf8 = hex("EFBBBF") + text.toUtf8();
  QByteArray be = hex("FEFF"), le = hex("FFFE");
  for (const QChar c : text) {
    be += char(c.unicode() >> 8);
    be += char(c.unicode() & 0xFF);
    le += char(c.unicode() & 0xFF);
    le += char(c.unicode() >> 8);
  }
  for (int e = 0; e < 6; ++e) {
    SCOPED_TRACE(e);
    const auto chosen = static_cast<TextEncoding>(e);
    EXPECT_EQ(text::decodeText(utf8, chosen), text);
    EXPECT_EQ(text::decodeText(be, chosen), text);
    EXPECT_EQ(text::decodeText(le, chosen), text);

    TextEncoding used = chosen;
    EXPECT_EQ(text::decodeText(utf8, chosen, &used), text);
    EXPECT_EQ(used, TextEncoding::UTF8);
    EXPECT_EQ(text::decodeText(be, chosen, &used), text);
    EXPECT_EQ(used, TextEncoding::UTF16);
    used = chosen;
    EXPECT_EQ(text::decodeText(le, chosen, &used), text);
    EXPECT_EQ(used, TextEncoding::UTF16);
    // No mark, or a mark of another encoding too short to be one: the choice.
    for (const QByteArray& unmarked : {hex("2F2F41"), hex("EFBB"), hex("FE"), QByteArray()}) {
      used = TextEncoding(9);
      text::decodeText(unmarked, chosen, &used);
      EXPECT_EQ(used, chosen) << unmarked.toHex().toStdString();
    }
  }
  TextEncoding used = TextEncoding::MacRoman;
  text::decodeText(hex("41"), TextEncoding(9), &used);
  EXPECT_EQ(used, TextEncoding::UTF8);  // what any other value is read as
}

// Without a mark UTF-16 is read in the byte order its text shows: the zero
// bytes of Latin characters stand second in little-endian.
TEST(Encodings, Utf16WithoutAMarkIsReadInTheOrderItsTextShows) {
  struct Case {
    const char* name;
    QByteArray bytes;
    QString text;
  };
  const Case cases[] = {
      {"little-endian", hex("2F002F00200047007200FC00DF0065000D00"), u(u"// Grüße\r")},
      {"big-endian", hex("002F002F00200047007200FC00DF0065000D"), u(u"// Grüße\r")},
      {"little-endian with CJK among Latin", hex("31003A002D4E87650D00"), u(u"1:中文\r")},
      {"one character little-endian", hex("4100"), "A"},
      // No zero byte to go by: big-endian.
      {"cannot be told", hex("4E2D6587"), u(u"中文")},
      {"as many zeros either side", hex("00414100"), u(u"A\u4100")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(text::decodeText(c.bytes, TextEncoding::UTF16), c.text);
  }
}
