/*
 * Checks readTapeOffsetTag, which turns a "$TapeOffset" line into a frame count, a label number,
 * the timecode text rewritten for the rate and an output line. It also checks tapeOffsetValue,
 * which only cuts out the value text. The other tests cover how readList keeps the last valid tag
 * as the list's offset while each tag line keeps its own output, and the frames label built by
 * tapeoffset::framesLabel. A value that is no timecode of the rate yields no tag, and its line is
 * kept as read.
 */
#include "engine/reader/tape_offset_tag.h"

#include <gtest/gtest.h>

#include "engine/offset/tape_offset.h"
#include "engine/reader/list_reader.h"
#include "support/rate_of.h"

using namespace reader;

namespace {

// Expected result of one left-trimmed tag line at one rate; text is the timecode as the reader
// writes it back, with a semicolon before the frames at the drop-frame rates.
struct TagCase {
  const char* name;
  double rate;
  QString line;  // left-trimmed tag line
  std::uint64_t frames;
  QString text;
  qint32 labelNumber;
};

}  // namespace

TEST(TapeOffsetTag, ValuesAtEveryRate) {
  // At 23.98 an hour is 3600 × 23.976 = 86313.6 frames, kept as 86313, and one second is 23. At
  // 29.97 two labels go in 54 of the hour's 60 minutes, giving 108000 − 108 = 107892. A skipped
  // label such as 00:01:00;00 is read as the next existing one, 00:01:00;02, at frame 1800. At
  // 59.94 minute ten skips nothing, so 00:10:00;01 is 36000 − 36 + 1 = 35965.
  const TagCase cases[] = {
      {"23.98 one hour", 23.98, "$TapeOffset = 01:00:00:00", 86313, "01:00:00:00", 1000000},
      {"23.98 one second drops the fraction", 23.98, "$TapeOffset = 00:00:01:00", 23, "00:00:01:00",
       100},
      {"23.98 frames 23 stay", 23.98, "$TapeOffset = 00:00:00:23", 23, "00:00:00:23", 23},
      {"24", 24.0, "$TapeOffset = 01:00:00:00", 86400, "01:00:00:00", 1000000},
      {"25", 25.0, "$TapeOffset = 01:00:00:00", 90000, "01:00:00:00", 1000000},
      {"29.97 drop-frame mark", 29.97, "$TapeOffset = 01:00:00;00", 107892, "01:00:00;00", 1000000},
      {"29.97 colon written back as mark", 29.97, "$TapeOffset = 01:00:00:00", 107892,
       "01:00:00;00", 1000000},
      {"29.97 skipped label names the next", 29.97, "$TapeOffset = 00:01:00;00", 1800,
       "00:01:00;02", 10002},
      {"59.94 skipped label names the next", 59.94, "$TapeOffset = 00:01:00;03", 3600,
       "00:01:00;04", 10004},
      {"59.94 minute ten skips nothing", 59.94, "$TapeOffset = 00:10:00;01", 35965, "00:10:00;01",
       100001},
      {"30 keeps colons", 30.0, "$TapeOffset = 01:00:00:00", 108000, "01:00:00:00", 1000000},
      {"50", 50.0, "$TapeOffset = 01:00:00:00", 180000, "01:00:00:00", 1000000},
      {"59.94", 59.94, "$TapeOffset = 01:00:00;00", 215784, "01:00:00;00", 1000000},
      {"60", 60.0, "$TapeOffset = 01:00:00:00", 216000, "01:00:00:00", 1000000},
      {"trailing remark", 25.0, "$TapeOffset = 01:00:00:00 // start of reel", 90000, "01:00:00:00",
       1000000},
      {"no equals sign", 25.0, "$TapeOffset 01:00:00:00", 90000, "01:00:00:00", 1000000},
      {"no blanks", 25.0, "$TapeOffset=01:00:00:00", 90000, "01:00:00:00", 1000000},
      {"name in capitals", 25.0, "$TAPEOFFSET = 01:00:00:00", 90000, "01:00:00:00", 1000000},
      {"blank after the dollar", 25.0, "$ TapeOffset = 01:00:00:00", 90000, "01:00:00:00", 1000000},
      {"29.97 period before the frames", 29.97, "$TapeOffset = 01:00:00.00", 107892, "01:00:00;00",
       1000000},
  };
  for (const TagCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<TapeOffsetTag> tag = readTapeOffsetTag(c.line, rateOf(c.rate));
    ASSERT_TRUE(tag.has_value());
    const TapeOffsetTag& t = *tag;
    EXPECT_EQ(t.frames, c.frames);
    EXPECT_EQ(t.text, c.text);
    EXPECT_EQ(t.labelNumber, c.labelNumber);
    // Whatever spelling was read, the output line is rebuilt in one form: the name, " = ", the
    // rewritten text and a carriage return.
    EXPECT_EQ(t.outLine, QStringLiteral("$TapeOffset = ") + c.text + QChar(u'\r'));
  }
}

