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

#include "framework/events.h"
#include "qt_print.h"
#include "support/first_difference.h"
#include "support/list_field_memory.h"
#include "support/scripted_dialogs.h"
#include "support/test_seams.h"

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

// The fragments of a document: a stand-in's format splits the text it sits
// in, and every fragment costs the document memory of its own.
qsizetype fragmentsOf(const QTextDocument* doc) {
  qsizetype fragments = 0;
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) ++fragments;
  return fragments;
}

// While it lives, every list field's memory question is answered by `answer`
// and the bytes asked for are kept in `asked`.
class RecordedMemoryQuestion {
 public:
  explicit RecordedMemoryQuestion(bool answer) : m_before(TestSeams::listFieldMemoryQuestion()) {
    s_answer = answer;
    s_asked.clear();
    TestSeams::listFieldMemoryQuestion() = [](std::size_t bytes) {
      s_asked.append(bytes);
      return s_answer;
    };
  }
  ~RecordedMemoryQuestion() { TestSeams::listFieldMemoryQuestion() = m_before; }
  RecordedMemoryQuestion(const RecordedMemoryQuestion&) = delete;
  RecordedMemoryQuestion& operator=(const RecordedMemoryQuestion&) = delete;

  static const QList<std::size_t>& asked() { return s_asked; }

 private:
  fw::MemoryQuestion m_before;
  static inline bool s_answer = true;
  static inline QList<std::size_t> s_asked;
};

struct StandInCase {
  const char* name;
  QString line;
};

// Each character that gets a stand-in alone in runs and taken in turn with
// letters, all of them mixed, and the stand-ins' own characters as the list
// holds them (no stand-ins, no formats).
QList<StandInCase> standInCases() {
  const auto inTurn = [](QString chars, int n) {
    QString line;
    for (int i = 0; i < n; ++i) line += chars.at(i % chars.size()) + QStringLiteral("a");
    return line;
  };
  const auto inRuns = [](QChar c, int n) {
    return QString(n, c) + QString(n, u'a') + QString(n, c) + QString(n, u'b');
  };
  return {
      {"U+2028 in runs", inRuns(QChar(0x2028), 300)},
      {"U+2029 in runs", inRuns(QChar(0x2029), 300)},
      {"U+FDD0 in runs", inRuns(QChar(0xFDD0), 300)},
      {"U+FDD1 in runs", inRuns(QChar(0xFDD1), 300)},
      {"U+2028 in turn", inTurn(QStringLiteral("\u2028"), 300)},
      {"U+2029 in turn", inTurn(QStringLiteral("\u2029"), 300)},
      {"U+FDD0 in turn", inTurn(QStringLiteral("\uFDD0"), 300)},
      {"U+FDD1 in turn", inTurn(QStringLiteral("\uFDD1"), 300)},
      {"mixed in turn", inTurn(QStringLiteral("\u2028\u2029\uFDD0\uFDD1"), 300)},
      {"mixed without letters", QStringLiteral("\u2028\u2029\uFDD0\uFDD1").repeated(150)},
      {"the stand-ins' own characters", inTurn(QStringLiteral("\u21B5\u00B6\uFFFD"), 300)},
  };
}

// The same text with letters where the field shows stand-ins.
QString withLettersForStandIns(QString text) {
  for (QChar& c : text)
    if (c == QChar(0x2028) || c == QChar(0x2029) || c == QChar(0xFDD0) || c == QChar(0xFDD1))
      c = u'x';
  return text;
}

// The room a field asks for before it takes a list grows with what the
// document will really hold: beside the characters and lines, every fragment
// a stand-in's format splits off, alone or in runs, each character alone
// and mixed. Qt keeps some 32 bytes a fragment in an array that grows by
// doubling: the answer must count at least that.
TEST(ListField, TheRoomAskedForCountsTheFragmentsOfTheStandIns) {
  for (const StandInCase& c : standInCases()) {
    SCOPED_TRACE(c.name);
    const QString list =
        (QStringLiteral("00:00:01:00\t,\t00:00:02:00\t,\t") + c.line + QStringLiteral("\r"))
            .repeated(20);
    const QString letters = withLettersForStandIns(list);
    fw::ListField field;
    const RecordedMemoryQuestion question(true);
    fw::setListFieldText(&field, letters);
    const qsizetype plainFragments = fragmentsOf(field.document());
    fw::setListFieldText(&field, list);
    EXPECT_EQ(firstDifference(fw::listFieldText(&field), list), QString());
    const qsizetype fragments = fragmentsOf(field.document());
    ASSERT_EQ(question.asked().size(), 2);
    const std::size_t plainRoom = question.asked().at(0);
    const std::size_t room = question.asked().at(1);
    EXPECT_GE(room, plainRoom);
    EXPECT_GE(room - plainRoom, std::size_t(fragments - plainFragments) * 40)
        << fragments << " fragments against " << plainFragments;
  }
}

