#pragma once
// A started program: the application object as start-up creates it, the
// program's hooks bound, Module1 at program start, scripted dialogs.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <ostream>

#include "app/app.h"
#include "app/program_hooks.h"
#include "engine/model/module1.h"
#include "framework/scripted_dialogs.h"
#include "framework/window.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

class AppFixture : public ::testing::Test {
 protected:
  std::unique_ptr<App> app;
  QTemporaryDir folder;

  void SetUp() override {
    fw::Window::discardAll();
    Module1::resetToProgramStart();
    bindProgramHooks();
    app = makeApp();
  }

  void TearDown() override {
    fw::Window::discardAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs().pendingAnswers(), 0) << "scripted answers left unused";
    app.reset();
    Module1::resetToProgramStart();
  }

  virtual std::unique_ptr<App> makeApp() { return createApplication(); }

  static fw::ScriptedDialogs& dialogs() { return *fw::scriptedDialogs(); }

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

  // A small list at 25 frames a second.
  static QByteArray sampleList() {
    return "// Beispiel\n"
           "00:00:01:00 , 00:00:02:00 , Erste Zeile\n"
           "00:00:03:00 , 00:00:04:12 , Zweite Zeile\n";
  }
};
