// The source rate changed by an import-settings dialog, whatever comes after:
// the loaded list is counted at the rate in force, a typed offset keeps its
// timecode, and Convert writes what the user sees.
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "acceptance_fixture.h"

namespace {

// A list made at 25 with a subtitle at ten hours; at 50 the same labels.
const QByteArray kList =
    "// made at 25\n"
    "10:00:00:00\t,\t10:00:02:00\t,\tHello\n";
const QByteArray kTaggedList =
    "$TapeOffset = 01:00:00:00\n"
    "10:00:00:00\t,\t10:00:02:00\t,\tHello\n";

}  // namespace

class SourceRate : public AcceptanceFixture {
 protected:
  QString writeList(const QString& name, const QByteArray& bytes) {
    const QString path = inFolder(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  // Preferences: the source rate chosen and confirmed.
  static void preferencesRate(Rate rate) {
    choose("FileMenu", "FilePreferences");
    ImportSettings* settings = ImportSettings::ifOpen();
    ASSERT_NE(settings, nullptr);
    fw::selectRow(settings->sourceRatePopup, rate);
    settings->okButton->click();
    ASSERT_FALSE(ImportSettings::isOpen());
  }

  // The settings dialog of File > Import (or of the import button) with the
  // rate chosen, Import pressed and the open dialog answered with `path`
  // (empty: cancelled), then the message that the file cannot be read
  // when `unreadable`.
  static void importAnswering(Rate rate, const QString& path, bool byButton = false,
                              bool unreadable = false) {
    if (byButton)
      mainWindow()->importButton->click();
    else
      choose("FileMenu", "FileImport");
    ImportDialog* settings = ImportDialog::ifOpen();
    ASSERT_NE(settings, nullptr);
    fw::selectRow(settings->sourceRatePopup, rate);
    dialogs().answerOpenFile(path);
    if (unreadable) dialogs().expectMessageBox();
    settings->okButton->click();
    ASSERT_FALSE(ImportDialog::isOpen());
  }

  // Types an offset into the field and presses Return, the box ticked.
  static void typeOffset(const QString& text) {
    MainWindow* w = mainWindow();
    if (!w->applyOffsetBox->isChecked()) w->applyOffsetBox->click();
    w->offsetField->setFocus();
    w->offsetField->selectAll();
    QTest::keyClicks(w->offsetField, text);
    QTest::keyClick(w->offsetField, Qt::Key_Return);
  }

  // Convert to `target`; the result window's list.
  static QString convertTo(Rate target) {
    chooseTarget(target);
    mainWindow()->convertButton->click();
    EXPECT_TRUE(ResultWindow::isOpen());
    return ResultWindow::isOpen() ? ResultWindow::ifOpen()->listText() : QString();
  }
};

TEST_F(SourceRate, ANewRateWithNoNewListCountsTheLoadedListAtIt) {
  struct Road {
    const char* name;
    std::function<void()> toFifty;
  };
  const Road roads[] = {
      {"File > Import, open cancelled", [] { importAnswering(R50, QString()); }},
      {"import button, open cancelled", [] { importAnswering(R50, QString(), true); }},
      {"File > Import, a folder chosen",
       [this] { importAnswering(R50, folder.path(), false, true); }},
      {"Preferences", [] { preferencesRate(R50); }},
  };
  app->start();
  const QString path = writeList(QStringLiteral("at 25.stl"), kList);
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    importFile(path, UTF8, R25);
    ASSERT_EQ(mainWindow()->title(), QStringLiteral("at 25.stl"));
    road.toFifty();
    EXPECT_EQ(mainWindow()->sourceRateField->text(), QStringLiteral("50"));
    EXPECT_EQ(mainWindow()->title(), QStringLiteral("at 25.stl"));

    // Ten hours at 50 are ten hours at 25, never five.
    const QString result = convertTo(R25);
    EXPECT_TRUE(result.contains(QStringLiteral("// Original Framerate: 50 NDF")));
    EXPECT_TRUE(result.contains(QStringLiteral("\r10:00:00:00\t,\t10:00:02:00\t,\tHello\r")))
        << result.toStdString();
    // The result closes without a prompt, for the next import.
    state().resultModified = false;
    ResultWindow::closeIfOpen();
  }
}

TEST_F(SourceRate, ATypedOffsetOutlivesTheTagWhenTheListIsCountedAgain) {
  struct Road {
    const char* name;
    std::function<void()> toFifty;
  };
  const Road roads[] = {
      {"Preferences", [] { preferencesRate(R50); }},
      {"File > Import, open cancelled", [] { importAnswering(R50, QString()); }},
  };
  app->start();
  const QString path = writeList(QStringLiteral("tagged.stl"), kTaggedList);
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    importFile(path, UTF8, R25);
    ASSERT_EQ(mainWindow()->offsetField->text(), QStringLiteral("01:00:00:00"));  // the tag's
    typeOffset(QStringLiteral("00:00:10:00"));
    ASSERT_EQ(mainWindow()->offsetFramesLabel->text(), QStringLiteral("= 250 Frames"));

    road.toFifty();
    EXPECT_EQ(mainWindow()->offsetField->text(), QStringLiteral("00:00:10:00"));
    EXPECT_EQ(mainWindow()->offsetRateLabel->text(), QStringLiteral("@ 50 fps"));
    EXPECT_EQ(mainWindow()->offsetFramesLabel->text(), QStringLiteral("= 500 Frames"));

    const QString result = convertTo(R50);
    EXPECT_TRUE(result.contains(QStringLiteral("// A TapeOffset of 00:00:10:00 was added")));
    EXPECT_TRUE(result.contains(QStringLiteral("\r10:00:10:00\t,\t10:00:12:00\t,\tHello\r")))
        << result.toStdString();
    state().resultModified = false;
    ResultWindow::closeIfOpen();
    mainWindow()->applyOffsetBox->click();  // unticked for the next road
  }
}

