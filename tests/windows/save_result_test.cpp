// Saving the result window's list through the save dialog.
#include "windows/save_result.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>

#include "engine/state/start_values.h"
#include "support/folder_snapshot.h"
#include "support/list_state_owner.h"
#include "support/qstring_print.h"
#include "support/save_status_seam.h"
#include "support/scripted_dialogs.h"
#include "ui/text_constants.h"
#include "windows/main_window.h"
#include "windows/result_window.h"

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

class SaveListTest : public testing::Test, protected ListStateOwner {
 protected:
  void SetUp() override {
    state().reset();
    ASSERT_TRUE(dir.isValid());
  }
  void TearDown() override { state().reset(); }

  fw::ScriptedDialogs& dialogs() { return *fw::scriptedDialogs(); }
  QString path(const QString& name) const { return dir.filePath(name); }

  // A result window holding text, titled as after a conversion to 25 fps.
  ResultWindow* resultWindow(const QString& text) {
    ResultWindow* w = ResultWindow::instance(state());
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
  using enum text::TextEncoding;
  struct Case {
    text::TextEncoding encoding;
    QByteArray expected;
  };
  const QList<Case> cases = {
      // MacRoman without a mark: é is 0x8E, € is 0xDB.
      {MacRoman, bytes({'/', '/', ' ', 0x8E, '\n', 'a', 0xDB, '\n', 'b', '\n', 'c', '\n', 'x', '\n',
                        'y', '\n'})},
      {UTF8, utf8},
      // UTF-16 big-endian after FE FF.
      {UTF16,
       bytes({0xFE, 0xFF, 0, '/',  0, '/', 0, ' ',  0, 0xE9, 0, '\n', 0, 'a', 0x20, 0xAC, 0, '\n',
              0,    'b',  0, '\n', 0, 'c', 0, '\n', 0, 'x',  0, '\n', 0, 'y', 0,    '\n'})},
      // The Latin 1 encodings: UTF-8 after the mark.
      {DOSLatin1, utf8},
      {ISOLatin1, utf8},
      {WindowsLatin1, utf8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.encoding));
    state().settings.encoding = c.encoding;
    ResultWindow* w = resultWindow(text);
    // A pasted CR LF is one line end too.
    w->listField->moveCursor(QTextCursor::End);
    w->listField->insertPlainText(QStringLiteral("x\r\ny\n"));
    const QString file = path(QStringLiteral("enc%1.stl").arg(int(c.encoding)));
    dialogs().answerSaveFile(file);
    windows::saveResultAs(state());
    EXPECT_EQ(fileBytes(file), c.expected);
    EXPECT_FALSE(state().resultModified);
    EXPECT_FALSE(w->isWindowModified());
    EXPECT_EQ(w->title(), QStringLiteral("enc%1.stl").arg(int(c.encoding)));
  }
  EXPECT_TRUE(dialogs().requests(DialogRequest::Kind::Beep).isEmpty());
}

// A character typed into the result that MacRoman lacks is not lost to "?":
// the list is saved as UTF-8 after its mark instead. What is typed at the
// end of the last line ends with a line end, as every line does.
TEST_F(SaveListTest, MacRomanListWithACharacterItLacksIsSavedWholeAsUtf8) {
  state().settings.encoding = text::TextEncoding::MacRoman;
  ResultWindow* w = resultWindow(QStringLiteral("// Grüße\r"));
  w->listField->moveCursor(QTextCursor::End);
  w->listField->insertPlainText(QStringLiteral("Łódź"));
  const QString file = path(QStringLiteral("lodz.stl"));
  dialogs().answerSaveFile(file);
  windows::saveResultAs(state());
  EXPECT_EQ(fileBytes(file),
            bytes({0xEF, 0xBB, 0xBF}) + QStringLiteral("// Grüße\nŁódź\n").toUtf8());
  EXPECT_FALSE(state().resultModified);
  EXPECT_EQ(state().settings.encoding, text::TextEncoding::MacRoman);  // the choice itself stays
}

