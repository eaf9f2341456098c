// Every window of the program opens over the main window, wholly on the
// screen; a main window opened again comes back where it was.
#include <QScreen>
#include <functional>

#include "app/app_fixture.h"
#include "windows/about_window.h"
#include "windows/help_window.h"
#include "windows/import_dialogs.h"
#include "windows/main_window.h"

namespace {

class WindowPlaces : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    app->start();
    ASSERT_TRUE(MainWindow::isOpen());
  }

  static MainWindow* main() { return MainWindow::ifOpen(); }

  static QRect screenArea(const QWidget* window) { return window->screen()->availableGeometry(); }

  struct Opened {
    const char* name;
    std::function<fw::Window*()> open;
  };
  std::vector<Opened> windows() {
    return {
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
        {"Drop import", [] { return DropImportDialog::instance(state()); }},
        {"Help",
         [this] {
           app->helpCommand();
           return HelpWindow::ifOpen();
         }},
    };
  }
};

TEST_F(WindowPlaces, EveryWindowOpensOverTheMainWindow) {
  // The main window at two places: well inside the screen, and reaching
  // past its bottom-right corner, where a window centred on it would not
  // be wholly on the screen.
  const QRect area = screenArea(main());
  for (const QPoint mainAt :
       {area.topLeft() + QPoint(10, 20), area.bottomRight() - QPoint(300, 200)}) {
    main()->move(mainAt);
    for (const Opened& opened : windows()) {
      SCOPED_TRACE(std::string(opened.name) + " with the main window at " +
                   std::to_string(mainAt.x()) + "," + std::to_string(mainAt.y()));
      fw::Window* window = opened.open();
      ASSERT_NE(window, nullptr);
      const QRect frame = window->frameGeometry();
      EXPECT_TRUE(area.contains(frame)) << "not wholly on the screen";
      // Over the main window: centred on it as far as the screen allows.
      QRect centred(QPoint(), frame.size());
      centred.moveCenter(main()->frameGeometry().center());
      const QRect onScreen = centred.translated(
          std::max(0, area.left() - centred.left()) - std::max(0, centred.right() - area.right()),
          std::max(0, area.top() - centred.top()) - std::max(0, centred.bottom() - area.bottom()));
      EXPECT_LE((frame.topLeft() - onScreen.topLeft()).manhattanLength(), 2)
          << frame.x() << "," << frame.y() << " instead of " << onScreen.x() << "," << onScreen.y();
      window->closeWindow();
      settle();
    }
  }
}

TEST_F(WindowPlaces, AMainWindowOpenedAgainComesBackWhereItWas) {
  const QRect area = screenArea(main());
  main()->move(area.topLeft() + QPoint(37, 41));
  const QRect was = main()->frameGeometry();
  ASSERT_TRUE(main()->closeWindow());
  settle();
  ASSERT_FALSE(MainWindow::isOpen());
  // Built again, as every road that needs it does.
  MainWindow::instance(state());
  EXPECT_EQ(main()->frameGeometry().topLeft(), was.topLeft());
}

}  // namespace
