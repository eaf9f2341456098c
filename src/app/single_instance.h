#pragma once
// One running program per user and display: a second start hands its
// documents to the program running on its display over a local socket, and
// exits. The socket lives in a folder of the user's own, and each end talks
// only to a peer that runs as the same user.
#include <sys/types.h>
#include <unistd.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QLocalServer;
class QLocalSocket;

namespace single_instance {

// The most a handover message may carry (bytes of the encoded paths).
inline constexpr int kMaxMessageBytes = 64 * 1024;

// The display a start shows its windows on, as a key: "x11 :0" for an X
// server (the screen number dropped: one program serves all screens of a
// server), "wayland wayland-0" for a Wayland compositor, else the name of
// the window-system platform.
QString displayKey(const QString& platform, const QString& x11Display,
                   const QString& waylandDisplay);
// The key of this start's display (QGuiApplication must exist);
// x11Display, when not empty, is the X display named on the command line.
QString currentDisplayKey(const QString& x11Display = QString());

// True when path is a folder (not a link) of this user that nobody else
// may enter.
bool isPrivateFolder(const QString& path);
// A folder for the socket that belongs to this user alone: the runtime
// folder, else a folder of our own in the temporary folder, made for the
// user only when missing. Empty when neither is safe to use.
QString privateFolder();

// The socket for a display in a folder; empty when folder is empty.
QString serverName(const QString& display, const QString& folder);
// The socket of this user on this start's display; empty when there is no
// private folder for it (then every start runs on its own).
QString serverName();

// Encodes documents as a handover message: 4 bytes of length (big-endian),
// then the paths in UTF-8, each ended by a NUL byte.
QByteArray encodeMessage(const QStringList& documents);
// The absolute paths of a whole message (cleaned), whatever they name: the
// running program gives each the answer a first start would. Nothing when
// the message is malformed or too large.
QStringList decodeMessage(const QByteArray& message);

// The user at the other end of a connected local socket, or -1.
qint64 peerUser(const QLocalSocket& socket);

enum class HandOver {
  Delivered,  // a running program took the documents
  NoServer,   // no program is running (or only a stale socket was left)
  Failed,     // the socket is not safe to use, or its owner did not take them
};

// Connects to a running program and hands it the documents (possibly none),
// only when the socket lies in a private folder and the program at the
// other end runs as user.
HandOver handOver(const QStringList& documents, const QString& name = serverName(),
                  int timeoutMs = 3000, uid_t user = ::geteuid());

// The running program's side: listens on the socket and passes every valid
// handover of the same user on.
class Server : public QObject {
  Q_OBJECT

 public:
  using Receiver = std::function<void(const QStringList& documents)>;

  explicit Server(Receiver receiver, QObject* parent = nullptr);
  ~Server() override;

  // Listens under name, which must lie in a private folder. A socket left
  // by a program that ended without removing it is replaced. False when the
  // name cannot be used.
  bool listen(const QString& name = serverName());
  QString fullServerName() const;
  // The only user whose starts are heard (this program's user unless set).
  void setPeerUser(uid_t user) { m_user = user; }

 private:
  void accept();
  void readFrom(QLocalSocket* socket);

  Receiver m_receiver;
  QLocalServer* m_server = nullptr;
  uid_t m_user = ::geteuid();
};

}  // namespace single_instance
