/*
 * Converts control positions between Qt's parent-relative geometry and window coordinates,
 * measured from the window's content widget, and wraps a few Qt controls so that changes made from
 * code behave as the program expects. The custom controls draw themselves in paintEvent.
 * DisclosureTriangle draws from its checked state, UpDownArrows from a pressed part plus a flag
 * for whether the pointer is still on it, Canvas from a stored pixmap, and Rectangle from its fill
 * and border fields. Separator switches its frame shape on each resize. UpDownArrows repeats with
 * one QTimer that a press starts and release() stops, and press, move, release, hide and
 * deactivation all work through the same two fields.
 */
#include "framework/controls.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

#include "framework/window.h"

namespace fw {

namespace {

// The widget whose coordinates are window coordinates for this control.
QWidget* contentOf(const QWidget* control) {
  // Window::of finds the owning window; a control outside any window has no content widget, so
  // parentOrigin falls back to the origin.
  if (Window* w = Window::of(control)) return w->content();
  return nullptr;
}

// Window coordinates of a control's parent origin.
QPoint parentOrigin(const QWidget* control) {
  QWidget* parent = control->parentWidget();
  QWidget* content = contentOf(control);
  // A top-level control, one placed directly on the content widget, and one outside any window all
  // get (0,0), so their own geometry is taken as window coordinates.
  if (!parent || !content || parent == content) return QPoint(0, 0);
  // mapTo needs content to be an ancestor of parent; a parent outside the content widget also gets
  // (0,0).
  if (!content->isAncestorOf(parent)) return QPoint(0, 0);
  // Example: a control at (5,5) inside a group box whose origin maps to (10,40) in the content
  // widget has place (15,45).
  return parent->mapTo(content, QPoint(0, 0));
}

}  // namespace

int left(const QWidget* control) { return place(control).left(); }
int top(const QWidget* control) { return place(control).top(); }

QRect place(const QWidget* control) {
  return control->geometry().translated(parentOrigin(control));
}

void setTop(QWidget* control, int top) {
  // Only y is converted; x stays parent-relative. With the parent origin at y 40, setTop(control,
  // 60) moves the control to y 20 in its parent.
  control->move(control->x(), top - parentOrigin(control).y());
}

void setWidth(QWidget* control, int width) {
  control->resize(std::max(0, width), control->height());
}

void setHeight(QWidget* control, int height) {
  control->resize(control->width(), std::max(0, height));
}

void selectRow(QComboBox* popup, int row) {
  // Any row outside the list, such as 7 in a 3-row popup or -5, becomes -1, which selects no row.
  if (row < 0 || row >= popup->count()) row = -1;
  if (popup->currentIndex() == row) {
    // Qt stays silent when the row does not change; a choice from code
    // still counts as a change.
    emit popup->currentIndexChanged(row);
    return;
  }
  // Here the index differs, so Qt emits currentIndexChanged itself; on both paths the handler runs
  // once.
  popup->setCurrentIndex(row);
}

void setProgressValue(QProgressBar* bar, qint64 value) {
  // The value is clamped while still 64-bit, so 5,000,000,000 with a maximum of 100 becomes 100
  // before the narrowing to int, instead of wrapping.
  const qint64 clamped = std::clamp<qint64>(value, bar->minimum(), bar->maximum());
  bar->setValue(static_cast<int>(clamped));
}

void setPlainLabel(QWidget* label) {
  // Widgets that are not a QLabel are left unchanged.
  if (auto* l = qobject_cast<QLabel*>(label)) l->setTextFormat(Qt::PlainText);
}

// ---------------------------------------------------------------------------

DisclosureTriangle::DisclosureTriangle(QWidget* parent) : QAbstractButton(parent) {
  // Checkable so that a click toggles value(); starting checked means a new triangle is open.
  setCheckable(true);
  setChecked(true);
  setFocusPolicy(Qt::NoFocus);
}

QSize DisclosureTriangle::sizeHint() const { return QSize(18, 18); }

void DisclosureTriangle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Inset by 4 px on each side, so the 18x18 size hint leaves a 10x10 box for the triangle.
  const QRectF r = QRectF(rect()).adjusted(4, 4, -4, -4);
  QPainterPath path;
  if (value()) {  // open: pointing down
    path.moveTo(r.left(), r.top() + r.height() * 0.2);
    path.lineTo(r.right(), r.top() + r.height() * 0.2);
    path.lineTo(r.center().x(), r.bottom() - r.height() * 0.1);
  } else {  // closed: pointing right
    path.moveTo(r.left() + r.width() * 0.2, r.top());
    path.lineTo(r.right() - r.width() * 0.1, r.center().y());
    path.lineTo(r.left() + r.width() * 0.2, r.bottom());
  }
  path.closeSubpath();
  const QColor c = isEnabled() ? palette().color(QPalette::WindowText)
                               : palette().color(QPalette::Disabled, QPalette::WindowText);
  // While the mouse is held on it, the triangle is drawn in a lighter shade of the text colour.
  p.fillPath(path, isDown() ? c.lighter(150) : c);
}

// ---------------------------------------------------------------------------

