#pragma once
// The program's only menu bar: File, Edit and Help, each item found by its
// name. The application and every document window show this one instance.
// Quit, About and Preferences are the platform's special items: the menu
// layer shows them where the platform puts them.
#include <QKeySequence>
#include <QString>
#include <optional>

#include "framework/menu.h"

class TestSeams;

class MainMenuBar : public fw::MenuBar {
 public:
  // The implicit instance; the first call builds the menus. It lives until
  // the program ends.
  static MainMenuBar* instance();

 private:
  friend class ::TestSeams;  // builds a fresh bar to read the build-time state
  MainMenuBar();
  void buildMenus();
  void addFileMenu();  // File
  void addEditMenu();  // Edit
  void addHelpMenu();  // Help
  // The platform's standard keys of the same commands run them too (F1
  // opens the help).
  void useStandardKeys();
  void addMenu(const QString& name, const QString& text);
  // Creates an item of its kind, sets its name, auto-enable flag, text and (when
  // given) shortcut, and appends it to the menu of that name.
  void addItem(const QString& menuName, const QString& name, fw::MenuItem::Kind kind,
               const QString& text, std::optional<QString> shortcut);
};
