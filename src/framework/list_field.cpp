#include "framework/list_field.h"

#include <QColor>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QList>
#include <QLocale>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <algorithm>
#include <new>

#include "engine/memory.h"
#include "framework/events.h"

namespace fw {

namespace {

// The character format property that names the character a stand-in shows.
constexpr int kStandsFor = QTextFormat::UserProperty + 1;
// Set on a document once it holds a stand-in: a list without any is read
// without a look at the formats.
constexpr char kHasStandIns[] = "listFieldHasStandIns";

// Qt lays out and shapes a paragraph whole, each time it is drawn or the
// cursor is placed in it: a line of tens of megabytes takes seconds a pass.
// A field shows a longer line cut at this length and keeps the whole text
// beside the document, which reading the field gives back.
constexpr qsizetype kLongestShownLine = 10000;
constexpr char kWholeText[] = "listFieldWholeText";
constexpr char kWholeRevision[] = "listFieldWholeRevision";
constexpr char kReadOnlyBeforeCut[] = "listFieldReadOnlyBeforeCut";
// The runs of stand-ins a document was given, by setting and pasting.
constexpr char kStandInRuns[] = "listFieldStandInRuns";

// What a run of stand-ins costs the document beside its characters, measured
// (some 80 bytes) with the margin the characters and blocks have: the
// fragments its format splits the text into (one for the run, one for the
// text after it), held in an array that grows by doubling.
constexpr std::size_t kRoomPerStandInRun = 100;
// The most a field's document may take, whatever the system could give: as
// much as the largest list without stand-ins, 128 MiB of characters in a
// million lines (1.39 GB by roomFor below), with a little to spare for a
// result's header. Every list under the bounds of a list fits unless its
// stand-ins make it cost more; a list of tens of millions of stand-ins taken
// in turn with letters would take several gigabytes in each field.
constexpr std::size_t kMostRoomForAField = 1'400'000'000;

// The stand-in the field shows for a character that the document would take
// as a paragraph end or lay out as a line break; 0 for every other one.
char16_t standInFor(char16_t u) {
  if (u < 0x2028) return 0;  // the common case, in one comparison
  switch (u) {
    case 0x2028:
      return 0x21B5;  // ↵
    case 0x2029:
      return 0x00B6;  // ¶
    case 0xFDD0:
    case 0xFDD1:
      return 0xFFFD;
    default:
      return 0;
  }
}

QTextCharFormat standInFormat(char16_t original) {
  QTextCharFormat format;
  format.setForeground(QColor(0x80, 0x80, 0x80));  // not a character of the list as such
  format.setProperty(kStandsFor, int(original));
  return format;
}

// A run of one stand-in character in the shown text.
struct StandInRun {
  int position;
  int length;
  char16_t original;
};

// Gives the stand-ins their formats, a run of the same character at once.
void markStandIns(QTextDocument* doc, const QList<StandInRun>& runs) {
  QTextCursor cursor(doc);
  cursor.beginEditBlock();
  for (const StandInRun& run : runs) {
    cursor.setPosition(run.position);
    cursor.setPosition(run.position + run.length, QTextCursor::KeepAnchor);
    cursor.setCharFormat(standInFormat(run.original));
  }
  cursor.endEditBlock();
}

// `text` holds the document's characters from position `from` on: puts back
// the character each stand-in among them shows.
void restoreOriginals(const QTextDocument* doc, int from, QString& text) {
  if (!doc->property(kHasStandIns).toBool()) return;
  const int to = from + int(text.size());
  for (QTextBlock block = doc->findBlock(from); block.isValid() && block.position() < to;
       block = block.next()) {
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QVariant original = fragment.charFormat().property(kStandsFor);
      if (!original.isValid()) continue;
      const char16_t o = char16_t(original.toInt());
      const QChar standIn(standInFor(o));
      const int begin = std::max(fragment.position(), from);
      const int end = std::min(fragment.position() + fragment.length(), to);
      for (int p = begin; p < end; ++p)
        if (text.at(p - from) == standIn) text[p - from] = QChar(o);
    }
  }
}

// Inserts text at the cursor as plain text, line ends as paragraph ends and
// every character the document would break at as its stand-in.
void insertListText(QTextCursor& cursor, const QString& text) {
  const QTextCharFormat plain;
  qsizetype run = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t standIn = standInFor(text[i].unicode());
    if (!standIn) continue;
    if (i > run) cursor.insertText(text.sliced(run, i - run), plain);
    cursor.insertText(QString(QChar(standIn)), standInFormat(text[i].unicode()));
    cursor.document()->setProperty(kHasStandIns, true);
    run = i + 1;
  }
  if (run < text.size()) cursor.insertText(text.sliced(run), plain);
}

