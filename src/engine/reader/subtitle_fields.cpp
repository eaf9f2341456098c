#include "engine/reader/subtitle_fields.h"

#include <QStringView>
#include <algorithm>

#include "engine/reader/subtitle_line.h"
#include "engine/text/text.h"
#include "engine/timecode/timecode.h"

namespace reader {

SubtitleFieldViews readSubtitleFieldViews(QStringView line, rates::FrameRate sourceRate) {
  SubtitleFieldViews f;
  const TimecodePair p = readTimecodePair(line, sourceRate);
  const QStringView l = p.line;
  f.verdict = p.verdict;
  f.timecodePair = p.verdict == SubtitleVerdict::Rebuilt;
  f.notTimecode = p.notTimecode;
  f.skippedLabel = p.skippedLabel();

  if (p.first >= 0) f.tcIn = text::trim(l.first(p.first));
  if (p.second >= 0) f.tcOut = text::trim(l.sliced(p.first + 1, p.second - p.first - 1));
  if (f.timecodePair) {
    // The text starts right after the second comma, whatever the widths of
    // the two timecode fields.
    const QStringView rest = l.sliced(p.second + 1);
    if (text::isBlank(l[p.second - 1])) {
      // A layout with separators: one stands after the comma as before it,
      // and every blank past it belongs to the text.
      f.text = !rest.isEmpty() && text::isBlank(rest[0]) ? rest.sliced(1) : rest;
    } else {
      f.text = text::trimStart(rest);
    }
  } else {
    // No pair of timecodes: the whole line is text, kept as it stands.
    f.text = line;
  }

  // A field that holds no timecode is read as none, never as another label.
  f.inLabelNumber = p.in.labelNumber();
  f.tcInFrames = timecode::countOfLabel(f.inLabelNumber, sourceRate);
  f.outLabelNumber = p.out.labelNumber();
  f.tcOutFrames = timecode::countOfLabel(f.outLabelNumber, sourceRate);
  return f;
}

}  // namespace reader