// Without the memory for a list of stand-ins, whatever their kind, the field
// keeps the list it showed and the caller hears std::bad_alloc.
TEST(ListField, AListOfStandInsWithoutMemoryForItLeavesTheListShownBefore) {
  const QString before = QStringLiteral("vorher\u2029\r");
  for (const StandInCase& c : standInCases()) {
    SCOPED_TRACE(c.name);
    fw::ListField field;
    fw::setListFieldText(&field, before);
    const RecordedMemoryQuestion question(false);
    EXPECT_THROW(fw::setListFieldText(&field, c.line + QStringLiteral("\r")), std::bad_alloc);
    EXPECT_EQ(fw::listFieldText(&field), before);
    EXPECT_FALSE(field.document()->isModified());
  }
}

// A list whose stand-ins would take more memory in the field than the
// largest list without any (here 14 million taken in turn with letters,
// several gigabytes in the document) is refused however much memory the
// system offers, before the document is touched: the field keeps its list,
// and the message below the one that memory ran short says why.
TEST(ListField, AListOfMillionsOfStandInsTakenInTurnIsRefusedBeforeTheFieldTakesIt) {
  const QString line = QStringLiteral("\u2029a").repeated(5000) + QStringLiteral("\r");
  const QString list = line.repeated(2800);
  fw::ListField field;
  fw::setListFieldText(&field, QStringLiteral("vorher\r"));
  const RecordedMemoryQuestion question(true);
  try {
    fw::setListFieldText(&field, list);
    ADD_FAILURE() << "the list was taken";
  } catch (const fw::NotEnoughMemory& e) {
    EXPECT_TRUE(e.detail().contains(QLocale().toString(14000000))) << qPrintable(e.detail());
    EXPECT_TRUE(e.detail().contains(QStringLiteral("stand-ins"))) << qPrintable(e.detail());
  }
  EXPECT_TRUE(question.asked().isEmpty());
  EXPECT_EQ(fw::listFieldText(&field), QStringLiteral("vorher\r"));

  // As many of them in runs cost a few fragments a line: the field asks the
  // system for their memory (here answered no, so nothing is built).
  const QString runs =
      (QString(5000, QChar(0x2029)) + QString(5000, u'a') + QStringLiteral("\r")).repeated(2800);
  const RecordedMemoryQuestion noMemory(false);
  EXPECT_THROW(fw::setListFieldText(&field, runs), std::bad_alloc);
  EXPECT_EQ(noMemory.asked().size(), 1);
}

// A paste asks the same question as a list set: without the memory, or when
// the field would take more than it may (millions of stand-ins in turn with
// letters, a line of tens of millions of characters), the message says that
// memory ran short and the field stays as it was.
TEST(ListField, APasteWithoutMemoryForItSaysSoAndChangesNothing) {
  fw::ScriptedDialogs& dialogs = *fw::scriptedDialogs();
  const QString before = QStringLiteral("erste\rzweite\r");
  const QString small = QStringLiteral("\u2029a\u2028b\uFDD0c\uFDD1");
  const QString tooMuch = QStringLiteral("\u2028a").repeated(14'000'000);
  // Qt lays a pasted line out whole, some 40 bytes a character.
  const QString tooLong(30'000'000, u'x');
  struct Paste {
    const char* name;
    const QString& text;
    bool memory;
  };
  for (const Paste& p : {Paste{"no memory", small, false}, Paste{"stand-ins", tooMuch, true},
                         Paste{"one long line", tooLong, true}}) {
    SCOPED_TRACE(p.name);
    fw::ListField field;
    fw::setListFieldText(&field, before);
    field.moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText(p.text);
    const RecordedMemoryQuestion question(p.memory);
    dialogs.expectMessageBox();
    field.paste();
    ASSERT_EQ(dialogs.requests(fw::DialogRequest::Kind::MessageBox).size(), 1);
    EXPECT_EQ(dialogs.requests(fw::DialogRequest::Kind::MessageBox).first().text,
              QStringLiteral("There was not enough memory to finish the last action."));
    EXPECT_EQ(fw::listFieldText(&field), before);
    EXPECT_FALSE(field.document()->isModified());
    dialogs.reset();
  }
  QApplication::clipboard()->clear();
}

}  // namespace
