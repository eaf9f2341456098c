#include "framework/pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <utility>

namespace fw {

namespace {

QStringList& overriddenFolders() {
  static QStringList folders;
  return folders;
}

}  // namespace

QStringList resourceFolders() {
  if (!overriddenFolders().isEmpty()) return overriddenFolders();
  QStringList folders;
  if (QCoreApplication::instance())
    folders << QDir::cleanPath(QCoreApplication::applicationDirPath() +
                               QStringLiteral("/../share/kadrello/resources"));
#ifdef KADRELLO_SOURCE_RESOURCES
  folders << QStringLiteral(KADRELLO_SOURCE_RESOURCES);
#endif
#ifdef KADRELLO_INSTALLED_RESOURCES
  folders << QStringLiteral(KADRELLO_INSTALLED_RESOURCES);
#endif
  folders.removeDuplicates();
  return folders;
}

void setResourceFolders(const QStringList& folders) { overriddenFolders() = folders; }

FolderItem findResource(const QString& fileName) {
  // A name, never a path: nothing outside the resource folders is reachable.
  if (fileName.isEmpty() || fileName.contains(u'/') || fileName == QStringLiteral(".") ||
      fileName == QStringLiteral(".."))
    return FolderItem();
  for (const QString& folder : resourceFolders()) {
    const FolderItem item = FolderItem(folder).child(fileName);
    if (item.isRegularFile()) return item;
  }
  return FolderItem();
}

QPixmap readPicture(const FolderItem& file) {
  const std::optional<QByteArray> bytes = readWholeFile(file);
  if (!bytes) return QPixmap();
  QPixmap picture;
  picture.loadFromData(*bytes);
  return picture;
}

QPixmap applyMask(const QPixmap& picture, const QPixmap& mask) {
  if (picture.isNull() || mask.isNull() || mask.size() != picture.size()) return picture;
  QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage gray = mask.toImage().convertToFormat(QImage::Format_Grayscale8);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    const uchar* m = gray.constScanLine(y);
    for (int x = 0; x < image.width(); ++x) {
      const int alpha = qAlpha(line[x]) * (255 - m[x]) / 255;
      line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), alpha);
    }
  }
  return QPixmap::fromImage(image);
}

PictureSlot::PictureSlot(QString fileName, std::function<QPixmap(const QPixmap&)> prepare)
    : fileName_(std::move(fileName)), prepare_(std::move(prepare)) {}

QPixmap PictureSlot::picture() {
  if (!picture_.isNull()) return picture_;
  QPixmap read = readPicture(findResource(fileName_));
  if (read.isNull()) return QPixmap();
  picture_ = prepare_ ? prepare_(read) : read;
  return picture_;
}

}  // namespace fw
