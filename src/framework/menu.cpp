/*
 * Builds the program's menus as a tree of MenuItem objects, each owning a QAction and, once it has
 * children, a QMenu; the root MenuBar keeps every QMenuBar it created in step with its top-level
 * items. Off macOS, arrange moves About, Preferences and Quit items into the menu homeOf picks,
 * and each change of text or layout gives out access keys again across the bar and each menu.
 * MenuBar::Hooks filters the application's events: it runs updateMenus before a menu opens or a
 * shortcut runs, then sends a chosen item to the application's handler, to quitting, or to the
 * focused text field. Items get these hooks when adopt reaches them on being appended under a bar.
 */
#include "framework/menu.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <functional>

#include "framework/application.h"
#include "framework/events.h"
#include "framework/paste_rule.h"
#include "framework/window.h"

namespace fw {

namespace {

// On macOS Qt places the special items by their menu roles.
bool placedByRole() {
#ifdef Q_OS_MACOS
  return true;
#else
  return false;
#endif
}

// The standard editing items act on the focused text field unless the
// application registered a command of its own for them.
bool isStandardEdit(const QString& name) {
  // Only these six names fall back to standardEdit when the application has no handler for them.
  static const QStringList names = {QStringLiteral("EditUndo"),  QStringLiteral("EditCut"),
                                    QStringLiteral("EditCopy"),  QStringLiteral("EditPaste"),
                                    QStringLiteral("EditClear"), QStringLiteral("EditSelectAll")};
  return names.contains(name);
}

// Falls back to the focus widget of the front window when the application reports none; with
// neither, the result is nullptr and standardEdit does nothing.
QWidget* focusedControl() {
  if (QWidget* f = QApplication::focusWidget()) return f;
  if (Window* front = Window::frontWindow()) return front->focusWidget();
  return nullptr;
}

void standardEdit(const QString& name) {
  QWidget* focused = focusedControl();
  // Line edits are handled on their own because paste goes through pasteInto. Copy and Select All
  // also work on read-only fields; the other items work only on editable ones.
  if (auto* field = qobject_cast<QLineEdit*>(focused)) {
    const bool editable = !field->isReadOnly();
    if (name == QLatin1String("EditUndo") && editable)
      field->undo();
    else if (name == QLatin1String("EditCut") && editable)
      field->cut();
    else if (name == QLatin1String("EditCopy"))
      field->copy();
    else if (name == QLatin1String("EditPaste") && editable)
      pasteInto(field);  // by the field's own paste rule
    else if (name == QLatin1String("EditClear") && editable)
      field->del();
    else if (name == QLatin1String("EditSelectAll"))
      field->selectAll();
    return;
  }
  // A generic lambda serves QPlainTextEdit and QTextEdit, since each class declares these members
  // itself.
  auto editText = [&](auto* field) {
    const bool editable = !field->isReadOnly();
    if (name == QLatin1String("EditUndo") && editable)
      field->undo();
    else if (name == QLatin1String("EditCut") && editable)
      field->cut();
    else if (name == QLatin1String("EditCopy"))
      field->copy();
    else if (name == QLatin1String("EditPaste") && editable)
      field->paste();
    else if (name == QLatin1String("EditClear") && editable) {
      // Clear removes only the selection; with nothing selected it changes nothing. Setting the
      // cursor back moves the widget's own cursor to where the edit left it.
      QTextCursor cursor = field->textCursor();
      cursor.removeSelectedText();
      field->setTextCursor(cursor);
    } else if (name == QLatin1String("EditSelectAll"))
      field->selectAll();
  };
  // Any other focused widget leaves the command unrun.
  if (auto* plain = qobject_cast<QPlainTextEdit*>(focused))
    editText(plain);
  else if (auto* rich = qobject_cast<QTextEdit*>(focused))
    editText(rich);
}

}  // namespace

// ---------------------------------------------------------------------------
// The Qt side of the menu bar: update cycle before a menu shows and before a
// shortcut's command runs, commands when an item is chosen.

class MenuBar::Hooks : public QObject {
 public:
  // Filtering on the application sees ShortcutOverride for every widget; without an application,
  // only the filters that watch installs on each action are active.
  explicit Hooks(MenuBar* bar) : m_bar(bar) {
    if (qApp) qApp->installEventFilter(this);
  }

