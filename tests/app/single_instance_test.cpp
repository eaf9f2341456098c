// One running program per user: the handover message, its checks, and the
// local socket between a later start and the running program.
#include "app/single_instance.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <future>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "commands/open_list.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace si = single_instance;

namespace {

// Everything posted to this thread before now has been handled: a marker
// posted after it has come through. Deliveries are posted before a later
// start has its answer, so after this none of them is still on its way.
void handlePostedEvents() {
  const auto marker = std::make_shared<bool>(false);
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [marker] { *marker = true; }, Qt::QueuedConnection);
  EXPECT_TRUE(QTest::qWaitFor([&] { return *marker; }, 30000));
}

class SingleInstance : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QStringList received;
  int deliveries = 0;

  QString file(const QString& name) {
    const QString path = QDir(dir.path()).filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    return path;
  }
  // A file of that size whose bytes are never written (sparse).
  QString fileOfSize(const QString& name, qint64 size) {
    const QString path = file(name);
    EXPECT_TRUE(QFile::resize(path, size));
    return path;
  }
  QString socketName() const { return QDir(dir.path()).filePath("sock"); }
  si::Server::Receiver receiver() {
    return [this](const QStringList& d) {
      received = d;
      ++deliveries;
    };
  }

  // A later start in another thread, while this one runs its event loop;
  // user: whom it expects at the other end.
  si::HandOverResult fullHandOverFromAnotherThread(const QStringList& documents,
                                                   const QString& name, uid_t user = ::geteuid()) {
    si::HandOverResult result;
    std::atomic<bool> done = false;
    std::thread later([&] {
      result = si::handOver(documents, name, 3000, user);
      done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 30000));
    later.join();
    handlePostedEvents();
    return result;
  }
  si::HandOver handOverFromAnotherThread(const QStringList& documents, const QString& name,
                                         uid_t user = ::geteuid()) {
    return fullHandOverFromAnotherThread(documents, name, user).status;
  }
};

// Sets an environment variable while it lives.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const QString& value)
      : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
    qputenv(name, QFile::encodeName(value));
  }
  // Unsets it while it lives.
  explicit ScopedEnv(const char* name)
      : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
    qunsetenv(name);
  }
  ~ScopedEnv() {
    if (m_had)
      qputenv(m_name, m_old);
    else
      qunsetenv(m_name);
  }

 private:
  const char* m_name;
  bool m_had;
  QByteArray m_old;
};

mode_t modeOf(const QString& path) {
  struct stat info {};
  if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return 0;
  return info.st_mode;
}

// A listening socket at path, made without the checks of Server::listen;
// the system holds up to backlog + 1 connections that are not taken yet.
int bareListeningSocket(const QString& path, int backlog = 4) {
  const QByteArray bytes = QFile::encodeName(path);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (fd < 0 || static_cast<size_t>(bytes.size()) >= sizeof(address.sun_path)) return -1;
  std::memcpy(address.sun_path, bytes.constData(), static_cast<size_t>(bytes.size()));
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::listen(fd, backlog) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

QByteArray rawMessage(quint32 length, const QByteArray& payload) {
  QByteArray message(4, '\0');
  qToBigEndian<quint32>(length, message.data());
  return message + payload;
}

}  // namespace

// Every absolute path arrives: the running program answers a missing file
// or a folder as a first start would. A relative path cannot be read
// against the folder the later start was given it in, so its entry is empty.
TEST_F(SingleInstance, EveryAbsolutePathArrivesFromAMessage) {
  const QString a = file("a.stl");
  const QString b = file("b b.stl");
  ASSERT_TRUE(QDir().mkpath(QDir(dir.path()).filePath("ordner")));
  const QStringList sent = {a,
                            QDir(dir.path()).filePath("ordner"),
                            QDir(dir.path()).filePath("fehlt.stl"),
                            "relativ.stl",
                            b,
                            QDir(dir.path()).filePath("ordner/../a.stl")};
  EXPECT_EQ(si::decodeMessage(si::encodeMessage(sent)),
            (QStringList{a, QDir(dir.path()).filePath("ordner"),
                         QDir(dir.path()).filePath("fehlt.stl"), QString(), b, a}));
  EXPECT_EQ(si::decodeMessage(si::encodeMessage({})), QStringList());
}

TEST_F(SingleInstance, MalformedMessagesGiveNothing) {
  const QByteArray path = file("a.stl").toUtf8();
  const QByteArray good = rawMessage(path.size() + 1, path + '\0');
  ASSERT_EQ(si::decodeMessage(good), QStringList{file("a.stl")});
  const QByteArray cases[] = {
      QByteArray(),
      QByteArray("\0\0", 2),
      rawMessage(path.size() + 2, path + '\0'),  // length longer than the message
      rawMessage(path.size(), path + '\0'),      // shorter
      rawMessage(path.size(), path),             // path not ended
      rawMessage(si::kMaxMessageBytes + 1, QByteArray(si::kMaxMessageBytes + 1, 'a')),
      rawMessage(0xFFFFFFFFu, path),
  };
  for (const QByteArray& message : cases) EXPECT_FALSE(si::decodeMessage(message).has_value());
  // Bytes that are no UTF-8 are no path.
  const QByteArray broken = path + "\xff\xfe";
  EXPECT_EQ(si::decodeMessage(rawMessage(broken.size() + 1, broken + '\0')),
            QStringList{QString()});
}

