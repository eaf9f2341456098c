/*
 * Tests picture lookup, caching and masking. The fixture makes two temporary folders and installs
 * them in order as the resource search path through TestSeams, so the first takes precedence.
 * TearDown clears that path again. PictureSlot tests check three things: a miss or an unreadable
 * file leaves the slot empty and is retried on the next call, a successful read is prepared once
 * and then returned unchanged, and the cache is dropped when the folder list changes. The
 * remaining tests cover which names findResource accepts and how applyMask turns mask brightness
 * into alpha.
 */
#include "framework/pictures.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "support/test_seams.h"

namespace {

class Pictures : public ::testing::Test {
 protected:
  // Both folders must exist before they are installed; listing first before second is what makes
  // the first win when both hold a name.
  void SetUp() override {
    ASSERT_TRUE(first.isValid() && second.isValid());
    TestSeams::setResourceFolders({first.path(), second.path()});
  }
  // An empty folder list makes the lookup fall back to the built-in ":/pictures" folder, as the
  // PictureFolders test shows, so later tests never search these deleted folders.
  void TearDown() override { TestSeams::setResourceFolders({}); }

  // ASSERT_TRUE inside this void helper only leaves the helper on a failed save, so callers go on
  // and fail on their own expectations instead.
  static void writeImage(const QTemporaryDir& dir, const QString& name, QSize size, QColor color) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    ASSERT_TRUE(image.save(dir.filePath(name), "PNG"));
  }

  QTemporaryDir first, second;
};

}  // namespace

TEST_F(Pictures, MissingFileGivesNothingAndTheNextCallTriesAgain) {
  fw::PictureSlot slot("pic.png");
  EXPECT_TRUE(slot.picture().isNull());
  // Written into the second folder, so the retry must search past the first folder where the name
  // is absent.
  writeImage(second, "pic.png", {4, 3}, Qt::red);
  const QPixmap found = slot.picture();
  ASSERT_FALSE(found.isNull());
  EXPECT_EQ(found.size(), QSize(4, 3));
}

TEST_F(Pictures, FoundPictureIsReadOnce) {
  int prepared = 0;
  // The preparation callback counts its calls and returns the pixmap unchanged, so the count shows
  // how often a file was actually read and prepared.
  fw::PictureSlot slot("pic.png", [&](const QPixmap& p) {
    ++prepared;
    return p;
  });
  writeImage(first, "pic.png", {4, 3}, Qt::red);
  const QPixmap once = slot.picture();
  ASSERT_FALSE(once.isNull());

  // Another picture, then none at all: the slot keeps the first one.
  writeImage(first, "pic.png", {8, 8}, Qt::blue);
  const QPixmap twice = slot.picture();
  // Equal cache keys show the stored pixmap itself comes back; the 8 x 8 file on disk is not
  // reread.
  EXPECT_EQ(twice.cacheKey(), once.cacheKey());
  EXPECT_EQ(twice.size(), QSize(4, 3));
  ASSERT_TRUE(QFile::remove(first.filePath("pic.png")));
  EXPECT_EQ(slot.picture().cacheKey(), once.cacheKey());
  // Three calls, one preparation: the read happens only on the first hit.
  EXPECT_EQ(prepared, 1);

  // Other folders to search: the slot looks again, and finds nothing now.
  TestSeams::setResourceFolders({second.path()});
  // Replacing the folder list drops the cached picture; the second folder has no pic.png, so the
  // new search finds nothing.
  EXPECT_TRUE(slot.picture().isNull());
}

