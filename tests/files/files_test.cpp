#include "files/files.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "support/folder_snapshot.h"
#include "support/save_status_seam.h"
#include "support/test_seams.h"
#include "support/write_file.h"

using files::FolderItem;

namespace {

// A user other than this one, for files and links of someone else.
uid_t otherUid() {
  const passwd* nobody = ::getpwnam("nobody");
  return nobody && nobody->pw_uid != ::geteuid() ? nobody->pw_uid : ::geteuid() + 1;
}

class Files : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  QString path(const QString& name) const { return dir.filePath(name); }
  void writeRaw(const QString& name, const QByteArray& data) const {
    QFile f(path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(data), data.size());
  }
  QByteArray readRaw(const QString& name) const {
    QFile f(path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  QStringList entries() const {
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  }
  QTemporaryDir dir;
};

}  // namespace

TEST_F(Files, FolderItemNamesAndParent) {
  const FolderItem item(path("sub/list.stl"));
  EXPECT_FALSE(item.isNull());
  EXPECT_EQ(item.name(), "list.stl");
  EXPECT_EQ(item.displayName(), "list.stl");
  EXPECT_EQ(item.absolutePath(), QDir::cleanPath(dir.path()) + "/sub/list.stl");
  EXPECT_EQ(item.parent().absolutePath(), QDir::cleanPath(dir.path()) + "/sub");
  EXPECT_EQ(item.parent().name(), "sub");
  EXPECT_EQ(item.parent().child("list.stl"), item);

  EXPECT_EQ(FolderItem(path("a/../b/")).absolutePath(), QDir::cleanPath(dir.path()) + "/b");
  EXPECT_TRUE(FolderItem("relative.txt").absolutePath().startsWith(u'/'));
  EXPECT_TRUE(FolderItem().isNull());
  EXPECT_TRUE(FolderItem().parent().isNull());
  EXPECT_TRUE(FolderItem("/").parent().isNull());
}

// Missing is nothing at the place, a link that leads nowhere included; any
// kind of item that is there is not missing, and a null item is no place.
TEST_F(Files, MissingItems) {
  writeRaw("file.txt", "x");
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(path("gone.stl"), path("dangling.stl")));
  for (const QString& p : {path("file.txt"), path("folder"), path("fifo"), QString("/dev/null")})
    EXPECT_FALSE(FolderItem(p).isMissing()) << p.toStdString();
  for (const QString& p : {path("gone.stl"), path("dangling.stl"), path("sub/list.stl")})
    EXPECT_TRUE(FolderItem(p).isMissing()) << p.toStdString();
  EXPECT_FALSE(FolderItem().isMissing());
}

TEST_F(Files, ReadWholeFileReadsEveryByte) {
  QByteArray data("a\0b\r\nc\xff", 7);
  data += QByteArray(200000, 'z');  // more than one read
  writeRaw("list.stl", data);
  writeRaw("empty.stl", QByteArray());
  EXPECT_EQ(files::readWholeFile(FolderItem(path("list.stl"))), data);
  EXPECT_EQ(files::readWholeFile(FolderItem(path("empty.stl"))), QByteArray());

  // A link to a regular file is read like the file.
  ASSERT_TRUE(QFile::link(path("list.stl"), path("link.stl")));
  EXPECT_EQ(files::readWholeFile(FolderItem(path("link.stl"))), data);
}

// None of these may be read, and none may block (a FIFO without a writer
// would wait for ever if opened for a plain read).
TEST_F(Files, ReadWholeFileRefusesAnythingButRegularFiles) {
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(path("fifo"), path("link-to-fifo")));
  const QString cases[] = {path("missing.stl"),  path("folder"), path("fifo"),
                           path("link-to-fifo"), "/dev/null",    "/dev/zero"};
  for (const QString& p : cases) {
    QString error;
    EXPECT_FALSE(files::readWholeFile(FolderItem(p), &error).has_value()) << p.toStdString();
    EXPECT_FALSE(error.isEmpty()) << p.toStdString();
  }
  EXPECT_FALSE(files::readWholeFile(FolderItem()).has_value());
}

TEST_F(Files, ReadWholeFileRefusesAnUnreadableFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  writeRaw("secret.stl", "x");
  ASSERT_EQ(::chmod(QFile::encodeName(path("secret.stl")).constData(), 0), 0);
  EXPECT_NE(::access(QFile::encodeName(path("secret.stl")).constData(), R_OK), 0);
  EXPECT_FALSE(files::readWholeFile(FolderItem(path("secret.stl"))).has_value());
}

TEST_F(Files, WriteCreatesAndReplaces) {
  const FolderItem target(path("out.stl"));
  EXPECT_TRUE(support::writeFileAtomically(target, "first"));
  EXPECT_EQ(readRaw("out.stl"), "first");
  EXPECT_TRUE(support::writeFileAtomically(target, "second, longer"));
  EXPECT_EQ(readRaw("out.stl"), "second, longer");
  EXPECT_TRUE(support::writeFileAtomically(target, QByteArray()));
  EXPECT_EQ(readRaw("out.stl"), "");
  EXPECT_EQ(entries(), QStringList{"out.stl"});  // no temporary file left
}

