// Saving the result window's list through the save dialog.
#include "writer/save_list.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "engine/model/module1.h"
#include "framework/scripted_dialogs.h"
#include "mainwindow/window1.h"
#include "support/qstring_print.h"
#include "ui/text_constants.h"
#include "writer/result_window.h"

using fw::DialogRequest;

namespace {

QByteArray bytes(std::initializer_list<int> values) {
  QByteArray b;
  for (int v : values) b.append(static_cast<char>(v));
  return b;
}

QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeBytes(const QString& path, const QByteArray& data) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(data), data.size());
}

class SaveListTest : public testing::Test {
 protected:
  void SetUp() override {
    Module1::resetToProgramStart();
    ASSERT_TRUE(dir.isValid());
  }
  void TearDown() override { Module1::resetToProgramStart(); }

  fw::ScriptedDialogs& dialogs() { return *fw::scriptedDialogs(); }
  QString path(const QString& name) const { return dir.filePath(name); }

  // A result window holding text, titled as after a conversion to 25 fps.
  Window3* resultWindow(const QString& text) {
    Window3* w = Window3::instance();
    w->setListText(text);
    w->setTitle(QStringLiteral("Untitled-PAL25.stl"));
    return w;
  }

  QTemporaryDir dir;
};

TEST_F(SaveListTest, BytesOfEveryEncodingWithMixedLineEnds) {
  // "é" and "€" show the encoding; CR, LF and CR LF each end one line.
  const QString text = QStringLiteral("// é\ra€\nb\r\nc\r");
  const QByteArray utf8 = bytes({0xEF, 0xBB, 0xBF, '/', '/',  ' ', 0xC3, 0xA9, '\n', 'a', 0xE2,
                                 0x82, 0xAC, '\n', 'b', '\n', 'c', '\n', 'x',  '\n', 'y', '\n'});
  struct Case {
    int encoding;
    QByteArray expected;
  };
  const QList<Case> cases = {
      // MacRoman without a mark: é is 0x8E, € is 0xDB.
      {0, bytes({'/', '/', ' ', 0x8E, '\n', 'a', 0xDB, '\n', 'b', '\n', 'c', '\n', 'x', '\n', 'y',
                 '\n'})},
      {1, utf8},
      // UTF-16 big-endian after FE FF.
      {2,
       bytes({0xFE, 0xFF, 0, '/',  0, '/', 0, ' ',  0, 0xE9, 0, '\n', 0, 'a', 0x20, 0xAC, 0, '\n',
              0,    'b',  0, '\n', 0, 'c', 0, '\n', 0, 'x',  0, '\n', 0, 'y', 0,    '\n'})},
      // The Latin 1 encodings and anything else: UTF-8 after the mark.
      {3, utf8},
      {4, utf8},
      {5, utf8},
      {6, utf8},
      {-1, utf8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.encoding);
    Module1::LastOpenEncoding = c.encoding;
    Window3* w = resultWindow(text);
    // A pasted CR LF is one line end too.
    w->EditField1->moveCursor(QTextCursor::End);
    w->EditField1->insertPlainText(QStringLiteral("x\r\ny\n"));
    const QString file = path(QStringLiteral("enc%1.stl").arg(c.encoding));
    dialogs().answerSaveFile(file);
    Module1::bSaveAsDialog();
    EXPECT_EQ(fileBytes(file), c.expected);
    EXPECT_FALSE(Module1::myModified);
    EXPECT_FALSE(w->modifiedMark());
    EXPECT_EQ(w->title(), QStringLiteral("enc%1.stl").arg(c.encoding));
  }
  EXPECT_TRUE(dialogs().requests(DialogRequest::Kind::Beep).isEmpty());
}

// A character typed into the result that MacRoman lacks is not lost to "?":
// the list is saved as UTF-8 after its mark instead.
TEST_F(SaveListTest, MacRomanListWithACharacterItLacksIsSavedWholeAsUtf8) {
  Module1::LastOpenEncoding = 0;
  Window3* w = resultWindow(QStringLiteral("// Grüße\r"));
  w->EditField1->moveCursor(QTextCursor::End);
  w->EditField1->insertPlainText(QStringLiteral("Łódź"));
  const QString file = path(QStringLiteral("lodz.stl"));
  dialogs().answerSaveFile(file);
  Module1::bSaveAsDialog();
  EXPECT_EQ(fileBytes(file), bytes({0xEF, 0xBB, 0xBF}) + QStringLiteral("// Grüße\nŁódź").toUtf8());
  EXPECT_FALSE(Module1::myModified);
  EXPECT_EQ(Module1::LastOpenEncoding, 0);  // the choice itself stays
}

