// A label counts the same wherever the user writes it: as a subtitle
// timecode of a list, in its "$TapeOffset" tag, or typed into the offset
// field.
#include <gtest/gtest.h>

#include <string>

#include "engine/offset/tape_offset.h"
#include "engine/rates/frame_rate.h"
#include "engine/reader/list_reader.h"
#include "engine/reader/subtitle_fields.h"
#include "engine/reader/tape_offset_tag.h"
#include "engine/timecode/timecode.h"
#include "support/label_number_text.h"
#include "support/rate_of.h"

namespace {

struct Counted {
  std::uint64_t line, tag, field;
  QString tagText, fieldText;
};

// The label read three ways at a source rate; the list holds the tag and
// one subtitle line with the label as its TC In.
Counted countThreeWays(const QString& label, double decimal) {
  const rates::FrameRate rate = rateOf(decimal);
  const reader::ReadResult r =
      reader::readList(QStringLiteral("$TapeOffset = ") + label + QStringLiteral("\r") + label +
                           QStringLiteral(" , 23:00:00:00 , a\r"),
                       rate);
  Counted c;
  c.line = r.lines.inCount.value(1);
  c.tag = r.tapeOffset ? r.tapeOffset->frames : ~0ULL;
  c.tagText = r.tapeOffset ? r.tapeOffset->text : QString();
  const tapeoffset::CommitResult entry =
      tapeoffset::commitOffset(label, rate, true, true, rate.dayLimit());
  c.field = entry.offset.count;
  c.fieldText = entry.offset.text;
  return c;
}

// At 23.98 the tag once summed its fields in another order and counted
// these labels one frame short.
TEST(LabelCountAgreement, At2398TagFieldAndLineAgree) {
  for (const char* label : {"02:55:00:00", "05:43:45:00", "08:55:25:00"}) {
    SCOPED_TRACE(label);
    const Counted c = countThreeWays(QString::fromLatin1(label), 23.98);
    EXPECT_EQ(c.tag, c.line);
    EXPECT_EQ(c.field, c.line);
  }
  EXPECT_EQ(countThreeWays(QStringLiteral("02:55:00:00"), 23.98).line, 251748u);

  // Every whole second of a day.
  int differ = 0;
  for (int second = 0; second < 86400; ++second) {
    const QString label = QStringLiteral("%1:%2:%3:00")
                              .arg(second / 3600, 2, 10, QChar(u'0'))
                              .arg(second / 60 % 60, 2, 10, QChar(u'0'))
                              .arg(second % 60, 2, 10, QChar(u'0'));
    const std::optional<reader::TapeOffsetTag> tag =
        reader::readTapeOffsetTag(QStringLiteral("$TapeOffset = ") + label, rateOf(23.98));
    const std::uint64_t line =
        timecode::countOfLabel(support::labelNumberOfText(label), rateOf(23.98));
    const std::uint64_t field = tapeoffset::readOffsetText(label, rateOf(23.98)).count;
    if ((!tag || tag->frames != line || field != line) && ++differ <= 5)
      ADD_FAILURE() << label.toStdString() << ": line " << line << ", tag "
                    << (tag ? std::to_string(tag->frames) : "none") << ", field " << field;
  }
}

// A drop-frame label that the counting skips (frames 00 and 01 at 29.97, 00
// to 03 at 59.94, second 00 of a minute not divisible by ten) is read as the
// next label that exists, in a list line, a tag and the offset field, and
// the tag and the field show that label.
TEST(LabelCountAgreement, SkippedDropFrameLabelsNameTheNextLabel) {
  struct Case {
    double rate;
    const char* label;
    const char* shown;
    std::uint64_t count;
  };
  const Case cases[] = {
      {29.97, "00:01:00;00", "00:01:00;02", 1800},
      {29.97, "00:01:00;01", "00:01:00;02", 1800},
      {29.97, "10:59:00;00", "10:59:00;02", 1185014},
      {29.97, "00:10:00;00", "00:10:00;00", 17982},  // minute ten skips nothing
      {29.97, "00:01:01;00", "00:01:01;00", 1828},   // only second 00 skips
      {59.94, "00:01:00;00", "00:01:00;04", 3600},
      {59.94, "00:01:00;03", "00:01:00;04", 3600},
      {59.94, "00:20:00;02", "00:20:00;02", 2 * 35964 + 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " at " + std::to_string(c.rate));
    const Counted n = countThreeWays(QString::fromLatin1(c.label), c.rate);
    EXPECT_EQ(n.line, c.count);
    EXPECT_EQ(n.tag, c.count);
    EXPECT_EQ(n.field, c.count);
    EXPECT_EQ(n.tagText.toStdString(), c.shown);
    EXPECT_EQ(n.fieldText.toStdString(), c.shown);
  }
}

// An Out point written on a skipped label no longer lands before an In
// point on the last label of the minute before.
TEST(LabelCountAgreement, AnOutOnASkippedLabelStaysAfterTheInBeforeIt) {
  const reader::ReadResult r =
      reader::readList(QStringLiteral("00:00:59;29 , 00:01:00;00 , a\r"), rateOf(29.97));
  ASSERT_GE(r.lines.inCount.size(), 1);
  EXPECT_EQ(r.lines.inCount[0], 1799u);
  EXPECT_EQ(r.lines.outCount[0], 1800u);
}

}  // namespace