UpDownArrows::UpDownArrows(QWidget* parent) : QWidget(parent), m_repeat(new QTimer(this)) {
  setFocusPolicy(Qt::NoFocus);
  // The first timeout comes after kRepeatDelayMs, set in mousePressEvent; it then shortens the
  // interval to kRepeatIntervalMs. While the pointer is off the pressed arrow the timer keeps
  // firing but takes no step.
  connect(m_repeat, &QTimer::timeout, this, [this] {
    m_repeat->setInterval(kRepeatIntervalMs);
    if (m_onPressed) step();
  });
}

QSize UpDownArrows::sizeHint() const { return QSize(13, 23); }

void UpDownArrows::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // For an odd height the lower box gets the extra row: a height of 23 gives an upper box of 11
  // rows and a lower one of 12.
  const int half = height() / 2;
  const QRect upper(0, 0, width(), half);
  const QRect lower(0, half, width(), height() - half);
  for (int part : {1, -1}) {
    const QRect box = part == 1 ? upper : lower;
    QStyleOptionButton opt;
    opt.initFrom(this);
    opt.rect = box;
    // Drawn sunken only while pressed and with the pointer still on that arrow, so dragging off
    // redraws it raised.
    opt.state |= (m_pressed == part && m_onPressed) ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &opt, &p, this);
    const QRectF a = QRectF(box).adjusted(3, 3, -3, -3);
    QPainterPath path;
    if (part == 1) {
      path.moveTo(a.left(), a.bottom());
      path.lineTo(a.right(), a.bottom());
      path.lineTo(a.center().x(), a.top());
    } else {
      path.moveTo(a.left(), a.top());
      path.lineTo(a.right(), a.top());
      path.lineTo(a.center().x(), a.bottom());
    }
    path.closeSubpath();
    p.fillPath(path, isEnabled() ? palette().color(QPalette::ButtonText)
                                 : palette().color(QPalette::Disabled, QPalette::ButtonText));
  }
}

int UpDownArrows::partAt(QPointF pos) const {
  // A point outside the widget gives 0, which mouseMoveEvent then treats as off the pressed arrow.
  if (!rect().contains(pos.toPoint())) return 0;
  return pos.y() < height() / 2.0 ? 1 : -1;
}

void UpDownArrows::step() {
  // A handler may disable or hide the arrows; the repeat then ends.
  if (m_pressed == 1)
    emit up();
  else if (m_pressed == -1)
    emit down();
}

void UpDownArrows::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  // Any press not on the upper half counts as down.
  m_pressed = partAt(event->position()) == 1 ? 1 : -1;
  m_onPressed = true;
  update();
  // The timer starts before the first step, so a handler that disables or hides the arrows, and so
  // releases them, also stops the repeat.
  m_repeat->start(kRepeatDelayMs);
  step();
}

void UpDownArrows::mouseMoveEvent(QMouseEvent* event) {
  if (m_pressed == 0) return;
  const bool on = partAt(event->position()) == m_pressed;
  // Repaint only when the pointer crosses onto or off the pressed arrow.
  if (on != m_onPressed) {
    m_onPressed = on;
    update();
  }
}

void UpDownArrows::mouseReleaseEvent(QMouseEvent*) { release(); }

void UpDownArrows::release() {
  m_repeat->stop();
  m_pressed = 0;
  m_onPressed = false;
  update();
}

void UpDownArrows::changeEvent(QEvent* event) {
  // Disabled, or its window no longer active (the release may then never
  // come here): the arrow is let go.
  if ((event->type() == QEvent::EnabledChange && !isEnabled()) ||
      (event->type() == QEvent::ActivationChange && !isActiveWindow()))
    release();
  QWidget::changeEvent(event);
}

void UpDownArrows::hideEvent(QHideEvent* event) {
  // A hidden widget gets no release, so letting go here stops the timer from stepping on.
  release();
  QWidget::hideEvent(event);
}

// ---------------------------------------------------------------------------

Canvas::Canvas(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void Canvas::setBackdrop(const QPixmap& picture) {
  m_backdrop = picture;
  update();
}

void Canvas::paintEvent(QPaintEvent*) {
  // A null backdrop returns before any painter is opened.
  if (m_backdrop.isNull()) return;
  QPainter p(this);
  p.drawPixmap(0, 0, m_backdrop);
}

// ---------------------------------------------------------------------------

Rectangle::Rectangle(QWidget* parent) : QWidget(parent) {}

void Rectangle::setFillColor(const QColor& color) {
  m_fill = color;
  update();
}

void Rectangle::setBorderWidth(int width) {
  m_borderWidth = std::max(0, width);
  update();
}

void Rectangle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), m_fill);
  if (m_borderWidth > 0) {
    const int b = m_borderWidth;
    // The border is four strips painted over the fill inside the widget's own rect, so it takes
    // room from the fill; each corner square is painted twice.
    p.fillRect(0, 0, width(), b, m_border);
    p.fillRect(0, height() - b, width(), b, m_border);
    p.fillRect(0, 0, b, height(), m_border);
    p.fillRect(width() - b, 0, b, height(), m_border);
  }
}

// ---------------------------------------------------------------------------

Separator::Separator(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::HLine);
  setFrameShadow(QFrame::Sunken);
  setFocusPolicy(Qt::NoFocus);
}

void Separator::resizeEvent(QResizeEvent* event) {
  // A square separator counts as horizontal.
  setFrameShape(height() > width() ? QFrame::VLine : QFrame::HLine);
  QFrame::resizeEvent(event);
}

}  // namespace fw
