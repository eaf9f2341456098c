// Prints the MIME type Qt's database gives each file named on the command
// line, one a line. The file-type tests run it under a MIME database of their
// own (XDG_DATA_HOME, XDG_DATA_DIRS), which a process reads once.
#include <QCoreApplication>
#include <QMimeDatabase>
#include <QTextStream>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  const QMimeDatabase database;
  const QStringList files = QCoreApplication::arguments().mid(1);
  for (const QString& file : files) out << database.mimeTypeForFile(file).name() << '\n';
  return 0;
}
