#include "framework/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <utility>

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

namespace {

void setError(QString* error, const QString& text) {
  if (error) *error = text;
}

QString systemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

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

// Reads a regular, readable file, handing its bytes to `piece` as they come
// (the file's size first, when known, to `size`); false with `error` set on
// any failure.
// Opens a regular file for reading; -1 with `error` set for anything else.
// `st` receives what the open descriptor is.
int openRegularFile(const FolderItem& file, QString* error, struct stat& st) {
  if (file.isNull()) {
    setError(error, QStringLiteral("No file"));
    return -1;
  }
  const QByteArray path = QFile::encodeName(file.absolutePath());
  // Look before opening: opening a device or FIFO can block or have effects.
  if (::stat(path.constData(), &st) != 0) {
    setError(error, systemError(errno));
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    setError(error, QStringLiteral("Not a regular file"));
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
    setError(error, QStringLiteral("Not a regular file"));
    return -1;
  }
  return fd.release();
}

template <class Size, class Piece>
bool readFileInPieces(const FolderItem& file, QString* error, Size&& size, Piece&& piece) {
  struct stat st {};
  const Descriptor fd(openRegularFile(file, error, st));
  if (fd.get() < 0) return false;
  if (st.st_size > 0 && st.st_size < (qint64(1) << 40)) size(qsizetype(st.st_size));
  // A piece at a time through one buffer, which stays in the cache.
  QByteArray buffer(1 << 20, Qt::Uninitialized);
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer.data(), size_t(buffer.size()));
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      setError(error, systemError(errno));
      return false;
    }
    piece(QByteArrayView(buffer.constData(), qsizetype(n)));
  }
  return true;
}

}  // namespace

bool canReadFile(const FolderItem& file, QString* error) {
  struct stat st {};
  const Descriptor fd(openRegularFile(file, error, st));
  return fd.get() >= 0;
}

std::optional<QByteArray> readWholeFile(const FolderItem& file, QString* error) {
  QByteArray data;
  if (!readFileInPieces(
          file, error, [&data](qsizetype size) { data.reserve(size); },
          [&data](QByteArrayView piece) { data.append(piece); }))
    return std::nullopt;
  return data;
}

std::optional<QString> readWholeText(const FolderItem& file, TextEncoding encoding, QString* error,
                                     TextEncoding* used) {
  std::optional<DecodeInPieces> decoder(std::in_place, encoding);
  if (!readFileInPieces(
          file, error, [&](qsizetype size) { decoder.emplace(encoding, size); },
          [&decoder](QByteArrayView piece) { decoder->append(piece); }))
    return std::nullopt;
  return decoder->finish(used);
}

bool writeFileAtomically(const FolderItem& file, const std::function<bool(QIODevice&)>& write,
                         QString* error) {
  if (file.isNull()) {
    setError(error, QStringLiteral("No file"));
    return false;
  }
  QSaveFile out(file.absolutePath());
  if (!out.open(QIODevice::WriteOnly)) {
    setError(error, out.errorString());
    return false;
  }
  if (!write(out)) {
    setError(error, out.error() != QFileDevice::NoError ? out.errorString()
                                                        : QStringLiteral("Not written"));
    out.cancelWriting();
    return false;
  }
  // commit() flushes the buffered bytes; a full disk shows up here.
  if (!out.commit()) {
    setError(error, out.errorString());
    return false;
  }
  return true;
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
