// After Convert or Conform, from either window, what the user types goes into
// the new list: the result window is the active window and its list field
// has the keyboard focus as the X server gives it.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>

#include "x11_fixture.h"

namespace {

enum class Road {
  ConvertFromMain,
  ConvertFromResult,
  ConformFromMain,
  ConformThenConvertFromResult
};

std::string nameOf(Road road) {
  switch (road) {
    case Road::ConvertFromMain:
      return "ConvertFromMain";
    case Road::ConvertFromResult:
      return "ConvertFromResult";
    case Road::ConformFromMain:
      return "ConformFromMain";
    case Road::ConformThenConvertFromResult:
      return "ConformThenConvertFromResult";
  }
  return "Unknown";
}

std::string roadName(const ::testing::TestParamInfo<Road>& info) { return nameOf(info.param); }

void PrintTo(Road road, std::ostream* os) { *os << nameOf(road); }

class KeysAfterConvert : public X11Fixture, public ::testing::WithParamInterface<Road> {
 protected:
  // Ctrl+K in the window in front, as the user presses it.
  static void convertByKey() { pressKeys(QStringLiteral("ctrl+k")); }

  static bool resultShowsANewList() {
    return QTest::qWaitFor([] {
      ResultWindow* result = ResultWindow::ifOpen();
      return result && result->isVisible() && !result->listText().isEmpty() &&
             QApplication::activeWindow() == result;
    });
  }
};

TEST_P(KeysAfterConvert, TypingGoesIntoTheNewList) {
  app->start();
  importFile(fixture(QStringLiteral("list_25_utf8.stl")), UTF8, R25);
  ASSERT_TRUE(becomesActive(mainWindow()));

  if (GetParam() == Road::ConformFromMain || GetParam() == Road::ConformThenConvertFromResult)
    mainWindow()->conformButton->click();
  else
    convertByKey();
  ASSERT_TRUE(resultShowsANewList());

  if (GetParam() == Road::ConvertFromResult || GetParam() == Road::ConformThenConvertFromResult) {
    // Again, with the result window in front and nothing edited in it.
    QSignalSpy written(ResultWindow::ifOpen()->listField, &QPlainTextEdit::textChanged);
    convertByKey();
    ASSERT_TRUE(written.wait()) << "Ctrl+K did not convert";
    ASSERT_TRUE(resultShowsANewList());
  }

  ResultWindow* result = ResultWindow::ifOpen();
  EXPECT_EQ(QApplication::focusWidget(), result->listField);
  typeText(QStringLiteral("FFF"));
  EXPECT_TRUE(QTest::qWaitFor([result] {
    return result->listText().contains(QLatin1String("FFF"));
  })) << "the keys went nowhere";
}

INSTANTIATE_TEST_SUITE_P(Roads, KeysAfterConvert,
                         ::testing::Values(Road::ConvertFromMain, Road::ConvertFromResult,
                                           Road::ConformFromMain,
                                           Road::ConformThenConvertFromResult),
                         roadName);

class KeysAfterConvertWithTheMainWindowOpen : public X11Fixture {};

// Ctrl+K in a result edited by hand, and Cancel in the question about the
// edits: nothing is converted, and the keys typed after still go into the
// result.
TEST_F(KeysAfterConvertWithTheMainWindowOpen, CancelLeavesTheKeysInTheResult) {
  app->start();
  importFile(fixture(QStringLiteral("list_25_utf8.stl")), UTF8, R25);
  ASSERT_TRUE(becomesActive(mainWindow()));
  pressKeys(QStringLiteral("ctrl+k"));
  ResultWindow* result = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&result] {
    result = ResultWindow::ifOpen();
    return result && QApplication::activeWindow() == result &&
           QApplication::focusWidget() == result->listField;
  }));
  typeText(QStringLiteral("abc"));
  ASSERT_TRUE(
      QTest::qWaitFor([result] { return result->listText().contains(QLatin1String("abc")); }));

  dialogs().answerPrompt(fw::PromptButton::Cancel);  // keep the edits
  pressKeys(QStringLiteral("ctrl+k"));
  ASSERT_TRUE(QTest::qWaitFor([] { return count(Kind::Prompt) == 1; }));
  typeText(QStringLiteral("FFF"));
  EXPECT_TRUE(QTest::qWaitFor([result] {
    return result->listText().contains(QLatin1String("abcFFF"));
  })) << "the keys went nowhere";
}

// The main window closed while the result stays open (Don't Save), the user
// clicks into the result, types, and presses Ctrl+K: the main window comes
// back, the list is converted, and what is typed next goes into the new
// list. The result may come from Convert or from Conform.
class KeysAfterConvertWithTheMainWindowClosed : public X11Fixture,
                                                public ::testing::WithParamInterface<bool> {};

TEST_P(KeysAfterConvertWithTheMainWindowClosed, TypingGoesIntoTheNewList) {
  app->start();
  importFile(fixture(QStringLiteral("list_25_utf8.stl")), UTF8, R25);
  ASSERT_TRUE(becomesActive(mainWindow()));
  const bool conform = GetParam();
  if (conform)
    mainWindow()->conformButton->click();
  else
    pressKeys(QStringLiteral("ctrl+k"));
  ASSERT_TRUE(QTest::qWaitFor([] {
    ResultWindow* result = ResultWindow::ifOpen();
    return result && QApplication::activeWindow() == result;
  }));

  dialogs().answerPrompt(fw::PromptButton::Alternate);  // Don't Save: the result stays
  ASSERT_TRUE(mainWindow()->closeWindow());
  settle();
  ASSERT_FALSE(MainWindow::isOpen());

  ResultWindow* result = ResultWindow::ifOpen();
  ASSERT_NE(result, nullptr);
  const QPoint into = result->listField->mapToGlobal(QPoint(20, 20));
  xdotool({QStringLiteral("mousemove"), QString::number(into.x()), QString::number(into.y()),
           QStringLiteral("click"), QStringLiteral("1")});
  ASSERT_TRUE(
      QTest::qWaitFor([result] { return QApplication::focusWidget() == result->listField; }));
  typeText(QStringLiteral("abc"));
  ASSERT_TRUE(
      QTest::qWaitFor([result] { return result->listText().contains(QLatin1String("abc")); }));

  dialogs().answerPrompt(fw::PromptButton::Alternate);  // Don't Save: the new list replaces it
  pressKeys(QStringLiteral("ctrl+k"));
  ASSERT_TRUE(QTest::qWaitFor([] {
    ResultWindow* result = ResultWindow::ifOpen();
    return MainWindow::isOpen() && result && QApplication::activeWindow() == result &&
           result->listText().contains(QLatin1String("// Converted from: '")) &&
           !result->listText().contains(QLatin1String("abc"));
  })) << "Ctrl+K did not convert";
  EXPECT_TRUE(mainWindow()->isVisible());

  result = ResultWindow::ifOpen();
  EXPECT_EQ(QApplication::focusWidget(), result->listField);
  typeText(QStringLiteral("FFF"));
  EXPECT_TRUE(QTest::qWaitFor([result] {
    return result->listText().contains(QLatin1String("FFF"));
  })) << "the keys went nowhere";
}

INSTANTIATE_TEST_SUITE_P(ResultOf, KeysAfterConvertWithTheMainWindowClosed,
                         ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Conform" : "Convert");
                         });

}  // namespace
