#include "engine/writer/list_writer.h"

#include <QStringView>
#include <algorithm>
#include <cstring>

#include "engine/memory.h"
#include "engine/program_version.h"
#include "engine/reader/subtitle_line.h"
#include "engine/state/list_state.h"
#include "engine/text/line_ends.h"
#include "engine/text/text.h"
#include "engine/writer/user_name.h"

namespace writer {

namespace {

const QString kCR = QStringLiteral("\r");
const QString kTapeOffsetTag = QStringLiteral("$TapeOffset");
const QString kTapeOffsetZero = QStringLiteral("$TapeOffset = 00:00:00:00\r");

// A text quoted in a comment line must not end the line or start another one.
QString blankLineEnds(const QString& s) {
  QString out = s;
  for (QChar& c : out)
    if (endsALine(c)) c = u' ';
  return out;
}

QStringView at(const model::TextColumn& column, qint64 i) {
  return i >= 0 && i < column.size() ? column.view(i) : QStringView();
}

// What the reader found line i to be; a line it did not read is written as
// its output text.
model::LineKind kindAt(const model::ListLines& lines, qint64 i) {
  return i >= 0 && i < lines.kind.size() ? lines.kind[i] : model::LineKind::Other;
}

// The list text written straight into one buffer: a line costs one room
// check and a copy per piece, not a string call per piece. The buffer only
// grows (doubling) when a line does not fit the caller's estimate. The part
// of it that is expected to be written is faulted in ahead of the writing,
// as the reader's arrays are; the slack beyond stays untouched.
class TextBuffer {
 public:
  TextBuffer(QString& text, qsizetype capacity, qsizetype expected) : text_(text) {
    text_.resize(std::max<qsizetype>(capacity, 16));
    data_ = text_.data();
    warmer_.start(
        {{data_, std::size_t(std::clamp<qsizetype>(expected, 0, text_.size())) * sizeof(QChar)}});
  }
  void makeRoom(qsizetype n) {
    if (n <= text_.size() - used_) return;
    warmer_.stop();  // the room it warms is about to move
    text_.resize(std::max(text_.size() * 2, used_ + n));
    data_ = text_.data();
  }
  // Copies without a room check; makeRoom came first.
  void put(QStringView v) {
    if (v.isEmpty()) return;
    std::memcpy(static_cast<void*>(data_ + used_), v.data(), size_t(v.size()) * sizeof(QChar));
    used_ += v.size();
  }
  void put(QChar c) { data_[used_++] = c; }
  void append(QStringView v) {
    makeRoom(v.size());
    put(v);
  }
  // The text holds exactly what was written.
  void finish() {
    warmer_.stop();
    text_.resize(used_);
  }