// However many paths a start is given, one message carries them all; only
// a limit far above what any command line holds cuts it short, after a
// whole path, and the positions carried tell which were left out.
TEST_F(SingleInstance, AMessageCarriesEveryPathUpToItsLimit) {
  const QString longPath = "/" + QString(1000, 'a');
  QStringList many;
  for (int i = 0; i < 100; ++i) many << longPath + QString::number(i);
  QList<qsizetype> sent;
  EXPECT_EQ(si::decodeMessage(si::encodeMessage(many, &sent)), many);
  EXPECT_EQ(sent.size(), 100);

  const QByteArray message = si::encodeMessage(many, &sent, 64 * 1024);
  const QByteArray payload = message.mid(4);
  EXPECT_LE(payload.size(), 64 * 1024);
  EXPECT_EQ(payload.count('\0'), 65);  // 65 whole paths of about 1004 bytes fit, 66 do not
  EXPECT_TRUE(payload.endsWith('\0'));
  EXPECT_EQ(sent.size(), 65);
  EXPECT_EQ(sent.last(), 64);
}

TEST_F(SingleInstance, ALaterStartHandsItsDocumentsToTheRunningProgram) {
  const QString a = file("a.stl");
  const QString b = file("b.stl");
  si::Server server(receiver());
  ASSERT_TRUE(server.listen(socketName()));
  const si::HandOverResult handed =
      fullHandOverFromAnotherThread({a, b, "/kein/solcher/pfad"}, socketName());
  EXPECT_EQ(handed.status, si::HandOver::Delivered);
  EXPECT_EQ(deliveries, 1);
  EXPECT_EQ(received, (QStringList{a, b, "/kein/solcher/pfad"}));
  // The later start learns which will not open, and why.
  ASSERT_EQ(handed.notOpened.size(), 1);
  EXPECT_EQ(handed.notOpened[0].path, "/kein/solcher/pfad");
  EXPECT_EQ(handed.notOpened[0].reason, QString::fromLocal8Bit(std::strerror(ENOENT)));

  // A start without documents is handed over too.
  EXPECT_EQ(handOverFromAnotherThread({}, socketName()), si::HandOver::Delivered);
  EXPECT_EQ(deliveries, 2);
  EXPECT_TRUE(received.isEmpty());
}

// What will not open is told at once, from the file alone; every path is
// still delivered, so the running program answers it as a first start would.
TEST_F(SingleInstance, TheLaterStartIsToldWhichDocumentsWillNotOpen) {
  const QString good = file("gut.stl");
  const QString folder = QDir(dir.path()).filePath("ordner");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString fifo = QDir(dir.path()).filePath("fifo.stl");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString missing = QDir(dir.path()).filePath("fehlt.stl");
  const QString relative = "relativ.stl";
  si::Server server(receiver());
  ASSERT_TRUE(server.listen(socketName()));
  const si::HandOverResult handed =
      fullHandOverFromAnotherThread({good, missing, folder, relative, fifo, good}, socketName());
  ASSERT_EQ(handed.status, si::HandOver::Delivered);
  EXPECT_EQ(received, (QStringList{good, missing, folder, fifo, good}));
  const struct {
    QString path;
    QString reason;
  } expected[] = {
      {missing, QString::fromLocal8Bit(std::strerror(ENOENT))},
      {folder, "It is a folder, not a file."},
      {relative, "Not an absolute file name"},
      {fifo, "It is a named pipe (FIFO), not a file."},
  };
  ASSERT_EQ(handed.notOpened.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(handed.notOpened[i].path, expected[i].path);
    EXPECT_EQ(handed.notOpened[i].reason, expected[i].reason);
  }
}

// Far more than 64 KB of paths: every one arrives, in one delivery.
TEST_F(SingleInstance, EveryPathOfALongCommandLineArrives) {
  QStringList paths;
  const QString stem = QString(150, u'x');
  for (int i = 0; i < 600; ++i) paths << file(stem + QString::number(i) + ".stl");
  ASSERT_GT(si::encodeMessage(paths).size(), 64 * 1024);
  si::Server server(receiver());
  ASSERT_TRUE(server.listen(socketName()));
  const si::HandOverResult handed = fullHandOverFromAnotherThread(paths, socketName());
  EXPECT_EQ(handed.status, si::HandOver::Delivered);
  EXPECT_TRUE(handed.notOpened.isEmpty());
  EXPECT_EQ(deliveries, 1);
  EXPECT_EQ(received, paths);
}

// The running program's windows are busy (a long conversion) for longer
// than a later start used to wait: the later start has its answer all the
// same and ends, and the documents are opened once, when the program is
// free again.
TEST_F(SingleInstance, ABusyProgramAnswersAtOnceAndOpensTheListOnce) {
  const QString a = file("a.stl");
  si::Server server(receiver());
  ASSERT_TRUE(server.listen(socketName()));
  std::promise<si::HandOverResult> answer;
  std::future<si::HandOverResult> result = answer.get_future();
  std::thread later([&] { answer.set_value(si::handOver({a}, socketName(), 1000)); });
  // This thread runs no events until the later start has its answer, as in
  // a long conversion. Were the answer to wait for them, the later start
  // would wait as long as the connection stands.
  const bool answeredWhileBusy =
      result.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
  EXPECT_TRUE(answeredWhileBusy) << "the answer waited for the busy thread";
  // Else its answer comes from the events run here.
  if (!answeredWhileBusy) {
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        30000));
  }
  later.join();
  EXPECT_EQ(result.get().status, si::HandOver::Delivered);
  EXPECT_EQ(deliveries, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return deliveries > 0; }, 30000));
  handlePostedEvents();
  EXPECT_EQ(deliveries, 1);
  EXPECT_EQ(received, QStringList{a});
}

