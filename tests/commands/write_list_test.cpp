// The write command: the new list from a list state and the header inputs
// the window gives.
#include "commands/write_list.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include "engine/state/list_state.h"
#include "support/loaded_list.h"
#include "support/qstring_print.h"
#include "support/rate_of.h"

namespace {

// A converted list of a comment and one subtitle line, its result timecodes
// set, read with two characters not valid in its encoding.
ListState convertedList() {
  ListState state;
  testsupport::loadList(state, {"// my list", "10:00:00:00\t,\t10:00:01:00\t,\tHallo"}, 25.0);
  state.lines.output.append(QStringLiteral("// my list\r"));
  state.lines.output.append(QStringLiteral("10:00:00:00\t,\t10:00:01:00\t,\tHallo\r"));
  state.lines.subtitleText.append(QString());
  state.lines.subtitleText.append(QStringLiteral("Hallo"));
  state.lines.resultInText.set(1, QStringLiteral("09:59:56;12"));
  state.lines.resultOutText.set(1, QStringLiteral("09:59:57;12"));
  state.settings.targetRate = rateOf(29.97);
  state.settings.targetRateTag = QStringLiteral("NTSC2997");
  state.settings.separator = 32;
  state.settings.addOffset = true;
  state.listFileName = QStringLiteral("film.stl");
  state.loadedListReport.encodingName = QStringLiteral("UTF-8");
  state.loadedListReport.invalid = 2;
  return state;
}

TEST(WriteNewList, TheHeaderTakesTheInputsGivenAndTheLinesComeFromTheState) {
  const ListState state = convertedList();
  commands::NewListHeader header;
  header.opening = writer::kConformedFrom;
  header.offsetApplied = true;
  header.offsetText = QStringLiteral("01:00:00:00");
  header.clock = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), QTimeZone::utc());
  header.locale = QLocale::c();
  header.sourceRateWords = QStringLiteral("Alt: ");
  header.targetRateWords = QStringLiteral(" | Neu: ");
  int yields = 0;

  const writer::ListResult result = commands::writeNewList(state, header, [&yields] { ++yields; });

  const QStringList lines = result.listText.split(u'\r');
  ASSERT_EQ(lines.size(), 11);
  EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" / Tuesday, 5 March 2024 14:07:09 UTC")));
  EXPECT_TRUE(lines[0].contains(QStringLiteral(" - 2024 ")));
  EXPECT_EQ(lines[1], QStringLiteral("// Conformed from: 'film.stl'"));
  EXPECT_EQ(lines[3], QStringLiteral("// New Framerate: 29.97 DF; (drop Frame)"));
  EXPECT_EQ(lines[4], QStringLiteral("// A TapeOffset of 01:00:00:00 was added to all TC's. "
                                     "TapeOffset based on original framerate."));
  EXPECT_EQ(lines[8], QStringLiteral("// my list"));
  EXPECT_EQ(lines[9], QStringLiteral("09:59:56;12 , 09:59:57;12 , Hallo"));
  EXPECT_EQ(lines[10], QString());
  EXPECT_EQ(result.title, QStringLiteral("film-NTSC2997.stl"));
  EXPECT_EQ(result.statusLine, QStringLiteral("Alt: 25 | Neu: 29.97 | Not valid UTF-8: 2"));
  EXPECT_EQ(yields, 2);
  // The state is read, never written.
  EXPECT_EQ(state.lines.output.size(), 2);

  // Without the offset the header has no offset lines.
  header.offsetApplied = false;
  EXPECT_EQ(commands::writeNewList(state, header).listText.split(u'\r').size(), 9);
}

}  // namespace
