/*
 * Checks the list reader line by line and as a whole: how each line is classified and what output
 * text it gets, how line ends and the codes 0, 1 and 2 are turned into single CRs, when progress
 * is reported, that every per-line array is filled, and that a line reads alike anywhere in a
 * list. Most checks run readList at 25 fps through rateOf and compare with readLineAlone or with a
 * text rebuilt here by the stated rule. The last check covers ownership: a text handed over with
 * no other holder is normalised in its own buffer, a shared one is left unchanged, and an already
 * normal one is not copied.
 */
#include <gtest/gtest.h>

#include "engine/reader/list_reader.h"
#include "engine/reader/subtitle_line.h"
#include "engine/text/line_ends.h"
#include "line_read_alone.h"
#include "support/rate_of.h"

using namespace reader;

namespace {

// One row of the classification table: the five flags are what LineKinds must report for the line,
// and out is the expected output line with its final CR.
struct KindCase {
  const char* name;
  QString line;  // as split, before trimming
  bool comment, tag, flag, timecodeTag, subtitle;
  QString out;  // output
};

// Every output line ends in a single CR, so each expected output is written through this.
QString cr(const QString& s) { return s + QChar(u'\r'); }

// The lines of a list as read, without their leading blanks and tabs.
QStringList linesOf(const ReadResult& r) {
  QStringList lines;
  for (qsizetype i = 0; i < r.lines.trimmed.size(); ++i) lines << r.lines.trimmed.at(i);
  return lines;
}

}  // namespace

