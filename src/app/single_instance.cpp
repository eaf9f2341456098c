#include "app/single_instance.h"

#include <sys/socket.h>
#include <sys/stat.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

namespace single_instance {

namespace {

constexpr int kHeaderBytes = 4;
constexpr char kAccepted = '\x01';
// A client that has not sent its whole message by then is dropped.
constexpr int kClientTimeoutMs = 5000;
// A display key longer than this is hashed, so the socket's path stays
// within what a local socket's address can hold.
constexpr int kMaxDisplayPart = 48;

bool inPrivateFolder(const QString& name) {
  return QDir::isAbsolutePath(name) && isPrivateFolder(QFileInfo(name).path());
}

}  // namespace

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

QString privateFolder() {
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (isPrivateFolder(runtime)) return runtime;
  // Without a usable runtime folder, one of our own; a folder of that name
  // that someone else made, or that others may enter, is never used.
  const QString own =
      QDir(QDir::tempPath()).filePath(QStringLiteral("kadrello-%1").arg(::geteuid()));
  ::mkdir(QFile::encodeName(own).constData(), 0700);
  return isPrivateFolder(own) ? own : QString();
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

QByteArray encodeMessage(const QStringList& documents) {
  QByteArray payload;
  for (const QString& path : documents) {
    const QByteArray bytes = path.toUtf8();
    if (path.isEmpty() || bytes.contains('\0')) continue;
    if (payload.size() + bytes.size() + 1 > kMaxMessageBytes) break;  // only whole paths
    payload += bytes;
    payload += '\0';
  }
  QByteArray message(kHeaderBytes, '\0');
  qToBigEndian<quint32>(static_cast<quint32>(payload.size()), message.data());
  return message + payload;
}

QStringList decodeMessage(const QByteArray& message) {
  if (message.size() < kHeaderBytes) return {};
  const quint32 length = qFromBigEndian<quint32>(message.constData());
  if (length > static_cast<quint32>(kMaxMessageBytes) ||
      static_cast<qsizetype>(length) != message.size() - kHeaderBytes)
    return {};
  const QByteArray payload = message.mid(kHeaderBytes);
  if (!payload.isEmpty() && !payload.endsWith('\0')) return {};

  QStringList documents;
  for (const QByteArray& part : payload.split('\0')) {
    if (part.isEmpty()) continue;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString path = decoder(part);
    if (decoder.hasError()) continue;
    // A relative path would be read against this program's folder, not the
    // one the later start was given it in.
    if (!QDir::isAbsolutePath(path)) continue;
    documents.append(QDir::cleanPath(path));
  }
  return documents;
}

qint64 peerUser(const QLocalSocket& socket) {
  const qintptr fd = socket.socketDescriptor();
  if (fd < 0) return -1;
  ucred credentials{};
  socklen_t size = sizeof credentials;
  if (::getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 ||
      size != sizeof credentials)
    return -1;
  return credentials.uid;
}

HandOver handOver(const QStringList& documents, const QString& name, int timeoutMs, uid_t user) {
  if (!inPrivateFolder(name)) return HandOver::Failed;
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(timeoutMs)) {
    const auto error = socket.error();
    if (error == QLocalSocket::ServerNotFoundError || error == QLocalSocket::ConnectionRefusedError)
      return HandOver::NoServer;
    return HandOver::Failed;
  }
  // The paths go to a program of the same user only.
  if (peerUser(socket) != static_cast<qint64>(user)) {
    socket.abort();
    return HandOver::Failed;
  }
  socket.write(encodeMessage(documents));
  while (socket.bytesToWrite() > 0)
    if (!socket.waitForBytesWritten(timeoutMs)) return HandOver::Failed;
  while (socket.bytesAvailable() < 1)
    if (!socket.waitForReadyRead(timeoutMs)) return HandOver::Failed;
  char answer = 0;
  if (!socket.getChar(&answer) || answer != kAccepted) return HandOver::Failed;
  socket.disconnectFromServer();
  return HandOver::Delivered;
}

Server::Server(Receiver receiver, QObject* parent)
    : QObject(parent), m_receiver(std::move(receiver)), m_server(new QLocalServer(this)) {
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  connect(m_server, &QLocalServer::newConnection, this, &Server::accept);
}

Server::~Server() = default;

bool Server::listen(const QString& name) {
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
  return m_server->listen(name);
}

QString Server::fullServerName() const { return m_server->fullServerName(); }

void Server::accept() {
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
    QTimer::singleShot(kClientTimeoutMs, socket, [socket] { socket->abort(); });
    if (socket->bytesAvailable() > 0) readFrom(socket);
  }
}

void Server::readFrom(QLocalSocket* socket) {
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
  const QStringList documents = decodeMessage(socket->read(whole));
  socket->write(&kAccepted, 1);
  socket->flush();
  socket->disconnectFromServer();
  // Delivered from the event loop, so a prompt on the way never runs inside
  // this socket's signal.
  QTimer::singleShot(0, this, [this, documents] {
    if (m_receiver) m_receiver(documents);
  });
}

}  // namespace single_instance
