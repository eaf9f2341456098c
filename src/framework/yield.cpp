#include "framework/yield.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>

namespace fw {

namespace {
// Often enough to keep the windows painted, rarely enough that a long list
// does not spend its time repainting.
constexpr qint64 kYieldIntervalMs = 15;
}  // namespace

void yieldPoint() {
  static QElapsedTimer sinceLast;
  if (sinceLast.isValid() && sinceLast.elapsed() < kYieldIntervalMs) return;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  sinceLast.start();
}

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace fw
