#pragma once
// A started program for the import roads: the list state at its start values, the
// main window open, the menu bar on an application object, scripted dialogs,
// the list fixtures and a folder for files made by a test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <memory>
#include <ostream>

#include "app/start_program.h"
#include "engine/state/start_values.h"
#include "framework/application.h"
#include "framework/dialogs.h"
#include "framework/window.h"
#include "support/list_state_owner.h"
#include "support/scripted_dialogs.h"
#include "support/test_seams.h"
#include "ui/menubar.h"
#include "windows/load_list.h"
#include "windows/main_window.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

class ImportFixture : public ::testing::Test, protected ListStateOwner {
 protected:
  fw::ScriptedDialogs dialogs;
  std::unique_ptr<fw::Application> app;
  QTemporaryDir dir;

  void SetUp() override {
    TestSeams::discardAllWindows();
    dialogs.setFailureHook([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    TestSeams::installDialogs(&dialogs);
    app = std::make_unique<fw::Application>();
    app->setMenuBar(MainMenuBar::instance());
    state().reset();
    startProgram(state());
    ASSERT_TRUE(dir.isValid());
  }

  void TearDown() override {
    TestSeams::discardAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs.pendingAnswers(), 0) << "scripted answers left unused";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "wait cursor left on";
    TestSeams::installDialogs(nullptr);
    app.reset();
    state().reset();
  }

  static MainWindow* w() { return MainWindow::instance(state()); }

  static QString fixture(const char* name) {
    return QDir(QStringLiteral(KADRELLO_FIXTURES)).filePath(QString::fromLatin1(name));
  }
  static QString fixturesFolder() { return QDir(QStringLiteral(KADRELLO_FIXTURES)).absolutePath(); }

  QString writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }

  // Opens a file through the open dialog as the user would pick it.
  void openThroughDialog(const QString& path) {
    dialogs.answerOpenFile(path);
    windows::openListWithDialog(state());
  }

  // Whether a top-level window of class W exists at all, closed or not yet
  // deleted: a window created only to be closed would still be found.
  template <class W>
  static bool anyWindowOf() {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<W*>(top)) return true;
    return false;
  }

  // Lets Qt delete the windows closed so far.
  static void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The list field as the program holds it (CR line ends).
  static QString listField() { return w()->listText(); }
};
