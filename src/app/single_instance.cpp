#include "app/single_instance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTimer>
#include <QtEndian>

namespace single_instance {

namespace {

constexpr int kHeaderBytes = 4;
constexpr char kAccepted = '\x01';
// A client that has not sent its whole message by then is dropped.
constexpr int kClientTimeoutMs = 5000;

// Where the toolkit puts the socket of this name.
QString socketPath(const QString& name) {
  return QDir::isAbsolutePath(name) ? name : QDir(QDir::tempPath()).filePath(name);
}

}  // namespace

QString serverName() {
  const QString name = QStringLiteral("kadrello-%1.socket").arg(::getuid());
  // The runtime folder belongs to the user alone; without one the toolkit
  // puts the socket in the temporary folder.
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  return runtime.isEmpty() ? name : QDir(runtime).filePath(name);
}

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
    if (!QDir::isAbsolutePath(path)) continue;
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) continue;
    documents.append(QDir::cleanPath(path));
  }
  return documents;
}

HandOver handOver(const QStringList& documents, const QString& name, int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(timeoutMs)) {
    const auto error = socket.error();
    if (error == QLocalSocket::ServerNotFoundError || error == QLocalSocket::ConnectionRefusedError)
      return HandOver::NoServer;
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
  // The toolkit renames its socket into place and would replace whatever is
  // there: look first.
  struct stat info {};
  if (::lstat(QFile::encodeName(socketPath(name)).constData(), &info) == 0) {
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
