// Test entry point: GUI tests need one QApplication, on the offscreen
// platform unless the caller chose another. Every test starts with the
// scripted dialog double installed and empty, so no test can block on a real
// modal dialog; an unexpected dialog fails the running test.
//
// Tests pass in any order, so each one starts as the first of a run would:
// after a test the windows it left open are discarded, calls it queued to the
// application (or with no object of their own) are cancelled, what is still
// posted runs before the next test, the seams a test may set are put back,
// the place of the last result window and the time of the last yield point
// are forgotten, and the wait cursor goes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QThread>

#include "framework/window.h"
#include "support/scripted_dialogs.h"
#include "support/test_seams.h"
#include "windows/main_window_offset.h"
#include "windows/result_window.h"

namespace {

class FrameworkListener : public ::testing::EmptyTestEventListener {
 public:
  explicit FrameworkListener(fw::ScriptedDialogs* dialogs)
      : m_dialogs(dialogs), m_memoryQuestion(TestSeams::listFieldMemoryQuestion()) {}
  void OnTestStart(const ::testing::TestInfo&) override {
    m_dialogs->reset();
    TestSeams::installDialogs(m_dialogs);
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    TestSeams::discardAllWindows();
    // The offset operations reached the controls of a main window built on
    // the test's state, which is gone.
    mainwindowoffset::bindUi({});
    leaveNothingQueued();
    TestSeams::setSaveStatusSeam({});
    TestSeams::setSaveStepSeam({});
    TestSeams::progressRedrawObserver() = nullptr;
    TestSeams::listFieldMemoryQuestion() = m_memoryQuestion;
    TestSeams::setHeaderTime({}, {});
    TestSeams::setResourceFolders({});
    TestSeams::forgetResultWindowPlace();
    TestSeams::forgetLastYield();
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  }

 private:
  // A call queued with the application as its object, or with none (Qt then
  // gives it the main thread's), lives as long as the run and would run in
  // the next test against what this one freed: cancelled. Everything else
  // still posted (windows deleted later, events of objects that live on)
  // is delivered now, within this test's end.
  static void leaveNothingQueued() {
    for (int round = 0; round < 10; ++round) {
      QCoreApplication::removePostedEvents(qApp, QEvent::MetaCall);
      QCoreApplication::removePostedEvents(QThread::currentThread(), QEvent::MetaCall);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QCoreApplication::processEvents();
      TestSeams::discardAllWindows();
    }
  }

  fw::ScriptedDialogs* m_dialogs;
  const fw::MemoryQuestion m_memoryQuestion;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // A test closing its last window must not end anything.
  QApplication::setQuitOnLastWindowClosed(false);
  ::testing::InitGoogleTest(&argc, argv);

  static fw::ScriptedDialogs scripted;
  scripted.setFailureHook([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
  TestSeams::installDialogs(&scripted);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FrameworkListener(&scripted));
  return RUN_ALL_TESTS();
}
