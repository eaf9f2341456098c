#pragma once
// What a paste into a line field may bring in.
#include <QClipboard>
#include <QString>
#include <functional>

class QLineEdit;

namespace fw {

// A line field's own rule of what a paste may bring in. Every road of a
// paste into the field (the paste keys, Edit > Paste, the middle button's
// selection) asks `accepts` first with the text it would bring in; a paste it
// refuses changes nothing and beeps. Qt alone takes a paste of nothing (an
// empty clipboard, one holding only a picture) for deleting the selection.
// The context menu offers Paste only while the clipboard holds text.
void setPasteRule(QLineEdit* field, std::function<bool(const QString& pasted)> accepts);
// Pastes into a line field from the clipboard or the selection, by its
// paste rule when it has one.
void pasteInto(QLineEdit* field, QClipboard::Mode mode = QClipboard::Clipboard);

}  // namespace fw
