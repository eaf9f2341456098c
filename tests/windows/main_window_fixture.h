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

#include "engine/model/module1.h"
#include "engine/reader/list_reader_core.h"
#include "framework/application.h"
#include "framework/dialogs.h"
#include "framework/events.h"
#include "framework/scripted_dialogs.h"
#include "framework/window.h"
#include "windows/main_window.h"
#include "commands/open_list.h"
#include "support/rate_of.h"
#include "support/list_state_owner.h"
#include "ui/menubar.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

class Window1Fixture : public ::testing::Test, protected ListStateOwner {
 protected:
  fw::ScriptedDialogs dialogs;
  std::unique_ptr<fw::Application> app;

  void SetUp() override {
    fw::Window::discardAll();
    dialogs.setFailureHook([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    fw::installDialogs(&dialogs);
    app = std::make_unique<fw::Application>();
    app->setMenuBar(MenuBar1::instance());
    state().reset();
    Module1::showMainWindowHook = [](ListState& state) { Window1::instance(state)->Show(); };
    Module1::StartUp(state());
  }

  void TearDown() override {
    fw::Window::discardAll();
    // A window discarded while its offset field had the focus ran no Close.
    MenuBar1::instance()
        ->child(QStringLiteral("EditMenu"))
        ->child(QStringLiteral("EditPaste"))
        ->setVisible(true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs.pendingAnswers(), 0) << "scripted answers left unused";
    fw::installDialogs(nullptr);
    app.reset();
    Module1::showMainWindowHook = nullptr;
    state().reset();
  }

  static Window1* w() { return Window1::instance(state()); }

  // Closes the main window as its close box does, and lets Qt delete it.
  static bool closeMain() {
    const bool closed = Window1::instance(state())->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return closed;
  }

  // The main window in front with the keyboard focus on one of its controls.
  static void focus(QWidget* control) {
    Window1* win = w();
    win->Show();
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
