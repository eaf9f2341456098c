#include "ui/file_types.h"

#include <gtest/gtest.h>

TEST(FileTypes1, DeclaresItsThreeTypes) {
  fw::clearFileTypes();
  FileTypes1::declare();
  struct Case {
    const char* name;
    const char* extensions;
    const char* macType;
    const char* macCreator;
  };
  const Case cases[] = {{"text/plain", ".txt;.text;.stl", "TEXT", "????"},
                        {"text", "", "TEXT", "R*ch"},
                        {"any", "", "", ""}};
  for (const Case& c : cases) {
    const std::optional<fw::FileType> t = fw::findFileType(c.name);
    ASSERT_TRUE(t.has_value()) << c.name;
    EXPECT_EQ(t->Extensions, c.extensions);
    EXPECT_EQ(t->MacType, c.macType);
    EXPECT_EQ(t->MacCreator, c.macCreator);
  }
  EXPECT_EQ(FileTypes1::openDialogFilters(),
            QStringList({"text/plain (*.[tT][xX][tT] *.[tT][eE][xX][tT] *.[sS][tT][lL])",
                         "All files (*)"}));
  FileTypes1::declare();  // again: still one of each
  EXPECT_EQ(fw::findFileType("text")->MacCreator, "R*ch");
}
