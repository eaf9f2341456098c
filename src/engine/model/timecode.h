#pragma once
// Timecode arithmetic: timecode text <-> NumString (hhmmssff as one Int32)
// <-> frame counts at a rate. Pure functions.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace timecode {

struct Fields {
  qint32 hh = 0, mm = 0, ss = 0, ff = 0;
};

// NumString split (hours wrap at 24, other fields taken as they stand).
// A timecode has no sign: a negative NumString gives four zero fields.
Fields splitNumString(qint32 n);
// NumString build: the four fields each formatted "00", joined and read as a
// number (hh*1000000 + mm*10000 + ss*100 + ff for fields in 0..99). A result
// beyond the Int32 range saturates; a negative one becomes 0.
qint32 buildNumString(qint32 hh, qint32 mm, qint32 ss, qint32 ff);
// Timecode text parse: the field marks ':', ';' and '.' deleted, the leading
// number taken, clamped to 0..99999999 (a timecode has no sign and at most
// eight digits).
qint32 parseNumString(const QString& text);
qint32 parseNumString(QStringView text);
// Whether a field of a list holds a timecode: with the blanks and tabs around
// it removed, ASCII digits and the field marks only, at least one digit. Short
// forms ("1", "10:00") count; anything else in the field (a word, a sign, a
// blank between the digits) makes it text, which must not be rewritten.
bool isTimecodeText(QStringView field);
// "hh:mm:ss:ff" (or with ';' before the frames when dropFrame), fields "00".
QString formatTimecode(qint32 hh, qint32 mm, qint32 ss, qint32 ff, bool dropFrame);

// The label that a drop-frame label names: itself, or, where drop-frame
// counting skips it (frames below `skipped` at second 00 of a minute not
// divisible by ten), the next label that exists, frames `skipped` (00:01:00;00
// names 00:01:00;02 at 29.97). The fields are taken as they stand; with
// `skipped` 0 every label is its own.
Fields existingDropFrameLabel(Fields f, qint32 skipped);

// The count of a label at a source rate, one rule for a list's subtitle
// timecodes, its "$TapeOffset" tag and the offset field: nominal at 24, 25,
// 50, 30 and 60; the actual frame number at 29.97 and 59.94 (a label the
// counting skips counts as the next label that exists); at 23.98 real time at
// 23.976 frames a second plus the frames (Module1::TC_2398_ToFrames). Never
// negative; nullopt for a rate that is none of the eight.
std::optional<std::uint64_t> countOfLabel(qint32 numString, double rate);

// Standard drop-frame labelling: actual frame number to drop-frame label
// count at 29.97 (d=2) or 59.94 (d=4). A negative frame number counts as 0;
// numbers past 2^62 (far beyond any day) count as 2^62, so the result never
// overflows.
std::int64_t dropFrameLabelCount2997(std::int64_t frame);
std::int64_t dropFrameLabelCount5994(std::int64_t frame);

}  // namespace timecode

namespace Module1 {

// NumString to frame count at the named source rate. A negative NumString
// counts as 00:00:00:00, so no count is negative; hours wrap at 24.
// 2997/5994: drop-frame label to actual frame number; a label the counting
// skips gives the frame of the next label that exists.
// 2398: real time at 23.976 frames a second plus the label's frames, a whole
// number held in a Double.
// 3000/6000: a non-drop 30 (60) label, read as a frame number at 29.97
// (59.94), to the drop-frame label count of that frame.
qint32 TC_2400_ToFrames(qint32 numString);
qint32 TC_2500_ToFrames(qint32 numString);
qint32 TC_5000_ToFrames(qint32 numString);
qint32 TC_2997_ToFrames(qint32 numString);
qint32 TC_5994_ToFrames(qint32 numString);
double TC_2398_ToFrames(qint32 numString);
qint32 TC_3000_ToFrames(qint32 numString);
qint32 TC_6000_ToFrames(qint32 numString);
// Frame number at 29.97 (59.94) to the NumString of its drop-frame label;
// a negative frame number labels as frame 0.
qint32 FramesToTC_2997(qint32 frame);
qint32 FramesToTC_5994(qint32 frame);

}  // namespace Module1
