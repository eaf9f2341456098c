// A typed tape offset keeps its timecode when the source rate changes, with
// the main window open or closed, also where two 23.98 labels share a count.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/import_dialogs.h"
#include "engine/model/offset_limit.h"
#include "framework/controls.h"
#include "window1_fixture.h"

namespace {

class TapeOffsetRateChange : public Window1Fixture {};

// 00:00:41:23 and 00:00:42:00 share one 23.98 count; changed to 24, the
// offset stays 00:00:41:23 (1007 frames at 24).
TEST_F(TapeOffsetRateChange, At2398TheLabelTypedIsKeptWithTheMainWindowClosed) {
  for (const bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "main window closed" : "main window open");
    Module1::LastOpenFrameRate = 23.98;
    Module1::LastOpenFrameRateIndex = 0;
    Module1::CalculateMaxOffset();
    Window1* win = w();
    win->CheckBox1->click();
    focus(win->EditField2);
    win->EditField2->clear();
    for (const char* c = "00:00:41:23"; *c; ++c) QTest::keyClick(win->EditField2, *c);
    QTest::keyClick(win->EditField2, Qt::Key_Return);
    ASSERT_EQ(win->EditField2->text(), QStringLiteral("00:00:41:23"));
    win->CheckBox1->click();  // unticked, as closing leaves it
    if (closed) {
      ASSERT_TRUE(closeMain());
    }

    ImportSettings* settings = ImportSettings::instance();
    fw::selectRow(settings->PopupframeRate1, 1);  // 24
    settings->btnOK->click();
    ASSERT_EQ(Module1::LastOpenFrameRate, 24.0);

    EXPECT_EQ(w()->EditField2->text(), QStringLiteral("00:00:41:23"));
    EXPECT_EQ(Module1::readTapeOffsetAsFrames, 41u * 24 + 23);
    fw::Window::discardAll();
  }
}

}  // namespace
