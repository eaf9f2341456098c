// The About window (version, icon, credits, no link without a web site; any
// click closes it) and the Help window (read-only German help text, one
// window at a time).
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>

#include "app/app_fixture.h"
#include "engine/program_version.h"
#include "support/test_seams.h"
#include "ui/text_constants.h"
#include "windows/about_window.h"
#include "windows/help_window.h"
#include "windows/main_window.h"

namespace {

using Kind = fw::DialogRequest::Kind;

// Sends an enter event at (2, 2) in every coordinate space straight to the widget, so hover
// handling runs with no real pointer movement.
void enter(QWidget* w) {
  QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
  QApplication::sendEvent(w, &event);
}

// Pairs with enter, the event the widget gets when the pointer leaves.
void leave(QWidget* w) {
  QEvent event(QEvent::Leave);
  QApplication::sendEvent(w, &event);
}

}  // namespace

TEST_F(AppFixture, AboutShowsVersionIconLinkAndCredits) {
  app->aboutCommand();
  AboutWindow* w = AboutWindow::ifOpen();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->title(), WindowTexts::aboutTitle());
  EXPECT_EQ(TestSeams::frameType(*w), fw::FrameType::MovableModal);
  EXPECT_EQ(w->contentSize(), QSize(400, 258));
  EXPECT_EQ(w->versionLabel->text(), QStringLiteral("Kadrello " KADRELLO_VERSION));
  // The program has no web site: no link is shown.
  EXPECT_TRUE(AboutWindow::webAddress().isEmpty());
  // The link label exists and keeps its underlined font but stays hidden, because the web address
  // is empty.
  EXPECT_TRUE(w->linkLabel->isHidden());
  EXPECT_TRUE(w->linkLabel->font().underline());
  EXPECT_FALSE(w->creditsLabel->text().isEmpty());
  // The icon canvas draws a 128 by 128 backdrop and never takes keyboard focus.
  EXPECT_EQ(TestSeams::backdrop(*w->iconCanvas).size(), QSize(128, 128));
  EXPECT_EQ(w->iconCanvas->focusPolicy(), Qt::NoFocus);
}

TEST_F(AppFixture, WithoutAWebAddressTheLinkPlaceShowsNoHandAndOpensNothing) {
  app->aboutCommand();
  AboutWindow* w = AboutWindow::ifOpen();
  w->showWindow();
  enter(w->linkLabel);
  // The cursor stays an arrow on both enter and leave: no pointing hand is set without an address.
  EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);
  leave(w->linkLabel);
  EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);
  // A click where the link would be closes the window as any click does.
  QTest::mouseClick(w->content(), Qt::LeftButton, {}, QPoint(200, 196));
  // No dialog request at all means the click opened nothing, only closed the window.
  EXPECT_TRUE(dialogs().requests().isEmpty());
  EXPECT_FALSE(AboutWindow::isOpen());
}

TEST_F(AppFixture, AClickElsewhereClosesTheAboutWindowWithoutOpeningAnything) {
  // The first letter picks the target; the background is clicked at (5, 5) on the content, the
  // icon and the version at (10, 10) inside their own widgets.
  for (const char* where : {"background", "icon", "version"}) {
    app->aboutCommand();
    AboutWindow* w = AboutWindow::ifOpen();
    ASSERT_NE(w, nullptr);
    QWidget* target = w->content();
    if (where[0] == 'i') target = w->iconCanvas;
    if (where[0] == 'v') target = w->versionLabel;
    const QPoint at = where[0] == 'b' ? QPoint(5, 5) : QPoint(10, 10);
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    EXPECT_FALSE(AboutWindow::isOpen()) << where;
    // Lets the closed window finish going away before the next round opens a new one.
    settle();
  }
  EXPECT_TRUE(dialogs().requests().isEmpty());
}

