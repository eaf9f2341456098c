// Windows that are not resizable, under a window manager: the size hints the
// window manager reads name the window's size as both its minimum and its
// maximum, and a resize asked of the window manager changes nothing.
#include <QRegularExpression>
#include <functional>

#include "windows/about_window.h"
#include "windows/help_window.h"
#include "windows/import_dialogs.h"
#include "windows/progress_window.h"
#include "x11_fixture.h"

namespace {

class FixedWindowsOnX : public X11Fixture {
 protected:
  // One size the window's WM_NORMAL_HINTS name ("minimum" or "maximum"), as
  // xprop reads them from the X server; invalid when they name none.
  static QSize hintedSize(const QWidget* window, const QString& which) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()),
                                          QStringLiteral("WM_NORMAL_HINTS")});
    if (!xprop.waitForFinished() || xprop.exitCode() != 0) return QSize();
    const QRegularExpressionMatch m =
        QRegularExpression(which + QStringLiteral(" size: (\\d+) by (\\d+)"))
            .match(QString::fromLocal8Bit(xprop.readAllStandardOutput()));
    return m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
  }
};

TEST_F(FixedWindowsOnX, FixedWindowsCannotBeResizedThroughTheWindowManager) {
  app->start();
  ASSERT_TRUE(becomesActive(mainWindow()));
  // Each window, how it opens, and its content size.
  const struct {
    const char* name;
    std::function<fw::Window*()> open;
    QSize content;
  } windows[] = {
      {"About",
       [this] {
         app->aboutCommand();
         return AboutWindow::ifOpen();
       },
       {400, 258}},
      {"Help",
       [this] {
         app->helpCommand();
         return HelpWindow::ifOpen();
       },
       {480, 480}},
      {"Preferences",
       [this] {
         app->preferencesCommand();
         return ImportSettings::ifOpen();
       },
       {374, 290}},
      {"Import",
       [this] {
         app->importCommand();
         return ImportDialog::ifOpen();
       },
       {360, 276}},
      {"Import of a drop", [this] { return DropImportDialog::instance(state()); }, {360, 276}},
      {"Progress", [] { return ProgressWindow::instance(); }, {300, 150}},
  };
  for (const auto& [name, open, content] : windows) {
    SCOPED_TRACE(name);
    fw::Window* window = open();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QSize size = window->size();
    const int menuHeight = window->menuWidget() ? window->menuWidget()->height() : 0;
    EXPECT_EQ(size, content + QSize(0, menuHeight));
    EXPECT_EQ(window->contentSize(), content);
    // What the window manager is told.
    EXPECT_TRUE(QTest::qWaitFor([&] { return hintedSize(window, "maximum") == size; }))
        << "maximum " << hintedSize(window, "maximum").width() << "x"
        << hintedSize(window, "maximum").height();
    EXPECT_EQ(hintedSize(window, "minimum"), size);

    // A resize through the X server, then a move: once the move is seen, the
    // window manager has dealt with the resize asked before it.
    const QPoint was = window->pos();
    const QString id = QString::number(window->winId());
    xdotool({QStringLiteral("windowsize"), id, QString::number(size.width() + 200),
             QString::number(size.height() + 200)});
    xdotool({QStringLiteral("windowmove"), id, QString::number(window->x() + 37),
             QString::number(window->y() + 29)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->pos() != was; }));
    EXPECT_EQ(window->size(), size);
    EXPECT_EQ(window->contentSize(), content);
    window->closeWindow();
    settle();
  }
}

}  // namespace
