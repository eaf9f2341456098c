// Test entry point: GUI tests need one QApplication, on the offscreen
// platform unless the caller chose another. Every test starts with the
// scripted dialog double installed and empty, so no test can block on a real
// modal dialog; an unexpected dialog fails the running test. Windows a test
// left open are discarded after it, and the place of the last result window
// is forgotten, as in a new run.
#include <gtest/gtest.h>

#include <QApplication>

#include "framework/window.h"
#include "support/scripted_dialogs.h"
#include "support/test_seams.h"
#include "windows/result_window.h"

namespace {

class FrameworkListener : public ::testing::EmptyTestEventListener {
 public:
  explicit FrameworkListener(fw::ScriptedDialogs* dialogs) : m_dialogs(dialogs) {}
  void OnTestStart(const ::testing::TestInfo&) override {
    m_dialogs->reset();
    TestSeams::installDialogs(m_dialogs);
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    TestSeams::discardAllWindows();
    TestSeams::forgetResultWindowPlace();
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  }

 private:
  fw::ScriptedDialogs* m_dialogs;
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
