#include "app/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QtEndian>
#include <cerrno>
#include <optional>

#include "commands/open_list.h"
#include "files/files.h"

namespace single_instance {

namespace {

constexpr int kHeaderBytes = 4;
constexpr char kAccepted = '\x01';
// A client that sends nothing for this long is dropped.
constexpr int kClientTimeoutMs = 5000;
// A display key longer than this is hashed, so the socket's path stays
// within what a local socket's address can hold.
constexpr int kMaxDisplayPart = 48;
// The most an answer may carry: far more than the reasons for every path of
// the largest message.
constexpr quint32 kMaxAnswerBytes = 1024u * 1024 * 1024;
// Connections the system holds for the running program before it takes
// them: a burst of starts while it is stopped or busy fits (the system caps
// it at its own limit, net.core.somaxconn).
constexpr int kListenBacklog = 4096;

bool inPrivateFolder(const QString& name) {
  return QDir::isAbsolutePath(name) && isPrivateFolder(QFileInfo(name).path());
}

QByteArray withLength(const QByteArray& payload) {
  QByteArray message(kHeaderBytes, '\0');
  qToBigEndian<quint32>(static_cast<quint32>(payload.size()), message.data());
  return message + payload;
}

// Why the running program will not open the list at path, as far as the
// file alone tells (its lines are not read here); empty when it will.
QString refusalOf(const QString& path) {
  if (path.isEmpty()) return QStringLiteral("Not an absolute file name");
  QString reason;
  if (!files::canReadFile(files::FolderItem(path), &reason)) return reason;
  // Opened, so it is a regular file: its size is that of what would be read.
  const qint64 size = QFileInfo(path).size();
  if (size <= commands::kLargestListBytes) return QString();
  // Plain numbers: the line goes to an error output that scripts may read.
  const QLocale plain = QLocale::c();
  return QStringLiteral(
             "At %1 bytes it is larger than the largest list Kadrello reads, %2 "
             "bytes (%3).")
      .arg(QString::number(size), QString::number(commands::kLargestListBytes),
           plain.formattedDataSize(commands::kLargestListBytes, 0, QLocale::DataSizeIecFormat));
}

// The answer to a message: for each entry that will not open, its position
// (4 bytes, big-endian) and the reason in UTF-8, ended by a NUL byte.
QByteArray answerFor(const QStringList& entries) {
  QByteArray payload;
  for (qsizetype i = 0; i < entries.size(); ++i) {
    const QString reason = refusalOf(entries.at(i));
    if (reason.isEmpty()) continue;
    char position[4];
    qToBigEndian<quint32>(static_cast<quint32>(i), position);
    payload.append(position, 4);
    payload += reason.toUtf8().replace('\0', ' ');
    payload += '\0';
  }
  return kAccepted + withLength(payload);
}

// The text with its control characters (C0, DEL, C1, the line and paragraph
// separators) written as escapes, and a backslash doubled so that an escape
// cannot be mistaken for characters of the name.
QString escapedControls(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == u'\\')
      out += QStringLiteral("\\\\");
    else if (u == u'\n')
      out += QStringLiteral("\\n");
    else if (u == u'\r')
      out += QStringLiteral("\\r");
    else if (u == u'\t')
      out += QStringLiteral("\\t");
    else if (u < 0x20 || u == 0x7F)
      out += QStringLiteral("\\x%1").arg(unsigned(u), 2, 16, QLatin1Char('0'));
    else if ((u >= 0x80 && u < 0xA0) || u == 0x2028 || u == 0x2029)
      out += QStringLiteral("\\u%1").arg(unsigned(u), 4, 16, QLatin1Char('0'));
    else
      out += c;
  }
  return out;
}

}  // namespace

QByteArray refusalLine(const NotOpened& refused) {
  return "kadrello: " + QFile::encodeName(escapedControls(refused.path)) + ": " +
         escapedControls(refused.reason).toLocal8Bit() + '\n';
}

QString displayKey(const QString& platform, const QString& x11Display,
                   const QString& waylandDisplay) {
  if (platform == QLatin1String("xcb")) {
    // ":0" and ":0.1" are the same server.
    static const QRegularExpression screen(QStringLiteral("(:\\d+)\\.\\d+$"));
    QString server = x11Display;
    server.replace(screen, QStringLiteral("\\1"));
    return QStringLiteral("x11 ") + server;
  }
  if (platform.startsWith(QLatin1String("wayland")))
    return QStringLiteral("wayland ") +
           (waylandDisplay.isEmpty() ? QStringLiteral("wayland-0") : waylandDisplay);
  return platform;
}