TEST_F(Files, WriteInPiecesCommitsOnlyWhatWasWrittenWhole) {
  const FolderItem target(path("out.stl"));
  EXPECT_TRUE(support::writeFileAtomically(target, [](QIODevice& out) {
    return out.write("first ") == 6 && out.write("and second") == 10;
  }));
  EXPECT_EQ(readRaw("out.stl"), "first and second");
  QString error;
  const auto halfThenFail = [](QIODevice& out) {
    out.write("half");
    return false;
  };
  EXPECT_FALSE(support::writeFileAtomically(target, halfThenFail, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(readRaw("out.stl"), "first and second");
  EXPECT_EQ(entries(), QStringList{"out.stl"});  // no temporary file left

  // An exception out of the write passes through and takes the temporary
  // file with it.
  EXPECT_THROW(support::writeFileAtomically(target,
                                            [](QIODevice& out) -> bool {
                                              out.write("half");
                                              throw std::runtime_error("out of memory");
                                            }),
               std::runtime_error);
  EXPECT_EQ(readRaw("out.stl"), "first and second");
  EXPECT_EQ(entries(), QStringList{"out.stl"});
}

TEST_F(Files, FailedWriteIsReportedAndKeepsTheOldFile) {
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
  writeRaw("folder/keep.txt", "x");
  const QString cases[] = {path("missing/out.stl"), path("folder")};
  for (const QString& p : cases) {
    QString error;
    EXPECT_FALSE(support::writeFileAtomically(FolderItem(p), "data", &error)) << p.toStdString();
    EXPECT_FALSE(error.isEmpty());
  }
  EXPECT_TRUE(QFileInfo(path("folder")).isDir());
  EXPECT_EQ(readRaw("folder/keep.txt"), "x");
  EXPECT_FALSE(support::writeFileAtomically(FolderItem(), "data"));
}

TEST_F(Files, WriteIntoReadOnlyFolderKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  ASSERT_TRUE(QDir(dir.path()).mkdir("ro"));
  writeRaw("ro/list.stl", "old");
  ASSERT_EQ(::chmod(QFile::encodeName(path("ro")).constData(), 0555), 0);
  EXPECT_FALSE(support::writeFileAtomically(FolderItem(path("ro/list.stl")), "new"));
  EXPECT_EQ(readRaw("ro/list.stl"), "old");
  ::chmod(QFile::encodeName(path("ro")).constData(), 0755);
}

// A write that fails half-way (here: past the file-size limit, which binds
// root too) leaves the old file whole and no temporary file behind.
TEST_F(Files, WriteFailingHalfWayKeepsTheOldFile) {
  writeRaw("list.stl", "old content");
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 4096;
  auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  QString error;
  const bool ok =
      support::writeFileAtomically(FolderItem(path("list.stl")), QByteArray(100000, 'n'), &error);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(readRaw("list.stl"), "old content");
  EXPECT_EQ(entries(), QStringList{"list.stl"});
}

// Saving over a file whose owner this user may not set asks first: declined,
// the file stays as it was; confirmed, it is replaced. Root makes a file of
// its own in a folder open to all and becomes another user in a child
// process; any other user is shown its own file as root's.
TEST_F(Files, ReplacingAFileWhoseOwnerCannotBeKeptIsConfirmedFirst) {
  const bool root = ::geteuid() == 0;
  const passwd* user = root ? ::getpwnam("nobody") : nullptr;
  if (root && !user) GTEST_SKIP() << "no user nobody";
  const uid_t uid = root ? user->pw_uid : ::geteuid();
  const gid_t gid = root ? user->pw_gid : ::getegid();
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
  writeRaw("list.stl", "old");
  ASSERT_EQ(::chmod(QFile::encodeName(path("list.stl")).constData(), 0644), 0);
  const FolderItem target(path("list.stl"));
  const SaveStatusSeam rootsFile(
      root ? files::SaveStatusSeam()
           : SaveStatusSeam::owner(QFile::encodeName(path("list.stl")), 0, 0));
  const QString expected = QStringLiteral(
                               "\u201Clist.stl\u201D would be replaced by a file that "
                               "cannot keep its owner (root) and group (root): %1.")
                               .arg(QString::fromLocal8Bit(std::strerror(EPERM)));
  const auto writeNew = [](QIODevice& out) { return out.write("new") == 3; };

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Nothing but exit codes from here: the child has no test of its own.
    if (root && (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 ||
                 ::setresuid(uid, uid, uid) != 0))
      ::_exit(10);
    QString asked, error;
    if (files::saveFile(
            target, writeNew,
            [&](const QString& what) {
              asked = what;
              return false;
            },
            &error) != files::WriteOutcome::Declined)
      ::_exit(11);
    if (asked != expected) ::_exit(12);
    if (files::readWholeFile(target) != QByteArray("old")) ::_exit(13);
    if (support::writeFileAtomically(target, "new")) ::_exit(14);  // no one to ask: not replaced
    if (files::saveFile(target, writeNew, [](const QString&) { return true; }) !=
        files::WriteOutcome::Written)
      ::_exit(15);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10 could not become nobody, 11 not asked, 12 asked "
                                       "otherwise, 13 changed, 14 replaced unasked, 15 not saved";
  EXPECT_EQ(readRaw("list.stl"), "new");
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(path("list.stl")).constData(), &st), 0);
  EXPECT_EQ(st.st_uid, uid);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  EXPECT_EQ(entries(), QStringList{"list.stl"});
}

