#include "ui/file_types.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "support/test_seams.h"

TEST(ProgramFileTypes, DeclaresItsThreeTypes) {
  ProgramFileTypes::declare();
  struct Case {
    const char* name;
    const char* extensions;
  };
  const Case cases[] = {{"text/plain", ".txt;.text;.stl"}, {"text", ""}, {"any", ""}};
  for (const Case& c : cases) {
    const std::optional<fw::FileType> t = TestSeams::declaredFileType(c.name);
    ASSERT_TRUE(t.has_value()) << c.name;
    EXPECT_EQ(t->Extensions, c.extensions);
  }
  EXPECT_EQ(ProgramFileTypes::openDialogFilters(),
            QStringList({"Subtitle lists (*.txt *.text *.stl)", "All files (*)"}));
  ProgramFileTypes::declare();  // again: still one of each
  EXPECT_EQ(TestSeams::declaredFileType("text/plain")->Extensions, ".txt;.text;.stl");
}

TEST(ProgramFileTypes, TheOpenDialogMatchesTheListPatternsInAnyLetterCase) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const char* name : {"A.STL", "b.Txt", "c.text", "d.doc", "e.stl.bak"}) {
    QFile file(QDir(dir.path()).filePath(QLatin1String(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  // Qt's own dialog, as the program gets it where the desktop offers none.
  QFileDialog dialog(nullptr, QString(), dir.path(),
                     ProgramFileTypes::openDialogFilters().join(QStringLiteral(";;")));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // The folder is read on a thread of the dialog's model; its rows arrive
  // before the model says the folder is loaded, so the rows are all there
  // (the files it must leave out too, were they shown) once it said so.
  auto* model = dialog.findChild<QFileSystemModel*>();
  ASSERT_NE(model, nullptr);
  QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
  dialog.show();
  auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
  ASSERT_NE(view, nullptr);
  const auto listed = [view] {
    QStringList names;
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row)
      names << view->model()->index(row, 0, root).data().toString();
    names.sort();
    return names;
  };
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return std::any_of(loaded.begin(), loaded.end(), [&](const QList<QVariant>& signal) {
          return QDir(signal.value(0).toString()) == QDir(dir.path());
        });
      },
      30000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return listed().size() >= 3; }, 30000));
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(listed(), (QStringList{"A.STL", "b.Txt", "c.text"}));
}
