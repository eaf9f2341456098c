// The program on a Linux desktop: where the menus show Quit, About and
// Preferences, their access keys and standard keys, Esc, Enter and F1 in each
// window, the windows' icon.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "app/app_fixture.h"
#include "app/start_program.h"
#include "ui/menubar.h"
#include "windows/about_window.h"
#include "windows/help_window.h"
#include "windows/import_dialogs.h"
#include "windows/main_window.h"
#include "windows/result_window.h"

namespace {

using Kind = fw::DialogRequest::Kind;

// Each test starts with the program already running: the base set-up runs first, then `start()`.
// The helpers are static, so the capture-less lambdas in the tests can call them as well.
class Desktop : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    app->start();
  }

  // The names of the entries a menu shows, "-" for a separator.
  static QStringList shown(const char* menu) {
    // Walks the shared menu bar's menu, found by object name, in display order. Separators carry
    // no useful name, so they become "-". This lets a whole layout be compared as one list, for
    // example Help giving {"HelpManual", "-", "FileAbout"}.
    QStringList names;
    for (QAction* a : MainMenuBar::instance()->child(QLatin1String(menu))->menu()->actions())
      names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return names;
  }

  // The window in front, with the focus on `control` (or on the window).
  static void inFront(fw::Window* window, QWidget* control = nullptr) {
    // Showing and then activating the window sends later key events to it. `processEvents`
    // delivers the show, activation and focus events before any key is sent.
    window->showWindow();
    QApplication::setActiveWindow(window);
    if (control) control->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
  }

  // A key pressed where the focus is, as the user presses it.
  static void press(fw::Window* window, Qt::Key key) {
    // Falls back to the window itself when nothing inside it has focus, as in the About window
    // opened without a control. `settle()` lets the key's effects finish before the test checks
    // them.
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, key);
    settle();
  }
};

TEST_F(Desktop, MenusShowTheSpecialItemsWhereLinuxDesktopsPutThem) {
  // The menus are brought up to date before their actions are read.
  fw::updateMenus();
  // Quit comes last in File after a separator, Preferences ends the Edit menu and About ends the
  // Help menu.
  EXPECT_EQ(shown("FileMenu"), (QStringList{"FileOpen", "FileImport", "-", "FileSave", "FileSaveAs",
                                            "-", "FileQuit"}));
  EXPECT_EQ(shown("EditMenu"),
            (QStringList{"EditUndo", "-", "EditCut", "EditCopy", "EditPaste", "EditClear", "-",
                         "EditSelectAll", "-", "EditConvert", "-", "FilePreferences"}));
  EXPECT_EQ(shown("HelpMenu"), (QStringList{"HelpManual", "-", "FileAbout"}));
  // By name they are still items of the File menu.
  fw::MenuItem* file = MainMenuBar::instance()->child("FileMenu");
  // The items appear elsewhere in the display but are still found among File's children by name;
  // the streamed name shows which one is missing.
  for (const char* name : {"FileQuit", "FileAbout", "FilePreferences"})
    EXPECT_NE(file->child(QLatin1String(name)), nullptr) << name;
  // Every document window's menu bar shows the same menus.
  QStringList titles;
  // Menu bar titles keep their "&" markers, hence "&File".
  for (QAction* a : MainWindow::ifOpen()->menuBar()->actions()) titles << a->text();
  EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&Help"}));
}

TEST_F(Desktop, EveryMenuAndItemHasItsOwnAccessKeyAndKeepsItsText) {
  fw::updateMenus();
  // Takes the character after the first "&", case-folded so "F" and "f" count as one key. It fails
  // when an earlier entry of the same list already used that key: "Cu&t" gives "t", "Save &As..."
  // gives "a". A failed ASSERT_GE returns from the lambda only, which ends the check of that one
  // list.
  auto check = [](const QList<QAction*>& actions, const char* where) {
    QString keys;
    for (QAction* a : actions) {
      if (a->isSeparator()) continue;
      const QString text = a->text();
      const qsizetype amp = text.indexOf(u'&');
      ASSERT_GE(amp, 0) << where << ": " << text.toStdString();
      const QChar key = text[amp + 1].toCaseFolded();
      EXPECT_FALSE(keys.contains(key)) << where << ": " << text.toStdString();
      keys += key;
    }
  };
  MainMenuBar* bar = MainMenuBar::instance();
  // Keys need only differ within one list: the bar's titles form one list, then each menu is
  // checked on its own.
  check(MainWindow::ifOpen()->menuBar()->actions(), "menu bar");
  for (const char* menu : {"FileMenu", "EditMenu", "HelpMenu"})
    check(bar->child(QLatin1String(menu))->menu()->actions(), menu);
  // The texts themselves stay as the captions give them.
  fw::MenuItem* edit = bar->child("EditMenu");
  EXPECT_EQ(edit->text(), "Edit");
  EXPECT_EQ(edit->child("EditCut")->text(), "Cut");
  // `MenuItem::text()` gives the caption without the marker ("Cut"), while the action keeps it.
  EXPECT_EQ(edit->child("EditCut")->action()->text(), "Cu&t");  // as the menu was built
  EXPECT_EQ(bar->child("FileMenu")->child("FileSaveAs")->action()->text(), "Save &As...");
  EXPECT_EQ(bar->child("FileMenu")->child("FileQuit")->action()->text(), "&Quit");
  EXPECT_EQ(edit->child("EditClear")->action()->text(), "&Delete");
}