// A program that is stopped (or whose answer is slow for any reason) keeps
// the connection: a later start waits for it, says once that it waits, and
// never gives up while the program is there. A program that ends without
// answering took nothing.
TEST_F(SingleInstance, ALaterStartWaitsForTheAnswerAsLongAsTheProgramIsThere) {
  for (const bool answers : {true, false}) {
    SCOPED_TRACE(answers ? "answers late" : "ends without answering");
    const QString name = QDir(dir.path()).filePath(answers ? "spaet" : "endet");
    const int fd = bareListeningSocket(name);
    ASSERT_GE(fd, 0);
    std::atomic<bool> received = false;
    std::atomic<int> told = 0;
    std::promise<void> saidItWaits;
    std::thread program([&, waited = saidItWaits.get_future()] {
      const int client = ::accept(fd, nullptr, nullptr);
      if (client < 0) return;
      char buffer[4096];
      received = ::read(client, buffer, sizeof buffer) > 0;
      // The answer comes (or the program ends) only once the later start
      // has waited longer than its timeout and said so.
      waited.wait_for(std::chrono::seconds(30));
      if (answers) ::send(client, "\x01\0\0\0\0", 5, MSG_NOSIGNAL);
      ::close(client);
    });
    qint64 process = 0;
    const si::HandOverResult result =
        si::handOver({file("a.stl")}, name, 500, ::geteuid(), [&](qint64 pid) {
          if (++told == 1) saidItWaits.set_value();
          process = pid;
        });
    program.join();
    ::close(fd);
    EXPECT_TRUE(received);
    EXPECT_EQ(result.status, answers ? si::HandOver::Delivered : si::HandOver::Failed);
    EXPECT_EQ(told.load(), 1);
    EXPECT_EQ(process, ::getpid());
  }
}

// The program has not taken the connections before this one (it is
// stopped) and the system holds no more: the later start waits its turn
// rather than start a program of its own, and says once that it waits.
TEST_F(SingleInstance, ALaterStartWaitsWhileTheProgramsQueueIsFull) {
  const int fd = bareListeningSocket(socketName(), 0);
  ASSERT_GE(fd, 0);
  const auto connectOne = [&] {
    QLocalSocket* socket = new QLocalSocket;
    socket->connectToServer(socketName());
    const bool connected = socket->waitForConnected(1000);
    return std::pair(std::unique_ptr<QLocalSocket>(socket), connected);
  };
  // Fill the queue: connections are taken until one waits.
  std::vector<std::unique_ptr<QLocalSocket>> fillers;
  for (bool connected = true; connected && fillers.size() < 10;) {
    auto [socket, ok] = connectOne();
    connected = ok;
    if (ok) fillers.push_back(std::move(socket));
  }
  ASSERT_FALSE(fillers.empty());
  ASSERT_LT(fillers.size(), 10u) << "the queue never filled";

  std::atomic<int> told = 0;
  std::promise<void> saidItWaits;
  std::atomic<bool> received = false;
  std::thread program([&, waited = saidItWaits.get_future()] {
    waited.wait_for(std::chrono::seconds(30));
    // Goes on: takes the earlier connections, then the later start's.
    for (size_t i = 0; i < fillers.size(); ++i) ::close(::accept(fd, nullptr, nullptr));
    // A start that gave up never comes.
    pollfd incoming{fd, POLLIN, 0};
    if (::poll(&incoming, 1, 30000) != 1) return;
    const int client = ::accept(fd, nullptr, nullptr);
    if (client < 0) return;
    char buffer[4096];
    received = ::read(client, buffer, sizeof buffer) > 0;
    ::send(client, "\x01\0\0\0\0", 5, MSG_NOSIGNAL);
    ::close(client);
  });
  qint64 process = 0;
  const si::HandOverResult result =
      si::handOver({file("a.stl")}, socketName(), 200, ::geteuid(), [&](qint64 pid) {
        if (++told == 1) saidItWaits.set_value();
        process = pid;
      });
  if (told == 0) saidItWaits.set_value();  // lets the program thread end
  program.join();
  ::close(fd);
  EXPECT_EQ(result.status, si::HandOver::Delivered);
  EXPECT_TRUE(received);
  EXPECT_EQ(told.load(), 1);
  EXPECT_EQ(process, -1);
}

TEST_F(SingleInstance, TheSocketIsReachableByTheSameUserOnly) {
  si::Server server(receiver());
  ASSERT_TRUE(server.listen(socketName()));
  struct stat info {};
  ASSERT_EQ(::lstat(QFile::encodeName(server.fullServerName()).constData(), &info), 0);
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
  EXPECT_EQ(info.st_mode & 077, 0u);
  EXPECT_EQ(info.st_uid, ::getuid());
}

// --- Whose socket, in whose folder -------------------------------------------