  void watch(MenuItem* item) {
    item->m_action->installEventFilter(this);
    // A menu click reaches choose through triggered. A key shortcut is consumed in eventFilter
    // before the action sees it, so it does not also trigger.
    QObject::connect(item->m_action, &QAction::triggered, this, [item] { choose(item); });
  }

  void watchMenu(QMenu* menu) {
    // Each time the menu opens, enabled and visible states are brought up to date first.
    QObject::connect(menu, &QMenu::aboutToShow, this, [] { guarded([] { updateMenus(); }); });
  }

  // The order matters: an application handler for the name wins even over Quit and the edit items.
  // Otherwise Quit quits, the six edit names act on the focused field, and any other item does
  // nothing.
  static void choose(MenuItem* item) {
    guarded([item] {
      Application* app = Application::current();
      const QString name = item->name();
      if (app && app->hasMenuHandler(name))
        app->runMenuHandler(name);
      else if (item->kind() == MenuItem::Kind::Quit)
        Application::quit();
      else if (isStandardEdit(name))
        standardEdit(name);
    });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride) {
      // Qt looks a key up among the enabled shortcuts right after this
      // event: bring the menus up to date first, so a shortcut runs exactly
      // what its menu would offer now. A menu's shortcut comes before the
      // focused field's own key binding (Ctrl+K is no "delete to end of
      // line" while Edit > Convert is offered); an item the menu does not
      // offer leaves the key to the field.
      if (!isActiveBar()) return false;
      MenuItem* item = itemFor(m_bar, static_cast<QKeyEvent*>(event));
      if (!item) return false;
      guarded([] { updateMenus(); });
      if (!available(item)) return false;
      // The override is ignored and kept from the focused field, so the field cannot claim the
      // key, and Qt's shortcut lookup goes on to the menu's action.
      event->ignore();
      return true;
    }
    // The Shortcut event then comes to the item's QAction. Returning true keeps Qt from triggering
    // it, so the item runs here, and only if it is still available.
    if (event->type() != QEvent::Shortcut) return false;
    auto* action = qobject_cast<QAction*>(watched);
    MenuItem* item = action ? find(m_bar, action) : nullptr;
    if (!item) return false;
    if (available(item)) choose(item);
    return true;
  }

 private:
  // Searches depth-first from the root, the root included; it gives nullptr for an action that is
  // not in this tree.
  static MenuItem* find(MenuItem* root, QAction* action) {
    if (root->m_action == action) return root;
    for (auto& child : root->m_children)
      if (MenuItem* hit = find(child.get(), action)) return hit;
    return nullptr;
  }

  // With no application or no registered bar, any bar handles keys; otherwise only the
  // application's own bar does, so other MenuBar filters leave keys alone.
  bool isActiveBar() const {
    Application* app = Application::current();
    return !app || !app->menuBar() || app->menuBar() == m_bar;
  }

  static MenuItem* itemWith(MenuItem* root, QKeyCombination key) {
    for (const QKeySequence& shortcut : root->m_action->shortcuts())
      if (!shortcut.isEmpty() && shortcut[0] == key) return root;
    for (const auto& child : root->m_children)
      if (MenuItem* hit = itemWith(child.get(), key)) return hit;
    return nullptr;
  }

  // The item of a typed key, also without Shift (Cmd+? is typed with Shift
  // on most layouts).
  static MenuItem* itemFor(MenuItem* root, const QKeyEvent* e) {
    if (e->key() == 0 || e->key() == Qt::Key_unknown) return nullptr;
    // KeypadModifier is dropped, so keypad keys match the same shortcuts as their main-keyboard
    // twins.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const auto key = static_cast<Qt::Key>(e->key());
    if (MenuItem* hit = itemWith(root, QKeyCombination(mods, key))) return hit;
    // Example: a key typed as Ctrl+Shift+? first looks for Ctrl+Shift+?, then for Ctrl+?.
    if (mods & Qt::ShiftModifier)
      return itemWith(root, QKeyCombination(mods & ~Qt::ShiftModifier, key));
    return nullptr;
  }