// Each row is read as a one-line list; together the rows show which kinds lose their leading
// blanks and tabs in the output and which keep them, and that the timecode form of the tag is
// rewritten with two-digit fields and without its trailing comment.
TEST(LineKinds, EachKindAndItsOutputText) {
  // With two leading blanks, x23 puts "//" at the 24th character of the trimmed line and x24 at
  // the 25th; the rows expect the first to be a comment and the second not.
  const QString x23 = QString(23, u'x');
  const QString x24 = QString(24, u'x');
  const KindCase cases[] = {
      {"comment", "// remark", true, false, false, false, false, cr("// remark")},
      {"indented comment", "   \t// remark", true, false, false, false, false, cr("// remark")},
      {"comment at position 24", "  " + x23 + "//", true, false, false, false, false,
       cr(x23 + "//")},
      {"slashes at position 25", "  " + x24 + "//", false, false, false, false, false,
       cr("  " + x24 + "//")},
      {"tag", "$Title = Film", false, true, false, false, false, cr("$Title = Film")},
      {"indented tag", "  \t$Title = Film", false, true, false, false, false, cr("$Title = Film")},
      {"dollar after the first character", "Price $5", false, false, false, false, false,
       cr("Price $5")},
      {"flag form", "$TapeOffset = true", false, false, true, false, false,
       cr("$TapeOffset = true")},
      {"indented flag form keeps its indentation", "   $TapeOffset = FALSE", false, false, true,
       false, false, cr("   $TapeOffset = FALSE")},
      {"flag word ignores case", "$tapeoffset = True", false, false, true, false, false,
       cr("$tapeoffset = True")},
      {"timecode form", "$TapeOffset = 01:00:00:00", false, false, false, true, false,
       cr("$TapeOffset = 01:00:00:00")},
      {"indented timecode form", "  $TapeOffset 02:00:00:00", false, false, false, true, false,
       cr("$TapeOffset = 02:00:00:00")},
      {"timecode form that is also a comment", "$TapeOffset=1:00:00:00//x", true, false, false,
       true, false, cr("$TapeOffset = 01:00:00:00")},
      {"blank after the dollar", "$ TapeOffset = 01:00:00:00", false, false, false, true, false,
       cr("$TapeOffset = 01:00:00:00")},
      {"timecode form without a timecode keeps its line", "  $TapeOffset = none", false, false,
       false, true, false, cr("  $TapeOffset = none")},
      {"subtitle line", "10:00:00:00 , 10:00:02:00 , Hi // there", false, false, false, false, true,
       cr("10:00:00:00 , 10:00:02:00 , Hi // there")},
      {"indented subtitle line keeps its indentation", "  10:00:00:00,10:00:02:00, Hi", false,
       false, false, false, true, cr("  10:00:00:00,10:00:02:00, Hi")},
      {"subtitle line holding // early", "  1:00:00:00,1:00:01:00,//x Hi", true, false, false,
       false, true, cr("1:00:00:00,1:00:01:00,//x Hi")},
      {"subtitle line of short fields holding // early keeps its indentation", "  10,11,//x Hi",
       true, false, false, false, true, cr("  10,11,//x Hi")},
      {"subtitle line whose out-timecode is a remark keeps its indentation", "  10:00:00:00,//x,Hi",
       true, false, false, false, true, cr("  10:00:00:00,//x,Hi")},
      {"subtitle line without timecodes that looks like a comment keeps its indentation",
       "  12 // remark", true, false, false, false, true, cr("  12 // remark")},
      {"subtitle line with one comma", " 10:00:00:00,10:00:02:00 Hello", false, false, false, false,
       true, cr(" 10:00:00:00,10:00:02:00 Hello")},
      {"one-digit hour", "1:00:00:00, 1:00:02:00, Hi", false, false, false, false, true,
       cr("1:00:00:00, 1:00:02:00, Hi")},
      {"empty", "", false, false, false, false, false, cr("")},
      {"blanks only", "  \t ", false, false, false, false, false, cr("  \t ")},
      {"other", "Hello", false, false, false, false, false, cr("Hello")},
  };
  // Every row is read at 25 fps, the rate having no part in the kinds.
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    const LineAlone r = readLineAlone(c.line, 25.0);
    EXPECT_EQ(r.kinds.comment, c.comment);
    EXPECT_EQ(r.kinds.tag, c.tag);
    EXPECT_EQ(r.kinds.tapeOffsetFlag, c.flag);
    EXPECT_EQ(r.kinds.tapeOffsetTimecode, c.timecodeTag);
    EXPECT_EQ(r.kinds.subtitle, c.subtitle);
    EXPECT_EQ(r.out, c.out);
    // An offset is expected only from the timecode form, and only when tapeOffsetValue finds a
    // value in the raw line; "  $TapeOffset = none" is that form but is expected to set none.
    EXPECT_EQ(r.tapeOffset.has_value(), c.timecodeTag && tapeOffsetValue(c.line).has_value());
    // Whatever the output keeps, the trimmed text never starts with a blank or a tab.
    EXPECT_FALSE(r.trimmed.startsWith(u' ') || r.trimmed.startsWith(u'\t'));
  }
}

// A line beginning with a digit counts, even "00" or "12 // word"; a line starting with U+FEFF
// still counts when a timecode follows it, but U+FEFF alone, an empty line, "//", a tag and
// letters do not.
TEST(LineKinds, SubtitleLineTest) {
  EXPECT_TRUE(isSubtitleLine("10:00:00:00,10:00:01:00,Hi"));
  EXPECT_TRUE(isSubtitleLine("12 // word"));
  EXPECT_TRUE(isSubtitleLine("00"));
  EXPECT_TRUE(isSubtitleLine("1:00:00:00,1:00:01:00,Hi"));
  EXPECT_TRUE(isSubtitleLine(u"\uFEFF00:00:03:00 , 00:00:04:00 , part two"));
  EXPECT_FALSE(isSubtitleLine(u"\uFEFF"));
  EXPECT_FALSE(isSubtitleLine(""));
  EXPECT_FALSE(isSubtitleLine("//"));
  EXPECT_FALSE(isSubtitleLine("$TapeOffset"));
  EXPECT_FALSE(isSubtitleLine("ab"));
}

