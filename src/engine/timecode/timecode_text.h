#pragma once
// The one reading of a timecode text, for the three places a timecode is
// written by hand: a subtitle line's TC In and TC Out fields, the value of a
// "$TapeOffset" tag and the text typed into the offset field.
//
// A timecode is four fields of one or two ASCII digits with ':', ';' or '.'
// between each two (the marks need not match the rate), blanks and tabs
// around it allowed: "01:00:00:00", "1:0:0:0" and "01.00.00.00" are the same
// label. Hours run 0..23, minutes and seconds 0..59, frames below the labels
// a second of the rate. At 29.97 and 59.94 a label that drop-frame counting
// skips (00:01:00;00) is read as the next one that exists (00:01:00;02), and
// the reading says so: such a list was most likely made at 30 or 60.
//
// What each road takes besides:
//   subtitle line  four fields only. Anything else is kept as read.
//   tag            four fields, or one to eight digits without marks, paired
//                  from the right ("1000000" is 01:00:00:00). Anything else
//                  sets no offset.
//   offset field   four fields, or fewer read from the frames upward ("10:00"
//                  is 00:00:10:00), or one to eight digits without marks
//                  paired from the right. The field brings a label out of
//                  range into range itself and reads any other text by its
//                  digits (tapeoffset::parseOffsetText).
// A text that is a timecode but for blanks between its digits and marks
// ("00 : 00 : 05 : 00") or a sign ("-00:00:01:00") is no timecode on any
// road; the reading names it so that it can be reported.
#include <QStringView>

#include "engine/rates/frame_rate.h"
#include "engine/timecode/timecode.h"

namespace timecode {

// The marks that may stand between a timecode's fields: ':', ';' and '.'.
// Every reading of a typed or read timecode asks this one test.
constexpr bool isFieldMark(char16_t c) { return c == u':' || c == u';' || c == u'.'; }
constexpr bool isFieldMark(QChar c) { return isFieldMark(c.unicode()); }

enum class TextRoad { SubtitleLine, TapeOffsetTag, OffsetField };

enum class TextVerdict {
  Label,         // a label of the rate (see skippedLabel)
  OutOfRange,    // in a form the road takes, a field beyond its range at the rate
  NotTimecode,   // digits and marks in no form the road takes ("10:00" on a line, "00:00:01.120")
  BlanksInside,  // digits and marks with blanks between them ("00 : 00 : 05 : 00")
  Signed,        // digits and marks with a sign ("-00:00:01:00")
  Text,          // no timecode at all: empty, or words ("12 monkeys")
};

struct TimecodeReading {
  TextVerdict verdict = TextVerdict::Text;
  // The label read: for Label and OutOfRange the fields as written (two
  // digits each at most), a skipped drop-frame label already moved to the
  // next that exists; zero otherwise.
  Fields fields;
  bool skippedLabel = false;  // a drop-frame label the rate does not have, read as the next
  bool isLabel() const { return verdict == TextVerdict::Label; }
  // Digits and marks, perhaps with blanks or a sign: a timecode meant, if
  // not one as it stands.
  bool looksLikeTimecode() const { return verdict != TextVerdict::Text; }
  qint32 labelNumber() const { return buildLabelNumber(fields); }
};

TimecodeReading readTimecodeText(QStringView text, rates::FrameRate rate, TextRoad road);

}  // namespace timecode
