// The files the install gives the desktop: the list file type, tried in a
// MIME database of its own against 3D models and lists in several encodings,
// and the desktop entry.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <utility>

#include "support/qstring_print.h"

namespace {

// Build definitions supply both paths: kResources holds what the install gives the desktop (the
// MIME package and the desktop entry), and kFixtures holds the sample lists in their encodings.
const QString kResources = QStringLiteral(KADRELLO_SOURCE_RESOURCES);
const QString kFixtures = QStringLiteral(KADRELLO_FIXTURES);

// True only when the file opened and every byte was written, so a short write fails the case setup
// rather than surfacing later as a wrong type.
bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An unreadable file yields an empty array, which the prefix assertions and the per-case
// ASSERT_FALSE(c.bytes.isEmpty()) then report.
QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A binary STL model of one triangle: an 80-byte header, the count, and the
// triangle (normal, three corners, attribute).
QByteArray binaryModel() {
  // The header is padded with blanks to exactly 80 bytes. With the 4-byte count, twelve 4-byte
  // floats and the 2-byte attribute, the model is 80 + 4 + 48 + 2 = 134 bytes, the 84 + 50 per
  // triangle of a binary STL.
  QByteArray model = QByteArray("binary model of a CAD tool").leftJustified(80, ' ');
  // Appends each value's bytes in little-endian order on any host; sizeof le gives 4 bytes for
  // quint32 and float and 2 for quint16.
  const auto appendLE = [&model](auto value) {
    const auto le = qToLittleEndian(value);
    model.append(reinterpret_cast<const char*>(&le), sizeof le);
  };
  appendLE(quint32(1));
  // Normal (0,0,1), then corners (0,0,0), (1,0,0) and (0,1,0).
  for (float v : {0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 1.f, 0.f}) appendLE(v);
  appendLE(quint16(0));
  return model;
}

// The same UTF-16 text in the other byte order.
QByteArray littleEndian(QByteArray utf16) {
  // Swaps every pair of bytes, the opening mark included; an odd last byte would stay where it is.
  for (qsizetype i = 0; i + 1 < utf16.size(); i += 2) std::swap(utf16[i], utf16[i + 1]);
  return utf16;
}

// A text model that starts like any text file, yet must still come out as a model and not be
// claimed as a list.
const char kAsciiModel[] =
    "solid cube\n"
    "  facet normal 0 0 1\n"
    "    outer loop\n"
    "      vertex 0 0 0\n"
    "      vertex 1 0 0\n"
    "      vertex 0 1 0\n"
    "    endloop\n"
    "  endfacet\n"
    "endsolid cube\n";

}  // namespace

