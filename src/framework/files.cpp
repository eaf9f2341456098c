#include "framework/files.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/text/decode_in_pieces.h"

namespace fw {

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

bool FolderItem::exists() const { return !isNull() && QFileInfo::exists(path_); }
bool FolderItem::isFolder() const { return !isNull() && QFileInfo(path_).isDir(); }

bool FolderItem::isRegularFile() const {
  struct stat st {};
  return !isNull() && ::stat(QFile::encodeName(path_).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderItem::isReadable() const {
  return !isNull() && ::access(QFile::encodeName(path_).constData(), R_OK) == 0;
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

// Why a place that exists cannot be saved over; empty when it is a file.
QString refusal(const struct stat& st, bool throughLink) {
  if (S_ISREG(st.st_mode)) return QString();
  if (S_ISLNK(st.st_mode)) return QStringLiteral("It was replaced while it was being saved.");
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

// A temporary file beside `name` in the folder `dir`, made for this save
// only; its name in `tempName`, or -1 with errno set.
int makeTemporary(int dir, const QByteArray& name, mode_t mode, QByteArray* tempName) {
  static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    QByteArray candidate = '.' + name.left(200) + '.';
    for (int i = 0; i < 6; ++i)
      candidate += letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
    const int fd = ::openat(dir, candidate.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) {
      *tempName = candidate;
      return fd;
    }
  }
  errno = EEXIST;
  return -1;
}

// Writes straight to a descriptor and keeps the system's reason when a
// write fails, also one that stopped half-way (a full disk, a size limit),
// which a QFile reports as a short write without a reason.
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
  if (::fsync(fd) != 0) {
    setError(error, systemError(errno));
    return false;
  }
  return true;
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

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
  if (!sameFile(st, target.folderStat)) {
    setError(error, QStringLiteral("The folder was replaced while the file was being saved."));
    return WriteOutcome::Failed;
  }
  const char* name = target.name.constData();
  struct stat old {};
  const bool exists = ::fstatat(dir.get(), name, &old, AT_SYMLINK_NOFOLLOW) == 0;
  if (!exists && errno != ENOENT) {
    setError(error, systemError(errno));
    return WriteOutcome::Failed;
  }
  if (exists) {
    const QString refused = refusal(old, target.throughLink);
    if (!refused.isEmpty()) {
      setError(error, refused);
      return WriteOutcome::Failed;
    }
  }

  // A new file gets the usual permissions; one that replaces a file gets
  // its permissions below, and none wider before that.
  QByteArray tempName;
  const Descriptor temp(makeTemporary(dir.get(), target.name, exists ? 0600 : 0666, &tempName));
  if (temp.get() < 0) {
    setError(error, systemError(errno));
    return WriteOutcome::Failed;
  }
  const auto discard = [&] { ::unlinkat(dir.get(), tempName.constData(), 0); };

  if (exists) {
    const QString lost = keepOwnerAndMode(temp.get(), old, QFile::decodeName(target.name));
    if (!lost.isEmpty()) {
      setError(error, lost);
      if (!confirm) {
        discard();
        return WriteOutcome::Failed;
      }
      if (!confirm(lost)) {
        discard();
        return WriteOutcome::Declined;
      }
    }
  }

  if (!writeAndSync(temp.get(), write, error)) {
    discard();
    return WriteOutcome::Failed;
  }

  // Once more just before the rename: what is there now is still the file
  // that was looked at, or still nothing of another kind.
  struct stat now {};
  if (::fstatat(dir.get(), name, &now, AT_SYMLINK_NOFOLLOW) == 0) {
    QString refused = refusal(now, target.throughLink);
    if (refused.isEmpty() && exists && !sameFile(now, old))
      refused = QStringLiteral("It was replaced while it was being saved.");
    if (refused.isEmpty() && !exists)
      refused = QStringLiteral("Another file of that name appeared while it was being saved.");
    if (!refused.isEmpty()) {
      setError(error, refused);
      discard();
      return WriteOutcome::Failed;
    }
  }
  if (::renameat(dir.get(), tempName.constData(), dir.get(), name) != 0) {
    setError(error, systemError(errno));
    discard();
    return WriteOutcome::Failed;
  }
  return WriteOutcome::Written;
}

bool writeFileAtomically(const FolderItem& file, const std::function<bool(QIODevice&)>& write,
                         QString* error) {
  return saveFile(file, write, {}, error) == WriteOutcome::Written;
}

bool writeFileAtomically(const FolderItem& file, const QByteArray& data, QString* error) {
  return writeFileAtomically(
      file, [&data](QIODevice& out) { return out.write(data) == data.size(); }, error);
}

namespace {

QList<FileType>& declaredTypes() {
  static QList<FileType> types;
  return types;
}

// "*.stl" that also matches "*.STL", "*.Stl": file dialogs compare patterns
// case-sensitively on this platform.
QString anyCasePattern(const QString& extension) {
  QString pattern = QStringLiteral("*");
  for (const QChar c : extension) {
    if (c.toLower() != c.toUpper())
      pattern += u'[' + c.toLower() + c.toUpper() + u']';
    else
      pattern += c;
  }
  return pattern;
}

}  // namespace

void declareFileType(const FileType& type) {
  QList<FileType>& types = declaredTypes();
  for (FileType& t : types) {
    if (t.Name == type.Name) {
      t = type;
      return;
    }
  }
  types.append(type);
}

std::optional<FileType> findFileType(const QString& name) {
  for (const FileType& t : declaredTypes())
    if (t.Name == name) return t;
  return std::nullopt;
}

void clearFileTypes() { declaredTypes().clear(); }

QStringList nameFilters(const FileType& type) {
  QStringList patterns;
  for (QString ext : type.Extensions.split(u';', Qt::SkipEmptyParts)) {
    ext = ext.trimmed();
    if (ext.isEmpty()) continue;
    if (!ext.startsWith(u'.')) ext.prepend(u'.');
    patterns << anyCasePattern(ext);
  }
  QStringList filters;
  if (!patterns.isEmpty()) filters << type.Name + QStringLiteral(" (") + patterns.join(u' ') + u')';
  filters << QStringLiteral("All files (*)");
  return filters;
}

QStringList nameFiltersFor(const QString& typeName) {
  const std::optional<FileType> type = findFileType(typeName);
  return type ? nameFilters(*type) : QStringList{QStringLiteral("All files (*)")};
}

}  // namespace fw
