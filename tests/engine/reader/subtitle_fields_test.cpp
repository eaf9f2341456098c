/*
 * Checks how a subtitle line of the form "in , out , text" is split into its two timecodes and its
 * text. It does this first through readLineAlone, readSubtitleFields and readTimecodePair, then
 * through readList and writer::buildList for a whole list. A line counts as a timecode pair only
 * with two commas around two fields of four numbers each, all within the rate. Otherwise its text
 * is the whole line as read. Label numbers pack hours, minutes, seconds and frames as decimal
 * digits, so 10:00:02:00 is 10000200, while frame counts run from zero at the given rate.
 */
#include "support/subtitle_fields.h"

#include <gtest/gtest.h>

#include "engine/rates/frame_rate.h"
#include "engine/reader/list_reader.h"
#include "engine/reader/subtitle_fields.h"
#include "engine/writer/list_writer.h"
#include "line_read_alone.h"
#include "support/rate_of.h"

using namespace reader;
using support::readSubtitleFields;
using support::SubtitleFields;
using namespace Qt::StringLiterals;

namespace {

// The three layouts the writers produce, plus a line typed without separators.
QString layout(int separator, const QString& in, const QString& out, const QString& text) {
  // Separator 0 gives "in,out, text" and any negative value gives "in,out,text". A positive value
  // is a character code placed on both sides of each comma, so 9 gives "in\t,\tout\t,\ttext" and
  // 32 gives "in , out , text".
  if (separator == 0) return in + u',' + out + QStringLiteral(", ") + text;
  if (separator < 0) return in + u',' + out + u',' + text;
  const QChar c(separator);
  return in + c + u',' + c + out + c + u',' + c + text;
}

// Expected frame counts of one in and out timecode at one rate; the drop-frame rates write their
// timecodes with a semicolon before the frames.
struct RateCase {
  double rate;
  QString in, out;
  std::uint64_t inFrames, outFrames;
};

}  // namespace

TEST(SubtitleFields, EveryRateEveryLayout) {
  // At 25 fps ten hours are 36000 × 25 = 900000 frames, and two seconds add 50. At 29.97 two
  // labels are skipped in each minute except every tenth, so 540 such minutes in ten hours take
  // 1080 from 1080000, giving 1078920. At 59.94 four are skipped per minute, giving 2157840. At
  // 23.98 ten hours are 863136 frames, and two seconds later is only 47 frames on.
  const RateCase rates[] = {
      {23.98, "10:00:00:00", "10:00:02:00", 863136, 863183},
      {24.0, "10:00:00:00", "10:00:02:00", 864000, 864048},
      {25.0, "10:00:00:00", "10:00:02:00", 900000, 900050},
      {29.97, "10:00:00;00", "10:00:02;00", 1078920, 1078980},
      {30.0, "10:00:00:00", "10:00:02:00", 1080000, 1080060},
      {50.0, "10:00:00:00", "10:00:02:00", 1800000, 1800100},
      {59.94, "10:00:00;00", "10:00:02;00", 2157840, 2157960},
      {60.0, "10:00:00:00", "10:00:02:00", 2160000, 2160120},
  };
  for (const RateCase& rc : rates) {
    // Tab, blank, a blank after the commas only, and no separator at all.
    for (int sep : {9, 32, 0, -1}) {
      // Each line is also read with a three-blank indent, which must change no field.
      for (const QString& indent : {QString(), QStringLiteral("   ")}) {
        SCOPED_TRACE(QStringLiteral("rate %1 separator %2 indent %3")
                         .arg(rc.rate)
                         .arg(sep)
                         .arg(indent.size())
                         .toStdString());
        const QString line = indent + layout(sep, rc.in, rc.out, QStringLiteral("Hello, world"));
        const LineAlone f = readLineAlone(line, rc.rate);
        ASSERT_TRUE(f.kinds.subtitle);
        EXPECT_EQ(f.tcIn, rc.in);
        EXPECT_EQ(f.tcOut, rc.out);
        EXPECT_EQ(f.text, QStringLiteral("Hello, world"));
        // The label numbers come from the digits alone, so they are the same at every rate.
        EXPECT_EQ(f.inLabelNumber, 10000000);
        EXPECT_EQ(f.outLabelNumber, 10000200);
        EXPECT_EQ(f.tcInFrames, rc.inFrames);
        EXPECT_EQ(f.tcOutFrames, rc.outFrames);
        // The only difference between the output and the input is the carriage return that ends
        // the line.
        EXPECT_EQ(f.out, line + QChar(u'\r'));  // the step never changes the output text
      }
    }
  }
}

