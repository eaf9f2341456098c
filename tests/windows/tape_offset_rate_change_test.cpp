// A typed tape offset keeps its timecode when the source rate changes, with
// the main window open or closed, also where the old rate counts two labels
// the same.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/start_program.h"
#include "engine/rates/frame_rate.h"
#include "engine/state/offset_limit.h"
#include "framework/controls.h"
#include "main_window_fixture.h"
#include "support/rate_of.h"
#include "support/test_seams.h"
#include "windows/import_dialogs.h"

namespace {

class TapeOffsetRateChange : public MainWindowFixture {};

// The label entered is what the rate change keeps, where the old rate counts
// it the same as another label: 00:00:41:23 and 00:00:42:00 share one 23.98
// count. A label drop-frame counting skips is entered as the next label that
// exists (00:01:00;00 as 00:01:00;02), and that label is kept.
TEST_F(TapeOffsetRateChange, TheLabelTypedIsKeptWithTheMainWindowOpenOrClosed) {
  struct Case {
    int from, to;  // rates::FrameRate rows
    const char* typed;
    const char* entered;  // the field after the entry
    const char* shown;    // at the new rate
    std::uint64_t count;
  };
  const Case cases[] = {
      {0, 1, "00:00:41:23", "00:00:41:23", "00:00:41:23", 41 * 24 + 23},
      {3, 2, "00:01:00;00", "00:01:00;02", "00:01:00:02", 60 * 25 + 2},
      {6, 7, "00:11:00;01", "00:11:00;04", "00:11:00:04", 660 * 60 + 4},
      {6, 7, "00:10:00;01", "00:10:00;01", "00:10:00:01", 600 * 60 + 1},
  };
  for (const Case& c : cases) {
    for (const bool closed : {false, true}) {
      SCOPED_TRACE(std::string(c.typed) + (closed ? ", main window closed" : ", open"));
      state().settings.sourceRate = rates::FrameRate::all()[c.from];
      liststate::setOffsetDayLimit(state());
      MainWindow* win = w();
      win->applyOffsetBox->click();
      focus(win->offsetField);
      win->offsetField->clear();
      for (const char* t = c.typed; *t; ++t) QTest::keyClick(win->offsetField, *t);
      QTest::keyClick(win->offsetField, Qt::Key_Return);
      ASSERT_EQ(win->offsetField->text(), QLatin1String(c.entered));
      win->applyOffsetBox->click();  // unticked, as closing leaves it
      if (closed) {
        ASSERT_TRUE(closeMain());
      }

      ImportSettings* settings = ImportSettings::instance(state());
      fw::selectRow(settings->sourceRatePopup, c.to);
      settings->okButton->click();
      ASSERT_EQ(state().settings.sourceRate, rates::FrameRate::all()[c.to]);

      EXPECT_EQ(w()->offsetField->text(), QLatin1String(c.shown));
      EXPECT_EQ(state().offset.storedFrames, c.count);
      // The frames label it showed, counted at the new rate.
      EXPECT_EQ(w()->offsetFramesLabel->text(), QStringLiteral("= %1 Frames").arg(c.count));
      TestSeams::discardAllWindows();
    }
  }
}

// Before a list is loaded, a new source rate from Preferences leaves the
// offset's field and labels as they were at the start, with the main window
// open or closed and brought back; only the source-rate field shows the rate.
TEST_F(TapeOffsetRateChange, BeforeAListIsLoadedTheOffsetsLabelsStayAsAtTheStart) {
  for (const int row : {3, 0, 5}) {
    for (const bool closed : {false, true}) {
      const rates::FrameRate rate = rates::FrameRate::all()[row];
      SCOPED_TRACE(rate.caption().toStdString() + (closed ? ", main window closed" : ", open"));
      TestSeams::discardAllWindows();
      state().reset();
      startProgram(state());
      if (closed) {
        ASSERT_TRUE(closeMain());
      }

      ImportSettings* settings = ImportSettings::instance(state());
      fw::selectRow(settings->sourceRatePopup, row);
      settings->okButton->click();
      ASSERT_EQ(state().settings.sourceRate, rate);

      MainWindow* win = w();
      EXPECT_EQ(win->sourceRateField->text(), rate.caption());
      EXPECT_EQ(win->offsetField->text(), QStringLiteral("00:00:00:00"));
      EXPECT_EQ(win->offsetFramesLabel->text(), QString());
      EXPECT_EQ(win->offsetRateLabel->text(), QString());
      EXPECT_EQ(state().offset.storedFrames, 0u);
    }
  }
}

}  // namespace