// The position in the whole list (lines ending in CR) of a position in a
// document that shows it with overlong lines cut.
qsizetype wholePosition(const QTextDocument* doc, const QString& list, int position) {
  const QTextBlock block = doc->findBlock(position);
  const qsizetype column = position - block.position();
  qsizetype lineStart = 0;
  for (int line = block.blockNumber(); line > 0 && lineStart < list.size(); --line) {
    const qsizetype cr = list.indexOf(QChar(13), lineStart);
    lineStart = cr < 0 ? list.size() : cr + 1;
  }
  qsizetype lineEnd = list.indexOf(QChar(13), lineStart);
  if (lineEnd < 0) lineEnd = list.size();
  // Past the "…" of a cut line is the end of the whole line.
  if (column > kLongestShownLine) return lineEnd;
  return std::min(lineStart + column, lineEnd);
}

// What a text costs a field, counted as the field will show it.
struct ShownCost {
  qsizetype characters = 0;    // shown, the "…" of a cut included
  qsizetype blocks = 1;        // lines, CR LF counting once
  qsizetype standInRuns = 0;   // runs of one stand-in, each fragments of its own
  qsizetype standIns = 0;      // characters shown as stand-ins
  qsizetype wholeKept = 0;     // characters of the whole text kept beside a cut
  qsizetype laidOutWhole = 0;  // characters of a pasted line longer than a cut
};

// Walks `text` as the field shows it, in one pass: CR LF and a lone CR each
// become LF, the rest of an overlong line is left out and marked with "…",
// and the characters the document would break at become their stand-ins.
// Counts what the field will hold; with kWrite, also writes the shown text
// to `shown` (room for text.size() characters) and the runs of stand-ins to
// `runs`. The counting walk allocates nothing, so the cost of a text is known
// before any of its memory is asked for. A paste is put in whole, however
// long its lines (`cutLongLines` false): counted so, it costs their layout.
template <bool kWrite>
ShownCost walkShown(const QString& text, QChar* shown = nullptr, QList<StandInRun>* runs = nullptr,
                    bool cutLongLines = true) {
  ShownCost cost;
  const QChar* src = text.constData();
  const QChar* const end = src + text.size();
  qsizetype n = 0;          // characters shown so far
  qsizetype lineStart = 0;  // where the shown line began
  qsizetype runEnd = -1;    // where the last run of stand-ins ended
  char16_t runOriginal = 0;
  bool cut = false;
  while (src < end) {
    const QChar c = *src++;
    QChar out = c;
    if (c == u'\r' || c == u'\n') {
      out = QChar(u'\n');
      if (c == u'\r' && src < end && *src == u'\n') ++src;
      lineStart = n + 1;
      ++cost.blocks;
    } else if (n - lineStart >= kLongestShownLine && cutLongLines) {
      // The rest of an overlong line is not shown, only marked.
      out = QChar(0x2026);  // …
      const QStringView rest(src, end - src);
      const qsizetype cr = rest.indexOf(u'\r');
      const qsizetype lf = rest.indexOf(u'\n');
      const qsizetype next = cr < 0 ? lf : lf < 0 ? cr : std::min(cr, lf);
      src = next < 0 ? end : src + next;
      cut = true;
    } else if (const char16_t standIn = standInFor(c.unicode())) {
      out = QChar(standIn);
      ++cost.standIns;
      if (runEnd == n && runOriginal == c.unicode()) {
        if constexpr (kWrite) ++runs->last().length;
      } else {
        ++cost.standInRuns;
        runOriginal = c.unicode();
        if constexpr (kWrite) runs->append({int(n), 1, runOriginal});
      }
      runEnd = n + 1;
    }
    if (n - lineStart >= kLongestShownLine && !cutLongLines) ++cost.laidOutWhole;
    if constexpr (kWrite) shown[n] = out;
    ++n;
  }
  cost.characters = n;
  if (cut) cost.wholeKept = text.size();
  return cost;
}

