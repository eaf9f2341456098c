// The progress window of the list reader: its window, controls and texts.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "windows/progress_window.h"
#include "framework/controls.h"
#include "windows/import_fixture.h"

namespace {

using ProgressWindow = ImportFixture;

TEST_F(ProgressWindow, WindowControlsAndTexts) {
  WindowProgesBar* window = WindowProgesBar::instance();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->title(), QStringLiteral("Loading STL-File"));
  EXPECT_EQ(window->contentSize(), QSize(300, 150));
  EXPECT_EQ(window->content()->minimumSize(), QSize(300, 150));  // not resizable
  EXPECT_EQ(window->content()->maximumSize(), QSize(300, 150));
  EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
  EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);

  EXPECT_EQ(fw::place(window->StaticText1), QRect(20, 14, 260, 20));
  EXPECT_EQ(window->StaticText1->text(), QStringLiteral("Loading STL-File"));
  EXPECT_TRUE(window->StaticText1->font().bold());
  EXPECT_EQ(window->StaticText1->textFormat(), Qt::PlainText);

  EXPECT_EQ(fw::place(window->ProgressBar1), QRect(20, 46, 260, 20));
  EXPECT_EQ(window->ProgressBar1->maximum(), 100);
  EXPECT_EQ(window->ProgressBar1->value(), 0);

  EXPECT_EQ(fw::place(window->StaticText2), QRect(20, 78, 260, 20));
  EXPECT_EQ(window->StaticText2->text(), QStringLiteral("Read line: "));
  EXPECT_EQ(window->StaticText2->font().pointSize(), 10);
  EXPECT_FALSE(window->StaticText2->font().bold());

  // Cancel is greyed until a load that can stop runs the window.
  EXPECT_EQ(fw::place(window->btnCancel), QRect(200, 112, 80, 20));
  EXPECT_EQ(window->btnCancel->text(), QStringLiteral("Cancel"));
  EXPECT_FALSE(window->btnCancel->isEnabled());

  // Created in this order, which is the tab order.
  QStringList order;
  for (QWidget* w : window->content()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    order << w->objectName();
  EXPECT_EQ(order, (QStringList{QStringLiteral("StaticText1"), QStringLiteral("ProgressBar1"),
                                QStringLiteral("StaticText2"), QStringLiteral("btnCancel")}));
}

TEST_F(ProgressWindow, AValueAboveTheMaximumShowsAFullBar) {
  WindowProgesBar* window = WindowProgesBar::instance();
  window->ProgressBar1->setMaximum(24);
  fw::setProgressValue(window->ProgressBar1, 25);
  EXPECT_EQ(window->ProgressBar1->value(), 24);
  window->requestRedraw(true);
  EXPECT_EQ(window->ProgressBar1->value(), 24);
  EXPECT_TRUE(window->content()->updatesEnabled());  // the last step is painted
}

}  // namespace