TEST_F(AppFixture, AboutAgainBringsTheSameWindowAndAfterClosingANewOne) {
  app->aboutCommand();
  AboutWindow* first = AboutWindow::ifOpen();
  // Marks the first window, so a later fresh window can be told apart by its title.
  first->setTitle("vorher");
  app->aboutCommand();
  EXPECT_EQ(AboutWindow::ifOpen(), first);
  // A single open window shows that the second command opened nothing new.
  EXPECT_EQ(fw::Window::openWindows().count(), 1);
  first->closeWindow();
  settle();
  app->aboutCommand();
  ASSERT_TRUE(AboutWindow::isOpen());
  // The default title in place of the marker shows that a new window was made after the close.
  EXPECT_EQ(AboutWindow::ifOpen()->title(), WindowTexts::aboutTitle());
}

TEST_F(AppFixture, HelpTextHasSevenParagraphsInFifteenLinesNamingTheProgramTwice) {
  const QString text = HelpWindow::helpText();
  const QStringList lines = text.split(QChar(13));
  ASSERT_EQ(lines.size(), 15);
  for (int i = 0; i < lines.size(); ++i) {
    const bool blank = i == 1 || i == 4 || i == 6 || i == 8 || i == 10 || i == 12;
    EXPECT_EQ(lines[i].isEmpty(), blank) << i;
  }
  // No line feeds at all: carriage return is the only separator.
  EXPECT_FALSE(text.contains(QChar(10)));
  EXPECT_EQ(text.count("Kadrello"), 2);
  EXPECT_TRUE(lines[0].startsWith("Kadrello"));
  EXPECT_TRUE(lines[3].contains("Kadrello"));  // second line of the second paragraph
  EXPECT_TRUE(lines[7].contains("$TapeOffset"));
  // Loose bounds on length, so a truncated or doubled text fails.
  EXPECT_GT(text.size(), 700);
  EXPECT_LT(text.size(), 1100);
}

TEST_F(AppFixture, HelpOpensCentredOnTheMainWindow) {
  app->start();
  MainWindow* main = MainWindow::ifOpen();
  ASSERT_NE(main, nullptr);
  const QRect screen = main->screen()->availableGeometry();
  // Away from the screen's centre and corner, as the user may have put it.
  QRect mainFrame = main->frameGeometry();
  // Off centre by an eighth of the screen width and a tenth of its height, so centring on the
  // screen cannot pass by chance.
  mainFrame.moveCenter(screen.center() + QPoint(screen.width() / 8, screen.height() / 10));
  main->move(mainFrame.topLeft());
  app->helpCommand();
  HelpWindow* help = HelpWindow::ifOpen();
  ASSERT_NE(help, nullptr);
  // The centres may differ by at most one pixel in total, which allows for rounding with odd
  // sizes.
  EXPECT_LE((help->frameGeometry().center() - main->frameGeometry().center()).manhattanLength(), 1);
  EXPECT_TRUE(screen.contains(help->frameGeometry()));
}

TEST_F(AppFixture, HelpIsReadOnlyAndNotDuplicated) {
  app->helpCommand();
  HelpWindow* w = HelpWindow::ifOpen();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->title(), "Kadrello Hilfe");
  EXPECT_EQ(TestSeams::frameType(*w), fw::FrameType::Document);
  QString shown = HelpWindow::helpText();
  // The stored text separates lines with carriage returns and the field shows line feeds, so the
  // expected text is converted.
  shown.replace(QChar(13), QChar(10));
  EXPECT_EQ(w->helpField->toPlainText(), shown);

  w->showWindow();
  // Made active and focused, so the typed keys really reach the field.
  QApplication::setActiveWindow(w);
  w->helpField->setFocus();
  QTest::keyClicks(w->helpField, "abc");
  QTest::keyClick(w->helpField, Qt::Key_Backspace);
  QTest::keyClick(w->helpField, Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(w->helpField->isReadOnly());
  // Typing, Backspace and Ctrl+V all leave the text as it was shown.
  EXPECT_EQ(w->helpField->toPlainText(), shown);

  app->helpCommand();
  EXPECT_EQ(HelpWindow::ifOpen(), w);
  int helpWindows = 0;
  // Counts help windows among all open windows, so a second one would show up even if ifOpen
  // returned the first.
  for (fw::Window* open : fw::Window::openWindows())
    if (qobject_cast<HelpWindow*>(open)) ++helpWindows;
  EXPECT_EQ(helpWindows, 1);
}