// Where the owner cannot be kept the group still is, when this user may set
// it: saving another user's file of a group this user is in (root becomes
// such a user in a child process; any other user needs a second group of its
// own, and is shown its own file as root's) asks about the owner alone, and
// the file keeps its group.
TEST_F(Files, WhereTheOwnerCannotBeKeptTheGroupIsKept) {
  const bool root = ::geteuid() == 0;
  const passwd* user = root ? ::getpwnam("nobody") : nullptr;
  if (root && !user) GTEST_SKIP() << "no user nobody";
  const uid_t uid = root ? user->pw_uid : ::geteuid();
  const gid_t gid = root ? user->pw_gid : ::getegid();
  // A group the saving user is in that is not the one its files get.
  gid_t shared = gid + 4242;
  if (!root) {
    std::vector<gid_t> groups(size_t(std::max(::getgroups(0, nullptr), 0)));
    groups.resize(size_t(std::max(::getgroups(int(groups.size()), groups.data()), 0)));
    const auto other =
        std::find_if(groups.begin(), groups.end(), [gid](gid_t g) { return g != gid; });
    if (other == groups.end()) GTEST_SKIP() << "this user is in no second group";
    shared = *other;
  }
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
  writeRaw("list.stl", "old");
  const QByteArray target = QFile::encodeName(path("list.stl"));
  ASSERT_EQ(::chmod(target.constData(), 0664), 0);
  ASSERT_EQ(::chown(target.constData(), uid_t(-1), shared), 0);
  const SaveStatusSeam rootsFile(root ? files::SaveStatusSeam()
                                      : SaveStatusSeam::owner(target, 0, shared));
  const QString expected =
      QStringLiteral(
          "\u201Clist.stl\u201D would be replaced by a file that cannot keep its owner "
          "(root): %1.")
          .arg(QString::fromLocal8Bit(std::strerror(EPERM)));

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Nothing but exit codes from here: the child has no test of its own.
    if (root && (::setgroups(1, &shared) != 0 || ::setresgid(gid, gid, gid) != 0 ||
                 ::setresuid(uid, uid, uid) != 0))
      ::_exit(10);
    QString asked;
    if (files::saveFile(
            FolderItem(path("list.stl")), [](QIODevice& out) { return out.write("new") == 3; },
            [&](const QString& what) {
              asked = what;
              return true;
            }) != files::WriteOutcome::Written)
      ::_exit(11);
    ::_exit(asked == expected ? 0 : 12);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << "10 could not become another user, 11 not saved, 12 asked otherwise (the group lost)";
  EXPECT_EQ(readRaw("list.stl"), "new");
  struct stat st {};
  ASSERT_EQ(::stat(target.constData(), &st), 0);
  EXPECT_EQ(st.st_uid, uid);
  EXPECT_EQ(st.st_gid, shared);
  EXPECT_EQ(st.st_mode & 07777, 0664u);
}

// --- What reaches the disk, and who may read it meanwhile ---------------------

namespace {

// One step of a save as the step seam heard it, with what was true then.
struct HeardStep {
  files::SaveStep step = files::SaveStep::TemporaryMade;
  struct stat file {};      // what the descriptor was
  bool targetIsIt = false;  // the target's name led to it
  QByteArray target;        // what the target held
};

}  // namespace

