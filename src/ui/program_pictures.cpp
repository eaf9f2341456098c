#include "ui/program_pictures.h"

#include "framework/pictures.h"

namespace {

fw::PictureSlot& formatTab() {
  static fw::PictureSlot slot(QStringLiteral("FormatTAB.png"));
  return slot;
}
fw::PictureSlot& formatSpace() {
  static fw::PictureSlot slot(QStringLiteral("FormatSPACE.png"));
  return slot;
}
fw::PictureSlot& formatNix() {
  static fw::PictureSlot slot(QStringLiteral("FormatNIX_02.png"));
  return slot;
}
fw::PictureSlot& iconMask() {
  static fw::PictureSlot slot(QStringLiteral("Icon_kadrello 02 mask 128.png"));
  return slot;
}
fw::PictureSlot& icon() {
  // The icon carries its own transparency; a mask, when there is one, is
  // drawn over it once, as the icon is read.
  static fw::PictureSlot slot(
      QStringLiteral("Icon_kadrello 02 icon 128.png"),
      [](const QPixmap& picture) { return fw::applyMask(picture, iconMask().picture()); });
  return slot;
}

}  // namespace

QPixmap tabSeparatorPicture() { return formatTab().picture(); }
QPixmap spaceSeparatorPicture() { return formatSpace().picture(); }
QPixmap noSeparatorPicture() { return formatNix().picture(); }
QPixmap programIconPicture() { return icon().picture(); }

QIcon programIcon() {
  const QPixmap picture = programIconPicture();
  return picture.isNull() ? QIcon() : QIcon(picture);
}
