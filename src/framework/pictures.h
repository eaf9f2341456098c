#pragma once
// Pictures read from the program's Qt resources, each read once and kept.
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <functional>

#include "files/files.h"

class TestSeams;

namespace fw {

// Folders searched, first match wins: the pictures built into the program
// (":/pictures").
QStringList resourceFolders();
// The first file of that name in the resource folders (a regular file on
// disk), or a null item.
files::FolderItem findResource(const QString& fileName);

// A picture file decoded; null when it is missing or no picture.
QPixmap readPicture(const files::FolderItem& file);

// The picture with a mask drawn over it: black mask pixels keep the picture,
// white ones make it transparent, greys in between. The picture's own alpha
// is kept; a null mask or one of another size leaves the picture as it is.
QPixmap applyMask(const QPixmap& picture, const QPixmap& mask);

// One resource picture with its cache slot. The slot is empty until a read
// succeeds; while it is empty every call looks for the file again, and once
// filled the file is never read again.
class PictureSlot {
 public:
  // `prepare` runs once on the freshly read picture, before it is kept.
  explicit PictureSlot(QString fileName, std::function<QPixmap(const QPixmap&)> prepare = {});
  QPixmap picture();

 private:
  // Tests show the program pictures of their own: they replace the folders
  // searched (an empty list restores the default), and every slot then
  // reads its file afresh.
  friend class ::TestSeams;
  static void setResourceFolders(const QStringList& folders);

  QString fileName_;
  std::function<QPixmap(const QPixmap&)> prepare_;
  QPixmap picture_;
  quint64 readFrom_ = 0;  // the search list the picture was found in
};

}  // namespace fw
