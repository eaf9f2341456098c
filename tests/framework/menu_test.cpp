// The menu model: shortcut text, lookup by name, the update cycle before a
// menu shows and before a shortcut's command, shared actions, the standard
// editing items, and the application's commands and Quit.
#include "framework/menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "framework/application.h"
#include "framework/events.h"
#include "framework/window.h"
#include "qt_print.h"
#include "support/test_seams.h"

namespace {

// Each hook and command appends one entry here in the order it ran, and tests compare the whole
// list, so SetUp clears it before every test.
QStringList g_log;

// File (Open Cmd+O, -, Save Cmd+Shift+S, Quit), Edit (Cut, Paste, Select All, Help Cmd+?, Prefs
// Cmd+,)
class TestMenuBar : public fw::MenuBar {
 public:
  // append returns the item it was given, so a shortcut can be chained onto it; items are found
  // later by their first argument through child() on the menu they were appended to.
  TestMenuBar() {
    auto* file = append(new fw::MenuItem("FileMenu", "&File"));
    file->append(new fw::MenuItem("FileOpen", "Open"))->setKeyboardShortcut("Cmd+O");
    // The text "-" makes this item a separator, as ItemsByNameKeepTheirShortcutText checks.
    file->append(new fw::MenuItem("UntitledItem", "-"));
    file->append(new fw::MenuItem("FileSave", "Save"))->setKeyboardShortcut("Cmd+Shift+S");
    // Kind::Quit lets the bar move Quit to the end of its menu, after a separator of its own, even
    // when items are appended after it.
    file->append(new fw::MenuItem("FileQuit", "Quit", Kind::Quit))->setKeyboardShortcut("Cmd+Q");
    auto* edit = append(new fw::MenuItem("EditMenu", "&Edit"));
    edit->append(new fw::MenuItem("EditCut", "Cu&t"))->setKeyboardShortcut("Cmd+X");
    edit->append(new fw::MenuItem("EditPaste", "&Paste"))->setKeyboardShortcut("Cmd+V");
    edit->append(new fw::MenuItem("EditSelectAll", "Select &All"))->setKeyboardShortcut("Cmd+A");
    edit->append(new fw::MenuItem("HelpManual", "Help"))->setKeyboardShortcut("Cmd+?");
    // Kind::Preferences moves Settings to the end of the editing menu, after a separator, as
    // SpecialItemsShowWhereTheDesktopPutsThem expects.
    edit->append(new fw::MenuItem("Prefs", "Settings", Kind::Preferences))
        ->setKeyboardShortcut("Cmd+,");
    // Ctrl+K is also QLineEdit's own binding, which AMenuShortcutComesBeforeTheFieldsOwnKeyBinding
    // uses to show that the menu gets the key first.
    edit->append(new fw::MenuItem("EditConvert", "Convert"))->setKeyboardShortcut("Cmd+K");
  }
};

class TestApp : public fw::Application {
 public:
  bool disableSave = false;

 protected:
  void opened() override { g_log << "App.Open"; }
  void openDocument(const QString& path) override { g_log << "App.OpenDocument " + path; }
  // Logs Save's enabled state when the application's pass runs; the tests expect save=1 even after
  // disabling it, so auto-enable has already turned it on by then. The new text for Open is what
  // UpdateCycleRunsBeforeAMenuShows checks.
  void enableMenuItems() override {
    g_log << QStringLiteral("App.EnableMenuItems save=%1")
                 .arg(menuBar()->child("FileMenu")->child("FileSave")->isEnabled());
    menuBar()->child("FileMenu")->child("FileOpen")->setText("Open...");
  }
};

// The flags are static so a test can set them without holding the window that instance() creates;
// SetUp resets them because they outlive each test.
class DocWindow : public fw::Implicit<DocWindow> {
 public:
  QLineEdit* field = nullptr;
  static inline bool disableSave = false;
  static inline bool refuse = false;

