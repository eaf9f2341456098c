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

#include "framework/application.h"
#include "framework/events.h"
#include "framework/window.h"

namespace fw {

namespace {

// The standard editing items act on the focused text field unless the
// application registered a command of its own for them.
bool isStandardEdit(const QString& name) {
  static const QStringList names = {QStringLiteral("EditUndo"),  QStringLiteral("EditCut"),
                                    QStringLiteral("EditCopy"),  QStringLiteral("EditPaste"),
                                    QStringLiteral("EditClear"), QStringLiteral("EditSelectAll")};
  return names.contains(name);
}

QWidget* focusedControl() {
  if (QWidget* f = QApplication::focusWidget()) return f;
  if (Window* front = Window::frontWindow()) return front->focusWidget();
  return nullptr;
}

void standardEdit(const QString& name) {
  QWidget* focused = focusedControl();
  if (auto* field = qobject_cast<QLineEdit*>(focused)) {
    const bool editable = !field->isReadOnly();
    if (name == QLatin1String("EditUndo") && editable)
      field->undo();
    else if (name == QLatin1String("EditCut") && editable)
      field->cut();
    else if (name == QLatin1String("EditCopy"))
      field->copy();
    else if (name == QLatin1String("EditPaste") && editable)
      field->paste();
    else if (name == QLatin1String("EditClear") && editable)
      field->del();
    else if (name == QLatin1String("EditSelectAll"))
      field->selectAll();
    return;
  }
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
      QTextCursor cursor = field->textCursor();
      cursor.removeSelectedText();
      field->setTextCursor(cursor);
    } else if (name == QLatin1String("EditSelectAll"))
      field->selectAll();
  };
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
  explicit Hooks(MenuBar* bar) : m_bar(bar) {
    if (qApp) qApp->installEventFilter(this);
  }

  void watch(MenuItem* item) {
    item->m_action->installEventFilter(this);
    QObject::connect(item->m_action, &QAction::triggered, this, [item] { choose(item); });
  }

  void watchMenu(QMenu* menu) {
    QObject::connect(menu, &QMenu::aboutToShow, this, [] { guarded([] { updateMenus(); }); });
  }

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
      event->ignore();
      return true;
    }
    if (event->type() != QEvent::Shortcut) return false;
    auto* action = qobject_cast<QAction*>(watched);
    MenuItem* item = action ? find(m_bar, action) : nullptr;
    if (!item) return false;
    if (available(item)) choose(item);
    return true;
  }

 private:
  static MenuItem* find(MenuItem* root, QAction* action) {
    if (root->m_action == action) return root;
    for (auto& child : root->m_children)
      if (MenuItem* hit = find(child.get(), action)) return hit;
    return nullptr;
  }

  bool isActiveBar() const {
    Application* app = Application::current();
    return !app || !app->menuBar() || app->menuBar() == m_bar;
  }

  static MenuItem* itemWith(MenuItem* root, QKeyCombination key) {
    const QKeySequence shortcut = root->m_action->shortcut();
    if (!shortcut.isEmpty() && shortcut[0] == key) return root;
    for (const auto& child : root->m_children)
      if (MenuItem* hit = itemWith(child.get(), key)) return hit;
    return nullptr;
  }

  // The item of a typed key, also without Shift (Cmd+? is typed with Shift
  // on most layouts).
  static MenuItem* itemFor(MenuItem* root, const QKeyEvent* e) {
    if (e->key() == 0 || e->key() == Qt::Key_unknown) return nullptr;
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const auto key = static_cast<Qt::Key>(e->key());
    if (MenuItem* hit = itemWith(root, QKeyCombination(mods, key))) return hit;
    if (mods & Qt::ShiftModifier)
      return itemWith(root, QKeyCombination(mods & ~Qt::ShiftModifier, key));
    return nullptr;
  }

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
  m_action = new QAction();
  m_action->setObjectName(name);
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
  m_children.clear();
  delete m_menu;
  delete m_action;
}

void MenuItem::setText(const QString& text) {
  m_text = text;
  m_action->setSeparator(isSeparator());
  m_action->setText(isSeparator() ? QString() : text);
  if (m_menu) m_menu->setTitle(m_action->text());
}

