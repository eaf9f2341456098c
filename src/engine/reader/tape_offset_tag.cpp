#include "engine/reader/tape_offset_tag.h"

#include "engine/text/text.h"
#include "engine/timecode/timecode_text.h"

namespace reader {

namespace {

// What a tag's value may hold for the one reading to judge it: digits,
// field marks, blanks and tabs (a sign is taken only before the first digit).
bool isValueChar(QChar c) {
  return text::isDigit(c) || timecode::isFieldMark(c) || text::isBlank(c);
}

}  // namespace

std::optional<QString> tapeOffsetValue(QStringView line) {
  static const QString word = QStringLiteral("TapeOffset");
  // The name is matched ignoring letter case, as the reader finds the tag.
  const qsizetype at = line.indexOf(word, 0, Qt::CaseInsensitive);
  if (at < 0) return std::nullopt;
  qsizetype begin = at + word.size();
  while (begin < line.size() && !text::isDigit(line[begin])) ++begin;
  if (begin == line.size()) return std::nullopt;
  // A sign before the digits is part of the value, so that it is seen.
  if (begin > 0 && (line[begin - 1] == u'-' || line[begin - 1] == u'+')) --begin;
  qsizetype end = begin + 1;
  while (end < line.size() && isValueChar(line[end])) ++end;
  // The value starts with its sign or first digit: only its end can be blank.
  return text::trim(line.sliced(begin, end - begin)).toString();
}

std::optional<TapeOffsetTag> readTapeOffsetTag(const QString& line, rates::FrameRate sourceRate) {
  const std::optional<QString> value = tapeOffsetValue(line);
  if (!value) return std::nullopt;
  const timecode::TimecodeReading read =
      timecode::readTimecodeText(*value, sourceRate, timecode::TextRoad::TapeOffsetTag);
  if (!read.isLabel()) return std::nullopt;

  TapeOffsetTag tag;
  tag.labelNumber = read.labelNumber();
  // Counted as the list's own timecodes and the offset field count a label.
  tag.frames = timecode::countOfLabel(tag.labelNumber, sourceRate);
  tag.skippedLabel = read.skippedLabel;
  const timecode::Fields& f = read.fields;
  tag.text = timecode::formatTimecode(f.hh, f.mm, f.ss, f.ff, sourceRate.isDropFrame());
  tag.outLine = QStringLiteral("$TapeOffset = ") + tag.text + QChar(u'\r');
  return tag;
}

}  // namespace reader
