// The progress window of the list reader: its window, controls and texts.
#include <QFocusFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "framework/controls.h"
#include "windows/import_fixture.h"
#include "windows/progress_window.h"

namespace {

using ProgressWindowTest = ImportFixture;

// Checks the window's fixed layout: 300 by 150, with each control 260 wide at a 20-pixel margin,
// so the right edges all end at 280.
TEST_F(ProgressWindowTest, WindowControlsAndTexts) {
  // The test never calls a show method, so asking for the instance must be enough to make the
  // window visible.
  ProgressWindow* window = ProgressWindow::instance();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->title(), QStringLiteral("Loading STL-File"));
  EXPECT_EQ(window->contentSize(), QSize(300, 150));
  EXPECT_EQ(window->minimumSize(), QSize(300, 150));  // not resizable
  EXPECT_EQ(window->maximumSize(), QSize(300, 150));
  EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
  EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);

  // The rows stack with 12-pixel gaps: the heading ends at 14 + 20 = 34, so the bar starts at 46,
  // and the bar ends at 66, so the count label starts at 78.
  EXPECT_EQ(fw::place(window->headingLabel), QRect(20, 14, 260, 20));
  EXPECT_EQ(window->headingLabel->text(), QStringLiteral("Loading STL-File"));
  EXPECT_TRUE(window->headingLabel->font().bold());
  EXPECT_EQ(window->headingLabel->textFormat(), Qt::PlainText);

  EXPECT_EQ(fw::place(window->progressBar), QRect(20, 46, 260, 20));
  EXPECT_EQ(window->progressBar->maximum(), 100);
  EXPECT_EQ(window->progressBar->value(), 0);

  EXPECT_EQ(fw::place(window->lineCountLabel), QRect(20, 78, 260, 20));
  EXPECT_EQ(window->lineCountLabel->text(), QStringLiteral("Read line: "));
  EXPECT_EQ(window->lineCountLabel->font().pointSize(), 10);
  EXPECT_FALSE(window->lineCountLabel->font().bold());

  // Cancel is greyed until a load that can stop runs the window.
  EXPECT_EQ(fw::place(window->cancelButton), QRect(200, 112, 80, 20));
  EXPECT_EQ(window->cancelButton->text(), QStringLiteral("Cancel"));
  EXPECT_FALSE(window->cancelButton->isEnabled());

  // Created in this order, which is the tab order.
  QStringList order;
  // Direct children only, so the parts inside a control are not listed; the creation order is
  // taken as the tab order.
  for (QWidget* w : window->content()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!qobject_cast<QFocusFrame*>(w)) order << w->objectName();  // the window's own
  EXPECT_EQ(order, (QStringList{QStringLiteral("headingLabel"), QStringLiteral("progressBar"),
                                QStringLiteral("lineCountLabel"), QStringLiteral("cancelButton")}));
}

TEST_F(ProgressWindowTest, AValueAboveTheMaximumShowsAFullBar) {
  ProgressWindow* window = ProgressWindow::instance();
  window->progressBar->setMaximum(24);
  // A plain QProgressBar::setValue leaves a value outside its range unchanged, so reading 24 here
  // shows the helper clamps 25 down to the maximum.
  fw::setProgressValue(window->progressBar, 25);
  EXPECT_EQ(window->progressBar->value(), 24);
  // The forced redraw must keep the clamped value and leave updates on, so the full bar gets
  // painted.
  window->requestRedraw(true);
  EXPECT_EQ(window->progressBar->value(), 24);
  EXPECT_TRUE(window->content()->updatesEnabled());  // the last step is painted
}

}  // namespace
