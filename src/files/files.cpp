#include "files/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pthread.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/text/decode_in_pieces.h"

namespace files {

FolderItem::FolderItem(const QString& path) {
  if (path.isEmpty()) return;
  path_ = QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

QString FolderItem::name() const {
  if (path_ == QStringLiteral("/")) return path_;
  return QFileInfo(path_).fileName();
}

QString FolderItem::displayName() const { return name(); }

FolderItem FolderItem::parent() const {
  if (isNull() || path_ == QStringLiteral("/")) return FolderItem();
  return FolderItem(QFileInfo(path_).path());
}

FolderItem FolderItem::child(const QString& name) const {
  if (isNull()) return FolderItem();
  return FolderItem(path_ + u'/' + name);
}

bool FolderItem::isMissing() const {
  struct stat st {};
  return !isNull() && ::stat(QFile::encodeName(path_).constData(), &st) != 0 && errno == ENOENT;
}

namespace {

void setError(QString* error, const QString& text) {
  if (error) *error = text;
}

QString systemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// What a place that is no regular file is, in plain words.
QString kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return QStringLiteral("a folder");
  if (S_ISFIFO(mode)) return QStringLiteral("a named pipe (FIFO)");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("a device");
  if (S_ISSOCK(mode)) return QStringLiteral("a socket");
  if (S_ISLNK(mode)) return QStringLiteral("a link");
  return QStringLiteral("something other than a file");
}

QString notAFile(mode_t mode) { return QStringLiteral("It is %1, not a file.").arg(kindOf(mode)); }

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

}  // namespace

namespace {

// Whether `watch` lets the read go on after `done` bytes of `size`.
bool goOn(ReadWatch* watch, qint64 done, qint64 size, QString* error) {
  if (!watch || !watch->progress || watch->progress(done, size)) return true;
  watch->cancelled = true;
  setError(error, QStringLiteral("The read was cancelled."));
  return false;
}

// Refuses a file larger than the watch allows, by the size found before
// reading or by the bytes that came in (a file that grows while it is read).
bool tooLarge(ReadWatch* watch, qint64 bytes, QString* error) {
  if (!watch || watch->maxBytes < 0 || bytes <= watch->maxBytes) return false;
  watch->tooLarge = true;
  watch->size = std::max(watch->size, bytes);
  setError(error, QStringLiteral("The file is larger than allowed."));
  return true;
}

// Opens a regular file for reading; -1 with `error` set for anything else.
// `st` receives what the open descriptor is.
int openRegularFile(const FolderItem& file, QString* error, struct stat& st) {
  if (file.isNull()) {
    setError(error, QStringLiteral("No file was given."));
    return -1;
  }
  const QByteArray path = QFile::encodeName(file.absolutePath());
  // Look before opening: opening a device or FIFO can block or have effects.
  if (::stat(path.constData(), &st) != 0) {
    setError(error, systemError(errno));
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    setError(error, notAFile(st.st_mode));
    return -1;
  }
  // Non-blocking and checked again on the open descriptor, in case the path
  // was replaced in between.
  Descriptor fd(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    setError(error, systemError(errno));
    return -1;
  }
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    setError(error, notAFile(st.st_mode));
    return -1;
  }
  return fd.release();
}

// Reads a regular, readable file, handing its bytes to `piece` as they come
// (the file's size first, when known, to `size`); false with `error` set on
// any failure.
template <class Size, class Piece>
bool readFileInPieces(const FolderItem& file, QString* error, ReadWatch* watch, Size&& size,
                      Piece&& piece) {
  struct stat st {};
  const Descriptor fd(openRegularFile(file, error, st));
  if (fd.get() < 0) return false;
  if (watch) watch->size = qint64(st.st_size);
  if (tooLarge(watch, qint64(st.st_size), error)) return false;
  if (!goOn(watch, 0, qint64(st.st_size), error)) return false;
  if (st.st_size > 0 && st.st_size < (qint64(1) << 40)) size(qsizetype(st.st_size));
  // A piece at a time through one buffer, which stays in the cache.
  QByteArray buffer(1 << 20, Qt::Uninitialized);
  qint64 done = 0;
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer.data(), size_t(buffer.size()));
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      setError(error, systemError(errno));
      return false;
    }
    done += n;
    if (tooLarge(watch, done, error)) return false;
    piece(QByteArrayView(buffer.constData(), qsizetype(n)));
    if (!goOn(watch, done, qint64(st.st_size), error)) return false;
  }
  return true;
}

}  // namespace

