// Kadrello: re-times STL subtitle lists between frame rates.
#include <QApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <memory>

#include "app/app.h"
#include "app/single_instance.h"
#include "engine/memory.h"
#include "engine/program_version.h"

namespace {

// The X display named by "-display NAME", which Qt takes out of the
// arguments when it opens that display.
QString displayArgument(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    const QByteArray option(argv[i]);
    if (option == "-display" || option == "--display") return QString::fromLocal8Bit(argv[i + 1]);
  }
  return QString();
}

}  // namespace

int main(int argc, char** argv) {
  memory::keepFreedMemoryForReuse();
  const QString x11Display = displayArgument(argc, argv);
  // Before the toolkit looks for the runtime folder.
  single_instance::setUpRuntimeFolder();
  QApplication qapp(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Kadrello"));
  QApplication::setApplicationName(QStringLiteral("Kadrello"));
  QApplication::setApplicationVersion(QStringLiteral(KADRELLO_VERSION));
  QApplication::setDesktopFileName(QStringLiteral("kadrello"));

  const QStringList documents =
      fw::Application::documentsFromArguments(QApplication::arguments().mid(1));

  // A program already running on this display takes the documents; this
  // start ends here, saying which of them will not open.
  const QString socketName = single_instance::serverName(
      single_instance::currentDisplayKey(x11Display), single_instance::privateFolder());
  // Starts at the same instant (a file manager opening several lists) take
  // turns from here until one listens: the others then find it.
  single_instance::StartLock turn(socketName);
  single_instance::HandOverResult handed;
  if (!socketName.isEmpty()) {
    handed = single_instance::handOver(
        documents, socketName, 3000, ::geteuid(),
        [](qint64 process) {
          if (process < 0)
            std::fprintf(stderr,
                         "kadrello: waiting for the running program to take the documents; it is "
                         "busy or stopped\n");
          else
            std::fprintf(stderr,
                         "kadrello: waiting for the running program (process %lld) to take the "
                         "documents; it is busy or stopped\n",
                         static_cast<long long>(process));
        },
        // The program is there: the next start may find it while this one
        // waits for its answer.
        [&turn] { turn.release(); });
  }
  if (handed.status == single_instance::HandOver::Delivered) {
    for (const single_instance::NotOpened& refused : handed.notOpened) {
      const QByteArray line = single_instance::refusalLine(refused);
      std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    }
    return handed.notOpened.isEmpty() ? 0 : 1;
  }

  std::unique_ptr<App> app = createApplication();

  std::unique_ptr<single_instance::Server> server;
  if (handed.status == single_instance::HandOver::NoServer) {
    server = std::make_unique<single_instance::Server>(
        [&app](const QStringList& handedOver) { app->documentsHandedOver(handedOver); });
    if (!server->listen(socketName))
      std::fprintf(stderr, "kadrello: documents of later starts cannot be handed over\n");
  } else if (socketName.isEmpty()) {
    std::fprintf(stderr,
                 "kadrello: no folder of this user's own for the single-instance socket; "
                 "starting on its own\n");
  } else {
    std::fprintf(stderr, "kadrello: a running program did not answer; starting another\n");
  }
  turn.release();

  const int code = app->runProgram(documents);
  server.reset();
  return code;
}
