#pragma once
// The line columns of a list: one element per line, indexes
// 0..lastLineIndex. The reader fills them, the list state holds them, Convert
// and Conform write their result columns and the writer reads them. Copies
// share their data until one of them changes.
#include <QList>
#include <cstdint>

#include "engine/model/text_column.h"

namespace model {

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
};

}  // namespace model