TEST_F(SaveListTest, DialogSuggestsTheTitleAndStartsInTheListsFolder) {
  Module1::myAbsPfad = dir.path();
  Window3* w = resultWindow(QStringLiteral("a\r"));
  dialogs().answerSaveFile(path(QStringLiteral("first.stl")));
  dialogs().answerSaveFile(path(QStringLiteral("second.stl")));
  Module1::bSaveAsDialog();
  Module1::bSaveAsDialog();

  const auto asked = dialogs().requests(DialogRequest::Kind::SaveFile);
  ASSERT_EQ(asked.size(), 2);
  EXPECT_EQ(asked[0].title, SprachModul::kSaDlg_Title());
  EXPECT_EQ(asked[0].prompt, SprachModul::kSaDlg_PromtText());
  EXPECT_EQ(asked[0].suggestedName, QStringLiteral("Untitled-PAL25.stl"));
  EXPECT_EQ(asked[0].folder, dir.path());
  // After a save the saved name is offered.
  EXPECT_EQ(asked[1].suggestedName, QStringLiteral("first.stl"));
  EXPECT_EQ(w->title(), QStringLiteral("second.stl"));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // The wait cursor never builds the main window.
  EXPECT_FALSE(Window1::isOpen());
}

TEST_F(SaveListTest, CancelledDialogMarksTheListUnsaved) {
  Window3* w = resultWindow(QStringLiteral("a\r"));
  dialogs().answerSaveFile(path(QStringLiteral("saved.stl")));
  Module1::bSaveAsDialog();
  ASSERT_FALSE(Module1::myModified);

  dialogs().answerSaveFile(QString());
  Module1::bSaveAsDialog();
  EXPECT_TRUE(Module1::myModified);
  EXPECT_TRUE(w->modifiedMark());
  EXPECT_EQ(w->title(), QStringLiteral("saved.stl"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("saved.stl")});
}

TEST_F(SaveListTest, FailedSaveLeavesFilesAloneAndTheListUnsaved) {
  // Tests may run as root, where permissions stop nothing: the places below
  // fail for everyone.
  const QString plainFile = path(QStringLiteral("plain.txt"));
  const QByteArray before("keep me\n");
  writeBytes(plainFile, before);
  const QString existingFolder = path(QStringLiteral("folder.stl"));
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.stl")));
  const QStringList places = {
      plainFile + QStringLiteral("/list.stl"),   // the folder is a file
      path(QStringLiteral("missing/list.stl")),  // the folder does not exist
      existingFolder,                            // the name is a folder
  };
  for (const QString& place : places) {
    SCOPED_TRACE(place.toStdString());
    dialogs().reset();
    Module1::LastOpenEncoding = 1;
    Window3* w = resultWindow(QStringLiteral("// list\r"));
    ASSERT_TRUE(Module1::myModified);
    dialogs().answerSaveFile(place);
    dialogs().expectMessageBox();
    Module1::bSaveAsDialog();

    EXPECT_EQ(dialogs().requests(DialogRequest::Kind::Beep).size(), 1);
    const auto boxes = dialogs().requests(DialogRequest::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Unknown Error occured. Please try again."));
    EXPECT_TRUE(Module1::myModified);
    EXPECT_TRUE(w->modifiedMark());
    EXPECT_EQ(w->title(), QStringLiteral("Untitled-PAL25.stl"));
    EXPECT_EQ(w->listText(), QStringLiteral("// list\r"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
  // Nothing was created or replaced, not even a temporary file.
  EXPECT_EQ(fileBytes(plainFile), before);
  EXPECT_TRUE(QFileInfo(existingFolder).isDir());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            (QStringList{QStringLiteral("folder.stl"), QStringLiteral("plain.txt")}));
  EXPECT_TRUE(QDir(existingFolder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST_F(SaveListTest, ReplacesAnExistingFileWhole) {
  const QString file = path(QStringLiteral("old.stl"));
  writeBytes(file, QByteArray(1000, 'z'));
  resultWindow(QStringLiteral("new\r"));
  dialogs().answerSaveFile(file);
  Module1::bSaveAsDialog();
  EXPECT_EQ(fileBytes(file), bytes({'n', 'e', 'w', '\n'}));
}

TEST_F(SaveListTest, NothingHappensWithoutAResultWindow) {
  Module1::myModified = true;
  Module1::bSaveAsDialog();  // an unexpected save dialog would fail the test
  EXPECT_FALSE(Window3::isOpen());
  EXPECT_TRUE(dialogs().requests().isEmpty());
  EXPECT_TRUE(Module1::myModified);
  Module1::PunktImPunkt();
  EXPECT_FALSE(Window3::isOpen());
}

}  // namespace