// CR, LF and CR LF each give the same three lines and the same normalised text of single CRs; the
// final line end adds no fourth, empty line.
TEST(SplitListText, LineEndsOfEveryKindGiveTheSameLines) {
  // A final line end ends the last line and starts none.
  const QStringList expected = {"a", "b", "c"};
  for (const char* text : {"a\rb\rc\r", "a\nb\nc\n", "a\r\nb\r\nc\r\n"}) {
    // The text is percent-encoded in the trace so that its CR and LF can be seen.
    SCOPED_TRACE(QString::fromLatin1(text).toUtf8().toPercentEncoding().constData());
    const ReadResult r = readList(QString::fromLatin1(text), rateOf(25.0));
    EXPECT_EQ(linesOf(r), expected);
    EXPECT_EQ(r.normalisedText, QStringLiteral("a\rb\rc\r"));
  }
}

// "\r\n\r\n" is two line ends with one empty line between, and "\n\r" is also two ends, not one;
// an empty text is still one empty line, and a text with no line end is one line.
TEST(SplitListText, MixedLineEndsAndEmptyLines) {
  EXPECT_EQ(linesOf(readList(QStringLiteral("a\rb\nc\r\n\r\nd\n\re"), rateOf(25.0))),
            (QStringList{"a", "b", "c", "", "d", "", "e"}));
  EXPECT_EQ(linesOf(readList(QString(), rateOf(25.0))), QStringList{QString()});
  EXPECT_EQ(linesOf(readList(QStringLiteral("no end"), rateOf(25.0))), QStringList{"no end"});
}

TEST(SplitListText, ControlCharactersZeroOneTwoAreDeleted) {
  // A 0 between CR and LF is deleted first, so the two still make one line end.
  const QString text = QStringLiteral("10:00:00:00,10:00:01:00,H") + QChar(1) + u'i' + u'\r' +
                       QChar(0) + u'\n' + QStringLiteral("next") + QChar(2) + QChar(3);
  // The 1 inside "H\1i" is gone, giving "Hi", and of the codes 2 and 3 at the end only 3 is kept
  // on the last line.
  EXPECT_EQ(linesOf(readList(text, rateOf(25.0))),
            (QStringList{"10:00:00:00,10:00:01:00,Hi", QStringLiteral("next") + QChar(3)}));
}

