#pragma once
// Convert and Conform on a list's lines: every subtitle line's read counts,
// reduced to their time of day at the source rate (moved by the tape offset
// first when it is applied), rescaled exactly to the target rate (Convert)
// or kept (Conform), and labelled at the target rate. The steps of one
// timecode are in conversion_steps.h.
#include <cstdint>

#include "engine/model/list_lines.h"
#include "engine/rates/frame_rate.h"

namespace convert {

struct ConversionSettings {
  rates::FrameRate sourceRate;
  rates::FrameRate targetRate;
  bool offsetApplied = false;  // the tape-offset check box
  std::uint64_t offset = 0;    // tape offset in source frames (or its day complement)
  // The label the offset field shows (hhmmssff), -1 when not known. At a
  // 23.98 source labels are added, not counts, and one 23.98 count may
  // stand for two labels: this names the one the offset stands for.
  qint32 offsetLabelNumber = -1;
};

// How Convert and Conform differ: Convert rescales every count by the two
// rates' factor; Conform keeps the counts and only labels them at the target
// rate. Both move a count by the offset first and keep 23.98 labels to 23.98.
enum class Retiming { Rescale, KeepCounts };

// The Convert or Conform operation on lines 0..lastLineIndex: first the
// result counts of every subtitle line, then their timecode texts at the
// target rate. It reads trimmed, inCount, outCount and the labels as read
// (where one is missing, the 23.98 to 23.98 road takes the label of the read
// count) and writes resultInCount, resultOutCount, resultInText and
// resultOutText of subtitle lines only; other lines keep their result counts
// and texts, which nothing writes out. yield (when set) is called after each
// line of each pass. An index past the end of a column throws
// std::out_of_range once the lines before it are done.
void retimeListLines(model::ListLines& lines, qint64 lastLineIndex, const ConversionSettings& s,
                     Retiming retiming, void (*yield)() = nullptr);

// The Convert operation: retimeListLines with Retiming::Rescale.
inline void convertListLines(model::ListLines& lines, qint64 lastLineIndex,
                             const ConversionSettings& s, void (*yield)() = nullptr) {
  retimeListLines(lines, lastLineIndex, s, Retiming::Rescale, yield);
}

// The Conform operation: retimeListLines with Retiming::KeepCounts.
inline void conformListLines(model::ListLines& lines, qint64 lastLineIndex,
                             const ConversionSettings& s, void (*yield)() = nullptr) {
  retimeListLines(lines, lastLineIndex, s, Retiming::KeepCounts, yield);
}

}  // namespace convert