// Neither the runtime folder nor the toolkit's own fallback can be used
// here: the socket goes into a folder of our own that is made for the user
// alone, never into the temporary folder that every user may write to.
TEST_F(SingleInstance, TheSocketLivesOnlyInAFolderOfTheUserAlone) {
  const QString tmp = QDir(dir.path()).filePath("tmp");
  ASSERT_TRUE(QDir().mkdir(tmp));
  ASSERT_EQ(::chmod(QFile::encodeName(tmp).constData(), 01777), 0);  // as /tmp is
  const ScopedEnv tmpdir("TMPDIR", tmp);
  const QString own = QDir(tmp).filePath(QStringLiteral("kadrello-%1").arg(::geteuid()));

  // A runtime folder that can be used is taken.
  const QString runtime = QDir(dir.path()).filePath("run");
  ASSERT_TRUE(QDir().mkdir(runtime));
  ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
  {
    const ScopedEnv xdg("XDG_RUNTIME_DIR", runtime);
    EXPECT_EQ(QFileInfo(si::serverName()).path(), runtime);
  }

  const ScopedEnv xdg("XDG_RUNTIME_DIR", file("no-folder"));
  const passwd* me = ::getpwuid(::geteuid());
  ASSERT_NE(me, nullptr);
  file(QStringLiteral("tmp/runtime-") + QString::fromLocal8Bit(me->pw_name));
  const QString name = si::serverName();
  EXPECT_EQ(QFileInfo(name).path(), own);
  EXPECT_TRUE(S_ISDIR(modeOf(own)));
  EXPECT_EQ(modeOf(own) & 077, 0u);
  {
    si::Server server(receiver());
    ASSERT_TRUE(server.listen(name));
    EXPECT_EQ(handOverFromAnotherThread({file("a.stl")}, name), si::HandOver::Delivered);
  }

  // That folder open to others, or a link in its place, is not used: the
  // program then runs on its own, and the folder is left as it is.
  ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0755), 0);
  EXPECT_TRUE(si::serverName().isEmpty());
  EXPECT_EQ(modeOf(own) & 0777, 0755u);
  ASSERT_TRUE(QDir(own).removeRecursively());
  ASSERT_TRUE(QFile::link(runtime, own));
  EXPECT_TRUE(si::serverName().isEmpty());
}

TEST_F(SingleInstance, NoSocketIsMadeOrUsedInAFolderOthersMayEnter) {
  const QString open = QDir(dir.path()).filePath("offen");
  ASSERT_TRUE(QDir().mkdir(open));
  ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 01777), 0);
  si::Server server(receiver());
  EXPECT_FALSE(server.listen(QDir(open).filePath("s")));
  EXPECT_FALSE(QFile::exists(QDir(open).filePath("s")));
  EXPECT_FALSE(server.listen(QStringLiteral("kadrello-bare.socket")));

  // Someone listens there: a start neither connects nor hands anything over.
  const QString taken = QDir(open).filePath("taken");
  const int fd = bareListeningSocket(taken);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(si::handOver({file("a.stl")}, taken, 500).status, si::HandOver::Failed);
  sockaddr_un peer{};
  socklen_t size = sizeof peer;
  const int flags = ::fcntl(fd, F_GETFL);
  ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  EXPECT_LT(::accept(fd, reinterpret_cast<sockaddr*>(&peer), &size), 0) << "it connected";
  ::close(fd);
}

// The lock through which starts take turns lies beside the socket, under the
// same checks: none in a folder others may enter, and nothing but a file of
// the user's own is ever used, so a link in its place is not followed.
TEST_F(SingleInstance, StartsTakeTurnsOnlyThroughALockFileOfTheUsersOwn) {
  {
    const si::StartLock turn(socketName());
    EXPECT_TRUE(turn.isHeld());
    EXPECT_TRUE(S_ISREG(modeOf(socketName() + ".lock")));
    EXPECT_EQ(modeOf(socketName() + ".lock") & 077, 0u);
  }
  const QString open = QDir(dir.path()).filePath("offen");
  ASSERT_TRUE(QDir().mkdir(open));
  ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 01777), 0);
  EXPECT_FALSE(si::StartLock(QDir(open).filePath("s")).isHeld());
  EXPECT_FALSE(QFile::exists(QDir(open).filePath("s.lock")));
  EXPECT_FALSE(si::StartLock(QString()).isHeld());

  const QString target = file("ziel");
  const QString linked = QDir(dir.path()).filePath("verlinkt");
  ASSERT_TRUE(QFile::link(target, linked + ".lock"));
  EXPECT_FALSE(si::StartLock(linked).isHeld());
  const QString pipe = QDir(dir.path()).filePath("rohr");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe + ".lock").constData(), 0600), 0);
  EXPECT_FALSE(si::StartLock(pipe).isHeld());  // and the open did not block
}

// Both ends hear only the same user. The user each end expects is set to
// another one here, so the credentials the socket reports do not match.
TEST_F(SingleInstance, StartsOfAnotherUserAreNotHeard) {
  si::Server server(receiver());
  ASSERT_TRUE(server.listen(socketName(), ::geteuid() + 1));
  EXPECT_EQ(handOverFromAnotherThread({file("a.stl")}, socketName()), si::HandOver::Failed);
  EXPECT_EQ(deliveries, 0);
}

TEST_F(SingleInstance, AProgramOfAnotherUserIsHandedNothing) {
  si::Server server(receiver());
  ASSERT_TRUE(server.listen(socketName()));
  EXPECT_EQ(handOverFromAnotherThread({file("a.stl")}, socketName(), ::geteuid() + 1),
            si::HandOver::Failed);
  EXPECT_EQ(deliveries, 0);
}