// A tag read sets the frames label as an entry does.
TEST(TapeOffsetTag, FramesLabel) {
  // The label reads "= N Frames" for any count, up to the largest std::uint64_t value.
  const auto label = [](std::uint64_t frames) {
    return tapeoffset::framesLabel(frames, true, QString::fromUtf16(tapeoffset::kEntryUnit)).text;
  };
  EXPECT_EQ(label(90000), QStringLiteral("= 90000 Frames"));
  EXPECT_EQ(label(0), QStringLiteral("= 0 Frames"));
  EXPECT_EQ(label(18446744073709551615ull), QStringLiteral("= 18446744073709551615 Frames"));
}

// Of two valid tags the later one, 00:00:10:00 or 250 frames at 25 fps, becomes the list's offset.
// Each line's output is its own text, ending in a carriage return instead of the newline.
TEST(TapeOffsetTag, TheLastOfTwoTagsCountsAndEachLineKeepsItsOwnText) {
  const ReadResult r = readList(
      QStringLiteral("$TapeOffset = 01:00:00:00\n$TapeOffset = 00:00:10:00\n"), rateOf(25.0));
  ASSERT_TRUE(r.tapeOffset.has_value());
  EXPECT_EQ(r.tapeOffset->frames, 250u);
  EXPECT_EQ(r.tapeOffset->text, QStringLiteral("00:00:10:00"));
  EXPECT_EQ(r.lines.output[0], QStringLiteral("$TapeOffset = 01:00:00:00\r"));
  EXPECT_EQ(r.lines.output[1], QStringLiteral("$TapeOffset = 00:00:10:00\r"));
}

// The timecode is read from the first digit after the word, whatever marks
// stand between: ":", ";" and "." are all field marks.
TEST(TapeOffsetTag, EverySpellingOfTheSameOffset) {
  // Separators such as "=", ":", ":=", "->", a blank or a tab, mixed with any field marks, all
  // give label 1000000.
  const char* spellings[] = {
      "$TapeOffset = 01:00:00:00",  "$TapeOffset: 01:00:00:00",  "$TapeOffset = 01.00.00.00",
      "$TapeOffset=01:00:00:00",    "$TapeOffset 01;00;00;00",   "$TapeOffset := 01:00:00.00",
      "$TapeOffset\t01:00:00:00",   "$tapeoffset = 01:00:00:00", "$TapeOffset = 01:00:00:00 // x",
      "$TapeOffset -> 01.00.00;00",
  };
  for (const char* line : spellings) {
    SCOPED_TRACE(line);
    // At 29.97 the text is written back with a semicolon before the frames, whichever mark the
    // line used.
    for (const rates::FrameRate rate : {rates::FrameRate::Pal25, rates::FrameRate::Ntsc2997}) {
      const bool pal = rate == rates::FrameRate::Pal25;
      const std::optional<TapeOffsetTag> t = readTapeOffsetTag(QString::fromLatin1(line), rate);
      ASSERT_TRUE(t.has_value());
      EXPECT_EQ(t->labelNumber, 1000000);
      EXPECT_EQ(t->frames, pal ? 90000u : 107892u);
      EXPECT_EQ(t->text, pal ? QStringLiteral("01:00:00:00") : QStringLiteral("01:00:00;00"));
    }
  }
}

