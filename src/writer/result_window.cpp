/*
 * Window3 is the result window: an editable, unwrapped, fixed-width list field, a Save As button
 * and a status label. setListText fills the field while m_settingList is set, so
 * EditField1_TextChange can tell a filled list from a hand edit; any change sets
 * Module1::myModified and refreshes the mark through PunktImPunkt. mayReplaceList and
 * Event_CancelClose both go through promptToSaveResult before hand edits or unsaved text can be
 * lost.
 */
#include "writer/result_window.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTextDocument>

#include "engine/model/module1.h"
#include "framework/controls.h"
#include "framework/events.h"
#include "framework/list_field.h"
#include "ui/menubar.h"
#include "ui/text_constants.h"
#include "writer/save_list.h"

using fw::LockBottom;
using fw::LockLeft;
using fw::LockRight;
using fw::LockTop;

namespace {

// Shift+Return would put a line separator (U+2028) into the list, which a
// saved list would keep as a character; a line break the user types is a
// line end like Return's.
class PlainLineBreaks : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Only Shift+Return or Shift+Enter in an editable plain-text field is consumed; every other
  // event goes on to the default handling.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      const bool lineBreak = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
      auto* edit = qobject_cast<QPlainTextEdit*>(watched);
      if (lineBreak && (key->modifiers() & Qt::ShiftModifier) && edit && !edit->isReadOnly()) {
        edit->insertPlainText(QStringLiteral("\n"));
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

Window3::Window3() : fw::Implicit<Window3>(fw::FrameType::Document) {}

Window3::~Window3() = default;

QString Window3::listText() const { return fw::listFieldText(EditField1); }

void Window3::setListText(const QString& text) {
  {
    // Raised only for this block, so the textChanged signals the fill sends are not counted as
    // hand edits; the old value comes back when the block ends.
    const QScopedValueRollback settingList(m_settingList, true);
    fw::setListFieldText(EditField1, text);
  }
  m_editedByHand = false;
}

// The list may be replaced without asking when no result window is open, it was not edited by
// hand, or nothing is unsaved; otherwise only when promptToSaveResult returns false.
bool Window3::mayReplaceList() {
  const Window3* window = ifOpen();
  if (!window || !window->m_editedByHand || !Module1::myModified) return true;
  return !Module1::promptToSaveResult(true);
}

// --- Construction ----------------------------------------------------------

void Window3::Layout() {
  useMenuBar(MenuBar1::instance());
  setTitle(QStringLiteral("Untitled"));
  setResizable(true);
  setContentSize(500, 300);
  setMinimumContentSize(64, 64);
  setMaximumContentSize(32000, 32000);
  setTitleBarButtons(true, true, false);
}

void Window3::CreateControls() { _CreateControls0(); }

void Window3::_CreateControls0() {
  // Locked on all four sides, the field grows with the window, while the button and label stay
  // pinned to the bottom left.
  EditField1 = add<fw::ListField>(QStringLiteral("EditField1"), 0, 14, 500, 234,
                                  LockLeft | LockTop | LockRight | LockBottom);
  {
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(10);
    EditField1->setFont(fixed);
    EditField1->setTabChangesFocus(false);  // Tab types a tab
    // No wrapping, so each list line stays on one screen row; long lines are reached with the
    // horizontal scroll bar.
    EditField1->setLineWrapMode(QPlainTextEdit::NoWrap);
    EditField1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    EditField1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    EditField1->setFrameShape(QFrame::StyledPanel);
    QPalette pal = EditField1->palette();
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::Base, Qt::white);
    EditField1->setPalette(pal);
  }

  btnSaveAs =
      add<QPushButton>(QStringLiteral("btnSaveAs"), 20, 260, 120, 20, LockLeft | LockBottom);
  btnSaveAs->setText(QStringLiteral("Speichern als..."));
  // Return outside the field triggers Save As.
  setDefaultButton(btnSaveAs);

  StaticText1 =
      add<QLabel>(QStringLiteral("StaticText1"), 152, 260, 328, 20, LockLeft | LockBottom);
  fw::setPlainLabel(StaticText1);
  {
    QFont small = StaticText1->font();
    small.setPointSize(10);
    StaticText1->setFont(small);
  }
  StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  StaticText1->setText(QStringLiteral("Untitled"));
}

void Window3::BindEvents() {
  // The filter is parented to the field, so it is deleted together with it.
  EditField1->installEventFilter(new PlainLineBreaks(EditField1));
  connect(EditField1, &QPlainTextEdit::textChanged, this,
          fw::handler([this] { EditField1_TextChange(); }));
  connect(btnSaveAs, &QPushButton::clicked, this, fw::handler([this] { btnSaveAs_Action(); }));
  // The localized caption replaces the built-in one when the window opens.
  onOpen(btnSaveAs, [this] { btnSaveAs_Open(); });
}

// --- Handlers ----------------------------------------------------------------

void Window3::EditField1_TextChange() {
  // myModified is set on every change, a fill included; m_editedByHand only for changes made by
  // the user.
  if (!m_settingList) m_editedByHand = true;
  Module1::myModified = true;
  Module1::PunktImPunkt();
}

void Window3::btnSaveAs_Action() { Module1::bSaveAsDialog(); }

void Window3::btnSaveAs_Open() { btnSaveAs->setText(SprachModul::W3_btn_SaveAs()); }

void Window3::Event_Open() {
  // A new list is unsaved, even when nobody changed it yet.
  Module1::myModified = true;
  Module1::PunktImPunkt();
}

// A true result keeps the window open.
bool Window3::Event_CancelClose(bool appQuitting) {
  Q_UNUSED(appQuitting);
  return Module1::promptToSaveResult(true);
}

void Window3::Event_Close() {
  // The mark goes with the window.
  Module1::myModified = false;
}
