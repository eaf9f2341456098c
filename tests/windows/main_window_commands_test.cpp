// The main window's commands: Convert and Conform on a loaded list, the
// import button, and a file dropped on the list field.
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <cerrno>
#include <cstring>

#include "main_window_fixture.h"
#include "windows/import_dialogs.h"

namespace {

class MainWindowCommands : public MainWindowFixture {
 protected:
  // Each test builds its own fixture, so each test gets a fresh temporary folder, which is removed
  // again when that test ends.
  QTemporaryDir dir;

  // Writes the bytes to a file in the temporary folder and returns its full path. A failed open is
  // only an EXPECT failure, so the path is still returned. The QFile is closed, and so flushed,
  // when it leaves scope, before the caller reads the file.
  QString writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }

  // Drops data on the list field as the toolkit delivers it.
  static void drop(const QList<QUrl>& urls, const QString& text = QString()) {
    QMimeData data;
    data.setUrls(urls);
    if (!text.isEmpty()) data.setText(text);
    // Both events go to the viewport, where a text edit receives its drag events. The enter is
    // sent before the drop so the field sees the order of a real drag; the last test shows that
    // the enter is what makes the read-only field writable.
    QWidget* surface = w()->listField->viewport();
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &enter);
    QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &dropped);
  }
};

TEST_F(MainWindowCommands, ConvertAndConformActOnAOneLineList) {
  MainWindow* win = w();
  // The list has a single line, so its last line index is 0.
  loadList(QStringLiteral("10:00:00:00,10:00:02:00, Hallo"));
  ASSERT_EQ(state().lastLineIndex, 0);
  // The source rate stays at its start value of 25.
  fw::selectRow(win->targetRatePopup, 1);  // 24
  win->convertButton->click();
  ASSERT_EQ(state().lines.resultInText.size(), 1);
  // Convert keeps the clock time: 10:00:00:00 at 25 fps is still 10:00:00:00 at 24 fps.
  EXPECT_EQ(state().lines.resultInText[0], QStringLiteral("10:00:00:00"));
  // Conform keeps the frame count instead: 10 h at 25 fps is 900000 frames, which last 37500 s at
  // 24 fps and show as 10:25:00:00.
  win->conformButton->click();
  EXPECT_EQ(state().lines.resultInText[0],
            QStringLiteral("10:25:00:00"));  // the same frames at 24
}

TEST_F(MainWindowCommands, ConvertAndConformDoNothingWithoutAList) {
  MainWindow* win = w();
  win->convertButton->click();
  win->conformButton->click();
  // With an empty list field neither command writes a result or raises any dialog.
  EXPECT_TRUE(state().lines.resultInText.isEmpty());
  EXPECT_TRUE(dialogs.requests().isEmpty());
}

TEST_F(MainWindowCommands, AReopenedMainWindowShowsTheLoadedListAndConvertsIt) {
  ASSERT_TRUE(dir.isValid());
  state().settings.showImportSettings = false;
  const QString path = writeFile(QStringLiteral("list.stl"), "// c\r\n10:00:00:00,10:00:02:00, a");
  drop({QUrl::fromLocalFile(path)});
  ASSERT_EQ(state().lastLineIndex, 1);
  // Clearing the flag lets closeMain finish without the save prompt.
  state().resultModified = false;
  ASSERT_TRUE(closeMain());

  MainWindow* win = w();
  win->showWindow();
  // The new window shows the list kept in the state, with the CR LF line end now a lone CR.
  EXPECT_EQ(win->listText(), QStringLiteral("// c\r10:00:00:00,10:00:02:00, a"));
  EXPECT_EQ(win->title(), QStringLiteral("list.stl"));
  fw::selectRow(win->targetRatePopup, 4);  // 30
  win->convertButton->click();
  ASSERT_EQ(state().lines.resultInText.size(), 2);
  // 10 h is 36000 s; at 30000/1001 fps that is 1078921.07 frames, floored to 1078921. Counted at
  // 30 NDF, that is 35964 s and 1 frame, shown as 09:59:24:01.
  EXPECT_EQ(state().lines.resultInText[1],
            QStringLiteral("09:59:24:01"));  // floor(36000 s x 30000 / 1001)
}

TEST_F(MainWindowCommands, ImportButtonShowsTheImportSettingsFirst) {
  // The setting is on by default, so the import button opens the import settings dialog.
  ASSERT_TRUE(state().settings.showImportSettings);
  w()->importButton->click();
  EXPECT_TRUE(ImportDialog::isOpen());
}

