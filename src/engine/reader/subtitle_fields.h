#pragma once
// Reading the fields of one subtitle line: TC In, TC Out and the text, with
// both timecodes as label number and as frame count at the source rate.
#include <QString>
#include <QStringView>
#include <cstdint>

#include "engine/reader/subtitle_line.h"

namespace reader {

// The fields of a left-trimmed subtitle line (one that passes
// isSubtitleLine), the three texts as views into line (no copies). The text
// is what follows the second comma: where a blank or tab stands before that
// comma (the tab and blank layouts) only the one separator after it is
// dropped, so the text keeps its own leading blanks; where none does (the
// layout without separators) every leading blank and tab goes. A line
// without a pair of timecodes in range (readTimecodePair) is kept: its text
// is the whole line and it is written as read. A field that holds no
// timecode reads as 0.
struct SubtitleFieldViews {
  QStringView tcIn;
  QStringView tcOut;
  QStringView text;
  bool timecodePair = false;
  SubtitleVerdict verdict = SubtitleVerdict::KeptNoTimecodes;
  timecode::TextVerdict notTimecode = timecode::TextVerdict::NotTimecode;  // TimecodePair's
  bool skippedLabel = false;  // a drop-frame label the rate lacks, read as the next
  qint32 inLabelNumber = 0;
  qint32 outLabelNumber = 0;
  std::uint64_t tcInFrames = 0;
  std::uint64_t tcOutFrames = 0;
};
SubtitleFieldViews readSubtitleFieldViews(QStringView line, rates::FrameRate sourceRate);

}  // namespace reader
