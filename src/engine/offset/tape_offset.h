#pragma once
// The tape offset of the main window as pure functions: reading a typed
// offset, stepping it by one frame, the value stored for the conversion, the
// frames label, and which keys and characters the offset field accepts.
//
// Two numbers are kept apart throughout: the offset's count (the frames of
// the offset the field shows, at the source rate) and the stored value
// (offset.storedFrames, what the conversion adds). They differ
// only while subtracting with the offset applied: the stored value is then
// the day complement, so adding it subtracts the offset modulo one day.
#include <QtCore/qnamespace.h>

#include <QString>
#include <cstdint>

#include "engine/rates/frame_rate.h"

namespace tapeoffset {

// An offset as the field shows it.
struct OffsetTimecode {
  qint32 hh = 0, mm = 0, ss = 0, ff = 0;
  qint32 labelNumber = 0;  // hhmmssff
  QString text;            // "hh:mm:ss:ff", ';' before the frames at 29.97 and 59.94
};

// A typed offset, normalised, with its count at the source rate.
struct OffsetEntry : OffsetTimecode {
  std::uint64_t count = 0;
};

// Reads typed text as an offset at `rate`. A timecode in a form the field
// takes (timecode::readTimecodeText, the field's road: four fields of one or
// two digits, fewer read from the frames upward, or one to eight digits
// without marks paired from the right) gives its fields; any other text is
// read by its digits: the marks ':', ';' and '.' dropped, 1 to 7 digits
// padded with zeros in front to 8, two-character pieces (hours from the first
// two, minutes 3-4, seconds 5-6, frames the last two), a piece without a
// number 0. The fields are then brought into range, as the field has always
// done and shows at once: frames above the rate's largest frame are held to
// it; seconds and minutes carry once into the next field, hours stop at 23.
// At 29.97 and 59.94 a label that drop-frame counting skips is taken, and
// shown, as the next label that exists (00:01:00;00 as 00:01:00;02).
// Count: the list reader's count of the label (timecode::countOfLabel):
// nominal at 24, 25, 30, 50 and 60, at 23.98 real time at 23.976 frames a
// second plus the frames, the actual frame number of the drop-frame label at
// 29.97 and 59.94.
OffsetEntry readOffsetText(const QString& typed, rates::FrameRate rate);
// The same without the text (whose fields the label number already holds).
OffsetEntry parseOffsetText(const QString& typed, rates::FrameRate rate);
// The fields of a label held as its label number (hhmmssff), without the text.
OffsetTimecode offsetOfLabelNumber(qint32 labelNumber);
// The count of normalised fields at `rate`, as the two above count them.
std::uint64_t countOfOffsetFields(const OffsetTimecode& fields, rates::FrameRate rate);

// Labels a count at `rate` as the arrows show it: drop-frame labels at 29.97
// and 59.94, whole frames a second otherwise; at 23.98 the label (24 a
// second) whose count it is, the later one where two labels share a count.
OffsetTimecode formatOffsetCount(std::uint64_t count, rates::FrameRate rate);
// The same without the text.
OffsetTimecode labelOffsetCount(std::uint64_t count, rates::FrameRate rate);
// The offset the field shows for `count`: at 23.98 the label shownLabelNumber
// (hhmmssff) when `count` is its count, so a label that shares its count
// with another keeps showing; otherwise formatOffsetCount(count, rate).
OffsetTimecode shownOffset(std::uint64_t count, qint32 shownLabelNumber, rates::FrameRate rate);

// The value stored for an offset of `count` frames: the count itself, or,
// while subtracting (addOffset false) with the offset applied (checked), its
// day complement: limit - count + 1, where limit is the last frame of the
// day (offset.dayLimit). A count beyond the day is taken modulo the day,
// so the complement always lies in 1..limit + 1.
std::uint64_t deriveStoredOffset(std::uint64_t count, bool addOffset, bool checked,
                                 std::uint64_t limit);

// The offset's count read back from a stored value that was derived under
// the same mode, check-box state and limit (the inverse of the above).
std::uint64_t offsetCountOfStored(std::uint64_t stored, bool addOffset, bool checked,
                                  std::uint64_t limit);

// The frames label beside the field.
struct FramesLabel {
  QString text;
  bool negative = false;  // subtracting: the window shows it in red
};
// The entry and the arrows name the unit differently.
inline constexpr char16_t kEntryUnit[] = u" Frames";
inline constexpr char16_t kStepUnit[] = u" frames";
// "= " + count + unit while adding; "= -" + count + unit, marked negative,
// while subtracting; "= 0" + unit, not negative, for no offset in either mode.
FramesLabel framesLabel(std::uint64_t count, bool addOffset, const QString& unit);

// Committing the field's text.
struct CommitResult {
  OffsetEntry offset;        // labelNumber -> offset.labelNumber; text -> offset.committedText
                             // and the field
  std::uint64_t stored = 0;  // offset.storedFrames
  FramesLabel label;
};
CommitResult commitOffset(const QString& typed, rates::FrameRate rate, bool addOffset, bool checked,
                          std::uint64_t limit);

// One arrow step: the shown offset `count` moves by `direction` (+1 or -1)
// and stays within 0..limit. At 23.98 the label moves instead (the frames
// field by one, carrying at 24 labels a second), starting from
// shownOffset(count, shownLabelNumber, rate), and the count is the new
// label's.
struct StepResult {
  OffsetTimecode offset;     // labelNumber -> offset.labelNumber; text -> offset.shownText
                             // and the field
  std::uint64_t count = 0;   // the offset shown after the step
  std::uint64_t stored = 0;  // offset.storedFrames
  FramesLabel label;
};
StepResult stepOffset(std::uint64_t count, int direction, rates::FrameRate rate, bool addOffset,
                      bool checked, std::uint64_t limit, qint32 shownLabelNumber = -1);

// What the offset field does with a key press.
enum class KeyAction {
  Pass,    // the field handles the key
  Commit,  // the typed offset is taken over
  Drop,    // ignored, silently
};
// Digits, ':', ';' and '.' (by the character typed) pass; Return and Enter
// commit; any other key that types a character drops. Every editing key that
// types nothing (arrows, Home, End, with or without Shift, Delete,
// Backspace, Tab) and every key with Ctrl or Meta held (the field's Paste,
// Copy, Select All, Undo) passes: what a paste brings in is filtered by the
// field's validator as any paste is. `key` is a Qt::Key code, `text` the text
// the key event carries.
KeyAction classifyOffsetKey(int key, const QString& text,
                            Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The field holds at most this many characters.
inline constexpr int kOffsetFieldMaxLength = 11;
// The characters that may enter the field by any road (typing, pasting,
// dropping, an input method).
bool isOffsetFieldChar(QChar c);

}  // namespace tapeoffset