// Every save makes its temporary file readable by no one else, syncs it
// once every byte is in it and before it takes the target's name, and syncs
// the folder once it has: a power loss leaves the old list or the new one,
// whole. A new file and a file of mode 0600 replaced, with a mask that would
// let others read what is made.
TEST_F(Files, TheFileIsOnTheDiskBeforeItsNameAndTheFolderAfterAndNoOneElseReadsItMeanwhile) {
  const mode_t mask = ::umask(022);
  const QByteArray target = QFile::encodeName(path("list.stl"));
  struct stat folder {};
  ASSERT_EQ(::stat(QFile::encodeName(dir.path()).constData(), &folder), 0);
  for (const bool replaces : {false, true}) {
    SCOPED_TRACE(replaces ? "a file of mode 0600 replaced" : "a new file");
    if (replaces) {
      writeRaw("list.stl", "old");
      ASSERT_EQ(::chmod(target.constData(), 0600), 0);
    }
    std::vector<HeardStep> heard;
    TestSeams::setSaveStepSeam([&](files::SaveStep step, int fd) {
      HeardStep h;
      h.step = step;
      EXPECT_EQ(::fstat(fd, &h.file), 0);
      struct stat there {};
      h.targetIsIt = ::stat(target.constData(), &there) == 0 && there.st_dev == h.file.st_dev &&
                     there.st_ino == h.file.st_ino;
      h.target = readRaw("list.stl");
      heard.push_back(h);
    });
    QString error;
    const bool written =
        support::writeFileAtomically(FolderItem(path("list.stl")), "new list", &error);
    TestSeams::setSaveStepSeam({});
    ASSERT_TRUE(written) << error.toStdString();
    const QByteArray before = replaces ? "old" : "<missing>";

    ASSERT_EQ(heard.size(), 4u);
    const HeardStep& made = heard[0];
    EXPECT_EQ(made.step, files::SaveStep::TemporaryMade);
    EXPECT_TRUE(S_ISREG(made.file.st_mode));
    if (replaces) {
      EXPECT_EQ(made.file.st_mode & 077, 0u) << "others may read it";
    }
    EXPECT_FALSE(made.targetIsIt);
    const HeardStep& file = heard[1];
    EXPECT_EQ(file.step, files::SaveStep::FileSynced);
    EXPECT_EQ(file.file.st_ino, made.file.st_ino);
    EXPECT_EQ(file.file.st_size, 8);  // every byte in it
    EXPECT_FALSE(file.targetIsIt);    // and not yet renamed
    EXPECT_EQ(file.target, before);
    if (replaces) {
      EXPECT_EQ(file.file.st_mode & 07777, 0600u);
    }
    const HeardStep& renaming = heard[2];
    EXPECT_EQ(renaming.step, files::SaveStep::Renaming);
    EXPECT_EQ(renaming.file.st_ino, made.file.st_ino);
    EXPECT_FALSE(renaming.targetIsIt);
    EXPECT_EQ(renaming.target, before);
    const HeardStep& folderSync = heard[3];
    EXPECT_EQ(folderSync.step, files::SaveStep::FolderSynced);
    EXPECT_TRUE(S_ISDIR(folderSync.file.st_mode));
    EXPECT_EQ(folderSync.file.st_ino, folder.st_ino);
    EXPECT_EQ(folderSync.target, "new list");  // after the rename
    EXPECT_EQ(readRaw("list.stl"), "new list");
    QFile::remove(path("list.stl"));
  }
  ::umask(mask);
}

// --- Temporary files of saves that did not end -------------------------------

namespace {

// The temporary files of saves to `name` in the test's folder.
QStringList temporariesOf(const QStringList& entries, const QString& name) {
  const QRegularExpression pattern(u'^' + QRegularExpression::escape(u'.' + name) +
                                   QStringLiteral("\\.kadrello-[A-Za-z0-9]{6}$"));
  QStringList found;
  for (const QString& e : entries)
    if (pattern.match(e).hasMatch()) found << e;
  return found;
}

}  // namespace

// A save stopped half-way by a signal, in a child process: SIGINT, SIGTERM
// and SIGHUP still end the program, but take the temporary file with them;
// SIGKILL cannot be caught and leaves it, and the next save to that target
// removes it.
TEST_F(Files, ASaveStoppedHalfWayLeavesNoTemporaryFileForLong) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
    SCOPED_TRACE(strsignal(signal));
    writeRaw("list.stl", "old");
    int ready[2], never[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(never), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Exit codes only. The signals end a program, as they do unless it
      // was started with them ignored.
      for (const int s : {SIGINT, SIGTERM, SIGHUP}) std::signal(s, SIG_DFL);
      ::close(ready[0]);
      ::close(never[1]);
      support::writeFileAtomically(FolderItem(path("list.stl")), [&](QIODevice& out) {
        out.write(QByteArray(100000, 'n'));
        char c = 'r';
        if (::write(ready[1], &c, 1) != 1) ::_exit(10);
        while (::read(never[0], &c, 1) != 0) {
        }
        ::_exit(11);  // never written to: only the signal ends this
        return false;
      });
      ::_exit(12);
    }
    ::close(ready[1]);
    ::close(never[0]);
    char c = 0;
    const bool halfWay = ::read(ready[0], &c, 1) == 1;
    const QStringList during = entries();
    ::kill(child, signal);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(ready[0]);
    ::close(never[1]);
    ASSERT_TRUE(halfWay) << "the child ended before its save wrote: " << status;
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_EQ(temporariesOf(during, "list.stl").size(), 1) << during.join(' ').toStdString();
    EXPECT_EQ(readRaw("list.stl"), "old");
    if (signal == SIGKILL) {
      EXPECT_EQ(entries(), during);
      EXPECT_TRUE(support::writeFileAtomically(FolderItem(path("list.stl")), "new"));
      EXPECT_EQ(readRaw("list.stl"), "new");
    }
    EXPECT_EQ(entries(), QStringList{"list.stl"});
  }
}

