// A list field shows a line of more than 10,000 characters cut, and still
// gives back the whole list, every character of it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "framework/list_field.h"
#include "qt_print.h"

namespace {

QString blockText(const QPlainTextEdit& field, int block) {
  return field.document()->findBlockByNumber(block).text();
}

TEST(ListFieldCut, AnOverlongLineIsShownCutAndReadWhole) {
  fw::ListField field;
  // Line ends of every kind, a character the field shows as a stand-in
  // within the shown part and one beyond it.
  const QString longLine =
      QStringLiteral("ä\u2029") + QString(15000, u'x') + QStringLiteral("\u2028end");
  fw::setListFieldText(&field,
                       QStringLiteral("kurz\r\n") + longLine + QStringLiteral("\nletzte\r"));

  EXPECT_EQ(field.document()->blockCount(), 4);
  EXPECT_EQ(blockText(field, 0), "kurz");
  EXPECT_EQ(blockText(field, 1).size(), 10001);
  EXPECT_TRUE(blockText(field, 1).endsWith(QStringLiteral("x…")));
  EXPECT_EQ(blockText(field, 2), "letzte");
  EXPECT_EQ(fw::listFieldText(&field), QStringLiteral("kurz\r") + longLine + "\rletzte\r");
  EXPECT_TRUE(field.isReadOnly()) << "a cut cannot be edited";

  // A list without such a line is shown whole, and can be edited again.
  const QString exactly = QString(10000, u'y');
  fw::setListFieldText(&field, exactly + QStringLiteral("\r\u2029"));
  EXPECT_EQ(blockText(field, 0), exactly);
  EXPECT_EQ(fw::listFieldText(&field), exactly + QStringLiteral("\r\u2029"));
  EXPECT_FALSE(field.isReadOnly());
}

TEST(ListFieldCut, CopyingGivesTheWholeLinesNotTheCut) {
  fw::ListField field;
  const QString longLine = QStringLiteral("a\u2029") + QString(12000, u'x') + QStringLiteral("end");
  fw::setListFieldText(&field, QStringLiteral("kurz\r") + longLine + QStringLiteral("\rletzte"));

  field.selectAll();
  field.copy();
  EXPECT_EQ(QApplication::clipboard()->text(),
            QStringLiteral("kurz\n") + longLine + QStringLiteral("\nletzte"));

  // From inside the shown part of the long line to the middle of the next.
  QTextCursor cursor(field.document());
  cursor.setPosition(5 + 2);
  cursor.setPosition(5 + 10001 + 1 + 3, QTextCursor::KeepAnchor);
  field.setTextCursor(cursor);
  field.copy();
  EXPECT_EQ(QApplication::clipboard()->text(), longLine.sliced(2) + QStringLiteral("\nlet"));

  // Within the shown part only: exactly what is shown.
  cursor.setPosition(5);
  cursor.setPosition(5 + 3, QTextCursor::KeepAnchor);
  field.setTextCursor(cursor);
  field.copy();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("a\u2029x"));
}

TEST(ListFieldCut, AReadOnlyFieldStaysReadOnly) {
  fw::ListField field;
  field.setReadOnly(true);
  fw::setListFieldText(&field, QString(20000, u'z'));
  fw::setListFieldText(&field, QStringLiteral("a\rb"));
  EXPECT_TRUE(field.isReadOnly());
  EXPECT_EQ(fw::listFieldText(&field), "a\rb");
}

}  // namespace
