// What a list's bytes in an encoding make the message after reading say.
#include "engine/reader/read_report.h"

#include <gtest/gtest.h>

#include "engine/reader/list_reader_core.h"
#include "engine/text/decode_in_pieces.h"
#include "engine/text/encodings.h"
#include "support/qstring_print.h"
#include "support/rate_of.h"

namespace {

using text::TextEncoding;

// The message for bytes read in an encoding at 25, by both decoders.
QString messageFor(const QByteArray& bytes, TextEncoding encoding) {
  text::DecodeReport decoded;
  TextEncoding used = encoding;
  const QString text = text::decodeText(bytes, encoding, &used, &decoded);

  text::DecodeInPieces pieces(encoding);
  for (qsizetype i = 0; i < bytes.size(); i += 3)
    pieces.append(QByteArrayView(bytes).sliced(i).first(std::min<qsizetype>(3, bytes.size() - i)));
  text::DecodeReport inPieces;
  EXPECT_EQ(pieces.finish(nullptr, &inPieces), text);
  EXPECT_EQ(inPieces.invalid, decoded.invalid);
  EXPECT_EQ(inPieces.firstInvalidAt, decoded.firstInvalidAt);

  reader::ListReport report = reader::encodingReport(text, used, decoded);
  report.lines = reader::readList(text, rateOf(25.0)).lines;
  return reader::reportMessage(report, QStringLiteral("25"));
}

TEST(ReadReport, WhatTheBytesInAnEncodingMakeTheMessageSay) {
  const QByteArray head = "// Liste\r\n";
  struct Case {
    const char* name;
    QByteArray bytes;
    TextEncoding encoding;
    QStringList says;  // each in the message; none: no message at all
  } cases[] = {
      // Taken as they stand: nothing to say.
      {"plain ASCII in MacRoman",
       head + "00:00:01:00 , 00:00:02:00 , Hallo\n",
       TextEncoding::MacRoman,
       {}},
      {"UTF-8 as UTF-8",
       head + "00:00:01:00 , 00:00:02:00 , Gr\xC3\xBC\xC3\x9F"
              "e\n",
       TextEncoding::UTF8,
       {}},
      {"UTF-8 with its mark in MacRoman",
       "\xEF\xBB\xBF" + head + "00:00:01:00 , 00:00:02:00 , K\xC3\xB6ln\n",
       TextEncoding::MacRoman,
       {}},
      {"Windows Latin 1 as Windows Latin 1",
       head + "00:00:01:00 , 00:00:02:00 , Caf\xE9 \x80\n",
       TextEncoding::WindowsLatin1,
       {}},
      {"a U+FFFD the file holds",
       head + "00:00:01:00 , 00:00:02:00 , \xEF\xBF\xBD\n",
       TextEncoding::UTF8,
       {}},
      {"UTF-16 with its mark",
       QByteArray("\xFF\xFE"
                  "0\0"
                  "0\0",
                  6),
       TextEncoding::UTF16,
       {}},
      // Bytes not valid in the encoding.
      {"Windows Latin 1 read as UTF-8",
       head + "00:00:01:00 , 00:00:02:00 , Caf\xE9 cr\xE8me\n",
       TextEncoding::UTF8,
       {"2 characters could not be read: their bytes are not valid UTF-8 (first on line 2)"}},
      {"a broken sequence after a U+FFFD the file holds",
       head + "x \xEF\xBF\xBD\n\n\xC3(\n",
       TextEncoding::UTF8,
       {"1 character could not be read: its bytes are not valid UTF-8 (first on line 4)"}},
      {"bytes 81 8D 8F 90 9D in Windows Latin 1",
       head + "a\nb \x81\x8D\x8F\x90\x9D\n",
       TextEncoding::WindowsLatin1,
       {"5 characters could not be read: their bytes are not valid Windows Latin 1 (first on line "
        "3)"}},
      {"an odd last UTF-16 byte",
       QByteArray("\xFE\xFF\0a\0\n\0b\x41", 9),
       TextEncoding::UTF16,
       {"1 character could not be read: its bytes are not valid UTF-16 (first on line 2)"}},
      {"a lone surrogate",
       QByteArray("\xFE\xFF\0a\xD8\x00\0\n", 8),
       TextEncoding::UTF16,
       {"1 character could not be read: its bytes are not valid UTF-16 (first on line 1)"}},
      {"UTF-8 read in Windows Latin 1, with a byte it leaves undefined",
       head + "\xC3\x81rbol\n",
       TextEncoding::WindowsLatin1,
       {"not valid Windows Latin 1 (first on line 2)", "The file is valid UTF-8",
        "1 line of UTF-8 text was read as Windows Latin 1 (first on line 2)"}},
      {"UTF-8 read as UTF-16",
       QByteArray("Gr\xC3\xBC\xC3\x9F"
                  "e"),
       TextEncoding::UTF16,
       {"not valid UTF-16", "The file is valid UTF-8"}},
      // UTF-8 read in a one-byte encoding.
      {"UTF-8 read as MacRoman",
       head + "00:00:01:00 , 00:00:02:00 , Gr\xC3\xBC\xC3\x9F"
              "e aus K\xC3\xB6ln\nx\n\xC3\xA9\n",
       TextEncoding::MacRoman,
       {"2 lines of UTF-8 text were read as MacRoman (first on line 2)"}},
      {"UTF-8 read as ISO Latin 1",
       "\xC3\xA9\n",
       TextEncoding::ISOLatin1,
       {"1 line of UTF-8 text was read as ISO Latin 1 (first on line 1)"}},
      // Lines kept as read.
      {"lines kept as read",
       head + "\n10:00 , 10:01 , x\n00:00:00:29 , 00:00:01:00 , y\n",
       TextEncoding::UTF8,
       {"1 line kept as read, not converted (first on line 3)",
        "1 line kept as read, not converted (first on line 4): a timecode is out of range at 25 "
        "fps"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString message = messageFor(c.bytes, c.encoding);
    if (c.says.isEmpty()) {
      EXPECT_EQ(message, QString());
      continue;
    }
    for (const QString& part : c.says) EXPECT_TRUE(message.contains(part)) << message.toStdString();
  }
}

TEST(ReadReport, TheStatusLineKeepsTheEncodingCounts) {
  reader::ListReport r;
  EXPECT_EQ(reader::reportStatus(r), QString());
  r.encodingName = QStringLiteral("MacRoman");
  r.invalid = 3;
  r.utf8Lines = 2;
  EXPECT_EQ(reader::reportStatus(r),
            QStringLiteral(" | Not valid MacRoman: 3 | UTF-8 read as MacRoman: 2"));
}

}  // namespace
