#include "ui/file_types.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

TEST(ProgramFileTypes, DeclaresItsThreeTypes) {
  fw::clearFileTypes();
  ProgramFileTypes::declare();
  struct Case {
    const char* name;
    const char* extensions;
  };
  const Case cases[] = {{"text/plain", ".txt;.text;.stl"}, {"text", ""}, {"any", ""}};
  for (const Case& c : cases) {
    const std::optional<fw::FileType> t = fw::findFileType(c.name);
    ASSERT_TRUE(t.has_value()) << c.name;
    EXPECT_EQ(t->Extensions, c.extensions);
  }
  EXPECT_EQ(ProgramFileTypes::openDialogFilters(),
            QStringList({"Subtitle lists (*.txt *.text *.stl)", "All files (*)"}));
  ProgramFileTypes::declare();  // again: still one of each
  EXPECT_EQ(fw::findFileType("text/plain")->Extensions, ".txt;.text;.stl");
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
  dialog.show();
  auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
  ASSERT_NE(view, nullptr);
  QStringList listed;
  QDeadlineTimer deadline(10000);
  while (!deadline.hasExpired()) {
    QTest::qWait(20);
    listed.clear();
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row)
      listed << view->model()->index(row, 0, root).data().toString();
    if (listed.size() >= 3) break;
  }
  listed.sort();
  EXPECT_EQ(listed, (QStringList{"A.STL", "b.Txt", "c.text"}));
}
