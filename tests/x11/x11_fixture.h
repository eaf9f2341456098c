#pragma once
// The whole program on a real X server with a window manager: keys are sent
// through the server (XTest, by xdotool) to whatever window has the keyboard
// focus there, as a user's keyboard sends them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>

#include "acceptance/acceptance_fixture.h"

class X11Fixture : public AcceptanceFixture {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      GTEST_SKIP() << "needs an X display with a window manager: scripts/test starts a virtual "
                      "one and names it in KADRELLO_TEST_DISPLAY";
    AcceptanceFixture::SetUp();
  }

  void TearDown() override {
    if (IsSkipped() && !app) return;
    AcceptanceFixture::TearDown();
  }

  // Runs xdotool on the test display; fails the test when it does not run.
  static void xdotool(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    ASSERT_TRUE(tool.waitForStarted()) << "xdotool is missing (scripts/setup installs it)";
    ASSERT_TRUE(tool.waitForFinished());
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  }

  // Keys (xdotool's names, "ctrl+k") and text typed on the X server's
  // keyboard, into the window that has its focus.
  static void pressKeys(const QString& keys) { xdotool({QStringLiteral("key"), keys}); }
  static void typeText(const QString& text) {
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
  }

  // The window manager made the window the active one, and Qt knows it.
  static bool becomesActive(QWidget* window) {
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
  }
};
