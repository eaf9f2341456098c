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

QString menuText(const char* menu, const char* item = nullptr) {
  fw::MenuItem* m = MenuBar1::instance()->child(QString::fromLatin1(menu));
  if (m && item) m = m->child(QString::fromLatin1(item));
  return m ? m->text() : QStringLiteral("<missing>");
}

}  // namespace

TEST_F(AppFixture, TheMenusShowTheirTexts) {
  app->start();
  fw::updateMenus();
  const struct {
    const char* menu;
    const char* item;
    const char* text;
  } cases[] = {
      {"FileMenu", nullptr, "File"},
      {"FileMenu", "FileOpen", "Open"},
      {"FileMenu", "FileImport", "Import..."},
      {"FileMenu", "DateiSpeichern", "Save"},
      {"FileMenu", "FileSpeichernals", "Save As..."},
      {"FileMenu", "DateiAbout", "About Kadrello"},
      {"FileMenu", "DateiEinstellungen", "Preferences"},
      {"EditMenu", nullptr, "Edit"},
      {"EditMenu", "EditUndo", "Undo"},
      {"EditMenu", "EditCut", "Cut"},
      {"EditMenu", "EditCopy", "Copy"},
      {"EditMenu", "EditPaste", "Paste"},
      {"EditMenu", "EditClear", "Delete"},
      {"EditMenu", "EditSelectAll", "Select All"},
      {"EditMenu", "EditKonvertiere", "Convert"},
      {"HelpMenu", nullptr, "Help"},
      {"HelpMenu", "HelpHelp", "Manual"},
  };
  for (const auto& c : cases) {
    // "&" only marks the letter of the menu key.
    EXPECT_EQ(menuText(c.menu, c.item).remove(u'&'), QString::fromLatin1(c.text))
        << c.menu << " " << (c.item ? c.item : "");
  }
}

TEST_F(AppFixture, TheWindowsShowTheirTexts) {
  app->start();
  Window1* main = Window1::instance(state());
  const QString subtract = QStringLiteral("Subtract Tape-Offset from all TC's");
  const QString add = QStringLiteral("Add Tape-Offset to all TC's");
  EXPECT_EQ(main->StaticText3->text(), "Original Framerate");
  EXPECT_EQ(main->StaticText1->text(), "New Framerate");
  EXPECT_EQ(main->btnConvert->text(), "Convert");
  EXPECT_EQ(main->btnOpen->text(), "Import STL File");
  EXPECT_EQ(main->StaticText4->text(), "Convert Options");
  EXPECT_EQ(main->StaticText5->text(), "Tape-Offset Options");
  EXPECT_TRUE(main->CheckBox1->text() == add || main->CheckBox1->text() == subtract);
  EXPECT_EQ(main->rBtnTab->text(), "Tabulator");
  EXPECT_EQ(main->rBtnSpace->text(), "Space");
  EXPECT_EQ(main->rBtnNothing->text(), "Nothing");

  Window2* import = Window2::instance(state());
  EXPECT_EQ(import->title(), "Import Settings");
  EXPECT_EQ(import->StaticText4->text(), "Select the settings of the list to import.");
  EXPECT_EQ(import->cbxDontShow->text(), "Show allways");
  EXPECT_EQ(import->btnCancel->text(), "Cancel");
  EXPECT_EQ(import->btnOpen->text(), "Import...");
  Window2::closeIfOpen();

  WindowDropAbfrage* drop = WindowDropAbfrage::instance(state());
  EXPECT_EQ(drop->title(), "Import Settings");
  EXPECT_EQ(drop->StaticText4->text(), "Select the settings of the list to import.");
  EXPECT_EQ(drop->btnOK->text(), "Import...");
  EXPECT_EQ(drop->btnCancel1->text(), "Cancel");
  WindowDropAbfrage::closeIfOpen();

  ImportSettings* preferences = ImportSettings::instance(state());
  EXPECT_EQ(preferences->title(), "Import Settings");
  EXPECT_EQ(preferences->StaticText4->text(), "Choose the settings of the list to import.");
  EXPECT_EQ(preferences->CheckBox1->text(), "Show allways");
  EXPECT_EQ(preferences->btnOK->text(), "OK");
  EXPECT_EQ(preferences->btnCancel1->text(), "Cancel");
  ImportSettings::closeIfOpen();

  WindowProgesBar* progress = WindowProgesBar::instance();
  EXPECT_EQ(progress->title(), "Loading STL-File");
  EXPECT_EQ(progress->StaticText1->text(), "Loading STL-File");
  EXPECT_EQ(progress->StaticText2->text(), "Read line: ");
  EXPECT_EQ(progress->btnCancel->text(), "Cancel");
  WindowProgesBar::closeIfOpen();

  EXPECT_EQ(Window3::instance(state())->btnSaveAs->text(), "Save As...");

  app->_DateiAbout_Action();
  ASSERT_NE(AboutWindow::ifOpen(), nullptr);
  EXPECT_EQ(AboutWindow::ifOpen()->title(), "About Kadrello");
  AboutWindow::closeIfOpen();
}
