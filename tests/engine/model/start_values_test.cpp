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
      {"LastOpenEncoding", [] { return num(LastOpenEncoding); }, "0", "0"},
      {"LastOpenFormat", [] { return num(LastOpenFormat); }, "0", "0"},
      {"LastOpenFrameRate", [] { return num(LastOpenFrameRate); }, "0", "25"},
      {"LastOpenFrameRateIndex", [] { return num(LastOpenFrameRateIndex); }, "0", "2"},
      {"LastConvertFrameRate", [] { return num(LastConvertFrameRate); }, "0", "25"},
      {"LastConvertFrameRateIndex", [] { return num(LastConvertFrameRateIndex); }, "0", "2"},
      {"AppendixName", [] { return AppendixName; }, "", "PAL25"},
      {"showImportSettings", [] { return flag(showImportSettings); }, "false", "true"},
      {"myTrennZeichen", [] { return num(myTrennZeichen); }, "0", "9"},
      {"addOffset", [] { return flag(addOffset); }, "false", "true"},
      {"myModified", [] { return flag(myModified); }, "false", "false"},
      {"maxZeilen", [] { return num(maxZeilen); }, "0", "0"},
      {"myCompleteString", [] { return myCompleteString; }, "", ""},
      {"myDateiName", [] { return myDateiName; }, "", ""},
      {"myAbsPfad", [] { return myAbsPfad; }, "", ""},
      {"myTempDropString", [] { return QString::fromLatin1(myTempDropString); }, "", ""},
      {"myTempDropDateiname", [] { return myTempDropDateiname; }, "", ""},
      {"readTapeOffsetAsFrames", [] { return QString::number(readTapeOffsetAsFrames); }, "0", "0"},
      // Never 0 after start-up: StartUp sets the limit of the start rate 25.
      {"MaxOffsetAsFrames", [] { return QString::number(MaxOffsetAsFrames); }, "0", "2159999"},
      {"readTapeOffsetAsNumString", [] { return num(readTapeOffsetAsNumString); }, "0", "0"},
      {"readTapeOffsetString", [] { return readTapeOffsetString; }, "", ""},
      {"newTapeOffsetString", [] { return newTapeOffsetString; }, "", ""},
      {"ubound(readZeilen)", [] { return num(ubound(readZeilen)); }, "-1", "-1"},
      {"ubound(outZeilen)", [] { return num(ubound(outZeilen)); }, "-1", "-1"},
      {"ubound(readTcIn)", [] { return num(ubound(readTcIn)); }, "-1", "-1"},
      {"ubound(readTcOut)", [] { return num(ubound(readTcOut)); }, "-1", "-1"},
      {"ubound(readSubtitleText)", [] { return num(ubound(readSubtitleText)); }, "-1", "-1"},
      {"ubound(readTCInAsNumString)", [] { return num(ubound(readTCInAsNumString)); }, "-1", "-1"},
      {"ubound(readTCOutAsNumString)", [] { return num(ubound(readTCOutAsNumString)); }, "-1",
       "-1"},
      {"ubound(readTCInAsFrames)", [] { return num(ubound(readTCInAsFrames)); }, "-1", "-1"},
      {"ubound(readTCOutAsFrames)", [] { return num(ubound(readTCOutAsFrames)); }, "-1", "-1"},
      {"ubound(outTCInAsFrames)", [] { return num(ubound(outTCInAsFrames)); }, "-1", "-1"},
      {"ubound(outTCOutAsFrames)", [] { return num(ubound(outTCOutAsFrames)); }, "-1", "-1"},
      {"ubound(outTcIn)", [] { return num(ubound(outTcIn)); }, "-1", "-1"},
      {"ubound(outTcOut)", [] { return num(ubound(outTcOut)); }, "-1", "-1"},
  };
}

