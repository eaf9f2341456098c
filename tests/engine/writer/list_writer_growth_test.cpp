// The list text grows past the writer's first size estimate without losing
// or reordering anything: lines whose output is far longer than the line as
// read, with a separator of two UTF-16 units.
#include <gtest/gtest.h>

#include <QTimeZone>

#include "engine/writer/list_writer.h"
#include "support/line_kind.h"
#include "support/qstring_print.h"

namespace {

TEST(ListWriterGrowth, LinesLongerThanTheEstimateComeOutWhole) {
  writer::ListInputs in;
  in.clock = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), QTimeZone::utc());
  in.locale = QLocale::c();
  in.separator = 0x1F600;  // a surrogate pair in the text
  const QString longText(200, u'x');
  QString expected;
  const QString sep = QString::fromUcs4(U"\U0001F600");
  for (int i = 0; i < 300; ++i) {
    // "1:0:0:0,1:0:0:1,x": a short line as read whose output is long.
    in.lines.trimmed << QStringLiteral("1:0:0:0,1:0:0:1,x");
    in.lines.kind << support::lineKindOf(in.lines.trimmed.last(), in.sourceRate);
    in.lines.output << QStringLiteral("1:0:0:0,1:0:0:1,x\r");
    in.lines.resultInText << QStringLiteral("00:00:%1:00").arg(i % 60, 2, 10, QChar(u'0'));
    in.lines.resultOutText << QStringLiteral("00:00:01:00");
    in.lines.subtitleText << longText + QString::number(i);
    expected += in.lines.resultInText.last() + sep + u',' + sep + in.lines.resultOutText.last() +
                sep + u',' + sep + in.lines.subtitleText.last() + u'\r';
    // A plain line in between, kept as read.
    in.lines.trimmed << QStringLiteral("// note");
    in.lines.kind << support::lineKindOf(in.lines.trimmed.last(), in.sourceRate);
    in.lines.output << QStringLiteral("// note\r");
    in.lines.resultInText << QString();
    in.lines.resultOutText << QString();
    in.lines.subtitleText << QString();
    expected += QStringLiteral("// note\r");
  }
  in.lastLineIndex = qint32(in.lines.trimmed.size()) - 1;
  const QString list = writer::buildList(in).listText;
  ASSERT_TRUE(list.endsWith(expected));
  EXPECT_EQ(list.size(), writer::buildHeader(in).size() + expected.size());
}

}  // namespace