 private:
  QString& text_;
  memory::PageWarmer warmer_;
  QChar* data_ = nullptr;
  qsizetype used_ = 0;
};

// `c` is text::characterOf(separator), made once by the caller for the whole list.
void appendSubtitleLine(TextBuffer& out, QStringView tcIn, QStringView tcOut, QStringView text,
                        qint32 separator, const QString& c) {
  const qsizetype fields = tcIn.size() + tcOut.size() + text.size() + 1;
  if (separator > 0) {
    out.makeRoom(fields + 4 * c.size() + 2);
    out.put(tcIn);
    out.put(c);
    out.put(u',');
    out.put(c);
    out.put(tcOut);
    out.put(c);
    out.put(u',');
    out.put(c);
  } else {
    out.makeRoom(fields + 3);
    out.put(tcIn);
    out.put(u',');
    out.put(tcOut);
    out.put(u',');
    out.put(u' ');
  }
  out.put(text);
  out.put(u'\r');
}

}  // namespace

bool endsALine(QChar c) {
  const char16_t u = c.unicode();
  return u < 32 || u == 0x0085 || u == 0x2028 || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1;
}

QString rateText(rates::FrameRate rate) { return rate.decimalText(); }

QString rateMark(rates::FrameRate rate) {
  return rate.isDropFrame() ? QStringLiteral(" DF; (drop Frame)")
                            : QStringLiteral(" NDF; (non-drop Frame)");
}

QString buildHeader(const ListInputs& in) {
  const QDate date = in.clock.date();
  QString h;
  h.reserve(1024);
  h += QStringLiteral("// Kadrello " KADRELLO_VERSION
                      " - STL (Spruce Technologies subtitle format) - ");
  h += QString::number(date.year());
  h += u' ';
  h += blankLineEnds(in.accountName);
  h += QStringLiteral(" / ");
  h += in.locale.toString(date, QLocale::LongFormat);
  h += u' ';
  // Formatted from the whole reading so the zone shown is the clock's own.
  h += in.locale.toString(in.clock, in.locale.timeFormat(QLocale::LongFormat));
  h += kCR;

  h += in.headerOpening;
  h += blankLineEnds(in.fileName);
  h += u'\'';
  h += kCR;

  h += QStringLiteral("// Original Framerate: ") + rateText(in.sourceRate) +
       rateMark(in.sourceRate) + kCR;
  h += QStringLiteral("// New Framerate: ") + rateText(in.targetRate) + rateMark(in.targetRate) +
       kCR;

  if (in.offsetApplied) {
    h += QStringLiteral("// A TapeOffset of ") + blankLineEnds(in.offsetFieldText);
    h += in.addOffset
             ? QStringLiteral(" was added to all TC's. TapeOffset based on original framerate.")
             : QStringLiteral(
                   " was subtracted from all TC's. TapeOffset based on original framerate.");
    h += kCR;
    h += QStringLiteral(
        "// If a '$TapeOffset'-Tag with a readable TC is in the original list, it's now set to "
        "'$TapeOffset = 00:00:00:00'");
    h += kCR;
  }

  h += QStringLiteral("// ") + QString(112, u'=') + kCR;
  h += kCR;
  return h;
}

namespace {

// Room for the whole list text: the lines as read (about what is written:
// a rebuilt line differs from its read form only in its timecodes and
// separators) and some more for each.
struct TextRoom {
  qint64 expected = 0;
  qint64 capacity = 0;
};
TextRoom listTextRoom(const ListInputs& in, qsizetype headerSize) {
  const qint64 last = std::min<qint64>(in.lastLineIndex, in.lines.output.size() - 1);
  qint64 asRead = headerSize;
  for (qint64 i = 0; i <= last; ++i) asRead += in.lines.output.view(i).size();
  return {asRead, asRead + 32 * (last + 1)};
}

// The header and every line into out; the lines kept as read are counted in
// result.
void writeLines(const ListInputs& in, const QString& header, TextBuffer& out, ListResult& result) {
  // Lines past the end of the output texts have nothing to write.
  const qint64 last = std::min<qint64>(in.lastLineIndex, in.lines.output.size() - 1);
  const QString separatorText = in.separator > 0 ? text::characterOf(in.separator) : QString();
  out.append(header);
  for (qint64 i = 0; i <= last; ++i) {
    if (in.yieldPoint) in.yieldPoint();
    const QStringView trimmedLine = at(in.lines.trimmed, i);
    using model::LineKind;
    const LineKind kind = kindAt(in.lines, i);
    // Subtitle lines kept as read are written so (the last branch) and counted.
    if (kind == LineKind::KeptNotTimecodes) ++result.keptAsRead;
    if (kind == LineKind::KeptOutOfRange) ++result.outOfRange;
    if (kind == LineKind::Subtitle && in.separator >= 0) {
      // A U+FEFF in front of the timecodes (a second byte-order mark, or one
      // where two lists were joined) is a character of the user's text: it
      // stays in front of the rebuilt line. The blanks around it are
      // indentation, which a rebuilt line does without.
      for (const QChar c : reader::leadingMarks(trimmedLine))
        if (c == reader::kByteOrderMark) out.append(QStringView(&c, 1));
      appendSubtitleLine(out, at(in.lines.resultInText, i), at(in.lines.resultOutText, i),
                         at(in.lines.subtitleText, i), in.separator, separatorText);
    } else if (kind == LineKind::TapeOffsetSet) {
      // Written with the offset applied, the tag no longer carries it: the
      // offset is never added a second time.
      out.append(in.offsetApplied ? QStringView(kTapeOffsetZero) : in.lines.output.view(i));
    } else if (kind == LineKind::TapeOffsetFlag &&
               trimmedLine.startsWith(kTapeOffsetTag, Qt::CaseInsensitive)) {
      // A flag written "$TapeOffset ..." loses its indent; one that only
      // holds the word further on is written as read.
      out.append(trimmedLine);
      out.append(kCR);
    } else {
      out.append(in.lines.output.view(i));
    }
  }
}

}  // namespace

QString resultFileName(const QString& listName, const QString& rateTag,
                       rates::FrameRate targetRate) {
  QString base = listName;
  // A leading dot names a hidden file; it is no extension.
  const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
  if (dot > 0) base.truncate(dot);
  if (base.isEmpty()) base = QStringLiteral("Untitled");
  const QString tag = rateTag.isEmpty() ? targetRate.tag() : rateTag;
  return base + QLatin1Char('-') + tag + QStringLiteral(".stl");
}

ListResult buildList(const ListInputs& in) {
  ListResult result;
  const QString header = buildHeader(in);
  QString& text = result.listText;
  const TextRoom room = listTextRoom(in, header.size());
  TextBuffer out(text, room.capacity, room.expected);
  writeLines(in, header, out, result);
  out.finish();

  text.removeIf([](QChar c) { return text::isDeletedCode(c.unicode()); });

  result.title = resultFileName(in.fileName, in.appendixName, in.targetRate);
  result.statusLine =
      in.statusOldRate + rateText(in.sourceRate) + in.statusNewRate + rateText(in.targetRate);
  if (result.keptAsRead > 0)
    result.statusLine += in.statusKeptAsRead + QString::number(result.keptAsRead);
  if (result.outOfRange > 0)
    result.statusLine += in.statusOutOfRange + QString::number(result.outOfRange);
  result.statusLine += in.statusReadReport;
  return result;
}

ListInputs listInputsFromState(const ListState& state, const QString& headerOpening,
                               bool offsetApplied, const QString& offsetFieldText) {
  ListInputs in;
  in.lines = state.lines;
  in.lastLineIndex = state.lastLineIndex;
  in.separator = state.settings.separator;
  in.offsetApplied = offsetApplied;
  in.addOffset = state.settings.addOffset;
  in.offsetFieldText = offsetFieldText;
  in.sourceRate = state.settings.sourceRate;
  in.targetRate = state.settings.targetRate;
  in.fileName = state.listFileName;
  in.appendixName = state.settings.targetRateTag;
  in.clock = QDateTime::currentDateTime();
  in.locale = QLocale::system();
  in.accountName = writer::userName(true);
  in.headerOpening = headerOpening;
  return in;
}

}  // namespace writer
