#pragma once
// The application object: its hooks (opened, openDocument, enableMenuItems),
// menu commands registered by item name, and quit.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace fw {

class MenuBar;

class Application {
 public:
  // Registers itself as the application object (one at a time).
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The registered application object, or nullptr.
  static Application* current();

  // The menu bar every document window shows (not owned).
  void setMenuBar(MenuBar* bar) { m_menuBar = bar; }
  MenuBar* menuBar() const { return m_menuBar; }

  // Registers the command of a menu item by its name; the handler runs when
  // that item is chosen by menu or shortcut. Its result (true: handled) is
  // not otherwise used.
  void addMenuHandler(const QString& itemName, std::function<bool()> handler);
  bool hasMenuHandler(const QString& itemName) const;
  // Runs the registered command of an item (guarded); false when none.
  bool runMenuHandler(const QString& itemName);

  // Start: opened, the menu update cycle, then openDocument once per
  // document, in order.
  void open(const QStringList& documents = {});
  // The documents among program arguments (file paths or file: URLs), as
  // absolute paths. Options (arguments from "-" on, with the value of one of
  // Qt's that takes one) are none; after "--" every argument is a document.
  static QStringList documentsFromArguments(const QStringList& arguments);
  // open() from the event loop, then the event loop; returns its exit code.
  int run(const QStringList& documents = {});

  // Closes every window, front first, through its refusesClose; stops at the
  // first refusal (false). When all closed, ends the event loop (true).
  static bool quit();

 protected:
  virtual void opened() {}
  virtual void openDocument(const QString& path) { Q_UNUSED(path); }
  virtual void enableMenuItems() {}

 private:
  friend void updateMenus();

  MenuBar* m_menuBar = nullptr;
  QHash<QString, std::function<bool()>> m_handlers;
};

}  // namespace fw