void MenuItem::setKeyboardShortcut(const QString& shortcut) {
  m_shortcut = shortcut;
  m_action->setShortcut(shortcutFromText(shortcut));
}

bool MenuItem::isEnabled() const { return m_action->isEnabled(); }
void MenuItem::setEnabled(bool enabled) { m_action->setEnabled(enabled); }
bool MenuItem::isVisible() const { return m_action->isVisible(); }
void MenuItem::setVisible(bool visible) { m_action->setVisible(visible); }

MenuItem* MenuItem::append(MenuItem* item) {
  item->m_parent = this;
  m_children.emplace_back(item);
  if (MenuBar* bar = menuBar()) {
    if (bar == this) {
      item->ensureMenu();
    } else {
      ensureMenu();
      m_menu->addAction(item->m_action);
    }
    bar->adopt(item);
  } else {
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
  if (index < 0 || index >= count()) return nullptr;
  return m_children[static_cast<size_t>(index)].get();
}

void MenuItem::trigger() { MenuBar::Hooks::choose(this); }

MenuBar* MenuItem::menuBar() const {
  const MenuItem* root = this;
  while (root->m_parent) root = root->m_parent;
  return dynamic_cast<MenuBar*>(const_cast<MenuItem*>(root));
}

void MenuItem::ensureMenu() {
  if (m_menu) return;
  m_menu = new QMenu();
  m_menu->setObjectName(m_name);
  m_menu->setTitle(m_action->text());
  m_action->setMenu(m_menu);
}

void MenuItem::updateTree() {
  if (m_autoEnable) setEnabled(true);
  for (auto& c : m_children) c->updateTree();
}

// ---------------------------------------------------------------------------

QKeySequence shortcutFromText(const QString& text) {
  QString rest = text.trimmed();
  if (rest.isEmpty()) return QKeySequence();
  QString keyName;
  if (rest.endsWith(QLatin1String("++")) || rest == QLatin1String("+")) {
    keyName = QStringLiteral("+");
    rest.chop(rest == QLatin1String("+") ? 1 : 2);
  } else {
    const qsizetype plus = rest.lastIndexOf(QLatin1Char('+'));
    keyName = rest.mid(plus + 1).trimmed();
    rest = plus < 0 ? QString() : rest.left(plus);
  }
  Qt::KeyboardModifiers mods;
  if (!rest.isEmpty()) {
    for (const QString& part : rest.split(QLatin1Char('+'))) {
      const QString m = part.trimmed().toLower();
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
  if (keyName == QLatin1String(","))
    key = Qt::Key_Comma;
  else if (keyName == QLatin1String("+"))
    key = Qt::Key_Plus;
  else if (!keyName.isEmpty()) {
    const QKeySequence seq = QKeySequence::fromString(keyName, QKeySequence::PortableText);
    if (seq.count() != 1) return QKeySequence();
    const QKeyCombination combo = seq[0];
    if (combo.keyboardModifiers() != Qt::NoModifier) return QKeySequence();
    key = combo.key();
  }
  if (key == 0) return QKeySequence();
  return QKeySequence(QKeyCombination(mods, static_cast<Qt::Key>(key)));
}

// ---------------------------------------------------------------------------

MenuBar::MenuBar() : MenuItem(QStringLiteral("MenuBar")), m_hooks(std::make_unique<Hooks>(this)) {}

MenuBar::~MenuBar() {
  for (auto& bar : m_bars)
    if (bar) bar->clear();
}

QMenuBar* MenuBar::createMenuBar(QWidget* parent) {
  auto* bar = new QMenuBar(parent);
  bar->setNativeMenuBar(false);
  for (int i = 0; i < count(); ++i) bar->addAction(item(i)->action());
  m_bars.emplace_back(bar);
  return bar;
}

void MenuBar::autoEnable() {
  for (int i = 0; i < count(); ++i) item(i)->updateTree();
}

void MenuBar::adopt(MenuItem* item) {
  m_hooks->watch(item);
  if (item->menu()) m_hooks->watchMenu(item->menu());
  if (item->m_parent == this) {
    std::erase_if(m_bars, [](const QPointer<QMenuBar>& b) { return b.isNull(); });
    for (auto& bar : m_bars) bar->addAction(item->action());
  }
  for (auto& child : item->m_children) adopt(child.get());
}

}  // namespace fw
