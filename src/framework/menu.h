#pragma once
// The menu model: a menu bar of menus of items, each found by name, with
// text, shortcut text, and whether it enables itself, is enabled and is
// visible. One set of QActions serves the menu bar of every document window.
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class TestSeams;

namespace fw {

class MenuBar;

class MenuItem {
 public:
  // Kinds for the platform's special commands, which the platform places by
  // its own rule wherever they are appended (see MenuBar). An item whose text
  // is "-" is a separator whatever its kind.
  enum class Kind { Plain, Quit, About, Preferences };

  explicit MenuItem(const QString& name, const QString& text = QString(), Kind kind = Kind::Plain);
  virtual ~MenuItem();
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  QString name() const { return m_name; }
  Kind kind() const { return m_kind; }
  bool isSeparator() const { return m_text == QLatin1String("-"); }

  // The caption as set. The menus show it with an access key: the one the
  // text marks with "&", else a letter no other item of the same menu has
  // (the letter an earlier text of the item marked comes first).
  QString text() const { return m_text; }
  void setText(const QString& text);
  // The letter the last text with a "&" marked; null when none did.
  QChar accessKeyHint() const { return m_accessKey; }
  // "Cmd+Shift+S" style: modifier names and the key joined by "+"; Cmd is
  // Ctrl here. Empty: no shortcut.
  void setKeyboardShortcut(const QString& shortcut);
  // The platform's keys for the same command also run the item (after the
  // key of the shortcut text, which the menu shows): Open, Save, Quit, Help
  // Contents, ...
  void setStandardKey(QKeySequence::StandardKey key);
  // Auto-enable: the item enables itself at every menu update.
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

 protected:
  MenuBar* menuBar() const;

 private:
  friend class MenuBar;
  // Reads the auto-enable flag back, and chooses items.
  friend class ::TestSeams;
  // Runs the item's command as choosing it does, whether or not the menus
  // offer it at the moment.
  void choose();
  void ensureMenu();
  void updateTree();  // auto-enable pass
  void applyShortcuts();
  void showText(const QString& shown);

  QString m_name;
  QString m_text;
  QString m_shortcut;
  std::optional<QKeySequence::StandardKey> m_standardKey;
  QChar m_accessKey;                    // the letter the last text with a "&" marked
  QAction* m_placeSeparator = nullptr;  // set apart from the items before it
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

// The caption with an access key: unchanged when it marks one with "&"
// itself, else with "&" before the first letter or digit not in `taken`
// (case-insensitive): `preferred` first, then word initials, then any; a
// text with no free letter stays as it is.
QString withAccessKey(const QString& text, const QString& taken, QChar preferred = QChar());
// The access key a caption marks ("Cu&t": 't'); null when none.
QChar markedAccessKey(const QString& text);

// The root of the menus. Menus appended to it appear in every QMenuBar it
// made.
//
// The platform's special items are shown where its desktops put them: on
// macOS Qt moves them into the application menu by their menu roles; on other
// platforms Quit ends the menu it was appended to, Preferences ends the menu
// of the standard editing items and About ends the last menu (Help), each set
// apart by a separator. The items keep their names and stay children of the
// menu they were appended to.
class MenuBar : public MenuItem {
 public:
  MenuBar();
  ~MenuBar() override;

  // A QMenuBar for a document window showing these menus (owned by parent).
  QMenuBar* createMenuBar(QWidget* parent);
  // Sets every auto-enabling item (and menu) enabled: the first step of the
  // update cycle.
  void autoEnable();
  // The items a menu of this bar shows, in order (its own items and the
  // special items the platform places there; separators included).
  std::vector<MenuItem*> shownItems(const MenuItem* menu) const;

 private:
  friend class MenuItem;
  class Hooks;
  void adopt(MenuItem* item);
  // The menu that shows a special item on this platform.
  MenuItem* homeOf(MenuItem* item) const;
  // Fills every menu's QMenu with its shown items and gives the captions
  // their access keys.
  void arrange();
  void showAccessKeys();
  std::unique_ptr<Hooks> m_hooks;
  std::vector<QPointer<QMenuBar>> m_bars;
};

// The update cycle: auto-enabling items enabled, then the application's
// enableMenuItems, then the front window's. Runs before a menu shows
// and before a shortcut's command runs.
void updateMenus();

}  // namespace fw