// What the next save removes is exactly what a save to the same target left:
// nothing of another target, nothing that merely looks alike, nothing of
// another user's, nothing that is no plain file of one name, and nothing a
// live save holds.
TEST_F(Files, TheNextSaveRemovesOnlyWhatSavesToItsTargetLeft) {
  writeRaw("list.stl", "old");
  writeRaw("keep.txt", "keep");
  const QStringList leftovers = {".list.stl.kadrello-Ab12Cd", ".list.stl.kadrello-000000"};
  QStringList kept = {
      ".other.stl.kadrello-Ab12Cd", ".list.stl.kadrello-Ab12C",  ".list.stl.kadrello-Ab12Cde",
      ".list.stl.kadrello-Ab_2Cd",  ".list.stl.Ab12Cd",          ".list.stl.backup",
      "list.stl.kadrello-Ab12Cd",   ".list.stl.kadrello-Others", ".list.stl.kadrello-Locked",
  };
  for (const QString& name : leftovers + kept) writeRaw(name, QByteArray(1000, 'x'));
  // Of this user's, but not even readable to them.
  ASSERT_EQ(::chmod(QFile::encodeName(path(leftovers[1])).constData(), 0200), 0);
  // Another user's.
  const QByteArray others = QFile::encodeName(path(".list.stl.kadrello-Others"));
  const uid_t other = otherUid();
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(others.constData(), other, other), 0);
  }
  const SaveStatusSeam othersFile(root ? files::SaveStatusSeam()
                                       : SaveStatusSeam::owner(others, other, other));
  // Held by a save of another process (a lock of its own).
  QFile locked(path(".list.stl.kadrello-Locked"));
  ASSERT_TRUE(locked.open(QIODevice::ReadOnly));
  ASSERT_EQ(::flock(locked.handle(), LOCK_EX | LOCK_NB), 0);
  // Of the pattern, but a folder, a link and a second name of a file.
  ASSERT_TRUE(QDir(dir.path()).mkdir(".list.stl.kadrello-Folder"));
  ASSERT_TRUE(QFile::link(path("keep.txt"), path(".list.stl.kadrello-LinkTo")));
  ASSERT_EQ(::link(QFile::encodeName(path("keep.txt")).constData(),
                   QFile::encodeName(path(".list.stl.kadrello-Linked")).constData()),
            0);
  kept << ".list.stl.kadrello-Folder"
       << ".list.stl.kadrello-LinkTo"
       << ".list.stl.kadrello-Linked";

  EXPECT_TRUE(support::writeFileAtomically(FolderItem(path("list.stl")), "new"));
  EXPECT_EQ(readRaw("list.stl"), "new");
  kept << "list.stl"
       << "keep.txt";
  QStringList after = entries();
  after.sort();
  kept.sort();
  EXPECT_EQ(after, kept);
  EXPECT_EQ(readRaw("keep.txt"), "keep");
}

// Names as long as a name may be: two that begin alike do not share their
// temporary files' pattern.
TEST_F(Files, LongNamesKeepTheirLeftoversApart) {
  const QString stem(240, u'a');
  const QString first = stem + "-one.stl", second = stem + "-two.stl";
  ASSERT_EQ(QFile::encodeName(first).size(), 248);
  // A leftover of a save to `second`: the name the save used, made again.
  QString used;
  EXPECT_FALSE(support::writeFileAtomically(FolderItem(path(second)), [&](QIODevice&) {
    const QStringList now = entries();
    if (now.size() == 1) used = now[0];
    return false;
  }));
  ASSERT_FALSE(used.isEmpty());
  writeRaw(used, "left");

  EXPECT_TRUE(support::writeFileAtomically(FolderItem(path(first)), "one"));
  EXPECT_EQ(entries(), (QStringList{used, first}));
  EXPECT_TRUE(support::writeFileAtomically(FolderItem(path(second)), "two"));
  EXPECT_EQ(entries(), (QStringList{first, second}));
}