// A real process of another user that reaches the socket (its folder and
// the socket are opened for it on purpose) is not heard.
TEST_F(SingleInstance, AProcessOfAnotherUserIsNotHeardEvenWhenItReachesTheSocket) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can start a process as another user";
  const passwd* nobody = ::getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  const uid_t uid = nobody->pw_uid;
  const gid_t gid = nobody->pw_gid;
  si::Server server(receiver());
  ASSERT_TRUE(server.listen(socketName()));
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0711), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(socketName()).constData(), 0777), 0);

  const QByteArray message = si::encodeMessage({file("a.stl")});
  const QByteArray path = QFile::encodeName(socketName());
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(static_cast<size_t>(path.size()), sizeof(address.sun_path));
  std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Only calls that are safe after fork() in a program with threads.
    if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(3);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
      ::_exit(2);
    // The server may already have dropped the connection: no SIGPIPE, just not heard.
    if (::send(fd, message.constData(), static_cast<size_t>(message.size()), MSG_NOSIGNAL) < 0)
      ::_exit(1);
    char answer = 0;
    ::_exit(::read(fd, &answer, 1) == 1 ? 0 : 1);
  }
  int status = 0;
  EXPECT_TRUE(QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) != 0; }, 30000));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "0: answered; 2: could not reach the socket";
  handlePostedEvents();
  EXPECT_EQ(deliveries, 0);
}

// --- One program per display ------------------------------------------------------

TEST_F(SingleInstance, EachDisplayHasAKeyOfItsOwn) {
  const struct {
    const char* platform;
    const char* x11;
    const char* wayland;
    const char* key;
  } cases[] = {
      {"xcb", ":0", "", "x11 :0"},
      {"xcb", ":0.1", "", "x11 :0"},  // another screen of the same server
      {"xcb", "localhost:10.0", "wayland-0", "x11 localhost:10"},
      {"xcb", "", "", "x11 "},
      {"wayland", ":0", "wayland-1", "wayland wayland-1"},
      {"wayland-egl", "", "", "wayland wayland-0"},
      {"offscreen", ":0", "wayland-0", "offscreen"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(si::displayKey(c.platform, c.x11, c.wayland), c.key) << c.platform << " " << c.x11;
}

TEST_F(SingleInstance, AStartOnAnotherDisplayStartsItsOwnProgram) {
  const auto nameFor = [this](const char* x11) {
    return si::serverName(si::displayKey("xcb", x11, ""), dir.path());
  };
  EXPECT_NE(nameFor(":0"), nameFor(":1"));
  si::Server first(receiver());
  ASSERT_TRUE(first.listen(nameFor(":0")));

  // Nothing runs on :1 yet: that start runs a program of its own.
  EXPECT_EQ(handOverFromAnotherThread({file("a.stl")}, nameFor(":1")), si::HandOver::NoServer);
  EXPECT_EQ(deliveries, 0);
  QStringList onSecond;
  si::Server second([&](const QStringList& d) { onSecond = d; });
  ASSERT_TRUE(second.listen(nameFor(":1")));
  EXPECT_EQ(handOverFromAnotherThread({file("b.stl")}, nameFor(":1")), si::HandOver::Delivered);
  EXPECT_EQ(onSecond, QStringList{file("b.stl")});
  EXPECT_EQ(deliveries, 0);
  // Another screen of the first display goes to the first program.
  EXPECT_EQ(handOverFromAnotherThread({file("c.stl")}, nameFor(":0.1")), si::HandOver::Delivered);
  EXPECT_EQ(received, QStringList{file("c.stl")});

  // However long the display's name, the socket's path stays usable.
  const QString longName = si::serverName(QString(300, u'x'), dir.path());
  EXPECT_LT(QFile::encodeName(longName).size(), 100);
  si::Server third(receiver());
  EXPECT_TRUE(third.listen(longName));
}

// --- Handing over --------------------------------------------------------------------

TEST_F(SingleInstance, WithoutARunningProgramNothingIsHandedOver) {
  EXPECT_EQ(si::handOver({file("a.stl")}, socketName(), 500).status, si::HandOver::NoServer);
}

TEST_F(SingleInstance, ASocketLeftByAnEndedProgramIsReplacedButNothingElse) {
  // A socket file nobody listens on, as a program that was killed leaves it.
  const QByteArray path = QFile::encodeName(socketName());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(static_cast<size_t>(path.size()), sizeof(address.sun_path));
  std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  ::close(fd);
  EXPECT_EQ(si::handOver({}, socketName(), 500).status, si::HandOver::NoServer);
  si::Server server(receiver());
  EXPECT_TRUE(server.listen(socketName()));

  // A running program keeps its socket; a plain file is never removed.
  si::Server second(receiver());
  EXPECT_FALSE(second.listen(socketName()));
  const QString plain = file("kein-socket");
  si::Server third(receiver());
  EXPECT_FALSE(third.listen(plain));
  EXPECT_TRUE(QFile::exists(plain));
}

TEST_F(SingleInstance, AnOversizedMessageIsDroppedUnread) {
  si::Server server(receiver());
  ASSERT_TRUE(server.listen(socketName()));
  std::atomic<bool> done = false;
  std::atomic<bool> dropped = false;
  std::atomic<bool> answered = true;
  std::thread client([&] {
    QLocalSocket socket;
    socket.connectToServer(socketName());
    if (socket.waitForConnected(2000)) {
      socket.write(rawMessage(si::kMaxMessageBytes + 1, QByteArray(100, 'a')));
      socket.waitForBytesWritten(2000);
      // The program drops the connection; whatever it sent before is kept.
      dropped =
          socket.state() == QLocalSocket::UnconnectedState || socket.waitForDisconnected(30000);
      answered = socket.bytesAvailable() > 0;
    }
    done = true;
  });
  EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 60000));
  client.join();
  handlePostedEvents();
  EXPECT_TRUE(dropped);
  EXPECT_FALSE(answered);
  EXPECT_EQ(deliveries, 0);
}

