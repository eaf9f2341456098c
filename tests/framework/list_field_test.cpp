// The list field: a list goes in and comes out character for character,
// whatever Qt's text document makes of a character, also through typing,
// deleting, undo, copy and paste.
#include "framework/list_field.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <new>

#include "qt_print.h"
#include "support/first_difference.h"
#include "support/list_field_memory.h"

namespace {

// Every character of the Basic Multilingual Plane but the surrogates and the
// line ends CR and LF, in lines short enough to be shown whole.
QString everyCharacterInLines() {
  QString text;
  qsizetype inLine = 0;
  for (char32_t u = 0; u <= 0xFFFF; ++u) {
    if (u == u'\r' || u == u'\n' || (u >= 0xD800 && u <= 0xDFFF)) continue;
    text += QChar(char16_t(u));
    if (++inLine == 4096) {
      text += u'\r';
      inLine = 0;
    }
  }
  return text + u'\r';
}

TEST(ListField, EveryKindOfLineEndShowsAsOneLineEnd) {
  fw::ListField field;
  fw::setListFieldText(&field, QStringLiteral("a\r\nb\rc\nd\r\r\ne\r"));
  EXPECT_EQ(field.document()->blockCount(), 7);  // a b c d (empty) e (empty)
  EXPECT_EQ(fw::listFieldText(&field), QStringLiteral("a\rb\rc\rd\r\re\r"));
}

TEST(ListField, EveryOtherCharacterComesBackAndEndsNoLine) {
  const QString list = everyCharacterInLines();
  fw::ListField field;
  fw::setListFieldText(&field, list);
  EXPECT_EQ(firstDifference(fw::listFieldText(&field), list), QString());
  // One paragraph a line (and the empty one after the last line end), each
  // laid out as one line: no character ends a line or breaks one.
  EXPECT_EQ(field.document()->blockCount(), list.count(u'\r') + 1);
  field.setLineWrapMode(QPlainTextEdit::NoWrap);  // as both windows show a list
  field.resize(400, 300);
  field.show();
  for (QTextBlock block = field.document()->begin(); block.isValid(); block = block.next()) {
    field.document()->documentLayout()->blockBoundingRect(block);  // lays the line out
    ASSERT_NE(block.layout(), nullptr);
    EXPECT_EQ(block.layout()->lineCount(), 1) << "line " << block.blockNumber();
  }
  // Set as a whole: nothing to undo, nothing modified.
  EXPECT_FALSE(field.document()->isUndoAvailable());
  EXPECT_FALSE(field.document()->isModified());
}

TEST(ListField, EditsAroundAStandInKeepWhatItStandsFor) {
  fw::ListField field;
  fw::setListFieldText(&field, QStringLiteral("x\u2029y\u2028\uFDD0\uFDD1\r"));
  field.show();
  QTextCursor cursor = field.textCursor();
  const QSignalSpy changed(&field, &QPlainTextEdit::textChanged);
  cursor.setPosition(2);  // right after the U+2029
  field.setTextCursor(cursor);
  EXPECT_EQ(changed.count(), 0);  // placing the cursor there changes nothing
  EXPECT_FALSE(field.document()->isModified());
  // Typed text is plain text even right after a stand-in: it stays itself
  // when it happens to be the stand-in's character.
  QTest::keyClicks(&field, QStringLiteral("\u00B6ab"));
  EXPECT_EQ(fw::listFieldText(&field), QStringLiteral("x\u2029\u00B6aby\u2028\uFDD0\uFDD1\r"));

  // Deleting a stand-in deletes its character; undo brings it back.
  cursor.setPosition(1);
  field.setTextCursor(cursor);
  QTest::keyClick(&field, Qt::Key_Delete);
  EXPECT_EQ(fw::listFieldText(&field), QStringLiteral("x\u00B6aby\u2028\uFDD0\uFDD1\r"));
  field.undo();
  EXPECT_EQ(fw::listFieldText(&field), QStringLiteral("x\u2029\u00B6aby\u2028\uFDD0\uFDD1\r"));
}

TEST(ListField, CopyAndPasteCarryTheCharactersNotTheStandIns) {
  const QString list = QStringLiteral("1\u2029\u00a0\uFDD0\r2\u2028\r");
  fw::ListField field;
  fw::setListFieldText(&field, list);
  field.selectAll();
  field.copy();
  // Lines end in LF on the clipboard; no-break spaces stay.
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1\u2029\u00a0\uFDD0\n2\u2028\n"));

  // Pasted back over everything: the same list again.
  field.paste();
  EXPECT_EQ(fw::listFieldText(&field), list);

  // Text from elsewhere keeps every character but its line ends.
  field.moveCursor(QTextCursor::End);
  QApplication::clipboard()->setText(QStringLiteral("\uFDD1z\r\n"));
  field.paste();
  EXPECT_EQ(fw::listFieldText(&field), list + QStringLiteral("\uFDD1z\r"));
}

TEST(ListField, ReadOnlyFieldShowsTheSameList) {
  fw::ListField field;
  field.setReadOnly(true);
  // The main window shows the file as read, before 0, 1 and 2 are deleted.
  const QString list = QString(QChar(0)) + QChar(1) + QStringLiteral("\u2029\u2029\uFDD1\r");
  fw::setListFieldText(&field, list);
  EXPECT_EQ(fw::listFieldText(&field), list);
  // A later list without any of those characters replaces it whole.
  fw::setListFieldText(&field, QStringLiteral("\u00B6\r"));
  EXPECT_EQ(fw::listFieldText(&field), QStringLiteral("\u00B6\r"));
}

// A list the memory cannot take is refused before the document is touched
// half way: the field shows the list it showed before, every character of it
// (stand-ins, a line shown cut and the read-only state of a cut), and the
// caller hears std::bad_alloc. Emptying a field needs no memory.
TEST(ListField, AListWithoutMemoryForItLeavesTheListShownBefore) {
  const QString standIns = QStringLiteral("a\u2028b\u2029c\uFDD0\r");
  const QString cutLine = QString(10001, u'x') + QStringLiteral("\rshort\r");
  for (const QString& before : {QString(), standIns, cutLine}) {
    SCOPED_TRACE(before.size());
    fw::ListField field;
    fw::setListFieldText(&field, before);
    const bool readOnly = field.isReadOnly();
    {
      const NoMemoryForListFields noMemory;
      EXPECT_THROW(fw::setListFieldText(&field, QStringLiteral("new\rlist\r")), std::bad_alloc);
      EXPECT_EQ(fw::listFieldText(&field), before);
      EXPECT_EQ(field.isReadOnly(), readOnly);
      EXPECT_FALSE(field.document()->isModified());
      fw::setListFieldText(&field, QString());
      EXPECT_TRUE(field.document()->isEmpty());
    }
    fw::setListFieldText(&field, QStringLiteral("new\rlist\r"));
    EXPECT_EQ(fw::listFieldText(&field), QStringLiteral("new\rlist\r"));
  }
}

}  // namespace