// Texts of every mix and length, a line end or a code at every position of
// the eight characters looked at together and across their borders, read as
// the rule says character by character: 0, 1 and 2 deleted first, then CR LF,
// a lone CR and a lone LF each one line end.
TEST(SplitListText, EveryMixOfLineEndsAndCodesAtEveryPosition) {
  // Ordinary characters, the two line-end characters, the codes 0 to 3, a tab, non-ASCII
  // characters and 0x0D0A, a single character that is neither CR nor LF and so must be kept as an
  // ordinary one.
  const char16_t alphabet[] = {u'a', u'\r', u'\n',  0,      1,      2,
                               3,    u'\t', 0x00FC, 0x8000, 0xFFFF, 0x0D0A};
  // A fixed seed makes every run check the same 3000 texts.
  std::uint32_t seed = 12345;
  for (int round = 0; round < 3000; ++round) {
    QString text;
    // Lengths run from 0 to 69 and then start again, so empty and one-character texts are among
    // them.
    const int length = round % 70;
    for (int i = 0; i < length; ++i) {
      seed = seed * 1103515245u + 12345u;
      // Mostly ordinary characters, so that runs of them come between.
      const unsigned pick = (seed >> 16) % 24;
      // Picks 12 to 23, half of all, fall past the twelve-entry alphabet and give 'x'.
      text += QChar(pick < std::size(alphabet) ? alphabet[pick] : u'x');
    }
    // The expected normalised text is built here by the rule itself, one character at a time.
    QString expected;
    qsizetype lineEnds = 0;
    // Whether the last kept character was a CR, so that an LF right after it joins it as one line
    // end.
    bool afterCr = false;
    for (const QChar c : text) {
      const char16_t u = c.unicode();
      // Codes 0, 1 and 2 are skipped before afterCr is looked at, so CR 0 LF still counts as one
      // line end.
      if (u <= 2) continue;
      if (u == u'\n' && afterCr) {
        afterCr = false;
        continue;
      }
      // Any other kept character, a second CR included, sets afterCr afresh, so CR CR LF is two
      // line ends, the LF joining only the second CR.
      afterCr = u == u'\r';
      if (u == u'\r' || u == u'\n') {
        expected += u'\r';
        ++lineEnds;
      } else {
        expected += c;
      }
    }
    SCOPED_TRACE(round);
    // The copy shares its data with text, so readList must not change it in place.
    const QString shared = text;
    const ReadResult fromShared = readList(shared, rateOf(25.0));
    ASSERT_EQ(fromShared.normalisedText, expected);
    // A final line end ends the last line; it starts none.
    QStringList expectedLines = expected.split(u'\r');
    if (expected.endsWith(u'\r')) expectedLines.removeLast();
    // lastLineIndex is zero-based, one less than the number of lines.
    ASSERT_EQ(fromShared.lastLineIndex, expectedLines.size() - 1);
    // A copy made from the raw characters has no other holder, so here the reader may work in
    // place; the result must be the same.
    ASSERT_EQ(readList(QString(text.constData(), text.size()), rateOf(25.0)).normalisedText,
              expected);
    // The lines read, each without its leading blanks and tabs.
    for (QString& line : expectedLines) line = text::trimStart(line).toString();
    ASSERT_EQ(linesOf(fromShared), expectedLines);

    // Every character the reader keeps is, by the line numbers the program
    // shows, on the line the reader put it in.
    qsizetype kept = 0;
    // Line numbers are counted from 1, as lineNumberAt gives them.
    qint64 line = 1;
    const QString& norm = fromShared.normalisedText;
    for (qsizetype i = 0; i < text.size(); ++i) {
      const char16_t u = text[i].unicode();
      if (u <= 2 || u == u'\r' || u == u'\n') continue;
      while (norm[kept] == u'\r') ++kept, ++line;
      ASSERT_EQ(norm[kept], text[i]);
      ASSERT_EQ(text::lineNumberAt(text, i), line) << "at " << i;
      ++kept;
    }
    // Past the end of the text: the last line.
    ASSERT_EQ(text::lineNumberAt(text, text.size()), fromShared.lastLineIndex + 1);
  }
}

// The labels are indexed by row, so their order must follow the rows of FrameRate::all().
TEST(RateLabel, EveryRate) {
  const char* labels[] = {"@ 23.98 fps", "@ 24 fps", "@ 25 fps",    "@ 29.97 fps",
                          "@ 30 fps",    "@ 50 fps", "@ 59.94 fps", "@ 60 fps"};
  for (const rates::FrameRate rate : rates::FrameRate::all())
    EXPECT_EQ(rateLabelText(rate), QString::fromLatin1(labels[rate.row()]));
}

