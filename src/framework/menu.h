#pragma once
// The menu model: a menu bar of menus of items, each found by name, with
// text, shortcut text, AutoEnable, Enabled and Visible. One set of QActions
// serves the menu bar of every document window.
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace fw {

class MenuBar;

class MenuItem {
 public:
  // Kinds for the platform's special commands. On this platform Quit, About
  // and Preferences stay where they are appended. An item whose text is "-"
  // is a separator whatever its kind.
  enum class Kind { Plain, Quit, About, Preferences };

  explicit MenuItem(const QString& name, const QString& text = QString(), Kind kind = Kind::Plain);
  virtual ~MenuItem();
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  QString name() const { return m_name; }
  Kind kind() const { return m_kind; }
  bool isSeparator() const { return m_text == QLatin1String("-"); }

  QString text() const { return m_text; }
  void setText(const QString& text);
  // "Cmd+Shift+S" style: modifier names and the key joined by "+"; Cmd is
  // Ctrl here. Empty: no shortcut.
  QString keyboardShortcut() const { return m_shortcut; }
  void setKeyboardShortcut(const QString& shortcut);
  // AutoEnable: the item enables itself at every menu update.
  bool autoEnable() const { return m_autoEnable; }
  void setAutoEnable(bool on) { m_autoEnable = on; }
  bool isEnabled() const;
  void setEnabled(bool enabled);
  bool isVisible() const;
  void setVisible(bool visible);

  // Appends an item to this menu (or a menu to the menu bar); takes ownership.
  MenuItem* append(MenuItem* item);
  // The child of this name (menus of the bar, items of a menu); nullptr when none.
  MenuItem* child(const QString& name) const;
  int count() const { return static_cast<int>(m_children.size()); }
  MenuItem* item(int index) const;

  // The Qt side: the item's action (a menu's title action), and a menu's QMenu.
  QAction* action() const { return m_action; }
  QMenu* menu() const { return m_menu; }

  // Chooses the item as the user would (runs its command).
  void trigger();

 protected:
  MenuBar* menuBar() const;

 private:
  friend class MenuBar;
  void ensureMenu();
  void updateTree();  // auto-enable pass

  QString m_name;
  QString m_text;
  QString m_shortcut;
  Kind m_kind;
  bool m_autoEnable = true;
  MenuItem* m_parent = nullptr;
  QAction* m_action = nullptr;
  QMenu* m_menu = nullptr;
  std::vector<std::unique_ptr<MenuItem>> m_children;
};

// Turns shortcut text ("Cmd+Shift+S", "Cmd+?", "Cmd+,") into a key sequence;
// empty for empty or unreadable text.
QKeySequence shortcutFromText(const QString& text);

// The root of the menus. Menus appended to it appear in every QMenuBar it
// made.
class MenuBar : public MenuItem {
 public:
  MenuBar();
  ~MenuBar() override;

  // A QMenuBar for a document window showing these menus (owned by parent).
  QMenuBar* createMenuBar(QWidget* parent);
  // Sets every AutoEnable item (and menu) enabled: the first step of the
  // update cycle.
  void autoEnable();

 private:
  friend class MenuItem;
  class Hooks;
  void adopt(MenuItem* item);
  std::unique_ptr<Hooks> m_hooks;
  std::vector<QPointer<QMenuBar>> m_bars;
};

// The update cycle: AutoEnable items enabled, then the application's
// Event_EnableMenuItems, then the front window's. Runs before a menu shows
// and before a shortcut's command runs.
void updateMenus();

}  // namespace fw
