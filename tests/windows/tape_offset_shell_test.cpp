// The named tape-offset operations on the list state, with the window's
// controls stood in for by plain values behind the hooks.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/reader/tape_offset_tag.h"
#include "engine/state/offset_limit.h"
#include "engine/state/start_values.h"
#include "support/list_state_owner.h"
#include "support/rate_of.h"
#include "windows/main_window_offset.h"

namespace {

class TapeOffsetShell : public ::testing::Test, protected ListStateOwner {
 protected:
  QString field = QStringLiteral("00:00:00:00");
  bool checked = false;
  QString labelText;
  QColor labelColor;
  int focusCleared = 0;

  void SetUp() override {
    state().reset();
    state().settings.addOffset = true;
    useRate(25);
    mainwindowoffset::bindUi({
        [this] { return field; },
        [this](const QString& t) { field = t; },
        [this] { return checked; },
        [this](const QString& t, const QColor& c) {
          labelText = t;
          labelColor = c;
        },
        [this] { ++focusCleared; },
    });
  }
  void TearDown() override {
    mainwindowoffset::bindUi({});
    state().reset();
  }

  static void useRate(double rate) {
    state().settings.sourceRate = rateOf(rate);
    liststate::setOffsetDayLimit(state());
  }
  void commit(const QString& typed) {
    field = typed;
    mainwindowoffset::commitOffsetField(state());
  }
  void tick(bool value) {
    const bool was = checked;
    checked = value;
    mainwindowoffset::checkBoxChanged(state(), was);
  }
};

TEST_F(TapeOffsetShell, CommitWritesTheStateTheFieldAndTheLabel) {
  state().offset.shownText = QStringLiteral("01:00:00:00");
  commit(QStringLiteral("1000"));
  EXPECT_EQ(focusCleared, 1);
  EXPECT_EQ(state().offset.labelNumber, 1000);
  EXPECT_EQ(state().offset.storedFrames, 250u);
  EXPECT_EQ(state().offset.committedText, QStringLiteral("00:00:10:00"));
  EXPECT_EQ(field, QStringLiteral("00:00:10:00"));
  EXPECT_EQ(labelText, QStringLiteral("= 250 Frames"));
  EXPECT_EQ(labelColor, QColor(0, 0, 0));
  // The entry leaves the offset as last read or stepped alone.
  EXPECT_EQ(state().offset.shownText, QStringLiteral("01:00:00:00"));
}

TEST_F(TapeOffsetShell, StepsRelabelTheFieldAndLeaveTheLastEntryAlone) {
  commit(QStringLiteral("00:00:09:24"));
  mainwindowoffset::stepOffsetUp(state());
  EXPECT_EQ(state().offset.storedFrames, 250u);
  EXPECT_EQ(state().offset.labelNumber, 1000);
  EXPECT_EQ(state().offset.shownText, QStringLiteral("00:00:10:00"));
  EXPECT_EQ(field, QStringLiteral("00:00:10:00"));
  EXPECT_EQ(labelText, QStringLiteral("= 250 frames"));
  EXPECT_EQ(state().offset.committedText, QStringLiteral("00:00:09:24"));
  mainwindowoffset::stepOffsetDown(state());
  mainwindowoffset::stepOffsetDown(state());
  EXPECT_EQ(state().offset.storedFrames, 248u);
  EXPECT_EQ(field, QStringLiteral("00:00:09:23"));
}

// A 25 source with the offset 00:00:10:00 subtracted stores the day
// complement however the offset and the mode came about.
TEST_F(TapeOffsetShell, SubtractedOffsetStoresTheComplementOnEveryRoad) {
  const std::uint64_t complement = 2159999 - 250 + 1;
  state().settings.addOffset = false;

  // Typed after ticking the box.
  tick(true);
  commit(QStringLiteral("00:00:10:00"));
  EXPECT_EQ(state().offset.storedFrames, complement);
  EXPECT_EQ(field, QStringLiteral("00:00:10:00"));
  EXPECT_EQ(labelText, QStringLiteral("= -250 Frames"));
  EXPECT_EQ(labelColor, QColor(255, 0, 0));

  // Typed before ticking the box; unticking gives the offset back.
  tick(false);
  EXPECT_EQ(state().offset.storedFrames, 250u);
  commit(QStringLiteral("00:00:10:00"));
  EXPECT_EQ(state().offset.storedFrames, 250u);
  tick(true);
  EXPECT_EQ(state().offset.storedFrames, complement);
  EXPECT_EQ(field, QStringLiteral("00:00:10:00"));

  // Read from a list's tag (the reader stores the count as read).
  commit(QStringLiteral("00:00:00:00"));
  state().offset.storedFrames = 250;
  labelText = QStringLiteral("= 250 Frames");
  mainwindowoffset::tagRead(state());
  EXPECT_EQ(state().offset.storedFrames, complement);
  EXPECT_EQ(labelText, QStringLiteral("= -250 Frames"));
  EXPECT_EQ(labelColor, QColor(255, 0, 0));

  // Stepped to 00:00:10:00 from either side.
  commit(QStringLiteral("00:00:09:24"));
  mainwindowoffset::stepOffsetUp(state());
  EXPECT_EQ(state().offset.storedFrames, complement);
  EXPECT_EQ(field, QStringLiteral("00:00:10:00"));
  EXPECT_EQ(labelText, QStringLiteral("= -250 frames"));
  commit(QStringLiteral("00:00:10:01"));
  mainwindowoffset::stepOffsetDown(state());
  EXPECT_EQ(state().offset.storedFrames, complement);
  EXPECT_EQ(field, QStringLiteral("00:00:10:00"));

  // "+"/"-" flips the mode and commits the field again.
  state().settings.addOffset = true;
  mainwindowoffset::commitOffsetField(state());
  EXPECT_EQ(state().offset.storedFrames, 250u);
  EXPECT_EQ(labelText, QStringLiteral("= 250 Frames"));
  state().settings.addOffset = false;
  mainwindowoffset::commitOffsetField(state());
  EXPECT_EQ(state().offset.storedFrames, complement);
}

// At 23.98 a tag's offset, as the reader counts it, is the count the entry
// gives its label (the reader once summed the fields in another order, one
// frame short for 02:55:00:00), and the held offset shows the label it came
// with.
TEST_F(TapeOffsetShell, At2398ATagStoresTheCountOfItsLabel) {
  useRate(23.98);
  const auto tag =
      reader::readTapeOffsetTag(QStringLiteral("$TapeOffset = 02:55:00:00"), rateOf(23.98));
  ASSERT_TRUE(tag);
  state().offset.labelNumber = tag->labelNumber;
  state().offset.storedFrames = tag->frames;
  mainwindowoffset::tagRead(state());
  EXPECT_EQ(state().offset.storedFrames, 251748u);
  EXPECT_EQ(labelText, QStringLiteral("= 251748 Frames"));
  commit(QStringLiteral("02:55:00:00"));
  EXPECT_EQ(state().offset.storedFrames, 251748u);

  commit(QStringLiteral("00:00:41:23"));  // shares its count with 00:00:42:00
  EXPECT_EQ(mainwindowoffset::heldOffset(state()).text, QStringLiteral("00:00:41:23"));
  mainwindowoffset::stepOffsetUp(state());
  EXPECT_EQ(mainwindowoffset::heldOffset(state()).text, QStringLiteral("00:00:42:00"));
  EXPECT_EQ(field, QStringLiteral("00:00:42:00"));
  EXPECT_EQ(state().offset.storedFrames, 1006u);
}

TEST_F(TapeOffsetShell, TheCountOfTheShownOffsetSurvivesModeAndBox) {
  state().settings.addOffset = false;
  checked = true;
  commit(QStringLiteral("00:00:10:00"));
  EXPECT_EQ(mainwindowoffset::shownOffsetCount(state(), false, true), 250u);
  mainwindowoffset::storeOffsetCount(state(),
                                     mainwindowoffset::shownOffsetCount(state(), false, true));
  EXPECT_EQ(state().offset.storedFrames, 2159999u - 250 + 1);
}

TEST_F(TapeOffsetShell, MissingControlsAreReportedNotIgnored) {
  mainwindowoffset::bindUi({});
  EXPECT_THROW(mainwindowoffset::commitOffsetField(state()), std::logic_error);
  EXPECT_THROW(mainwindowoffset::stepOffsetUp(state()), std::logic_error);
  EXPECT_EQ(state().offset.storedFrames, 0u);
}

}  // namespace