  // Walks up to but not including the root bar: the item and every menu above it must be enabled
  // and visible. A separator is never available.
  static bool available(const MenuItem* item) {
    for (const MenuItem* i = item; i && i->m_parent; i = i->m_parent)
      if (!i->isEnabled() || !i->isVisible()) return false;
    return !item->isSeparator();
  }

  MenuBar* m_bar;
};

// ---------------------------------------------------------------------------

MenuItem::MenuItem(const QString& name, const QString& text, Kind kind)
    : m_name(name), m_kind(kind) {
  // Created without a parent; the item owns it and deletes it in its destructor.
  m_action = new QAction();
  m_action->setObjectName(name);
  // On macOS Qt uses these roles to place the special items; elsewhere isPlacedItem and arrange
  // place them instead.
  switch (kind) {
    case Kind::Quit:
      m_action->setMenuRole(QAction::QuitRole);
      break;
    case Kind::About:
      m_action->setMenuRole(QAction::AboutRole);
      break;
    case Kind::Preferences:
      m_action->setMenuRole(QAction::PreferencesRole);
      break;
    case Kind::Plain:
      m_action->setMenuRole(QAction::NoRole);
      break;
  }
  setText(text);
}

MenuItem::~MenuItem() {
  // Children are destroyed before this item's own menu, placement separator and action.
  m_children.clear();
  delete m_menu;
  delete m_placeSeparator;
  delete m_action;
}

void MenuItem::setText(const QString& text) {
  m_text = text;
  const QChar marked = markedAccessKey(text);
  // A text without a mark keeps the earlier marked key, so the item can be offered the same letter
  // again.
  if (!marked.isNull()) m_accessKey = marked;
  m_action->setSeparator(isSeparator());
  // Inside a bar, access keys are worked out across whole menus, so one text change can move other
  // items' letters. A detached item shows its text unchanged.
  if (MenuBar* bar = menuBar())
    bar->showAccessKeys();
  else
    showText(text);
}

void MenuItem::showText(const QString& shown) {
  // Separators show no text. The submenu title copies the action text, access-key mark included.
  m_action->setText(isSeparator() ? QString() : shown);
  if (m_menu) m_menu->setTitle(m_action->text());
}

void MenuItem::setKeyboardShortcut(const QString& shortcut) {
  m_shortcut = shortcut;
  applyShortcuts();
}

void MenuItem::setStandardKey(QKeySequence::StandardKey key) {
  m_standardKey = key;
  applyShortcuts();
}

void MenuItem::applyShortcuts() {
  QList<QKeySequence> keys;
  // The item's own shortcut goes first, so it is the primary shortcut. Standard bindings follow
  // without duplicates, and text that parses to nothing adds no key.
  const QKeySequence own = shortcutFromText(m_shortcut);
  if (!own.isEmpty()) keys << own;
  if (m_standardKey)
    for (const QKeySequence& key : QKeySequence::keyBindings(*m_standardKey))
      if (!key.isEmpty() && !keys.contains(key)) keys << key;
  m_action->setShortcuts(keys);
}

bool MenuItem::isEnabled() const { return m_action->isEnabled(); }
void MenuItem::setEnabled(bool enabled) { m_action->setEnabled(enabled); }
bool MenuItem::isVisible() const { return m_action->isVisible(); }
void MenuItem::setVisible(bool visible) { m_action->setVisible(visible); }

MenuItem* MenuItem::append(MenuItem* item) {
  // m_children takes ownership of the appended item.
  item->m_parent = this;
  m_children.emplace_back(item);
  if (MenuBar* bar = menuBar()) {
    // Appending to the bar gives the new top-level item a menu of its own; appending deeper gives
    // this item a submenu. Then adopt hooks up the new subtree, and arrange rebuilds each
    // top-level menu.
    if (bar == this)
      item->ensureMenu();
    else
      ensureMenu();
    bar->adopt(item);
    bar->arrange();
  } else {
    // Outside a bar, the action goes straight into this item's QMenu; the hooks come later through
    // adopt.
    ensureMenu();
    m_menu->addAction(item->m_action);
  }
  return item;
}