TEST_F(SourceRate, ATypedOffsetKeepsItsTimecodeWhileTheMainWindowIsClosed) {
  app->start();
  const QString path = writeList(QStringLiteral("at 25.stl"), kList);
  importFile(path, UTF8, R25);
  typeOffset(QStringLiteral("00:00:10:00"));
  ASSERT_EQ(state().offset.storedFrames, 250u);
  mainWindow()->close();
  ASSERT_FALSE(MainWindow::isOpen());

  preferencesRate(R50);
  // Counting the loaded list again did not bring the main window back.
  EXPECT_FALSE(MainWindow::isOpen());

  // The import brings the main window back with the offset as typed.
  importFile(path, UTF8, R50);
  MainWindow* w = mainWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->offsetField->text(), QStringLiteral("00:00:10:00"));
  w->applyOffsetBox->click();
  const QString result = convertTo(R50);
  EXPECT_TRUE(result.contains(QStringLiteral("// A TapeOffset of 00:00:10:00 was added")));
  EXPECT_TRUE(result.contains(QStringLiteral("\r10:00:10:00\t,\t10:00:12:00\t,\tHello\r")))
      << result.toStdString();
}

TEST_F(SourceRate, ATypedOffsetKeepsItsTimecodeAsWithTheMainWindowOpen) {
  struct Case {
    Rate from, to;
    const char* typed;
    const char* shown;  // at the new rate
  };
  const Case cases[] = {
      {R25, R50, "00:00:10:00", "00:00:10:00"},
      {R2398, R2997, "01:00:00:00", "01:00:00;00"},
      {R2997, R24, "00:10:00;00", "00:10:00:00"},
      {R30, R2398, "23:59:59:29", "23:59:59:23"},  // frames held to the new rate's last
      {R60, R25, "00:00:01:59", "00:00:01:24"},
  };
  app->start();
  for (const Case& c : cases) {
    std::uint64_t storedWithWindowOpen = 0;
    for (const bool closed : {false, true}) {
      SCOPED_TRACE(std::string(c.typed) + (closed ? ", main window closed" : ", open"));
      preferencesRate(c.from);
      typeOffset(QString::fromLatin1(c.typed));
      mainWindow()->applyOffsetBox->click();  // unticked, as closing leaves it
      if (closed) mainWindow()->close();

      preferencesRate(c.to);
      importAnswering(c.to, QString());  // cancelled: the main window is shown
      ASSERT_NE(mainWindow(), nullptr);
      EXPECT_EQ(mainWindow()->offsetField->text(), QString::fromLatin1(c.shown));
      if (closed)
        EXPECT_EQ(state().offset.storedFrames, storedWithWindowOpen);
      else
        storedWithWindowOpen = state().offset.storedFrames;
    }
  }
}
