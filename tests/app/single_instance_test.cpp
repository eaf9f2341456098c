// One running program per user: the handover message, its checks, and the
// local socket between a later start and the running program.
#include "app/single_instance.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <ostream>
#include <thread>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace si = single_instance;

namespace {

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
                                                   const QString& name,
                                                   uid_t user = ::geteuid()) {
    si::HandOverResult result;
    std::atomic<bool> done = false;
    std::thread later([&] {
      result = si::handOver(documents, name, 3000, user);
      done = true;
    });
    QDeadlineTimer deadline(30000);
    while (!done && !deadline.hasExpired()) QTest::qWait(5);
    later.join();
    QTest::qWait(20);  // the delivery is posted to the event loop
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

// A listening socket at path, made without the checks of Server::listen.
int bareListeningSocket(const QString& path) {
  const QByteArray bytes = QFile::encodeName(path);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (fd < 0 || static_cast<size_t>(bytes.size()) >= sizeof(address.sun_path)) return -1;
  std::memcpy(address.sun_path, bytes.constData(), static_cast<size_t>(bytes.size()));
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::listen(fd, 4) != 0) {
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
// against the folder the later start was given it in, so it is left out.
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
                         QDir(dir.path()).filePath("fehlt.stl"), b, a}));
  EXPECT_TRUE(si::decodeMessage(si::encodeMessage({})).isEmpty());
}

TEST_F(SingleInstance, MalformedMessagesGiveNothing) {
  const QByteArray path = file("a.stl").toUtf8();
  const QByteArray good = rawMessage(path.size() + 1, path + '\0');
  ASSERT_EQ(si::decodeMessage(good).size(), 1);
  const QByteArray cases[] = {
      QByteArray(),
      QByteArray("\0\0", 2),
      rawMessage(path.size() + 2, path + '\0'),  // length longer than the message
      rawMessage(path.size(), path + '\0'),      // shorter
      rawMessage(path.size(), path),             // path not ended
      rawMessage(si::kMaxMessageBytes + 1, QByteArray(si::kMaxMessageBytes + 1, 'a')),
      rawMessage(0xFFFFFFFFu, path),
  };
  for (const QByteArray& message : cases) EXPECT_TRUE(si::decodeMessage(message).isEmpty());
  // Bytes that are no UTF-8 are no path.
  const QByteArray broken = path + "\xff\xfe";
  EXPECT_TRUE(si::decodeMessage(rawMessage(broken.size() + 1, broken + '\0')).isEmpty());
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
  si::HandOverResult result;
  std::atomic<bool> done = false;
  std::thread later([&] {
    result = si::handOver({a}, socketName(), 1000);
    done = true;
  });
  // This thread runs no events meanwhile, as in a long conversion.
  std::this_thread::sleep_for(std::chrono::milliseconds(3500));
  QDeadlineTimer deadline(30000);
  while (!done && !deadline.hasExpired()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  later.join();
  EXPECT_EQ(result.status, si::HandOver::Delivered);
  EXPECT_EQ(deliveries, 0);
  QDeadlineTimer delivered(10000);
  while (deliveries == 0 && !delivered.hasExpired()) QTest::qWait(5);
  QTest::qWait(100);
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
    std::thread program([&] {
      const int client = ::accept(fd, nullptr, nullptr);
      if (client < 0) return;
      char buffer[4096];
      received = ::read(client, buffer, sizeof buffer) > 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(2500));
      if (answers) ::send(client, "\x01\0\0\0\0", 5, MSG_NOSIGNAL);
      ::close(client);
    });
    int told = 0;
    qint64 process = 0;
    const si::HandOverResult result =
        si::handOver({file("a.stl")}, name, 500, ::geteuid(), [&](qint64 pid) {
          ++told;
          process = pid;
        });
    program.join();
    ::close(fd);
    EXPECT_TRUE(received);
    EXPECT_EQ(result.status, answers ? si::HandOver::Delivered : si::HandOver::Failed);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(process, ::getpid());
  }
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

// Both ends hear only the same user. The user each end expects is set to
// another one here, so the credentials the socket reports do not match.
TEST_F(SingleInstance, StartsOfAnotherUserAreNotHeard) {
  si::Server server(receiver());
  server.setPeerUser(::geteuid() + 1);
  ASSERT_TRUE(server.listen(socketName()));
  EXPECT_EQ(handOverFromAnotherThread({file("a.stl")}, socketName()), si::HandOver::Failed);
  EXPECT_EQ(deliveries, 0);
}

TEST_F(SingleInstance, AProgramOfAnotherUserIsHandedNothing) {
  si::Server server(receiver());
  ASSERT_TRUE(server.listen(socketName()));
  EXPECT_EQ(handOverFromAnotherThread({file("a.stl")}, socketName(), ::geteuid() + 1),
            si::HandOver::Failed);
  QTest::qWait(50);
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
  QDeadlineTimer deadline(10000);
  while (::waitpid(child, &status, WNOHANG) == 0 && !deadline.hasExpired()) QTest::qWait(5);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "0: answered; 2: could not reach the socket";
  QTest::qWait(20);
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
  std::atomic<bool> answered = true;
  std::thread client([&] {
    QLocalSocket socket;
    socket.connectToServer(socketName());
    if (socket.waitForConnected(2000)) {
      socket.write(rawMessage(si::kMaxMessageBytes + 1, QByteArray(100, 'a')));
      socket.waitForBytesWritten(2000);
      answered = socket.waitForReadyRead(1000) && socket.bytesAvailable() > 0;
    }
    done = true;
  });
  QDeadlineTimer deadline(10000);
  while (!done && !deadline.hasExpired()) QTest::qWait(5);
  client.join();
  QTest::qWait(20);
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
      {"a folder and a good list",
       {dir.path(), good},
       1,
       {"kadrello: " + dir.path() + ": It is a folder, not a file."}},
      {"more than 64 KB of paths", many, 0, {}},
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
    QDeadlineTimer deadline(10000);
    while (deliveries == before && !deadline.hasExpired()) QTest::qWait(5);
    QTest::qWait(20);
    EXPECT_EQ(deliveries, before + 1);
    EXPECT_EQ(received, c.documents);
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
  QDeadlineTimer deadline(10000);
  while (deliveries == 0 && !deadline.hasExpired()) QTest::qWait(5);
  EXPECT_EQ(deliveries, 1);

  ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0755), 0);
  const ScopedEnv unset("XDG_RUNTIME_DIR");
  EXPECT_FALSE(si::setUpRuntimeFolder());
  EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"));
  EXPECT_EQ(modeOf(own) & 0777, 0755u);
}
