#pragma once
// A started program: the application object as start-up creates it, the
// program's hooks bound, the list state at program start, scripted dialogs.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <memory>
#include <ostream>
#include <thread>

#include "app/app.h"
#include "app/single_instance.h"
#include "engine/state/start_values.h"
#include "framework/window.h"
#include "support/scripted_dialogs.h"
#include "support/test_seams.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

class AppFixture : public ::testing::Test {
 protected:
  std::unique_ptr<App> app;
  QTemporaryDir folder;
  QTemporaryDir sockets;
  std::unique_ptr<single_instance::Server> server;
  int handOvers = 0;

  void SetUp() override {
    TestSeams::discardAllWindows();
    app = makeApp();
  }

  void TearDown() override {
    server.reset();
    TestSeams::discardAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs().pendingAnswers(), 0) << "scripted answers left unused";
    app.reset();
  }

  virtual std::unique_ptr<App> makeApp() { return createApplication(); }

  // The application's list state.
  static ListState& state() { return App::instance()->state(); }

  static fw::ScriptedDialogs& dialogs() { return *fw::scriptedDialogs(); }

  // How often the application has put off the documents it holds.
  int deliveriesPutOff() const { return TestSeams::deliveriesPutOff(*app); }

  // Waits for the next moment in which the application would open the
  // documents it holds but puts them off (a dialog is open, say); false when
  // none comes within five seconds.
  bool nextDeliveryPutOff() {
    const int before = deliveriesPutOff();
    return QTest::qWaitFor([&] { return deliveriesPutOff() > before; }, 5000);
  }

  // Lets Qt delete the windows closed so far.
  static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  // A file in the test's folder with these bytes; its absolute path.
  QString writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = QDir(folder.path()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
      ADD_FAILURE() << "cannot write " << path.toStdString();
    }
    return path;
  }

  // A later start of the program with these documents, handing them over
  // through the real socket from another thread, as another process would;
  // returns once the running program has taken them (the event loop runs
  // meanwhile). The running program listens from the first call on.
  single_instance::HandOver laterStart(const QStringList& documents) {
    if (!server) {
      server = std::make_unique<single_instance::Server>([this](const QStringList& handed) {
        ++handOvers;
        app->documentsHandedOver(handed);
      });
      if (!server->listen(QDir(sockets.path()).filePath(QStringLiteral("s"))))
        ADD_FAILURE() << "the running program cannot listen";
    }
    const int before = handOvers;
    std::atomic<single_instance::HandOver> result = single_instance::HandOver::Failed;
    std::atomic<bool> done = false;
    std::thread start([&] {
      result = single_instance::handOver(documents, server->fullServerName()).status;
      done = true;
    });
    QDeadlineTimer deadline(10000);
    while (!(done && (result != single_instance::HandOver::Delivered || handOvers > before)) &&
           !deadline.hasExpired())
      QTest::qWait(5);
    start.join();
    return result;
  }

  // A small list at 25 frames a second.
  static QByteArray sampleList() {
    return "// Beispiel\n"
           "00:00:01:00 , 00:00:02:00 , Erste Zeile\n"
           "00:00:03:00 , 00:00:04:12 , Zweite Zeile\n";
  }
};
