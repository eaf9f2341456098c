// Lines of a list through the reader, the conversion and the writer, checked
// on the bytes a save writes: every subtitle text that goes in comes out, and
// a line without a pair of timecodes comes out exactly as it went in.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <optional>

#include "engine/convert/conversion.h"
#include "engine/reader/list_reader.h"
#include "engine/writer/list_writer.h"
#include "engine/writer/save_bytes.h"
#include "support/line_ends.h"
#include "support/qstring_print.h"
#include "support/rate_of.h"
#include "support/subtitle_fields.h"

namespace {

// A list read at 25, converted to 25 and written with a separator: the body
// lines of the saved UTF-8 bytes, and what the writer counted as kept.
struct Written {
  QStringList lines;
  qint64 keptAsRead = 0;
  qint64 outOfRange = 0;
  QStringList tcIn, tcOut;  // the result timecodes of every line
};

Written throughTheProgram(const QStringList& lines, qint32 separator) {
  reader::ReadResult r = reader::readList(lines.join(u'\n'), rateOf(25.0));
  convert::convertListLines(r.lines, r.lastLineIndex, {rateOf(25.0), rateOf(25.0), false, 0});
  writer::ListInputs in;
  in.lines = r.lines;
  in.lastLineIndex = r.lastLineIndex;
  in.separator = separator;
  in.locale = QLocale::c();
  const writer::ListResult result = writer::buildList(in);

  const QByteArray bytes = support::savedBytes(result.listText, text::TextEncoding::UTF8);
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  QStringList saved = QString::fromUtf8(bytes.sliced(3)).split(u'\n');
  const qsizetype rule = saved.indexOf(QStringLiteral("// ") + QString(112, u'='));
  EXPECT_GE(rule, 0);
  saved = saved.mid(rule + 2);                // past the rule and the empty line after it
  EXPECT_EQ(saved.size(), lines.size() + 1);  // the last line end splits off an empty text
  if (!saved.isEmpty()) saved.removeLast();
  QStringList tcIn, tcOut;
  for (qint32 i = 0; i <= r.lastLineIndex; ++i) {
    tcIn << r.lines.resultInText.value(i);
    tcOut << r.lines.resultOutText.value(i);
  }
  return {saved, result.keptAsRead, result.outOfRange, tcIn, tcOut};
}

QString leftTrimmed(const QString& s) {
  return QString(s).remove(QRegularExpression(QStringLiteral("^[ \t]+")));
}

QString layout(qint32 separator, const QString& in, const QString& out, const QString& text) {
  if (separator == 0) return in + u',' + out + QStringLiteral(", ") + text;
  const QChar c(separator);
  return in + c + u',' + c + out + c + u',' + c + text;
}

struct LineCase {
  const char* name;
  QString line;
  // The text the written line carries after its timecodes; none for a line
  // that must come out exactly as it went in.
  std::optional<QString> text;
};

}  // namespace

TEST(ListLinesRoundTrip, EveryTextThatGoesInComesOut) {
  const LineCase cases[] = {
      // No pair of timecodes: written exactly as read.
      {"one comma, text after a blank", "10:00:00:00,10:00:02:00 Hello", std::nullopt},
      {"remark", "12 // remark", std::nullopt},
      {"one digit and a word", "1 Intro", std::nullopt},
      {"semicolons for commas", "01:00:00;00;01:00:01;00;Hallo Welt", std::nullopt},
      {"indented word", "   12 // word", std::nullopt},
      {"one comma only", "10:00:00:00, Hi", std::nullopt},
      // Two commas, but a field that is no timecode: no pair either.
      {"numbers and words", "12 monkeys, 3 apes, text", std::nullopt},
      {"act and scene", "1. Akt, erste Szene, Wald", std::nullopt},
      {"words for the out-timecode", "10:00:00:00, later, Hi", std::nullopt},
      {"empty out-timecode", "10:00:00:00 , , Hi", std::nullopt},
      {"marks without digits", "10:00:00:00 , :: , Hi", std::nullopt},
      {"a sign before the in-timecode", "-1:00:00:00 , 00:00:01:00 , Minus", std::nullopt},
      {"a blank inside a timecode", "10:00 00:00 , 10:00:01:00 , Hi", std::nullopt},
      // A pair of timecodes: rebuilt around the text as read.
      {"tab layout, leading blanks", "10:00:03:00\t,\t10:00:04:00\t,\t   Centered",
       QStringLiteral("   Centered")},
      {"blank layout, leading blanks", "10:00:05:00 , 10:00:06:00 ,    Centered",
       QStringLiteral("   Centered")},
      {"no-separator layout, leading blanks", "10:00:07:00,10:00:08:00,    Centered",
       QStringLiteral("Centered")},
      {"comma inside the text", "10:00:09:00 , 10:00:10:00 , Hello, world",
       QStringLiteral("Hello, world")},
      {"tab inside the text", "10:00:11:00\t,\t10:00:12:00\t,\t\tA\tB ", QStringLiteral("\tA\tB ")},
      // A timecode is four fields of one or two digits; short forms, wide
      // fields and fields out of range are kept as read.
      {"short fields", "10,11,Hello", std::nullopt},
      {"one digit", "1 , 2 , Eins", std::nullopt},
      {"hours and minutes", "10:00 , 10:01 , Kurz", std::nullopt},
      {"wide fields", "99:99:99:99 , 4294967296:00:00:00 , Riesig", std::nullopt},
      {"out of range", "99:99:99:99 , 99:99:99:99 , Riesig", std::nullopt},
      {"periods and semicolons", "00:00:01.12\t,\t00:00:03;05\t,\tPunkt", QStringLiteral("Punkt")},
      {"one-digit fields", "1:00:00:00\t,\t1:00:0:5\t,\tEins", QStringLiteral("Eins")},
  };
  QStringList lines;
  for (const LineCase& c : cases) lines << c.line;

  for (const qint32 separator : {9, 32, 0}) {
    const Written w = throughTheProgram(lines, separator);
    ASSERT_EQ(w.lines.size(), lines.size());
    // Counted: the lines kept that hold fields like timecodes (not "1 Intro"
    // or "12 monkeys"), and the one out of range.
    EXPECT_EQ(w.keptAsRead, 12);
    EXPECT_EQ(w.outOfRange, 1);
    for (qsizetype i = 0; i < lines.size(); ++i) {
      const LineCase& c = cases[i];
      SCOPED_TRACE(testing::Message() << c.name << ", separator " << separator);
      if (!c.text) {
        EXPECT_EQ(w.lines[i], c.line);
        continue;
      }
      // The result timecodes, then the text.
      EXPECT_EQ(w.lines[i], layout(separator, w.tcIn[i], w.tcOut[i], *c.text));
      EXPECT_EQ(support::readSubtitleFields(leftTrimmed(c.line), rateOf(25.0)).text, *c.text);
      // Read again, the written line gives the same text back; only the
      // layout without separators drops a text's leading blanks.
      const QString back = support::readSubtitleFields(w.lines[i], rateOf(25.0)).text;
      EXPECT_EQ(back, separator == 0 ? leftTrimmed(*c.text) : *c.text);
    }
  }
}