MenuItem* MenuItem::child(const QString& name) const {
  for (const auto& c : m_children)
    if (c->m_name == name) return c.get();
  return nullptr;
}

MenuItem* MenuItem::item(int index) const {
  // An index out of range gives nullptr.
  if (index < 0 || index >= count()) return nullptr;
  return m_children[static_cast<size_t>(index)].get();
}

void MenuItem::choose() { MenuBar::Hooks::choose(this); }

MenuBar* MenuItem::menuBar() const {
  const MenuItem* root = this;
  while (root->m_parent) root = root->m_parent;
  // Gives nullptr when the root is a plain MenuItem, not a MenuBar.
  return dynamic_cast<MenuBar*>(const_cast<MenuItem*>(root));
}

void MenuItem::ensureMenu() {
  // Made once; setMenu makes the action open it as a submenu.
  if (m_menu) return;
  m_menu = new QMenu();
  m_menu->setObjectName(m_name);
  m_menu->setTitle(m_action->text());
  m_action->setMenu(m_menu);
}

void MenuItem::updateTree() {
  // Only items with m_autoEnable are switched on; the others keep their state, and the walk always
  // goes on into the children.
  if (m_autoEnable) setEnabled(true);
  for (auto& c : m_children) c->updateTree();
}

// ---------------------------------------------------------------------------

QKeySequence shortcutFromText(const QString& text) {
  QString rest = text.trimmed();
  if (rest.isEmpty()) return QKeySequence();
  QString keyName;
  // A trailing "++" means the key is "+" itself: "Cmd++" leaves rest "Cmd". A lone "+" has no
  // modifiers.
  if (rest.endsWith(QLatin1String("++")) || rest == QLatin1String("+")) {
    keyName = QStringLiteral("+");
    rest.chop(rest == QLatin1String("+") ? 1 : 2);
  } else {
    // Without any "+", plus is -1, so the whole text is the key name and rest is empty.
    const qsizetype plus = rest.lastIndexOf(QLatin1Char('+'));
    keyName = rest.mid(plus + 1).trimmed();
    rest = plus < 0 ? QString() : rest.left(plus);
  }
  Qt::KeyboardModifiers mods;
  if (!rest.isEmpty()) {
    // Example: "Cmd+Shift+S" gives Ctrl+Shift+S. Any unknown modifier word makes the whole text
    // invalid.
    for (const QString& part : rest.split(QLatin1Char('+'))) {
      const QString m = part.trimmed().toLower();
      // Cmd maps to ControlModifier and Ctrl to MetaModifier, matching Qt's macOS mapping of
      // Command and Control; elsewhere Cmd thus means Ctrl.
      if (m == QLatin1String("cmd") || m == QLatin1String("command"))
        mods |= Qt::ControlModifier;
      else if (m == QLatin1String("shift"))
        mods |= Qt::ShiftModifier;
      else if (m == QLatin1String("opt") || m == QLatin1String("option") ||
               m == QLatin1String("alt"))
        mods |= Qt::AltModifier;
      else if (m == QLatin1String("ctrl") || m == QLatin1String("control"))
        mods |= Qt::MetaModifier;
      else
        return QKeySequence();
    }
  }
  int key = 0;
  // Comma and plus are mapped here because PortableText reads "," as a separator between sequences
  // and "+" as a joiner.
  if (keyName == QLatin1String(","))
    key = Qt::Key_Comma;
  else if (keyName == QLatin1String("+"))
    key = Qt::Key_Plus;
  else if (!keyName.isEmpty()) {
    const QKeySequence seq = QKeySequence::fromString(keyName, QKeySequence::PortableText);
    // The name must be exactly one key without modifiers of its own; "A,B" gives two sequences and
    // is refused.
    if (seq.count() != 1) return QKeySequence();
    const QKeyCombination combo = seq[0];
    if (combo.keyboardModifiers() != Qt::NoModifier) return QKeySequence();
    key = combo.key();
  }
  // An empty key name, as in "Cmd+", ends here with no shortcut.
  if (key == 0) return QKeySequence();
  return QKeySequence(QKeyCombination(mods, static_cast<Qt::Key>(key)));
}

