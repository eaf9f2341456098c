/*
 * Enforces a per-field paste rule on QLineEdit: setPasteRule attaches or updates a PasteRule child
 * that filters the field's events, catching paste keys and middle-button clicks. pasteInto is the
 * path that checks the rule, beeps on refusal and otherwise pastes. The rule is found again by
 * scanning the field's children, so setPasteRule keeps one rule per field, and the rule goes with
 * the field.
 */
#include "framework/paste_rule.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "framework/dialogs.h"

namespace fw {

namespace {

// A line field's paste rule, a child of the field that watches its events.
class PasteRule : public QObject {
 public:
  PasteRule(QLineEdit* field, std::function<bool(const QString&)> accepts)
      : QObject(field), accepts(std::move(accepts)), m_field(field) {
    field->installEventFilter(this);
  }

  std::function<bool(const QString&)> accepts;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Read-only fields pass every event through unchanged.
    if (watched != m_field || m_field->isReadOnly()) return false;
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      // Any paste key is consumed here, so Qt's own paste never runs and pasteInto decides.
      if (!key->matches(QKeySequence::Paste)) return false;
      // The selection's own key on X11, as Qt's field has it.
      const bool selection = key->key() == Qt::Key_Insert &&
                             key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                             QGuiApplication::clipboard()->supportsSelection();
      pasteInto(m_field, selection ? QClipboard::Selection : QClipboard::Clipboard);
      return true;
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
      // The middle button pastes the selection where it is let go; a refused
      // one does not move the cursor either.
      const auto* mouse = static_cast<QMouseEvent*>(event);
      QClipboard* clipboard = QGuiApplication::clipboard();
      // A middle click whose selection the rule accepts goes on to Qt, which pastes it itself; a
      // refused one swallows both press and release.
      if (mouse->button() != Qt::MiddleButton || !clipboard->supportsSelection() ||
          accepts(clipboard->text(QClipboard::Selection)))
        return false;
      // Beeps once, on a release inside the field, not on the press.
      if (event->type() == QEvent::MouseButtonRelease &&
          m_field->rect().contains(mouse->position().toPoint()))
        dialogs().beep();
      return true;
    }
    return false;
  }

 private:
  QLineEdit* m_field;
};

PasteRule* pasteRuleOf(const QLineEdit* field) {
  for (QObject* child : field->children())
    if (auto* rule = dynamic_cast<PasteRule*>(child)) return rule;
  return nullptr;
}

}  // namespace

void setPasteRule(QLineEdit* field, std::function<bool(const QString& pasted)> accepts) {
  // Replacing the function keeps a single filter instead of stacking a second one.
  if (PasteRule* rule = pasteRuleOf(field))
    rule->accepts = std::move(accepts);
  else
    new PasteRule(field, std::move(accepts));
}

void pasteInto(QLineEdit* field, QClipboard::Mode mode) {
  if (field->isReadOnly()) return;
  const QString pasted = QGuiApplication::clipboard()->text(mode);
  // A field without a rule takes every paste.
  if (const PasteRule* rule = pasteRuleOf(field); rule && !rule->accepts(pasted)) {
    dialogs().beep();
    return;
  }
  if (mode == QClipboard::Clipboard)
    field->paste();
  else
    field->insert(pasted);
}

}  // namespace fw
