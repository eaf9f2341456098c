// The result list's header names the tape offset that was applied, in the
// label the offset field shows, also where two 23.98 labels share a count.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "engine/state/offset_limit.h"
#include "framework/controls.h"
#include "main_window_fixture.h"
#include "support/rate_of.h"
#include "windows/result_window.h"

namespace {

class TapeOffsetHeader : public MainWindowFixture {
 protected:
  static void commitTyped(const char* text) {
    QLineEdit* field = w()->offsetField;
    focus(field);
    field->clear();
    for (const char* c = text; *c; ++c) QTest::keyClick(field, *c);
    QTest::keyClick(field, Qt::Key_Return);
  }
};

// 00:00:41:23 and 00:00:42:00 share one 23.98 count. Typed as the earlier
// label and converted 23.98 to 23.98, the earlier label is added: the header
// says so, added and subtracted alike.
TEST_F(TapeOffsetHeader, At2398NamesTheLabelTypedWhereTwoShareACount) {
  state().settings.sourceRate = rateOf(23.98);
  liststate::setOffsetDayLimit(state());
  loadList(QStringLiteral("// list\r10:00:00:00,10:00:02:00, Hallo"), 23.98);
  w()->applyOffsetBox->click();
  fw::selectRow(w()->targetRatePopup, 0);

  commitTyped("00:00:41:23");
  ASSERT_EQ(w()->offsetField->text(), QStringLiteral("00:00:41:23"));
  w()->convertButton->click();
  EXPECT_EQ(state().lines.resultInText[1], QStringLiteral("10:00:41:23"));
  QString list = ResultWindow::instance(state())->listText();
  EXPECT_TRUE(list.contains(QStringLiteral("A TapeOffset of 00:00:41:23 was added")))
      << list.toStdString();

  state().resultModified = false;  // no result to save
  w()->offsetSignButton->click();
  w()->convertButton->click();
  EXPECT_EQ(state().lines.resultInText[1], QStringLiteral("09:59:18:01"));
  list = ResultWindow::instance(state())->listText();
  EXPECT_TRUE(list.contains(QStringLiteral("A TapeOffset of 00:00:41:23 was subtracted")))
      << list.toStdString();
}

}  // namespace
