// Our own small controls and the control helpers.
#include "framework/controls.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <tuple>

#include "qt_print.h"

namespace {

TEST(DisclosureTriangle, ClickFlipsTheValueBeforeTheAction) {
  fw::DisclosureTriangle triangle;
  triangle.resize(18, 18);
  EXPECT_TRUE(triangle.value());  // open by default
  EXPECT_EQ(triangle.focusPolicy(), Qt::NoFocus);
  bool valueSeen = true;
  QObject::connect(&triangle, &fw::DisclosureTriangle::clicked,
                   [&] { valueSeen = triangle.value(); });
  QSignalSpy action(&triangle, &fw::DisclosureTriangle::clicked);
  QTest::mouseClick(&triangle, Qt::LeftButton);
  EXPECT_EQ(action.count(), 1);
  EXPECT_FALSE(valueSeen);
  triangle.setValue(true);  // from code: no click
  EXPECT_EQ(action.count(), 1);
}

TEST(UpDownArrows, UpperHalfUpLowerHalfDown) {
  fw::UpDownArrows arrows;
  arrows.resize(13, 23);
  QSignalSpy up(&arrows, &fw::UpDownArrows::up);
  QSignalSpy down(&arrows, &fw::UpDownArrows::down);
  QTest::mouseClick(&arrows, Qt::LeftButton, {}, QPoint(6, 3));
  QTest::mouseClick(&arrows, Qt::LeftButton, {}, QPoint(6, 20));
  QTest::mouseClick(&arrows, Qt::LeftButton, {}, QPoint(6, 19));
  EXPECT_EQ(up.count(), 1);
  EXPECT_EQ(down.count(), 2);
  EXPECT_EQ(arrows.focusPolicy(), Qt::NoFocus);
}

TEST(Canvas, DrawsItsBackdrop) {
  fw::Canvas canvas;
  canvas.resize(20, 10);
  QPixmap red(4, 4);
  red.fill(Qt::red);
  canvas.setBackdrop(red);
  const QImage shot = canvas.grab().toImage();
  EXPECT_EQ(shot.pixelColor(1, 1), QColor(Qt::red));
  EXPECT_NE(shot.pixelColor(10, 5), QColor(Qt::red));
}

TEST(Rectangle, FillsWithoutBorderAtWidthZero) {
  fw::Rectangle rect;
  rect.resize(10, 10);
  rect.setFillColor(QColor(0xFE, 0xFD, 0xCF));
  rect.setBorderWidth(0);
  EXPECT_EQ(rect.grab().toImage().pixelColor(0, 0), QColor(0xFE, 0xFD, 0xCF));
  rect.setBorderWidth(1);
  EXPECT_EQ(rect.grab().toImage().pixelColor(0, 0), QColor(Qt::black));
}

TEST(ProgressValue, HeldInsideTheRange) {
  QProgressBar bar;
  bar.setRange(0, 24);
  fw::setProgressValue(&bar, 25);  // one above the maximum: a full bar
  EXPECT_EQ(bar.value(), 24);
  fw::setProgressValue(&bar, -3);
  EXPECT_EQ(bar.value(), 0);
  bar.setRange(0, 0);
  fw::setProgressValue(&bar, 1);
  EXPECT_EQ(bar.value(), 0);
}

}  // namespace

// Returns once every repeat step the arrows could still have due has come:
// a marker timer set to fall due after them fires after them, however late
// a busy machine runs the timers (they fire in the order they fall due).
// False when the marker never came.
bool waitPastDueRepeats() {
  QTimer marker;
  marker.setSingleShot(true);
  marker.setTimerType(Qt::PreciseTimer);
  QSignalSpy fired(&marker, &QTimer::timeout);
  marker.start(fw::UpDownArrows::kRepeatDelayMs + 2 * fw::UpDownArrows::kRepeatIntervalMs);
  return fired.wait(30000);
}

TEST(UpDownArrows, AHeldArrowRepeatsUntilReleasedDisabledOrLeft) {
  fw::UpDownArrows arrows;
  arrows.resize(13, 23);
  arrows.show();
  QSignalSpy up(&arrows, &fw::UpDownArrows::up);
  QSignalSpy down(&arrows, &fw::UpDownArrows::down);
  const int delay = fw::UpDownArrows::kRepeatDelayMs;
  const int interval = fw::UpDownArrows::kRepeatIntervalMs;

  QTest::mousePress(&arrows, Qt::LeftButton, {}, QPoint(6, 3));
  EXPECT_EQ(up.count(), 1);
  // The repeats come, and not sooner than the delay and the interval allow:
  // a marker set to fall due just before each repeat may (the arrows' timer
  // may come up to a twentieth early) fires before it, however late a busy
  // machine runs them, and finds it not yet come.
  qsizetype beforeFirst = -1, beforeSecond = -1;
  QTimer first, second;
  for (auto [marker, steps, due] :
       {std::tuple(&first, &beforeFirst, delay * 9 / 10),
        std::tuple(&second, &beforeSecond, (delay + interval) * 9 / 10)}) {
    marker->setSingleShot(true);
    marker->setTimerType(Qt::PreciseTimer);
    QObject::connect(marker, &QTimer::timeout, marker, [&up, steps] { *steps = up.count(); });
    marker->start(due);
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return up.count() >= 3 && beforeSecond >= 0; }, 30000));
  EXPECT_EQ(beforeFirst, 1);
  EXPECT_LE(beforeSecond, 2);
  QTest::mouseRelease(&arrows, Qt::LeftButton, {}, QPoint(6, 3));
  const qsizetype released = up.count();
  ASSERT_TRUE(waitPastDueRepeats());
  EXPECT_EQ(up.count(), released);
  EXPECT_EQ(down.count(), 0);

  // Disabled while held: the repeat ends with it.
  QTest::mousePress(&arrows, Qt::LeftButton, {}, QPoint(6, 20));
  EXPECT_EQ(down.count(), 1);
  arrows.setEnabled(false);
  ASSERT_TRUE(waitPastDueRepeats());
  EXPECT_EQ(down.count(), 1);
  arrows.setEnabled(true);

  // Moved off the arrow while held: no steps until it comes back.
  QTest::mousePress(&arrows, Qt::LeftButton, {}, QPoint(6, 3));
  QMouseEvent away(QEvent::MouseMove, QPointF(40, 40), arrows.mapToGlobal(QPointF(40, 40)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&arrows, &away);
  const qsizetype pressed = up.count();
  ASSERT_TRUE(waitPastDueRepeats());
  EXPECT_EQ(up.count(), pressed);
  QMouseEvent back(QEvent::MouseMove, QPointF(6, 3), arrows.mapToGlobal(QPointF(6, 3)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&arrows, &back);
  EXPECT_TRUE(QTest::qWaitFor([&] { return up.count() > pressed; }, 30000));
  QTest::mouseRelease(&arrows, Qt::LeftButton, {}, QPoint(6, 3));
}
