#pragma once
// The fields of one subtitle line as owned texts: the reader's views copied,
// for tests and fuzz checks that keep a line's fields beyond the line.
#include <QLatin1StringView>
#include <QString>
#include <cstdint>

#include "engine/rates/frame_rate.h"
#include "engine/reader/subtitle_fields.h"

namespace support {

struct SubtitleFields {
  QString tcIn;               // before the first comma, trimmed
  QString tcOut;              // between the first and second comma, trimmed
  QString text;               // what follows the second comma
  bool timecodePair = false;  // two timecode fields: the line is rebuilt when written
  reader::SubtitleVerdict verdict = reader::SubtitleVerdict::KeptNoTimecodes;
  qint32 inLabelNumber = 0;  // the timecodes as hhmmssff
  qint32 outLabelNumber = 0;
  std::uint64_t tcInFrames = 0;  // the timecodes as counts at the source rate
  std::uint64_t tcOutFrames = 0;
};

// The fields of a left-trimmed subtitle line (one that passes
// isSubtitleLine). The text is what follows the second comma: where a blank
// or tab stands before that comma (the tab and blank layouts) only the one
// separator after it is dropped, so the text keeps its own leading blanks;
// where none does (the layout without separators) every leading blank and tab
// goes. A line without a pair of timecodes in range (readTimecodePair) is
// kept: its text is the whole line and it is written as read. A field that
// holds no timecode reads as 0.
inline SubtitleFields readSubtitleFields(const QString& line, rates::FrameRate sourceRate) {
  const reader::SubtitleFieldViews v = reader::readSubtitleFieldViews(line, sourceRate);
  SubtitleFields f;
  // A field that is there but empty reads as an empty text, one that is
  // missing as a null one, as the views say.
  const auto text = [](QStringView s) {
    return s.isNull() ? QString() : s.isEmpty() ? QString(QLatin1StringView("")) : s.toString();
  };
  f.tcIn = text(v.tcIn);
  f.tcOut = text(v.tcOut);
  f.text = text(v.text);
  f.timecodePair = v.timecodePair;
  f.verdict = v.verdict;
  f.inLabelNumber = v.inLabelNumber;
  f.outLabelNumber = v.outLabelNumber;
  f.tcInFrames = v.tcInFrames;
  f.tcOutFrames = v.tcOutFrames;
  return f;
}

}  // namespace support
