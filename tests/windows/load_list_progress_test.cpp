// Reading a list with its windows: the progress window's steps as the window
// shows them, the labels and the default button of the main window, the tape
// offset of a tag, and the progress window gone after every read.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "commands/open_list.h"
#include "support/rate_of.h"
#include "support/test_seams.h"
#include "windows/import_fixture.h"
#include "windows/main_window_offset.h"
#include "windows/progress_window.h"

namespace {

// One redraw request as the progress window saw it.
struct Seen {
  int maximum = 0;
  int value = 0;
  QString counter;
  bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& s, std::ostream* os) {
  *os << "{" << s.maximum << ", " << s.value << ", \"" << s.counter.toStdString() << "\"}";
}

class ReaderWindows : public ImportFixture {
 protected:
  std::vector<Seen> seen;
  bool alwaysModal = true;

  void SetUp() override {
    ImportFixture::SetUp();
    TestSeams::progressRedrawObserver() = [this](const ProgressWindow& window) {
      seen.push_back({window.progressBar->maximum(), window.progressBar->value(),
                      window.lineCountLabel->text()});
      alwaysModal =
          alwaysModal && window.isVisible() && window.windowModality() == Qt::ApplicationModal;
    };
  }
  void TearDown() override {
    TestSeams::progressRedrawObserver() = nullptr;
    ImportFixture::TearDown();
  }

  static QString lines(int count) {
    QString text;
    for (int i = 0; i < count; ++i) {
      if (i > 0) text += QChar(13);
      text += QStringLiteral("00:00:01:00 , 00:00:02:00 , line %1").arg(i);
    }
    return text;
  }

  // Loads `text` as a dropped list.
  void load(const QString& text) {
    ASSERT_TRUE(windows::readPendingDrop(
        state(), writeFile(QStringLiteral("list.stl"), text.toUtf8()), false));
    windows::loadDroppedList(state());
  }

