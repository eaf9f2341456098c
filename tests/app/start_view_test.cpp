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
#include "engine/state/start_values.h"
#include "windows/import_dialogs.h"
#include "windows/main_window.h"

namespace {

void expectTheStartView(ListState& state) {
  MainWindow* main = MainWindow::ifOpen();
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->isVisible());
  EXPECT_EQ(main->title(), "Kadrello");
  EXPECT_TRUE(main->listText().isEmpty());
  EXPECT_EQ(main->sourceRateField->text(), "25");
  EXPECT_EQ(main->targetRatePopup->currentIndex(), 2);
  EXPECT_EQ(main->targetRatePopup->currentText(), "25");
  EXPECT_TRUE(main->tabSeparatorButton->isChecked());
  EXPECT_FALSE(main->spaceSeparatorButton->isChecked());
  EXPECT_FALSE(main->noSeparatorButton->isChecked());
  EXPECT_EQ(main->applyOffsetBox->text(), "Add Tape-Offset to all TC's");
  EXPECT_FALSE(main->applyOffsetBox->isChecked());
  EXPECT_EQ(main->offsetField->text(), "00:00:00:00");
  EXPECT_TRUE(main->offsetRateLabel->text().isEmpty());
  EXPECT_TRUE(main->offsetFramesLabel->text().isEmpty());

  // The first list is offered in MacRoman, as an STL list at 25 frames a
  // second, with the settings asked for every time.
  ImportDialog* import = ImportDialog::instance(state);
  EXPECT_EQ(import->encodingPopup->currentText(), "MacRoman");
  EXPECT_EQ(import->formatPopup->currentText(), "STL");
  EXPECT_EQ(import->sourceRatePopup->currentText(), "25");
  EXPECT_TRUE(import->showAlwaysBox->isChecked());
  ImportDialog::closeIfOpen();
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
  before.settings.encoding = text::TextEncoding::UTF8;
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
