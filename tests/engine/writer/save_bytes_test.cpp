#include "engine/writer/save_bytes.h"

#include <gtest/gtest.h>

#include <QList>

#include "support/line_ends.h"
#include "support/qstring_print.h"

namespace {

using enum text::TextEncoding;
using text::TextEncoding;

QByteArray bytes(std::initializer_list<int> values) {
  QByteArray b;
  for (int v : values) b.append(static_cast<char>(v));
  return b;
}

}  // namespace

TEST(SaveBytes, EveryEncodingWithMixedLineEnds) {
  // "é" and "€" show the encoding; CR, LF and CR LF each become one LF.
  const QString text = QStringLiteral("// é\ra€\nb\r\n\r");
  const QByteArray utf8 = bytes({0xEF, 0xBB, 0xBF, '/', '/', ' ', 0xC3, 0xA9, '\n', 'a', 0xE2, 0x82,
                                 0xAC, '\n', 'b', '\n', '\n'});
  struct Case {
    TextEncoding encoding;
    QByteArray expected;
  };
  const QList<Case> cases = {
      // MacRoman: é is 0x8E, € is 0xDB; no mark.
      {MacRoman, bytes({'/', '/', ' ', 0x8E, '\n', 'a', 0xDB, '\n', 'b', '\n', '\n'})},
      {UTF8, utf8},
      {UTF16, bytes({0xFE, 0xFF, 0,    '/',  0, '/',  0, ' ', 0, 0xE9, 0, '\n',
                     0,    'a',  0x20, 0xAC, 0, '\n', 0, 'b', 0, '\n', 0, '\n'})},
      {DOSLatin1, utf8},
      {ISOLatin1, utf8},
      {WindowsLatin1, utf8},
      {TextEncoding(6), utf8},
      {TextEncoding(-1), utf8},
  };
  for (const Case& c : cases)
    EXPECT_EQ(support::savedBytes(text, c.encoding), c.expected) << int(c.encoding);
}

// MacRoman keeps a text it can hold; one with a character it lacks is saved
// as UTF-8 after its mark, every character kept.
TEST(SaveBytes, MacRomanTextWithACharacterMacRomanLacksIsSavedAsUtf8) {
  EXPECT_EQ(support::savedBytes(QStringLiteral("Grüße €\r"), MacRoman),
            QByteArray("Gr") + bytes({0x9F, 0xA7}) + QByteArray("e ") + bytes({0xDB, '\n'}));
  for (const QString& text : {QStringLiteral("Grüße aus Łódź\r"), QStringLiteral("Καλημέρα\r"),
                              QString::fromUcs4(U"Ja \U0001F600\r")}) {
    QString lf = text;
    lf.replace(u'\r', u'\n');
    EXPECT_EQ(support::savedBytes(text, MacRoman), bytes({0xEF, 0xBB, 0xBF}) + lf.toUtf8()) << text;
  }
}

// Only MacRoman looks at the text; the Latin 1 encodings are saved as UTF-8
// whatever it holds.
TEST(SaveBytes, TheEncodingATextIsSavedIn) {
  const QString fits = QStringLiteral("Grüße €");
  const QString lacks = QStringLiteral("Łódź");
  struct Case {
    TextEncoding lastOpen;
    TextEncoding forFits, forLacks;
  };
  const QList<Case> cases = {
      {MacRoman, MacRoman, UTF8}, {UTF8, UTF8, UTF8},      {UTF16, UTF16, UTF16},
      {DOSLatin1, UTF8, UTF8},    {ISOLatin1, UTF8, UTF8}, {WindowsLatin1, UTF8, UTF8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(writer::savedEncodingFor(c.lastOpen, fits), c.forFits) << int(c.lastOpen);
    EXPECT_EQ(writer::savedEncodingFor(c.lastOpen, lacks), c.forLacks) << int(c.lastOpen);
  }
}

TEST(SaveBytes, EmptyTextIsTheMarkOnly) {
  EXPECT_EQ(support::savedBytes(QString(), MacRoman), QByteArray());
  EXPECT_EQ(support::savedBytes(QString(), UTF8), bytes({0xEF, 0xBB, 0xBF}));
  EXPECT_EQ(support::savedBytes(QString(), UTF16), bytes({0xFE, 0xFF}));
}

TEST(SaveBytes, NoBreakSpaceAndTabsPassUnchanged) {
  const QString text = QStringLiteral("01:00:00:00\t,\t01:00:01:00\t,\ta\u00A0b\r");
  EXPECT_EQ(support::savedBytes(text, UTF8), bytes({0xEF, 0xBB, 0xBF}) +
                                                 QByteArray("01:00:00:00\t,\t01:00:01:00\t,\ta") +
                                                 bytes({0xC2, 0xA0}) + QByteArray("b\n"));
}