// The text begins right after the second comma, however wide or padded the timecode fields are.
// With fewer than two commas, or with fields that are no timecodes, no pair is read and the text
// is the whole line. tcOut still holds the trimmed middle field in that case, as "3 apes" and
// ".:;" show.
TEST(SubtitleFields, TextStartsAfterTheSecondCommaWhateverTheFieldWidths) {
  struct {
    const char* name;
    QString line;
    QString tcOut, text;
    bool pair;
  } cases[] = {
      {"shorter out-timecode", "10:00:00:00\t,10:00:02:00,Hello", "10:00:02:00", "Hello", true},
      {"longer out-timecode", "10:00:00:00,\t\t10:00:02:00\t\t,Hello", "10:00:02:00", "Hello",
       true},
      {"one-digit fields", "1:0:2:3,1:0:2:9,Hello", "1:0:2:9", "Hello", true},
      {"trailing blanks stay", "10:00:00:00,10:00:02:00,Hi  ", "10:00:02:00", "Hi  ", true},
      {"empty text", "10:00:00:00,10:00:02:00,", "10:00:02:00", "", true},
      {"comma inside the text", "10:00:00:00 , 10:00:02:00 , Hello, world", "10:00:02:00",
       "Hello, world", true},
      {"text begins with a comma", "10:00:00:00\t,\t10:00:02:00\t,\t,x", "10:00:02:00", ",x", true},
      // Fewer than two commas: no pair of timecodes, the whole line is text.
      {"one comma only", "10:00:00:00, Hi", "", "10:00:00:00, Hi", false},
      {"one comma between timecodes", "10:00:00:00,10:00:02:00 Hello", "",
       "10:00:00:00,10:00:02:00 Hello", false},
      {"no comma", "12 // word", "", "12 // word", false},
      {"semicolons for commas", "01:00:00;00;01:00:01;00;Hallo Welt", "",
       "01:00:00;00;01:00:01;00;Hallo Welt", false},
      // Two commas around fields that are no timecodes: no pair either.
      {"numbers and words", "12 monkeys, 3 apes, text", "3 apes", "12 monkeys, 3 apes, text",
       false},
      {"act and scene", "1. Akt, erste Szene, Wald", "erste Szene", "1. Akt, erste Szene, Wald",
       false},
      {"empty out-timecode", "07 , , Hi", "", "07 , , Hi", false},
      {"only marks", "07 , .:; , Hi", ".:;", "07 , .:; , Hi", false},
      // Fewer than four fields: no timecodes.
      {"short fields", "10,11,Hello", "11", "10,11,Hello", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SubtitleFields f = readSubtitleFields(c.line, rateOf(25.0));
    EXPECT_EQ(f.tcOut, c.tcOut);
    EXPECT_EQ(f.text, c.text);
    EXPECT_EQ(f.timecodePair, c.pair);
  }
}

// After the second comma the tab and blank layouts drop only their one
// separator: a text's own leading blanks and tabs stay. Without a separator
// before the comma every leading blank and tab goes.
TEST(SubtitleFields, LeadingBlanksOfTheTextInEveryLayout) {
  // A blank before the comma and a tab after it count as one separator pair, so only the tab is
  // dropped and the two blanks of "  Hi" stay.
  struct {
    const char* name;
    QString line;
    QString text;
  } cases[] = {
      {"tab layout", "10:00:00:00\t,\t10:00:02:00\t,\t   Centered", "   Centered"},
      {"tab layout, text begins with a tab", "10:00:00:00\t,\t10:00:02:00\t,\t\tIndented",
       "\tIndented"},
      {"blank layout", "10:00:00:00 , 10:00:02:00 ,    Centered", "   Centered"},
      {"blank layout, blank then hyphen", "10:00:00:00 , 10:00:02:00 ,  - Hi", " - Hi"},
      {"blank before the comma, tab after it", "10:00:00:00 , 10:00:02:00 ,\t  Hi", "  Hi"},
      {"separator before the comma only", "10:00:00:00 , 10:00:02:00 ,Hi", "Hi"},
      {"no-separator layout", "10:00:00:00,10:00:02:00,    Centered", "Centered"},
      {"no-separator layout, blank then hyphen", "10:00:00:00,10:00:02:00, - Hi", "- Hi"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(readSubtitleFields(c.line, rateOf(25.0)).text, c.text);
    // Indented, the line is measured without its indent.
    EXPECT_EQ(readLineAlone(QStringLiteral("  ") + c.line, 25.0).text, c.text);
  }
}

// One comma is enough to fill the in-timecode and its count, 900000 at 25 fps, yet no pair is read
// and the out fields stay zero. A line with no comma and no timecode leaves every field empty or
// zero.
TEST(SubtitleFields, MissingFieldsReadAsZero) {
  const SubtitleFields one = readSubtitleFields(QStringLiteral("10:00:00:00, Hi"), rateOf(25.0));
  EXPECT_EQ(one.tcIn, QStringLiteral("10:00:00:00"));
  EXPECT_EQ(one.tcInFrames, 900000u);
  EXPECT_EQ(one.outLabelNumber, 0);
  EXPECT_EQ(one.tcOutFrames, 0u);

  EXPECT_FALSE(one.timecodePair);

  const SubtitleFields none = readSubtitleFields(QStringLiteral("12 // word"), rateOf(25.0));
  EXPECT_FALSE(none.timecodePair);
  EXPECT_TRUE(none.tcIn.isEmpty());
  EXPECT_EQ(none.inLabelNumber, 0);
  EXPECT_EQ(none.tcInFrames, 0u);
}

// Each line converted, or kept as read and reported under its kind (or, with
// nothing like a timecode in it, kept without a word): by the reader, by the
// list it reads into, and by the writer, which writes a kept line as read.
TEST(SubtitleFields, LinesConvertedOrKeptAndReported) {
  using V = SubtitleVerdict;
  // Rebuilt marks a valid pair. KeptNotTimecodes marks fields not shaped as two timecodes of four
  // one- or two-digit fields. KeptOutOfRange marks well-shaped fields with a value past its limit
  // at the rate. KeptNoTimecodes marks a line with nothing like a timecode in it.
  struct {
    const char* name;
    QString line;
    double rate;
    // Frames must stay below the rate: 29 is out of range at 25 but valid at 30, and 24 is out of
    // range at 23.98.
    V verdict;
    // For example, "00:01:2:03" gives 10203, and the leading byte-order mark does not stop
    // "00:00:03:00" from giving 300.
    qint32 tcIn;  // label number of a converted line
  } cases[] = {
      {"mark at the start of a line", u"\uFEFF00:00:03:00 , 00:00:04:00 , part two"_s, 25.0,
       V::Rebuilt, 300},
      {"one-digit hour", "1:00:00:00 , 1:00:01:00 , x", 25.0, V::Rebuilt, 1000000},
      {"one-digit field amid two-digit ones", "00:01:2:03 , 00:01:2:04 , x", 25.0, V::Rebuilt,
       10203},
      {"one digit in every field", "1:2:3:4,1:2:3:5,x", 25.0, V::Rebuilt, 1020304},
      {"period before the frames", "00:00:01.12\t,\t00:00:03.05\t,\tx", 25.0, V::Rebuilt, 112},
      {"last frame of a second at 59.94", "00:00:00;59 , 00:00:01;00 , x", 59.94, V::Rebuilt, 59},
      {"frames 29 at 30", "00:00:00:29 , 00:00:01:00 , x", 30.0, V::Rebuilt, 29},
      {"last label of the day", "23:59:59:24 , 23:59:59:24 , x", 25.0, V::Rebuilt, 23595924},
      {"three-digit hour", "000:00:01:00 , 000:00:02:00 , x", 25.0, V::KeptNotTimecodes, 0},
      {"milliseconds", "00:00:01.120 , 00:00:02.000 , x", 25.0, V::KeptNotTimecodes, 0},
      {"no second comma", "00:00:01:00 , 00:00:02:00", 25.0, V::KeptNotTimecodes, 0},
      {"tabs for commas", "00:00:05:00\t00:00:06:00\ttext", 25.0, V::KeptNotTimecodes, 0},
      {"two fields", "10:00 , 10:01 , x", 25.0, V::KeptNotTimecodes, 0},
      {"one field", "10,11,Hello", 25.0, V::KeptNotTimecodes, 0},
      {"five fields", "00:00:00:00:01 , 00:00:00:00:02 , x", 25.0, V::KeptNotTimecodes, 0},
      {"an empty field", "00::00:01 , 00:00:00:02 , x", 25.0, V::KeptNotTimecodes, 0},
      {"frames at the rate", "00:00:00:29 , 00:00:01:00 , x", 25.0, V::KeptOutOfRange, 0},
      {"frames 24 at 23.98", "00:00:00:23 , 00:00:00:24 , x", 23.98, V::KeptOutOfRange, 0},
      {"minute 61", "00:61:00:00 , 00:61:01:00 , x", 25.0, V::KeptOutOfRange, 0},
      {"hour 25", "25:00:00:00 , 25:00:01:00 , x", 25.0, V::KeptOutOfRange, 0},
      {"seconds 59 and frames 30", "00:00:59:30 , 00:01:00:00 , x", 25.0, V::KeptOutOfRange, 0},
      {"words", "12 monkeys, 3 apes, text", 25.0, V::KeptNoTimecodes, 0},
      {"a number and a word", "1 Intro", 25.0, V::KeptNoTimecodes, 0},
      {"a number and a remark", "12 // remark", 25.0, V::KeptNoTimecodes, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case, the kept ones included, passes the subtitle-line test first, so the verdicts
    // only sort lines already taken as subtitles.
    ASSERT_TRUE(isSubtitleLine(c.line));
    EXPECT_EQ(readTimecodePair(c.line, rateOf(c.rate)).verdict, c.verdict);
    const SubtitleFields f = readSubtitleFields(c.line, rateOf(c.rate));
    EXPECT_EQ(f.timecodePair, c.verdict == V::Rebuilt);
    if (c.verdict == V::Rebuilt) {
      EXPECT_EQ(f.inLabelNumber, c.tcIn);
      // A rebuilt line's frame count is the one countOfLabel gives for its in-label at the same
      // rate.
      EXPECT_EQ(f.tcInFrames, timecode::countOfLabel(c.tcIn, rateOf(c.rate)));
    } else {
      EXPECT_EQ(f.text, c.line);  // the whole line, as it stands
    }

    // Read in a list as its line 3, and written.
    const ReadResult r = readList("// list\r\r" + c.line + "\r", rateOf(c.rate));
    const bool notTimecodes = c.verdict == V::KeptNotTimecodes;
    const bool outOfRange = c.verdict == V::KeptOutOfRange;
    // A KeptNoTimecodes line is counted in neither report field, so both counts stay zero for it.
    EXPECT_EQ(r.report.notTimecodes, notTimecodes ? 1 : 0);
    EXPECT_EQ(r.report.firstNotTimecodes, notTimecodes ? 3 : 0);
    EXPECT_EQ(r.report.outOfRange, outOfRange ? 1 : 0);
    EXPECT_EQ(r.report.firstOutOfRange, outOfRange ? 3 : 0);

    writer::ListInputs in;
    in.locale = QLocale::c();
    in.sourceRate = rateOf(c.rate);
    in.lines.trimmed = r.lines.trimmed;
    in.lines.output = r.lines.output;
    in.lines.kind = r.lines.kind;
    // Only the case's line, at index 2, gets new timecode texts, which the writer uses for a
    // rebuilt line.
    in.lines.resultInText = {QString(), QString(), QStringLiteral("A")};
    in.lines.resultOutText = {QString(), QString(), QStringLiteral("B")};
    in.lines.subtitleText = r.lines.subtitleText;
    in.lastLineIndex = r.lastLineIndex;
    const writer::ListResult w = writer::buildList(in);
    // keptAsRead counts only lines kept as not timecodes; out-of-range lines have a count of their
    // own.
    EXPECT_EQ(w.keptAsRead, notTimecodes ? 1 : 0);
    EXPECT_EQ(w.outOfRange, outOfRange ? 1 : 0);
    // With the list text ending in a carriage return, splitting leaves an empty last piece, and
    // the piece before it is the case's line as written.
    const QString written = w.listText.split(u'\r').at(w.listText.count(u'\r') - 1);
    // A mark in front of the timecodes stays in front of the rebuilt line.
    const QString mark = c.line.startsWith(QChar(0xFEFF)) ? QString(QChar(0xFEFF)) : QString();
    // A rebuilt line is written in the tab layout with the new texts A and B; any other line is
    // written exactly as read.
    if (c.verdict == V::Rebuilt)
      EXPECT_TRUE(written.startsWith(mark + QStringLiteral("A\t,\tB\t,\t")))
          << written.toStdString();
    else
      EXPECT_EQ(written, c.line);
  }
}

// At 25 fps a semicolon before the frames reads like a colon: 10:00:00;00 gives 900000 and one
// second later gives 900025. At 29.97 that second spans 30 frames, since minute 00 skips no label.
TEST(SubtitleFields, DropFrameMarkIsReadAtAnyRate) {
  const QString line = QStringLiteral("10:00:00;00,10:00:01;00,Hi");
  const SubtitleFields at2997 = readSubtitleFields(line, rateOf(29.97));
  EXPECT_EQ(at2997.tcOutFrames - at2997.tcInFrames, 30u);
  const SubtitleFields at25 = readSubtitleFields(line, rateOf(25.0));
  EXPECT_EQ(at25.tcInFrames, 900000u);
  EXPECT_EQ(at25.tcOutFrames, 900025u);
}

TEST(SubtitleFields, FieldsThatAreNoTimecodesReadAsZero) {
  // "-1..." passes the line test as a number; neither field is a timecode.
  const SubtitleFields f =
      readSubtitleFields(QStringLiteral("-1:00:00:00x,123456789012,Hi"), rateOf(25.0));
  // Neither "-1:00:00:00x" nor a twelve-digit number is a timecode, so both label numbers and
  // frame counts read as zero even though the line has two commas.
  EXPECT_EQ(f.inLabelNumber, 0);
  EXPECT_EQ(f.tcInFrames, 0u);
  EXPECT_EQ(f.outLabelNumber, 0);
  EXPECT_EQ(f.tcOutFrames, 0u);
  EXPECT_FALSE(f.timecodePair);
}

// With CR LF line ends the LF stays out of both texts and the output line ends in one carriage
// return. lastLineIndex counts from zero, so two lines give 1.
TEST(SubtitleFields, CrLfListHoldsNoLineEndsInItsFields) {
  const ReadResult r =
      readList(QStringLiteral("10:00:00:00,10:00:01:00,One\r\n10:00:02:00,10:00:03:00,Two\r\n"),
               rateOf(25.0));
  ASSERT_EQ(r.lastLineIndex, 1);
  EXPECT_EQ(r.lines.subtitleText[0], QStringLiteral("One"));
  EXPECT_EQ(r.lines.subtitleText[1], QStringLiteral("Two"));
  EXPECT_EQ(r.lines.output[1], QStringLiteral("10:00:02:00,10:00:03:00,Two\r"));
}