// Stands in for the main window: its Open event selects the target-rate row
// LastConvertFrameRateIndex, whose change handler sets the target rate and tag.
struct FakeMainWindow {
  int shown = 0;
  qint32 openRateIndexSeen = -1;
  qint32 convertRateIndexSeen = -1;
  void install() {
    showMainWindowHook = [this] {
      ++shown;
      openRateIndexSeen = LastOpenFrameRateIndex;
      convertRateIndexSeen = LastConvertFrameRateIndex;
      LastConvertFrameRate = rates::FrameRate[LastConvertFrameRateIndex];
      AppendixName = rates::rateTag(LastConvertFrameRateIndex);
    };
  }
  ~FakeMainWindow() { showMainWindowHook = nullptr; }
};

class StartValues : public ::testing::Test {
 protected:
  void SetUp() override { resetToProgramStart(); }
  void TearDown() override { resetToProgramStart(); }
};

TEST_F(StartValues, BeforeAndAfterStartUp) {
  for (const Property& p : properties()) EXPECT_EQ(p.value(), p.atStart) << p.name;

  FakeMainWindow window;
  window.install();
  myModified = false;  // the application's Open event, right before StartUp
  StartUp();
  for (const Property& p : properties()) EXPECT_EQ(p.value(), p.afterStartUp) << p.name;

  // The window opens once, after both indexes hold their start values.
  EXPECT_EQ(window.shown, 1);
  EXPECT_EQ(window.openRateIndexSeen, 2);
  EXPECT_EQ(window.convertRateIndexSeen, 2);
}

TEST_F(StartValues, StartUpEmptiesEveryListArrayButReadZeilen) {
  readZeilen = {"a", "b"};
  for (auto* a : {&outZeilen, &readTcIn, &readTcOut, &readSubtitleText, &outTcIn, &outTcOut})
    *a = {"x"};
  readTCInAsNumString = readTCOutAsNumString = {1, 2};
  readTCInAsFrames = readTCOutAsFrames = outTCInAsFrames = outTCOutAsFrames = {3, 4, 5};

  StartUp();

  EXPECT_EQ(readZeilen, QList<QString>({"a", "b"}));
  for (auto* a : {&outZeilen, &readTcIn, &readTcOut, &readSubtitleText, &outTcIn, &outTcOut})
    EXPECT_EQ(ubound(*a), -1);
  EXPECT_EQ(ubound(readTCInAsNumString), -1);
  EXPECT_EQ(ubound(readTCOutAsNumString), -1);
  for (auto* a : {&readTCInAsFrames, &readTCOutAsFrames, &outTCInAsFrames, &outTCOutAsFrames})
    EXPECT_EQ(ubound(*a), -1);
}

TEST_F(StartValues, StartUpWithoutMainWindowLeavesTargetRateToIt) {
  StartUp();
  EXPECT_EQ(LastConvertFrameRate, 0.0);  // only the target-rate popup writes it
  EXPECT_EQ(AppendixName, "PAL25");
  EXPECT_EQ(MaxOffsetAsFrames, 2159999u);
}

TEST_F(StartValues, SecondRunStartsFromTheSameValues) {
  FakeMainWindow window;
  window.install();
  StartUp();
  LastOpenFrameRate = 59.94;
  LastOpenFrameRateIndex = 6;
  addOffset = false;
  myTrennZeichen = 32;
  AppendixName.clear();
  CalculateMaxOffset();
  resetToProgramStart();
  StartUp();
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
    MaxOffsetAsFrames = 0;
    LastOpenFrameRate = c.rate;
    CalculateMaxOffset();
    EXPECT_EQ(MaxOffsetAsFrames, c.limit) << c.rate;
  }
  // Any other value, even a near one, leaves the limit as it was.
  for (double other : {0.0, 23.976, 29.970000001, -25.0}) {
    MaxOffsetAsFrames = 1234;
    LastOpenFrameRate = other;
    CalculateMaxOffset();
    EXPECT_EQ(MaxOffsetAsFrames, 1234u) << other;
  }
}

}  // namespace
