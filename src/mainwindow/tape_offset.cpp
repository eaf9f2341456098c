/*
 * Connects the tape-offset controls to the shared list state. The UI binds its controls once
 * through bindUi as hooks; each operation reads them, lets the offset core do the arithmetic,
 * writes the stored frames, label number and text into listState().offset, then pushes the new
 * field text and frames label out. Stepping moves the offset in direction +1 or -1, committing
 * parses the typed field, and a tag read stores the read count again. An unbound hook makes an
 * operation throw std::logic_error; only clearFocus may be missing.
 */
#include "mainwindow/tape_offset.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/model/module1.h"
#include "engine/offset/tape_offset_core.h"
#include "engine/timecode/timecode.h"

namespace tapeoffset {

namespace {

// A function-local static, so the hooks exist on first use whatever the order of static
// initialisation; bindUi replaces them all at once.
TapeOffsetUi& boundUi() {
  static TapeOffsetUi hooks;
  return hooks;
}

// The frames label is black while adding and red while subtracting.
QColor labelColor(const FramesLabel& label) {
  return label.negative ? QColor(255, 0, 0) : QColor(0, 0, 0);
}

// Returns the hook itself so the call follows directly; an empty hook throws instead of doing
// nothing.
template <class F>
const F& need(const F& hook, const char* name) {
  if (!hook) throw std::logic_error(std::string("tape offset: control hook not bound: ") + name);
  return hook;
}

// The stored frames are first turned back into the shown count under the current add/subtract
// setting and check box, then stepped; the state is updated before the hooks are called, so a hook
// that reads it sees the new values.
void trimTapeOffset(int direction) {
  const TapeOffsetUi hooks = boundUi();  // a copy: a hook may rebind them
  const bool checked = need(hooks.checked, "checked")();
  const std::uint64_t limit = listState().offset.dayLimit;
  const std::uint64_t count = offsetCountOfStored(listState().offset.storedFrames,
                                                  listState().settings.addOffset, checked, limit);
  const StepResult r =
      stepOffset(count, direction, listState().settings.sourceRate, listState().settings.addOffset,
                 checked, limit, listState().offset.labelNumber);
  listState().offset.storedFrames = r.stored;
  listState().offset.labelNumber = r.offset.numString;
  listState().offset.shownText = r.offset.text;
  need(hooks.setFieldText, "setFieldText")(listState().offset.shownText);
  need(hooks.setFramesLabel, "setFramesLabel")(r.label.text, labelColor(r.label));
}

}  // namespace

void bindUi(TapeOffsetUi ui) { boundUi() = std::move(ui); }

const TapeOffsetUi& ui() { return boundUi(); }

// The settings are parameters so the count can be read under an earlier state, as checkBoxChanged
// does with the box's previous value.
std::uint64_t shownOffsetCount(bool addOffsetWhenDerived, bool checkedWhenDerived) {
  return offsetCountOfStored(listState().offset.storedFrames, addOffsetWhenDerived,
                             checkedWhenDerived, listState().offset.dayLimit);
}

void storeOffsetCount(std::uint64_t count) {
  const TapeOffsetUi hooks = boundUi();
  const bool checked = need(hooks.checked, "checked")();
  listState().offset.storedFrames = deriveStoredOffset(count, listState().settings.addOffset,
                                                       checked, listState().offset.dayLimit);
}

// Reads the count with the box's old state and stores it with the current one, so the shown number
// stays the same across the toggle.
void checkBoxChanged(bool wasChecked) {
  storeOffsetCount(shownOffsetCount(listState().settings.addOffset, wasChecked));
}

OffsetTimecode heldOffset() {
  return shownOffset(listState().offset.storedFrames, listState().offset.labelNumber,
                     listState().settings.sourceRate);
}

// When the label's fields still give the stored frame count at this rate, they are kept and only
// reformatted with the rate's drop-frame separator; otherwise the stored count is formatted
// afresh, so a stale label never wins.
OffsetTimecode typedOffsetAt(rates::FrameRate rate) {
  OffsetTimecode label = offsetOfNumString(listState().offset.labelNumber);
  if (countOfOffsetFields(label, rate) != listState().offset.storedFrames)
    return formatOffsetCount(listState().offset.storedFrames, rate);
  label.text = timecode::formatTimecode(label.hh, label.mm, label.ss, label.ff, rate.isDropFrame());
  return label;
}

void tagRead() {
  // The reader counts the tag's label as the entry and the list's own
  // timecodes count it.
  const std::uint64_t count = listState().offset.storedFrames;
  // Stores the count again under the current add/subtract setting and check box state.
  storeOffsetCount(count);
  const FramesLabel label =
      framesLabel(count, listState().settings.addOffset, QString::fromUtf16(kEntryUnit));
  const TapeOffsetUi hooks = boundUi();
  need(hooks.setFramesLabel, "setFramesLabel")(label.text, labelColor(label));
}

}  // namespace tapeoffset

namespace Module1 {

// Commits the typed field: focus is cleared first when that hook is bound, commitOffset parses the
// text, and the field then shows the committed text, which can differ from what was typed.
void CheckOffsetEingabeFrames() {
  using namespace tapeoffset;
  const TapeOffsetUi hooks = boundUi();  // a copy: a hook may rebind them
  if (hooks.clearFocus) hooks.clearFocus();
  const CommitResult r =
      commitOffset(need(hooks.fieldText, "fieldText")(), listState().settings.sourceRate,
                   listState().settings.addOffset, need(hooks.checked, "checked")(),
                   listState().offset.dayLimit);
  listState().offset.labelNumber = r.offset.numString;
  listState().offset.storedFrames = r.stored;
  listState().offset.committedText = r.offset.text;
  need(hooks.setFieldText, "setFieldText")(listState().offset.committedText);
  need(hooks.setFramesLabel, "setFramesLabel")(r.label.text, labelColor(r.label));
}

void TrimTapeOffsetUpFrames() { tapeoffset::trimTapeOffset(+1); }

void TrimTapeOffsetDownFrames() { tapeoffset::trimTapeOffset(-1); }

}  // namespace Module1