TEST_F(Desktop, AltWithAnAccessKeyOrF10OpensAMenu) {
  MainWindow* w = MainWindow::instance(state());
  // The focus sits on an ordinary control, so the keys reach the menu bar the way a user's keys
  // would.
  inFront(w, w->importButton);
  QMenuBar* bar = w->menuBar();
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // `menu` is an index into the bar's titles: 0 File, 1 Edit, 2 Help. F10 opens the first one,
    // and Alt+H opens "&Help".
    int menu;
  } cases[] = {{Qt::Key_H, Qt::AltModifier, 2},
               {Qt::Key_F10, Qt::NoModifier, 0},
               {Qt::Key_E, Qt::AltModifier, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.menu);
    QTest::keyClick(w->importButton, c.key, c.modifiers);
    // `value()` yields nullptr for an index out of range instead of asserting.
    EXPECT_EQ(bar->activeAction(), bar->actions().value(c.menu));
    // Esc closes the menu, a second Esc leaves the menu bar.
    if (QWidget* open = QApplication::activePopupWidget()) QTest::keyClick(open, Qt::Key_Escape);
    QTest::keyClick(bar, Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(bar->activeAction(), nullptr);
  }
}

TEST_F(Desktop, StandardKeysRunTheirCommandsBesideTheShortcutsOfTheMenu) {
  MainMenuBar* bar = MainMenuBar::instance();
  fw::MenuItem* help = bar->child("HelpMenu")->child("HelpManual");
  // `shortcut()` is the first of `shortcuts()`, so Ctrl+? is the one shown in the menu and F1 is
  // an extra.
  EXPECT_EQ(help->action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Question));
  EXPECT_TRUE(help->action()->shortcuts().contains(QKeySequence(Qt::Key_F1)));
  // Open also answers to the platform's standard Open sequence.
  EXPECT_TRUE(bar->child("FileMenu")
                  ->child("FileOpen")
                  ->action()
                  ->shortcuts()
                  .contains(QKeySequence(QKeySequence::Open)));
  // Delete keeps the Del key for the fields.
  EXPECT_TRUE(bar->child("EditMenu")->child("EditClear")->action()->shortcuts().isEmpty());
}

TEST_F(Desktop, EveryWindowShowsTheProgramIconAndTheMainWindowItsName) {
  // The icon must be set, and its first listed size must be 128×128.
  ASSERT_FALSE(QApplication::windowIcon().isNull());
  EXPECT_EQ(QApplication::windowIcon().availableSizes().value(0), QSize(128, 128));
  EXPECT_EQ(MainWindow::ifOpen()->title(), "Kadrello");
  app->importCommand();
  app->preferencesCommand();
  app->aboutCommand();
  app->helpCommand();
  // Each of the four commands opens one window; with the main window that makes five. Equal cache
  // keys show that each window carries the application's icon itself, not merely an icon that
  // looks the same.
  ASSERT_EQ(fw::Window::openWindows().size(), 5);
  for (fw::Window* w : fw::Window::openWindows())
    EXPECT_EQ(w->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey())
        << w->metaObject()->className();
}