QString currentDisplayKey(const QString& x11Display) {
  return displayKey(QGuiApplication::platformName(),
                    x11Display.isEmpty() ? qEnvironmentVariable("DISPLAY") : x11Display,
                    qEnvironmentVariable("WAYLAND_DISPLAY"));
}

bool isPrivateFolder(const QString& path) {
  if (path.isEmpty()) return false;
  struct stat info {};
  if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return false;
  return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

QString ownFolder() {
  // A folder of that name that someone else made, or that others may
  // enter, is never used.
  const QString own =
      QDir(QDir::tempPath()).filePath(QStringLiteral("kadrello-%1").arg(::geteuid()));
  ::mkdir(QFile::encodeName(own).constData(), 0700);
  return isPrivateFolder(own) ? own : QString();
}

QString privateFolder() {
  // Unset, the toolkit would make a folder of its own and warn about it.
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (isPrivateFolder(runtime)) return runtime;
  }
  return ownFolder();
}

bool setUpRuntimeFolder() {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return true;
  const QString own = ownFolder();
  if (own.isEmpty()) return false;
  return qputenv("XDG_RUNTIME_DIR", QFile::encodeName(own));
}

QString serverName(const QString& display, const QString& folder) {
  if (folder.isEmpty()) return QString();
  QByteArray part = QUrl::toPercentEncoding(display);
  if (part.size() > kMaxDisplayPart)
    part = QCryptographicHash::hash(display.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
  return QDir(folder).filePath(QStringLiteral("kadrello-") + QString::fromLatin1(part) +
                               QStringLiteral(".socket"));
}

QString serverName() { return serverName(currentDisplayKey(), privateFolder()); }

QByteArray encodeMessage(const QStringList& documents, QList<qsizetype>* sent, int maxBytes) {
  if (sent) sent->clear();
  QByteArray payload;
  for (qsizetype i = 0; i < documents.size(); ++i) {
    const QString& path = documents.at(i);
    const QByteArray bytes = path.toUtf8();
    if (path.isEmpty() || bytes.contains('\0')) continue;
    if (payload.size() + bytes.size() + 1 > maxBytes) break;  // only whole paths
    payload += bytes;
    payload += '\0';
    if (sent) sent->append(i);
  }
  return withLength(payload);
}

std::optional<QStringList> decodeMessage(const QByteArray& message) {
  if (message.size() < kHeaderBytes) return std::nullopt;
  const quint32 length = qFromBigEndian<quint32>(message.constData());
  if (length > static_cast<quint32>(kMaxMessageBytes) ||
      static_cast<qsizetype>(length) != message.size() - kHeaderBytes)
    return std::nullopt;
  const QByteArray payload = message.mid(kHeaderBytes);
  if (!payload.isEmpty() && !payload.endsWith('\0')) return std::nullopt;

  QStringList entries;
  qsizetype start = 0;
  while (start < payload.size()) {
    const qsizetype end = payload.indexOf('\0', start);
    const QByteArrayView part(payload.constData() + start, end - start);
    start = end + 1;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString path = decoder(part);
    // A relative path would be read against this program's folder, not the
    // one the later start was given it in.
    if (part.isEmpty() || decoder.hasError() || !QDir::isAbsolutePath(path))
      entries.append(QString());
    else
      entries.append(QDir::cleanPath(path));
  }
  return entries;
}

namespace {

std::optional<ucred> peerCredentials(const QLocalSocket& socket) {
  const qintptr fd = socket.socketDescriptor();
  if (fd < 0) return std::nullopt;
  ucred credentials{};
  socklen_t size = sizeof credentials;
  if (::getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 ||
      size != sizeof credentials)
    return std::nullopt;
  return credentials;
}

}  // namespace

qint64 peerUser(const QLocalSocket& socket) {
  const std::optional<ucred> credentials = peerCredentials(socket);
  return credentials ? static_cast<qint64>(credentials->uid) : -1;
}

HandOverResult handOver(const QStringList& documents, const QString& name, int timeoutMs,
                        uid_t user, const std::function<void(qint64 process)>& waiting,
                        const std::function<void()>& connected) {
  HandOverResult result;
  if (!inPrivateFolder(name)) return result;
  QLocalSocket socket;
  socket.setReadBufferSize(0);
  bool told = false;
  for (;;) {
    socket.connectToServer(name);
    if (socket.waitForConnected(timeoutMs) && socket.state() == QLocalSocket::ConnectedState) break;
    const auto error = socket.error();
    if (error == QLocalSocket::ServerNotFoundError ||
        error == QLocalSocket::ConnectionRefusedError) {
      result.status = HandOver::NoServer;
      return result;
    }
    // Still connecting: the program is there (an ended one refuses), but
    // the connections it has not taken yet fill its queue. It takes them
    // when it goes on, so this start waits its turn rather than start a
    // second program.
    if (socket.state() != QLocalSocket::ConnectingState) return result;
    if (!told && waiting) waiting(-1);
    told = true;
    socket.abort();
  }
  // The paths go to a program of the same user only.
  const std::optional<ucred> peer = peerCredentials(socket);
  if (!peer || peer->uid != user) {
    socket.abort();
    return result;
  }
  if (connected) connected();

  // However busy the program is, it has the connection until it ends: give
  // up only then, so the documents are never opened here as well as there.
  const auto stillThere = [&] {
    if (socket.state() != QLocalSocket::ConnectedState ||
        socket.error() != QLocalSocket::SocketTimeoutError)
      return false;
    if (!told && waiting) waiting(peer->pid);
    told = true;
    return true;
  };
  const auto receive = [&](qint64 bytes) {
    while (socket.bytesAvailable() < bytes)
      if (!socket.waitForReadyRead(timeoutMs) && !stillThere())
        return socket.bytesAvailable() >= bytes;
    return true;
  };

  QList<qsizetype> sent;
  socket.write(encodeMessage(documents, &sent));
  while (socket.bytesToWrite() > 0)
    if (!socket.waitForBytesWritten(timeoutMs) && !stillThere()) return result;
  if (!receive(1 + kHeaderBytes)) return result;
  char head[1 + kHeaderBytes];
  if (socket.read(head, sizeof head) != sizeof head || head[0] != kAccepted) return result;
  const quint32 length = qFromBigEndian<quint32>(head + 1);
  if (length > kMaxAnswerBytes || !receive(length)) return result;
  const QByteArray answer = socket.read(length);
  socket.disconnectFromServer();
  result.status = HandOver::Delivered;

  // Why each path will not open, by its position in the documents given.
  QMap<qsizetype, QString> reasons;
  for (qsizetype i = 0, s = 0; i < documents.size(); ++i) {
    if (s < sent.size() && sent.at(s) == i) {
      ++s;
      continue;
    }
    const QString& path = documents.at(i);
    reasons[i] = path.isEmpty() || path.contains(QChar(0))
                     ? QStringLiteral("Not a file name")
                     : QStringLiteral("Not handed over: too many documents at once");
  }
  qsizetype at = 0;
  while (at + 4 < answer.size()) {
    const quint32 entry = qFromBigEndian<quint32>(answer.constData() + at);
    const qsizetype end = answer.indexOf('\0', at + 4);
    if (end < 0) break;
    if (entry < static_cast<quint32>(sent.size()))
      reasons[sent.at(entry)] = QString::fromUtf8(answer.mid(at + 4, end - at - 4));
    at = end + 1;
  }
  for (auto it = reasons.cbegin(); it != reasons.cend(); ++it)
    result.notOpened.append({documents.at(it.key()), it.value()});
  return result;
}

StartLock::StartLock(const QString& name) {
  if (!inPrivateFolder(name)) return;
  const QByteArray path = QFile::encodeName(name + QStringLiteral(".lock"));
  // Never through a link, never a pipe or device that would block the
  // open, and only a file of this user's.
  const int fd =
      ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
    ::close(fd);
    return;
  }
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) {
      ::close(fd);
      return;
    }
  }
  m_fd = fd;
}

