#include "engine/offset/tape_offset.h"

#include <QtCore/qnamespace.h>

#include <algorithm>

#include "engine/text/text.h"
#include "engine/timecode/timecode.h"
#include "engine/timecode/timecode_text.h"

namespace tapeoffset {

namespace {

// The number a two-character piece reads as; never negative (a timecode
// has no sign). Plain digits are by far the common case.
qint32 pieceValue(QStringView piece) {
  if (piece.size() == 2 && text::isDigit(piece[0]) && text::isDigit(piece[1]))
    return (piece[0].unicode() - '0') * 10 + (piece[1].unicode() - '0');
  return std::max(0, text::toInt32Sat(text::leadingNumber(piece.toString())));
}

// The fields of a 23.98 label index, 24 labels a second.
OffsetTimecode fieldsOfLabelIndex(std::uint64_t index) {
  return offsetOfLabelNumber(timecode::ntsc2398::labelNumberOfLabelIndex(index));
}

// The label index the 23.98 offset field shows for `count`: the shown label
// when it is that count's, else the label of the count.
std::uint64_t shownLabelIndex(std::uint64_t count, qint32 shownLabelNumber) {
  if (shownLabelNumber >= 0) {
    const std::uint64_t index = timecode::ntsc2398::labelIndex(shownLabelNumber);
    if (index < timecode::ntsc2398::kLabelsPerDay &&
        timecode::ntsc2398::countOfLabelIndex(index) == count)
      return index;
  }
  return timecode::ntsc2398::labelIndexOfCount(count);
}

}  // namespace

OffsetTimecode offsetOfLabelNumber(qint32 labelNumber) {
  OffsetTimecode t;
  const timecode::Fields f = timecode::splitLabelNumber(labelNumber);
  t.hh = f.hh;
  t.mm = f.mm;
  t.ss = f.ss;
  t.ff = f.ff;
  t.labelNumber = labelNumber;
  return t;
}

std::uint64_t countOfOffsetFields(const OffsetTimecode& fields, rates::FrameRate rate) {
  // The offset is counted as the list's own timecodes are.
  return timecode::countOfLabel(
      timecode::buildLabelNumber(fields.hh, fields.mm, fields.ss, fields.ff), rate);
}

namespace {

// The old reading of the field, by its digits alone: the marks dropped, 1 to
// 7 digits padded with zeros in front to 8, then two-character pieces (hours
// 1-2, minutes 3-4, seconds 5-6, frames the last two).
OffsetTimecode fieldsByDigits(const QString& typed) {
  QString s = typed;
  s.removeIf([](QChar c) { return timecode::isFieldMark(c); });
  if (s.size() >= 1 && s.size() <= 7) s = QString(8 - s.size(), u'0') + s;

  // A piece past the end is empty.
  const QStringView v(s);
  const auto piece = [&v](qsizetype from) {
    return from < v.size() ? v.mid(from, 2) : QStringView();
  };
  OffsetTimecode t;
  t.ff = pieceValue(v.size() >= 2 ? v.right(2) : v);
  t.ss = pieceValue(piece(4));
  t.mm = pieceValue(piece(2));
  t.hh = pieceValue(piece(0));
  return t;
}

}  // namespace

OffsetEntry parseOffsetText(const QString& typed, rates::FrameRate rate) {
  OffsetEntry e;
  const timecode::TimecodeReading read =
      timecode::readTimecodeText(typed, rate, timecode::TextRoad::OffsetField);
  if (read.verdict == timecode::TextVerdict::Label ||
      read.verdict == timecode::TextVerdict::OutOfRange) {
    e.hh = read.fields.hh;
    e.mm = read.fields.mm;
    e.ss = read.fields.ss;
    e.ff = read.fields.ff;
  } else {
    static_cast<OffsetTimecode&>(e) = fieldsByDigits(typed);
  }

  if (e.ff > rate.largestFrame()) e.ff = rate.largestFrame();
  if (e.ss > 59) {
    e.ss -= 60;
    e.mm += 1;
  }
  if (e.mm > 59) {
    e.mm -= 60;
    e.hh += 1;
  }
  if (e.hh > 23) e.hh = 23;
  // A drop-frame label that the counting skips is taken, and shown, as the
  // next label that exists.
  const timecode::Fields label =
      timecode::existingDropFrameLabel({e.hh, e.mm, e.ss, e.ff}, rate.skippedLabels());
  e.ff = label.ff;

  e.labelNumber = timecode::buildLabelNumber(e.hh, e.mm, e.ss, e.ff);
  e.count = countOfOffsetFields(e, rate);
  return e;
}

OffsetEntry readOffsetText(const QString& typed, rates::FrameRate rate) {
  OffsetEntry e = parseOffsetText(typed, rate);
  e.text = timecode::formatTimecode(e.hh, e.mm, e.ss, e.ff, rate.isDropFrame());
  return e;
}

OffsetTimecode labelOffsetCount(std::uint64_t count, rates::FrameRate rate) {
  // At 23.98 the label whose count this is (the later of two that share it).
  const timecode::Label label = timecode::labelOfCount(count, rate);
  OffsetTimecode t;
  t.hh = label.hh;
  t.mm = label.mm;
  t.ss = label.ss;
  t.ff = label.ff;
  t.labelNumber = timecode::buildLabelNumber(label);
  return t;
}

OffsetTimecode formatOffsetCount(std::uint64_t count, rates::FrameRate rate) {
  OffsetTimecode t = labelOffsetCount(count, rate);
  t.text = timecode::formatTimecode(t.hh, t.mm, t.ss, t.ff, rate.isDropFrame());
  return t;
}

OffsetTimecode shownOffset(std::uint64_t count, qint32 shownLabelNumber, rates::FrameRate rate) {
  if (!rate.is2398()) return formatOffsetCount(count, rate);
  OffsetTimecode t = fieldsOfLabelIndex(shownLabelIndex(count, shownLabelNumber));
  t.text = timecode::formatTimecode(t.hh, t.mm, t.ss, t.ff, false);
  return t;
}

std::uint64_t deriveStoredOffset(std::uint64_t count, bool addOffset, bool checked,
                                 std::uint64_t limit) {
  if (addOffset || !checked) return count;
  const std::uint64_t day = limit + 1;  // 0 only for a limit of 2^64 - 1: then 2^64 is the day
  if (day == 0) return 0 - count;
  return day - count % day;
}

std::uint64_t offsetCountOfStored(std::uint64_t stored, bool addOffset, bool checked,
                                  std::uint64_t limit) {
  if (addOffset || !checked) return stored;
  const std::uint64_t day = limit + 1;
  if (day == 0) return 0 - stored;
  return (day - stored % day) % day;
}

FramesLabel framesLabel(std::uint64_t count, bool addOffset, const QString& unit) {
  const QString number = QString::number(count);
  // No offset is no offset in either mode: never "-0", never in red.
  if (addOffset || count == 0) return {QStringLiteral("= ") + number + unit, false};
  return {QStringLiteral("= -") + number + unit, true};
}

CommitResult commitOffset(const QString& typed, rates::FrameRate rate, bool addOffset, bool checked,
                          std::uint64_t limit) {
  CommitResult r;
  r.offset = readOffsetText(typed, rate);
  r.stored = deriveStoredOffset(r.offset.count, addOffset, checked, limit);
  r.label = framesLabel(r.offset.count, addOffset, QString::fromUtf16(kEntryUnit));
  return r;
}

StepResult stepOffset(std::uint64_t count, int direction, rates::FrameRate rate, bool addOffset,
                      bool checked, std::uint64_t limit, qint32 shownLabelNumber) {
  StepResult r;
  if (rate.is2398() && static_cast<std::int64_t>(count) >= 0 && count <= limit) {
    // The label steps, 24 a second, and the count follows it: one 23.98
    // count may stand for two labels, so the count itself cannot step.
    std::uint64_t index = shownLabelIndex(count, shownLabelNumber);
    if (direction < 0)
      index = index == 0 ? 0 : index - 1;
    else if (direction > 0 && index + 1 < timecode::ntsc2398::kLabelsPerDay)
      ++index;
    if (timecode::ntsc2398::countOfLabelIndex(index) > limit)
      index = timecode::ntsc2398::labelIndexOfCount(limit);
    r.offset = fieldsOfLabelIndex(index);
    r.offset.text =
        timecode::formatTimecode(r.offset.hh, r.offset.mm, r.offset.ss, r.offset.ff, false);
    r.count = timecode::ntsc2398::countOfLabelIndex(index);
  } else {
    std::uint64_t f = count + static_cast<std::uint64_t>(static_cast<std::int64_t>(direction));
    // No wrap in either direction: below 0 stays 0, beyond the day's last frame stays there.
    if (static_cast<std::int64_t>(f) < 0)
      f = 0;
    else if (f > limit)
      f = limit;
    r.count = f;
    r.offset = formatOffsetCount(f, rate);
  }
  const std::uint64_t f = r.count;
  r.stored = deriveStoredOffset(f, addOffset, checked, limit);
  r.label = framesLabel(f, addOffset, QString::fromUtf16(kStepUnit));
  return r;
}

KeyAction classifyOffsetKey(int key, const QString& text, Qt::KeyboardModifiers modifiers) {
  if (text.size() == 1 && isOffsetFieldChar(text[0])) return KeyAction::Pass;
  if (key == Qt::Key_Return || key == Qt::Key_Enter) return KeyAction::Commit;
  if (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) return KeyAction::Pass;
  const bool typesText = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
  return typesText ? KeyAction::Drop : KeyAction::Pass;
}

bool isOffsetFieldChar(QChar c) { return text::isDigit(c) || timecode::isFieldMark(c); }

}  // namespace tapeoffset