// --- The program itself as a later start ------------------------------------------

namespace {

struct LaterStart {
  bool ended = false;
  int exitCode = -1;
  QString errors;
};

// Starts the program as a later start on the offscreen display. One that
// does not hand over starts a program of its own and does not end: it is
// stopped after a while. This thread runs no events meanwhile.
LaterStart startProgram(const QStringList& arguments, QProcessEnvironment environment) {
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(KADRELLO_PROGRAM, arguments);
  LaterStart result;
  if (!program.waitForStarted(30000)) return result;
  result.ended = program.waitForFinished(60000);
  if (!result.ended) {
    program.kill();
    program.waitForFinished(10000);
  }
  result.exitCode = program.exitCode();
  result.errors = QString::fromLocal8Bit(program.readAllStandardError());
  return result;
}

}  // namespace

// A name or reason prints as one line of text, whatever characters it holds.
TEST(SingleInstanceRefusalLine, ControlCharactersAreShownEscaped) {
  const struct {
    QString path, reason;
    QByteArray line;
  } cases[] = {
      {"/a/b.stl", "It is a folder, not a file.",
       "kadrello: /a/b.stl: It is a folder, not a file.\n"},
      {"/a/zwei\nZeilen.stl", "x", "kadrello: /a/zwei\\nZeilen.stl: x\n"},
      {"/a/\r\t\x1b[31m\x7f.stl", "x", "kadrello: /a/\\r\\t\\x1b[31m\\x7f.stl: x\n"},
      {QStringLiteral("/a/\u0085\u2028\u2029.stl"), "x",
       "kadrello: /a/\\u0085\\u2028\\u2029.stl: x\n"},
      // A backslash is doubled, so "\\n" in a name never reads as a line end.
      {"/a/back\\nslash.stl", "x", "kadrello: /a/back\\\\nslash.stl: x\n"},
      {QStringLiteral("/a/Größe ü.stl"), "why\nnot",
       "kadrello: /a/Gr\xC3\xB6\xC3\x9F"
       "e \xC3\xBC.stl: why\\nnot\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    EXPECT_EQ(si::refusalLine({c.path, c.reason}), c.line);
  }
}

// A later start ends at once, even while the running program runs no
// events; it ends with 0 only when every document will open, and names on
// its error output each one that will not, with the reason.
TEST_F(SingleInstance, ALaterStartEndsSayingWhichDocumentsWillNotOpen) {
  si::Server server(receiver());
  ASSERT_TRUE(server.listen(si::serverName("offscreen", dir.path())));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_RUNTIME_DIR", dir.path());
  const QString good = file("gut.stl");
  const QString missing = QDir(dir.path()).filePath("fehlt.stl");
  const QString notFound = QString::fromLocal8Bit(std::strerror(ENOENT));
  const QString tooLarge = fileOfSize("gross.stl", commands::kLargestListBytes + 1);
  const QString atTheLimit = fileOfSize("grenze.stl", commands::kLargestListBytes);
  // A name that would print as two lines, one that would colour the terminal.
  const QString twoLines = QDir(dir.path()).filePath(QStringLiteral("zwei\nZeilen\x1b[31m.stl"));
  QStringList many;
  for (int i = 0; i < 600; ++i) many << file(QString(150, u'y') + QString::number(i));
  const struct {
    const char* what;
    QStringList documents;
    int exitCode;
    QStringList errorLines;
  } cases[] = {
      {"one good list", {good}, 0, {}},
      {"no list", {}, 0, {}},
      {"a missing list", {missing}, 1, {"kadrello: " + missing + ": " + notFound}},
      {"a missing list whose name holds control characters",
       {twoLines},
       1,
       {"kadrello: " + dir.path() + "/zwei\\nZeilen\\x1b[31m.stl: " + notFound}},
      {"a folder and a good list",
       {dir.path(), good},
       1,
       {"kadrello: " + dir.path() + ": It is a folder, not a file."}},
      {"more than 64 KB of paths", many, 0, {}},
      {"a list at the largest size", {atTheLimit}, 0, {}},
      {"a good list, one too large and a missing one",
       {good, tooLarge, missing},
       1,
       {"kadrello: " + tooLarge +
            ": At 134217729 bytes it is larger than the largest list Kadrello reads, "
            "134217728 bytes (128 MiB).",
        "kadrello: " + missing + ": " + notFound}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = deliveries;
    const LaterStart later = startProgram(c.documents, environment);
    ASSERT_TRUE(later.ended) << "it started a program of its own";
    EXPECT_EQ(later.exitCode, c.exitCode);
    QStringList lines;
    for (const QString& line : later.errors.split(u'\n', Qt::SkipEmptyParts))
      if (line.startsWith("kadrello:")) lines << line;
    EXPECT_EQ(lines, c.errorLines) << later.errors.toStdString();
    // The later start has ended: its delivery was posted before its answer.
    handlePostedEvents();
    EXPECT_EQ(deliveries, before + 1);
    EXPECT_EQ(received, c.documents);
  }
}

TEST_F(SingleInstance, ALaterStartNamesAListItMayNotRead) {
  if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
  si::Server server(receiver());
  ASSERT_TRUE(server.listen(si::serverName("offscreen", dir.path())));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_RUNTIME_DIR", dir.path());
  const QString closed = file("gesperrt.stl");
  ASSERT_TRUE(QFile::setPermissions(closed, QFileDevice::WriteOwner));
  const QString good = file("gut.stl");
  const LaterStart later = startProgram({closed, good}, environment);
  ASSERT_TRUE(later.ended) << "it started a program of its own";
  EXPECT_EQ(later.exitCode, 1);
  EXPECT_TRUE(later.errors.contains("kadrello: " + closed + ": " +
                                    QString::fromLocal8Bit(std::strerror(EACCES)) + "\n"))
      << later.errors.toStdString();
  handlePostedEvents();
  EXPECT_EQ(deliveries, 1);
  EXPECT_EQ(received, (QStringList{closed, good}));
}

// Many later starts at once while the running program is stopped: each
// waits for it, none starts a program of its own, and once the program goes
// on it takes every list exactly once.
TEST_F(SingleInstance, ABurstOfLaterStartsWaitsForAStoppedProgram) {
  QProcess listener;
  listener.start(KADRELLO_HANDOVER_LISTENER, {socketName()});
  ASSERT_TRUE(listener.waitForStarted(30000));
  const auto endListener = qScopeGuard([&] {
    ::kill(static_cast<pid_t>(listener.processId()), SIGCONT);
    listener.kill();
    listener.waitForFinished(30000);
  });
  QByteArray output;
  const auto linesPrinted = [&] {
    output += listener.readAllStandardOutput();
    return output.count('\n');
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return linesPrinted() == 1; }, 30000));
  ASSERT_EQ(output, "listening\n");
  output.clear();
  ASSERT_EQ(::kill(static_cast<pid_t>(listener.processId()), SIGSTOP), 0);
  // The signal is sent at once but taken when each thread next runs: the
  // program is stopped once every thread of it is.
  const QDir threads(QStringLiteral("/proc/%1/task").arg(listener.processId()));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const QStringList ids = threads.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        return !ids.isEmpty() && std::all_of(ids.cbegin(), ids.cend(), [&](const QString& id) {
          QFile stat(threads.filePath(id + QStringLiteral("/stat")));
          if (!stat.open(QIODevice::ReadOnly)) return false;
          // "pid (name) state ...": the name may hold blanks and brackets.
          const QByteArray line = stat.readAll();
          const qsizetype end = line.lastIndexOf(')');
          return end >= 0 && line.mid(end + 2, 1) == "T";
        });
      },
      30000));

  constexpr int kStarts = 60;
  QStringList lists;
  for (int i = 0; i < kStarts; ++i) lists << file(QStringLiteral("liste-%1.stl").arg(i));
  std::atomic<int> waiting = 0;
  std::atomic<int> ended = 0;
  std::vector<si::HandOverResult> results(kStarts);
  std::vector<std::thread> starts;
  for (int i = 0; i < kStarts; ++i)
    starts.emplace_back([&, i] {
      results[i] =
          si::handOver({lists.at(i)}, socketName(), 200, ::geteuid(), [&](qint64) { ++waiting; });
      ++ended;
    });
  // Every start has either said that it waits or ended (which it must not
  // while the program is stopped).
  const bool allThere = QTest::qWaitFor([&] { return waiting + ended == kStarts; }, 60000);
  EXPECT_TRUE(allThere);
  EXPECT_EQ(ended.load(), 0) << "a start gave up on the stopped program";
  EXPECT_EQ(::kill(static_cast<pid_t>(listener.processId()), SIGCONT), 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ended == kStarts; }, 60000));
  for (std::thread& start : starts) start.join();
  for (int i = 0; i < kStarts; ++i) {
    EXPECT_EQ(results[i].status, si::HandOver::Delivered) << "start " << i;
    EXPECT_TRUE(results[i].notOpened.isEmpty()) << "start " << i;
  }

  // One more start after all the others: once its list is printed, every
  // earlier delivery has been.
  const QString last = file("zuletzt.stl");
  EXPECT_EQ(handOverFromAnotherThread({last}, socketName()), si::HandOver::Delivered);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return linesPrinted() > 0 && output.contains(QFile::encodeName(last)); }, 30000));
  QStringList delivered = QFile::decodeName(output).split(u'\n', Qt::SkipEmptyParts);
  EXPECT_EQ(delivered.takeLast(), last);
  delivered.sort();
  lists.sort();
  EXPECT_EQ(delivered, lists);
}