// ---------------------------------------------------------------------------

QChar markedAccessKey(const QString& text) {
  // Example: "Save && &Quit" skips the "&&" and returns 'Q'. A lone "&" at the end has nothing
  // after it and is not a mark.
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1] == u'&') {
      ++i;  // "&&" is a plain "&"
      continue;
    }
    return text[i + 1];
  }
  return QChar();
}

QString withAccessKey(const QString& text, const QString& taken, QChar preferred) {
  if (!markedAccessKey(text).isNull()) return text;
  // A character is free when it is a letter or digit, not already taken in either case, and not
  // right after an "&".
  auto isFree = [&](qsizetype i) {
    const QChar c = text[i];
    return c.isLetterOrNumber() && !taken.contains(c, Qt::CaseInsensitive) &&
           (i == 0 || text[i - 1] != u'&');
  };
  auto isInitial = [&](qsizetype i) { return i == 0 || !text[i - 1].isLetterOrNumber(); };
  auto find = [&](auto&& wanted) -> qsizetype {
    for (qsizetype i = 0; i < text.size(); ++i)
      if (isFree(i) && wanted(i)) return i;
    return -1;
  };
  auto isPreferred = [&](qsizetype i) {
    return !preferred.isNull() && text[i].toCaseFolded() == preferred.toCaseFolded();
  };
  // The search order is the preferred letter at a word start, then the preferred letter anywhere,
  // then any word start, then any free character. Example: "Save As" with "s" taken and no
  // preference gives "Save &As".
  qsizetype at = find([&](qsizetype i) { return isPreferred(i) && isInitial(i); });
  if (at < 0) at = find(isPreferred);
  if (at < 0) at = find(isInitial);
  if (at < 0) at = find([](qsizetype) { return true; });
  // With no free character, the text stays unmarked.
  if (at < 0) return text;
  return text.left(at) + u'&' + text.mid(at);
}

// ---------------------------------------------------------------------------

MenuBar::MenuBar() : MenuItem(QStringLiteral("MenuBar")), m_hooks(std::make_unique<Hooks>(this)) {}

MenuBar::~MenuBar() {
  // Each QMenuBar that still exists is cleared before the items delete their actions; entries
  // whose bar is already destroyed are skipped.
  for (auto& bar : m_bars)
    if (bar) bar->clear();
}

QMenuBar* MenuBar::createMenuBar(QWidget* parent) {
  auto* bar = new QMenuBar(parent);
  // Each window shows its own bar; on macOS the one native bar places the
  // special items by their roles.
  if (!placedByRole()) bar->setNativeMenuBar(false);
  // A new bar gets the current top-level actions; items added later reach it through adopt.
  for (int i = 0; i < count(); ++i) bar->addAction(item(i)->action());
  m_bars.emplace_back(bar);
  return bar;
}

void MenuBar::autoEnable() {
  for (int i = 0; i < count(); ++i) item(i)->updateTree();
}

namespace {

bool isPlacedItem(const MenuItem* item) {
  // Off macOS, About, Preferences and Quit items are moved by arrange; on macOS none are, since Qt
  // places them by role.
  return !placedByRole() && item->kind() != MenuItem::Kind::Plain && !item->isSeparator();
}

// Captions of one menu (or of the menu bar) get access keys that differ:
// those the texts mark first, then the letters the items marked before (when
// still free and in the text), then any free letter, in order.
void giveAccessKeys(const std::vector<MenuItem*>& items,
                    const std::function<void(MenuItem*, const QString&)>& show) {
  QString taken;
  std::vector<MenuItem*> hinted;
  std::vector<MenuItem*> open;
  for (MenuItem* item : items) {
    if (item->isSeparator()) continue;
    const QChar marked = markedAccessKey(item->text());
    const QChar hint = item->accessKeyHint();
    if (!marked.isNull()) {
      taken += marked;
      show(item, item->text());
    } else if (!hint.isNull() && item->text().contains(hint, Qt::CaseInsensitive)) {
      hinted.push_back(item);
    } else {
      open.push_back(item);
    }
  }
  // taken grows as letters are given, so within a pass an earlier item wins a shared letter.
  auto give = [&](MenuItem* item) {
    const QString shown = withAccessKey(item->text(), taken, item->accessKeyHint());
    const QChar marked = markedAccessKey(shown);
    if (!marked.isNull()) taken += marked;
    show(item, shown);
  };
  for (MenuItem* item : hinted) give(item);
  for (MenuItem* item : open) give(item);
}

}  // namespace

