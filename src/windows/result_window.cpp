#include "windows/result_window.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTextDocument>
#include <algorithm>

#include "engine/state/list_state.h"
#include "framework/controls.h"
#include "framework/events.h"
#include "framework/list_field.h"
#include "windows/main_window.h"
#include "ui/menubar.h"
#include "ui/text_constants.h"
#include "windows/save_result.h"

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

// Where the user last left the result window, for the next one of this run.
QByteArray& lastPlace() {
  static QByteArray place;
  return place;
}

// The room a list wants: a line of this many characters, this many lines.
constexpr int kListColumns = 96;
constexpr int kListLines = 32;

}  // namespace

Window3::Window3(ListState& state)
    : fw::Implicit<Window3>(fw::FrameType::Document), m_state(state) {}

Window3::~Window3() = default;

QString Window3::listText() const { return fw::listFieldText(EditField1); }

void Window3::setListText(const QString& text) {
  {
    const QScopedValueRollback settingList(m_settingList, true);
    fw::setListFieldText(EditField1, text);
  }
  m_editedByHand = false;
}

bool Window3::mayReplaceList() {
  const Window3* window = ifOpen();
  if (!window || !window->m_editedByHand || !window->m_state.resultModified) return true;
  return !windows::promptToSaveResult(window->m_state, true);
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
  EditField1 = add<fw::ListField>(QStringLiteral("EditField1"), 0, 14, 500, 234,
                                  LockLeft | LockTop | LockRight | LockBottom);
  {
    fw::setListFieldFont(EditField1);
    EditField1->setTabChangesFocus(false);  // Tab types a tab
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
  EditField1->installEventFilter(new PlainLineBreaks(EditField1));
  connect(EditField1, &QPlainTextEdit::textChanged, this,
          fw::handler([this] { EditField1_TextChange(); }));
  connect(btnSaveAs, &QPushButton::clicked, this, fw::handler([this] { btnSaveAs_Action(); }));
  onOpen(btnSaveAs, [this] { btnSaveAs_Open(); });
}

// --- Handlers ----------------------------------------------------------------

void Window3::EditField1_TextChange() {
  if (!m_settingList) m_editedByHand = true;
  m_state.resultModified = true;
  windows::showUnsavedMark(m_state);
}

void Window3::btnSaveAs_Action() { windows::saveResultAs(m_state); }

void Window3::btnSaveAs_Open() { btnSaveAs->setText(SprachModul::W3_btn_SaveAs()); }

void Window3::forgetLastPlace() { lastPlace().clear(); }

void Window3::placeOnOpen() {
  if (!lastPlace().isEmpty() && restoreGeometry(lastPlace())) return;

  // Room for a list at the field's font, on the screen of the main window,
  // never below the design size.
  const Window1* main = Window1::ifOpen();
  const bool besideMain = main && main->isVisible();
  const QScreen* screen = besideMain ? main->screen() : this->screen();
  const QRect available = screen ? screen->availableGeometry() : QRect();
  const QFontMetrics metrics(EditField1->font());
  const QSize field = EditField1->size();
  const QSize content = contentSize();
  // The field's frame and scroll bars, and the window's room around the field.
  const int extraWidth = content.width() - field.width() + EditField1->frameWidth() * 2 +
                         EditField1->verticalScrollBar()->sizeHint().width();
  const int extraHeight = content.height() - field.height() + EditField1->frameWidth() * 2 +
                          EditField1->horizontalScrollBar()->sizeHint().height();
  int width = kListColumns * metrics.horizontalAdvance(QLatin1Char('0')) + extraWidth;
  int height = kListLines * metrics.lineSpacing() + extraHeight;
  if (available.isValid()) {
    width = std::min(width, available.width() * 9 / 10);
    height = std::min(height, available.height() * 9 / 10);
  }
  setContentSize(std::max(width, content.width()), std::max(height, content.height()));

  if (!besideMain) return;
  // Centred on the main window, inside the screen.
  const QSize decoration = main->frameGeometry().size() - main->size();
  QRect frame(QPoint(), size() + decoration);
  frame.moveCenter(main->frameGeometry().center());
  if (available.isValid()) {
    frame.moveRight(std::min(frame.right(), available.right()));
    frame.moveBottom(std::min(frame.bottom(), available.bottom()));
    frame.moveLeft(std::max(frame.left(), available.left()));
    frame.moveTop(std::max(frame.top(), available.top()));
  }
  move(frame.topLeft());
}

void Window3::Event_Open() {
  placeOnOpen();
  // A new list is unsaved, even when nobody changed it yet.
  m_state.resultModified = true;
  windows::showUnsavedMark(m_state);
}

bool Window3::Event_CancelClose(bool appQuitting) {
  Q_UNUSED(appQuitting);
  return windows::promptToSaveResult(m_state, true);
}

void Window3::Event_Close() {
  lastPlace() = saveGeometry();
  // The mark goes with the window.
  m_state.resultModified = false;
}
