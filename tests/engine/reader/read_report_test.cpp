// What a list's bytes in an encoding make the message after reading say.
#include "engine/reader/read_report.h"

#include <gtest/gtest.h>

#include "engine/reader/list_reader.h"
#include "engine/text/decode_in_pieces.h"
#include "engine/text/encodings.h"
#include "engine/writer/list_writer.h"
#include "support/qstring_print.h"
#include "support/rate_of.h"

namespace {

using text::TextEncoding;

// Writes each ASCII character followed by a zero byte, which is little-endian UTF-16 for ASCII
// text; it stops at the first zero character, so the text cannot hold one.
QByteArray utf16le(const char* text) {
  QByteArray bytes;
  for (const char* c = text; *c; ++c) bytes.append(*c).append('\0');
  return bytes;
}

// The message for bytes read in an encoding at 25, by both decoders.
QString messageFor(const QByteArray& bytes, TextEncoding encoding) {
  // The bytes are decoded in one piece here and in pieces of three below, and both decodings must
  // agree.
  text::DecodeReport decoded;
  TextEncoding used = encoding;
  const QString text = text::decodeText(bytes, encoding, &used, &decoded);

  text::DecodeInPieces pieces(encoding);
  // Pieces of three bytes split multi-byte sequences across pieces; the last piece holds whatever
  // is left, one to three bytes.
  for (qsizetype i = 0; i < bytes.size(); i += 3)
    pieces.append(QByteArrayView(bytes).sliced(i).first(std::min<qsizetype>(3, bytes.size() - i)));
  text::DecodeReport inPieces;
  // Decoding in pieces must give the same text, the same count of invalid characters and the same
  // first invalid position as decoding in one piece.
  EXPECT_EQ(pieces.finish(nullptr, &inPieces), text);
  EXPECT_EQ(inPieces.invalid, decoded.invalid);
  EXPECT_EQ(inPieces.firstInvalidAt, decoded.firstInvalidAt);

  // The encoding findings and the reader's line findings at 25 fps go into one report, whose
  // message is made with "25" as the rate text.
  reader::ListReport report = reader::encodingReport(text, used, decoded);
  report.lines = reader::readList(text, rateOf(25.0)).report;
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
       QByteArray("\xFF\xFE") + utf16le("00:00:01:00 , 00:00:02:00 , x\n"),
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
  // No expected parts means the message must be empty; otherwise each part must appear somewhere
  // in it.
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

// The line numbers the message names are the reader's lines, whatever ends
// them: the codes 0, 1 and 2 are deleted before line ends are looked at, so
// CR NUL LF is one line end and LF NUL CR two.
TEST(ReadReport, TheLinesTheMessageNamesAreTheReadersLines) {
  // E stands for the line end given: after the codes are deleted, CR, LF and CR LF are one line
  // end each, so "a" E "b" E "c" is three lines, while LF CR and CR CR are two each and give five.
  const struct {
    const char* name;
    QByteArray lineEnd;
    qint64 line;           // the reader's line of the character after "a" E "b" E "c"
    qint64 firstCodeLine;  // the first code's line, when the line end holds one
  } cases[] = {
      {"CR", "\r", 3, 0},
      {"LF", "\n", 3, 0},
      {"CR LF", "\r\n", 3, 0},
      {"LF CR", "\n\r", 5, 0},
      {"CR CR", "\r\r", 5, 0},
      {"CR LF LF", "\r\n\n", 5, 0},
      {"CR NUL LF", QByteArray("\r\0\n", 3), 3, 1},
      {"CR 1 2 LF", "\r\x01\x02\n", 3, 1},
      {"NUL CR LF NUL", QByteArray("\0\r\n\0", 4), 3, 1},
      {"CR NUL", QByteArray("\r\0", 2), 3, 2},
      {"LF NUL CR", QByteArray("\n\0\r", 3), 5, 2},
      {"CR NUL CR NUL LF", QByteArray("\r\0\r\0\n", 5), 5, 2},
  };
  // Finds "<before> (first on line " in the message and reads the number up to the next ')'; 0
  // when the phrase is not there.
  const auto namedLine = [](const QString& message, const QString& before) -> qint64 {
    const QString at = before + QStringLiteral(" (first on line ");
    const qsizetype from = message.indexOf(at);
    if (from < 0) return 0;
    const qsizetype start = from + at.size();
    return message.mid(start, message.indexOf(u')', start) - start).toLongLong();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each tail puts its finding on the last line: an invalid UTF-8 byte, UTF-8 "ü" read as
    // MacRoman, or a code 1 followed by "x".
    const QByteArray lines = "a" + c.lineEnd + "b" + c.lineEnd + "c";
    const struct {
      QByteArray tail;
      TextEncoding encoding;
      QString names;  // the words before the line the message names
    } tails[] = {
        {"\xFF", TextEncoding::UTF8, QStringLiteral("not valid UTF-8")},
        {"\xC3\xBC", TextEncoding::MacRoman, QStringLiteral("read as MacRoman")},
        {"\x01x", TextEncoding::UTF8, QStringLiteral("deleted")},
    };
    for (const auto& t : tails) {
      SCOPED_TRACE(t.names.toStdString());
      const QByteArray bytes = lines + t.tail;
      text::DecodeReport decoded;
      TextEncoding used = t.encoding;
      const QString text = text::decodeText(bytes, t.encoding, &used, &decoded);
      const reader::ReadResult read = reader::readList(text, rateOf(25.0));
      // The reader's count of lines must match the expected line of the tail.
      ASSERT_EQ(read.lastLineIndex + 1, c.line);
      // The last line read ends with the text's last character, so the tail is on that line.
      EXPECT_TRUE(read.lines.trimmed[c.line - 1].endsWith(text.back()));
      reader::ListReport report = reader::encodingReport(text, used, decoded);
      report.lines = read.report;
      const QString message = reader::reportMessage(report, QStringLiteral("25"));
      // When the line end itself holds a code, the deleted-code finding names that code's line, an
      // earlier line than the tail's; for the other two tails the message names the tail's line.
      const bool codeInLineEnd = c.firstCodeLine > 0;
      EXPECT_EQ(namedLine(message, t.names),
                codeInLineEnd && t.names == u"deleted" ? c.firstCodeLine : c.line)
          << message.toStdString();
      // The other findings name the tail's line, but the code inside the line end must still be
      // named on its own line.
      if (codeInLineEnd) {
        EXPECT_EQ(namedLine(message, QStringLiteral("deleted")), c.firstCodeLine)
            << message.toStdString();
      }
    }
  }
}

// A code after the last line end belongs to the last line: the message names
// no line the list does not have.
TEST(ReadReport, ACodeAfterTheLastLineEndIsOnTheLastLine) {
  // In each text a code comes after the last line end, or, in the third, between its CR and LF;
  // the reader has two lines, and the code is put on the second, not on a third.
  for (const QString& text : {QStringLiteral("a\r\nb\r\n") + QChar(0), QStringLiteral("a\nb\n\1\2"),
                              QStringLiteral("a\r\nb\r") + QChar(0) + QStringLiteral("\n")}) {
    SCOPED_TRACE(text.toStdString());
    // An empty DecodeReport means no byte was invalid, so only the deleted codes are reported.
    const reader::ListReport report =
        reader::encodingReport(text, TextEncoding::UTF8, text::DecodeReport{});
    EXPECT_EQ(reader::readList(text, rateOf(25.0)).lastLineIndex, 1);
    EXPECT_EQ(report.firstDeletedCodeLine, 2);
  }
}

// An empty report gives an empty status line; each count set adds a " | name: count" piece.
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

namespace {

// The message and the status line's pieces after the two rates for a list
// read at a rate (and converted to the same rate).
struct Said {
  // The message after reading, and what the status line holds after its two rate pieces.
  QString message, status;
};
// Reads the list as UTF-8 with no decode findings and builds it with the writer at the same source
// and target rate and the C locale, so that the status line carries the read report's pieces.
Said saidOf(const QString& list, double rateValue) {
  const rates::FrameRate rate = rateOf(rateValue);
  reader::ListReport report = reader::encodingReport(list, TextEncoding::UTF8, {});
  const reader::ReadResult read = reader::readList(list, rate);
  report.lines = read.report;
  writer::ListInputs in;
  in.locale = QLocale::c();
  in.sourceRate = rate;
  in.targetRate = rate;
  in.lines.trimmed = read.lines.trimmed;
  in.lines.output = read.lines.output;
  in.lines.kind = read.lines.kind;
  in.lastLineIndex = read.lastLineIndex;
  // The reader's findings reach the status line only through this text.
  in.statusReadReport = reader::reportStatus(report);
  const QString rates =
      QStringLiteral("Original Framerate: %1 | New Framerate: %1").arg(writer::rateText(rate));
  const QString status = writer::buildList(in).statusLine;
  // The status line must start with the two rates, and what follows them is what is returned.
  EXPECT_TRUE(status.startsWith(rates)) << status.toStdString();
  return {reader::reportMessage(report, writer::rateText(rate)), status.mid(rates.size())};
}

TEST(ReadReport, WhatTheLinesOfAListMakeTheMessageAndTheStatusLineSay) {
  // Codes 0, 1 and 2 cannot be written inside a string literal, so they are added as characters.
  const QChar nul(0), one(1), two(2);
  const struct {
    const char* name;
    double rate;
    QString list;
    QStringList says;          // each in the message; none: no message at all
    const char* status;        // the status line's pieces after the rates
    QStringList notSays = {};  // none of them in the message
  } cases[] = {
      {"drop-frame labels the rate lacks",
       29.97,
       QStringLiteral("// a\n00:01:00;00 , 00:01:00;01 , x\n01:01:00:00 , 01:01:02:00 , y\n"
                      "00:10:00;00 , 00:10:01;00 , z\n"),
       {"2 lines hold a drop-frame label that 29.97 fps does not have, read as the next label "
        "that exists (first on line 2): 00:01:00;00 is read as 00:01:00;02. The list may have "
        "been made at 30 fps, without drop-frame: if so, import it again with 30 chosen."},
       " | Drop-frame labels read as the next: 2"},
      {"the label named is the one on the first such line",
       29.97,
       QStringLiteral("// a\n// b\n00:11:00;00 , 00:11:01;00 , x\n00:01:00;00 , 00:01:01;00 , y\n"),
       {"2 lines hold a drop-frame label that 29.97 fps does not have, read as the next label "
        "that exists (first on line 3): 00:11:00;00 is read as 00:11:00;02."},
       " | Drop-frame labels read as the next: 2"},
      {"a skipped label in TC Out, written with other marks",
       29.97,
       QStringLiteral("00:00:59;00 , 1.2.0.1 , x\n"),
       {"(first on line 1): 1.2.0.1 is read as 01:02:00;02."},
       " | Drop-frame labels read as the next: 1"},
      {"a tag with a label the rate lacks",
       59.94,
       QStringLiteral("$TapeOffset = 00:01:00;00\n00:00:01;00 , 00:00:02;00 , x\n"),
       {"1 line holds a drop-frame label that 59.94 fps does not have", "(first on line 1)",
        "00:01:00;00 is read as 00:01:00;04", "with 60 chosen"},
       " | Drop-frame labels read as the next: 1"},
      {"a tag at 59.94 with another skipped label",
       59.94,
       QStringLiteral("00:00:01;00 , 00:00:02;00 , x\n$TapeOffset = 00:03:00;02\n"),
       {"(first on line 2): 00:03:00;02 is read as 00:03:00;04."},
       " | Drop-frame labels read as the next: 1"},
      {"blanks inside timecodes",
       25,
       QStringLiteral("00:00:01:00 , 00:00:02:00 , a\n00 : 00 : 05 : 00 , 00 : 00 : 06 : 00 , x\n"),
       {"1 line kept as read, not converted (first on line 2): a timecode has blanks between its "
        "digits and marks."},
       " | Lines kept as read, not converted: 1"},
      {"signs",
       25,
       QStringLiteral("00:00:01:00 , 00:00:02:00 , a\n-00:00:01:00 , -00:00:02:00 , x\n"
                      "00:00:03:00 , +00:00:04:00 , y\n"),
       {"2 lines kept as read, not converted (first on line 2): a field like a timecode has a "
        "sign"},
       " | Lines kept as read, not converted: 2"},
      {"characters 0, 1 and 2",
       25,
       QStringLiteral("// x\n00:00:01:00 , 00:00:02:00 , Hel") + nul +
           QStringLiteral("lo\n00:00:03:00 , 00:00:04:00 , ") + one + two,
       {"3 characters deleted (first on line 2)"},
       " | Characters 0, 1 and 2 deleted: 3"},
      {"tags that set no offset",
       25,
       QStringLiteral("$TapeOffset = 25:00:00:00\n00:00:01:00 , 00:00:02:00 , x\n"
                      "$TapeOffset = -00:00:10:00\n"),
       {"2 $TapeOffset tags set no offset (first on line 1): the value is no timecode at 25 fps",
        "The offset stays as it was."},
       " | $TapeOffset tags that set no offset: 2"},
      {"a model, not a list",
       25,
       QStringLiteral("solid cube\n  facet normal 0 0 1\n    vertex 1 0 0\nendsolid cube\n"),
       {"no subtitle line found"},
       nullptr},
      {"every line like a subtitle line, none of them readable",
       25,
       QStringLiteral("// x\n00:0a:00:00 , 00:00:01:00 , a\n10:00 , 10:01 , b\n"),
       {"This file is no subtitle list: 2 lines look like subtitle lines, but none of them can "
        "be read (first on line 2): a field like a timecode is no timecode of four fields of one "
        "or two digits, or a line lacks its second comma. Convert and Conform make no list of "
        "it."},
       nullptr,
       {"no subtitle line found", "kept as read"}},
      {"one such line, with a sign, and one with blanks",
       25,
       QStringLiteral("-00:00:01:00 , 00:00:02:00 , a\n00 : 00 : 05 : 00 , 00:00:06:00 , x\n"),
       {"This file is no subtitle list: 2 lines look like subtitle lines, but none of them can "
        "be read (first on line 1): a timecode has blanks between its digits and marks; a field "
        "like a timecode has a sign, which no timecode has. Convert and Conform make no list of "
        "it."},
       nullptr,
       {"no subtitle line found", "kept as read"}},
      {"a single such line",
       25,
       QStringLiteral("1:00:00:00 , 1:00:02 , a\n"),
       {"This file is no subtitle list: 1 line looks like a subtitle line, but it cannot be read "
        "(first on line 1)"},
       nullptr,
       {"no subtitle line found", "kept as read"}},
      {"numbers apart and lines kept out of range are no reason to say none was found",
       25,
       QStringLiteral("12 monkeys, 3 apes, x\n00:00:00:25 , 00:00:01:00 , y\n"),
       {"1 line kept as read, not converted (first on line 2): a timecode is out of range"},
       " | Timecodes out of range, kept as read: 1"},
      {"text that only begins with numbers",
       25,
       QStringLiteral("12 monkeys, 3 apes, x\n10:00:00:00 , 10:00:01:00 , y\n"),
       {},
       ""},
  };
  // Each list is read at its rate, and the message and the status pieces are compared with the
  // row.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Said said = saidOf(c.list, c.rate);
    // A row with no expected parts must give no message at all.
    if (c.says.isEmpty()) {
      EXPECT_EQ(said.message.toStdString(), "");
    }
    for (const QString& part : c.says)
      EXPECT_TRUE(said.message.contains(part)) << said.message.toStdString();
    for (const QString& part : c.notSays)
      EXPECT_FALSE(said.message.contains(part)) << said.message.toStdString();
    // Rows whose file is no subtitle list at all say that no list is made of it.
    const bool noList = said.message.contains(QStringLiteral("Convert and Conform make no list"));
    // Every other message ends by saying that the work goes on; an empty message says neither.
    EXPECT_EQ(said.message.contains(QStringLiteral("Convert and Conform work all the same")),
              !noList && !c.says.isEmpty());
    // A null status skips the status check, while an empty one requires that no piece follows the
    // rates.
    if (c.status) {
      EXPECT_EQ(said.status.toStdString(), c.status);
    }
  }
}

}  // namespace
