#include "windows/result_window.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <algorithm>
#include <functional>
#include <new>
#include <utility>

#include "engine/state/list_state.h"
#include "framework/controls.h"
#include "framework/events.h"
#include "framework/list_field.h"
#include "ui/menubar.h"
#include "ui/text_constants.h"
#include "windows/main_window.h"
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

// The room a list wants: a line of this many characters, this many lines.
constexpr int kListColumns = 96;
constexpr int kListLines = 32;

// The status line's place at the design size: one line below the list
// field, beside the button; it keeps its left edge and its distance to the
// window's right and bottom edges.
constexpr int kStatusLeft = 152;
constexpr int kStatusRightMargin = 20;
constexpr int kStatusLineHeight = 20;
// Between the list field and the status line.
constexpr int kStatusGap = 12;
// A status line that needs more lines takes them from the list field, which
// keeps at least this height.
constexpr int kListFieldLeastHeight = 40;

// Refits the status line whenever the window's lock layout resizes it.
class StatusLineFitter : public QObject {
 public:
  StatusLineFitter(QObject* parent, std::function<void()> fit)
      : QObject(parent), m_fit(std::move(fit)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) m_fit();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> m_fit;
};

}  // namespace

ResultWindow::ResultWindow(ListState& state)
    : fw::Implicit<ResultWindow>(fw::FrameType::Document), m_state(state) {}

ResultWindow::~ResultWindow() = default;

QString ResultWindow::listText() const { return fw::listFieldText(listField); }

void ResultWindow::setListText(const QString& text) {
  const bool modified = m_state.resultModified;
  const bool editedByHand = m_editedByHand;
  try {
    const QScopedValueRollback settingList(m_settingList, true);
    fw::setListFieldText(listField, text);
  } catch (const std::bad_alloc&) {
    // The field shows the list it showed before: so is it known again.
    m_editedByHand = editedByHand;
    m_state.resultModified = modified;
    windows::showUnsavedMark(m_state);
    throw;
  }
  m_editedByHand = false;
}

bool ResultWindow::mayReplaceList() {
  const ResultWindow* window = ifOpen();
  if (!window || !window->m_editedByHand || !window->m_state.resultModified) return true;
  return !windows::promptToSaveResult(window->m_state, true);
}

// --- Construction ----------------------------------------------------------

void ResultWindow::layOut() {
  useMenuBar(MainMenuBar::instance());
  setTitle(QStringLiteral("Untitled"));
  setResizable(true);
  setContentSize(500, 300);
  setMinimumContentSize(64, 64);
  setMaximumContentSize(32000, 32000);
  setTitleBarButtons(true, true, false);
}

void ResultWindow::createControls() {
  createDesignControls();
  orderTabsByPlace();
}

void ResultWindow::createDesignControls() {
  listField = add<fw::ListField>(QStringLiteral("listField"), 0, 14, 500, 234,
                                 LockLeft | LockTop | LockRight | LockBottom);
  {
    fw::setListFieldFont(listField);
    listField->setTabChangesFocus(false);  // Tab types a tab
    listField->setLineWrapMode(QPlainTextEdit::NoWrap);
    listField->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    listField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    listField->setFrameShape(QFrame::StyledPanel);
    QPalette pal = listField->palette();
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::Base, Qt::white);
    listField->setPalette(pal);
  }

  saveAsButton =
      add<QPushButton>(QStringLiteral("saveAsButton"), 20, 260, 120, 20, LockLeft | LockBottom);
  saveAsButton->setText(QStringLiteral("Speichern als..."));
  setDefaultButton(saveAsButton);

  ratesLabel = add<QLabel>(QStringLiteral("ratesLabel"), kStatusLeft, 260,
                           500 - kStatusLeft - kStatusRightMargin, kStatusLineHeight,
                           LockLeft | LockRight | LockBottom);
  fw::setPlainLabel(ratesLabel);
  // The counts and notes the read message points to come last in a status
  // line: it wraps rather than cut them off.
  ratesLabel->setWordWrap(true);
  {
    QFont small = ratesLabel->font();
    small.setPointSize(10);
    ratesLabel->setFont(small);
  }
  ratesLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  ratesLabel->setText(QStringLiteral("Untitled"));
}