  // Counts `text` as the loaded list again at the source rate in force, as
  // after an import setting changed the rate.
  static void recount(const QString& text) {
    state().listText = text;
    state().loadedListRate =
        state().settings.sourceRate == rateOf(24.0) ? rateOf(25.0) : rateOf(24.0);
    windows::countLoadedListAtSourceRate(state());
  }
};

Seen step(int maximum, int value, int index) {
  return {maximum, value, QStringLiteral("Read line: ") + QString::number(index)};
}

TEST_F(ReaderWindows, ProgressStepsForOneTenAndTwentyFiveLines) {
  // Before the split, after it, the steps, and the last redraw before closing.
  recount(lines(1));
  EXPECT_EQ(
      seen,
      (std::vector<Seen>{
          {0, 0, QString()}, {0, 0, QStringLiteral("Loading...")}, step(0, 0, 0), step(0, 0, 0)}));

  seen.clear();
  recount(lines(10));
  std::vector<Seen> ten = {{0, 0, QString()}, {9, 0, QStringLiteral("Loading...")}};
  for (int i = 0; i <= 9; ++i) ten.push_back(step(9, std::min(i + 1, 9), i));  // every line
  ten.push_back(ten.back());
  EXPECT_EQ(seen, ten);

  seen.clear();
  recount(lines(25));
  std::vector<Seen> twentyFive = {{0, 0, QString()}, {24, 0, QStringLiteral("Loading...")}};
  for (int i : {0, 10, 15, 16, 17, 18, 19, 20, 21, 22, 23})
    twentyFive.push_back(step(24, i + 1, i));
  twentyFive.push_back(step(24, 24, 24));  // 25 is above the maximum: a full bar
  twentyFive.push_back(twentyFive.back());
  EXPECT_EQ(seen, twentyFive);

  // A list loaded shows its lines the same way, after the bytes.
  seen.clear();
  load(lines(25));
  ASSERT_GT(seen.size(), twentyFive.size());
  EXPECT_EQ(std::vector<Seen>(seen.end() - std::ptrdiff_t(twentyFive.size()), seen.end()),
            twentyFive);

  EXPECT_TRUE(alwaysModal);
  EXPECT_FALSE(ProgressWindow::isOpen());
}

// Once the last line is read the load goes through: Cancel is greyed and
// Escape is not heard, so the window offers nothing it cannot do.
TEST_F(ReaderWindows, TheLastStepCannotBeCancelled) {
  std::vector<bool> cancelOffered;  // at the last line, then at the last redraw
  TestSeams::progressRedrawObserver() = [&](const ProgressWindow& window) {
    if (window.lineCountLabel->text() != QStringLiteral("Read line: 24")) return;
    cancelOffered.push_back(window.cancelButton->isEnabled());
    QTest::keyClick(ProgressWindow::ifOpen(), Qt::Key_Escape);
  };
  load(lines(25));
  EXPECT_EQ(cancelOffered, (std::vector<bool>{false, false}));
  EXPECT_EQ(state().lastLineIndex, 24);
  EXPECT_EQ(w()->title(), QStringLiteral("list.stl"));
  EXPECT_FALSE(ProgressWindow::isOpen());
}

TEST_F(ReaderWindows, EachReadHasItsOwnProgressWindowFromTheDesignValues) {
  QList<const ProgressWindow*> windows;
  QStringList titles;
  TestSeams::progressRedrawObserver() = [&](const ProgressWindow& window) {
    if (!windows.contains(&window)) {
      windows.append(&window);
      titles.append(window.title());
    }
  };
  recount(lines(3));
  EXPECT_FALSE(ProgressWindow::isOpen());
  recount(lines(3));
  EXPECT_FALSE(ProgressWindow::isOpen());
  EXPECT_EQ(windows.size(), 2);
  EXPECT_EQ(titles, QStringList(2, QStringLiteral("Loading STL-File")));
}

TEST_F(ReaderWindows, RateLabelFramesLabelAndDefaultButton) {
  MainWindow* main = w();
  ASSERT_EQ(TestSeams::defaultButton(*main), main->importButton);
  const struct {
    int index;
    double rate;
    const char* label;
  } cases[] = {{0, 23.98, "@ 23.98 fps"}, {1, 24, "@ 24 fps"}, {2, 25, "@ 25 fps"},
               {3, 29.97, "@ 29.97 fps"}, {4, 30, "@ 30 fps"}, {5, 50, "@ 50 fps"},
               {6, 59.94, "@ 59.94 fps"}, {7, 60, "@ 60 fps"}};
  for (const auto& c : cases) {
    state().settings.sourceRate = rateOf(c.rate);
    main->offsetFramesLabel->setText(QStringLiteral("= 1 Frames"));
    load(QStringLiteral("00:00:01:00,00:00:02:00, x"));
    EXPECT_EQ(main->offsetRateLabel->text(), QString::fromLatin1(c.label));
    EXPECT_EQ(main->offsetFramesLabel->text(), QString());
  }
  EXPECT_NE(TestSeams::defaultButton(*main), main->importButton);
  EXPECT_FALSE(main->importButton->isDefault());
}

TEST_F(ReaderWindows, ATagSetsTheOffsetByTheModeAndALaterListKeepsIt) {
  MainWindow* main = w();
  state().settings.sourceRate = rateOf(25.0);
  load(QStringLiteral("$TapeOffset = 00:00:10:00\r10:00:00:00,10:00:02:00, x"));
  EXPECT_EQ(state().offset.storedFrames, 250u);
  EXPECT_EQ(state().offset.shownText, QStringLiteral("00:00:10:00"));
  EXPECT_EQ(main->offsetField->text(), QStringLiteral("00:00:10:00"));
  EXPECT_EQ(main->offsetFramesLabel->text(), QStringLiteral("= 250 Frames"));

  // Subtracting with the offset applied: the stored value is the day complement.
  main->applyOffsetBox->click();
  state().settings.addOffset = false;
  load(QStringLiteral("$TapeOffset = 00:00:10:00\r10:00:00:00,10:00:02:00, x"));
  EXPECT_EQ(state().offset.storedFrames, 2159999u - 250u + 1u);
  EXPECT_EQ(main->offsetFramesLabel->text(), QStringLiteral("= -250 Frames"));

  // A list without a tag keeps the offset; only the frames label is emptied.
  load(QStringLiteral("10:00:00:00,10:00:02:00, x"));
  EXPECT_EQ(state().offset.storedFrames, 2159999u - 250u + 1u);
  EXPECT_EQ(main->offsetField->text(), QStringLiteral("00:00:10:00"));
  EXPECT_EQ(main->offsetFramesLabel->text(), QString());
}

TEST_F(ReaderWindows, TheProgressWindowClosesWhenReadingFails) {
  mainwindowoffset::bindUi({});  // the offset controls out of reach: a tag cannot be shown
  EXPECT_THROW(load(QStringLiteral("$TapeOffset = 00:00:10:00")), std::logic_error);
  EXPECT_FALSE(ProgressWindow::isOpen());
}

// The window is painted at intervals, not at every step: of the redraw
// requests the lines make, only a few are painted. (How often a second is a
// matter of speed, which the benchmarks of the windows' road measure.)
TEST_F(ReaderWindows, ALongListIsPaintedOnlyAtIntervals) {
  // Counts the bar's paints and the redraw requests from the first one on.
  struct PaintCounter : QObject {
    int paints = 0;
    int requests = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++paints;
      return false;
    }
  } counter;
  TestSeams::progressRedrawObserver() = [&counter](const ProgressWindow& window) {
    if (counter.requests++ == 0) window.progressBar->installEventFilter(&counter);
  };
  QString text;
  for (int i = 0; i < 30000; ++i) text += QStringLiteral("10:00:00:00,10:00:02:00, line\r");
  recount(text);
  EXPECT_EQ(state().lastLineIndex, 29999);
  EXPECT_GE(counter.paints, 1);  // the last step at least
  // A paint for every request would be some thousands; one for at most every
  // fourth holds however slow the machine, short of a minute for the list.
  EXPECT_GE(counter.requests, 1000);
  EXPECT_LE(counter.paints * 4, counter.requests) << counter.paints << " paints";
}

}  // namespace
