#pragma once
// What a timecode field of a subtitle line holds: a timecode is four fields
// of one or two ASCII digits with a field mark (":", ";" or ".") between
// each two, blanks and tabs around it allowed. "1:00:00:00" is hour 1;
// "00:00:01.120" (a field of three digits) and "10:00" (two fields) are no
// timecodes, and neither is read as some other label.
#include <QStringView>
#include <QtGlobal>

#include "engine/rates/frame_rate.h"

namespace reader {

enum class TimecodeCheck {
  Timecode,    // four fields, each within its range at the source rate
  OutOfRange,  // four fields, one beyond its range (hours 24, minutes 60, frames at the rate)
  NoTimecode,  // anything else
};

struct TimecodeField {
  TimecodeCheck check = TimecodeCheck::NoTimecode;
  qint32 numString = 0;  // hhmmssff of the four fields; 0 for no timecode
};

TimecodeField readTimecodeField(QStringView field, rates::FrameRate sourceRate);

// Whether a field looks like a timecode that is not one as it stands: only
// digits and field marks once trimmed, with at least one digit.
bool isTimecodeLike(QStringView field);

}  // namespace reader