// The memory a document takes for a text, from measurements with a margin:
// its characters held a few times over while they are put in (the shown
// copy, the document's own buffer and its working copy), a few hundred bytes
// for every block, for every run of stand-ins the fragments its format
// splits the text into, a cut's whole text with its working copy, and the
// layout of a line put in whole however long (some 40 bytes a character, as
// Qt lays out a shown paragraph whole).
std::size_t roomFor(const ShownCost& cost) {
  return std::size_t(cost.characters) * 8 + std::size_t(cost.blocks) * 320 +
         std::size_t(cost.standInRuns) * kRoomPerStandInRun + std::size_t(cost.wholeKept) * 4 +
         std::size_t(cost.laidOutWhole) * 48;
}

// Refuses a text that costs more than a field may take, naming what costs
// most: the stand-ins where they are what makes the text too costly.
void refuseTooCostly(const ShownCost& cost) {
  const std::size_t room = roomFor(cost);
  if (room <= kMostRoomForAField) return;
  const QLocale locale;
  QString detail =
      QStringLiteral(
          "Shown in a list field, this text would take about %1 of memory; a list field "
          "takes at most %2.")
          .arg(locale.formattedDataSize(qint64(room), 1),
               locale.formattedDataSize(qint64(kMostRoomForAField), 1));
  if (std::size_t(cost.standInRuns) * kRoomPerStandInRun > room / 2)
    detail += QStringLiteral(" Most of it goes to its %1 characters shown as stand-ins (↵ ¶ �).")
                  .arg(locale.toString(cost.standIns));
  throw NotEnoughMemory(detail);
}

// The text as it is shown; see setListFieldText.
void showListText(QPlainTextEdit* field, const QString& text, const ShownCost& cost);
void showListText(QPlainTextEdit* field, const QString& text) {
  showListText(field, text, walkShown<false>(text));
}

}  // namespace

MemoryQuestion ListFieldMemory::s_question = &memory::canAllocate;

QString listFieldText(const QPlainTextEdit* field) {
  const QTextDocument* doc = field->document();
  // A field showing a cut holds the whole list beside it, as long as the
  // document is as it was set.
  if (const QVariant whole = field->property(kWholeText);
      whole.isValid() && field->property(kWholeRevision).toInt() == doc->revision())
    return whole.toString();
  QString text = doc->toRawText();
  // Paragraph ends first: a restored U+2029 is a character of a line.
  text.replace(QChar(0x2029), QChar(13));
  restoreOriginals(doc, 0, text);
  return text;
}

void setListFieldText(QPlainTextEdit* field, const QString& text) {
  if (text.isEmpty()) {
    showListText(field, text, ShownCost{});
    return;
  }
  const ShownCost cost = walkShown<false>(text);
  refuseTooCostly(cost);
  // What the field shows now, to be put back when the new text does not fit.
  const QString before = field->document()->isEmpty() ? QString() : listFieldText(field);
  try {
    // The memory of the list shown counts for the new one.
    if (!before.isEmpty()) showListText(field, QString(), ShownCost{});
    if (!ListFieldMemory::canTake(roomFor(cost))) throw std::bad_alloc();
    showListText(field, text, cost);
  } catch (const std::bad_alloc&) {
    // What memory the new text took is given back first.
    try {
      showListText(field, QString(), ShownCost{});
      showListText(field, before);
    } catch (const std::bad_alloc&) {
      // Not even the list before fits now: the field stays empty.
    }
    throw;
  }
}