// Another program that replaces or changes the target while it is saved
// keeps its file: the save changes nothing and says why, whether the other
// program comes while the file is written or in the last instant, between
// the save's last look at the target and its rename. A file deleted and made
// anew may get the node of the one it replaced; the seam shows it so.
TEST_F(Files, ATargetReplacedOrChangedDuringTheSaveIsLeftAsItIs) {
  const QByteArray target = QFile::encodeName(path("list.stl"));
  const struct Case {
    const char* what;
    bool existed;
    QString reason;
  } cases[] = {
      {"deleted and made anew on the same node", true, "It was changed while it was being saved."},
      {"replaced by a rename", true, "It was replaced while it was being saved."},
      {"written to where it is", true, "It was changed while it was being saved."},
      {"made where there was none", false,
       "Another file of that name appeared while it was being saved."},
  };
  for (const bool lastInstant : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(lastInstant ? "between the last look and the rename" : "while it is written");
      SCOPED_TRACE(c.what);
      QFile::remove(path("list.stl"));
      ino_t oldNode = 0, newNode = 0;
      if (c.existed) {
        writeRaw("list.stl", "old");
        // Written long ago, as a list usually was.
        const timespec past[2] = {{946684800, 0}, {946684800, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, target.constData(), past, 0), 0);
        struct stat st {};
        ASSERT_EQ(::stat(target.constData(), &st), 0);
        oldNode = st.st_ino;
      }
      // Wherever the save looks at the other program's file.
      const SaveStatusSeam sameNode([&](const QByteArray&, struct stat& st) {
        if (newNode && st.st_ino == newNode) st.st_ino = oldNode;
      });
      const QByteArray others = "mine";  // as long as "old", and the new list
      const auto otherProgram = [&] {
        if (c.what == cases[0].what) {
          EXPECT_TRUE(QFile::remove(path("list.stl")));
          writeRaw("list.stl", others.left(3));
          struct stat st {};
          EXPECT_EQ(::stat(target.constData(), &st), 0);
          newNode = st.st_ino;
        } else if (c.what == cases[1].what) {
          writeRaw("other.tmp", others);
          EXPECT_EQ(::rename(QFile::encodeName(path("other.tmp")).constData(), target.constData()),
                    0);
        } else {
          QFile f(path("list.stl"));
          EXPECT_TRUE(f.open(QIODevice::ReadWrite));
          EXPECT_EQ(f.write(others), others.size());
        }
      };
      int renamings = 0;
      TestSeams::setSaveStepSeam([&](files::SaveStep step, int) {
        if (step != files::SaveStep::Renaming) return;
        ++renamings;
        if (lastInstant) otherProgram();
      });
      QString error;
      const files::WriteOutcome outcome = files::saveFile(
          FolderItem(path("list.stl")),
          [&](QIODevice& out) {
            if (!lastInstant) otherProgram();
            return out.write("new list") == 8;
          },
          {}, &error);
      TestSeams::setSaveStepSeam({});
      EXPECT_EQ(outcome, files::WriteOutcome::Failed);
      EXPECT_EQ(renamings, lastInstant ? 1 : 0);
      EXPECT_EQ(error, c.reason);
      EXPECT_EQ(readRaw("list.stl"), c.what == cases[0].what ? others.left(3) : others);
      EXPECT_EQ(entries(), QStringList{"list.stl"});
    }
  }
}

// The file swapped out in the last instant goes back under the target's
// name, whatever comes there meanwhile: the new file taken away, or another
// one put in its place, which then keeps the temporary name and is named.
TEST_F(Files, AFileSwappedOutInTheLastInstantGoesBackWhateverComesMeanwhile) {
  const QByteArray target = QFile::encodeName(path("list.stl"));
  const QByteArray temporary = QFile::encodeName(path(".list.stl.kadrello-"));
  for (const bool anotherComes : {false, true}) {
    SCOPED_TRACE(anotherComes ? "another file put in its place" : "the new file taken away");
    for (const QString& e : entries()) QFile::remove(path(e));
    writeRaw("list.stl", "old");
    TestSeams::setSaveStepSeam([&](files::SaveStep step, int) {
      if (step != files::SaveStep::Renaming) return;
      writeRaw("other.tmp", "mine");
      EXPECT_EQ(::rename(QFile::encodeName(path("other.tmp")).constData(), target.constData()), 0);
    });
    // Heard when the save looks at what it swapped out.
    bool swapped = false;
    const SaveStatusSeam meanwhile([&](const QByteArray& at, struct stat&) {
      if (swapped || !at.startsWith(temporary)) return;
      swapped = true;
      if (anotherComes) {
        writeRaw("third.tmp", "third");
        EXPECT_EQ(::rename(QFile::encodeName(path("third.tmp")).constData(), target.constData()),
                  0);
      } else {
        EXPECT_TRUE(QFile::remove(path("list.stl")));
      }
    });
    QString error;
    EXPECT_FALSE(support::writeFileAtomically(FolderItem(path("list.stl")), "new", &error));
    TestSeams::setSaveStepSeam({});
    EXPECT_TRUE(swapped);
    EXPECT_EQ(readRaw("list.stl"), "mine");
    const QStringList left = temporariesOf(entries(), "list.stl");
    if (anotherComes) {
      ASSERT_EQ(left.size(), 1);
      EXPECT_EQ(readRaw(left[0]), "third");
      EXPECT_EQ(error,
                "It was replaced while it was being saved. The file found in its place is "
                "now named \u201C" +
                    left[0] + "\u201D.");
    } else {
      EXPECT_EQ(left, QStringList());
      EXPECT_EQ(error, "It was replaced while it was being saved.");
    }
  }
}

