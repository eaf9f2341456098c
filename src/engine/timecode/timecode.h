#pragma once
// Timecodes at every rate: label text, label numbers (hhmmssff as one
// qint32) and frame counts turned into each other. Pure functions.
#include <QString>
#include <QStringView>
#include <cstdint>

#include "engine/model/text_column.h"
#include "engine/rates/frame_rate.h"

namespace timecode {

using rates::FrameRate;

struct Fields {
  qint32 hh = 0, mm = 0, ss = 0, ff = 0;
};

// A label as printed: its fields (0..23, 0..59, 0..59, 0..labels a second
// - 1) and whether ';' stands before the frames.
struct Label : Fields {
  bool dropFrame = false;
};

// ---- Label numbers and text -------------------------------------------------

// A label number split (hours wrap at 24, other fields taken as they stand).
// A timecode has no sign: a negative label number gives four zero fields.
Fields splitLabelNumber(qint32 n);
// A label number built: the four fields each formatted "00", joined and read as a
// number (hh*1000000 + mm*10000 + ss*100 + ff for fields in 0..99). A result
// beyond the qint32 range saturates; a negative one becomes 0.
qint32 buildLabelNumber(qint32 hh, qint32 mm, qint32 ss, qint32 ff);
inline qint32 buildLabelNumber(const Fields& f) { return buildLabelNumber(f.hh, f.mm, f.ss, f.ff); }
// "hh:mm:ss:ff" (or with ';' before the frames when dropFrame), fields "00".
QString formatTimecode(qint32 hh, qint32 mm, qint32 ss, qint32 ff, bool dropFrame);

// The label that a drop-frame label names: itself, or, where drop-frame
// counting skips it (frames below `skipped` at second 00 of a minute not
// divisible by ten), the next label that exists, frames `skipped` (00:01:00;00
// names 00:01:00;02 at 29.97). The fields are taken as they stand; with
// `skipped` 0 every label is its own.
Fields existingDropFrameLabel(Fields f, qint32 skipped);

// ---- Label to count ---------------------------------------------------------

// The count of a label at a rate, one rule for a list's subtitle timecodes,
// its "$TapeOffset" tag and the offset field: nominal at 24, 25, 30, 50 and
// 60 (hours wrap at 24); the actual frame number at 29.97 and 59.94 (a label
// the counting skips counts as the next label that exists); at 23.98 the
// label's seconds x 23976 / 1000, cut to a whole frame, plus its frames, in
// exact integers (00:10:25:00 counts 14985). A negative label number counts as
// 00:00:00:00.
std::uint64_t countOfLabel(qint32 labelNumber, FrameRate rate);

// ---- Count to label ---------------------------------------------------------

// The label printed for a count at a rate. Hours wrap at 24 (a count is taken
// modulo one day); defined for every count. At 23.98 the label that reads
// back as the count (the later of two that share it), so every count of a
// day has its own label and the labels rise with the counts.
Label labelOfCount(std::uint64_t count, FrameRate rate);

// The 11-character text of a label, "hh:mm:ss:ff" or "hh:mm:ss;ff", written
// into element i of a column of texts; a text of at least 11 characters in
// the column's store is written over, so a list converted again needs no new
// room.
void writeLabelText(model::TextColumn& column, qsizetype i, const Label& label);
inline void writeLabelText(model::TextColumn& column, qsizetype i, std::uint64_t count,
                           FrameRate rate) {
  writeLabelText(column, i, labelOfCount(count, rate));
}

// ---- 23.98 labels -----------------------------------------------------------

// A 23.98 label names 24 frames a second, but its count is its seconds x
// 23976 / 1000, cut to a whole frame, plus its frames: now and then a
// second's last label and the next second's first share one count. Where a
// label must come back unchanged (the same rate, the tape-offset field, a
// line moved by the offset) the labels themselves are counted, 24 a second,
// by their label index; a count is printed as the label that counts to it,
// the later of two that share it.
namespace ntsc2398 {

// Labels of a day at 24 a second: 00:00:00:00 to 23:59:59:23.
inline constexpr std::uint64_t kLabelsPerDay = FrameRate(FrameRate::Ntsc2398).labelsPerDay();
// The count of 24:00:00:00, one more than the count of 23:59:59:23: the day
// a 23.98 count is reduced by.
inline constexpr std::uint64_t kCountsPerDay = FrameRate(FrameRate::Ntsc2398).dayLength();

// The label index of a label number (hhmmssff): hh*86400 + mm*1440 + ss*24 +
// ff, the fields as they stand (a frames field above 23 carries on).
std::uint64_t labelIndex(qint32 labelNumber);
// The label number of a label index, taken modulo one day of labels.
qint32 labelNumberOfLabelIndex(std::uint64_t index);
// The count of a label index (modulo one day of labels), as the list reader
// counts the label.
std::uint64_t countOfLabelIndex(std::uint64_t index);
// The label index whose count is `count` (modulo kCountsPerDay). Where two
// labels share the count, the later one (a whole second) is taken.
std::uint64_t labelIndexOfCount(std::uint64_t count);

// The tape offset in labels at 24 a second, within one day of labels, from
// the value stored for it (its count, or that count's day complement while
// it is subtracted) and the label the field shows. When the label's count
// is neither, the stored value is taken as an added count.
std::uint64_t offsetLabels(std::uint64_t stored, qint32 shownLabelNumber);

}  // namespace ntsc2398

}  // namespace timecode