void ResultWindow::bindEvents() {
  listField->installEventFilter(new PlainLineBreaks(listField));
  ratesLabel->installEventFilter(
      new StatusLineFitter(ratesLabel, fw::handler([this] { fitStatusLine(); })));
  connect(listField, &QPlainTextEdit::textChanged, this, fw::handler([this] { listEdited(); }));
  connect(saveAsButton, &QPushButton::clicked, this, fw::handler([this] { saveAsClicked(); }));
  onOpen(saveAsButton, [this] { setSaveAsCaption(); });
}

// --- Handlers ----------------------------------------------------------------

void ResultWindow::listEdited() {
  if (!m_settingList) m_editedByHand = true;
  m_state.resultModified = true;
  windows::showUnsavedMark(m_state);
}

void ResultWindow::saveAsClicked() { windows::saveResultAs(m_state); }

void ResultWindow::setSaveAsCaption() { saveAsButton->setText(WindowTexts::saveAsButtonCaption()); }

void ResultWindow::setStatusLine(const QString& text) {
  ratesLabel->setText(text);
  fitStatusLine();
}

void ResultWindow::fitStatusLine() {
  // The line keeps its bottom edge and grows upwards into the list field's
  // room, one line at least, as many as its text needs at its width.
  const QRect now = ratesLabel->geometry();
  const int bottom = now.y() + now.height();
  const int fieldTop = listField->geometry().y();
  const int most =
      std::max(kStatusLineHeight, bottom - fieldTop - kListFieldLeastHeight - kStatusGap);
  const int needed = now.width() > 0
                         ? std::max(kStatusLineHeight, ratesLabel->heightForWidth(now.width()))
                         : kStatusLineHeight;
  const int height = std::min(needed, most);
  if (height != now.height())
    ratesLabel->setGeometry(now.x(), bottom - height, now.width(), height);
  QRect field = listField->geometry();
  field.setBottom(bottom - height - kStatusGap - 1);
  if (field != listField->geometry()) listField->setGeometry(field);
  // A line the window cannot show whole shows it in its tooltip.
  ratesLabel->setToolTip(needed > height ? ratesLabel->text() : QString());
}

void ResultWindow::placeOnOpen() {
  if (!s_lastPlace.isEmpty() && restoreGeometry(s_lastPlace)) return;

  // Room for a list at the field's font, on the screen of the main window,
  // never below the design size.
  const MainWindow* main = MainWindow::ifOpen();
  const bool besideMain = main && main->isVisible();
  const QScreen* screen = besideMain ? main->screen() : this->screen();
  const QRect available = screen ? screen->availableGeometry() : QRect();
  const QFontMetrics metrics(listField->font());
  const QSize field = listField->size();
  const QSize content = contentSize();
  // The field's frame and scroll bars, and the window's room around the field.
  const int extraWidth = content.width() - field.width() + listField->frameWidth() * 2 +
                         listField->verticalScrollBar()->sizeHint().width();
  const int extraHeight = content.height() - field.height() + listField->frameWidth() * 2 +
                          listField->horizontalScrollBar()->sizeHint().height();
  // A typical status line (both rates and one count) fits on one line.
  const QString typicalStatus = WindowTexts::resultSourceRate() + QStringLiteral("59.94") +
                                WindowTexts::resultTargetRate() + QStringLiteral("59.94") +
                                WindowTexts::resultUnchangedLines() + QStringLiteral("9999");
  const int statusWidth = kStatusLeft + kStatusRightMargin + ratesLabel->contentsMargins().left() +
                          ratesLabel->contentsMargins().right() +
                          QFontMetrics(ratesLabel->font()).horizontalAdvance(typicalStatus) + 1;
  int width = std::max(kListColumns * metrics.horizontalAdvance(QLatin1Char('0')) + extraWidth,
                       statusWidth);
  int height = kListLines * metrics.lineSpacing() + extraHeight;
  if (available.isValid()) {
    width = std::min(width, available.width() * 9 / 10);
    height = std::min(height, available.height() * 9 / 10);
  }
  setContentSize(std::max(width, content.width()), std::max(height, content.height()));

  if (besideMain) fw::centreOn(this, main);
}

void ResultWindow::opened() {
  placeOnOpen();
  fitStatusLine();
  // A new list is unsaved, even when nobody changed it yet.
  m_state.resultModified = true;
  windows::showUnsavedMark(m_state);
}

bool ResultWindow::refusesClose(bool appQuitting) {
  Q_UNUSED(appQuitting);
  return windows::promptToSaveResult(m_state, true);
}

void ResultWindow::closing() {
  s_lastPlace = saveGeometry();
  // The mark goes with the window.
  m_state.resultModified = false;
}
