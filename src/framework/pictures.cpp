#include "framework/pictures.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <utility>

namespace fw {

namespace {

QStringList& overriddenFolders() {
  static QStringList folders;
  return folders;
}

// Counts the search lists set: a picture found under an earlier one is read
// again.
quint64 s_folders = 0;

}  // namespace

QStringList resourceFolders() {
  if (!overriddenFolders().isEmpty()) return overriddenFolders();
  return {QStringLiteral(":/pictures")};
}

files::FolderItem findResource(const QString& fileName) {
  // A name, never a path: nothing outside the resource folders is reachable.
  if (fileName.isEmpty() || fileName.contains(u'/') || fileName == QStringLiteral(".") ||
      fileName == QStringLiteral(".."))
    return files::FolderItem();
  for (const QString& folder : resourceFolders()) {
    // QFileInfo, not stat(): the folders are Qt resource folders. A file
    // only, never a folder or a pipe.
    const files::FolderItem item = files::FolderItem(folder).child(fileName);
    if (QFileInfo(item.absolutePath()).isFile()) return item;
  }
  return files::FolderItem();
}

QPixmap readPicture(const files::FolderItem& file) {
  if (file.isNull()) return QPixmap();
  QFile in(file.absolutePath());
  if (!in.open(QIODevice::ReadOnly)) return QPixmap();
  QPixmap picture;
  picture.loadFromData(in.readAll());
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
  if (!picture_.isNull() && readFrom_ == s_folders) return picture_;
  picture_ = QPixmap();
  QPixmap read = readPicture(findResource(fileName_));
  if (read.isNull()) return QPixmap();
  picture_ = prepare_ ? prepare_(read) : read;
  readFrom_ = s_folders;
  return picture_;
}

void PictureSlot::setResourceFolders(const QStringList& folders) {
  overriddenFolders() = folders;
  ++s_folders;
}

}  // namespace fw