StartLock::~StartLock() { release(); }

void StartLock::release() {
  if (m_fd < 0) return;
  // Closing the only descriptor of the file lets the lock go.
  ::close(m_fd);
  m_fd = -1;
}

// --- The running program's side ---------------------------------------------------

// Lives in the server's thread: every socket and its timers are its children.
class Server::Listener : public QObject {
 public:
  using Deliver = std::function<void(const QStringList&)>;
  explicit Listener(Deliver deliver)
      : m_deliver(std::move(deliver)), m_server(new QLocalServer(this)) {
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    m_server->setListenBacklogSize(kListenBacklog);
    connect(m_server, &QLocalServer::newConnection, this, &Listener::accept);
  }

  bool listen(const QString& name, uid_t user) {
    m_user = user;
    return m_server->listen(name);
  }
  QString fullServerName() const { return m_server->fullServerName(); }

 private:
  void accept() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
      socket->setParent(this);
      // Anyone but this user is not heard at all.
      if (peerUser(*socket) != static_cast<qint64>(m_user)) {
        socket->abort();
        socket->deleteLater();
        continue;
      }
      // The buffer never holds more than one whole message.
      socket->setReadBufferSize(kHeaderBytes + kMaxMessageBytes);
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      // A client that goes quiet is dropped; what reached the socket
      // meanwhile (while this program was stopped, say) is read first.
      auto* idle = new QTimer(socket);
      idle->setSingleShot(true);
      idle->setInterval(kClientTimeoutMs);
      connect(idle, &QTimer::timeout, socket, [this, socket, idle] {
        if (!socket->property("kadrelloDone").toBool() && socket->waitForReadyRead(0)) {
          readFrom(socket);
          idle->start();
          return;
        }
        socket->abort();
      });
      connect(socket, &QLocalSocket::readyRead, idle, qOverload<>(&QTimer::start));
      connect(socket, &QLocalSocket::bytesWritten, idle, qOverload<>(&QTimer::start));
      idle->start();
      if (socket->bytesAvailable() > 0) readFrom(socket);
    }
  }

  void readFrom(QLocalSocket* socket) {
    if (socket->property("kadrelloDone").toBool()) return;
    if (socket->bytesAvailable() < kHeaderBytes) return;
    char header[kHeaderBytes];
    if (socket->peek(header, kHeaderBytes) != kHeaderBytes) return;
    const quint32 length = qFromBigEndian<quint32>(header);
    if (length > static_cast<quint32>(kMaxMessageBytes)) {
      socket->abort();
      return;
    }
    const qint64 whole = kHeaderBytes + static_cast<qint64>(length);
    if (socket->bytesAvailable() < whole) return;
    socket->setProperty("kadrelloDone", true);
    const std::optional<QStringList> entries = decodeMessage(socket->read(whole));
    if (!entries) {
      socket->abort();
      return;
    }
    QStringList documents = *entries;
    documents.removeAll(QString());
    // Taken before the answer goes out: a start that has its answer never
    // opens the documents itself.
    m_deliver(documents);
    socket->write(answerFor(*entries));
    socket->disconnectFromServer();
  }

  Deliver m_deliver;
  QLocalServer* m_server;
  uid_t m_user = ::geteuid();
};