// A target deleted in the last instant is no file of another program's to
// keep: the save makes it anew, as it does when it was deleted earlier.
TEST_F(Files, ATargetDeletedInTheLastInstantIsSavedAnew) {
  writeRaw("list.stl", "old");
  TestSeams::setSaveStepSeam([&](files::SaveStep step, int) {
    if (step == files::SaveStep::Renaming) {
      EXPECT_TRUE(QFile::remove(path("list.stl")));
    }
  });
  QString error;
  const bool written = support::writeFileAtomically(FolderItem(path("list.stl")), "new", &error);
  TestSeams::setSaveStepSeam({});
  EXPECT_TRUE(written) << error.toStdString();
  EXPECT_EQ(readRaw("list.stl"), "new");
  EXPECT_EQ(entries(), QStringList{"list.stl"});
}

// --- Targets the save refuses, and links it follows --------------------------

// A save never writes into, or replaces, anything but a regular file, and
// never follows a link that another user planted in a shared sticky folder,
// the last part of the path or one on the way: it fails, says why, and
// nothing under the test's folder changes. Root gives the links away and
// makes a device node; any other user is shown its own links as another
// user's and saves to /dev/null.
TEST_F(Files, SavingRefusesTargetsThatAreNoRegularFileAndLinksPlantedByOthers) {
  const bool root = ::geteuid() == 0;
  const uid_t other = otherUid();
  const QString sticky = path("shared");
  std::optional<SaveStatusSeam> fakeOwner;
  const auto encoded = [](const QString& p) { return QFile::encodeName(p); };
  const auto link = [&](const QString& to, const QString& at) {
    EXPECT_EQ(::symlink(encoded(to).constData(), encoded(at).constData()), 0);
    return at;
  };
  const auto fifo = [&](const QString& at) {
    EXPECT_EQ(::mkfifo(encoded(at).constData(), 0644), 0);
    return at;
  };
  const auto planted = [&](const QString& at) {
    EXPECT_EQ(::chmod(encoded(sticky).constData(), 01777), 0);
    if (root)
      EXPECT_EQ(::lchown(encoded(at).constData(), other, other), 0);
    else
      fakeOwner.emplace(SaveStatusSeam::owner(encoded(at), other, ::getegid()));
  };
  const QString otherName = [&] {
    const passwd* p = ::getpwuid(other);
    return p ? QString::fromLocal8Bit(p->pw_name) : QString::number(other);
  }();
  const QString plantedReason = QStringLiteral(
                                    "It is a link in the shared folder \u201C%1\u201D that "
                                    "belongs to another user (%2); it is not followed.")
                                    .arg(sticky, otherName);
  const struct Target {
    const char* what;
    // Makes the target in the folder `in`; gives the place to save to.
    std::function<QString(const QString& in)> make;
    QString reason;
  } targets[] = {
      {"a FIFO", [&](const QString& in) { return fifo(in + "/list.stl"); },
       "It is a named pipe (FIFO), not a file."},
      {"a link to a FIFO",
       [&](const QString& in) { return link(fifo(in + "/fifo"), in + "/list.stl"); },
       "The link leads to a named pipe (FIFO), not a file."},
      {"a link to a folder",
       [&](const QString& in) {
         EXPECT_TRUE(QDir().mkpath(in + "/folder"));
         return link(in + "/folder", in + "/list.stl");
       },
       "The link leads to a folder, not a file."},
      {"a socket",
       [](const QString& in) {
         const QString at = in + "/list.stl";
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         std::strncpy(address.sun_path, QFile::encodeName(at).constData(),
                      sizeof address.sun_path - 1);
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
         ::close(fd);
         return at;
       },
       "It is a socket, not a file."},
      {"a device node",
       [&](const QString& in) {
         if (!root) return QStringLiteral("/dev/null");
         EXPECT_EQ(::mknod(encoded(in + "/list.stl").constData(), S_IFCHR | 0666, makedev(1, 3)),
                   0);
         return in + "/list.stl";
       },
       "It is a device, not a file."},
      {"a link another user planted in a shared sticky folder",
       [&](const QString& in) {
         writeRaw("target/victim.conf", "setting = 1\n");
         const QString at = link(in + "/victim.conf", sticky + "/list.stl");
         planted(at);
         return at;
       },
       plantedReason},
      {"a path through a folder link another user planted there",
       [&](const QString& in) {
         writeRaw("target/list.stl", "theirs");
         const QString at = link(in, sticky + "/folder");
         planted(at);
         return at + "/list.stl";
       },
       plantedReason},
  };
  for (const Target& t : targets) {
    SCOPED_TRACE(t.what);
    fakeOwner.reset();
    const QString in = path("target");
    QDir(in).removeRecursively();
    QDir(sticky).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(in) && QDir().mkpath(sticky));
    const QString place = t.make(in);
    const QMap<QString, QString> before = support::folderSnapshot(dir.path());
    QString error;
    EXPECT_FALSE(support::writeFileAtomically(FolderItem(place), "new list", &error));
    EXPECT_EQ(error, t.reason);
    EXPECT_EQ(support::folderSnapshot(dir.path()), before);
  }
}