// A U+FEFF in front of a line (a second byte-order mark, or one where two
// lists were joined) is a character of the user's text: it stays in front
// of a rebuilt subtitle line as it does in front of a comment.
TEST(ListLinesRoundTrip, AMarkInFrontOfALineStaysThere) {
  const QString mark(QChar(0xFEFF));
  const QStringList lines = {
      mark + QStringLiteral("00:00:01:00 , 00:00:02:00 , a"),
      mark + mark + QStringLiteral("00:00:03:00 , 00:00:04:00 , b"),
      QStringLiteral(" ") + mark + QStringLiteral(" 00:00:05:00 , 00:00:06:00 , c"),
      mark + QStringLiteral("// comment")};
  for (const qint32 separator : {9, 32, 0}) {
    SCOPED_TRACE(separator);
    const Written w = throughTheProgram(lines, separator);
    ASSERT_EQ(w.lines.size(), lines.size());
    EXPECT_EQ(w.lines[0], mark + layout(separator, w.tcIn[0], w.tcOut[0], QStringLiteral("a")));
    EXPECT_EQ(w.lines[1],
              mark + mark + layout(separator, w.tcIn[1], w.tcOut[1], QStringLiteral("b")));
    // The blanks around it are indentation, which a rebuilt line drops.
    EXPECT_EQ(w.lines[2], mark + layout(separator, w.tcIn[2], w.tcOut[2], QStringLiteral("c")));
    EXPECT_EQ(w.lines[3], lines[3]);
    EXPECT_EQ(w.tcIn[0], QStringLiteral("00:00:01:00"));
  }
}

// The status line names the lines kept as read, not converted, and those with
// a timecode out of range, each only when there are any.
TEST(ListLinesRoundTrip, StatusLineCountsTheLinesKeptAsRead) {
  writer::ListInputs in;
  in.locale = QLocale::c();
  in.targetRate = rateOf(29.97);
  const QString plain = QStringLiteral("Original Framerate: 25 | New Framerate: 29.97");
  const auto status = [&in](const QString& list) {
    const reader::ReadResult r = reader::readList(list, rateOf(25.0));
    in.lines.trimmed = r.lines.trimmed;
    in.lines.output = r.lines.output;
    in.lines.kind = r.lines.kind;
    in.lastLineIndex = r.lastLineIndex;
    return writer::buildList(in);
  };

  // Lines with nothing like a timecode are kept without a word.
  EXPECT_EQ(
      status(QStringLiteral("10:00:00:00,10:00:01:00,Hi\n// x\n12 // remark\n1 Intro")).statusLine,
      plain);

  const QString list = QStringLiteral(
      "10:00,10:01,Hi\n10:00:00:00,10:00:01:00,Hi\n00:00:05:00\t00:00:06:00\tx\n"
      "00:00:00:29,00:00:01:00,x");
  const writer::ListResult r = status(list);
  EXPECT_EQ(r.keptAsRead, 2);
  EXPECT_EQ(r.outOfRange, 1);
  EXPECT_EQ(r.statusLine, plain + QStringLiteral(" | Lines kept as read, not converted: 2"
                                                 " | Timecodes out of range, kept as read: 1"));
  in.statusKeptAsRead = QStringLiteral(" | ungeändert: ");
  in.statusReadReport = QStringLiteral(" | more");
  EXPECT_EQ(
      status(list).statusLine,
      plain + QStringLiteral(" | ungeändert: 2 | Timecodes out of range, kept as read: 1 | more"));
}