 protected:
  // The 200 by 100 content size is what DocumentWindowsShareOneSetOfActions expects to find below
  // the menu bar.
  void layOut() override { setContentSize(200, 100); }
  void createControls() override { field = add<QLineEdit>("field", 10, 10, 150, 22); }
  // This pass runs after the application's, as the logs show, so disabling Save here wins over
  // auto-enable for the rest of the cycle.
  void enableMenuItems() override {
    g_log << "DocWindow.EnableMenuItems";
    if (disableSave)
      fw::Application::current()
          ->menuBar()
          ->child("FileMenu")
          ->child("FileSave")
          ->setEnabled(false);
  }
  // appQuitting is logged as 1 or 0; the Quit tests expect 1.
  bool refusesClose(bool appQuitting) override {
    g_log << QStringLiteral("DocWindow.refusesClose %1").arg(appQuitting);
    return refuse;
  }
};

// A second window class, so two windows can be compared and Quit's order and stop tested; it logs
// no argument.
class OtherWindow : public fw::Implicit<OtherWindow> {
 public:
  static inline bool refuse = false;

 protected:
  void layOut() override { setContentSize(200, 100); }
  bool refusesClose(bool) override {
    g_log << "OtherWindow.refusesClose";
    return refuse;
  }
};

class MenuTest : public ::testing::Test {
 protected:
  // The handlers only log their command's name, so a test can tell whether and in which order a
  // command ran.
  void SetUp() override {
    g_log.clear();
    DocWindow::disableSave = false;
    DocWindow::refuse = false;
    OtherWindow::refuse = false;
    app.setMenuBar(&bar);
    app.addMenuHandler("FileSave", [] {
      g_log << "FileSave command";
      return false;
    });
    app.addMenuHandler("HelpManual", [] {
      g_log << "HelpManual command";
      return false;
    });
    app.addMenuHandler("Prefs", [] {
      g_log << "Prefs command";
      return false;
    });
  }
  void TearDown() override { TestSeams::discardAllWindows(); }

  // Shows the window, makes it the active one and returns it.
  template <class W>
  W* activeWindow() {
    // Shortcuts and the update cycle go to the active window, so the test waits until it really is
    // active. EXPECT instead of ASSERT because gtest's ASSERT macros need a function returning
    // void.
    W* w = W::instance();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    return w;
  }

