#pragma once
// Controls Qt lacks (disclosure triangle, up/down arrows, picture canvas,
// rectangle, separator line) and helpers for the ones it has. Every other
// control class is the Qt widget itself:
//   push button QPushButton, bevel button QToolButton, static text QLabel,
//   single-line text field QLineEdit, multi-line text field QPlainTextEdit
//   (fw::ListField for a list, list_field.h),
//   check box QCheckBox, radio button QRadioButton, popup menu QComboBox,
//   group box QGroupBox, progress bar QProgressBar.
// Places are window coordinates (the window's content area, origin top-left),
// also for children of a group box, canvas or rectangle.
#include <QAbstractButton>
#include <QColor>
#include <QFrame>
#include <QPixmap>
#include <QRect>
#include <QTimer>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QProgressBar;
class TestSeams;

namespace fw {

// The window edges a control keeps its distance to when the window is
// resized; locked to two opposite edges it stretches.
enum Lock : unsigned { LockNone = 0, LockLeft = 1, LockTop = 2, LockRight = 4, LockBottom = 8 };
using Locks = unsigned;

// Position and size in window coordinates. Moving a control by these (or by
// Qt's own move/resize) keeps its locks working from the new place.
int left(const QWidget* control);
int top(const QWidget* control);
QRect place(const QWidget* control);
void setTop(QWidget* control, int top);
void setWidth(QWidget* control, int width);
void setHeight(QWidget* control, int height);

// Selects a popup row from code and runs the handler bound to its
// QComboBox::currentIndexChanged also when the row was already selected.
// A row outside the list selects none (index -1).
void selectRow(QComboBox* popup, int row);

// Sets a progress bar's value, held inside its range (a value above the
// maximum shows a full bar).
void setProgressValue(QProgressBar* bar, qint64 value);

// Our own plain-text label setting: the text is never taken as markup.
// (Use for every QLabel that shows program text.)
void setPlainLabel(QWidget* label);

// The disclosure triangle: value true = open (pointing down), false =
// closed (pointing right). A click flips the value, then emits clicked().
// Takes no keyboard focus.
class DisclosureTriangle : public QAbstractButton {
  Q_OBJECT
 public:
  explicit DisclosureTriangle(QWidget* parent = nullptr);
  bool value() const { return isChecked(); }
  void setValue(bool open) { setChecked(open); }  // from code: no click
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// Up/down arrows: a press on the upper half emits up(), on the lower half
// down(). Takes no keyboard focus.
class UpDownArrows : public QWidget {
  Q_OBJECT
 public:
  explicit UpDownArrows(QWidget* parent = nullptr);
  QSize sizeHint() const override;

  // Held down, an arrow steps again after kRepeatDelayMs and then every
  // kRepeatIntervalMs, while the pointer stays on it.
  static constexpr int kRepeatDelayMs = 300;
  static constexpr int kRepeatIntervalMs = 100;

 signals:
  void up();
  void down();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  int partAt(QPointF pos) const;
  void step();
  void release();

  int m_pressed = 0;         // 1 up, -1 down, 0 none (drawn sunken)
  bool m_onPressed = false;  // the pointer is on the pressed arrow
  QTimer* m_repeat = nullptr;
};

// A picture canvas: draws its backdrop picture at its top-left corner (an
// empty picture draws nothing). Takes no keyboard focus; mouse presses pass
// on to the window.
class Canvas : public QWidget {
  Q_OBJECT
 public:
  explicit Canvas(QWidget* parent = nullptr);
  void setBackdrop(const QPixmap& picture);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  friend class ::TestSeams;  // reads the backdrop back
  QPixmap m_backdrop;
};

// A filled rectangle with an optional border; may hold child controls.
class Rectangle : public QWidget {
  Q_OBJECT
 public:
  explicit Rectangle(QWidget* parent = nullptr);
  void setFillColor(const QColor& color);
  void setBorderWidth(int width);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  friend class ::TestSeams;  // reads the fill and the border back
  QColor m_fill = Qt::white;
  QColor m_border = Qt::black;
  int m_borderWidth = 1;
};

// A separator line, horizontal when wider than high, drawn centred.
class Separator : public QFrame {
  Q_OBJECT
 public:
  explicit Separator(QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

}  // namespace fw