TEST(DesktopFiles, TheListTypeClaimsTextSubtitleListsAndLeaves3DModelsAlone) {
  const QString updater = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
  const QString freedesktop = QStandardPaths::locate(
      QStandardPaths::GenericDataLocation, QStringLiteral("mime/packages/freedesktop.org.xml"));
  // Skips rather than fails where the tool or the system's type definitions are absent.
  if (updater.isEmpty() || freedesktop.isEmpty())
    GTEST_SKIP() << "needs update-mime-database and the freedesktop.org MIME database "
                    "(package shared-mime-info)";

  // The system's types and ours, as the install leaves them, in a database
  // of the test's own.
  QTemporaryDir data;
  ASSERT_TRUE(data.isValid());
  // "home" later becomes XDG_DATA_HOME and the empty "dirs" becomes XDG_DATA_DIRS. The probe thus
  // sees only the system types copied here plus the program's package, never the machine's
  // installed database.
  const QString packages = data.filePath(QStringLiteral("home/mime/packages"));
  ASSERT_TRUE(QDir().mkpath(packages));
  ASSERT_TRUE(QDir().mkpath(data.filePath(QStringLiteral("dirs"))));
  ASSERT_TRUE(QFile::copy(freedesktop, packages + QStringLiteral("/freedesktop.org.xml")));
  ASSERT_TRUE(QFile::copy(kResources + QStringLiteral("/kadrello-stl.xml"),
                          packages + QStringLiteral("/kadrello-stl.xml")));
  QProcess update;
  // Compiles the packages under home/mime into the database files the probe reads; without this
  // run, the copied XML would have no effect.
  update.start(updater, {data.filePath(QStringLiteral("home/mime"))});
  ASSERT_TRUE(update.waitForFinished(60000));
  ASSERT_EQ(update.exitCode(), 0) << update.readAllStandardError().toStdString();

  const QString model = QStringLiteral("model/stl");
  const QString list = QStringLiteral("text/x-kadrello-stl");
  const QByteArray utf8 = readFile(kFixtures + QStringLiteral("/import_list_utf8.stl"));
  // Fixture sanity checks: they make sure the cases below start from the expected bytes, so a
  // wrong type points at the MIME package rather than at the fixtures.
  ASSERT_TRUE(utf8.startsWith("//"));
  const QByteArray utf16 = readFile(kFixtures + QStringLiteral("/import_list_utf16.stl"));
  ASSERT_TRUE(utf16.startsWith("\xFE\xFF"));
  // The order of the cases is the order of the paths passed to the probe and of the output lines
  // compared below. Every .stl case shares one extension, so only content can tell models from
  // lists; "source" has no extension at all.
  const struct {
    const char* name;
    QByteArray bytes;
    QString type;
  } cases[] = {
      {"binary model.stl", binaryModel(), model},
      {"ascii model.stl", kAsciiModel, model},
      {"utf8.stl", utf8, list},
      {"utf8 with mark.stl", "\xEF\xBB\xBF" + utf8, list},
      {"utf16.stl", utf16, list},
      {"utf16 little-endian.stl", littleEndian(utf16), list},
      {"iso latin 1.stl", readFile(kFixtures + QStringLiteral("/import_list_iso_latin1.stl")), list},
      {"macroman.stl", readFile(kFixtures + QStringLiteral("/import_list_macroman.stl")), list},
      // A list that begins with a tag or a subtitle line, a drop-frame one.
      {"tags.stl", "$TapeOffset = TRUE\n10:00:00;00 , 10:00:02;00 , Hallo\n", list},
      {"no header.stl", "10:00:00:00\t,\t10:00:02:00\t,\tHallo\n", list},
      // Whatever else is no list stays what it was.
      {"notes.txt", utf8, QStringLiteral("text/plain")},
      {"main.c", "// a comment\nint main() {}\n", QStringLiteral("text/x-csrc")},
      {"source", "// a comment\nint main() {}\n", QStringLiteral("text/x-csrc")},
  };
  QTemporaryDir files;
  ASSERT_TRUE(files.isValid());
  QStringList paths;
  for (const auto& c : cases) {
    ASSERT_FALSE(c.bytes.isEmpty()) << c.name;
    paths << files.filePath(QString::fromUtf8(c.name));
    ASSERT_TRUE(writeFile(paths.last(), c.bytes)) << c.name;
  }

  QProcess probe;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_DATA_HOME"), data.filePath(QStringLiteral("home")));
  env.insert(QStringLiteral("XDG_DATA_DIRS"), data.filePath(QStringLiteral("dirs")));
  probe.setProcessEnvironment(env);
  probe.start(QStringLiteral(KADRELLO_MIME_PROBE), paths);
  ASSERT_TRUE(probe.waitForFinished(60000));
  ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
  // The trailing newline leaves an empty last element, hence ASSERT_GE rather than an exact size.
  const QStringList types = QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'));
  ASSERT_GE(types.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(types[qsizetype(i)], cases[i].type) << cases[i].name;
}

TEST(DesktopFiles, TheDesktopEntryOffersTheProgramForListsOnly) {
  const QList<QByteArray> lines = readFile(kResources + QStringLiteral("/kadrello.desktop")).split('\n');
  QList<QByteArray> types;
  for (const QByteArray& line : lines)
    if (line.startsWith("MimeType=")) types << line;
  // Exactly one MimeType line naming only the list type, so the desktop never offers the program
  // for model/stl files.
  EXPECT_EQ(types, QList<QByteArray>{"MimeType=text/x-kadrello-stl;"});
}

TEST(DesktopFiles, TheDesktopEntryIsValid) {
  const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
  if (validator.isEmpty())
    GTEST_SKIP() << "desktop-file-validate is not installed (package desktop-file-utils)";
  QProcess validate;
  validate.start(validator, {kResources + QStringLiteral("/kadrello.desktop")});
  ASSERT_TRUE(validate.waitForFinished(60000));
  // Exit code 0 rules out errors; the output check below also rules out warnings and hints.
  EXPECT_EQ(validate.exitCode(), 0);
  // Nothing to remark, not even a hint.
  EXPECT_EQ(validate.readAllStandardOutput() + validate.readAllStandardError(), QByteArray());
}