TEST(ReadList, CallsProgressOnTheScheduleAndYieldsOncePerLine) {
  // The steps: every tenth line and each of the last ten.
  const std::map<int, std::vector<qint32>> schedules = {
      {1, {0}},
      {10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {25, {0, 10, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}},
      {41, {0, 10, 20, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40}}};
  for (const auto& [lines, steps] : schedules) {
    SCOPED_TRACE(lines);
    QStringList text;
    for (int i = 0; i < lines; ++i) text << QStringLiteral("line %1").arg(i);
    std::vector<qint32> events;  // -1000 - lastLineIndex for the split, then step indexes
    int yields = 0;
    ReadProgress progress;
    // The split is reported once, before any step, with the last line index; it is stored as -1000
    // - max so that it cannot be taken for a step index.
    progress.linesSplit = [&](qint32 max) { events.push_back(-1000 - max); };
    progress.lineStep = [&](qint32 i) { events.push_back(i); };
    progress.yieldPoint = [&] { ++yields; };
    const ReadResult r = readList(text.join(u'\r'), rateOf(25.0), progress);
    ASSERT_EQ(r.lastLineIndex, lines - 1);
    std::vector<qint32> expected{-1000 - r.lastLineIndex};
    expected.insert(expected.end(), steps.begin(), steps.end());
    EXPECT_EQ(events, expected);
    // yieldPoint is called once for each line, not on the progress schedule.
    EXPECT_EQ(yields, lines);
  }
}

// Lines ending in CR LF, an empty line, a comment and two timecode tags, so that every kind of
// LineKind the reader gives appears.
TEST(ReadList, FillsEveryArrayOfAList) {
  const QString text = QStringLiteral(
      "// Title\r\n"
      "$TapeOffset = 01:00:00:00\r\n"
      "  10:00:00:00\t,\t10:00:02:00\t,\tHello, world\r\n"
      "\r\n"
      "$TapeOffset = 02:00:00:00 // second wins\r\n"
      "10:00:05:00,10:00:06:00, Bye\r\n");
  const ReadResult r = readList(text, rateOf(25.0));
  ASSERT_EQ(r.lastLineIndex, 5);  // the last line end starts no line
  EXPECT_EQ(r.normalisedText, QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\r")));
  // Every array holds one entry per line, six here, whether or not the line is a subtitle line.
  for (const auto size :
       {r.lines.trimmed.size(), r.lines.output.size(), r.lines.subtitleText.size(),
        r.lines.inLabelNumber.size(), r.lines.outLabelNumber.size(), r.lines.inCount.size(),
        r.lines.outCount.size(), r.lines.resultInCount.size(), r.lines.resultOutCount.size(),
        r.lines.resultInText.size(), r.lines.resultOutText.size(), r.lines.kind.size()})
    EXPECT_EQ(size, 6);
  // What the writer is to make of each line.
  using model::LineKind;
  // The comment and the empty line both count as Other; both timecode tags are TapeOffsetSet.
  EXPECT_EQ(r.lines.kind,
            QList<LineKind>({LineKind::Other, LineKind::TapeOffsetSet, LineKind::Subtitle,
                             LineKind::Other, LineKind::TapeOffsetSet, LineKind::Subtitle}));

  EXPECT_EQ(r.lines.trimmed[2], QStringLiteral("10:00:00:00\t,\t10:00:02:00\t,\tHello, world"));
  EXPECT_EQ(r.lines.output[2], QStringLiteral("  10:00:00:00\t,\t10:00:02:00\t,\tHello, world\r"));
  EXPECT_EQ(r.lines.output[1], QStringLiteral("$TapeOffset = 01:00:00:00\r"));
  // The tag's trailing "// second wins" is not in its output line.
  EXPECT_EQ(r.lines.output[4], QStringLiteral("$TapeOffset = 02:00:00:00\r"));
  EXPECT_EQ(r.lines.output[5], QStringLiteral("10:00:05:00,10:00:06:00, Bye\r"));
  EXPECT_EQ(r.lines.subtitleText[2], QStringLiteral("Hello, world"));
  // 10:00:00:00 at 25 fps is 36000 seconds times 25, 900000 frames; 10:00:02:00 is 50 frames more,
  // 900050.
  EXPECT_EQ(r.lines.inCount[2], 900000u);
  EXPECT_EQ(r.lines.resultOutCount[2], 900050u);
  // The label number is the label's digits read as one decimal number, 10:00:05:00 giving
  // 10000500.
  EXPECT_EQ(r.lines.inLabelNumber[5], 10000500);
  EXPECT_EQ(r.lines.subtitleText[5], QStringLiteral("Bye"));
  // Lines that are no subtitle lines carry no subtitle fields.
  for (int i : {0, 1, 3, 4}) {
    EXPECT_EQ(r.lines.inLabelNumber[i], 0);
    EXPECT_EQ(r.lines.inCount[i], 0u);
  }
  // The later tag is the one kept: 02:00:00:00 is 7200 seconds times 25, 180000 frames.
  ASSERT_TRUE(r.tapeOffset.has_value());
  EXPECT_EQ(r.tapeOffset->text, QStringLiteral("02:00:00:00"));
  EXPECT_EQ(r.tapeOffset->frames, 180000u);
}

// The flag form sets no offset; "Hello", having no line end, is still the second line.
TEST(ReadList, NoTagNoOffset) {
  const ReadResult r = readList(QStringLiteral("$TapeOffset = true\rHello"), rateOf(25.0));
  EXPECT_FALSE(r.tapeOffset.has_value());
  EXPECT_EQ(r.lastLineIndex, 1);
}

// An empty text is one empty line, whose output is a lone CR.
TEST(ReadList, EmptyTextIsOneEmptyLine) {
  const ReadResult r = readList(QString(), rateOf(25.0));
  EXPECT_EQ(r.lastLineIndex, 0);
  EXPECT_EQ(r.lines.output, QList<QString>{QStringLiteral("\r")});
}

// Each line is set between "x" and "y" and also as the last line without a line end, and must read
// there as readLineAlone has it alone.
TEST(ReadList, EveryLineReadsAsTheSingleLineReaderHasItInTheMiddleAndAtTheEnd) {
  const QStringList lines{"// remark",
                          "   \t// remark",
                          "  $Title = Film",
                          "   $TapeOffset = FALSE",
                          "$TapeOffset = 01:00:00:00",
                          "  10:00:00:00 , 10:00:01:00 ,\t Grüße",
                          "10:00:00:00,10:00:01:00",
                          "10:00:00:00",
                          "12,,",
                          "  12 // remark",
                          "  $TapeOffset = none",
                          "10:00:00:00\t,\t10:00:01:00\t,\t   Centered",
                          "Price $5",
                          "",
                          "  "};
  for (const QString& line : lines) {
    const LineAlone one = readLineAlone(line, 25.0);
    for (const bool last : {false, true}) {
      if (last && line.isEmpty()) continue;  // after a final line end no line starts
      SCOPED_TRACE(testing::Message() << '"' << line.toStdString() << "\" last " << last);
      const QString text = "x\r" + line + (last ? "" : "\ry");
      const ReadResult r = readList(text, rateOf(25.0));
      // Last, the line is the final of two lines; otherwise "y" follows it as a third.
      ASSERT_EQ(r.lastLineIndex, last ? 1 : 2);
      EXPECT_EQ(r.lines.trimmed.at(1), one.trimmed);
      EXPECT_EQ(r.lines.output.at(1), one.out);
      if (one.kinds.subtitle) {
        EXPECT_EQ(r.lines.inLabelNumber.at(1), one.inLabelNumber);
        EXPECT_EQ(r.lines.outLabelNumber.at(1), one.outLabelNumber);
        EXPECT_EQ(r.lines.subtitleText.at(1), one.text);
        // Not only the text but whether it is null must match.
        EXPECT_EQ(r.lines.subtitleText.isNull(1), one.text.isNull());
      } else {
        // A line that is no subtitle line keeps label number 0 and a null subtitle text.
        EXPECT_EQ(r.lines.inLabelNumber.at(1), 0);
        EXPECT_TRUE(r.lines.subtitleText.isNull(1));
      }
    }
  }
}

// A list long enough that its arrays are faulted in beside the reading reads
// every line as a short list does.
TEST(ReadList, ALongListReadsEveryLineAsAShortOneDoes) {
  // Eight kinds of line, repeated to make 400000 lines; line i must read as line i % n of the
  // short list.
  const QStringList kinds{"// remark",
                          "  $Title = Film",
                          "$TapeOffset = 01:00:00:00",
                          "  10:00:00:00 , 10:00:01:00 ,\t Grüße",
                          "12,,",
                          "  12 // remark",
                          "10:00:00:00\t,\t10:00:01:00\t,\t   Centered",
                          ""};
  const qsizetype n = kinds.size();
  // The final CR ends the empty last kind, so the short list has all n lines, its last index n -
  // 1.
  const ReadResult shortList = readList(kinds.join(u'\r') + u'\r', rateOf(25.0));
  QStringList lines;
  for (qsizetype i = 0; i < 400000; ++i) lines.append(kinds.at(i % n));
  const ReadResult r = readList(lines.join(u'\r') + u'\r', rateOf(25.0));
  ASSERT_EQ(r.lastLineIndex, 399999);
  ASSERT_EQ(shortList.lastLineIndex, n - 1);
  for (qsizetype i = 0; i <= r.lastLineIndex; ++i) {
    const qsizetype k = i % n;
    // Columns are compared both by the text viewed and by whether the entry is null.
    const auto same = [&](const model::TextColumn& a, const model::TextColumn& b) {
      return a.view(i) == b.view(k) && a.isNull(i) == b.isNull(k);
    };
    // FAIL stops at the first line that differs, so a fault shows once, not for every one of the
    // 400000 lines.
    if (!same(r.lines.trimmed, shortList.lines.trimmed) ||
        !same(r.lines.output, shortList.lines.output) ||
        !same(r.lines.subtitleText, shortList.lines.subtitleText) ||
        !same(r.lines.resultInText, shortList.lines.resultInText) ||
        !same(r.lines.resultOutText, shortList.lines.resultOutText) ||
        r.lines.inLabelNumber[i] != shortList.lines.inLabelNumber[k] ||
        r.lines.outLabelNumber[i] != shortList.lines.outLabelNumber[k] ||
        r.lines.inCount[i] != shortList.lines.inCount[k] ||
        r.lines.outCount[i] != shortList.lines.outCount[k] ||
        r.lines.resultInCount[i] != shortList.lines.resultInCount[k] ||
        r.lines.resultOutCount[i] != shortList.lines.resultOutCount[k])
      FAIL() << "line " << i << " reads unlike \"" << kinds.at(k).toStdString() << '"';
  }
  ASSERT_TRUE(r.tapeOffset.has_value());
  // Both lists hold the same tag lines, so the offset read from them must be the same.
  EXPECT_EQ(r.tapeOffset->frames, shortList.tapeOffset->frames);
}

TEST(ReadList, ATextHandedOverIsNormalisedInPlaceAndASharedOneIsLeftAlone) {
  const QString original = QStringLiteral(
      "a\r\nb\n\x01"
      "c\rd");
  // This copy shares its data with original, so readList has to leave it as it is.
  QString shared = original;
  const ReadResult fromShared = readList(shared, rateOf(25.0));
  EXPECT_EQ(shared, original);

  // Built from the raw characters, own has a buffer that no other string holds.
  QString own = QString(original.constData(), original.size());  // nobody else holds it
  const QChar* const buffer = own.constData();
  const ReadResult fromOwn = readList(std::move(own), rateOf(25.0));
  // Moved in with no other holder, the text is normalised in its own buffer, not in a copy.
  EXPECT_EQ(fromOwn.normalisedText.constData(), buffer);
  // CR LF and LF each become a CR, and the 1 before "c" is deleted.
  EXPECT_EQ(fromOwn.normalisedText, QStringLiteral("a\rb\rc\rd"));
  EXPECT_EQ(fromShared.normalisedText, fromOwn.normalisedText);
  EXPECT_EQ(fromOwn.lines.trimmed, (QList<QString>{"a", "b", "c", "d"}));

  // An already normal text is kept as it is, not copied.
  const QString normal = fromOwn.normalisedText;
  // A text with nothing to change comes back in the very same buffer.
  EXPECT_EQ(readList(normal, rateOf(25.0)).normalisedText.constData(), normal.constData());
}
