#pragma once
// A multi-line field that shows a list: text whose lines end in CR, every
// other character kept as it is.
//
// Qt's text document ends a paragraph at U+2029, U+FDD0 and U+FDD1 whatever
// the text means by them, and lays out U+2028 as a line break inside one.
// The field shows each of these as a grey stand-in character (U+2028 as
// "↵", U+2029 as "¶", U+FDD0 and U+FDD1 as "�") whose character format
// names the character it stands for. The format travels with the stand-in
// through the document's own editing (typing around it, deleting, undo), so
// reading the field gives the original back wherever the stand-in still is;
// a stand-in character that carries no such format is read as itself. One
// character of the list is one character of the document, so positions and
// the cursor work as on any text.
//
// A line of more than 10,000 characters is shown cut there, with "…" for
// the rest: Qt lays out a paragraph whole every time it is drawn, which for
// a line of megabytes takes seconds. The field then keeps the whole text
// beside the document, gives it back when read, and is read-only until a
// text without such a line is set.
#include <QPlainTextEdit>
#include <QString>
#include <cstddef>
#include <functional>

class TestSeams;

namespace fw {

// The list as the field holds it: every line ends in CR, every other
// character as it was set or typed (read through toRawText: toPlainText
// would turn no-break spaces into blanks).
QString listFieldText(const QPlainTextEdit* field);
// Shows a text whose lines end in CR, LF or CR LF. Leaves the document
// unmodified and without undo steps, as QPlainTextEdit::setPlainText does.
//
// Qt's text document does not survive an allocation that fails half way, so
// the field takes a text only when the memory for it can be had: it counts
// what the document will hold (characters, lines, and the runs of stand-ins,
// each of which splits the text into pieces of its own), lets go of the list
// it shows, then asks for that room (see ListFieldMemory). Without that room,
// and on any std::bad_alloc while the text is put in, the field shows the
// list it showed before and the std::bad_alloc goes on to the caller. A text
// that would cost the field more than the largest list without stand-ins
// (tens of millions of stand-ins taken in turn with letters) is refused so,
// however much memory there is, before the field changes: a NotEnoughMemory
// that names the cost.
void setListFieldText(QPlainTextEdit* field, const QString& text);

// The question a field asks before it takes a text: whether that many bytes
// can be had (memory::canAllocate). Tests put another in its place to make
// a fill fail.
using MemoryQuestion = bool (*)(std::size_t bytes);
class ListFieldMemory {
 public:
  static bool canTake(std::size_t bytes) { return s_question(bytes); }

 private:
  friend class ::TestSeams;
  static MemoryQuestion s_question;
};

// The look both list fields share: the system's fixed-pitch font at 10
// points (the field scrolls, so its text takes the screen's points, not
// pixels), and a tab stop every four characters, so the tab-separated fields
// of a subtitle line sit close and line up from row to row.
void setListFieldFont(QPlainTextEdit* field);

// The list field's widget: besides the above, copying gives the original
// characters (lines ending in LF), pasting keeps every pasted character that
// is no line end, and typed text is plain text wherever it lands, also over
// or next to a stand-in. A paste asks for its memory as a text set does;
// refused, it says that memory ran short and changes nothing.
class ListField : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit ListField(QWidget* parent = nullptr);

 protected:
  QMimeData* createMimeDataFromSelection() const override;
  void insertFromMimeData(const QMimeData* source) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  void typePlain(const QString& typed, const std::function<void()>& type);
};

}  // namespace fw
