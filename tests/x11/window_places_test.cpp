// Under a window manager, which frames the windows and may place them as it
// likes: the program's windows still open over the main window, wholly on
// the screen, and a main window opened again comes back where it was.
#include <QScreen>
#include <functional>

#include "windows/about_window.h"
#include "windows/help_window.h"
#include "x11_fixture.h"

namespace {

class WindowPlacesOnX : public X11Fixture {
 protected:
  // The window is on the screen in its frame and the window manager has
  // told where (its frame's place settles once the frame is made).
  static bool settled(QWidget* window) {
    return QTest::qWaitForWindowExposed(window) &&
           QTest::qWaitFor([window] { return window->frameGeometry() != window->geometry(); });
  }
};

TEST_F(WindowPlacesOnX, WindowsOpenOverTheMainWindowWhollyOnTheScreen) {
  app->start();
  ASSERT_TRUE(becomesActive(mainWindow()));
  ASSERT_TRUE(settled(mainWindow()));
  const QRect area = mainWindow()->screen()->availableGeometry();
  const std::vector<std::pair<const char*, std::function<fw::Window*()>>> windows = {
      {"About",
       [this] {
         app->aboutCommand();
         return AboutWindow::ifOpen();
       }},
      {"Preferences",
       [this] {
         app->preferencesCommand();
         return ImportSettings::ifOpen();
       }},
      {"Import",
       [this] {
         app->importCommand();
         return ImportDialog::ifOpen();
       }},
      {"Help",
       [this] {
         app->helpCommand();
         return HelpWindow::ifOpen();
       }},
  };
  for (const auto& [name, open] : windows) {
    SCOPED_TRACE(name);
    fw::Window* window = open();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(settled(window));
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(area.contains(frame));
    const QPoint off = frame.center() - mainWindow()->frameGeometry().center();
    // Centred on it, give or take the frames the window manager draws.
    EXPECT_LE(off.manhattanLength(), 40) << off.x() << "," << off.y();
    window->closeWindow();
    settle();
  }
}

TEST_F(WindowPlacesOnX, AMainWindowOpenedAgainComesBackWhereItWas) {
  app->start();
  ASSERT_TRUE(becomesActive(mainWindow()));
  ASSERT_TRUE(settled(mainWindow()));
  const QPoint to = mainWindow()->screen()->availableGeometry().topLeft() + QPoint(60, 50);
  mainWindow()->move(to);
  ASSERT_TRUE(QTest::qWaitFor([&] { return mainWindow()->pos() == to; }));
  const QRect was = mainWindow()->frameGeometry();
  ASSERT_TRUE(mainWindow()->closeWindow());
  settle();
  MainWindow::instance(state());
  ASSERT_TRUE(settled(mainWindow()));
  EXPECT_TRUE(QTest::qWaitFor([&] { return mainWindow()->frameGeometry() == was; }))
      << mainWindow()->frameGeometry().x() << "," << mainWindow()->frameGeometry().y()
      << " instead of " << was.x() << "," << was.y();
}

}  // namespace