// The links a save follows: one's own in a shared sticky folder, and one of
// the folder's owner there. The file a link leads to is replaced; the link
// stays a link.
TEST_F(Files, SavingFollowsLinksOfThisUserOrOfTheSharedFoldersOwner) {
  const bool root = ::geteuid() == 0;
  const uid_t other = otherUid();
  const QByteArray shared = QFile::encodeName(path("shared"));
  const QByteArray at = shared + "/list.stl";
  ASSERT_TRUE(QDir().mkpath(path("shared")));
  ASSERT_EQ(::chmod(shared.constData(), 01777), 0);
  for (const bool ofFolderOwner : {false, true}) {
    SCOPED_TRACE(ofFolderOwner ? "the folder owner's link" : "a link of one's own");
    QFile::remove(path("shared/list.stl"));
    writeRaw("mine.stl", "old");
    ASSERT_TRUE(QFile::link(path("mine.stl"), path("shared/list.stl")));
    std::optional<SaveStatusSeam> fakeOwner;
    if (ofFolderOwner && root) {
      ASSERT_EQ(::chown(shared.constData(), other, other), 0);
      ASSERT_EQ(::lchown(at.constData(), other, other), 0);
    } else if (ofFolderOwner) {
      fakeOwner.emplace([&](const QByteArray& place, struct stat& st) {
        if (place == shared || place == at) st.st_uid = other;
      });
    }
    QString error;
    EXPECT_TRUE(support::writeFileAtomically(FolderItem(path("shared/list.stl")), "new", &error))
        << error.toStdString();
    EXPECT_EQ(QFile::symLinkTarget(path("shared/list.stl")), path("mine.stl"));
    EXPECT_EQ(readRaw("mine.stl"), "new");
  }
}

// A watched read: the size limit is checked before a byte is read (a sparse
// file past it costs nothing), the progress hears every piece and stops the
// read when it answers false.
TEST_F(Files, AWatchedReadRefusesLargeFilesAndStopsWhenAsked) {
  writeRaw("ten.stl", "0123456789");
  const struct {
    qint64 maxBytes;
    bool read;
  } limits[] = {{-1, true}, {10, true}, {9, false}, {0, false}};
  for (const auto& l : limits) {
    SCOPED_TRACE(l.maxBytes);
    files::ReadWatch watch;
    watch.maxBytes = l.maxBytes;
    EXPECT_EQ(files::readWholeFile(FolderItem(path("ten.stl")), nullptr, &watch).has_value(),
              l.read);
    EXPECT_EQ(watch.tooLarge, !l.read);
    EXPECT_EQ(watch.size, 10);
    files::ReadWatch textWatch;
    textWatch.maxBytes = l.maxBytes;
    EXPECT_EQ(files::readWholeText(FolderItem(path("ten.stl")), text::TextEncoding::UTF8, nullptr,
                                   nullptr, &textWatch)
                  .has_value(),
              l.read);
    EXPECT_EQ(textWatch.tooLarge, !l.read);
  }

  // 4 GiB and one byte, sparse: refused by its size, nothing read or held.
  {
    QFile f(path("huge.stl"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize((qint64(4) << 30) + 1));
  }
  files::ReadWatch watch;
  watch.maxBytes = qint64(4) << 30;
  int heard = 0;
  watch.progress = [&heard](qint64, qint64) { return ++heard > 0; };
  QString error;
  EXPECT_FALSE(files::readWholeFile(FolderItem(path("huge.stl")), &error, &watch).has_value());
  EXPECT_TRUE(watch.tooLarge);
  EXPECT_EQ(watch.size, (qint64(4) << 30) + 1);
  EXPECT_EQ(heard, 0);
  EXPECT_FALSE(error.isEmpty());

  // Three pieces and a bit; stopped after the second piece.
  const QByteArray big(3 * (1 << 20) + 5, 'x');
  writeRaw("big.stl", big);
  std::vector<std::pair<qint64, qint64>> seen;
  files::ReadWatch all;
  all.progress = [&seen](qint64 done, qint64 size) {
    seen.emplace_back(done, size);
    return true;
  };
  EXPECT_EQ(files::readWholeFile(FolderItem(path("big.stl")), nullptr, &all), big);
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen.front(), std::make_pair(qint64(0), qint64(big.size())));
  EXPECT_EQ(seen.back(), std::make_pair(qint64(big.size()), qint64(big.size())));
  EXPECT_FALSE(all.cancelled);

  for (const bool text : {false, true}) {
    SCOPED_TRACE(text);
    files::ReadWatch stop;
    qint64 lastDone = 0;
    stop.progress = [&lastDone](qint64 done, qint64) {
      lastDone = done;
      return done < 2 * (1 << 20);
    };
    const bool got =
        text ? files::readWholeText(FolderItem(path("big.stl")), text::TextEncoding::MacRoman,
                                    nullptr, nullptr, &stop)
                   .has_value()
             : files::readWholeFile(FolderItem(path("big.stl")), nullptr, &stop).has_value();
    EXPECT_FALSE(got);
    EXPECT_TRUE(stop.cancelled);
    EXPECT_FALSE(stop.tooLarge);
    EXPECT_LT(lastDone, big.size());
  }
}