MenuItem* MenuBar::homeOf(MenuItem* item) const {
  // About goes to the last menu on the bar, Preferences to the first menu holding one of the six
  // standard edit items, and Quit and plain items stay in their parent. With no such menu, the
  // item also stays in its parent.
  switch (item->kind()) {
    case Kind::About:
      return count() > 0 ? this->item(count() - 1) : item->m_parent;
    case Kind::Preferences:
      for (int i = 0; i < count(); ++i) {
        const MenuItem* menu = this->item(i);
        for (const auto& child : menu->m_children)
          if (isStandardEdit(child->name())) return this->item(i);
      }
      return item->m_parent;
    case Kind::Quit:
    case Kind::Plain:
      break;
  }
  return item->m_parent;
}

// A menu shows its own children minus any placed items, then, in bar order, each placed item whose
// home it is, so a placed item is listed only under its home.
std::vector<MenuItem*> MenuBar::shownItems(const MenuItem* menu) const {
  std::vector<MenuItem*> shown;
  for (const auto& child : menu->m_children)
    if (!isPlacedItem(child.get())) shown.push_back(child.get());
  for (int i = 0; i < count(); ++i)
    for (const auto& child : item(i)->m_children)
      if (isPlacedItem(child.get()) && homeOf(child.get()) == menu) shown.push_back(child.get());
  return shown;
}

void MenuBar::arrange() {
  for (int i = 0; i < count(); ++i) {
    MenuItem* menu = item(i);
    menu->ensureMenu();
    QList<QAction*> wanted;
    for (MenuItem* shown : shownItems(menu)) {
      // A placed item gets a separator before it unless it starts the menu or already follows one;
      // that separator action is made once and reused.
      if (isPlacedItem(shown) && !wanted.isEmpty() && !wanted.last()->isSeparator()) {
        if (!shown->m_placeSeparator) {
          shown->m_placeSeparator = new QAction();
          shown->m_placeSeparator->setSeparator(true);
        }
        wanted << shown->m_placeSeparator;
      }
      wanted << shown->m_action;
    }
    QMenu* qmenu = menu->m_menu;
    // Actions are replaced only when the list differs, so an unchanged menu is left alone.
    if (qmenu->actions() != wanted) {
      for (QAction* action : qmenu->actions()) qmenu->removeAction(action);
      qmenu->addActions(wanted);
    }
  }
  showAccessKeys();
}

void MenuBar::showAccessKeys() {
  // Bar captions come first, then each menu's shown items as one group, so placed items share
  // letters with their home menu.
  auto show = [](MenuItem* item, const QString& shown) { item->showText(shown); };
  std::vector<MenuItem*> menus;
  for (int i = 0; i < count(); ++i) menus.push_back(item(i));
  giveAccessKeys(menus, show);
  for (MenuItem* menu : menus) giveAccessKeys(shownItems(menu), show);
}

void MenuBar::adopt(MenuItem* item) {
  // Each item of the subtree is hooked. A top-level item is also added to each existing QMenuBar,
  // after destroyed bars are dropped from m_bars.
  m_hooks->watch(item);
  if (item->menu()) m_hooks->watchMenu(item->menu());
  if (item->m_parent == this) {
    std::erase_if(m_bars, [](const QPointer<QMenuBar>& b) { return b.isNull(); });
    for (auto& bar : m_bars) bar->addAction(item->action());
  }
  for (auto& child : item->m_children) adopt(child.get());
}

}  // namespace fw