TEST_F(SaveListTest, DialogSuggestsTheTitleAndStartsInTheListsFolder) {
  state().listFolder = dir.path();
  ResultWindow* w = resultWindow(QStringLiteral("a\r"));
  dialogs().answerSaveFile(path(QStringLiteral("first.stl")));
  dialogs().answerSaveFile(path(QStringLiteral("second.stl")));
  windows::saveResultAs(state());
  windows::saveResultAs(state());

  const auto asked = dialogs().requests(DialogRequest::Kind::SaveFile);
  ASSERT_EQ(asked.size(), 2);
  EXPECT_EQ(asked[0].title, WindowTexts::saveDialogTitle());
  EXPECT_EQ(asked[0].prompt, WindowTexts::saveDialogPrompt());
  EXPECT_EQ(asked[0].suggestedName, QStringLiteral("Untitled-PAL25.stl"));
  EXPECT_EQ(asked[0].folder, dir.path());
  // After a save the saved name is offered.
  EXPECT_EQ(asked[1].suggestedName, QStringLiteral("first.stl"));
  EXPECT_EQ(w->title(), QStringLiteral("second.stl"));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // The wait cursor never builds the main window.
  EXPECT_FALSE(MainWindow::isOpen());
}

TEST_F(SaveListTest, CancelledDialogLeavesTheSavedStateAsItWas) {
  ResultWindow* w = resultWindow(QStringLiteral("a\r"));
  dialogs().answerSaveFile(QString());
  windows::saveResultAs(state());
  EXPECT_TRUE(state().resultModified);  // unsaved stays unsaved
  EXPECT_TRUE(w->isWindowModified());
  EXPECT_EQ(w->title(), QStringLiteral("Untitled-PAL25.stl"));

  dialogs().answerSaveFile(path(QStringLiteral("saved.stl")));
  windows::saveResultAs(state());
  ASSERT_FALSE(state().resultModified);
  dialogs().answerSaveFile(QString());
  windows::saveResultAs(state());
  EXPECT_FALSE(state().resultModified);  // saved stays saved
  EXPECT_FALSE(w->isWindowModified());
  EXPECT_EQ(w->title(), QStringLiteral("saved.stl"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("saved.stl")});
  // Closing does not ask.
  EXPECT_TRUE(w->closeWindow());
  EXPECT_TRUE(dialogs().requests(DialogRequest::Kind::Prompt).isEmpty());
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
    state().settings.encoding = text::TextEncoding::UTF8;
    ResultWindow* w = resultWindow(QStringLiteral("// list\r"));
    ASSERT_TRUE(state().resultModified);
    dialogs().answerSaveFile(place);
    dialogs().expectMessageBox();
    windows::saveResultAs(state());

    EXPECT_EQ(dialogs().requests(DialogRequest::Kind::Beep).size(), 1);
    const auto boxes = dialogs().requests(DialogRequest::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Unknown Error occured. Please try again."));
    EXPECT_TRUE(state().resultModified);
    EXPECT_TRUE(w->isWindowModified());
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
  windows::saveResultAs(state());
  EXPECT_EQ(fileBytes(file), bytes({'n', 'e', 'w', '\n'}));
}

// --- Where a save may write ------------------------------------------------------

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// A user other than this one, for files and links of someone else.
std::optional<passwd> otherUser() {
  for (const char* name : {"kadrello-test", "nobody"})
    if (const passwd* p = ::getpwnam(name); p && p->pw_uid != ::geteuid()) return *p;
  return std::nullopt;
}

// Saves the result list to `place` by Save As, or by the Save answer of the
// save-changes prompt (answered Don't Save when it asks again).
void saveBy(ListState& state, bool throughPrompt, const QString& place, bool fails) {
  fw::ScriptedDialogs& d = *fw::scriptedDialogs();
  if (throughPrompt) d.answerPrompt(fw::PromptButton::Action);
  d.answerSaveFile(place);
  if (fails) d.expectMessageBox();
  if (fails && throughPrompt) d.answerPrompt(fw::PromptButton::Alternate);
  if (throughPrompt)
    windows::promptToSaveResult(state, false);
  else
    windows::saveResultAs(state);
}

// A save never writes into, or replaces, anything but a regular file, and
// never follows a link another user planted in a shared sticky folder: it
// says why, and nothing under the folder changes. Root makes device nodes
// and gives the link away; any other user saves to the system's /dev/null
// and is shown its own link as another user's.
TEST_F(SaveListTest, RefusesTargetsThatAreNoRegularFileAndLinksPlantedByOthers) {
  const bool root = ::geteuid() == 0;
  const std::optional<passwd> other = otherUser();
  const uid_t otherUid = other ? other->pw_uid : ::geteuid() + 1;
  const QString otherName =
      other ? QString::fromLocal8Bit(other->pw_name) : QString::number(otherUid);
  const QString sticky = path(QStringLiteral("shared"));
  std::optional<SaveStatusSeam> fakeOwner;
  struct Target {
    const char* name;
    // Makes the target in the folder `in`; gives the place to save to.
    std::function<QString(const QString& in)> make;
    QString reason;
  };
  const auto link = [](const QString& to, const QString& at) {
    EXPECT_EQ(::symlink(encoded(to).constData(), encoded(at).constData()), 0);
    return at;
  };
  const auto fifo = [](const QString& at) {
    EXPECT_EQ(::mkfifo(encoded(at).constData(), 0644), 0);
    return at;
  };
  // A node as /dev/null; or /dev/null itself, which a user without root
  // could not replace even if the save tried.
  const auto device = [root](const QString& at) {
    if (!root) return QStringLiteral("/dev/null");
    EXPECT_EQ(::mknod(encoded(at).constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
    return at;
  };
  const QList<Target> targets = {
      {"a link to a FIFO",
       [&](const QString& in) { return link(fifo(in + "/fifo"), in + "/list.stl"); },
       QStringLiteral("The link leads to a named pipe (FIFO), not a file.")},
      {"a link to a device node",
       [&](const QString& in) { return link(device(in + "/null"), in + "/list.stl"); },
       QStringLiteral("The link leads to a device, not a file.")},
      {"the device node itself", [&](const QString& in) { return device(in + "/list.stl"); },
       QStringLiteral("It is a device, not a file.")},
      {"a link to a folder",
       [&](const QString& in) {
         EXPECT_TRUE(QDir().mkpath(in + "/folder"));
         return link(in + "/folder", in + "/list.stl");
       },
       QStringLiteral("The link leads to a folder, not a file.")},
      {"a socket",
       [](const QString& in) {
         const QString at = in + "/list.stl";
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         std::strncpy(address.sun_path, encoded(at).constData(), sizeof address.sun_path - 1);
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
         ::close(fd);
         return at;
       },
       QStringLiteral("It is a socket, not a file.")},
      {"a link another user planted in a shared sticky folder",
       [&](const QString& in) {
         writeBytes(in + "/victim.conf", "setting = 1\n");
         EXPECT_EQ(::chmod(encoded(sticky).constData(), 01777), 0);
         const QString at = link(in + "/victim.conf", sticky + "/list.stl");
         if (root && other)
           EXPECT_EQ(::lchown(encoded(at).constData(), otherUid, other->pw_gid), 0);
         else
           fakeOwner.emplace(SaveStatusSeam::owner(encoded(at), otherUid, ::getegid()));
         return at;
       },
       QStringLiteral("It is a link in the shared folder \u201C%1\u201D that belongs to "
                      "another user (%2); it is not followed.")
           .arg(sticky, otherName)},
  };
  bool throughPrompt = false;
  for (const Target& t : targets) {
    SCOPED_TRACE(t.name);
    fakeOwner.reset();
    // Each target in a folder of its own, made anew.
    const QString in = path(QStringLiteral("target"));
    QDir(in).removeRecursively();
    QDir(sticky).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(in) && QDir().mkpath(sticky));
    const QString place = t.make(in);
    const QMap<QString, QString> before = support::folderSnapshot(dir.path());

    dialogs().reset();
    state().settings.encoding = text::TextEncoding::UTF8;
    ResultWindow* w = resultWindow(QStringLiteral("// list\r"));
    saveBy(state(), throughPrompt, place, true);
    throughPrompt = !throughPrompt;

    const auto boxes = dialogs().requests(DialogRequest::Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Unknown Error occured. Please try again."));
    EXPECT_EQ(boxes[0].explanation, place + u'\n' + t.reason);
    EXPECT_EQ(support::folderSnapshot(dir.path()), before);
    EXPECT_TRUE(state().resultModified);
    EXPECT_EQ(w->title(), QStringLiteral("Untitled-PAL25.stl"));
  }
}

// A file of another user is replaced with its owner, group and permissions
// (root may set them); a link to one's own file, also one in a shared sticky
// folder, is written through: the file it leads to is replaced, the link
// stays.
TEST_F(SaveListTest, KeepsAnotherUsersFileTheirsAndWritesThroughOwnLinks) {
  const std::optional<passwd> other = otherUser();
  const QByteArray saved = bytes({0xEF, 0xBB, 0xBF, '/', '/', ' ', 'n', 'e', 'u', '\n'});
  state().settings.encoding = text::TextEncoding::UTF8;
  resultWindow(QStringLiteral("// neu\r"));

  // A link to a file of one's own, and one in a shared sticky folder.
  writeBytes(path(QStringLiteral("mine.stl")), "old");
  ASSERT_EQ(::chmod(encoded(path(QStringLiteral("mine.stl"))).constData(), 0604), 0);
  const QString shared = path(QStringLiteral("shared"));
  ASSERT_TRUE(QDir().mkpath(shared));
  ASSERT_EQ(::chmod(encoded(shared).constData(), 01777), 0);
  for (const QString& at : {path(QStringLiteral("link.stl")), shared + "/link.stl"}) {
    SCOPED_TRACE(at.toStdString());
    QFile::remove(path(QStringLiteral("mine.stl")));
    writeBytes(path(QStringLiteral("mine.stl")), "old");
    ASSERT_EQ(::chmod(encoded(path(QStringLiteral("mine.stl"))).constData(), 0604), 0);
    ASSERT_TRUE(QFile::link(path(QStringLiteral("mine.stl")), at));
    dialogs().answerSaveFile(at);
    windows::saveResultAs(state());
    EXPECT_FALSE(state().resultModified);
    EXPECT_EQ(QFile::symLinkTarget(at), path(QStringLiteral("mine.stl")));
    EXPECT_EQ(fileBytes(path(QStringLiteral("mine.stl"))), saved);
    struct stat st {};
    ASSERT_EQ(::stat(encoded(path(QStringLiteral("mine.stl"))).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
  }

  if (::geteuid() != 0 || !other)
    GTEST_SKIP() << "another user's file needs root to be made and kept";
  const QString theirs = path(QStringLiteral("theirs.stl"));
  writeBytes(theirs, "old");
  ASSERT_EQ(::chown(encoded(theirs).constData(), other->pw_uid, other->pw_gid), 0);
  ASSERT_EQ(::chmod(encoded(theirs).constData(), 0640), 0);
  dialogs().answerSaveFile(theirs);
  windows::saveResultAs(state());
  EXPECT_EQ(fileBytes(theirs), saved);
  struct stat st {};
  ASSERT_EQ(::stat(encoded(theirs).constData(), &st), 0);
  EXPECT_EQ(st.st_uid, other->pw_uid);
  EXPECT_EQ(st.st_gid, other->pw_gid);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3)
      << "no temporary file left";
}

// A user who cannot keep the owner of the file saved over is asked first:
// Cancel leaves the file and the list unsaved, Save replaces it. Root saves
// its own list in a folder open to all as another user, in a child process;
// any other user is shown its own list as root's.
TEST_F(SaveListTest, AFileWhoseOwnerCannotBeKeptIsReplacedOnlyWhenTheUserSaysSo) {
  const bool root = ::geteuid() == 0;
  const std::optional<passwd> other = otherUser();
  if (root && !other) GTEST_SKIP() << "no other user";
  ASSERT_EQ(::chmod(encoded(dir.path()).constData(), 0777), 0);
  const QString file = path(QStringLiteral("list.stl"));
  writeBytes(file, "old");
  const SaveStatusSeam rootsFile(root ? files::SaveStatusSeam()
                                      : SaveStatusSeam::owner(encoded(file), 0, 0));
  state().settings.encoding = text::TextEncoding::MacRoman;
  resultWindow(QStringLiteral("new\r"));

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Exit codes only: the child has no test of its own.
    if (root) {
      const gid_t gid = other->pw_gid;
      const uid_t uid = other->pw_uid;
      if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 ||
          ::setresuid(uid, uid, uid) != 0)
        ::_exit(10);
    }
    fw::ScriptedDialogs& d = dialogs();
    d.setFailureHook({});
    d.answerSaveFile(file);
    bool busyCursor = true;
    d.answerPrompt(fw::PromptButton::Cancel,
                   [&busyCursor] { busyCursor = QApplication::overrideCursor() != nullptr; });
    windows::saveResultAs(state());
    const auto asked = d.requests(DialogRequest::Kind::Prompt);
    if (asked.size() != 1 || !asked[0].explanation.contains(QStringLiteral("owner (root)")) ||
        asked[0].captions != QStringList{"Save", "", "Cancel"})
      ::_exit(11);
    if (fileBytes(file) != "old" || !state().resultModified || !d.errors().isEmpty()) ::_exit(12);
    if (busyCursor) ::_exit(13);
    d.answerSaveFile(file);
    d.answerPrompt(fw::PromptButton::Action);
    windows::saveResultAs(state());
    if (fileBytes(file) != "new\n" || state().resultModified || !d.errors().isEmpty()) ::_exit(14);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10 could not become another user, 11 not asked so, "
                                       "12 replaced after Cancel, 13 wait cursor over the "
                                       "question, 14 not saved after Save";
  EXPECT_EQ(fileBytes(file), "new\n");
}

// A disk that fills up while the list is written: the reason is said, the
// file that was there stays whole and no temporary file is left.
TEST_F(SaveListTest, AFullDiskSaysSoAndKeepsTheOldFile) {
  const QString small = path(QStringLiteral("small"));
  ASSERT_TRUE(QDir().mkpath(small));
  if (::mount("tmpfs", encoded(small).constData(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "no small file system could be mounted here: " << std::strerror(errno);
  const QString file = small + "/list.stl";
  writeBytes(file, "old list");
  state().settings.encoding = text::TextEncoding::UTF8;
  resultWindow(QString(200000, u'x'));
  dialogs().answerSaveFile(file);
  dialogs().expectMessageBox();
  windows::saveResultAs(state());
  const auto boxes = dialogs().requests(DialogRequest::Kind::MessageBox);
  EXPECT_EQ(fileBytes(file), "old list");
  EXPECT_EQ(QDir(small).entryList(QDir::Files | QDir::Hidden), QStringList{"list.stl"});
  ::umount2(encoded(small).constData(), MNT_DETACH);
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_EQ(boxes[0].text, QStringLiteral("Unknown Error occured. Please try again."));
  EXPECT_EQ(boxes[0].explanation, file + u'\n' + QString::fromLocal8Bit(std::strerror(ENOSPC)));
  EXPECT_TRUE(state().resultModified);
}

// Run as a user whom permissions bind: a folder without write permission,
// and one with write but without read permission.
TEST_F(SaveListTest, AFolderWithoutWritePermissionSaysSo) {
  const QString locked = path(QStringLiteral("locked"));
  ASSERT_TRUE(QDir().mkpath(locked));
  ASSERT_EQ(::chmod(encoded(locked).constData(), 0555), 0);
  if (::access(encoded(locked).constData(), W_OK) == 0)
    GTEST_SKIP() << "this user writes where permissions forbid it (root)";
  resultWindow(QStringLiteral("// list\r"));
  dialogs().answerSaveFile(locked + "/list.stl");
  dialogs().expectMessageBox();
  windows::saveResultAs(state());
  const auto boxes = dialogs().requests(DialogRequest::Kind::MessageBox);
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_EQ(boxes[0].explanation,
            locked + "/list.stl\n" + QString::fromLocal8Bit(std::strerror(EACCES)));
  EXPECT_TRUE(QDir(locked).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
  ::chmod(encoded(locked).constData(), 0755);

  // A folder one may write in but not list is saved in all the same.
  const QString dropBox = path(QStringLiteral("drop-box"));
  ASSERT_TRUE(QDir().mkpath(dropBox));
  ASSERT_EQ(::chmod(encoded(dropBox).constData(), 0333), 0);
  dialogs().answerSaveFile(dropBox + "/list.stl");
  windows::saveResultAs(state());
  EXPECT_FALSE(state().resultModified);
  ::chmod(encoded(dropBox).constData(), 0755);
  EXPECT_EQ(fileBytes(dropBox + "/list.stl"), "// list\n");
}

TEST_F(SaveListTest, NothingHappensWithoutAResultWindow) {
  state().resultModified = true;
  windows::saveResultAs(state());  // an unexpected save dialog would fail the test
  EXPECT_FALSE(ResultWindow::isOpen());
  EXPECT_TRUE(dialogs().requests().isEmpty());
  EXPECT_TRUE(state().resultModified);
  windows::showUnsavedMark(state());
  EXPECT_FALSE(ResultWindow::isOpen());
}

}  // namespace
