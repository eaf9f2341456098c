// The convert options of the main window: the target-rate popup, the
// separator buttons with their pictures, and folding the two sections.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "main_window_fixture.h"
#include "support/rate_of.h"
#include "support/test_seams.h"
#include "ui/program_pictures.h"

namespace {

// Adds nothing to the fixture, so each test starts from the reset list state and the window that
// SetUp's startProgram opens.
class MainWindowOptions : public MainWindowFixture {};

TEST_F(MainWindowOptions, EveryRowOfTheTargetRatePopup) {
  struct Row {
    double rate;
    const char* tag;
  };
  const Row rows[] = {{23.98, "NTSC2398"}, {24.0, "Film24"}, {25.0, "PAL25"},
                      {29.97, "NTSC2997"}, {30.0, "NTSC30"}, {50.0, "PAL50"},
                      {59.94, "NTSC5994"}, {60.0, "NTSC60"}};
  MainWindow* win = w();
  // The offset text and the stored frames are set first, so the checks at the end can show that
  // choosing a rate leaves them alone.
  win->offsetField->setText(QStringLiteral("00:00:01:00"));
  state().offset.storedFrames = 7;
  for (int row = 7; row >= 0; --row) {
    SCOPED_TRACE(row);
    win->targetRatePopup->setCurrentIndex(row);  // as the user's choice
    EXPECT_EQ(state().settings.targetRate, rateOf(rows[row].rate));
    EXPECT_EQ(state().settings.targetRateTag, QLatin1String(rows[row].tag));
  }
  // Choosing again from code still counts as a change.
  state().settings.targetRateTag.clear();
  fw::selectRow(win->targetRatePopup, 0);
  EXPECT_EQ(state().settings.targetRateTag, QStringLiteral("NTSC2398"));
  // No row selected writes nothing.
  fw::selectRow(win->targetRatePopup, -1);
  EXPECT_EQ(state().settings.targetRate, rateOf(23.98));
  // Only the stored choice changes: no label, list or offset.
  EXPECT_EQ(win->offsetField->text(), QStringLiteral("00:00:01:00"));
  EXPECT_EQ(win->offsetRateLabel->text(), QString());
  EXPECT_EQ(win->offsetFramesLabel->text(), QString());
  // storedFrames compares as unsigned, hence 7u.
  EXPECT_EQ(state().offset.storedFrames, 7u);
}

TEST_F(MainWindowOptions, SeparatorButtonsStoreTheCodeAndShowThePicture) {
  MainWindow* win = w();
  ASSERT_FALSE(tabSeparatorPicture().isNull());
  // Before any click the example shows the tab picture, matching the tab button that starts
  // checked. Comparing cache keys checks for the same pixmap, not only equal pixels.
  EXPECT_EQ(TestSeams::backdrop(*win->separatorExample).cacheKey(),
            tabSeparatorPicture().cacheKey());
  struct Case {
    QRadioButton* button;
    int code;
    QPixmap picture;
  };
  // The codes are the character codes of space (32) and tab (9); 0 stands for no separator. The
  // last case clicks the button that is already checked, which must keep the code at 0 and the
  // button checked.
  const Case cases[] = {{win->spaceSeparatorButton, 32, spaceSeparatorPicture()},
                        {win->noSeparatorButton, 0, noSeparatorPicture()},
                        {win->tabSeparatorButton, 9, tabSeparatorPicture()},
                        {win->noSeparatorButton, 0, noSeparatorPicture()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button->objectName().toStdString());
    ASSERT_FALSE(c.picture.isNull());
    QTest::mouseClick(c.button, Qt::LeftButton);
    EXPECT_EQ(state().settings.separator, c.code);
    EXPECT_EQ(TestSeams::backdrop(*win->separatorExample).cacheKey(), c.picture.cacheKey());
    // The group keeps exactly one button checked.
    const int checked = win->tabSeparatorButton->isChecked() +
                        win->spaceSeparatorButton->isChecked() +
                        win->noSeparatorButton->isChecked();
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(c.button->isChecked());
  }
}

// Places of the controls that folding moves, window coordinates.
struct Fold {
  int tapeOffsetTriangleTop, tapeOffsetGroupTop, tapeOffsetEndDividerTop, editTop, editHeight;
  // tapeOffsetGroupVisible is true only when both the group box and the end divider are shown.
  bool separatorGroupVisible, tapeOffsetGroupVisible;
};

// isHidden is used rather than isVisible because isVisible is false for every control while the
// window itself is not shown.
Fold foldState(MainWindow* win) {
  return {fw::top(win->tapeOffsetOptionsTriangle),
          fw::top(win->tapeOffsetGroup),
          fw::top(win->tapeOffsetOptionsEndDivider),
          fw::top(win->listField),
          win->listField->height(),
          !win->separatorGroup->isHidden(),
          !win->tapeOffsetGroup->isHidden() && !win->tapeOffsetOptionsEndDivider->isHidden()};
}

void expectFold(MainWindow* win, const Fold& f) {
  const Fold now = foldState(win);
  EXPECT_EQ(now.tapeOffsetTriangleTop, f.tapeOffsetTriangleTop);
  EXPECT_EQ(now.tapeOffsetGroupTop, f.tapeOffsetGroupTop);
  EXPECT_EQ(now.tapeOffsetEndDividerTop, f.tapeOffsetEndDividerTop);
  EXPECT_EQ(now.editTop, f.editTop);
  EXPECT_EQ(now.editHeight, f.editHeight);
  EXPECT_EQ(now.separatorGroupVisible, f.separatorGroupVisible);
  EXPECT_EQ(now.tapeOffsetGroupVisible, f.tapeOffsetGroupVisible);
}

TEST_F(MainWindowOptions, FoldingTheSectionsInEitherOrder) {
  MainWindow* win = w();
  // At the design size the list field runs from 224 down to 462 (224 + 238).
  const Fold design{118, 150, 194, 224, 238, true, true};
  expectFold(win, design);

  // Convert Options first, then Tape-Offset Options.
  win->convertOptionsTriangle->click();
  EXPECT_FALSE(win->convertOptionsTriangle->value());
  // Folding Convert Options lifts everything below it by 52 (118 to 66) and adds those 52 to the
  // list field's height (238 to 290).
  expectFold(win, {66, 98, 142, 172, 290, false, true});
  EXPECT_EQ(fw::top(win->tapeOffsetOptionsLabel), 66);
  EXPECT_EQ(fw::top(win->tapeOffsetOptionsDivider), 66);
  EXPECT_EQ(fw::top(win->offsetField), 106);  // the group box's children follow
  win->tapeOffsetOptionsTriangle->click();
  // Folding Tape-Offset Options lifts the list field another 70 (172 to 102) and grows it by 70 to
  // 360, so its bottom stays at 462.
  expectFold(win, {66, 98, 142, 102, 360, false, false});
  EXPECT_EQ(fw::place(win->listField).bottom() + 1, 462);
  win->convertOptionsTriangle->click();
  win->tapeOffsetOptionsTriangle->click();
  expectFold(win, design);

  // Tape-Offset Options only.
  win->tapeOffsetOptionsTriangle->click();
  // Folding Tape-Offset Options alone lifts the list field by the same 70 (224 to 154), growing it
  // to 308.
  expectFold(win, {118, 150, 194, 154, 308, true, false});
  // Closing Convert Options while it is closed, then reopening it: the body
  // reappears right below the moved heading.
  win->convertOptionsTriangle->click();
  expectFold(win, {66, 98, 142, 102, 360, false, false});
  win->tapeOffsetOptionsTriangle->click();
  expectFold(win, {66, 98, 142, 172, 290, false, true});
  win->convertOptionsTriangle->click();
  expectFold(win, design);
}

TEST_F(MainWindowOptions, AResizeBetweenTwoFoldsDoesNotDisturbThem) {
  MainWindow* win = w();
  win->convertOptionsTriangle->click();
  win->setContentSize(900, 600);
  QCoreApplication::processEvents();
  // The new height is 88 more than the design's 512, and the list field takes all 88; the extra
  // width moves no tops.
  expectFold(win, {66, 98, 142, 172, 290 + 88, false, true});
  win->tapeOffsetOptionsTriangle->click();
  expectFold(win, {66, 98, 142, 102, 360 + 88, false, false});
  win->setContentSize(840, 512);
  QCoreApplication::processEvents();
  win->tapeOffsetOptionsTriangle->click();
  win->convertOptionsTriangle->click();
  expectFold(win, {118, 150, 194, 224, 238, true, true});
  // The group box is back at 777 wide, against 977 at a content width of 1040.
  EXPECT_EQ(fw::place(win->tapeOffsetGroup), QRect(42, 150, 777, 38));
  EXPECT_EQ(fw::place(win->tapeOffsetOptionsEndDivider), QRect(20, 194, 800, 20));
}

}  // namespace
