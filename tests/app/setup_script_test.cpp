// scripts/setup where packages are missing and nothing can install them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// A command of the fake PATH: a shell script with the given body.
bool fakeCommand(const QString& folder, const QString& name, const QByteArray& body) {
  QFile script(QDir(folder).filePath(name));
  if (!script.open(QIODevice::WriteOnly)) return false;
  script.write("#!/bin/sh\n" + body + "\n");
  script.close();
  return ::chmod(QFile::encodeName(script.fileName()).constData(), 0755) == 0;
}

}  // namespace

// A user who is not root, on a machine without sudo: the script says which
// line to run as root and ends with a failure, not with "command not found".
TEST(SetupScript, WithoutRootAndWithoutSudoItSaysWhatToRunAsRoot) {
  const QString bash = QStandardPaths::findExecutable("bash");
  const QString grep = QStandardPaths::findExecutable("grep");
  if (bash.isEmpty() || grep.isEmpty()) GTEST_SKIP() << "needs bash and grep";
  QTemporaryDir bin;
  ASSERT_TRUE(bin.isValid());
  // Only what the script needs: every package missing, a user id that is
  // not root's, and no sudo.
  ASSERT_TRUE(fakeCommand(bin.path(), "id", "echo 1000"));
  ASSERT_TRUE(fakeCommand(bin.path(), "dpkg-query", "exit 1"));
  ASSERT_TRUE(QFile::link(grep, QDir(bin.path()).filePath("grep")));

  QProcessEnvironment environment;
  environment.insert("PATH", bin.path());
  QProcess setup;
  setup.setProcessEnvironment(environment);
  setup.start(bash, {KADRELLO_SCRIPTS "/setup"});
  ASSERT_TRUE(setup.waitForFinished(60000));
  const QString out = QString::fromLocal8Bit(setup.readAllStandardOutput() +
                                             setup.readAllStandardError());
  EXPECT_EQ(setup.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(setup.exitCode(), 1) << out.toStdString();
  EXPECT_FALSE(out.contains("not found")) << out.toStdString();
  EXPECT_TRUE(out.contains("As root, run:\n    apt-get update && apt-get install "
                           "--no-install-recommends g++ cmake make libgtest-dev qt6-base-dev "
                           "qt6-base-dev-tools libgl-dev fonts-dejavu-core shared-mime-info "
                           "desktop-file-utils\n"))
      << out.toStdString();
}
