// Text typed into the result window is the text typed, also where it lands
// next to a character shown by a stand-in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

#include "engine/state/start_values.h"
#include "support/list_state_owner.h"
#include "support/qstring_print.h"
#include "windows/result_window.h"

namespace {

struct TypingCase {
  const char* name;
  int anchor;  // the selection typed over (none when anchor == position)
  int position;
  bool deleteFirst;  // Delete pressed before typing
  QString want;
};

void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

class ResultWindowTyping : public testing::TestWithParam<TypingCase>, protected ListStateOwner {
 protected:
  void SetUp() override { state().reset(); }
  void TearDown() override {
    state().resultModified = false;  // closed without the prompt
    ResultWindow::closeIfOpen();
    state().reset();
  }
};

TEST_P(ResultWindowTyping, ATypedPilcrowStaysAPilcrow) {
  // "¶" is also the grey stand-in the field shows for U+2029.
  const TypingCase c = GetParam();
  ResultWindow* w = ResultWindow::instance(state());
  w->setListText(QStringLiteral("ab\r\u2029cd\rx\u2029y\u2029\u2029z\r"));
  w->listField->setFocus();
  QTextCursor cursor = w->listField->textCursor();
  cursor.setPosition(c.anchor);
  cursor.setPosition(c.position, QTextCursor::KeepAnchor);
  w->listField->setTextCursor(cursor);
  if (c.deleteFirst) QTest::keyClick(w->listField, Qt::Key_Delete);
  QTest::keyClicks(w->listField, QStringLiteral("\u00B6"));
  EXPECT_EQ(w->listText(), c.want);

  // One undo takes the typing back whole, stand-ins and all.
  w->listField->undo();
  if (c.deleteFirst) w->listField->undo();
  EXPECT_EQ(w->listText(), QStringLiteral("ab\r\u2029cd\rx\u2029y\u2029\u2029z\r"));
}

TEST_F(ResultWindowTyping, TextAnInputMethodCommitsIsPlainToo) {
  ResultWindow* w = ResultWindow::instance(state());
  QPlainTextEdit* field = w->listField;
  field->setFocus();
  const auto commit = [field] {
    QInputMethodEvent event;
    event.setCommitString(QStringLiteral("\u00B6"));
    QApplication::sendEvent(field, &event);
  };
  const QString list = QStringLiteral("ab\rx\u2029cd\r");
  const QString want = QStringLiteral("ab\r\u00B6\u2029cd\r");

  // After a Delete that leaves a stand-in first on the line.
  w->setListText(list);
  QTextCursor cursor = field->textCursor();
  cursor.setPosition(3);
  field->setTextCursor(cursor);
  QTest::keyClick(field, Qt::Key_Delete);
  commit();
  EXPECT_EQ(w->listText(), want);

  // Over a selection whose removal leaves a stand-in first on the line, in
  // one undo step.
  for (const auto& [anchor, position] : {std::pair{3, 4}, std::pair{4, 3}}) {
    w->setListText(list);
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    field->setTextCursor(cursor);
    commit();
    EXPECT_EQ(w->listText(), want);
    field->undo();
    EXPECT_EQ(w->listText(), list);
  }
}

// Paste and undo put back stand-ins with what they stand for, also over a
// selection that ends at a stand-in; only typed text is made plain.
TEST_F(ResultWindowTyping, PasteAndUndoOverAStandInKeepWhatTheyPutBack) {
  ResultWindow* w = ResultWindow::instance(state());
  QPlainTextEdit* field = w->listField;
  field->setFocus();
  const auto select = [field](int anchor, int position) {
    QTextCursor cursor = field->textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    field->setTextCursor(cursor);
  };

  w->setListText(QStringLiteral("ab\r\u2029cd\r"));
  QApplication::clipboard()->setText(QStringLiteral("P\u2029Q"));
  select(3, 4);
  QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(w->listText(), QStringLiteral("ab\rP\u2029Qcd\r"));

  w->setListText(QStringLiteral("x\u2029\u2029y\r"));
  select(0, 2);
  QTest::keyClick(field, Qt::Key_Delete);
  select(0, 1);  // ends right after the stand-in left
  QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(w->listText(), QStringLiteral("x\u2029\u2029y\r"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResultWindowTyping,
    testing::Values(TypingCase{"OverTheStandIn", 3, 4, false,
                               QStringLiteral("ab\r\u00B6cd\rx\u2029y\u2029\u2029z\r")},
                    TypingCase{"OverTheStandInSelectedBackwards", 4, 3, false,
                               QStringLiteral("ab\r\u00B6cd\rx\u2029y\u2029\u2029z\r")},
                    TypingCase{"OverALineEndAndAStandIn", 2, 4, false,
                               QStringLiteral("ab\u00B6cd\rx\u2029y\u2029\u2029z\r")},
                    TypingCase{"OverTheSecondOfTwoStandIns", 11, 12, false,
                               QStringLiteral("ab\r\u2029cd\rx\u2029y\u2029\u00B6z\r")},
                    TypingCase{"AfterADeleteBroughtAStandInUnderTheCursor", 7, 7, true,
                               QStringLiteral("ab\r\u2029cd\r\u00B6\u2029y\u2029\u2029z\r")},
                    TypingCase{"RightAfterAStandIn", 9, 9, false,
                               QStringLiteral("ab\r\u2029cd\rx\u2029\u00B6y\u2029\u2029z\r")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
