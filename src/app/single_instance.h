#pragma once
// One running program per user and display: a second start hands its
// documents to the program running on its display over a local socket, and
// exits. The socket lives in a folder of the user's own, and each end talks
// only to a peer that runs as the same user.
#include <sys/types.h>
#include <unistd.h>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QLocalSocket;
class QThread;

namespace single_instance {

// The most a handover message may carry (bytes of the encoded paths): more
// than the arguments of any start can hold.
inline constexpr int kMaxMessageBytes = 32 * 1024 * 1024;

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
// A folder of this user's own in the temporary folder, made for the user
// alone when missing. Empty when a folder of that name is not safe to use
// (someone else's, open to others, or a link).
QString ownFolder();
// A folder for the socket that belongs to this user alone: the runtime
// folder, else ownFolder(). Empty when neither is safe to use.
QString privateFolder();
// Before the toolkit starts: where XDG_RUNTIME_DIR is unset or empty, sets
// it to ownFolder(), so the toolkit has a runtime folder without falling
// back to one of its own and warning about it. Nothing is set when that
// folder is not safe to use. True when the variable names a folder then.
bool setUpRuntimeFolder();

// The socket for a display in a folder; empty when folder is empty.
QString serverName(const QString& display, const QString& folder);
// The socket of this user on this start's display; empty when there is no
// private folder for it (then every start runs on its own).
QString serverName();

// Encodes documents as a handover message: 4 bytes of length (big-endian),
// then the paths in UTF-8, each ended by a NUL byte. Only whole paths, and
// only while the message stays within maxBytes; *sent, when given, receives
// the positions in documents of the paths it carries, in order (an empty
// path, or one with a NUL character, is never carried).
QByteArray encodeMessage(const QStringList& documents, QList<qsizetype>* sent = nullptr,
                         int maxBytes = kMaxMessageBytes);
// The entries of a whole message in order: the absolute path each names
// (cleaned), whatever it names (the running program gives each the answer a
// first start would), or an empty entry where it names none the running
// program could use (a relative path, bytes that are no UTF-8). Nothing when
// the message is malformed or too large.
std::optional<QStringList> decodeMessage(const QByteArray& message);

// The user at the other end of a connected local socket, or -1.
qint64 peerUser(const QLocalSocket& socket);

enum class HandOver {
  Delivered,  // a running program took the documents
  NoServer,   // no program is running (or only a stale socket was left)
  Failed,     // the socket is not safe to use, or its owner did not take them
};

// A document that was not handed over, or that the running program took
// but could not open, and why.
struct NotOpened {
  QString path;
  QString reason;
};

// The line a later start writes on its error output for a document that
// will not open: "kadrello: NAME: REASON" and a line end. Every control
// character of the name and the reason is shown escaped (\n, \r, \t, \xHH,
// \uHHHH, a backslash doubled), so one name always prints as one line and
// sends the terminal nothing but text.
QByteArray refusalLine(const NotOpened& refused);

struct HandOverResult {
  HandOver status = HandOver::Failed;
  // When Delivered: every document that will not open, in the order given.
  QList<NotOpened> notOpened;
};

// Connects to a running program and hands it the documents (possibly none),
// only when the socket lies in a private folder and the program at the
// other end runs as user. Once connected, it waits for the program's answer
// as long as the program keeps the connection (a program that is stopped
// answers when it goes on; one that ends closes it); waiting, when given,
// is called once the answer has taken longer than timeoutMs, with the
// program's process id. A program whose queue of connections is full (a
// burst of starts while it is stopped) is waited for too, as long as it
// listens: waiting is then told -1, the process not being known yet.
// connected, when given, is called once the connection to a program of user
// stands, before anything is sent.
HandOverResult handOver(const QStringList& documents, const QString& name = serverName(),
                        int timeoutMs = 3000, uid_t user = ::geteuid(),
                        const std::function<void(qint64 process)>& waiting = {},
                        const std::function<void()>& connected = {});

// Held by a start from before it looks for the running program until it
// listens itself, or is connected to that program: starts at the same
// instant take turns, so that one of them becomes the program and every
// other one finds it. The lock is a file beside the socket, in the same
// private folder; the system lets it go when its holder ends, however.
class StartLock {
 public:
  // Waits for the lock that belongs to the socket name. Not held when name
  // lies in no private folder or the lock file cannot be used: that start
  // then decides without waiting for the others.
  explicit StartLock(const QString& name);
  ~StartLock();
  StartLock(const StartLock&) = delete;
  StartLock& operator=(const StartLock&) = delete;

  bool isHeld() const { return m_fd >= 0; }
  void release();

 private:
  int m_fd = -1;
};

// The running program's side: listens on the socket and passes every valid
// handover of the same user on. The socket is served by a thread of its
// own, so a later start has its answer at once, also while this program's
// windows are busy: whether each document will open is told then, from the
// file alone. The documents go to the receiver from this thread's event
// loop, when it is free.
class Server : public QObject {
  Q_OBJECT

 public:
  using Receiver = std::function<void(const QStringList& documents)>;

  explicit Server(Receiver receiver, QObject* parent = nullptr);
  ~Server() override;

  // Listens under name, which must lie in a private folder, to the starts
  // of user only. A socket left by a program that ended without removing it
  // is replaced. False when the name cannot be used.
  bool listen(const QString& name = serverName(), uid_t user = ::geteuid());
  QString fullServerName() const;

 private:
  class Listener;

  Receiver m_receiver;
  QThread* m_thread = nullptr;
  Listener* m_listener = nullptr;
  QString m_fullServerName;
};

}  // namespace single_instance
