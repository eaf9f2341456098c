#include "ui/menubar.h"

#include "ui/text_constants.h"

using Kind = fw::MenuItem::Kind;

MenuBar1* MenuBar1::instance() {
  // Deliberately never destroyed: windows keep QMenuBars made from it until
  // the very end of the program.
  static MenuBar1* bar = new MenuBar1();
  return bar;
}

MenuBar1::MenuBar1() { Constructor(); }

void MenuBar1::Constructor() {
  Untitled0();
  Untitled1();
  Untitled2();
  useStandardKeys();
}

void MenuBar1::useStandardKeys() {
  // Delete keeps only its menu: as a shortcut the Del key would no longer
  // delete a character in a field without a selection.
  const struct {
    const char* menu;
    const char* item;
    QKeySequence::StandardKey key;
  } keys[] = {
      {"FileMenu", "FileOpen", QKeySequence::Open},
      {"FileMenu", "DateiSpeichern", QKeySequence::Save},
      {"FileMenu", "FileSpeichernals", QKeySequence::SaveAs},
      {"FileMenu", "FileQuit", QKeySequence::Quit},
      {"FileMenu", "DateiEinstellungen", QKeySequence::Preferences},
      {"EditMenu", "EditUndo", QKeySequence::Undo},
      {"EditMenu", "EditCut", QKeySequence::Cut},
      {"EditMenu", "EditCopy", QKeySequence::Copy},
      {"EditMenu", "EditPaste", QKeySequence::Paste},
      {"EditMenu", "EditSelectAll", QKeySequence::SelectAll},
      {"HelpMenu", "HelpHelp", QKeySequence::HelpContents},
  };
  for (const auto& k : keys)
    if (fw::MenuItem* menu = child(QLatin1String(k.menu)))
      if (fw::MenuItem* item = menu->child(QLatin1String(k.item))) item->setStandardKey(k.key);
}

void MenuBar1::addMenu(const QString& name, const QString& text) {
  auto* menu = new fw::MenuItem(name);
  menu->setAutoEnable(true);
  menu->setText(text);
  menu->setKeyboardShortcut(QString());
  append(menu);
}

void MenuBar1::addItem(const QString& menuName, const QString& name, Kind kind, const QString& text,
                       std::optional<QString> shortcut) {
  auto* item = new fw::MenuItem(name, QString(), kind);
  item->setAutoEnable(true);
  item->setText(text);
  if (shortcut) item->setKeyboardShortcut(*shortcut);
  fw::MenuItem* menu = child(menuName);
  if (!menu) {
    delete item;
    return;
  }
  menu->append(item);
}

void MenuBar1::Untitled0() {
  const QString m = QStringLiteral("FileMenu");
  addMenu(m, QStringLiteral("&Datei"));
  addItem(m, QStringLiteral("FileOpen"), Kind::Plain, QStringLiteral("Öffnen"),
          QStringLiteral("Cmd+O"));
  addItem(m, QStringLiteral("FileImport"), Kind::Plain, QStringLiteral("Import..."),
          QStringLiteral("Cmd+I"));
  addItem(m, QStringLiteral("UntitledItem"), Kind::Plain, QStringLiteral("-"), std::nullopt);
  addItem(m, QStringLiteral("DateiSpeichern"), Kind::Plain, QStringLiteral("Speichern"),
          QStringLiteral("Cmd+S"));
  addItem(m, QStringLiteral("FileSpeichernals"), Kind::Plain, QStringLiteral("Speichern als..."),
          QStringLiteral("Cmd+Shift+S"));
  addItem(m, QStringLiteral("UntitledItem"), Kind::Plain, QStringLiteral("-"), std::nullopt);
  addItem(m, QStringLiteral("FileQuit"), Kind::Quit, QStringLiteral("Quit"),
          QStringLiteral("Cmd+Q"));
  addItem(m, QStringLiteral("DateiAbout"), Kind::About, QStringLiteral("About Kadrello"),
          QStringLiteral("Cmd+1"));
  addItem(m, QStringLiteral("DateiEinstellungen"), Kind::Preferences,
          QStringLiteral("Einstellungen"), QStringLiteral("Cmd+,"));
}

void MenuBar1::Untitled1() {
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
  addItem(m, QStringLiteral("EditKonvertiere"), Kind::Plain, QStringLiteral("Konvertiere"),
          QStringLiteral("Cmd+K"));
}

void MenuBar1::Untitled2() {
  const QString m = QStringLiteral("HelpMenu");
  addMenu(m, QStringLiteral("Hilfe"));
  addItem(m, QStringLiteral("HelpHelp"), Kind::Plain, QStringLiteral("Kadrello Hilfe"),
          QStringLiteral("Cmd+?"));
}
