#include "engine/conform/conform_count.h"

#include "engine/convert/list_access.h"
#include "engine/memory.h"
#include "engine/reader/subtitle_line.h"
#include "engine/timecode/timecode.h"

namespace conform {

std::uint64_t conformCount(std::uint64_t readCount, const convert::ConversionSettings& s,
                           qint32 readNumString) {
  return convert::sourceCount(readCount, readNumString, s);
}

std::uint64_t conformCount(std::uint64_t readCount, rates::FrameRate sourceRate, bool offsetApplied,
                           std::uint64_t offset) {
  return conformCount(readCount,
                      convert::ConversionSettings{sourceRate, sourceRate, offsetApplied, offset});
}

void conformListLines(const convert::ConversionArrays& a, qint64 lastLineIndex,
                      const convert::ConversionSettings& s, void (*yield)()) {
  using convert::lineElement;
  using convert::lineIndex;
  const bool labels = convert::keepsLabels(s);
  for (qint64 i = 0; i <= lastLineIndex; ++i) {
    if (reader::isSubtitleLine(a.trimmed.view(lineIndex(a.trimmed, i)))) {
      const std::uint64_t in = lineElement(a.inCount, i);
      const std::uint64_t out = lineElement(a.outCount, i);
      const qint32 inLabel = convert::readLabelElement(a.inLabelNumber, i);
      const qint32 outLabel = convert::readLabelElement(a.outLabelNumber, i);
      lineElement(a.resultInCount, i) =
          labels ? convert::keptLabel(in, inLabel, s).count : conformCount(in, s, inLabel);
      lineElement(a.resultOutCount, i) =
          labels ? convert::keptLabel(out, outLabel, s).count : conformCount(out, s, outLabel);
    }
    if (yield) yield();
  }

  // Every line gets texts; only those of subtitle lines are ever shown.
  a.resultInText.reserveStore(11 * a.resultInText.size());
  a.resultOutText.reserveStore(11 * a.resultOutText.size());
  memory::PageWarmer warmer;  // the new texts' fresh room, faulted in ahead of them
  warmer.start({a.resultInText.storeRoom(), a.resultOutText.storeRoom()});
  for (qint64 i = 0; i <= lastLineIndex; ++i) {
    if (labels && reader::isSubtitleLine(a.trimmed.view(lineIndex(a.trimmed, i)))) {
      timecode::writeLabelText(a.resultInText, lineIndex(a.resultInText, i),
                               convert::keptLabel(lineElement(a.inCount, i),
                                                  convert::readLabelElement(a.inLabelNumber, i), s)
                                   .fields);
      timecode::writeLabelText(a.resultOutText, lineIndex(a.resultOutText, i),
                               convert::keptLabel(lineElement(a.outCount, i),
                                                  convert::readLabelElement(a.outLabelNumber, i), s)
                                   .fields);
    } else {
      // A list conformed again keeps its text buffers.
      timecode::writeLabelText(a.resultInText, lineIndex(a.resultInText, i),
                               lineElement(a.resultInCount, i), s.targetRate);
      timecode::writeLabelText(a.resultOutText, lineIndex(a.resultOutText, i),
                               lineElement(a.resultOutCount, i), s.targetRate);
    }
    if (yield) yield();
  }
}

}  // namespace conform