Server::Server(Receiver receiver, QObject* parent)
    : QObject(parent), m_receiver(std::move(receiver)), m_thread(new QThread(this)) {
  // Delivered from this object's event loop, so a prompt on the way never
  // runs inside a socket's signal.
  m_listener = new Listener([this](const QStringList& documents) {
    QMetaObject::invokeMethod(
        this,
        [this, documents] {
          if (m_receiver) m_receiver(documents);
        },
        Qt::QueuedConnection);
  });
  m_listener->moveToThread(m_thread);
  // The listener, its socket and its clients go in their own thread, as it
  // ends.
  connect(m_thread, &QThread::finished, m_listener, &QObject::deleteLater);
  m_thread->setObjectName(QStringLiteral("handover"));
  m_thread->start();
}

Server::~Server() {
  m_thread->quit();
  m_thread->wait();
}

bool Server::listen(const QString& name, uid_t user) {
  if (!inPrivateFolder(name)) return false;
  // The toolkit renames its socket into place and would replace whatever is
  // there: look first.
  struct stat info {};
  if (::lstat(QFile::encodeName(name).constData(), &info) == 0) {
    if (!S_ISSOCK(info.st_mode)) return false;  // never replace anything else
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(500)) return false;  // a running program has it
    if (probe.error() != QLocalSocket::ConnectionRefusedError) return false;
    // Left by a program that ended abruptly.
    QLocalServer::removeServer(name);
  }
  bool listening = false;
  QMetaObject::invokeMethod(
      m_listener,
      [&] {
        listening = m_listener->listen(name, user);
        m_fullServerName = m_listener->fullServerName();
      },
      Qt::BlockingQueuedConnection);
  return listening;
}

QString Server::fullServerName() const { return m_fullServerName; }

}  // namespace single_instance
