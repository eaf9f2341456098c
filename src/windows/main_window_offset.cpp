#include "windows/main_window_offset.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/offset/tape_offset.h"
#include "engine/state/list_state.h"
#include "engine/text/text.h"
#include "engine/timecode/timecode.h"
#include "engine/timecode/timecode_text.h"

namespace mainwindowoffset {

// The offset's arithmetic and labels, as the engine gives them.
using tapeoffset::CommitResult;
using tapeoffset::FramesLabel;
using tapeoffset::OffsetTimecode;
using tapeoffset::StepResult;

namespace {

TapeOffsetUi& boundUi() {
  static TapeOffsetUi hooks;
  return hooks;
}

// The frames label is black while adding and red while subtracting.
QColor labelColor(const FramesLabel& label) {
  return label.negative ? QColor(255, 0, 0) : QColor(0, 0, 0);
}

using text::isDigit;

// A run of digits and marks is a timecode when the offset field's own
// reading takes it. The field brings a field out of range into range itself,
// so one out of range counts too, and the rate plays no part.
bool readsAsTimecode(QStringView run) {
  const timecode::TextVerdict verdict =
      timecode::readTimecodeText(run, rates::FrameRate::Pal25, timecode::TextRoad::OffsetField)
          .verdict;
  return verdict == timecode::TextVerdict::Label || verdict == timecode::TextVerdict::OutOfRange;
}

template <class F>
const F& need(const F& hook, const char* name) {
  if (!hook) throw std::logic_error(std::string("tape offset: control hook not bound: ") + name);
  return hook;
}

void trimTapeOffset(ListState& state, int direction) {
  const TapeOffsetUi hooks = boundUi();  // a copy: a hook may rebind them
  const bool checked = need(hooks.checked, "checked")();
  const std::uint64_t limit = state.offset.dayLimit;
  const std::uint64_t count = tapeoffset::offsetCountOfStored(
      state.offset.storedFrames, state.settings.addOffset, checked, limit);
  const StepResult r =
      tapeoffset::stepOffset(count, direction, state.settings.sourceRate, state.settings.addOffset,
                             checked, limit, state.offset.labelNumber);
  state.offset.storedFrames = r.stored;
  state.offset.labelNumber = r.offset.labelNumber;
  state.offset.shownText = r.offset.text;
  need(hooks.setFieldText, "setFieldText")(state.offset.shownText);
  need(hooks.setFramesLabel, "setFramesLabel")(r.label.text, labelColor(r.label));
}

}  // namespace

void bindUi(TapeOffsetUi ui) { boundUi() = std::move(ui); }

const TapeOffsetUi& ui() { return boundUi(); }

std::uint64_t shownOffsetCount(const ListState& state, bool addOffsetWhenDerived,
                               bool checkedWhenDerived) {
  return tapeoffset::offsetCountOfStored(state.offset.storedFrames, addOffsetWhenDerived,
                                         checkedWhenDerived, state.offset.dayLimit);
}

void storeOffsetCount(ListState& state, std::uint64_t count) {
  const TapeOffsetUi hooks = boundUi();
  const bool checked = need(hooks.checked, "checked")();
  state.offset.storedFrames = tapeoffset::deriveStoredOffset(count, state.settings.addOffset,
                                                             checked, state.offset.dayLimit);
}

void checkBoxChanged(ListState& state, bool wasChecked) {
  storeOffsetCount(state, shownOffsetCount(state, state.settings.addOffset, wasChecked));
}

OffsetTimecode heldOffset(const ListState& state) {
  return tapeoffset::shownOffset(state.offset.storedFrames, state.offset.labelNumber,
                                 state.settings.sourceRate);
}

OffsetTimecode typedOffsetAt(const ListState& state, rates::FrameRate rate) {
  OffsetTimecode label = tapeoffset::offsetOfLabelNumber(state.offset.labelNumber);
  if (countOfOffsetFields(label, rate) != state.offset.storedFrames)
    return tapeoffset::formatOffsetCount(state.offset.storedFrames, rate);
  label.text = timecode::formatTimecode(label.hh, label.mm, label.ss, label.ff, rate.isDropFrame());
  return label;
}

void tagRead(ListState& state) {
  // The reader counts the tag's label as the entry and the list's own
  // timecodes count it.
  const std::uint64_t count = state.offset.storedFrames;
  storeOffsetCount(state, count);
  const FramesLabel label = tapeoffset::framesLabel(count, state.settings.addOffset,
                                                    QString::fromUtf16(tapeoffset::kEntryUnit));
  const TapeOffsetUi hooks = boundUi();
  need(hooks.setFramesLabel, "setFramesLabel")(label.text, labelColor(label));
}

QString timecodeInPastedText(QStringView pasted) {
  const qsizetype n = pasted.size();
  const auto partOfWord = [&](qsizetype i) {
    return i >= 0 && i < n && pasted[i].isLetterOrNumber();
  };
  // The candidates: runs of digits, and marks each between two digits, that
  // stand apart from any word. One with field marks says it is a timecode;
  // a lone number ("Reel 2") may be anything, so it is taken only where
  // nothing else in the text may be the timecode.
  QStringView marked, lone;
  int markedTimecodes = 0, markedRuns = 0, loneTimecodes = 0;
  for (qsizetype start = 0; start < n;) {
    if (!isDigit(pasted[start])) {
      ++start;
      continue;
    }
    qsizetype end = start;
    bool hasMark = false;
    while (end < n) {
      if (isDigit(pasted[end])) {
        ++end;
      } else if (timecode::isFieldMark(pasted[end]) && end + 1 < n && isDigit(pasted[end + 1])) {
        hasMark = true;
        end += 2;
      } else {
        break;
      }
    }
    const QStringView run = pasted.mid(start, end - start);
    start = end;
    if (partOfWord(run.data() - pasted.data() - 1) || partOfWord(end)) continue;
    const bool timecode = readsAsTimecode(run);
    if (hasMark) {
      ++markedRuns;
      if (timecode && markedTimecodes++ == 0) marked = run;
    } else if (timecode && loneTimecodes++ == 0) {
      lone = run;
    }
  }
  // More than one of a kind: which one was meant cannot be told.
  if (markedTimecodes == 1) return marked.toString();
  if (markedRuns == 0 && loneTimecodes == 1) return lone.toString();
  return QString();
}

void commitOffsetField(ListState& state) {
  const TapeOffsetUi hooks = boundUi();  // a copy: a hook may rebind them
  if (hooks.clearFocus) hooks.clearFocus();
  const CommitResult r = tapeoffset::commitOffset(
      need(hooks.fieldText, "fieldText")(), state.settings.sourceRate, state.settings.addOffset,
      need(hooks.checked, "checked")(), state.offset.dayLimit);
  state.offset.labelNumber = r.offset.labelNumber;
  state.offset.storedFrames = r.stored;
  state.offset.committedText = r.offset.text;
  need(hooks.setFieldText, "setFieldText")(state.offset.committedText);
  need(hooks.setFramesLabel, "setFramesLabel")(r.label.text, labelColor(r.label));
}

void stepOffsetUp(ListState& state) { trimTapeOffset(state, +1); }

void stepOffsetDown(ListState& state) { trimTapeOffset(state, -1); }

}  // namespace mainwindowoffset
