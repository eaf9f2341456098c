// Tab in every window visits the visible controls in reading order (top to
// bottom, left to right), each inside the window and each showing that it
// has the focus; no stop the user cannot see.
#include <QCheckBox>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "main_window_fixture.h"
#include "windows/about_window.h"
#include "windows/help_window.h"
#include "windows/import_dialogs.h"
#include "windows/result_window.h"

namespace {

QRect inWindow(fw::Window* window, const QWidget* control) {
  return QRect(control->mapTo(window->content(), QPoint()), control->size());
}

// The stops Tab visits from `first`, pressed in the control that has the
// focus, until the focus is back at the start or stays where it is (a text
// field where Tab types a tab); then begun at the stop read first.
QList<QWidget*> tabStops(fw::Window* window, QWidget* first) {
  window->showWindow();
  QApplication::setActiveWindow(window);
  first->setFocus(Qt::TabFocusReason);
  QList<QWidget*> stops{first};
  for (int i = 0; i < 40; ++i) {
    QWidget* before = window->focusWidget();
    QTest::keyClick(before, Qt::Key_Tab);
    QWidget* now = window->focusWidget();
    if (!now || now == before || now == first) break;
    stops << now;
  }
  auto readFirst = std::min_element(stops.begin(), stops.end(), [&](QWidget* a, QWidget* b) {
    const QRect ra = inWindow(window, a), rb = inWindow(window, b);
    return std::pair(ra.center().y(), ra.left()) < std::pair(rb.center().y(), rb.left());
  });
  std::rotate(stops.begin(), readFirst, stops.end());
  return stops;
}

QStringList names(const QList<QWidget*>& stops) {
  QStringList list;
  for (const QWidget* stop : stops) list << stop->objectName();
  return list;
}

// Each stop visible and wholly inside the window, the next one on a later
// row or right of it on the same row, and each drawn otherwise with the
// focus than without it.
void expectReadableStops(fw::Window* window, const QList<QWidget*>& stops) {
  SCOPED_TRACE(names(stops).join(u' ').toStdString());
  const QRect area = window->content()->rect();
  for (int i = 0; i < stops.size(); ++i) {
    QWidget* stop = stops[i];
    const QRect place = inWindow(window, stop);
    EXPECT_TRUE(stop->isVisible()) << stop->objectName().toStdString();
    EXPECT_TRUE(area.contains(place)) << stop->objectName().toStdString() << " lies outside";
    if (i > 0) {
      const QRect before = inWindow(window, stops[i - 1]);
      const bool laterRow = place.center().y() > before.bottom();
      const bool sameRow =
          place.center().y() >= before.top() && place.center().y() <= before.bottom();
      EXPECT_TRUE(laterRow || (sameRow && place.left() > before.left()))
          << stops[i - 1]->objectName().toStdString() << " before "
          << stop->objectName().toStdString();
    }
    if (stops.size() > 1) {
      // What the user sees of the control and a little around it.
      auto seen = [&] { return window->content()->grab(place.adjusted(-4, -4, 4, 4)).toImage(); };
      stop->setFocus(Qt::TabFocusReason);
      const QImage focused = seen();
      stops[(i + 1) % stops.size()]->setFocus(Qt::TabFocusReason);
      EXPECT_NE(focused, seen()) << stop->objectName().toStdString() << " does not show its focus";
    }
  }
}

class TabOrder : public MainWindowFixture {};

TEST_F(TabOrder, MainWindowReadsTopToBottomAndLeftToRight) {
  loadList("00:00:01:00 , 00:00:02:00 , a\r00:00:03:00 , 00:00:04:00 , b\r");
  w()->applyOffsetBox->click();  // the offset field and its controls take part
  const QList<QWidget*> stops = tabStops(w(), w()->importButton);
  EXPECT_FALSE(stops.contains(w()->spareDefaultButton));
  EXPECT_EQ(names(stops), (QStringList{"sourceRateField", "targetRatePopup", "convertButton",
                                       "conformButton", "tabSeparatorButton", "applyOffsetBox",
                                       "offsetField", "listField", "importButton"}));
  expectReadableStops(w(), stops);
}

TEST_F(TabOrder, ResultWindowHelpAndDialogs) {
  loadList("00:00:01:00 , 00:00:02:00 , a\r00:00:03:00 , 00:00:04:00 , b\r");
  w()->convertButton->click();
  ResultWindow* result = ResultWindow::ifOpen();
  ASSERT_NE(result, nullptr);
  QList<QWidget*> stops = tabStops(result, result->saveAsButton);
  EXPECT_EQ(names(stops), (QStringList{"listField", "saveAsButton"}));
  expectReadableStops(result, stops);
  dialogs.answerPrompt(fw::PromptButton::Alternate);  // Don't Save
  result->closeWindow();

  const std::vector<std::pair<const char*, std::function<fw::Window*()>>> windows = {
      {"ImportDialog", [] { return ImportDialog::instance(state()); }},
      {"DropImportDialog", [] { return DropImportDialog::instance(state()); }},
      {"ImportSettings", [] { return ImportSettings::instance(state()); }},
      {"HelpWindow", [] { return HelpWindow::instance(); }},
      {"AboutWindow", [] { return AboutWindow::instance(); }},
  };
  for (const auto& [name, open] : windows) {
    SCOPED_TRACE(name);
    fw::Window* window = open();
    QWidget* any = window->content()->nextInFocusChain();
    while (any != window->content() && !(any->focusPolicy() & Qt::TabFocus && any->isVisible()))
      any = any->nextInFocusChain();
    if (any != window->content()) expectReadableStops(window, tabStops(window, any));
    window->closeWindow();
  }
}

}  // namespace
