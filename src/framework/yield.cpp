#include "framework/yield.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>

namespace fw {

namespace {
// Often enough to keep the windows painted, rarely enough that a long list
// does not spend its time repainting.
constexpr qint64 kYieldIntervalMs = 15;
int s_yieldDepth = 0;
}  // namespace

void yieldPoint() {
  static QElapsedTimer sinceLast;
  if (sinceLast.isValid() && sinceLast.elapsed() < kYieldIntervalMs) return;
  ++s_yieldDepth;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  --s_yieldDepth;
  sinceLast.start();
}

bool insideYieldPoint() { return s_yieldDepth > 0; }

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace fw
