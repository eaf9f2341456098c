// The tape-offset entry on any text, and the arrow step from any stored value.
// Input: source rate (byte mod 8), flags (bit 0 adding, bit 1 the box ticked,
// bit 2 the step down), a stored value for the step (8 bytes, little-endian),
// a key code (4 bytes, little-endian), then the typed text as UTF-8.
#include <QString>
#include <cstddef>
#include <cstdint>

#include "engine/offset/tape_offset.h"
#include "engine/rates/frame_rate.h"
#include "engine/text/encodings.h"
#include "fuzz_support.h"
#include "support/offset_field_text.h"

namespace {

using fuzz::check;

// Largest frame field a typed offset keeps, per rates::FrameRate row.
constexpr int kLargestTypedFrame[rates::FrameRate::kRowCount] = {23, 23, 24, 29, 29, 49, 59, 59};

// "= n" while adding, "= -n" in red while subtracting, and no offset is
// "= 0" in either mode.
void checkLabelText(bool add, std::uint64_t count, const QString& unit,
                    const tapeoffset::FramesLabel& label) {
  const bool negative = !add && count != 0;
  check(label.text == QStringLiteral("= ") + (negative ? QStringLiteral("-") : QString()) +
                          QString::number(count) + unit,
        "frames label text", label.text);
  check(label.negative == negative, "frames label sign");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  const int rateIndex = in.byte() % rates::FrameRate::kRowCount;
  const std::uint8_t flags = in.byte();
  const bool add = flags & 1;
  const bool checked = flags & 2;
  const int direction = flags & 4 ? -1 : 1;
  const std::uint64_t anyStored = in.u64();
  std::uint32_t key = 0;
  for (int i = 0; i < 4; ++i) key |= std::uint32_t{in.byte()} << (8 * i);
  const QString typed = text::decodeText(in.rest(), text::TextEncoding::UTF8);

  const rates::FrameRate rate = rates::FrameRate::all()[rateIndex];
  const std::uint64_t limit = rate.dayLimit();

  // The entry: every text gives a well-formed offset within the day.
  const tapeoffset::CommitResult c = tapeoffset::commitOffset(typed, rate, add, checked, limit);
  // A typed label that drop-frame counting skips is taken as the next that exists.
  const fuzz::Label l = fuzz::checkLabel(c.offset.text, rateIndex, false, "committed offset");
  check(l.ff <= kLargestTypedFrame[rateIndex], "committed frames above the rate's largest");
  check(l.hh == c.offset.hh && l.mm == c.offset.mm && l.ss == c.offset.ss && l.ff == c.offset.ff &&
            c.offset.labelNumber == l.hh * 1000000 + l.mm * 10000 + l.ss * 100 + l.ff,
        "committed fields differ from the text", c.offset.text);
  check(support::isAcceptableOffsetText(c.offset.text), "the field cannot show its own text");
  check(c.offset.count <= limit, "committed offset beyond 24 hours", c.offset.text);
  if (add || !checked) {
    check(c.stored == c.offset.count, "stored value is not the count");
  } else {
    check(c.stored >= 1 && c.stored <= limit + 1, "day complement out of range");
    check(c.stored + c.offset.count == limit + 1, "stored value is not the day complement");
  }
  check(tapeoffset::offsetCountOfStored(c.stored, add, checked, limit) == c.offset.count,
        "count cannot be had back from the stored value");
  checkLabelText(add, c.offset.count, QString::fromUtf16(tapeoffset::kEntryUnit), c.label);

  // Committing the shown text again changes nothing.
  const tapeoffset::CommitResult again =
      tapeoffset::commitOffset(c.offset.text, rate, add, checked, limit);
  check(again.offset.text == c.offset.text && again.offset.count == c.offset.count &&
            again.offset.labelNumber == c.offset.labelNumber && again.stored == c.stored,
        "a second commit of the shown text changed the offset", c.offset.text);

  // The arrows, from the committed offset and from any stored value.
  for (const bool fromEntry : {true, false}) {
    const std::uint64_t from = fromEntry ? c.offset.count : anyStored;
    const tapeoffset::StepResult s = tapeoffset::stepOffset(
        from, direction, rate, add, checked, limit, fromEntry ? c.offset.labelNumber : -1);
    // Within the day a step moves one frame and stops at both ends; from a
    // value beyond it (never shown) it lands somewhere in the day. At 23.98
    // the label moves one frame and its count by one or none.
    std::uint64_t expected = from;
    if (from <= limit) {
      if (direction < 0 && from > 0) expected = from - 1;
      if (direction > 0 && from < limit) expected = from + 1;
    }
    const bool moved =
        rateIndex == 0 ? s.count == expected || s.count == from : s.count == expected;
    check(from > limit ? s.count <= limit : moved, "step did not move by one frame within the day",
          QStringLiteral("%1 %2 gave %3").arg(from).arg(direction).arg(s.count));
    const fuzz::Label sl = fuzz::checkLabel(s.offset.text, rateIndex, false, "stepped offset");
    check(s.offset.labelNumber == sl.hh * 1000000 + sl.mm * 10000 + sl.ss * 100 + sl.ff,
          "stepped label number differs from its text", s.offset.text);
    check(s.stored == tapeoffset::deriveStoredOffset(s.count, add, checked, limit),
          "stepped stored value");
    checkLabelText(add, s.count, QString::fromUtf16(tapeoffset::kStepUnit), s.label);
    // What a step shows commits back to the same count.
    const tapeoffset::OffsetEntry e = tapeoffset::readOffsetText(s.offset.text, rate);
    check(
        e.count == s.count && e.text == s.offset.text, "stepped offset does not commit back",
        QStringLiteral("%1 shows %2, commits as %3").arg(s.count).arg(s.offset.text).arg(e.count));
  }

  // The key filter: whatever a key carries, of the characters a field would
  // type only offset characters pass by it. Editing keys (their text empty or
  // a control character, which a field does not type) pass.
  const tapeoffset::KeyAction action = tapeoffset::classifyOffsetKey(int(key), typed.left(1));
  if (action == tapeoffset::KeyAction::Pass && typed.size() == 1)
    check(tapeoffset::isOffsetFieldChar(typed[0]) || !typed[0].isPrint(),
          "key filter passes a character that is no offset character", typed.left(1));
  return 0;
}