// The value runs from its sign or first digit over digits, marks, blanks and
// tabs, and ends at its last digit or mark: what follows is no part of it.
TEST(TapeOffsetTag, TheValueEndsWithoutItsTrailingBlanksAndTabs) {
  // A leading sign and blanks or tabs inside the value are kept, as "-01:00:00:00" and "01 :
  // 00\t:00" show, and a lone digit is a value too.
  const struct {
    const char* line;
    const char* value;
  } cases[] = {
      {"$TapeOffset = 01:00:00:00 \t// reel 1", "01:00:00:00"},
      {"$TapeOffset =\t-01:00:00:00\t \t", "-01:00:00:00"},
      {"$TapeOffset = 01 : 00\t:00 x", "01 : 00\t:00"},
      {"$TapeOffset = 7", "7"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tapeOffsetValue(QString::fromLatin1(c.line)), QString::fromLatin1(c.value)) << c.line;
}

// A tag without a timecode of its rate sets no offset: the one read before
// stays, and the line is kept as it was read.
TEST(TapeOffsetTag, ATagWithoutATimecodeSetsNoOffset) {
  // With no digit after the name, tapeOffsetValue finds no value, so no tag can be read.
  const char* lines[] = {"$TapeOffset", "$TapeOffset =", "$TapeOffset = none", "$TapeOffset: --:--",
                         "$TapeOffset = zz"};
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    EXPECT_FALSE(tapeOffsetValue(QString::fromLatin1(line)).has_value());
    EXPECT_FALSE(readTapeOffsetTag(QString::fromLatin1(line), rateOf(25.0)).has_value());
  }
  // Here a value is found but is no timecode of the rate. The cases are frames at or past the
  // rate, hour 25 or minute 61, three fields, a sign, a bare number, or blanks around each mark.
  const struct {
    double rate;
    const char* line;
  } noTimecodes[] = {
      {23.98, "$TapeOffset = 00:00:00:24"}, {24, "$TapeOffset = 00:00:00:99"},
      {25, "$TapeOffset = 25:61:61:30"},    {29.97, "$TapeOffset = 00:00:00:30"},
      {30, "$TapeOffset = 00:00:00:30"},    {50, "$TapeOffset = 00:00:00:50"},
      {59.94, "$TapeOffset = 00:00:01:60"}, {60, "$TapeOffset = 00:00:00:75"},
      {25, "$TapeOffset = 10:00:00"},       {25, "$TapeOffset = -01:00:00:00"},
      {25, "$TapeOffset = 1234567890"},     {25, "$TapeOffset = 01 : 00 : 00 : 00"},
  };
  for (const auto& c : noTimecodes) {
    SCOPED_TRACE(c.line);
    EXPECT_TRUE(tapeOffsetValue(QString::fromLatin1(c.line)).has_value());
    EXPECT_FALSE(readTapeOffsetTag(QString::fromLatin1(c.line), rateOf(c.rate)).has_value());
  }
  // The indented tag without a value neither clears nor replaces the first line's 250-frame
  // offset. Both later lines are output as read, indent included.
  const ReadResult r =
      readList(QStringLiteral("$TapeOffset = 00:00:10:00\n  $TapeOffset = none\n$TapeOffset\n"),
               rateOf(25.0));
  ASSERT_TRUE(r.tapeOffset.has_value());
  EXPECT_EQ(r.tapeOffset->frames, 250u);
  EXPECT_EQ(r.lines.output[1], QStringLiteral("  $TapeOffset = none\r"));
  EXPECT_EQ(r.lines.output[2], QStringLiteral("$TapeOffset\r"));
  // A list whose only tag holds no timecode has no offset at all.
  EXPECT_FALSE(readList(QStringLiteral("$TapeOffset = none"), rateOf(25.0)).tapeOffset.has_value());
}
