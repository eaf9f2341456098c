#include "mainwindow/tape_offset.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/model/module1.h"
#include "engine/model/rates.h"
#include "engine/model/timecode.h"
#include "engine/offset/tape_offset_core.h"

namespace tapeoffset {

namespace {

TapeOffsetUi& boundUi() {
  static TapeOffsetUi hooks;
  return hooks;
}

// The frames label is black while adding and red while subtracting.
QColor labelColor(const FramesLabel& label) {
  return label.negative ? QColor(255, 0, 0) : QColor(0, 0, 0);
}

template <class F>
const F& need(const F& hook, const char* name) {
  if (!hook) throw std::logic_error(std::string("tape offset: control hook not bound: ") + name);
  return hook;
}

void trimTapeOffset(int direction) {
  const TapeOffsetUi hooks = boundUi();  // a copy: a hook may rebind them
  const bool checked = need(hooks.checked, "checked")();
  const std::uint64_t limit = Module1::MaxOffsetAsFrames;
  const std::uint64_t count =
      offsetCountOfStored(Module1::readTapeOffsetAsFrames, Module1::addOffset, checked, limit);
  const StepResult r = stepOffset(count, direction, Module1::LastOpenFrameRate, Module1::addOffset,
                                  checked, limit, Module1::readTapeOffsetAsNumString);
  Module1::readTapeOffsetAsFrames = r.stored;
  Module1::readTapeOffsetAsNumString = r.offset.numString;
  Module1::readTapeOffsetString = r.offset.text;
  need(hooks.setFieldText, "setFieldText")(Module1::readTapeOffsetString);
  need(hooks.setFramesLabel, "setFramesLabel")(r.label.text, labelColor(r.label));
}

}  // namespace

void bindUi(TapeOffsetUi ui) { boundUi() = std::move(ui); }

const TapeOffsetUi& ui() { return boundUi(); }

std::uint64_t shownOffsetCount(bool addOffsetWhenDerived, bool checkedWhenDerived) {
  return offsetCountOfStored(Module1::readTapeOffsetAsFrames, addOffsetWhenDerived,
                             checkedWhenDerived, Module1::MaxOffsetAsFrames);
}

void storeOffsetCount(std::uint64_t count) {
  const TapeOffsetUi hooks = boundUi();
  const bool checked = need(hooks.checked, "checked")();
  Module1::readTapeOffsetAsFrames =
      deriveStoredOffset(count, Module1::addOffset, checked, Module1::MaxOffsetAsFrames);
}

void checkBoxChanged(bool wasChecked) {
  storeOffsetCount(shownOffsetCount(Module1::addOffset, wasChecked));
}

OffsetTimecode heldOffset() {
  return shownOffset(Module1::readTapeOffsetAsFrames, Module1::readTapeOffsetAsNumString,
                     Module1::LastOpenFrameRate);
}

OffsetTimecode typedOffsetAt(double rate) {
  OffsetTimecode label = offsetOfNumString(Module1::readTapeOffsetAsNumString);
  if (countOfOffsetFields(label, rate) != Module1::readTapeOffsetAsFrames)
    return formatOffsetCount(Module1::readTapeOffsetAsFrames, rate);
  label.text =
      timecode::formatTimecode(label.hh, label.mm, label.ss, label.ff, rates::isDropFrame(rate));
  return label;
}

void tagRead() {
  // The reader counts the tag's label as the entry and the list's own
  // timecodes count it.
  const std::uint64_t count = Module1::readTapeOffsetAsFrames;
  storeOffsetCount(count);
  const FramesLabel label = framesLabel(count, Module1::addOffset, QString::fromUtf16(kEntryUnit));
  const TapeOffsetUi hooks = boundUi();
  need(hooks.setFramesLabel, "setFramesLabel")(label.text, labelColor(label));
}

}  // namespace tapeoffset

namespace Module1 {

void CheckOffsetEingabeFrames() {
  using namespace tapeoffset;
  const TapeOffsetUi hooks = boundUi();  // a copy: a hook may rebind them
  if (hooks.clearFocus) hooks.clearFocus();
  const CommitResult r =
      commitOffset(need(hooks.fieldText, "fieldText")(), LastOpenFrameRate, addOffset,
                   need(hooks.checked, "checked")(), MaxOffsetAsFrames);
  readTapeOffsetAsNumString = r.offset.numString;
  readTapeOffsetAsFrames = r.stored;
  newTapeOffsetString = r.offset.text;
  need(hooks.setFieldText, "setFieldText")(newTapeOffsetString);
  need(hooks.setFramesLabel, "setFramesLabel")(r.label.text, labelColor(r.label));
}

void TrimTapeOffsetUpFrames() { tapeoffset::trimTapeOffset(+1); }

void TrimTapeOffsetDownFrames() { tapeoffset::trimTapeOffset(-1); }

}  // namespace Module1
