// The convert options of the main window: the target-rate popup, the
// separator buttons with their pictures, and folding the two sections.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "support/rate_of.h"
#include "ui/pictures.h"
#include "main_window_fixture.h"

namespace {

class Window1Options : public Window1Fixture {};

TEST_F(Window1Options, EveryRowOfTheTargetRatePopup) {
  struct Row {
    double rate;
    const char* tag;
  };
  const Row rows[] = {{23.98, "NTSC2398"}, {24.0, "Film24"}, {25.0, "PAL25"},
                      {29.97, "NTSC2997"}, {30.0, "NTSC30"}, {50.0, "PAL50"},
                      {59.94, "NTSC5994"}, {60.0, "NTSC60"}};
  Window1* win = w();
  win->EditField2->setText(QStringLiteral("00:00:01:00"));
  state().offset.storedFrames = 7;
  for (int row = 7; row >= 0; --row) {
    SCOPED_TRACE(row);
    win->PopupConvertFrameRate->setCurrentIndex(row);  // as the user's choice
    EXPECT_EQ(state().settings.targetRate, rateOf(rows[row].rate));
    EXPECT_EQ(state().settings.targetRateTag, QLatin1String(rows[row].tag));
  }
  // Choosing again from code still counts as a change.
  state().settings.targetRateTag.clear();
  fw::selectRow(win->PopupConvertFrameRate, 0);
  EXPECT_EQ(state().settings.targetRateTag, QStringLiteral("NTSC2398"));
  // No row selected writes nothing.
  fw::selectRow(win->PopupConvertFrameRate, -1);
  EXPECT_EQ(state().settings.targetRate, rateOf(23.98));
  // Only the stored choice changes: no label, list or offset.
  EXPECT_EQ(win->EditField2->text(), QStringLiteral("00:00:01:00"));
  EXPECT_EQ(win->StaticText9->text(), QString());
  EXPECT_EQ(win->StaticText10->text(), QString());
  EXPECT_EQ(state().offset.storedFrames, 7u);
}

TEST_F(Window1Options, SeparatorButtonsStoreTheCodeAndShowThePicture) {
  Window1* win = w();
  ASSERT_FALSE(FormatTAB().isNull());
  EXPECT_EQ(win->Canvas1->backdrop().cacheKey(), FormatTAB().cacheKey());
  struct Case {
    QRadioButton* button;
    int code;
    QPixmap picture;
  };
  const Case cases[] = {{win->rBtnSpace, 32, FormatSPACE()},
                        {win->rBtnNothing, 0, FormatNIX_02()},
                        {win->rBtnTab, 9, FormatTAB()},
                        {win->rBtnNothing, 0, FormatNIX_02()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button->objectName().toStdString());
    ASSERT_FALSE(c.picture.isNull());
    QTest::mouseClick(c.button, Qt::LeftButton);
    EXPECT_EQ(state().settings.separator, c.code);
    EXPECT_EQ(win->Canvas1->backdrop().cacheKey(), c.picture.cacheKey());
    // The group keeps exactly one button checked.
    const int checked =
        win->rBtnTab->isChecked() + win->rBtnSpace->isChecked() + win->rBtnNothing->isChecked();
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(c.button->isChecked());
  }
}

// Places of the controls that folding moves, window coordinates.
struct Fold {
  int triangle2Top, groupBox2Top, separator3Top, editTop, editHeight;
  bool groupBox1Visible, groupBox2Visible;
};

Fold foldState(Window1* win) {
  return {fw::top(win->DisclosureTriangle2),
          fw::top(win->GroupBox2),
          fw::top(win->Separator3),
          fw::top(win->EditField1),
          win->EditField1->height(),
          !win->GroupBox1->isHidden(),
          !win->GroupBox2->isHidden() && !win->Separator3->isHidden()};
}

void expectFold(Window1* win, const Fold& f) {
  const Fold now = foldState(win);
  EXPECT_EQ(now.triangle2Top, f.triangle2Top);
  EXPECT_EQ(now.groupBox2Top, f.groupBox2Top);
  EXPECT_EQ(now.separator3Top, f.separator3Top);
  EXPECT_EQ(now.editTop, f.editTop);
  EXPECT_EQ(now.editHeight, f.editHeight);
  EXPECT_EQ(now.groupBox1Visible, f.groupBox1Visible);
  EXPECT_EQ(now.groupBox2Visible, f.groupBox2Visible);
}

TEST_F(Window1Options, FoldingTheSectionsInEitherOrder) {
  Window1* win = w();
  const Fold design{118, 150, 194, 224, 238, true, true};
  expectFold(win, design);

  // Convert Options first, then Tape-Offset Options.
  win->DisclosureTriangle1->click();
  EXPECT_FALSE(win->DisclosureTriangle1->value());
  expectFold(win, {66, 98, 142, 172, 290, false, true});
  EXPECT_EQ(fw::top(win->StaticText5), 66);
  EXPECT_EQ(fw::top(win->Separator2), 66);
  EXPECT_EQ(fw::top(win->EditField2), 106);  // the group box's children follow
  win->DisclosureTriangle2->click();
  expectFold(win, {66, 98, 142, 102, 360, false, false});
  EXPECT_EQ(fw::place(win->EditField1).bottom() + 1, 462);
  win->DisclosureTriangle1->click();
  win->DisclosureTriangle2->click();
  expectFold(win, design);

  // Tape-Offset Options only.
  win->DisclosureTriangle2->click();
  expectFold(win, {118, 150, 194, 154, 308, true, false});
  // Closing Convert Options while it is closed, then reopening it: the body
  // reappears right below the moved heading.
  win->DisclosureTriangle1->click();
  expectFold(win, {66, 98, 142, 102, 360, false, false});
  win->DisclosureTriangle2->click();
  expectFold(win, {66, 98, 142, 172, 290, false, true});
  win->DisclosureTriangle1->click();
  expectFold(win, design);
}

TEST_F(Window1Options, AResizeBetweenTwoFoldsDoesNotDisturbThem) {
  Window1* win = w();
  win->DisclosureTriangle1->click();
  win->setContentSize(900, 600);
  QCoreApplication::processEvents();
  expectFold(win, {66, 98, 142, 172, 290 + 88, false, true});
  win->DisclosureTriangle2->click();
  expectFold(win, {66, 98, 142, 102, 360 + 88, false, false});
  win->setContentSize(840, 512);
  QCoreApplication::processEvents();
  win->DisclosureTriangle2->click();
  win->DisclosureTriangle1->click();
  expectFold(win, {118, 150, 194, 224, 238, true, true});
  EXPECT_EQ(fw::place(win->GroupBox2), QRect(42, 150, 777, 38));
  EXPECT_EQ(fw::place(win->Separator3), QRect(20, 194, 800, 20));
}

}  // namespace
