// The main window's list shows what was loaded and cannot be typed into:
// Convert works on the list as read, so text typed there would be lost.
#include "acceptance_fixture.h"
#include "engine/state/start_values.h"

class MainListReadOnly : public AcceptanceFixture {};

TEST_F(MainListReadOnly, StaysReadOnlyAfterADroppedListWithAnOverlongLine) {
  const QString longPath = inFolder(QStringLiteral("lang.stl"));
  const QString shortPath = inFolder(QStringLiteral("kurz.stl"));
  for (const auto& [path, bytes] :
       {std::pair{longPath, "10:00:00:00,10:00:02:00, " + QByteArray(20000, 'x') + "\n"},
        std::pair{shortPath, QByteArray("01:00:00:00,01:00:01:00, kurz\n")}}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  app->start();
  state().settings.showImportSettings = false;  // a drop loads at once

  // Shown cut, and loaded while the drop was still over the field.
  dropOnList(longPath);
  ASSERT_EQ(state().listFileName, QStringLiteral("lang.stl"));
  EXPECT_TRUE(mainWindow()->listField->isReadOnly());

  for (const bool drop : {true, false}) {
    SCOPED_TRACE(drop ? "dropped" : "imported");
    if (drop)
      dropOnList(shortPath);
    else
      importFile(shortPath, UTF8, R25);
    ASSERT_EQ(state().listFileName, QStringLiteral("kurz.stl"));
    EXPECT_TRUE(mainWindow()->listField->isReadOnly());
    dropOnList(longPath);
  }
}
