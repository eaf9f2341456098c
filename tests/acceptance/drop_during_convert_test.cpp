// A list dropped on the main window while a conversion or a conform lets the
// windows paint is loaded after it, never into the list it works on.
#include <QTimer>
#include <algorithm>

#include "acceptance_fixture.h"
#include "engine/state/start_values.h"
#include "framework/yield.h"

class DropDuringConvert : public AcceptanceFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(DropDuringConvert, TheResultIsTheListConvertedAndTheDroppedListComesAfter) {
  const bool conform = GetParam();
  QByteArray longList;
  for (int i = 0; i < 100000; ++i) longList += "10:00:00:00,10:00:02:00, lang\n";
  const QString longPath = inFolder(QStringLiteral("lang.stl"));
  const QString shortPath = inFolder(QStringLiteral("kurz.stl"));
  for (const auto& [path, bytes] :
       {std::pair{longPath, longList},
        std::pair{shortPath, QByteArray("01:00:00:00,01:00:01:00, kurz\n")}}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  app->start();
  importFile(longPath, UTF8, R25);
  ASSERT_EQ(state().lastLineIndex, 99999);
  state().settings.showImportSettings = false;  // a drop loads at once
  chooseTarget(R50);

  // The file arrives while the conversion lets events run.
  bool duringConvert = false;
  QTimer::singleShot(0, qApp, [&] {
    duringConvert = fw::insideYieldPoint();
    dropOnList(shortPath);
  });
  (conform ? mainWindow()->conformButton : mainWindow()->convertButton)->click();
  ASSERT_TRUE(duringConvert);

  // The result is the long list, every line of it converted.
  ASSERT_TRUE(ResultWindow::isOpen());
  const QStringList result = ResultWindow::ifOpen()->listText().split(u'\r');
  EXPECT_TRUE(result[1].endsWith(QStringLiteral("'lang.stl'"))) << result[1].toStdString();
  EXPECT_EQ(std::count_if(
                result.begin(), result.end(),
                [](const QString& line) { return line.endsWith(QStringLiteral("0\t,\tlang")); }),
            100000);
  EXPECT_FALSE(ResultWindow::ifOpen()->listText().contains(QStringLiteral("kurz")));

  // Then the dropped list is loaded.
  for (int i = 0; i < 10 && state().listFileName != QStringLiteral("kurz.stl"); ++i)
    QCoreApplication::processEvents();
  EXPECT_EQ(state().listFileName, QStringLiteral("kurz.stl"));
  EXPECT_EQ(state().lastLineIndex, 0);  // one line
  EXPECT_EQ(state().lines.subtitleText.value(0), QStringLiteral("kurz"));
}

INSTANTIATE_TEST_SUITE_P(Operations, DropDuringConvert, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Conform" : "Convert"; });
