// Program-start values, StartUp and the 24-hour limit of the tape offset.
#include <gtest/gtest.h>

#include <functional>

#include "engine/model/module1.h"
#include "engine/model/offset_limit.h"
#include "engine/model/rates.h"

namespace {

using namespace Module1;

struct Property {
  const char* name;
  std::function<QString()> value;
  QString atStart;
  QString afterStartUp;
};

QString num(double v) { return QString::number(v, 'g', 17); }
QString flag(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }

std::vector<Property> properties() {
  return {
      {"listState().settings.encoding", [] { return num(listState().settings.encoding); }, "0",
       "0"},
      {"listState().settings.listFormat", [] { return num(listState().settings.listFormat); }, "0",
       "0"},
      {"listState().settings.sourceRate", [] { return num(listState().settings.sourceRate); }, "0",
       "25"},
      {"listState().settings.sourceRateIndex",
       [] { return num(listState().settings.sourceRateIndex); }, "0", "2"},
      {"listState().settings.targetRate", [] { return num(listState().settings.targetRate); }, "0",
       "25"},
      {"listState().settings.targetRateIndex",
       [] { return num(listState().settings.targetRateIndex); }, "0", "2"},
      {"listState().settings.targetRateTag", [] { return listState().settings.targetRateTag; }, "",
       "PAL25"},
      {"listState().settings.showImportSettings",
       [] { return flag(listState().settings.showImportSettings); }, "false", "true"},
      {"listState().settings.separator", [] { return num(listState().settings.separator); }, "0",
       "9"},
      {"listState().settings.addOffset", [] { return flag(listState().settings.addOffset); },
       "false", "true"},
      {"listState().resultModified", [] { return flag(listState().resultModified); }, "false",
       "false"},
      {"listState().lastLineIndex", [] { return num(listState().lastLineIndex); }, "0", "0"},
      {"listState().listText", [] { return listState().listText; }, "", ""},
      {"listState().listFileName", [] { return listState().listFileName; }, "", ""},
      {"listState().listFolder", [] { return listState().listFolder; }, "", ""},
      {"listState().pendingDrop.bytes",
       [] { return QString::fromLatin1(listState().pendingDrop.bytes); }, "", ""},
      {"listState().pendingDrop.fileName", [] { return listState().pendingDrop.fileName; }, "", ""},
      {"listState().offset.storedFrames",
       [] { return QString::number(listState().offset.storedFrames); }, "0", "0"},
      // Never 0 after start-up: StartUp sets the limit of the start rate 25.
      {"listState().offset.dayLimit", [] { return QString::number(listState().offset.dayLimit); },
       "0", "2159999"},
      {"listState().offset.labelNumber", [] { return num(listState().offset.labelNumber); }, "0",
       "0"},
      {"listState().offset.shownText", [] { return listState().offset.shownText; }, "", ""},
      {"listState().offset.committedText", [] { return listState().offset.committedText; }, "", ""},
      {"ubound(listState().lines.trimmed)", [] { return num(ubound(listState().lines.trimmed)); },
       "-1", "-1"},
      {"ubound(listState().lines.output)", [] { return num(ubound(listState().lines.output)); },
       "-1", "-1"},
      {"ubound(listState().lines.subtitleText)",
       [] { return num(ubound(listState().lines.subtitleText)); }, "-1", "-1"},
      {"ubound(listState().lines.inLabelNumber)",
       [] { return num(ubound(listState().lines.inLabelNumber)); }, "-1", "-1"},
      {"ubound(listState().lines.outLabelNumber)",
       [] { return num(ubound(listState().lines.outLabelNumber)); }, "-1", "-1"},
      {"ubound(listState().lines.inCount)", [] { return num(ubound(listState().lines.inCount)); },
       "-1", "-1"},
      {"ubound(listState().lines.outCount)", [] { return num(ubound(listState().lines.outCount)); },
       "-1", "-1"},
      {"ubound(listState().lines.resultInCount)",
       [] { return num(ubound(listState().lines.resultInCount)); }, "-1", "-1"},
      {"ubound(listState().lines.resultOutCount)",
       [] { return num(ubound(listState().lines.resultOutCount)); }, "-1", "-1"},
      {"ubound(listState().lines.resultInText)",
       [] { return num(ubound(listState().lines.resultInText)); }, "-1", "-1"},
      {"ubound(listState().lines.resultOutText)",
       [] { return num(ubound(listState().lines.resultOutText)); }, "-1", "-1"},
  };
}

// Stands in for the main window: its Open event selects the target-rate row
// settings.targetRateIndex, whose change handler sets the target rate and tag.
struct FakeMainWindow {
  int shown = 0;
  qint32 openRateIndexSeen = -1;
  qint32 convertRateIndexSeen = -1;
  void install() {
    showMainWindowHook = [this](ListState&) {
      ++shown;
      openRateIndexSeen = listState().settings.sourceRateIndex;
      convertRateIndexSeen = listState().settings.targetRateIndex;
      listState().settings.targetRate = rates::FrameRate[listState().settings.targetRateIndex];
      listState().settings.targetRateTag = rates::rateTag(listState().settings.targetRateIndex);
    };
  }
  ~FakeMainWindow() { showMainWindowHook = nullptr; }
};

class StartValues : public ::testing::Test {
 protected:
  void SetUp() override { listState().reset(); }
  void TearDown() override { listState().reset(); }
};

TEST_F(StartValues, BeforeAndAfterStartUp) {
  for (const Property& p : properties()) EXPECT_EQ(p.value(), p.atStart) << p.name;

  FakeMainWindow window;
  window.install();
  listState().resultModified = false;  // the application's Open event, right before StartUp
  StartUp(listState());
  for (const Property& p : properties()) EXPECT_EQ(p.value(), p.afterStartUp) << p.name;

  // The window opens once, after both indexes hold their start values.
  EXPECT_EQ(window.shown, 1);
  EXPECT_EQ(window.openRateIndexSeen, 2);
  EXPECT_EQ(window.convertRateIndexSeen, 2);
}

TEST_F(StartValues, StartUpEmptiesEveryLine) {
  listState().lines.trimmed = {"a", "b"};
  for (auto* a : {&listState().lines.output, &listState().lines.subtitleText,
                  &listState().lines.resultInText, &listState().lines.resultOutText})
    *a = {"x"};
  listState().lines.inLabelNumber = listState().lines.outLabelNumber = {1, 2};
  listState().lines.inCount = listState().lines.outCount = listState().lines.resultInCount =
      listState().lines.resultOutCount = {3, 4, 5};

  StartUp(listState());

  EXPECT_EQ(ubound(listState().lines.trimmed), -1);
  for (auto* a : {&listState().lines.output, &listState().lines.subtitleText,
                  &listState().lines.resultInText, &listState().lines.resultOutText})
    EXPECT_EQ(ubound(*a), -1);
  EXPECT_EQ(ubound(listState().lines.inLabelNumber), -1);
  EXPECT_EQ(ubound(listState().lines.outLabelNumber), -1);
  for (auto* a : {&listState().lines.inCount, &listState().lines.outCount,
                  &listState().lines.resultInCount, &listState().lines.resultOutCount})
    EXPECT_EQ(ubound(*a), -1);
}

TEST_F(StartValues, StartUpWithoutMainWindowLeavesTargetRateToIt) {
  StartUp(listState());
  EXPECT_EQ(listState().settings.targetRate, 0.0);  // only the target-rate popup writes it
  EXPECT_EQ(listState().settings.targetRateTag, "PAL25");
  EXPECT_EQ(listState().offset.dayLimit, 2159999u);
}

TEST_F(StartValues, SecondRunStartsFromTheSameValues) {
  FakeMainWindow window;
  window.install();
  StartUp(listState());
  listState().settings.sourceRate = 59.94;
  listState().settings.sourceRateIndex = 6;
  listState().settings.addOffset = false;
  listState().settings.separator = 32;
  listState().settings.targetRateTag.clear();
  CalculateMaxOffset(listState());
  listState().reset();
  StartUp(listState());
  for (const Property& p : properties()) EXPECT_EQ(p.value(), p.afterStartUp) << p.name;
}

TEST_F(StartValues, RedimKeepsElementsAndMinusOneEmpties) {
  QList<std::uint64_t> a;
  redim(a, 2);
  EXPECT_EQ(a, QList<std::uint64_t>({0, 0, 0}));
  a[1] = 7;
  redim(a, 4);
  EXPECT_EQ(a, QList<std::uint64_t>({0, 7, 0, 0, 0}));
  redim(a, -1);
  EXPECT_EQ(ubound(a), -1);
}

TEST_F(StartValues, CalculateMaxOffsetByExactRate) {
  const struct {
    double rate;
    std::uint64_t limit;
  } cases[] = {{23.98, 2071525}, {24.0, 2073599}, {25.0, 2159999},  {29.97, 2589407},
               {30.0, 2591999},  {50.0, 4319999}, {59.94, 5178815}, {60.0, 5183999}};
  for (const auto& c : cases) {
    listState().offset.dayLimit = 0;
    listState().settings.sourceRate = c.rate;
    CalculateMaxOffset(listState());
    EXPECT_EQ(listState().offset.dayLimit, c.limit) << c.rate;
  }
  // Any other value, even a near one, leaves the limit as it was.
  for (double other : {0.0, 23.976, 29.970000001, -25.0}) {
    listState().offset.dayLimit = 1234;
    listState().settings.sourceRate = other;
    CalculateMaxOffset(listState());
    EXPECT_EQ(listState().offset.dayLimit, 1234u) << other;
  }
}

}  // namespace
