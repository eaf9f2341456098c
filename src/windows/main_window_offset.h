#pragma once
// The tape-offset operations of the main window: committing the typed
// offset and the arrow steps. They work on the list state they are given and on
// the window's controls through hooks that the main window binds, so the
// model and these operations stay free of widgets.
//
// Rule kept by every writer of the offset: offset.storedFrames
// == tapeoffset::deriveStoredOffset(count of the offset the field shows,
// settings.addOffset, applyOffsetBox's value, offset.dayLimit).
#include <QColor>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>

#include "engine/offset/tape_offset.h"

struct ListState;

namespace mainwindowoffset {

// The main window's controls as the tape-offset operations use them.
struct TapeOffsetUi {
  std::function<QString()> fieldText;                // MainWindow::offsetField's text
  std::function<void(const QString&)> setFieldText;  // sets it and redraws the field
  std::function<bool()> checked;                     // MainWindow::applyOffsetBox's value
  std::function<void(const QString&, const QColor&)>
      setFramesLabel;                // MainWindow::offsetFramesLabel:
                                     // text, colour, redraw
  std::function<void()> clearFocus;  // optional: clears the window's keyboard focus
};

// Binds the hooks (replacing those bound before). The operations below throw
// std::logic_error when a hook they need is missing.
void bindUi(TapeOffsetUi ui);
const TapeOffsetUi& ui();

// The count of the offset the field shows, read back from
// offset.storedFrames as it was derived under the given mode and
// check-box state (and the current limit).
std::uint64_t shownOffsetCount(const ListState& state, bool addOffsetWhenDerived,
                               bool checkedWhenDerived);

// Stores an offset of `count` frames by the rule above for the current
// mode, check box and limit. The labels are left alone.
void storeOffsetCount(ListState& state, std::uint64_t count);

// Ticking or unticking applyOffsetBox: `wasChecked` is the value before the
// click. Re-derives the stored value; the field and the label stay.
void checkBoxChanged(ListState& state, bool wasChecked);

// After the list reader has read a "$TapeOffset" tag (and stored its label
// in offset.labelNumber and its count unchanged in
// offset.storedFrames): stores it by the rule and gives the frames label
// the sign and colour of the mode.
void tagRead(ListState& state);

// The offset held (offset.storedFrames taken as its own count, as with
// the box unticked) as the field shows it: at 23.98 the label last entered,
// stepped or read when that is the held count's.
tapeoffset::OffsetTimecode heldOffset(const ListState& state);

// The offset held, counted at `rate` (the source rate it was entered at), as
// it was typed: the label last entered, stepped or read when it counts to the
// held count at that rate (one of two 23.98 labels that share a count),
// else the label of the count.
tapeoffset::OffsetTimecode typedOffsetAt(const ListState& state, rates::FrameRate rate);

// The timecode a text pasted into the offset field holds. Its candidates are
// the runs of digits joined by single field marks (':', ';', '.') that stand
// apart from any word (no letter or digit right before or after them) and
// read as a timecode: two to four fields of one or two digits, or one to
// eight digits alone. A candidate with field marks wins over a lone number
// ("Reel 2 01:00:00:00" gives 01:00:00:00); a lone number is taken only when
// it is the one candidate and no other run with field marks stands in the
// text. Empty when the text holds none, or more than one of the kind that
// counts.
QString timecodeInPastedText(QStringView pasted);

// Commits the offset field: reads and normalises its text at the source
// rate, stores offset.labelNumber, offset.storedFrames and
// offset.committedText, writes the normalised text back and labels the count
// ("= n Frames", "= -n Frames" in red while subtracting).
void commitOffsetField(ListState& state);

// The arrow steps: the shown offset one frame up or down within
// 0..offset.dayLimit, relabelled into offset.labelNumber,
// offset.shownText and the field, stored by the rule, labelled
// "= n frames" (with "-" and red while subtracting).
void stepOffsetUp(ListState& state);
void stepOffsetDown(ListState& state);

}  // namespace mainwindowoffset
