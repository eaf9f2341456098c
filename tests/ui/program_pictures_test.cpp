#include "ui/program_pictures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "support/test_seams.h"

namespace {

const QString kIconFile = QStringLiteral("Icon_kadrello 02 icon 128.png");
const QString kMaskFile = QStringLiteral("Icon_kadrello 02 mask 128.png");

// A picture as the program carries it.
QString shipped(const QString& name) { return QStringLiteral(":/pictures/") + name; }

class ResourcePictures : public ::testing::Test {
 protected:
  // Every test starts from pictures read afresh.
  void SetUp() override { TestSeams::setResourceFolders({}); }
  void TearDown() override { TestSeams::setResourceFolders({}); }
};

}  // namespace

TEST_F(ResourcePictures, ShippedPicturesAreFound) {
  struct Case {
    QPixmap (*read)();
    QSize size;
  };
  const Case cases[] = {{&tabSeparatorPicture, {346, 24}},
                        {&spaceSeparatorPicture, {346, 24}},
                        {&noSeparatorPicture, {346, 24}},
                        {&programIconPicture, {128, 128}}};
  for (const Case& c : cases) {
    const QPixmap p = c.read();
    ASSERT_FALSE(p.isNull());
    EXPECT_EQ(p.size(), c.size);
    EXPECT_EQ(c.read().cacheKey(), p.cacheKey());  // the same picture every time
  }
  // The three illustrations differ.
  EXPECT_NE(tabSeparatorPicture().toImage(), spaceSeparatorPicture().toImage());
  EXPECT_NE(tabSeparatorPicture().toImage(), noSeparatorPicture().toImage());

  // The icon is see-through at its corner and solid at its centre.
  const QImage icon = programIconPicture().toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(qAlpha(icon.pixel(1, 1)), 0);
  EXPECT_EQ(qAlpha(icon.pixel(64, 64)), 255);
}

TEST_F(ResourcePictures, MissingPictureIsLookedForAgain) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TestSeams::setResourceFolders({dir.path()});
  EXPECT_TRUE(spaceSeparatorPicture().isNull());
  EXPECT_TRUE(spaceSeparatorPicture().isNull());
  ASSERT_TRUE(QFile::copy(shipped("FormatSPACE.png"), dir.filePath("FormatSPACE.png")));
  const QPixmap found = spaceSeparatorPicture();
  ASSERT_FALSE(found.isNull());

  // Read once: the file going away changes nothing.
  ASSERT_TRUE(QFile::remove(dir.filePath("FormatSPACE.png")));
  EXPECT_EQ(spaceSeparatorPicture().cacheKey(), found.cacheKey());
  EXPECT_TRUE(tabSeparatorPicture().isNull());
}

TEST_F(ResourcePictures, IconWithoutMaskIsShownAsDrawnAndMaskedOnlyOnce) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TestSeams::setResourceFolders({dir.path()});
  ASSERT_TRUE(QFile::copy(shipped(kIconFile), dir.filePath(kIconFile)));

  const QImage drawn(dir.filePath(kIconFile));
  const QPixmap icon = programIconPicture();
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.toImage().convertToFormat(QImage::Format_ARGB32),
            drawn.convertToFormat(QImage::Format_ARGB32));

  // A mask that turns up later is not applied to the icon already read.
  QImage clearAll(128, 128, QImage::Format_RGB32);
  clearAll.fill(Qt::white);
  ASSERT_TRUE(clearAll.save(dir.filePath(kMaskFile), "PNG"));
  EXPECT_EQ(programIconPicture().cacheKey(), icon.cacheKey());

  // Read afresh, the icon gets the mask: all white clears every pixel.
  TestSeams::setResourceFolders({dir.path()});
  const QImage masked = programIconPicture().toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(qAlpha(masked.pixel(64, 64)), 0);
}
