#pragma once
// One running program per user: a second start hands its documents to the
// running program over a local socket that only the same user can reach,
// and exits.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QLocalServer;
class QLocalSocket;

namespace single_instance {

// The most a handover message may carry (bytes of the encoded paths).
inline constexpr int kMaxMessageBytes = 64 * 1024;

// The socket of the current user: a name with the user id, in the user's
// runtime folder when there is one.
QString serverName();

// Encodes documents as a handover message: 4 bytes of length (big-endian),
// then the paths in UTF-8, each ended by a NUL byte.
QByteArray encodeMessage(const QStringList& documents);
// The paths of a whole message that are absolute paths of existing regular
// files; nothing when the message is malformed or too large.
QStringList decodeMessage(const QByteArray& message);

enum class HandOver {
  Delivered,  // a running program took the documents
  NoServer,   // no program is running (or only a stale socket was left)
  Failed,     // a program seems to run but did not take them
};

// Connects to a running program and hands it the documents (possibly none).
HandOver handOver(const QStringList& documents, const QString& name = serverName(),
                  int timeoutMs = 3000);

// The running program's side: listens on the socket and passes every valid
// handover on.
class Server : public QObject {
  Q_OBJECT

 public:
  using Receiver = std::function<void(const QStringList& documents)>;

  explicit Server(Receiver receiver, QObject* parent = nullptr);
  ~Server() override;

  // Listens under name, reachable by the same user only. A socket left by a
  // program that ended without removing it is replaced. False when the
  // name cannot be used.
  bool listen(const QString& name = serverName());
  QString fullServerName() const;

 private:
  void accept();
  void readFrom(QLocalSocket* socket);

  Receiver m_receiver;
  QLocalServer* m_server = nullptr;
};

}  // namespace single_instance