// A file manager starts the program once for each selected list, all at
// the same instant: exactly one of those starts becomes the program and
// every other one hands its list over to it and ends, whatever the timing.
TEST_F(SingleInstance, StartsAtTheSameInstantMakeOneProgram) {
  constexpr int kStarts = 8;
  constexpr int kRounds = 5;
  const QByteArray program = QFile::encodeName(KADRELLO_PROGRAM);
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    QTemporaryDir runtime;  // made for this user alone
    ASSERT_TRUE(runtime.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // Everything a child needs is made before it is forked: after fork() it
    // only waits at the gate and runs the program.
    std::vector<QByteArray> variables;
    for (const QString& variable : environment.toStringList())
      variables.push_back(QFile::encodeName(variable));
    std::vector<char*> envp;
    for (QByteArray& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::vector<QByteArray> lists;
    std::vector<int> errorOutputs;
    const auto closeOutputs = qScopeGuard([&] {
      for (const int fd : errorOutputs) ::close(fd);
    });
    for (int i = 0; i < kStarts; ++i) {
      lists.push_back(
          QFile::encodeName(file(QStringLiteral("runde-%1-liste-%2.stl").arg(round).arg(i))));
      const QByteArray errors =
          QFile::encodeName(QDir(runtime.path()).filePath(QStringLiteral("fehler-%1.txt").arg(i)));
      errorOutputs.push_back(::open(errors.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
      ASSERT_GE(errorOutputs.back(), 0);
    }

    // Every start waits until the gate's last writer closes it.
    int gate[2];
    ASSERT_EQ(::pipe2(gate, O_CLOEXEC), 0);
    std::vector<pid_t> starts;
    std::vector<int> statuses(kStarts, -1);
    const auto endStarts = qScopeGuard([&] {
      if (gate[1] >= 0) ::close(gate[1]);
      for (size_t i = 0; i < starts.size(); ++i) {
        if (statuses[i] != -1) continue;
        ::kill(starts[i], SIGKILL);
        ::waitpid(starts[i], nullptr, 0);
      }
    });
    for (int i = 0; i < kStarts; ++i) {
      char* argv[] = {const_cast<char*>(program.constData()), lists[i].data(), nullptr};
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::close(gate[1]);
        char byte = 0;
        while (::read(gate[0], &byte, 1) < 0 && errno == EINTR) {
        }
        ::dup2(errorOutputs[i], STDERR_FILENO);
        ::execve(argv[0], argv, envp.data());
        ::_exit(127);
      }
      starts.push_back(child);
    }
    ::close(gate[0]);
    ::close(gate[1]);
    gate[1] = -1;  // open: they all start now

    const auto ended = [&] {
      int count = 0;
      for (int i = 0; i < kStarts; ++i) {
        if (statuses[i] == -1) {
          int status = 0;
          if (::waitpid(starts[i], &status, WNOHANG) == starts[i]) statuses[i] = status;
        }
        count += statuses[i] != -1;
      }
      return count;
    };
    const auto errorsOf = [&](int i) {
      QFile errors(QDir(runtime.path()).filePath(QStringLiteral("fehler-%1.txt").arg(i)));
      return errors.open(QIODevice::ReadOnly) ? errors.readAll().toStdString() : std::string();
    };
    // A second program says so on its error output: no need to wait longer.
    const auto aSecondProgramSaidSo = [&] {
      for (int i = 0; i < kStarts; ++i)
        if (errorsOf(i).find("kadrello: documents of later starts") != std::string::npos)
          return true;
      return false;
    };
    const bool allButOneEnded =
        QTest::qWaitFor([&] { return ended() >= kStarts - 1 || aSecondProgramSaidSo(); }, 120000);
    std::string allErrors;
    for (int i = 0; i < kStarts; ++i)
      allErrors += "start " + std::to_string(i) + ":\n" + errorsOf(i);
    ASSERT_FALSE(aSecondProgramSaidSo()) << "a second program runs\n" << allErrors;
    ASSERT_TRUE(allButOneEnded) << "more than one program runs\n" << allErrors;
    ASSERT_EQ(ended(), kStarts - 1) << allErrors;
    // Each start that ended handed its list over: to the one left running,
    // as no other program is left that could have taken it.
    pid_t running = 0;
    for (int i = 0; i < kStarts; ++i) {
      if (statuses[i] == -1) {
        running = starts[i];
        continue;
      }
      EXPECT_TRUE(WIFEXITED(statuses[i]) && WEXITSTATUS(statuses[i]) == 0) << "start " << i << "\n"
                                                                           << errorsOf(i);
    }
    // And that one is the program on the socket.
    QLocalSocket socket;
    socket.connectToServer(si::serverName("offscreen", runtime.path()));
    ASSERT_TRUE(socket.waitForConnected(30000));
    ucred peer{};
    socklen_t size = sizeof peer;
    ASSERT_EQ(::getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED,
                           &peer, &size),
              0);
    EXPECT_EQ(peer.pid, running);
    socket.abort();
  }
}

// Without XDG_RUNTIME_DIR the program sets up a runtime folder of the
// user's own before the toolkit looks for one: no warning of the toolkit's,
// and the socket lies there. A folder of that name that others may enter is
// not taken.
TEST_F(SingleInstance, WithoutARuntimeFolderTheProgramMakesItsOwnQuietly) {
  const QString tmp = QDir(dir.path()).filePath("tmp");
  ASSERT_TRUE(QDir().mkdir(tmp));
  ASSERT_EQ(::chmod(QFile::encodeName(tmp).constData(), 01777), 0);
  const ScopedEnv tmpdir("TMPDIR", tmp);
  const QString own = QDir(tmp).filePath(QStringLiteral("kadrello-%1").arg(::geteuid()));
  {
    const ScopedEnv unset("XDG_RUNTIME_DIR");
    EXPECT_TRUE(si::setUpRuntimeFolder());
    EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), own);
    EXPECT_EQ(modeOf(own) & 0777, 0700u);
  }
  si::Server server(receiver());
  ASSERT_TRUE(server.listen(si::serverName("offscreen", own)));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove("XDG_RUNTIME_DIR");
  environment.insert("TMPDIR", tmp);
  const LaterStart later = startProgram({file("a.stl")}, environment);
  ASSERT_TRUE(later.ended) << "it started a program of its own";
  EXPECT_EQ(later.exitCode, 0);
  EXPECT_FALSE(later.errors.contains("XDG_RUNTIME_DIR")) << later.errors.toStdString();
  handlePostedEvents();
  EXPECT_EQ(deliveries, 1);

  ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0755), 0);
  const ScopedEnv unset("XDG_RUNTIME_DIR");
  EXPECT_FALSE(si::setUpRuntimeFolder());
  EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"));
  EXPECT_EQ(modeOf(own) & 0777, 0755u);
}
