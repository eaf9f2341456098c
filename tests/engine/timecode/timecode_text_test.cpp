// One timecode text read as a subtitle line's fields, as a "$TapeOffset"
// tag's value and typed into the offset field: each road takes it as the
// same label, or says it did not.
#include "engine/timecode/timecode_text.h"

#include <gtest/gtest.h>

#include "engine/offset/tape_offset.h"
#include "engine/reader/list_reader.h"
#include "support/label_text.h"
#include "support/offset_field_text.h"
#include "support/qstring_print.h"
#include "support/rate_of.h"

namespace {

// What a subtitle line with the text in both fields became: the label read,
// " skipped" where the rate lacks the label written, or the kind it was kept
// as read for.
QString asLine(const QString& tc, rates::FrameRate rate) {
  const reader::ReadResult r = reader::readList(tc + u',' + tc + QStringLiteral(",x"), rate);
  const reader::LinesReport& l = r.report;
  if (l.blanksInside) return QStringLiteral("kept: blanks");
  if (l.signedFields) return QStringLiteral("kept: sign");
  if (l.outOfRange) return QStringLiteral("kept: out of range");
  if (l.notTimecodes) return QStringLiteral("kept: no timecode");
  if (l.noSubtitleLine) return QStringLiteral("text");
  const QString label = support::labelText(r.lines.inCount[0], rate);
  EXPECT_EQ(r.lines.outCount[0], r.lines.inCount[0]);
  return l.skippedLabels == 1 ? label + QStringLiteral(" skipped") : label;
}

// The offset a tag with the text set, or "no offset" when it set none and
// the reader said so.
QString asTag(const QString& tc, rates::FrameRate rate) {
  const reader::ReadResult r = reader::readList(QStringLiteral("$TapeOffset = ") + tc, rate);
  if (!r.tapeOffset) {
    EXPECT_EQ(r.report.offsetTagsNotSet, 1) << tc;
    EXPECT_EQ(r.report.firstOffsetTagNotSet, 1) << tc;
    return QStringLiteral("no offset");
  }
  EXPECT_EQ(r.report.offsetTagsNotSet, 0) << tc;
  EXPECT_EQ(r.tapeOffset->frames, timecode::countOfLabel(r.tapeOffset->labelNumber, rate));
  return r.report.skippedLabels == 1 ? r.tapeOffset->text + QStringLiteral(" skipped")
                                     : r.tapeOffset->text;
}

// The offset the field shows after the text was typed; "refused" for a text
// no road into the field lets in.
QString asField(const QString& tc, rates::FrameRate rate) {
  if (!support::isAcceptableOffsetText(tc)) return QStringLiteral("refused");
  return tapeoffset::readOffsetText(tc, rate).text;
}

TEST(TimecodeText, OneTextReadOnEveryRoad) {
  const struct {
    const char* text;
    double rate;
    const char* line;
    const char* tag;
    const char* field;
  } cases[] = {
      {"01:00:00:00", 25, "01:00:00:00", "01:00:00:00", "01:00:00:00"},
      {"1:0:0:0", 25, "01:00:00:00", "01:00:00:00", "01:00:00:00"},
      {"0:1:0:0", 25, "00:01:00:00", "00:01:00:00", "00:01:00:00"},
      {" \t0:0:1:2\t", 25, "00:00:01:02", "00:00:01:02", "refused"},
      {"01.00.00.00", 25, "01:00:00:00", "01:00:00:00", "01:00:00:00"},
      {"01:00:00;00", 25, "01:00:00:00", "01:00:00:00", "01:00:00:00"},
      {"23:59:59:24", 25, "23:59:59:24", "23:59:59:24", "23:59:59:24"},
      {"00:00:00:59", 59.94, "00:00:00;59", "00:00:00;59", "00:00:00;59"},
      // Blanks and signs inside are no timecode anywhere.
      {"00 : 00 : 05 : 00", 25, "kept: blanks", "no offset", "refused"},
      {"01:00:00 :00", 25, "kept: blanks", "no offset", "refused"},
      {"-00:00:01:00", 25, "kept: sign", "no offset", "refused"},
      {"-01:00:00:00", 29.97, "kept: sign", "no offset", "refused"},
      {"+00:00:01:00", 25, "kept: sign", "no offset", "refused"},
      // Out of range: kept or no offset; the field brings it into range, as
      // it shows at once.
      {"24:00:00:00", 25, "kept: out of range", "no offset", "23:00:00:00"},
      {"25:61:61:30", 25, "kept: out of range", "no offset", "23:02:01:24"},
      {"00:60:00:00", 25, "kept: out of range", "no offset", "01:00:00:00"},
      {"00:00:00:25", 25, "kept: out of range", "no offset", "00:00:00:24"},
      {"00:00:00:24", 23.98, "kept: out of range", "no offset", "00:00:00:23"},
      {"00:00:00:30", 29.97, "kept: out of range", "no offset", "00:00:00;29"},
      // Fewer or more than four fields, digits without marks, wide fields.
      {"10:00:00", 25, "kept: no timecode", "no offset", "00:10:00:00"},
      {"10:00", 25, "kept: no timecode", "no offset", "00:00:10:00"},
      {"5", 25, "text", "00:00:00:05", "00:00:00:05"},
      {"1000000", 25, "kept: no timecode", "01:00:00:00", "01:00:00:00"},
      {"99999999", 25, "kept: no timecode", "no offset", "23:40:39:24"},
      {"1234567890", 25, "kept: no timecode", "no offset", "12:34:56:24"},
      {"1:00:00:00:00", 25, "kept: no timecode", "no offset", "refused"},
      {"00:00:01.120", 25, "kept: no timecode", "no offset", "refused"},
      {"01::00:00", 25, "kept: no timecode", "no offset", "00:01:00:00"},
      // Drop-frame labels the rate does not have are read as the next, and
      // said so; minutes divisible by ten keep theirs.
      {"00:01:00;00", 29.97, "00:01:00;02 skipped", "00:01:00;02 skipped", "00:01:00;02"},
      {"01:01:00:00", 29.97, "01:01:00;02 skipped", "01:01:00;02 skipped", "01:01:00;02"},
      {"00:01:00;03", 59.94, "00:01:00;04 skipped", "00:01:00;04 skipped", "00:01:00;04"},
      {"00:01:00;02", 29.97, "00:01:00;02", "00:01:00;02", "00:01:00;02"},
      {"00:10:00;00", 29.97, "00:10:00;00", "00:10:00;00", "00:10:00;00"},
      {"00:01:00:00", 30, "00:01:00:00", "00:01:00:00", "00:01:00:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " at " << c.rate);
    const QString text = QString::fromUtf8(c.text);
    const rates::FrameRate rate = rateOf(c.rate);
    EXPECT_EQ(asLine(text, rate).toStdString(), c.line);
    EXPECT_EQ(asTag(text, rate).toStdString(), c.tag);
    EXPECT_EQ(asField(text, rate).toStdString(), c.field);
  }
}

// Text that is no timecode at all stays text: not reported on a line.
TEST(TimecodeText, WordsAndNumbersApartAreText) {
  using timecode::TextVerdict;
  const struct {
    const char* text;
    TextVerdict verdict;
  } cases[] = {
      {"", TextVerdict::Text},
      {" \t", TextVerdict::Text},
      {"::", TextVerdict::Text},
      {"12 monkeys", TextVerdict::Text},
      {"1. Akt", TextVerdict::Text},
      {"12 3", TextVerdict::Text},
      {"1e3", TextVerdict::Text},
      {"10:00:00:00x", TextVerdict::Text},
      {"１０:00:00:00", TextVerdict::Text},
      {"10:00:00:00\u00A0", TextVerdict::Text},
      {"10:00 00:00", TextVerdict::BlanksInside},
      {"- 1", TextVerdict::Signed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    for (const auto road : {timecode::TextRoad::SubtitleLine, timecode::TextRoad::TapeOffsetTag,
                            timecode::TextRoad::OffsetField}) {
      const timecode::TimecodeReading r =
          timecode::readTimecodeText(QString::fromUtf8(c.text), rateOf(25), road);
      EXPECT_EQ(r.verdict, c.verdict);
      EXPECT_EQ(r.labelNumber(), 0);
    }
  }
  const reader::ReadResult r = reader::readList(
      QStringLiteral("12 monkeys, 3 apes, x\n10:00:00:00,10:00:01:00,a"), rateOf(25));
  EXPECT_TRUE(r.report.isClean());
}

}  // namespace
