// A list field shows a line of more than 10,000 characters cut, and still
// gives back the whole list, every character of it.
#include <gtest/gtest.h>

#include <QTextBlock>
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

TEST(ListFieldCut, AReadOnlyFieldStaysReadOnly) {
  fw::ListField field;
  field.setReadOnly(true);
  fw::setListFieldText(&field, QString(20000, u'z'));
  fw::setListFieldText(&field, QStringLiteral("a\rb"));
  EXPECT_TRUE(field.isReadOnly());
  EXPECT_EQ(fw::listFieldText(&field), "a\rb");
}

}  // namespace