// Esc, Enter and F1 in each window: what is open afterwards.
TEST_F(Desktop, EscEnterAndF1InEachWindow) {
  // The list written here is what `dropDialog` delivers as a document, and what the Return row
  // expects to find in the main window afterwards.
  const QString list = writeFile("liste.stl", sampleList());
  // One key in one window. The window is opened, any fake dialog answers are queued, the key is
  // pressed, and then the window's open state and one extra effect are checked.
  struct Row {
    const char* window;
    Qt::Key key;
    std::function<fw::Window*()> open;  // opens the window, in front
    std::function<void()> answers;      // dialogs the key raises
    std::function<bool()> isOpen;       // the window's class
    bool openAfter;
    std::function<void()> expectAfter;  // what the key did
  };
  // The fake dialogs recorded no request at all.
  auto nothingAsked = [this] { EXPECT_TRUE(dialogs().requests().isEmpty()); };
  auto settingsDialog = [this] {
    ImportSettings* w = ImportSettings::instance(state());
    // Index 5 is picked before the key is pressed. Esc must leave the stored row at 2 and Enter
    // must store 5, so only the accepting key applies the popup.
    w->sourceRatePopup->setCurrentIndex(5);
    inFront(w, w->sourceRatePopup);
    return w;
  };
  auto dropDialog = [this, list] {
    // Either dialog factory can return null; the loop's ASSERT_NE then stops the test.
    app->deliverDocuments({list});
    DropImportDialog* w = DropImportDialog::ifOpen();
    if (w) inFront(w, w->formatPopup);
    return w;
  };
  auto openDialog = [this] {
    app->importCommand();
    ImportDialog* w = ImportDialog::ifOpen();
    if (w) inFront(w, w->formatPopup);
    return w;
  };
  auto aboutWindow = [] {
    AboutWindow* w = AboutWindow::instance();
    inFront(w);
    return w;
  };
  auto mainWindow = [this] {
    MainWindow* w = MainWindow::instance(state());
    inFront(w, w->importButton);
    return w;
  };
  // Esc and Enter close a dialog as Cancel and the default button do.
  const Row rows[] = {
      {"Import Settings",
       Qt::Key_Escape,
       openDialog,
       {},
       [] { return ImportDialog::isOpen(); },
       false,
       nothingAsked},
      {"Import Settings", Qt::Key_Return, openDialog,
       [this] { dialogs().answerOpenFile(QString()); }, [] { return ImportDialog::isOpen(); },
       false, [this] { EXPECT_EQ(dialogs().requests(Kind::OpenFile).size(), 1); }},
      {"Import Settings",
       Qt::Key_F1,
       openDialog,
       {},
       [] { return ImportDialog::isOpen(); },
       true,
       [] { EXPECT_FALSE(HelpWindow::isOpen()); }},
      {"Import Settings of a document",
       Qt::Key_Escape,
       dropDialog,
       {},
       [] { return DropImportDialog::isOpen(); },
       false,
       [] { EXPECT_TRUE(MainWindow::ifOpen()->listText().isEmpty()); }},
      {"Import Settings of a document",
       Qt::Key_Return,
       dropDialog,
       {},
       [] { return DropImportDialog::isOpen(); },
       false,
       [] { EXPECT_TRUE(MainWindow::ifOpen()->listText().contains("Zweite Zeile")); }},
      {"Preferences",
       Qt::Key_Escape,
       settingsDialog,
       {},
       [] { return ImportSettings::isOpen(); },
       false,
       [] { EXPECT_EQ(state().settings.sourceRate.row(), 2); }},
      {"Preferences",
       Qt::Key_Enter,
       settingsDialog,
       {},
       [] { return ImportSettings::isOpen(); },
       false,
       [] { EXPECT_EQ(state().settings.sourceRate.row(), 5); }},
      {"About",
       Qt::Key_Escape,
       aboutWindow,
       {},
       [] { return AboutWindow::isOpen(); },
       false,
       nothingAsked},
      // No default button: Enter does nothing.
      {"About",
       Qt::Key_Return,
       aboutWindow,
       {},
       [] { return AboutWindow::isOpen(); },
       true,
       nothingAsked},
      // F1 opens the help beside the window.
      {"Main window",
       Qt::Key_F1,
       mainWindow,
       {},
       [] { return MainWindow::isOpen(); },
       true,
       [] { EXPECT_TRUE(HelpWindow::isOpen()); }},
      {"Main window",
       Qt::Key_Escape,
       mainWindow,
       {},
       [] { return MainWindow::isOpen(); },
       true,
       [] { EXPECT_FALSE(HelpWindow::isOpen()); }},
  };
  for (const Row& row : rows) {
    // Failures are labelled with window and key, such as "About Esc".
    SCOPED_TRACE(std::string(row.window) + " " + QKeySequence(row.key).toString().toStdString());
    // Each row starts from fresh state and a fresh program start, so no earlier row's settings or
    // windows leak in.
    state().reset();
    startProgram(state());
    fw::Window* window = row.open();
    ASSERT_NE(window, nullptr);
    // Requests made while opening the window, such as those from the import command, are cleared,
    // so only the key's requests count; Return in Import Settings expects exactly one OpenFile
    // request.
    dialogs().reset();
    if (row.answers) row.answers();
    press(window, row.key);
    EXPECT_EQ(row.isOpen(), row.openAfter);
    row.expectAfter();
    // Every window except the main window is closed, including a help window opened by F1, so each
    // row begins with only the main window.
    for (fw::Window* w : fw::Window::openWindows())
      if (!qobject_cast<MainWindow*>(w)) w->closeWindow();
    settle();
  }
}

}  // namespace
