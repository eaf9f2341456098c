// The texts the user reads in the menus and the windows, exactly as the
// program shows them in English, typos included.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/app_fixture.h"
#include "windows/about_window.h"
#include "windows/import_dialogs.h"
#include "windows/progress_window.h"
#include "framework/menu.h"
#include "windows/main_window.h"
#include "ui/menubar.h"
#include "windows/result_window.h"

namespace {

// Finds the menu, then the item if one is named. A null at either step gives "<missing>", so an
// absent entry fails the comparison with a readable value instead of crashing.
QString menuText(const char* menu, const char* item = nullptr) {
  fw::MenuItem* m = MainMenuBar::instance()->child(QString::fromLatin1(menu));
  if (m && item) m = m->child(QString::fromLatin1(item));
  return m ? m->text() : QStringLiteral("<missing>");
}

}  // namespace

TEST_F(AppFixture, TheMenusShowTheirTexts) {
  app->start();
  // Menus are updated before their captions are read, as in the menu layout tests.
  fw::updateMenus();
  const struct {
    const char* menu;
    const char* item;
    const char* text;
  } cases[] = {
      {"FileMenu", nullptr, "File"},
      {"FileMenu", "FileOpen", "Open"},
      {"FileMenu", "FileImport", "Import..."},
      {"FileMenu", "FileSave", "Save"},
      {"FileMenu", "FileSaveAs", "Save As..."},
      {"FileMenu", "FileAbout", "About Kadrello"},
      {"FileMenu", "FilePreferences", "Preferences"},
      {"EditMenu", nullptr, "Edit"},
      {"EditMenu", "EditUndo", "Undo"},
      {"EditMenu", "EditCut", "Cut"},
      {"EditMenu", "EditCopy", "Copy"},
      {"EditMenu", "EditPaste", "Paste"},
      {"EditMenu", "EditClear", "Delete"},
      {"EditMenu", "EditSelectAll", "Select All"},
      {"EditMenu", "EditConvert", "Convert"},
      {"HelpMenu", nullptr, "Help"},
      {"HelpMenu", "HelpManual", "Manual"},
  };
  // A null `item` checks the menu's own title. The failure message names both menu and item.
  for (const auto& c : cases) {
    // "&" only marks the letter of the menu key.
    EXPECT_EQ(menuText(c.menu, c.item).remove(u'&'), QString::fromLatin1(c.text))
        << c.menu << " " << (c.item ? c.item : "");
  }
}

TEST_F(AppFixture, TheWindowsShowTheirTexts) {
  app->start();
  MainWindow* main = MainWindow::instance(state());
  const QString subtract = QStringLiteral("Subtract Tape-Offset from all TC's");
  const QString add = QStringLiteral("Add Tape-Offset to all TC's");
  EXPECT_EQ(main->sourceRateLabel->text(), "Original Framerate");
  EXPECT_EQ(main->targetRateLabel->text(), "New Framerate");
  EXPECT_EQ(main->convertButton->text(), "Convert");
  EXPECT_EQ(main->importButton->text(), "Import STL File");
  EXPECT_EQ(main->convertOptionsLabel->text(), "Convert Options");
  EXPECT_EQ(main->tapeOffsetOptionsLabel->text(), "Tape-Offset Options");
  // The check box shows either caption, depending on which way the offset is applied, so both are
  // accepted.
  EXPECT_TRUE(main->applyOffsetBox->text() == add || main->applyOffsetBox->text() == subtract);
  EXPECT_EQ(main->tabSeparatorButton->text(), "Tabulator");
  EXPECT_EQ(main->spaceSeparatorButton->text(), "Space");
  EXPECT_EQ(main->noSeparatorButton->text(), "Nothing");

  // Each dialog is opened with `instance()`, checked, and closed with `closeIfOpen()` before the
  // next one, so only one is open at a time.
  ImportDialog* import = ImportDialog::instance(state());
  EXPECT_EQ(import->title(), "Import Settings");
  EXPECT_EQ(import->promptLabel->text(), "Select the settings of the list to import.");
  EXPECT_EQ(import->showAlwaysBox->text(), "Show allways");
  EXPECT_EQ(import->cancelButton->text(), "Cancel");
  EXPECT_EQ(import->okButton->text(), "Import...");
  ImportDialog::closeIfOpen();

  DropImportDialog* drop = DropImportDialog::instance(state());
  EXPECT_EQ(drop->title(), "Import Settings");
  EXPECT_EQ(drop->promptLabel->text(), "Select the settings of the list to import.");
  EXPECT_EQ(drop->okButton->text(), "Import...");
  EXPECT_EQ(drop->cancelButton->text(), "Cancel");
  DropImportDialog::closeIfOpen();

  ImportSettings* preferences = ImportSettings::instance(state());
  EXPECT_EQ(preferences->title(), "Import Settings");
  EXPECT_EQ(preferences->promptLabel->text(), "Choose the settings of the list to import.");
  EXPECT_EQ(preferences->showAlwaysBox->text(), "Show allways");
  EXPECT_EQ(preferences->okButton->text(), "OK");
  EXPECT_EQ(preferences->cancelButton->text(), "Cancel");
  ImportSettings::closeIfOpen();

  // The progress window is built without program state, unlike the dialogs.
  ProgressWindow* progress = ProgressWindow::instance();
  EXPECT_EQ(progress->title(), "Loading STL-File");
  EXPECT_EQ(progress->headingLabel->text(), "Loading STL-File");
  EXPECT_EQ(progress->lineCountLabel->text(), "Read line: ");
  EXPECT_EQ(progress->cancelButton->text(), "Cancel");
  ProgressWindow::closeIfOpen();

  // Only the result window's button is checked; the window is left as it is.
  EXPECT_EQ(ResultWindow::instance(state())->saveAsButton->text(), "Save As...");

  // About is opened through the command, as the menu item does. `ifOpen()` is checked for null
  // before its title is read.
  app->aboutCommand();
  ASSERT_NE(AboutWindow::ifOpen(), nullptr);
  EXPECT_EQ(AboutWindow::ifOpen()->title(), "About Kadrello");
  AboutWindow::closeIfOpen();
}
