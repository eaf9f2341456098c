/*
 * Connects the tape-offset controls to ListState.offset through a table of hooks bound once with
 * bindUi. Each hook is fetched through need, which throws std::logic_error when it is unbound;
 * functions that change state copy the table first. Stepping, committing and check-box changes run
 * the core functions, store the frames, label number and text in the state, then push the text to
 * the field and the frames label with its colour. timecodeInPastedText picks the first standalone
 * run of digits and marks that can read as a timecode.
 */
#include "windows/tape_offset_field.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/model/start_up.h"
#include "engine/offset/tape_offset_core.h"
#include "engine/timecode/timecode.h"

namespace tapeoffset {

namespace {

// One table for the whole program, with every hook empty until bindUi fills it.
TapeOffsetUi& boundUi() {
  static TapeOffsetUi hooks;
  return hooks;
}

// The frames label is black while adding and red while subtracting.
QColor labelColor(const FramesLabel& label) {
  return label.negative ? QColor(255, 0, 0) : QColor(0, 0, 0);
}

bool isDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

bool isFieldMark(QChar c) { return c == u':' || c == u';' || c == u'.'; }

// Example: "01:02:03:04" gives 4 fields of at most 2 digits and reads as a timecode; "12345678" is
// one field of 8 digits and does; "1:234" has a 3-digit field and does not.
bool readsAsTimecode(QStringView run) {
  qsizetype fields = 0;
  qsizetype longest = 0;
  for (qsizetype start = 0; start <= run.size();) {
    qsizetype end = start;
    while (end < run.size() && isDigit(run[end])) ++end;
    ++fields;
    longest = std::max(longest, end - start);
    start = end + 1;  // past the mark
  }
  return fields == 1 ? longest <= 8 : fields <= 4 && longest <= 2;
}

// An unbound hook is a setup error, named in the exception text, not a case to skip.
template <class F>
const F& need(const F& hook, const char* name) {
  if (!hook) throw std::logic_error(std::string("tape offset: control hook not bound: ") + name);
  return hook;
}

// The count is derived from the stored frames with the current check state, stepped by direction,
// and all three offset values are replaced together so they never disagree.
void trimTapeOffset(ListState& state, int direction) {
  const TapeOffsetUi hooks = boundUi();  // a copy: a hook may rebind them
  const bool checked = need(hooks.checked, "checked")();
  const std::uint64_t limit = state.offset.dayLimit;
  const std::uint64_t count =
      offsetCountOfStored(state.offset.storedFrames, state.settings.addOffset, checked, limit);
  const StepResult r =
      stepOffset(count, direction, state.settings.sourceRate, state.settings.addOffset, checked,
                 limit, state.offset.labelNumber);
  state.offset.storedFrames = r.stored;
  state.offset.labelNumber = r.offset.numString;
  state.offset.shownText = r.offset.text;
  need(hooks.setFieldText, "setFieldText")(state.offset.shownText);
  need(hooks.setFramesLabel, "setFramesLabel")(r.label.text, labelColor(r.label));
}

}  // namespace

void bindUi(TapeOffsetUi ui) { boundUi() = std::move(ui); }

const TapeOffsetUi& ui() { return boundUi(); }

std::uint64_t shownOffsetCount(const ListState& state, bool addOffsetWhenDerived,
                               bool checkedWhenDerived) {
  return offsetCountOfStored(state.offset.storedFrames, addOffsetWhenDerived, checkedWhenDerived,
                             state.offset.dayLimit);
}

void storeOffsetCount(ListState& state, std::uint64_t count) {
  const TapeOffsetUi hooks = boundUi();
  const bool checked = need(hooks.checked, "checked")();
  state.offset.storedFrames =
      deriveStoredOffset(count, state.settings.addOffset, checked, state.offset.dayLimit);
}

// The count as seen under the old check state is stored again under the new one read from the
// hook, so toggling the box keeps the count the user saw.
void checkBoxChanged(ListState& state, bool wasChecked) {
  storeOffsetCount(state, shownOffsetCount(state, state.settings.addOffset, wasChecked));
}

OffsetTimecode heldOffset(const ListState& state) {
  return shownOffset(state.offset.storedFrames, state.offset.labelNumber,
                     state.settings.sourceRate);
}

// The typed label keeps its own fields only while they still count to the stored frames at rate;
// otherwise the stored count is formatted afresh.
OffsetTimecode typedOffsetAt(const ListState& state, rates::FrameRate rate) {
  OffsetTimecode label = offsetOfNumString(state.offset.labelNumber);
  if (countOfOffsetFields(label, rate) != state.offset.storedFrames)
    return formatOffsetCount(state.offset.storedFrames, rate);
  label.text = timecode::formatTimecode(label.hh, label.mm, label.ss, label.ff, rate.isDropFrame());
  return label;
}

void tagRead(ListState& state) {
  // The reader counts the tag's label as the entry and the list's own
  // timecodes count it.
  const std::uint64_t count = state.offset.storedFrames;
  // Storing the same count again derives the stored frames under the current add setting and check
  // box.
  storeOffsetCount(state, count);
  const FramesLabel label =
      framesLabel(count, state.settings.addOffset, QString::fromUtf16(kEntryUnit));
  const TapeOffsetUi hooks = boundUi();
  need(hooks.setFramesLabel, "setFramesLabel")(label.text, labelColor(label));
}

// Example: in "at 01:00:00:00." the run stops before the final dot, which no digit follows, and is
// returned; in "tc1:00" the run starts after a letter and is skipped.
QString timecodeInPastedText(QStringView pasted) {
  const qsizetype n = pasted.size();
  const auto partOfWord = [&](qsizetype i) {
    return i >= 0 && i < n && pasted[i].isLetterOrNumber();
  };
  for (qsizetype start = 0; start < n;) {
    if (!isDigit(pasted[start])) {
      ++start;
      continue;
    }
    // Digits, and marks each between two digits.
    qsizetype end = start;
    while (end < n) {
      if (isDigit(pasted[end]))
        ++end;
      else if (isFieldMark(pasted[end]) && end + 1 < n && isDigit(pasted[end + 1]))
        end += 2;
      else
        break;
    }
    const QStringView run = pasted.mid(start, end - start);
    if (!partOfWord(start - 1) && !partOfWord(end) && readsAsTimecode(run)) return run.toString();
    // The whole run is skipped at once; end is past start here, so the loop always advances.
    start = end;
  }
  return QString();
}

}  // namespace tapeoffset

namespace program {

void commitOffsetField(ListState& state) {
  using namespace tapeoffset;
  const TapeOffsetUi hooks = boundUi();  // a copy: a hook may rebind them
  // Clearing the focus is the only optional hook; when it is unbound the commit still goes on.
  if (hooks.clearFocus) hooks.clearFocus();
  const CommitResult r = commitOffset(need(hooks.fieldText, "fieldText")(),
                                      state.settings.sourceRate, state.settings.addOffset,
                                      need(hooks.checked, "checked")(), state.offset.dayLimit);
  // The commit sets committedText, where stepping sets shownText; both are taken from the same
  // core result.
  state.offset.labelNumber = r.offset.numString;
  state.offset.storedFrames = r.stored;
  state.offset.committedText = r.offset.text;
  need(hooks.setFieldText, "setFieldText")(state.offset.committedText);
  need(hooks.setFramesLabel, "setFramesLabel")(r.label.text, labelColor(r.label));
}

void stepOffsetUp(ListState& state) { tapeoffset::trimTapeOffset(state, +1); }

void stepOffsetDown(ListState& state) { tapeoffset::trimTapeOffset(state, -1); }

}  // namespace program
