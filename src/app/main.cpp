// Kadrello: re-times STL subtitle lists between frame rates.
#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <memory>

#include "app/app.h"
#include "app/program_hooks.h"
#include "app/single_instance.h"
#include "engine/memory.h"

int main(int argc, char** argv) {
  fw::keepFreedMemoryForReuse();
  QApplication qapp(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Kadrello"));
  QApplication::setApplicationName(QStringLiteral("Kadrello"));
  QApplication::setApplicationVersion(QStringLiteral("0.7.3"));
  QApplication::setDesktopFileName(QStringLiteral("kadrello"));

  const QStringList documents =
      fw::Application::documentsFromArguments(QApplication::arguments().mid(1));

  // A program already running takes the documents; this start ends here.
  const QString socketName = single_instance::serverName();
  const single_instance::HandOver handed = single_instance::handOver(documents, socketName);
  if (handed == single_instance::HandOver::Delivered) return 0;

  bindProgramHooks();
  std::unique_ptr<App> app = createApplication();

  std::unique_ptr<single_instance::Server> server;
  if (handed == single_instance::HandOver::NoServer) {
    server = std::make_unique<single_instance::Server>(
        [&app](const QStringList& handedOver) { app->documentsHandedOver(handedOver); });
    if (!server->listen(socketName))
      std::fprintf(stderr, "kadrello: documents of later starts cannot be handed over\n");
  } else {
    std::fprintf(stderr, "kadrello: a running program did not answer; starting another\n");
  }

  const int code = app->runProgram(documents);
  server.reset();
  return code;
}
