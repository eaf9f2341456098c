// The new list written into the real result window, and Convert and Conform
// handing over to them.
#include "windows/new_list.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTimeZone>

#include "commands/open_list.h"
#include "engine/program_version.h"
#include "engine/reader/list_reader.h"
#include "engine/state/start_values.h"
#include "engine/writer/list_writer.h"
#include "engine/writer/user_name.h"
#include "support/list_state_owner.h"
#include "support/qstring_print.h"
#include "support/rate_of.h"
#include "support/test_seams.h"
#include "windows/main_window.h"
#include "windows/main_window_offset.h"
#include "windows/result_window.h"

namespace {

const QString kRule = QStringLiteral("// ") + QString(112, u'=');

// Fills the list state with a list the way the reader leaves it.
void loadList(ListState& state, const QString& text, double sourceRate) {
  reader::ReadResult r = reader::readList(text, rateOf(sourceRate));
  state.settings.sourceRate = rateOf(sourceRate);
  const std::optional<reader::TapeOffsetTag> tag = r.tapeOffset;
  commands::storeReadLines(state, std::move(r));
  if (tag) {
    state.offset.storedFrames = tag->frames;
    state.offset.labelNumber = tag->labelNumber;
    state.offset.shownText = tag->text;
  }
}

// The list after its header (after the empty line that follows the rule).
QString body(const QString& list) {
  const QString marker = kRule + QStringLiteral("\r\r");
  const qint64 at = list.indexOf(marker);
  return at < 0 ? QString() : list.mid(at + marker.size());
}

QStringList headerLines(const QString& list) {
  const QStringList lines = list.split(u'\r');
  const qint64 end = lines.indexOf(kRule);
  return end < 0 ? lines : lines.mid(0, end + 2);
}

class NewListTest : public testing::Test, protected ListStateOwner {
 protected:
  void SetUp() override {
    state().reset();
    state().settings.separator = 9;
    state().settings.addOffset = true;
    // The main window selects this target row when it opens: 25 fps.
    state().settings.targetRateTag = QStringLiteral("PAL25");
    state().settings.targetRate = rateOf(25.0);
    state().listFileName = QStringLiteral("film.stl");
    TestSeams::setHeaderTime(
        [] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), QTimeZone::utc()); },
        [] { return QLocale::c(); });
  }
  void TearDown() override {
    TestSeams::setHeaderTime({}, {});
    state().reset();
  }

  // The main window with the tape-offset box and field set by hand.
  MainWindow* mainWindow(bool offsetApplied, const QString& field) {
    MainWindow* w = MainWindow::instance(state());
    w->applyOffsetBox->setChecked(offsetApplied);
    w->offsetField->setText(field);
    return w;
  }
};

TEST_F(NewListTest, WritesHeaderTitleAndStatusIntoTheResultWindow) {
  loadList(state(), QStringLiteral("// my list\r10:00:00:00\t,\t10:00:01:00\t,\tHallo\r"), 25.0);
  state().lines.resultInText.set(1, QStringLiteral("09:59:56;12"));
  state().lines.resultOutText.set(1, QStringLiteral("09:59:57;12"));
  state().settings.targetRate = rateOf(29.97);
  state().settings.targetRateTag = QStringLiteral("NTSC2997");

  windows::showConvertedList(state(), false);

  ASSERT_TRUE(ResultWindow::isOpen());
  ResultWindow* w = ResultWindow::ifOpen();
  EXPECT_TRUE(w->isVisible());
  const QString list = w->listText();
  const QString account = writer::userName(true);
  EXPECT_EQ(
      headerLines(list),
      (QStringList{QStringLiteral("// Kadrello " KADRELLO_VERSION
                                  " - STL (Spruce Technologies subtitle format) - 2024 ") +
                       account + QStringLiteral(" / Tuesday, 5 March 2024 14:07:09 UTC"),
                   QStringLiteral("// Converted from: 'film.stl'"),
                   QStringLiteral("// Original Framerate: 25 NDF; (non-drop Frame)"),
                   QStringLiteral("// New Framerate: 29.97 DF; (drop Frame)"), kRule, QString()}));
  EXPECT_EQ(body(list), QStringLiteral("// my list\r09:59:56;12\t,\t09:59:57;12\t,\tHallo\r"));
  EXPECT_EQ(w->title(), QStringLiteral("film-NTSC2997.stl"));
  EXPECT_EQ(w->ratesLabel->text(), QStringLiteral("Original Framerate: 25 | New Framerate: 29.97"));
  EXPECT_TRUE(state().resultModified);
  EXPECT_TRUE(w->isWindowModified());
  // Without a main window the offset counts as not applied, and none is built.
  EXPECT_FALSE(MainWindow::isOpen());

  // The conform writer differs in header line 2 only; it replaces the
  // window's text, edited or not, in the same window.
  w->listField->appendPlainText(QStringLiteral("an edit"));
  windows::showConformedList(state(), false);
  EXPECT_EQ(ResultWindow::ifOpen(), w);
  EXPECT_EQ(w->listText(), QString(list).replace(QStringLiteral("// Converted from: '"),
                                                 QStringLiteral("// Conformed from: '")));
}

