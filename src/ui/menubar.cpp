/*
 * Builds the one menu bar once, on first request, with File, Edit and Help menus whose items are
 * found again by name. buildMenus adds each menu through addMenu and fills it through addItem,
 * which looks the menu up by name, so a menu must exist before its items are added.
 * useStandardKeys runs last and attaches the platform's standard key sequences to items it finds
 * by menu and item name. Captions and Cmd shortcuts are set here as fixed strings.
 */
#include "ui/menubar.h"

#include "ui/text_constants.h"

using Kind = fw::MenuItem::Kind;

MainMenuBar* MainMenuBar::instance() {
  // Deliberately never destroyed: windows keep QMenuBars made from it until
  // the very end of the program.
  static MainMenuBar* bar = new MainMenuBar();
  return bar;
}

MainMenuBar::MainMenuBar() { buildMenus(); }

void MainMenuBar::buildMenus() {
  // These calls set the order of the menus on the bar. useStandardKeys must come after all three,
  // since it finds items by name and silently skips any that do not exist yet.
  addFileMenu();
  addEditMenu();
  addHelpMenu();
  useStandardKeys();
}

void MainMenuBar::useStandardKeys() {
  // Delete keeps only its menu: as a shortcut the Del key would no longer
  // delete a character in a field without a selection.
  const struct {
    const char* menu;
    const char* item;
    QKeySequence::StandardKey key;
  } keys[] = {
      {"FileMenu", "FileOpen", QKeySequence::Open},
      {"FileMenu", "FileSave", QKeySequence::Save},
      {"FileMenu", "FileSaveAs", QKeySequence::SaveAs},
      {"FileMenu", "FileQuit", QKeySequence::Quit},
      {"FileMenu", "FilePreferences", QKeySequence::Preferences},
      {"EditMenu", "EditUndo", QKeySequence::Undo},
      {"EditMenu", "EditCut", QKeySequence::Cut},
      {"EditMenu", "EditCopy", QKeySequence::Copy},
      {"EditMenu", "EditPaste", QKeySequence::Paste},
      {"EditMenu", "EditSelectAll", QKeySequence::SelectAll},
      {"HelpMenu", "HelpManual", QKeySequence::HelpContents},
  };
  // A row whose menu or item cannot be found is skipped without notice, so renaming an item in the
  // add functions quietly drops its standard key. For example, FileOpen keeps Cmd+O from addItem
  // and also answers to the platform's Open sequence.
  for (const auto& k : keys)
    if (fw::MenuItem* menu = child(QLatin1String(k.menu)))
      if (fw::MenuItem* item = menu->child(QLatin1String(k.item))) item->setStandardKey(k.key);
}

void MainMenuBar::addMenu(const QString& name, const QString& text) {
  auto* menu = new fw::MenuItem(name);
  menu->setAutoEnable(true);
  menu->setText(text);
  menu->setKeyboardShortcut(QString());
  append(menu);
}

void MainMenuBar::addItem(const QString& menuName, const QString& name, Kind kind,
                          const QString& text, std::optional<QString> shortcut) {
  auto* item = new fw::MenuItem(name, QString(), kind);
  item->setAutoEnable(true);
  item->setText(text);
  // An empty optional leaves the shortcut as the item was made. A present but empty QString, as
  // EditClear passes, still calls setKeyboardShortcut with an empty text.
  if (shortcut) item->setKeyboardShortcut(*shortcut);
  fw::MenuItem* menu = child(menuName);
  // The item is made before the lookup, so when no menu has this name it is deleted here and the
  // call adds nothing.
  if (!menu) {
    delete item;
    return;
  }
  menu->append(item);
}

void MainMenuBar::addFileMenu() {
  const QString m = QStringLiteral("FileMenu");
  addMenu(m, QStringLiteral("&Datei"));
  addItem(m, QStringLiteral("FileOpen"), Kind::Plain, QStringLiteral("Öffnen"),
          QStringLiteral("Cmd+O"));
  addItem(m, QStringLiteral("FileImport"), Kind::Plain, QStringLiteral("Import..."),
          QStringLiteral("Cmd+I"));
  // The separator rows share the name UntitledItem; useStandardKeys looks up only uniquely named
  // items.
  addItem(m, QStringLiteral("UntitledItem"), Kind::Plain, QStringLiteral("-"), std::nullopt);
  addItem(m, QStringLiteral("FileSave"), Kind::Plain, QStringLiteral("Speichern"),
          QStringLiteral("Cmd+S"));
  addItem(m, QStringLiteral("FileSaveAs"), Kind::Plain, QStringLiteral("Speichern als..."),
          QStringLiteral("Cmd+Shift+S"));
  addItem(m, QStringLiteral("UntitledItem"), Kind::Plain, QStringLiteral("-"), std::nullopt);
  addItem(m, QStringLiteral("FileQuit"), Kind::Quit, QStringLiteral("Quit"),
          QStringLiteral("Cmd+Q"));
  addItem(m, QStringLiteral("FileAbout"), Kind::About, QStringLiteral("About Kadrello"),
          QStringLiteral("Cmd+1"));
  addItem(m, QStringLiteral("FilePreferences"), Kind::Preferences, QStringLiteral("Einstellungen"),
          QStringLiteral("Cmd+,"));
}

void MainMenuBar::addEditMenu() {
  const QString m = QStringLiteral("EditMenu");
  addMenu(m, QStringLiteral("&Bearbeiten"));
  addItem(m, QStringLiteral("EditUndo"), Kind::Plain, QStringLiteral("&Undo"),
          QStringLiteral("Cmd+Z"));
  addItem(m, QStringLiteral("UntitledMenu1"), Kind::Plain, QStringLiteral("-"), std::nullopt);
  addItem(m, QStringLiteral("EditCut"), Kind::Plain, QStringLiteral("Cu&t"),
          QStringLiteral("Cmd+X"));
  addItem(m, QStringLiteral("EditCopy"), Kind::Plain, QStringLiteral("&Copy"),
          QStringLiteral("Cmd+C"));
  addItem(m, QStringLiteral("EditPaste"), Kind::Plain, QStringLiteral("&Paste"),
          QStringLiteral("Cmd+V"));
  addItem(m, QStringLiteral("EditClear"), Kind::Plain, AppText::kEditClear(), QString());
  addItem(m, QStringLiteral("UntitledMenu0"), Kind::Plain, QStringLiteral("-"), std::nullopt);
  addItem(m, QStringLiteral("EditSelectAll"), Kind::Plain, QStringLiteral("Select &All"),
          QStringLiteral("Cmd+A"));
  addItem(m, QStringLiteral("UntitledItem"), Kind::Plain, QStringLiteral("-"), std::nullopt);
  addItem(m, QStringLiteral("EditConvert"), Kind::Plain, QStringLiteral("Konvertiere"),
          QStringLiteral("Cmd+K"));
}

void MainMenuBar::addHelpMenu() {
  const QString m = QStringLiteral("HelpMenu");
  addMenu(m, QStringLiteral("Hilfe"));
  addItem(m, QStringLiteral("HelpManual"), Kind::Plain, QStringLiteral("Kadrello Hilfe"),
          QStringLiteral("Cmd+?"));
}