TEST_F(Pictures, FileThatIsNoPictureGivesNothing) {
  QFile junk(first.filePath("pic.png"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("not a picture");
  junk.close();
  int prepared = 0;
  fw::PictureSlot slot("pic.png", [&](const QPixmap& p) {
    ++prepared;
    return p;
  });
  // Bytes that do not decode as an image give a null pixmap and never reach the callback; the
  // failure is not cached, so the valid file written next is loaded on the next call.
  EXPECT_TRUE(slot.picture().isNull());
  writeImage(first, "pic.png", {2, 2}, Qt::green);
  EXPECT_FALSE(slot.picture().isNull());
  EXPECT_EQ(prepared, 1);
}

TEST_F(Pictures, FoldersAreSearchedInOrderForRegularFilesByName) {
  ASSERT_TRUE(QDir(first.path()).mkdir("pic.png"));  // a folder of that name is passed over
  writeImage(second, "pic.png", {2, 2}, Qt::red);
  // The directory named pic.png in the first folder is not a regular file, so the lookup moves on
  // to the second folder.
  EXPECT_EQ(fw::findResource("pic.png").absolutePath(), second.filePath("pic.png"));
  writeImage(first, "other.png", {2, 2}, Qt::red);
  writeImage(second, "other.png", {2, 2}, Qt::red);
  EXPECT_EQ(fw::findResource("other.png").absolutePath(), first.filePath("other.png"));
  // A pipe is passed over too: reading it would wait for a writer.
  ASSERT_EQ(::mkfifo(QFile::encodeName(first.filePath("pipe.png")).constData(), 0600), 0);
  writeImage(second, "pipe.png", {2, 2}, Qt::red);
  EXPECT_EQ(fw::findResource("pipe.png").absolutePath(), second.filePath("pipe.png"));

  // Only names inside the folders, never a path.
  QDir(first.path()).mkdir("sub");
  writeImage(first, "sub/inner.png", {2, 2}, Qt::red);
  // A name with a slash, a parent or current directory reference, or one that exists nowhere,
  // gives a null item, even though sub/inner.png does exist below the first folder.
  for (const char* name : {"sub/inner.png", "../pic.png", "..", ".", "", "missing.png"})
    EXPECT_TRUE(fw::findResource(name).isNull()) << name;
}

// Without the fixture, this test clears the folders itself so only the built-in resource folder
// remains.
TEST(PictureFolders, PicturesComeFromTheProgramItselfNotFromDisk) {
  TestSeams::setResourceFolders({});
  EXPECT_EQ(fw::resourceFolders(), QStringList{":/pictures"});
  const files::FolderItem found = fw::findResource("FormatTAB.png");
  EXPECT_EQ(found.absolutePath(), ":/pictures/FormatTAB.png");
  EXPECT_EQ(fw::readPicture(found).size(), QSize(346, 24));
  EXPECT_TRUE(fw::findResource("missing.png").isNull());
  // A default-constructed FolderItem reads as a null pixmap rather than failing.
  EXPECT_TRUE(fw::readPicture(files::FolderItem()).isNull());
}

// Traced values: white (255) clears alpha to 0, black (0) keeps both 255 and the pixel's own 128,
// and grey 128 gives about 255 × (255 − 128) / 255 ≈ 127; the tolerance of 1 allows rounding.
TEST(PictureMask, BlackKeepsWhiteClearsGreyHalves) {
  QImage picture(3, 1, QImage::Format_ARGB32);
  picture.fill(QColor(10, 20, 30, 255));
  picture.setPixel(2, 0, qRgba(10, 20, 30, 128));  // own alpha, kept under black
  QImage mask(3, 1, QImage::Format_RGB32);
  mask.setPixel(0, 0, qRgb(255, 255, 255));
  mask.setPixel(1, 0, qRgb(0, 0, 0));
  mask.setPixel(2, 0, qRgb(0, 0, 0));
  const QImage out = fw::applyMask(QPixmap::fromImage(picture), QPixmap::fromImage(mask))
                         .toImage()
                         .convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(qAlpha(out.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(out.pixel(1, 0)), 255);
  EXPECT_EQ(qRed(out.pixel(1, 0)), 10);
  EXPECT_NEAR(qAlpha(out.pixel(2, 0)), 128, 1);

  mask.fill(qRgb(128, 128, 128));
  const QImage grey = fw::applyMask(QPixmap::fromImage(picture), QPixmap::fromImage(mask))
                          .toImage()
                          .convertToFormat(QImage::Format_ARGB32);
  EXPECT_NEAR(qAlpha(grey.pixel(0, 0)), 127, 1);

  // No mask, or one that does not fit: the picture as it is.
  const QPixmap plain = QPixmap::fromImage(picture);
  // A null mask, and a 5 x 5 mask against the 3 x 1 picture, each return the very same pixmap,
  // shown by the matching cache key.
  EXPECT_EQ(fw::applyMask(plain, QPixmap()).cacheKey(), plain.cacheKey());
  EXPECT_EQ(fw::applyMask(plain, QPixmap(5, 5)).cacheKey(), plain.cacheKey());
}
