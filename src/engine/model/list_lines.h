#pragma once
// The line columns of a list: one element per line, indexes
// 0..lastLineIndex. The reader fills them, the list state holds them, Convert
// and Conform write their result columns and the writer reads them. Copies
// share their data until one of them changes.
#include <QList>
#include <cstdint>

#include "engine/model/text_column.h"

namespace model {

// What the reader found a line to be, as far as the writer writes it
// otherwise than its output text. The writer asks this; it never reads a
// line a second time.
enum class LineKind : quint8 {
  Other,             // written as its output text
  Subtitle,          // a pair of timecodes in range: rebuilt with the result timecodes
  KeptNoTimecodes,   // a subtitle line without a field like a timecode: written as read
  KeptNotTimecodes,  // fields like timecodes that are none as they stand: written as read, counted
  KeptOutOfRange,    // a pair of timecodes, a field out of range: written as read, counted
  TapeOffsetSet,     // a "$TapeOffset" tag whose timecode set the offset
  TapeOffsetFlag,    // a "$TapeOffset" tag of flag form ("true" or "false" in it)
};

// Fields that only subtitle lines have are null or 0 elsewhere. The texts
// are mostly slices of the list text (see TextColumn).
struct ListLines {
  TextColumn trimmed;           // the line without leading blanks and tabs
  TextColumn output;            // the line as written when it is not rebuilt, ending in CR
  TextColumn subtitleText;      // the text of a subtitle line
  QList<qint32> inLabelNumber;  // the timecodes as read, as hhmmssff
  QList<qint32> outLabelNumber;
  QList<std::uint64_t> inCount;  // the timecodes as read, as counts at the source rate
  QList<std::uint64_t> outCount;
  QList<std::uint64_t> resultInCount;  // the result timecodes as counts at the target rate
  QList<std::uint64_t> resultOutCount;
  TextColumn resultInText;  // the result timecodes as text
  TextColumn resultOutText;
  QList<LineKind> kind;  // what the reader found each line to be
};

}  // namespace model
