#pragma once
// The program's pictures. Each is read from the program's Qt resources at its
// first successful use and kept for the run; a null picture means the
// file could not be had, and the next call looks for it again.
#include <QIcon>
#include <QPixmap>

QPixmap tabSeparatorPicture();    // separator illustration: tab
QPixmap spaceSeparatorPicture();  // separator illustration: blank
QPixmap noSeparatorPicture();     // separator illustration: no separator
// The program icon, with the mask applied when the mask picture exists
// (applied once, when the icon is read); otherwise the icon as drawn.
QPixmap programIconPicture();
// The program icon for the windows' title bars and the task bar; null while
// the picture cannot be had.
QIcon programIcon();
