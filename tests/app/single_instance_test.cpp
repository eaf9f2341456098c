// One running program per user: the handover message, its checks, and the
// local socket between a later start and the running program.
#include "app/single_instance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <atomic>
#include <cstring>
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

  // A later start in another thread, while this one runs its event loop.
  si::HandOver handOverFromAnotherThread(const QStringList& documents, const QString& name) {
    std::atomic<si::HandOver> result = si::HandOver::Failed;
    std::atomic<bool> done = false;
    std::thread later([&] {
      result = si::handOver(documents, name, 3000);
      done = true;
    });
    QDeadlineTimer deadline(10000);
    while (!done && !deadline.hasExpired()) QTest::qWait(5);
    later.join();
    QTest::qWait(20);  // the delivery is posted to the event loop
    return result;
  }
};

QByteArray rawMessage(quint32 length, const QByteArray& payload) {
  QByteArray message(4, '\0');
  qToBigEndian<quint32>(length, message.data());
  return message + payload;
}

}  // namespace

TEST_F(SingleInstance, ServerNameCarriesTheUserId) {
  const QString name = si::serverName();
  EXPECT_TRUE(name.contains(QString::number(::getuid())));
}

TEST_F(SingleInstance, OnlyAbsolutePathsOfExistingRegularFilesArriveFromAMessage) {
  const QString a = file("a.stl");
  const QString b = file("b b.stl");
  ASSERT_TRUE(QDir().mkpath(QDir(dir.path()).filePath("ordner")));
  const QStringList sent = {a,
                            QDir(dir.path()).filePath("ordner"),
                            QDir(dir.path()).filePath("fehlt.stl"),
                            "relativ.stl",
                            b,
                            QDir(dir.path()).filePath("ordner/../a.stl")};
  EXPECT_EQ(si::decodeMessage(si::encodeMessage(sent)), (QStringList{a, b, a}));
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

TEST_F(SingleInstance, AMessageCarriesOnlyWholePathsUpToItsLimit) {
  const QString longPath = "/" + QString(1000, 'a');
  QStringList many;
  for (int i = 0; i < 100; ++i) many << longPath;
  const QByteArray message = si::encodeMessage(many);
  const QByteArray payload = message.mid(4);
  EXPECT_LE(payload.size(), si::kMaxMessageBytes);
  EXPECT_EQ(payload.count('\0'), 65);  // 65 whole paths of 1002 bytes fit, 66 do not
  EXPECT_TRUE(payload.endsWith('\0'));
}

TEST_F(SingleInstance, ALaterStartHandsItsDocumentsToTheRunningProgram) {
  const QString a = file("a.stl");
  const QString b = file("b.stl");
  si::Server server(receiver());
  ASSERT_TRUE(server.listen(socketName()));
  EXPECT_EQ(handOverFromAnotherThread({a, b, "/kein/solcher/pfad"}, socketName()),
            si::HandOver::Delivered);
  EXPECT_EQ(deliveries, 1);
  EXPECT_EQ(received, (QStringList{a, b}));

  // A start without documents is handed over too.
  EXPECT_EQ(handOverFromAnotherThread({}, socketName()), si::HandOver::Delivered);
  EXPECT_EQ(deliveries, 2);
  EXPECT_TRUE(received.isEmpty());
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

TEST_F(SingleInstance, WithoutARunningProgramNothingIsHandedOver) {
  EXPECT_EQ(si::handOver({file("a.stl")}, socketName(), 500), si::HandOver::NoServer);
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
  EXPECT_EQ(si::handOver({}, socketName(), 500), si::HandOver::NoServer);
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