TEST_F(MainWindowCommands, DroppedFileIsReadRawAndGoesToTheDropDialog) {
  ASSERT_TRUE(dir.isValid());
  // The test checks only that these bytes reach the pending drop unchanged, not how they decode.
  const QByteArray bytes(
      "10:00:00:00,10:00:02:00, Gr\xfc\xdf"
      "e\r\n");
  const QString path = writeFile(QStringLiteral("drop me.stl"), bytes);
  // The first URL is not a local file and the text part is extra. Only the local file is read.
  drop({QUrl(QStringLiteral("https://example.org/a.stl")), QUrl::fromLocalFile(path)},
       QStringLiteral("dragged text"));
  EXPECT_EQ(state().pendingDrop.bytes, bytes);
  EXPECT_EQ(state().pendingDrop.fileName, QStringLiteral("drop me.stl"));
  // The dropped file's folder becomes the list folder. The paths are compared as QDir values so
  // that differences in spelling do not matter.
  EXPECT_EQ(QDir(state().listFolder), QDir(dir.path()));
  EXPECT_TRUE(DropImportDialog::isOpen());
  // The toolkit inserted nothing, and the field is read-only again.
  EXPECT_TRUE(w()->listField->document()->isEmpty());
  EXPECT_TRUE(w()->listField->isReadOnly());
  // A good drop raises no message box.
  EXPECT_TRUE(dialogs.requests().isEmpty());
}

TEST_F(MainWindowCommands, WithoutTheImportSettingsADropLoadsAtOnce) {
  ASSERT_TRUE(dir.isValid());
  // With the import settings turned off, the drop loads the file itself instead of opening the
  // drop dialog.
  state().settings.showImportSettings = false;
  const QString path = writeFile(QStringLiteral("list.stl"), "// c\r\n10:00:00:00,10:00:02:00, a");
  drop({QUrl::fromLocalFile(path)});
  EXPECT_FALSE(DropImportDialog::isOpen());
  // The title is the bare file name, with no folder.
  EXPECT_EQ(w()->title(), QStringLiteral("list.stl"));
  EXPECT_EQ(state().listFileName, QStringLiteral("list.stl"));
  EXPECT_EQ(state().lastLineIndex, 1);
  EXPECT_EQ(w()->listText(), QStringLiteral("// c\r10:00:00:00,10:00:02:00, a"));
  EXPECT_TRUE(w()->listField->isReadOnly());
}

TEST_F(MainWindowCommands, ADropThatReadsNothingLoadsNothing) {
  ASSERT_TRUE(dir.isValid());
  const QString good = writeFile(QStringLiteral("good.stl"), "00:00:01:00,00:00:02:00, a\r");
  drop({QUrl::fromLocalFile(good)});
  ASSERT_TRUE(DropImportDialog::isOpen());
  // closeWindow only schedules the deletion. Flushing the DeferredDelete events removes the dialog
  // before the check.
  DropImportDialog::ifOpen()->closeWindow();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(DropImportDialog::isOpen());
  // Taken after the good drop, so any later change can only come from a failing drop.
  const QString previousFolder = state().listFolder;

  const QString missing = dir.filePath(QStringLiteral("gone.stl"));
  const QString folder = dir.filePath(QStringLiteral("folder"));
  ASSERT_TRUE(QDir().mkpath(folder));
  // Each says why below the message; a missing file is not called a bad one.
  const struct {
    QString path, text, reason;
  } cases[] = {
      {folder, QStringLiteral("Die ausgewählte Datei ist keine Textdatei."),
       QStringLiteral("It is a folder, not a file.")},
      {missing, QStringLiteral("Die ausgewählte Datei wurde nicht gefunden."),
       QString::fromLocal8Bit(std::strerror(ENOENT))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    // Tells the dialog stub to expect one message box for this drop.
    dialogs.expectMessageBox();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(c.path)});
    // Calls the drop handler directly, with no drag events.
    w()->listDropped(&data);
    const auto boxes = dialogs.requests(fw::DialogRequest::Kind::MessageBox);
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_EQ(boxes.last().text, c.text);
    // The explanation is the path, a newline, then the reason. For a missing file, the reason is
    // the system text for ENOENT.
    EXPECT_EQ(boxes.last().explanation, c.path + u'\n' + c.reason);
    // Nothing of the earlier drop is pending, and nothing was loaded.
    EXPECT_TRUE(state().pendingDrop.bytes.isEmpty());
    EXPECT_TRUE(state().pendingDrop.fileName.isEmpty());
    EXPECT_EQ(state().listFolder, previousFolder);
    EXPECT_FALSE(DropImportDialog::isOpen());
    EXPECT_TRUE(w()->listField->isReadOnly());
  }

  // A drag that carries no local file.
  dialogs.expectMessageBox();
  QMimeData web;
  // This drag carries only a non-local URL, so there is no file to read and no dialog opens.
  web.setUrls({QUrl(QStringLiteral("https://example.org/list.stl"))});
  w()->listDropped(&web);
  EXPECT_FALSE(DropImportDialog::isOpen());
}

TEST_F(MainWindowCommands, DraggingMakesTheFieldWritableOnlyWhileOverIt) {
  ASSERT_TRUE(dir.isValid());
  const QString path = writeFile(QStringLiteral("a.txt"), "x");
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(path)});
  QWidget* surface = w()->listField->viewport();
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(surface, &enter);
  // The field accepts the drag of a local file and becomes writable for it.
  EXPECT_TRUE(enter.isAccepted());
  EXPECT_FALSE(w()->listField->isReadOnly());
  QDragLeaveEvent leave;
  QApplication::sendEvent(surface, &leave);
  // Leaving without a drop makes the field read-only again.
  EXPECT_TRUE(w()->listField->isReadOnly());
}

}  // namespace
