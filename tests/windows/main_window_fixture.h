#pragma once
// A started program around the main window: the list state at its start values, the
// menu bar on an application object, scripted dialogs, and a helper that puts
// a list in place through the list reader core.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>
#include <ostream>

#include "app/start_program.h"
#include "commands/open_list.h"
#include "engine/reader/list_reader.h"
#include "engine/state/start_values.h"
#include "framework/application.h"
#include "framework/dialogs.h"
#include "framework/events.h"
#include "framework/window.h"
#include "support/list_state_owner.h"
#include "support/rate_of.h"
#include "support/scripted_dialogs.h"
#include "support/test_seams.h"
#include "ui/menubar.h"
#include "windows/main_window.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

class MainWindowFixture : public ::testing::Test, protected ListStateOwner {
 protected:
  fw::ScriptedDialogs dialogs;
  std::unique_ptr<fw::Application> app;

  void SetUp() override {
    TestSeams::discardAllWindows();
    dialogs.setFailureHook([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    TestSeams::installDialogs(&dialogs);
    app = std::make_unique<fw::Application>();
    app->setMenuBar(MainMenuBar::instance());
    state().reset();
    startProgram(state());
  }

  void TearDown() override {
    TestSeams::discardAllWindows();
    // A window discarded while its offset field had the focus ran no closeWindow.
    MainMenuBar::instance()
        ->child(QStringLiteral("EditMenu"))
        ->child(QStringLiteral("EditPaste"))
        ->setVisible(true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs.pendingAnswers(), 0) << "scripted answers left unused";
    TestSeams::installDialogs(nullptr);
    app.reset();
    state().reset();
  }

  static MainWindow* w() { return MainWindow::instance(state()); }

  // Closes the main window as its close box does, and lets Qt delete it.
  static bool closeMain() {
    const bool closed = MainWindow::instance(state())->closeWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return closed;
  }

  // The main window in front with the keyboard focus on one of its controls.
  static void focus(QWidget* control) {
    MainWindow* win = w();
    win->showWindow();
    QApplication::setActiveWindow(win);
    control->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
  }

  // A list at the source rate `rate`, read by the list reader core and shown
  // in the list field, as a loader leaves it.
  static void loadList(const QString& text, double rate = 25.0) {
    commands::storeReadLines(state(), reader::readList(text, rateOf(rate)));
    w()->setListText(state().listText);
  }
};
