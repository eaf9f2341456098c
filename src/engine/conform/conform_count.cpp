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

void conformListLines(const convert::ConversionArrays& a, qint64 maxZeilen,
                      const convert::ConversionSettings& s, void (*yield)()) {
  using convert::lineElement;
  using convert::lineIndex;
  const bool labels = convert::keepsLabels(s);
  for (qint64 i = 0; i <= maxZeilen; ++i) {
    if (reader::isSubtitleLine(a.readZeilen.view(lineIndex(a.readZeilen, i)))) {
      const std::uint64_t in = lineElement(a.readTCInAsFrames, i);
      const std::uint64_t out = lineElement(a.readTCOutAsFrames, i);
      const qint32 inLabel = convert::readLabelElement(a.readTCInAsNumString, i);
      const qint32 outLabel = convert::readLabelElement(a.readTCOutAsNumString, i);
      lineElement(a.outTCInAsFrames, i) =
          labels ? convert::keptLabel(in, inLabel, s).count : conformCount(in, s, inLabel);
      lineElement(a.outTCOutAsFrames, i) =
          labels ? convert::keptLabel(out, outLabel, s).count : conformCount(out, s, outLabel);
    }
    if (yield) yield();
  }

  // Every line gets texts; only those of subtitle lines are ever shown.
  a.outTcIn.reserveStore(11 * a.outTcIn.size());
  a.outTcOut.reserveStore(11 * a.outTcOut.size());
  fw::PageWarmer warmer;  // the new texts' fresh room, faulted in ahead of them
  warmer.start({a.outTcIn.storeRoom(), a.outTcOut.storeRoom()});
  for (qint64 i = 0; i <= maxZeilen; ++i) {
    if (labels && reader::isSubtitleLine(a.readZeilen.view(lineIndex(a.readZeilen, i)))) {
      timecode::writeLabelText(
          a.outTcIn, lineIndex(a.outTcIn, i),
          convert::keptLabel(lineElement(a.readTCInAsFrames, i),
                             convert::readLabelElement(a.readTCInAsNumString, i), s)
              .fields);
      timecode::writeLabelText(
          a.outTcOut, lineIndex(a.outTcOut, i),
          convert::keptLabel(lineElement(a.readTCOutAsFrames, i),
                             convert::readLabelElement(a.readTCOutAsNumString, i), s)
              .fields);
    } else {
      // A list conformed again keeps its text buffers.
      timecode::writeLabelText(a.outTcIn, lineIndex(a.outTcIn, i),
                               lineElement(a.outTCInAsFrames, i), s.targetRate);
      timecode::writeLabelText(a.outTcOut, lineIndex(a.outTcOut, i),
                               lineElement(a.outTCOutAsFrames, i), s.targetRate);
    }
    if (yield) yield();
  }
}

}  // namespace conform
