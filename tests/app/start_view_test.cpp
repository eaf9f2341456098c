// What the user sees when the program starts: the main window's rates,
// separator, offset and list, and the import settings the first list is
// offered with; the same on a second start after a run changed them.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "app/app_fixture.h"
#include "windows/import_dialogs.h"
#include "engine/model/module1.h"
#include "windows/main_window.h"

namespace {

void expectTheStartView(ListState& state) {
  Window1* main = Window1::ifOpen();
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->isVisible());
  EXPECT_EQ(main->title(), "Kadrello");
  EXPECT_TRUE(main->listText().isEmpty());
  EXPECT_EQ(main->EditFieldCurrentFrameRate->text(), "25");
  EXPECT_EQ(main->PopupConvertFrameRate->currentIndex(), 2);
  EXPECT_EQ(main->PopupConvertFrameRate->currentText(), "25");
  EXPECT_TRUE(main->rBtnTab->isChecked());
  EXPECT_FALSE(main->rBtnSpace->isChecked());
  EXPECT_FALSE(main->rBtnNothing->isChecked());
  EXPECT_EQ(main->CheckBox1->text(), "Add Tape-Offset to all TC's");
  EXPECT_FALSE(main->CheckBox1->isChecked());
  EXPECT_EQ(main->EditField2->text(), "00:00:00:00");
  EXPECT_TRUE(main->StaticText9->text().isEmpty());
  EXPECT_TRUE(main->StaticText10->text().isEmpty());

  // The first list is offered in MacRoman, as an STL list at 25 frames a
  // second, with the settings asked for every time.
  Window2* import = Window2::instance(state);
  EXPECT_EQ(import->PopupTextEncoding->currentText(), "MacRoman");
  EXPECT_EQ(import->PopupFormat->currentText(), "STL");
  EXPECT_EQ(import->PopupframeRate->currentText(), "25");
  EXPECT_TRUE(import->cbxDontShow->isChecked());
  Window2::closeIfOpen();
}

}  // namespace

TEST_F(AppFixture, AtStartTheWindowsShowTheStartSettings) {
  app->start();
  expectTheStartView(state());
  EXPECT_FALSE(state().resultModified);
}

TEST_F(AppFixture, ASecondStartShowsTheSameStartSettings) {
  app->start();
  // A run that changed every setting the windows show, and left a list.
  ListState& before = state();
  before.settings.encoding = 1;
  before.settings.listFormat = 1;
  before.settings.sourceRate = rates::FrameRate::Ntsc5994;
  before.settings.targetRate = rates::FrameRate::Ntsc60;
  before.settings.targetRateTag.clear();
  before.settings.separator = 32;
  before.settings.addOffset = false;
  before.settings.showImportSettings = false;
  before.listText = QStringLiteral("00:00:01:00 , 00:00:02:00 , Text\r");
  before.listFileName = QStringLiteral("liste.stl");
  before.resultModified = true;
  before.offset.storedFrames = 100;
  before.offset.shownText = QStringLiteral("00:00:04:00");
  before.pendingDrop.bytes = "00:00:01:00 , 00:00:02:00 , Dropped\r";
  TearDown();
  SetUp();
  app->start();
  expectTheStartView(state());
  EXPECT_TRUE(state().listText.isEmpty());
  EXPECT_TRUE(state().listFileName.isEmpty());
  EXPECT_FALSE(state().resultModified);
  EXPECT_EQ(state().offset.storedFrames, 0u);
  EXPECT_TRUE(state().pendingDrop.bytes.isEmpty());
}