bool canReadFile(const FolderItem& file, QString* error) {
  struct stat st {};
  const Descriptor fd(openRegularFile(file, error, st));
  return fd.get() >= 0;
}

std::optional<QByteArray> readWholeFile(const FolderItem& file, QString* error, ReadWatch* watch) {
  QByteArray data;
  if (!readFileInPieces(
          file, error, watch, [&data](qsizetype size) { data.reserve(size); },
          [&data](QByteArrayView piece) { data.append(piece); }))
    return std::nullopt;
  return data;
}

std::optional<QString> readWholeText(const FolderItem& file, text::TextEncoding encoding,
                                     QString* error, text::TextEncoding* used, ReadWatch* watch,
                                     text::DecodeReport* report) {
  std::optional<text::DecodeInPieces> decoder(std::in_place, encoding);
  if (!readFileInPieces(
          file, error, watch, [&](qsizetype size) { decoder.emplace(encoding, size); },
          [&decoder](QByteArrayView piece) { decoder->append(piece); }))
    return std::nullopt;
  return decoder->finish(used, report);
}

namespace {

// The name of a user or group, or its number where it has none.
QString userName(uid_t uid) {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
    return QString::fromLocal8Bit(found->pw_name);
  return QString::number(uid);
}

QString groupName(gid_t gid) {
  std::vector<char> buffer(16384);
  group entry{};
  group* found = nullptr;
  if (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
    return QString::fromLocal8Bit(found->gr_name);
  return QString::number(gid);
}

SaveStatusSeam& statusSeam() {
  static SaveStatusSeam seam;
  return seam;
}

SaveStepSeam& stepSeam() {
  static SaveStepSeam seam;
  return seam;
}

void heard(SaveStep step, int fd) {
  if (stepSeam()) stepSeam()(step, fd);
}

// Asks the system to put the file or folder `fd` on the disk.
int syncToDisk(SaveStep step, int fd) {
  heard(step, fd);
  return ::fsync(fd);
}

// What the save takes `path` to be: its status, as the tests' seam may show
// it.
void seen(const QByteArray& path, struct stat& st) {
  if (statusSeam()) statusSeam()(path, st);
}

// Where a save writes, with every link on the way followed: the folder (a
// path without links, and what it was when it was looked at) and the name in
// it, which may not exist yet.
struct SaveTarget {
  QByteArray folder;
  struct stat folderStat {};
  QByteArray name;
  // The path given was a link (or a chain of links) to this place.
  bool throughLink = false;
};

QByteArray joined(const QByteArray& folder, const QByteArray& name) {
  return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

// The kernel's protected-links rule: a link in a world-writable sticky folder
// is followed only when it belongs to this user or to the folder's owner.
bool mayFollow(const struct stat& link, const struct stat& folder) {
  const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
  return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// Resolves `path` one part at a time as the kernel would, so that every link
// on the way, the last one included, is held to the protected-links rule
// (which the kernel applies only where it is switched on, and never to a
// link read by a program). False with `error` set when the path cannot be
// followed.
bool resolveSaveTarget(const QByteArray& path, SaveTarget* target, QString* error) {
  std::vector<QByteArray> parts;  // still to walk, the next one last
  const auto push = [&parts](const QByteArray& p) {
    const QList<QByteArray> split = p.split('/');
    for (auto it = split.crbegin(); it != split.crend(); ++it)
      if (!it->isEmpty() && *it != ".") parts.push_back(*it);
  };
  push(path);
  QByteArray folder("/");
  struct stat folderStat {};
  if (::stat("/", &folderStat) != 0) {
    setError(error, systemError(errno));
    return false;
  }
  seen(folder, folderStat);
  int links = 0;
  bool throughLink = false;
  while (!parts.empty()) {
    const QByteArray part = parts.back();
    parts.pop_back();
    const bool last = parts.empty();
    if (part == "..") {
      const qsizetype slash = folder.lastIndexOf('/');
      folder = slash <= 0 ? QByteArray("/") : folder.left(slash);
      if (::stat(folder.constData(), &folderStat) != 0) {
        setError(error, systemError(errno));
        return false;
      }
      seen(folder, folderStat);
      continue;
    }
    const QByteArray full = joined(folder, part);
    struct stat st {};
    if (::lstat(full.constData(), &st) != 0) {
      if (errno == ENOENT && last) {  // a new file
        *target = SaveTarget{folder, folderStat, part, throughLink};
        return true;
      }
      setError(error, systemError(errno));
      return false;
    }
    seen(full, st);
    if (S_ISLNK(st.st_mode)) {
      if (++links > 40) {
        setError(error, systemError(ELOOP));
        return false;
      }
      if (!mayFollow(st, folderStat)) {
        setError(error, QStringLiteral("It is a link in the shared folder \u201C%1\u201D that "
                                       "belongs to another user (%2); it is not followed.")
                            .arg(QFile::decodeName(folder), userName(st.st_uid)));
        return false;
      }
      QByteArray to(PATH_MAX, Qt::Uninitialized);
      const ssize_t n = ::readlink(full.constData(), to.data(), size_t(to.size()));
      if (n < 0 || n >= to.size()) {
        setError(error, systemError(n < 0 ? errno : ENAMETOOLONG));
        return false;
      }
      to.truncate(n);
      if (last) throughLink = true;
      if (to.startsWith('/')) {
        folder = "/";
        if (::stat("/", &folderStat) != 0) {
          setError(error, systemError(errno));
          return false;
        }
        seen(folder, folderStat);
      }
      push(to);
      // A link to "." or "/" leads to a folder.
      if (parts.empty()) {
        setError(error, notAFile(S_IFDIR));
        return false;
      }
      continue;
    }
    if (last) {
      *target = SaveTarget{folder, folderStat, part, throughLink};
      return true;
    }
    if (!S_ISDIR(st.st_mode)) {
      setError(error, systemError(ENOTDIR));
      return false;
    }
    folder = full;
    folderStat = st;
  }
  // The path ends at a folder ("/", "a/..").
  setError(error, notAFile(S_IFDIR));
  return false;
}

// What the save says of a target another program made meanwhile.
QString replacedMeanwhile() { return QStringLiteral("It was replaced while it was being saved."); }
QString appearedMeanwhile() {
  return QStringLiteral("Another file of that name appeared while it was being saved.");
}

// Why a place that exists cannot be saved over; empty when it is a file.
QString refusal(const struct stat& st, bool throughLink) {
  if (S_ISREG(st.st_mode)) return QString();
  if (S_ISLNK(st.st_mode)) return replacedMeanwhile();
  if (throughLink)
    return QStringLiteral("The link leads to %1, not a file.").arg(kindOf(st.st_mode));
  return notAFile(st.st_mode);
}

// Gives the new file `fd` the owner, group and permissions of the file it
// replaces; what could not be kept, in plain words (empty when all was).
QString keepOwnerAndMode(int fd, const struct stat& old, const QString& name) {
  struct stat now {};
  int why = 0;
  if (::fstat(fd, &now) != 0) return systemError(errno);
  if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
      ::fchown(fd, old.st_uid, old.st_gid) != 0) {
    why = errno;
    // The group alone, where this user may set it.
    if (now.st_gid != old.st_gid) (void)::fchown(fd, uid_t(-1), old.st_gid);
  }
  // After the owner: a change of owner clears the set-ID bits.
  if (::fchmod(fd, old.st_mode & 07777) != 0) why = errno;
  if (::fstat(fd, &now) != 0) return systemError(errno);
  QStringList lost;
  if (now.st_uid != old.st_uid) lost << QStringLiteral("owner (%1)").arg(userName(old.st_uid));
  if (now.st_gid != old.st_gid) lost << QStringLiteral("group (%1)").arg(groupName(old.st_gid));
  if ((now.st_mode & 07777) != (old.st_mode & 07777))
    lost << QStringLiteral("permissions (%1)").arg(old.st_mode & 07777, 4, 8, QChar(u'0'));
  if (lost.isEmpty()) return QString();
  const QString last = lost.takeLast();
  const QString all =
      lost.isEmpty() ? last : lost.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
  QString text =
      QStringLiteral("\u201C%1\u201D would be replaced by a file that cannot keep its %2")
          .arg(name, all);
  text += why ? QStringLiteral(": %1.").arg(systemError(why)) : QStringLiteral(".");
  return text;
}

// --- Temporary files ------------------------------------------------------------
//
// A save writes to ".<name>.kadrello-XXXXXX" beside its target (six letters or
// digits). The word in the middle keeps a hidden file of the user's own
// (".list.stl.backup") from ever being taken for one. A name too long to be
// repeated whole is cut and followed by a digest of the whole name, which
// makes that pattern longer than any whole name's: no target's pattern
// matches another target's files.

constexpr int randomLetters = 6;

QByteArray temporaryPrefix(const QByteArray& name) {
  if (name.size() <= 200) return '.' + name + ".kadrello-";
  return '.' + name.left(200) + '.' +
         QCryptographicHash::hash(name, QCryptographicHash::Sha256).toHex().left(16) + ".kadrello-";
}

bool isTemporaryOf(QByteArrayView entry, const QByteArray& prefix) {
  if (entry.size() != prefix.size() + randomLetters || !entry.startsWith(prefix)) return false;
  for (const char c : entry.sliced(prefix.size()))
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

// The temporary files of the saves under way in this process, for the signal
// handler below: fixed slots that it reads without locks or allocation.
struct PendingTemporary {
  std::atomic<int> state{0};  // 0 free, 1 being filled or emptied, 2 ready
  int dir = -1;
  dev_t folderDevice = 0;
  ino_t folderNode = 0;
  char name[NAME_MAX + 1] = {};
};
static_assert(std::atomic<int>::is_always_lock_free);
PendingTemporary pendingTemporaries[16];

const int stopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// A stop signal during a save: the temporary files go, then the signal ends
// the program as it would have. Only async-signal-safe calls.
void removePendingTemporaries(int signal) {
  for (PendingTemporary& p : pendingTemporaries)
    if (p.state.load(std::memory_order_acquire) == 2) ::unlinkat(p.dir, p.name, 0);
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  ::sigemptyset(&standard.sa_mask);
  ::sigaction(signal, &standard, nullptr);
  ::raise(signal);  // delivered when the handler returns
}

// Catches the stop signals that would end the program as it stands; one it
// ignores, or handles itself (and so goes on, or ends by its normal road),
// is left alone.
void catchStopSignals() {
  for (const int signal : stopSignals) {
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) != 0) continue;
    if ((current.sa_flags & SA_SIGINFO) || current.sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_handler = removePendingTemporaries;
    ::sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
  }
}

// Whether a save of this process is writing `name` in that folder now.
bool isPending(const struct stat& folder, QByteArrayView name) {
  for (const PendingTemporary& p : pendingTemporaries)
    if (p.state.load(std::memory_order_acquire) == 2 && p.folderDevice == folder.st_dev &&
        p.folderNode == folder.st_ino && name == QByteArrayView(p.name))
      return true;
  return false;
}

// Blocks the stop signals in this thread for a scope: a temporary file is
// made and listed, or renamed and struck off, as one step for the signals
// sent to it. (One that another thread takes meanwhile may leave the file;
// the next save to the target removes it.)
class StopSignalsHeld {
 public:
  StopSignalsHeld() {
    sigset_t set;
    ::sigemptyset(&set);
    for (const int signal : stopSignals) ::sigaddset(&set, signal);
    ::pthread_sigmask(SIG_BLOCK, &set, &saved_);
  }
  ~StopSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
  StopSignalsHeld(const StopSignalsHeld&) = delete;
  StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;

 private:
  sigset_t saved_;
};

// Whether a rename's flag failed only because the file system (or the
// system) does not know it.
bool cannotDo(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

// The temporary file of one save: made beside the target for this save only,
// locked while it lives (another save's tidying leaves a locked one alone),
// and removed when it goes out of scope unless it was renamed, whatever
// ended the save (a failure, an exception, a stop signal meanwhile).
class TemporaryFile {
 public:
  TemporaryFile(int dir, const struct stat& folder, const QByteArray& target, mode_t mode)
      : dir_(dir) {
    const QByteArray prefix = temporaryPrefix(target);
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
      QByteArray candidate = prefix;
      for (int i = 0; i < randomLetters; ++i)
        candidate += letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
      const StopSignalsHeld held;
      fd_ = ::openat(dir, candidate.constData(),
                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
      if (fd_ < 0) {
        error_ = errno;
        if (error_ == EEXIST) continue;
        return;
      }
      name_ = candidate;
      list(folder);
      heard(SaveStep::TemporaryMade, fd_);
      // Locked before anyone's tidying may take it for a leftover; a tidying
      // that came first and took it means a new name.
      struct stat mine {
      }, there{};
      // (A file system without locks locks for no one: the tidying then
      // removes nothing either.)
      if (::flock(fd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        discard();
        continue;
      }
      if (::fstat(fd_, &mine) != 0 ||
          ::fstatat(dir, name_.constData(), &there, AT_SYMLINK_NOFOLLOW) != 0 ||
          mine.st_dev != there.st_dev || mine.st_ino != there.st_ino) {
        discard();
        continue;
      }
      return;
    }
    error_ = EEXIST;
  }
  ~TemporaryFile() { discard(); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int fd() const { return fd_; }
  // Why no file could be made, when fd() < 0, or why a rename or swap
  // failed.
  int error() const { return error_; }
  const QByteArray& name() const { return name_; }

  // Renames the file to `target`; from then on it is not removed. With
  // `onlyNew`, a file that appeared under that name is never replaced (false,
  // errno EEXIST) where the file system can refuse; where it cannot, the
  // rename is a plain one.
  bool renameTo(const QByteArray& target, bool onlyNew) {
    const StopSignalsHeld held;
    const bool renamed = onlyNew && ::renameat2(dir_, name_.constData(), dir_, target.constData(),
                                                RENAME_NOREPLACE) == 0;
    if (!renamed && onlyNew && !cannotDo(errno)) {
      error_ = errno;
      return false;
    }
    if (!renamed && ::renameat(dir_, name_.constData(), dir_, target.constData()) != 0) {
      error_ = errno;
      return false;
    }
    strikeOff();
    ::close(std::exchange(fd_, -1));
    return true;
  }

  enum class Swap { Done, Refused, Vanished, Unsupported, Failed };
  // Replaces `target` by swapping names with it, so that no file another
  // program puts there after the last look is replaced unseen: `check` says
  // why the file swapped out (null: nothing under the temporary name) may
  // not be replaced, or nothing when it may. A file refused is swapped back
  // and `refused` says why. Vanished: no file had the target's name;
  // Unsupported: the file system cannot swap names; Failed: errno says why.
  // Nothing was changed by any of these three.
  Swap swapWith(const QByteArray& target, const std::function<QString(const struct stat*)>& check,
                QString* refused) {
    // One step for the stop signals: their handler would remove whatever has
    // the temporary name, which is for a moment the file swapped out.
    const StopSignalsHeld held;
    if (::renameat2(dir_, name_.constData(), dir_, target.constData(), RENAME_EXCHANGE) != 0) {
      error_ = errno;
      if (error_ == ENOENT) return Swap::Vanished;
      return cannotDo(error_) ? Swap::Unsupported : Swap::Failed;
    }
    struct stat out {};
    const bool there = ::fstatat(dir_, name_.constData(), &out, AT_SYMLINK_NOFOLLOW) == 0;
    *refused = check(there ? &out : nullptr);
    if (refused->isEmpty()) {
      ::unlinkat(dir_, name_.constData(), 0);  // the file replaced
      strikeOff();
      ::close(std::exchange(fd_, -1));
      return Swap::Done;
    }
    // Back where it was: swapped back, or renamed back where the target's
    // name was freed meanwhile. What then has the temporary name goes with
    // it only when it is this save's file.
    const bool back =
        ::renameat2(dir_, name_.constData(), dir_, target.constData(), RENAME_EXCHANGE) == 0;
    if (!back && errno == ENOENT &&
        ::renameat2(dir_, name_.constData(), dir_, target.constData(), RENAME_NOREPLACE) == 0) {
      // This save's file was taken away; nothing has its name now.
      strikeOff();
      ::close(std::exchange(fd_, -1));
      return Swap::Refused;
    }
    struct stat mine {
    }, left{};
    if (back && ::fstat(fd_, &mine) == 0 &&
        ::fstatat(dir_, name_.constData(), &left, AT_SYMLINK_NOFOLLOW) == 0 &&
        mine.st_dev == left.st_dev && mine.st_ino == left.st_ino)
      return Swap::Refused;
    // Changed once more meanwhile: the file found keeps the temporary name,
    // which is then no longer this save's to remove.
    *refused += QStringLiteral(" The file found in its place is now named \u201C%1\u201D.")
                    .arg(QFile::decodeName(name_));
    strikeOff();
    ::close(std::exchange(fd_, -1));
    return Swap::Refused;
  }

 private:
  void list(const struct stat& folder) {
    if (name_.size() > NAME_MAX) return;
    for (PendingTemporary& p : pendingTemporaries) {
      int expected = 0;
      if (!p.state.compare_exchange_strong(expected, 1)) continue;
      p.dir = dir_;
      p.folderDevice = folder.st_dev;
      p.folderNode = folder.st_ino;
      std::memcpy(p.name, name_.constData(), size_t(name_.size()) + 1);
      p.state.store(2, std::memory_order_release);
      slot_ = &p;
      return;
    }
    // More saves at once than slots: this one's file is left to the tidying
    // of the next save, should a signal come.
  }
  void strikeOff() {
    if (!slot_) return;
    slot_->state.store(1, std::memory_order_release);
    slot_->state.store(0, std::memory_order_release);
    slot_ = nullptr;
  }
  void discard() {
    if (fd_ < 0) return;
    const StopSignalsHeld held;
    ::unlinkat(dir_, name_.constData(), 0);
    strikeOff();
    ::close(std::exchange(fd_, -1));
  }

  int dir_;
  int fd_ = -1;
  int error_ = 0;
  QByteArray name_;
  PendingTemporary* slot_ = nullptr;
};

// Removes what earlier saves to `target` left in the folder when they were
// killed before they could: files of exactly that target's pattern that are
// regular files of this user's with no other name, and that no save holds
// (a live save, of this process or another, keeps its file locked). A folder
// that cannot be listed keeps them; nothing here fails a save.
void removeLeftovers(int dir, const QByteArray& folderPath, const struct stat& folder,
                     const QByteArray& target) {
  const QByteArray prefix = temporaryPrefix(target);
  const int listing = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* entries = ::fdopendir(listing);
  if (!entries) {
    ::close(listing);
    return;
  }
  while (const dirent* entry = ::readdir(entries)) {
    const char* name = entry->d_name;
    if (!isTemporaryOf(QByteArrayView(name), prefix) || isPending(folder, QByteArrayView(name)))
      continue;
    // Looked at before it is opened: opening a device or FIFO can block or
    // have effects.
    struct stat st {};
    if (::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    int fd = ::openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == EACCES)
      fd = ::openat(dir, name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    const Descriptor file(fd);
    if (file.get() < 0 || ::fstat(file.get(), &st) != 0) continue;
    const struct stat opened = st;
    seen(joined(folderPath, name), st);
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1) continue;
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) continue;
    // Still the file that was opened under that name.
    struct stat now {};
    if (::fstatat(dir, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == opened.st_dev &&
        now.st_ino == opened.st_ino)
      ::unlinkat(dir, name, 0);
  }
  ::closedir(entries);
}
class DescriptorWriter : public QIODevice {
 public:
  explicit DescriptorWriter(int fd) : fd_(fd) {
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  }
  bool isSequential() const override { return true; }
  bool failed() const { return failed_; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    qint64 done = 0;
    while (done < size) {
      const ssize_t n = ::write(fd_, data + done, size_t(std::min<qint64>(size - done, 1 << 30)));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        setErrorString(systemError(n < 0 ? errno : EIO));
        failed_ = true;
        return done > 0 ? done : -1;
      }
      done += n;
    }
    return done;
  }

 private:
  int fd_;
  bool failed_ = false;
};

// Writes the bytes `write` gives to the open file `fd` and makes sure they
// reached the disk; false with `error` set otherwise.
bool writeAndSync(int fd, const std::function<bool(QIODevice&)>& write, QString* error) {
  DescriptorWriter out(fd);
  if (!write(out) || out.failed()) {
    setError(error,
             out.failed() ? out.errorString() : QStringLiteral("Not everything was written."));
    return false;
  }
  if (syncToDisk(SaveStep::FileSynced, fd) != 0) {
    setError(error, systemError(errno));
    return false;
  }
  return true;
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the file is as it was when first looked at: a node number alone
// says little (a file deleted and made anew may get the old one back), its
// size and its change and modification times to the nanosecond say more. A
// file whose name the save itself swapped has a change time of the swap's.
bool unchanged(const struct stat& now, const struct stat& then, bool byChangeTime) {
  return sameFile(now, then) && now.st_size == then.st_size &&
         now.st_mtim.tv_sec == then.st_mtim.tv_sec && now.st_mtim.tv_nsec == then.st_mtim.tv_nsec &&
         (!byChangeTime || (now.st_ctim.tv_sec == then.st_ctim.tv_sec &&
                            now.st_ctim.tv_nsec == then.st_ctim.tv_nsec));
}

// Why the file `now` under the target's name may not be replaced, seen
// against the file looked at first (`old`, null when there was none); empty
// when it may.
QString changedMeanwhile(const struct stat& now, const struct stat* old, bool throughLink,
                         bool byChangeTime) {
  QString refused = refusal(now, throughLink);
  // (The held file keeps its node: another node is another file.)
  if (refused.isEmpty() && old && !sameFile(now, *old)) refused = replacedMeanwhile();
  if (refused.isEmpty() && old && !unchanged(now, *old, byChangeTime))
    refused = QStringLiteral("It was changed while it was being saved.");
  if (refused.isEmpty() && !old) refused = appearedMeanwhile();
  return refused;
}

}  // namespace

void SaveStatusSeams::set(SaveStatusSeam seam) { statusSeam() = std::move(seam); }

void SaveStepSeams::set(SaveStepSeam seam) { stepSeam() = std::move(seam); }

WriteOutcome saveFile(const FolderItem& file, const std::function<bool(QIODevice&)>& write,
                      const ConfirmReplace& confirm, QString* error) {
  if (file.isNull()) {
    setError(error, QStringLiteral("No file was given."));
    return WriteOutcome::Failed;
  }
  SaveTarget target;
  if (!resolveSaveTarget(QFile::encodeName(file.absolutePath()), &target, error))
    return WriteOutcome::Failed;

  // From here on the folder is held open and everything is done relative to
  // it: a folder or link swapped in meanwhile is noticed, never followed.
  // (Only a path: a folder one may write in but not list is written in too.)
  const Descriptor dir(
      ::open(target.folder.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat st {};
  if (dir.get() < 0 || ::fstat(dir.get(), &st) != 0) {
    setError(error, systemError(errno));
    return WriteOutcome::Failed;
  }
  seen(target.folder, st);
  if (!sameFile(st, target.folderStat)) {
    setError(error, QStringLiteral("The folder was replaced while the file was being saved."));
    return WriteOutcome::Failed;
  }
  const char* name = target.name.constData();
  const QByteArray targetPath = joined(target.folder, target.name);
  // The file to be replaced is held (only as a path: nothing is opened) until
  // the end, so that its node cannot be given to another file meanwhile.
  const Descriptor held(::openat(dir.get(), name, O_PATH | O_NOFOLLOW | O_CLOEXEC));
  const bool exists = held.get() >= 0;
  if (!exists && errno != ENOENT) {
    setError(error, systemError(errno));
    return WriteOutcome::Failed;
  }
  struct stat old {};
  if (exists) {
    if (::fstat(held.get(), &old) != 0) {
      setError(error, systemError(errno));
      return WriteOutcome::Failed;
    }
    seen(targetPath, old);
    const QString refused = refusal(old, target.throughLink);
    if (!refused.isEmpty()) {
      setError(error, refused);
      return WriteOutcome::Failed;
    }
  }

  catchStopSignals();
  removeLeftovers(dir.get(), target.folder, st, target.name);
  // A new file gets the usual permissions; one that replaces a file gets
  // its permissions below, and none wider before that.
  TemporaryFile temp(dir.get(), st, target.name, exists ? 0600 : 0666);
  if (temp.fd() < 0) {
    setError(error, systemError(temp.error()));
    return WriteOutcome::Failed;
  }

  if (exists) {
    const QString lost = keepOwnerAndMode(temp.fd(), old, QFile::decodeName(target.name));
    if (!lost.isEmpty()) {
      setError(error, lost);
      if (!confirm) return WriteOutcome::Failed;
      if (!confirm(lost)) return WriteOutcome::Declined;
    }
  }

  if (!writeAndSync(temp.fd(), write, error)) return WriteOutcome::Failed;

  // Once more just before the rename: what is there now is still the file
  // that was looked at, as it was, or still nothing.
  struct stat now {};
  if (::fstatat(dir.get(), name, &now, AT_SYMLINK_NOFOLLOW) == 0) {
    seen(targetPath, now);
    const QString refused =
        changedMeanwhile(now, exists ? &old : nullptr, target.throughLink, true);
    if (!refused.isEmpty()) {
      setError(error, refused);
      return WriteOutcome::Failed;
    }
  } else if (errno != ENOENT) {
    setError(error, systemError(errno));
    return WriteOutcome::Failed;
  }

  // Opened before the rename, so that nothing can fail between the rename
  // and the sync but the sync. A folder one may not read cannot be synced:
  // the rename is then as safe as the file system makes it.
  const Descriptor folderToSync(::openat(dir.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  heard(SaveStep::Renaming, temp.fd());
  // Another program may still put its file under the target's name after
  // that look. Where the file system can, the rename itself makes sure it is
  // not replaced: a file replaces the one looked at by swapping names with
  // it, and the file swapped out must be that one, as it was; a new file
  // never takes the name of one that appeared. Where it cannot, the rename
  // is a plain one.
  QString refused;
  const TemporaryFile::Swap swap =
      !exists ? TemporaryFile::Swap::Vanished
              : temp.swapWith(
                    target.name,
                    [&](const struct stat* out) {
                      if (!out) return replacedMeanwhile();
                      struct stat shown = *out;
                      seen(joined(target.folder, temp.name()), shown);
                      return changedMeanwhile(shown, &old, target.throughLink, false);
                    },
                    &refused);
  if (swap == TemporaryFile::Swap::Refused) {
    setError(error, refused);
    return WriteOutcome::Failed;
  }
  if (swap == TemporaryFile::Swap::Failed) {
    setError(error, systemError(temp.error()));
    return WriteOutcome::Failed;
  }
  // A file deleted meanwhile (or never there) is made anew, but never over
  // one that appeared since.
  if (swap != TemporaryFile::Swap::Done &&
      !temp.renameTo(target.name, swap == TemporaryFile::Swap::Vanished)) {
    const int why = temp.error();
    setError(error, why != EEXIST ? systemError(why)
                    : exists      ? replacedMeanwhile()
                                  : appearedMeanwhile());
    return WriteOutcome::Failed;
  }
  // Without the folder on the disk, a power loss could bring the old name
  // back. Some file systems cannot sync a folder (EINVAL): nothing to wait for.
  if (folderToSync.get() >= 0 && syncToDisk(SaveStep::FolderSynced, folderToSync.get()) != 0 &&
      errno != EINVAL) {
    setError(error, QStringLiteral("The file was written, but the folder that holds it could "
                                   "not be made safe on the disk: %1.")
                        .arg(systemError(errno)));
    return WriteOutcome::Failed;
  }
  return WriteOutcome::Written;
}
}  // namespace files