  // Members are destroyed in reverse order, so app goes before the bar it was given.
  TestMenuBar bar;
  TestApp app;
};

// Cmd becomes Ctrl and Option Alt, in any case; an empty text, a modifier without a key or an
// unknown modifier gives an empty sequence, and "Cmd++" gives Plus.
TEST(ShortcutText, MapsCmdToCtrl) {
  const struct {
    const char* text;
    QKeySequence expected;
  } cases[] = {
      {"Cmd+O", QKeySequence(Qt::CTRL | Qt::Key_O)},
      {"Cmd+Shift+S", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
      {"Cmd+?", QKeySequence(Qt::CTRL | Qt::Key_Question)},
      {"Cmd+,", QKeySequence(Qt::CTRL | Qt::Key_Comma)},
      {"Cmd+1", QKeySequence(Qt::CTRL | Qt::Key_1)},
      {"Cmd++", QKeySequence(Qt::CTRL | Qt::Key_Plus)},
      {"cmd+k", QKeySequence(Qt::CTRL | Qt::Key_K)},
      {"Option+Cmd+K", QKeySequence(Qt::ALT | Qt::CTRL | Qt::Key_K)},
      {"", QKeySequence()},
      {"Cmd+", QKeySequence()},
      {"Hyper+K", QKeySequence()},
  };
  for (const auto& c : cases) EXPECT_EQ(fw::shortcutFromText(c.text), c.expected) << c.text;
}

// Lookup is one level at a time: bar.child("FileSave") finds nothing, because Save belongs to the
// File menu.
TEST_F(MenuTest, ItemsByNameKeepTheirShortcutText) {
  fw::MenuItem* save = bar.child("FileMenu")->child("FileSave");
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->action()->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  EXPECT_EQ(bar.child("FileMenu")->child("Nothing"), nullptr);
  EXPECT_EQ(bar.child("FileSave"), nullptr);  // items live in their menu
  EXPECT_TRUE(bar.child("FileMenu")->child("UntitledItem")->action()->isSeparator());
  // Open, -, Save, and Quit set apart at the end.
  EXPECT_EQ(bar.child("FileMenu")->menu()->actions().size(), 5);
}

TEST_F(MenuTest, SpecialItemsShowWhereTheDesktopPutsThem) {
  // Separators are listed as "-", other actions by their object name, in the order the menu shows
  // them.
  auto shown = [&](const char* menu) {
    QStringList names;
    for (QAction* a : bar.child(menu)->menu()->actions())
      names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return names;
  };
  EXPECT_EQ(shown("FileMenu"), (QStringList{"FileOpen", "-", "FileSave", "-", "FileQuit"}));
  // Preferences ends the menu of the editing items, About the last menu.
  auto* help = bar.append(new fw::MenuItem("HelpMenu", "Help"));
  help->append(new fw::MenuItem("Manual", "Manual"));
  bar.child("FileMenu")->append(new fw::MenuItem("About", "About", fw::MenuItem::Kind::About));
  bar.child("FileMenu")->append(new fw::MenuItem("Recent", "Recent"));
  // Recent was appended after About and after Quit, yet it lands before Quit's separator, and
  // About has left this menu for the last one.
  EXPECT_EQ(shown("FileMenu"),
            (QStringList{"FileOpen", "-", "FileSave", "Recent", "-", "FileQuit"}));
  EXPECT_EQ(shown("EditMenu"), (QStringList{"EditCut", "EditPaste", "EditSelectAll", "HelpManual",
                                            "EditConvert", "-", "Prefs"}));
  EXPECT_EQ(shown("HelpMenu"), (QStringList{"Manual", "-", "About"}));
  // They remain items of the menu they were appended to.
  EXPECT_NE(bar.child("FileMenu")->child("About"), nullptr);
  EXPECT_EQ(bar.child("HelpMenu")->child("About"), nullptr);
  // The update cycle and the commands reach them as before.
  activeWindow<DocWindow>();
  QTest::keyClick(DocWindow::instance(), Qt::Key_Comma, Qt::ControlModifier);
  EXPECT_TRUE(g_log.contains("Prefs command"));
}

TEST_F(MenuTest, MenusShowAccessKeysAndKeepTheirTexts) {
  // The texts mark &File, &Edit, Cu&t, &Paste and Select &All themselves.
  auto shownText = [&](const char* menu, const char* item) {
    return bar.child(menu)->child(item)->action()->text();
  };
  EXPECT_EQ(bar.child("FileMenu")->action()->text(), "&File");
  EXPECT_EQ(shownText("FileMenu", "FileOpen"), "&Open");
  EXPECT_EQ(shownText("FileMenu", "FileSave"), "&Save");
  EXPECT_EQ(shownText("FileMenu", "FileQuit"), "&Quit");
  EXPECT_EQ(shownText("EditMenu", "HelpManual"), "&Help");
  EXPECT_EQ(shownText("EditMenu", "EditConvert"), "&Convert");
  // text() keeps the item's own text without a mark; only the action's text carries the chosen
  // key, here O for Open.
  EXPECT_EQ(bar.child("FileMenu")->child("FileOpen")->text(), "Open");
  // A new text without a mark takes the letter the item marked before.
  bar.child("EditMenu")->child("EditCut")->setText("Cut");
  EXPECT_EQ(shownText("EditMenu", "EditCut"), "Cu&t");
  EXPECT_EQ(bar.child("EditMenu")->child("EditCut")->text(), "Cut");
  bar.child("EditMenu")->setText("Extras");
  EXPECT_EQ(bar.child("EditMenu")->action()->text(), "&Extras");
  EXPECT_EQ(bar.child("EditMenu")->menu()->title(), "&Extras");
  // Two items of one menu never share a key.
  bar.child("EditMenu")->child("HelpManual")->setText("Convert");
  EXPECT_EQ(shownText("EditMenu", "HelpManual"), "&Convert");
  // HelpManual comes earlier in the menu, so it takes C and EditConvert falls back to its next
  // free letter, o.
  EXPECT_EQ(shownText("EditMenu", "EditConvert"), "C&onvert");
}

// Cases: Copy with c taken gets o; Save As... with s taken gets A, the next word's initial; a
// preferred letter not in the text falls back to the first letter; "&&" is a literal ampersand, so
// R is marked; a text with no free letter is left as it is, and taken letters count in either
// case.
TEST(AccessKeys, FirstFreeLetterPreferringTheMarkedOneThenWordInitials) {
  const struct {
    const char* text;
    const char* taken;
    char preferred;
    const char* shown;
  } cases[] = {
      {"File", "", 0, "&File"},
      {"Cu&t", "t", 0, "Cu&t"},  // marked by the text: kept, even when taken
      {"Copy", "c", 0, "C&opy"},
      {"Cut", "", 't', "Cu&t"},
      {"Select All", "", 'a', "Select &All"},
      {"Save As...", "s", 0, "Save &As..."},
      {"Save As...", "", 'x', "&Save As..."},
      {"R&&D", "", 0, "&R&&D"},
      {"...", "", 0, "..."},
      {"ab", "AB", 0, "ab"},
      {"\u00d6ffnen", "", 0, "&\u00d6ffnen"},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    SCOPED_TRACE(text.toStdString());
    const QChar preferred = c.preferred ? QChar(c.preferred) : QChar();
    EXPECT_EQ(fw::withAccessKey(text, QString::fromLatin1(c.taken), preferred),
              QString::fromUtf8(c.shown));
  }
  // "&&" is an escaped ampersand, so "&&&x" marks x, and a trailing "&" marks nothing.
  EXPECT_EQ(fw::markedAccessKey("Cu&t"), QChar('t'));
  EXPECT_EQ(fw::markedAccessKey("R&&D"), QChar());
  EXPECT_EQ(fw::markedAccessKey("&&&x"), QChar('x'));
  EXPECT_EQ(fw::markedAccessKey("end&"), QChar());
}

TEST_F(MenuTest, DocumentWindowsShareOneSetOfActions) {
  // Each window gets its own QMenuBar, but both hold the same QAction objects, and the first
  // action's menu is the File menu itself.
  DocWindow* a = DocWindow::instance();
  OtherWindow* b = OtherWindow::instance();
  ASSERT_NE(a->menuBar(), nullptr);
  ASSERT_NE(b->menuBar(), nullptr);
  EXPECT_NE(a->menuBar(), b->menuBar());
  EXPECT_EQ(a->menuBar()->actions(), b->menuBar()->actions());
  EXPECT_EQ(a->menuBar()->actions().first()->menu(), bar.child("FileMenu")->menu());
  // The content keeps its design size below the menu bar.
  EXPECT_EQ(a->contentSize(), QSize(200, 100));
}

TEST_F(MenuTest, UpdateCycleRunsBeforeAMenuShows) {
  fw::MenuItem* save = bar.child("FileMenu")->child("FileSave");
  save->setEnabled(false);  // auto-enable turns it on again
  activeWindow<DocWindow>();
  // Emitting aboutToShow runs the update cycle without opening a popup; the application's pass
  // comes before the active window's.
  emit bar.child("FileMenu")->menu()->aboutToShow();
  EXPECT_EQ(g_log, (QStringList{"App.EnableMenuItems save=1", "DocWindow.EnableMenuItems"}));
  EXPECT_EQ(bar.child("FileMenu")->child("FileOpen")->text(), "Open...");
}

TEST_F(MenuTest, ShortcutRunsTheCycleThenTheCommand) {
  DocWindow* w = activeWindow<DocWindow>();
  // Disabled now, but the cycle the shortcut runs enables it first.
  bar.child("FileMenu")->child("FileSave")->setEnabled(false);
  // The shortcut runs the whole cycle first, so Save is enabled again before its command is looked
  // up.
  QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(g_log, (QStringList{"App.EnableMenuItems save=1", "DocWindow.EnableMenuItems",
                                "FileSave command"}));
}

TEST_F(MenuTest, ShortcutOfAnItemTheWindowDisablesDoesNothing) {
  DocWindow* w = activeWindow<DocWindow>();
  // Set after activation; the window's pass during the shortcut disables Save, so its command
  // never runs and it stays disabled.
  DocWindow::disableSave = true;
  QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(g_log.contains("FileSave command"));
  EXPECT_FALSE(bar.child("FileMenu")->child("FileSave")->isEnabled());
}

TEST_F(MenuTest, QuestionMarkAndCommaShortcutsWork) {
  DocWindow* w = activeWindow<DocWindow>();
  QTest::keyClick(w, Qt::Key_Question, Qt::ControlModifier);
  QTest::keyClick(w, Qt::Key_Comma, Qt::ControlModifier);
  EXPECT_TRUE(g_log.contains("HelpManual command"));
  EXPECT_TRUE(g_log.contains("Prefs command"));
}

TEST_F(MenuTest, HiddenItemsShortcutDoesNothing) {
  DocWindow* w = activeWindow<DocWindow>();
  // A hidden item's shortcut is not taken, so the command is not logged.
  bar.child("EditMenu")->child("HelpManual")->setVisible(false);
  QTest::keyClick(w, Qt::Key_Question, Qt::ControlModifier);
  EXPECT_FALSE(g_log.contains("HelpManual command"));
}

TEST_F(MenuTest, StandardEditingActsOnTheFocusedField) {
  DocWindow* w = activeWindow<DocWindow>();
  w->field->setText("hello");
  w->field->setFocus();
  // choose acts as if the item were picked from the menu; the standard items act on whichever
  // field has focus, and Cut leaves a read-only field's text alone.
  TestSeams::choose(*bar.child("EditMenu")->child("EditSelectAll"));
  EXPECT_EQ(w->field->selectedText(), "hello");
  TestSeams::choose(*bar.child("EditMenu")->child("EditCut"));
  EXPECT_EQ(w->field->text(), "");
  TestSeams::choose(*bar.child("EditMenu")->child("EditPaste"));
  EXPECT_EQ(w->field->text(), "hello");
  w->field->setReadOnly(true);
  w->field->selectAll();
  TestSeams::choose(*bar.child("EditMenu")->child("EditCut"));
  EXPECT_EQ(w->field->text(), "hello");
}

TEST_F(MenuTest, AMenuShortcutComesBeforeTheFieldsOwnKeyBinding) {
  app.addMenuHandler("EditConvert", [] {
    g_log << "EditConvert command";
    return false;
  });
  DocWindow* w = activeWindow<DocWindow>();
  w->field->setText("12:34");
  w->field->setFocus();
  w->field->setCursorPosition(0);
  // With the cursor at 0 the field's own Ctrl+K would delete all of "12:34"; the text kept shows
  // the menu item took the key.
  QTest::keyClick(w->field, Qt::Key_K, Qt::ControlModifier);  // a field's "delete to end of line"
  EXPECT_TRUE(g_log.contains("EditConvert command"));
  EXPECT_EQ(w->field->text(), "12:34");

  // Ctrl+A selects all through the menu item; a key whose item the menu
  // does not offer goes to the field.
  g_log.clear();
  QTest::keyClick(w->field, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(w->field->selectedText(), "12:34");
  // Auto-enable has to be switched off first, or the cycle the shortcut runs would enable Convert
  // again.
  bar.child("EditMenu")->child("EditConvert")->setAutoEnable(false);
  bar.child("EditMenu")->child("EditConvert")->setEnabled(false);
  QTest::keyClick(w->field, Qt::Key_K, Qt::ControlModifier);
  EXPECT_FALSE(g_log.contains("EditConvert command"));
}

TEST_F(MenuTest, QuitClosesWindowsFrontFirstAndStopsAtTheFirstRefusal) {
  OtherWindow::instance();
  // Shown last, DocWindow is in front and is asked first, with appQuitting set; it closes, then
  // OtherWindow refuses, so quit returns false.
  DocWindow::instance()->showWindow();  // in front
  OtherWindow::refuse = true;
  EXPECT_FALSE(fw::Application::quit());
  EXPECT_EQ(g_log, (QStringList{"DocWindow.refusesClose 1", "OtherWindow.refusesClose"}));
  EXPECT_FALSE(DocWindow::isOpen());
  EXPECT_TRUE(OtherWindow::isOpen());

  g_log.clear();
  DocWindow::instance()->showWindow();
  DocWindow::refuse = true;
  // DocWindow now refuses first, so OtherWindow is never asked.
  EXPECT_FALSE(fw::Application::quit());
  EXPECT_EQ(g_log, (QStringList{"DocWindow.refusesClose 1"}));  // stopped there
  EXPECT_TRUE(OtherWindow::isOpen());

  DocWindow::refuse = false;
  OtherWindow::refuse = false;
  // With no refusal every window closes and quit returns true.
  EXPECT_TRUE(fw::Application::quit());
  EXPECT_TRUE(fw::Window::openWindows().isEmpty());
}

TEST_F(MenuTest, QuitItemQuits) {
  DocWindow::instance();
  // Choosing the Quit item closes the open window just as quit() does.
  TestSeams::choose(*bar.child("FileMenu")->child("FileQuit"));
  EXPECT_FALSE(DocWindow::isOpen());
}

// The menus are brought up to date right after opened, before a document can
// put a dialog in front of them.
TEST_F(MenuTest, OpenThenTheMenuUpdateThenDocumentsOneAtATime) {
  // Each path is passed to openDocument in the order given, after opened and one menu update.
  app.open({"/tmp/a.stl", "/tmp/b.stl"});
  EXPECT_EQ(g_log, (QStringList{"App.Open", "App.EnableMenuItems save=1",
                                "App.OpenDocument /tmp/a.stl", "App.OpenDocument /tmp/b.stl"}));
}

TEST(ApplicationArguments, FilesAndFileUrlsBecomeAbsolutePaths) {
  // The file URL is decoded, the http URL and the empty argument are dropped, and the relative
  // path is made absolute, leaving 3 of 5.
  const QStringList docs = fw::Application::documentsFromArguments(
      {"/tmp/x y.stl", "file:///tmp/a%20b.stl", "http://example.com/c.stl", "", "rel.stl"});
  ASSERT_EQ(docs.size(), 3);
  EXPECT_EQ(docs[0], "/tmp/x y.stl");
  EXPECT_EQ(docs[1], "/tmp/a b.stl");
  EXPECT_TRUE(docs[2].endsWith("/rel.stl"));
  EXPECT_TRUE(QFileInfo(docs[2]).isAbsolute());
}

// Options Qt leaves in the arguments (such as -display on a platform without
// X) are no documents, nor are their values; "--" ends the options.
TEST(ApplicationArguments, OptionsAndTheirValuesAreNoDocuments) {
  // -display takes ":1" and --platform takes "offscreen" as values; --style=fusion and -reverse
  // stand alone; "./-dash.stl" starts with a dot, so it is no option; after "--" even "-late.stl"
  // counts as a document.
  const QStringList docs = fw::Application::documentsFromArguments(
      {"-display", ":1", "/tmp/a.stl", "--style=fusion", "-reverse", "--platform", "offscreen",
       "./-dash.stl", "--", "-late.stl"});
  ASSERT_EQ(docs.size(), 3) << docs.join(u' ').toStdString();
  EXPECT_EQ(docs[0], "/tmp/a.stl");
  EXPECT_TRUE(docs[1].endsWith("/-dash.stl"));
  EXPECT_TRUE(docs[2].endsWith("/-late.stl"));
}

}  // namespace
