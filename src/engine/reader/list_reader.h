#pragma once
// The list reader: a list text and its source rate in; every line's fields,
// the tape offset of the last timecode-form tag and a report of the lines
// kept as read out. It knows no window.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>

#include "engine/model/list_lines.h"
#include "engine/reader/read_report.h"
#include "engine/reader/subtitle_fields.h"
#include "engine/reader/tape_offset_tag.h"

namespace reader {

// The kinds a left-trimmed line belongs to; a line may be several at once,
// or of none.
struct LineKinds {
  bool comment = false;             // its first "//" begins within the first 24 characters
  bool tag = false;                 // begins with "$" and holds no "TapeOffset"
  bool tapeOffsetFlag = false;      // begins with "$", holds "TapeOffset" and "true" or "false"
  bool tapeOffsetTimecode = false;  // begins with "$", holds "TapeOffset" and no flag word
  bool subtitle = false;            // isSubtitleLine
};
LineKinds classifyLine(const QString& trimmedLine);
LineKinds classifyLine(QStringView trimmedLine);

// What the writer is to make of a line: from its kinds, the verdict on its
// pair of timecodes (a subtitle line's; ignored for any other) and whether
// its timecode-form "$TapeOffset" tag set the offset.
model::LineKind lineKindOf(const LineKinds& kinds, SubtitleVerdict verdict, bool tagSetOffset);

// "@ 25 fps", the source rate shown beside the list.
QString rateLabelText(rates::FrameRate rate);

// Whether line i is a progress step: every tenth index and each of the last
// ten.
bool isProgressStep(qint64 i, qint64 lastLineIndex);

struct ReadProgress {
  // Lines split: the bar's maximum becomes lastLineIndex, its value 0, the text
  // "Loading...".
  std::function<void(qint32 lastLineIndex)> linesSplit;
  // A progress step at line index: the bar's value becomes index + 1, the
  // text "Read line: " + index.
  std::function<void(qint32 index)> lineStep;
  // Once per line, after the line is read.
  std::function<void()> yieldPoint;
};

struct ReadResult {
  QString normalisedText;  // the list text of the state
  qint32 lastLineIndex = -1;
  // Each column with lastLineIndex + 1 elements; the texts are slices of
  // normalisedText wherever they can be.
  model::ListLines lines;
  std::optional<TapeOffsetTag> tapeOffset;  // the last tag with a timecode, if any
  LinesReport report;
};

// Reads a whole list; linear in the size of the text. Line ends as
// text/line_ends.h says: the characters 0, 1 and 2 are deleted first, then
// CR LF, a lone CR and a lone LF each end one line. A final line end ends the last line (it starts
// no empty one), so a list written with a line end after every line reads as the same lines; an
// empty text is one empty line. A text handed over unshared (moved in) is normalised in place.
ReadResult readList(QString text, rates::FrameRate sourceRate, const ReadProgress& progress = {});

}  // namespace reader