namespace {

void showListText(QPlainTextEdit* field, const QString& text, const ShownCost& cost) {
  QString shown(cost.characters, Qt::Uninitialized);
  QList<StandInRun> runs;
  runs.reserve(cost.standInRuns);
  walkShown<true>(text, shown.data(), &runs);
  const bool cut = cost.wholeKept > 0;
  // A cut cannot be edited: the field is read-only while it shows one.
  if (cut && !field->property(kReadOnlyBeforeCut).isValid())
    field->setProperty(kReadOnlyBeforeCut, field->isReadOnly());
  if (const QVariant before = field->property(kReadOnlyBeforeCut); before.isValid()) {
    field->setReadOnly(cut || before.toBool());
    if (!cut) field->setProperty(kReadOnlyBeforeCut, QVariant());
  }
  field->setPlainText(shown);
  shown = QString();

  QTextDocument* doc = field->document();
  doc->setProperty(kHasStandIns, !runs.isEmpty());
  doc->setProperty(kStandInRuns, cost.standInRuns);
  if (!runs.isEmpty()) {
    // The formats are part of the text as set: no undo step, no modification.
    const bool undo = doc->isUndoRedoEnabled();
    const bool modified = doc->isModified();
    doc->setUndoRedoEnabled(false);
    markStandIns(doc, runs);
    doc->setUndoRedoEnabled(undo);
    doc->setModified(modified);
  }
  QVariant whole;
  if (cut) {
    // Every line end a CR, as the document would give it.
    QString kept = text;
    kept.replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace(u'\n', u'\r');
    whole = kept;
  }
  field->setProperty(kWholeText, whole);
  field->setProperty(kWholeRevision, doc->revision());
}

}  // namespace

ListField::ListField(QWidget* parent) : QPlainTextEdit(parent) {
  // Text typed right after a stand-in would take on its format; it is plain
  // text of its own.
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
    if (!textCursor().hasSelection() && currentCharFormat().hasProperty(kStandsFor))
      setCurrentCharFormat(QTextCharFormat());
  });
}

QMimeData* ListField::createMimeDataFromSelection() const {
  const QTextCursor cursor = textCursor();
  QString text;
  if (const QVariant whole = property(kWholeText);
      whole.isValid() && property(kWholeRevision).toInt() == document()->revision()) {
    // A field showing a cut copies from the whole list: the "…" of a cut
    // stands for the rest of its line.
    const QString list = whole.toString();
    const qsizetype from = wholePosition(document(), list, cursor.selectionStart());
    const qsizetype to = wholePosition(document(), list, cursor.selectionEnd());
    text = list.sliced(from, to - from);
    text.replace(QChar(13), QChar(u'\n'));
  } else {
    text = cursor.selectedText();
    text.replace(QChar(0x2029), QChar(u'\n'));
    restoreOriginals(document(), cursor.selectionStart(), text);
  }
  auto* data = new QMimeData;
  data->setText(text);
  return data;
}

