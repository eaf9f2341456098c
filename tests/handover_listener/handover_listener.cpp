// A running program's side of the handover alone, in a process of its own
// that a test can stop and let go on: listens on the socket named on the
// command line, says "listening" once it does, then prints every document
// handed over, one a line.
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "app/single_instance.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) return 2;
  single_instance::Server server([](const QStringList& documents) {
    for (const QString& document : documents)
      std::printf("%s\n", QFile::encodeName(document).constData());
    std::fflush(stdout);
  });
  if (!server.listen(QFile::decodeName(argv[1]))) return 1;
  std::printf("listening\n");
  std::fflush(stdout);
  return app.exec();
}
