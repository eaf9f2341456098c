#pragma once
// One line read alone by the list reader: what readList makes of a list of
// that line only.
#include <QString>
#include <cstdint>
#include <optional>

#include "engine/reader/list_reader.h"
#include "engine/text/text.h"
#include "support/rate_of.h"
#include "support/subtitle_fields.h"

namespace reader {

struct LineAlone {
  QString trimmed;  // without leading blanks and tabs
  QString out;      // the output line, ending in CR
  LineKinds kinds;
  std::optional<TapeOffsetTag> tapeOffset;
  // The fields of a subtitle line; null and 0 for any other line.
  QString tcIn, tcOut, text;
  qint32 inLabelNumber = 0, outLabelNumber = 0;
  std::uint64_t tcInFrames = 0, tcOutFrames = 0;
};

inline LineAlone readLineAlone(const QString& line, double sourceRate) {
  const ReadResult r = readList(line, rateOf(sourceRate));
  LineAlone one;
  one.trimmed = r.lines.trimmed.at(0);
  one.out = r.lines.output.at(0);
  one.kinds = classifyLine(text::trimStart(line));
  one.tapeOffset = r.tapeOffset;
  // The list reader keeps no timecode texts: the fields of the line, read
  // alone, give them.
  if (one.kinds.subtitle) {
    const support::SubtitleFields f = support::readSubtitleFields(one.trimmed, rateOf(sourceRate));
    one.tcIn = f.tcIn;
    one.tcOut = f.tcOut;
  }
  one.text = r.lines.subtitleText.at(0);
  one.inLabelNumber = r.lines.inLabelNumber.at(0);
  one.outLabelNumber = r.lines.outLabelNumber.at(0);
  one.tcInFrames = r.lines.inCount.at(0);
  one.tcOutFrames = r.lines.outCount.at(0);
  return one;
}

}  // namespace reader