namespace {

// Whether a key press types its text, as Qt's text editing takes it: a
// printable character, a tab, a formatting or private-use character, not
// with Ctrl held (AltGr, Ctrl with Alt, still types). Commands such as Undo
// and Paste never count: what they insert is not typed.
bool typesText(const QKeyEvent* event) {
  const QString text = event->text();
  if (text.isEmpty() || event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo) ||
      event->matches(QKeySequence::Paste))
    return false;
  const QChar c = text.front();
  if (c.category() == QChar::Other_Format) return true;
  const Qt::KeyboardModifiers m = event->modifiers() & ~Qt::KeypadModifier;
  if (m == Qt::ControlModifier || m == (Qt::ShiftModifier | Qt::ControlModifier)) return false;
  return c.isPrint() || c == u'\t' || c.category() == QChar::Other_PrivateUse ||
         (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

}  // namespace

void ListField::keyPressEvent(QKeyEvent* event) {
  if (!typesText(event)) {
    QPlainTextEdit::keyPressEvent(event);
    return;
  }
  typePlain(event->text(), [this, event] { QPlainTextEdit::keyPressEvent(event); });
}

void ListField::inputMethodEvent(QInputMethodEvent* event) {
  if (isReadOnly() || event->commitString().isEmpty()) {
    QPlainTextEdit::inputMethodEvent(event);
    return;
  }
  // An input method's text replaces the selection and then takes the format
  // at the cursor, which after the selection is gone may be a stand-in's:
  // the selection goes first here, and the text is plain, in one undo step.
  QTextCursor cursor = textCursor();
  cursor.beginEditBlock();
  if (cursor.hasSelection()) {
    cursor.removeSelectedText();
    setTextCursor(cursor);
  }
  if (textCursor().charFormat().hasProperty(kStandsFor)) setCurrentCharFormat(QTextCharFormat());
  QPlainTextEdit::inputMethodEvent(event);
  cursor.endEditBlock();
}

void ListField::typePlain(const QString& typed, const std::function<void()>& type) {
  // Qt gives typed text the format at the cursor: of the character before
  // it, of the one after it at a line's start, or of the end of the
  // selection typed over. Where that is a stand-in's, a typed character that
  // happens to be the stand-in's own would be read back as the character it
  // stands for.
  const QTextCursor before = textCursor();
  if (isReadOnly() || !before.charFormat().hasProperty(kStandsFor)) {
    type();
    return;
  }
  if (!before.hasSelection()) {
    setCurrentCharFormat(QTextCharFormat());  // the next insertion's format only
    type();
    return;
  }
  const int start = before.selectionStart();
  const int revision = document()->revision();
  type();
  const int end = textCursor().position();
  if (document()->revision() == revision || end - start != typed.size()) return;
  QTextCursor typedText(document());
  typedText.setPosition(start);
  typedText.setPosition(end, QTextCursor::KeepAnchor);
  if (typedText.selectedText() != typed) return;
  // What was typed over the selection is plain text, in the same undo step
  // as the typing.
  typedText.joinPreviousEditBlock();
  typedText.setCharFormat(QTextCharFormat());
  typedText.endEditBlock();
}

void ListField::insertFromMimeData(const QMimeData* source) {
  if (isReadOnly() || !source || !source->hasText()) {
    QPlainTextEdit::insertFromMimeData(source);
    return;
  }
  const QString text = source->text();
  // A paste takes memory as a list set does: asked for before the document
  // is touched, and refused, with nothing changed, when it cannot be had or
  // the field would take more than it may.
  try {
    const ShownCost pasted = walkShown<false>(text, nullptr, nullptr, false);
    ShownCost total = pasted;
    total.characters += document()->characterCount();
    total.blocks += document()->blockCount();
    total.standInRuns += document()->property(kStandInRuns).toLongLong();
    refuseTooCostly(total);
    if (!ListFieldMemory::canTake(roomFor(pasted))) throw std::bad_alloc();
    document()->setProperty(kStandInRuns, total.standInRuns);
  } catch (const std::bad_alloc&) {
    reportException(std::current_exception());
    return;
  }
  QTextCursor cursor = textCursor();
  cursor.beginEditBlock();
  cursor.removeSelectedText();
  insertListText(cursor, text);
  cursor.endEditBlock();
  setTextCursor(cursor);
  ensureCursorVisible();
}

void setListFieldFont(QPlainTextEdit* field) {
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setPointSize(10);
  field->setFont(fixed);
  field->setTabStopDistance(4 * QFontMetricsF(fixed).horizontalAdvance(QLatin1Char(' ')));
}

}  // namespace fw