// Subtitle lines without a pair of timecodes are written as read, and the
// status line says how many hold something like a timecode, so the user can
// find them.
TEST_F(NewListTest, LinesWithoutTimecodesAreKeptAndCountedInTheStatusLine) {
  loadList(state(),
           QStringLiteral("10:00:00:00,10:00:02:00 Hello\r12 // remark\r1 Intro\r"
                          "10:00:00:00\t,\t10:00:01:00\t,\tHallo\r"),
           25.0);
  state().lines.resultInText.set(3, QStringLiteral("10:00:00:00"));
  state().lines.resultOutText.set(3, QStringLiteral("10:00:01:00"));
  windows::showConvertedList(state(), false);
  ResultWindow* w = ResultWindow::ifOpen();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(body(w->listText()),
            QStringLiteral("10:00:00:00,10:00:02:00 Hello\r12 // remark\r1 Intro\r"
                           "10:00:00:00\t,\t10:00:01:00\t,\tHallo\r"));
  EXPECT_EQ(w->ratesLabel->text(),
            QStringLiteral("Original Framerate: 25 | New Framerate: 25 | Lines kept as read, "
                           "not converted: 1"));
}

// Every character at which Qt's text document starts a new block ends a line
// in the header's rule too, so no text put into the header can split it.
TEST(ListWriterHeader, EveryBlockBreakOfTheTextDocumentEndsALine) {
  int breaks = 0;
  for (char32_t u = 0; u < 0x10000; ++u) {
    if (u >= 0xD800 && u < 0xE000) continue;
    const QChar c(static_cast<char16_t>(u));
    QTextDocument document;
    document.setPlainText(QStringLiteral("a") + c + QStringLiteral("b"));
    const bool newBlock = document.blockCount() != 1;
    if (newBlock) ++breaks;
    if (newBlock || u == 0x2028 || u == 0x0085) {
      EXPECT_TRUE(writer::endsALine(c)) << int(u);
    }
  }
  EXPECT_GE(breaks, 5);  // LF, CR, U+2029, U+FDD0, U+FDD1
}

TEST_F(NewListTest, TapeOffsetLinesQuoteTheOffsetApplied) {
  loadList(state(), QStringLiteral("10:00:00:00,10:00:01:00,Hallo\r\r"), 25.0);
  state().offset.dayLimit = 2159999;
  MainWindow* w = mainWindow(true, QStringLiteral("1000000"));
  state().settings.addOffset = false;
  mainwindowoffset::commitOffsetField(state());
  // What the field shows afterwards is not what was applied.
  w->offsetField->setText(QStringLiteral("2"));
  windows::showConvertedList(state(), w->applyOffsetBox->isChecked());
  const QStringList h = headerLines(ResultWindow::ifOpen()->listText());
  ASSERT_EQ(h.size(), 8);
  EXPECT_EQ(h[4], QStringLiteral("// A TapeOffset of 01:00:00:00 was subtracted from all TC's. "
                                 "TapeOffset based on original framerate."));
  EXPECT_EQ(h[5], QStringLiteral("// If a '$TapeOffset'-Tag with a readable TC is in the original "
                                 "list, it's now set to '$TapeOffset = 00:00:00:00'"));
}

// A conversion with the offset zeroes the list's tag; a later one without it
// writes the tag as it was read, from the same loaded list.
TEST_F(NewListTest, ConvertWithOffsetThenWithoutIt) {
  loadList(state(),
           QStringLiteral("$TapeOffset = 01:00:00:00\r"
                          "  10:00:00:00\t,\t10:00:01:00\t,\tHallo\r"
                          "$TapeOffset = false\r"),
           25.0);
  ASSERT_EQ(state().offset.storedFrames, 90000u);
  const QList<QString> readerOut = state().lines.output;
  state().settings.targetRate = rateOf(25.0);

  MainWindow* w = mainWindow(true, QStringLiteral("01:00:00:00"));
  windows::convertAndShowList(state(), w->applyOffsetBox->isChecked());
  const QString withOffset = ResultWindow::ifOpen()->listText();
  EXPECT_EQ(body(withOffset), QStringLiteral("$TapeOffset = 00:00:00:00\r"
                                             "11:00:00:00\t,\t11:00:01:00\t,\tHallo\r"
                                             "$TapeOffset = false\r"));
  EXPECT_EQ(headerLines(withOffset).size(), 8);
  EXPECT_EQ(state().lines.output, readerOut);

  mainWindow(false, QStringLiteral("01:00:00:00"));
  windows::convertAndShowList(state(), w->applyOffsetBox->isChecked());
  const QString without = ResultWindow::ifOpen()->listText();
  EXPECT_EQ(body(without), QStringLiteral("$TapeOffset = 01:00:00:00\r"
                                          "10:00:00:00\t,\t10:00:01:00\t,\tHallo\r"
                                          "$TapeOffset = false\r"));
  EXPECT_EQ(headerLines(without).size(), 6);
  EXPECT_EQ(state().lines.output, readerOut);

  // The conform takes the same road into the same window.
  windows::conformAndShowList(state(), w->applyOffsetBox->isChecked());
  EXPECT_TRUE(
      ResultWindow::ifOpen()->listText().contains(QStringLiteral("// Conformed from: 'film.stl'")));
  EXPECT_EQ(body(ResultWindow::ifOpen()->listText()), body(without));
}

}  // namespace
