// The menu bar as built: menus and items by name, in order, with their kinds,
// build-time texts, shortcuts and auto-enable flags, and the update cycle.
#include "ui/menubar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <memory>
#include <ostream>

#include "framework/application.h"
#include "support/test_seams.h"
#include "ui/text_constants.h"

// Placed in Qt's namespace so that argument-dependent lookup finds it, making failures print
// QStrings as quoted text instead of raw bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

class MainMenuBarTest : public ::testing::Test {
 protected:
  // A bar of its own, untouched by any menu update of other tests.
  static std::unique_ptr<MainMenuBar> fresh() { return TestSeams::freshMenuBar(); }
};

namespace {

using Kind = fw::MenuItem::Kind;

// One expected item: its owning menu's name, its own name, kind, build-time text and shortcut. The
// text "-" marks a separator.
struct Row {
  const char* menu;
  const char* name;
  Kind kind;
  QString text;
  QKeySequence keys;
};

// Rows run in menu order and, within each menu, in item order. Several separators share names such
// as "UntitledItem", so position, not name, identifies each row.
QList<Row> table() {
  const QKeySequence none;
  return {
      {"FileMenu", "FileOpen", Kind::Plain, "Öffnen", QKeySequence(Qt::CTRL | Qt::Key_O)},
      {"FileMenu", "FileImport", Kind::Plain, "Import...", QKeySequence(Qt::CTRL | Qt::Key_I)},
      {"FileMenu", "UntitledItem", Kind::Plain, "-", none},
      {"FileMenu", "FileSave", Kind::Plain, "Speichern", QKeySequence(Qt::CTRL | Qt::Key_S)},
      {"FileMenu", "FileSaveAs", Kind::Plain, "Speichern als...",
       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
      {"FileMenu", "UntitledItem", Kind::Plain, "-", none},
      {"FileMenu", "FileQuit", Kind::Quit, "Quit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
      {"FileMenu", "FileAbout", Kind::About, "About Kadrello", QKeySequence(Qt::CTRL | Qt::Key_1)},
      {"FileMenu", "FilePreferences", Kind::Preferences, "Einstellungen",
       QKeySequence(Qt::CTRL | Qt::Key_Comma)},
      {"EditMenu", "EditUndo", Kind::Plain, "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
      {"EditMenu", "UntitledMenu1", Kind::Plain, "-", none},
      {"EditMenu", "EditCut", Kind::Plain, "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X)},
      {"EditMenu", "EditCopy", Kind::Plain, "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
      {"EditMenu", "EditPaste", Kind::Plain, "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V)},
      {"EditMenu", "EditClear", Kind::Plain, AppText::kEditClear(), none},
      {"EditMenu", "UntitledMenu0", Kind::Plain, "-", none},
      {"EditMenu", "EditSelectAll", Kind::Plain, "Select &All", QKeySequence(Qt::CTRL | Qt::Key_A)},
      {"EditMenu", "UntitledItem", Kind::Plain, "-", none},
      {"EditMenu", "EditConvert", Kind::Plain, "Konvertiere", QKeySequence(Qt::CTRL | Qt::Key_K)},
      {"HelpMenu", "HelpManual", Kind::Plain, "Kadrello Hilfe",
       QKeySequence(Qt::CTRL | Qt::Key_Question)},
  };
}

TEST_F(MainMenuBarTest, MenusInOrderWithTheirBuildTimeTexts) {
  const auto bar = fresh();
  // Exactly three top-level menus, checked before indexing 0 to 2.
  ASSERT_EQ(bar->count(), 3);
  const QStringList names = {"FileMenu", "EditMenu", "HelpMenu"};
  const QStringList texts = {"&Datei", "&Bearbeiten", "Hilfe"};
  for (int i = 0; i < 3; ++i) {
    fw::MenuItem* menu = bar->item(i);
    EXPECT_EQ(menu->name(), names[i]);
    EXPECT_EQ(menu->text(), texts[i]);
    EXPECT_TRUE(menu->action()->shortcut().isEmpty());
    EXPECT_TRUE(TestSeams::autoEnable(*menu));
    // Lookup by name must return the very object found by position.
    EXPECT_EQ(bar->child(names[i]), menu);
  }
}

TEST_F(MainMenuBarTest, ItemsInOrderWithNameKindTextAndShortcut) {
  const auto bar = fresh();
  const QList<Row> rows = table();
  QMap<QString, int> position;
  int total = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fw::MenuItem* menu = bar->child(QLatin1String(row.menu));
    ASSERT_NE(menu, nullptr);
    // Counts the rows seen so far per menu, so each row is matched against the next item of its
    // own menu. FileSave, FileMenu's fourth row, is checked against item(3).
    const int index = position[QLatin1String(row.menu)]++;
    fw::MenuItem* item = menu->item(index);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name(), QLatin1String(row.name));
    EXPECT_EQ(item->kind(), row.kind);
    EXPECT_EQ(item->text(), row.text);
    // An item is a separator exactly when its expected text is "-".
    EXPECT_EQ(item->isSeparator(), row.text == QLatin1String("-"));
    EXPECT_EQ(item->action()->shortcut(), row.keys);
    EXPECT_TRUE(TestSeams::autoEnable(*item));
    EXPECT_TRUE(item->isVisible());
    // Items are also found by name (separators excepted).
    if (!item->isSeparator()) {
      // Separators share names, so name lookup is checked only for the other items.
      EXPECT_EQ(menu->child(QLatin1String(row.name)), item);
    }
    ++total;
  }
  // The summed item counts must equal the 20 rows (FileMenu 9, EditMenu 10, HelpMenu 1), so the
  // bar holds no item beyond the table.
  EXPECT_EQ(bar->child("FileMenu")->count() + bar->child("EditMenu")->count() +
                bar->child("HelpMenu")->count(),
            total);
  // The Delete item reads the text constant's default until the menus are
  // updated.
  EXPECT_EQ(bar->child("EditMenu")->child("EditClear")->text(), QStringLiteral("Delete"));
}

// Uses the shared instance rather than a fresh bar and makes it the application's menu bar, so
// that updateMenus reaches these items.
TEST_F(MainMenuBarTest, UpdateEnablesEveryItemAgain) {
  fw::Application app;
  app.setMenuBar(MainMenuBar::instance());
  fw::MenuItem* convert = MainMenuBar::instance()->child("EditMenu")->child("EditConvert");
  fw::MenuItem* save = MainMenuBar::instance()->child("FileMenu")->child("FileSave");
  // Disabled by hand first, so the expectations show the update enabling them again whatever state
  // they were in.
  convert->setEnabled(false);
  save->setEnabled(false);
  fw::updateMenus();
  EXPECT_TRUE(convert->isEnabled());
  EXPECT_TRUE(save->isEnabled());
}

}  // namespace
