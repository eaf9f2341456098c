/*
 * Builds the text of a converted list from a ListInputs snapshot: buildHeader writes the comment
 * header, then buildList walks the lines and writes each one either as a subtitle line with its
 * result timecodes, as a tape-offset tag, or as its output text unchanged. listInputsFromModule1
 * fills that snapshot from the Module1 globals, the current time, the system locale and the user's
 * short account name, so buildList itself reads no global state. Every line the writer makes ends
 * with a lone CR.
 */
#include "writer/list_writer_core.h"

#include <algorithm>

#include "framework/text.h"
#include "model/module1.h"
#include "reader/subtitle_line.h"
#include "writer/user_name.h"

namespace writer {

namespace {

const QString kCR = QStringLiteral("\r");
const QString kTapeOffsetTag = QStringLiteral("$TapeOffset");
// Written in place of a readable tag when an offset was applied, because the timecodes already
// carry that offset.
const QString kTapeOffsetZero = QStringLiteral("$TapeOffset = 00:00:00:00\r");

// A name in a comment line must not end the line or start another one.
QString blankControls(const QString& s) {
  // Every code unit below 32 becomes a space, so tab, CR and LF in a name cannot break the header
  // line.
  QString out = s;
  for (QChar& c : out)
    if (c.unicode() < 32) c = u' ';
  return out;
}

// Out-of-range indices, including negative ones, give an empty string instead of reading past a
// list shorter than outZeilen.
const QString& at(const QList<QString>& list, qint64 i) {
  static const QString empty;
  return i >= 0 && i < list.size() ? list[i] : empty;
}

// Tape-offset test: "$TapeOffset" stands at the start of the left-trimmed line.
bool isTapeOffsetTag(const QString& readZeile) { return fw::InStr(readZeile, kTapeOffsetTag) == 1; }

// fw::InStr is 1-based and gives 0 when not found, so "> 0" means "true" or "false" appears
// anywhere in the line; such tags are copied as read.
bool isFlagForm(const QString& readZeile) {
  return fw::InStr(readZeile, QStringLiteral("true")) > 0 ||
         fw::InStr(readZeile, QStringLiteral("false")) > 0;
}

// `c` is fw::Chr(separator), made once by the caller for the whole list.
void appendSubtitleLine(QString& out, const QString& tcIn, const QString& tcOut,
                        const QString& text, qint32 separator, const QString& c) {
  // With a separator code the character stands on both sides of each comma; with c a tab this
  // gives "tcIn\t,\ttcOut\t,\ttext". Without one the form is "tcIn,tcOut, text".
  if (separator > 0) {
    out += tcIn;
    out += c;
    out += u',';
    out += c;
    out += tcOut;
    out += c;
    out += u',';
    out += c;
  } else {
    out += tcIn;
    out += u',';
    out += tcOut;
    out += QStringLiteral(", ");
  }
  out += text;
  out += kCR;
}

}  // namespace

// Shortest round-trip form: 25 prints "25" and 29.97 prints "29.97", with no trailing zeros.
QString rateText(double rate) { return QString::number(rate, 'g', QLocale::FloatingPointShortest); }

QString rateMark(double rate) {
  return rate == 29.97 || rate == 59.94 ? QStringLiteral(" DF; (drop Frame)")
                                        : QStringLiteral(" NDF; (non-drop Frame)");
}

// A negative separator gives an empty string.
QString subtitleLine(const QString& tcIn, const QString& tcOut, const QString& text,
                     qint32 separator) {
  QString out;
  if (separator >= 0)
    appendSubtitleLine(out, tcIn, tcOut, text, separator,
                       separator > 0 ? fw::Chr(separator) : QString());
  return out;
}

// Header order: the tool line with year, account, date and time; the opening text with the quoted
// file name; both rates; the two offset lines only when an offset was applied; a rule of 112 '='
// signs and an empty line.
QString buildHeader(const ListInputs& in) {
  const QDate date = in.clock.date();
  QString h;
  h.reserve(1024);
  h += QStringLiteral("// Kadrello 0.7.3 - STL (Spruce Technologies subtitle format) - ");
  h += QString::number(date.year());
  h += u' ';
  h += blankControls(in.accountName);
  h += QStringLiteral(" / ");
  h += in.locale.toString(date, QLocale::LongFormat);
  h += u' ';
  // Formatted from the whole reading so the zone shown is the clock's own.
  h += in.locale.toString(in.clock, in.locale.timeFormat(QLocale::LongFormat));
  h += kCR;

  h += in.headerOpening;
  h += blankControls(in.fileName);
  h += u'\'';
  h += kCR;

  h += QStringLiteral("// Original Framerate: ") + rateText(in.sourceRate) +
       rateMark(in.sourceRate) + kCR;
  h += QStringLiteral("// New Framerate: ") + rateText(in.targetRate) + rateMark(in.targetRate) +
       kCR;

  if (in.offsetApplied) {
    h += QStringLiteral("// A TapeOffset of ") + in.offsetFieldText;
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

ListResult buildList(const ListInputs& in) {
  ListResult result;
  const QString header = buildHeader(in);

  // Lines past the end of the output texts have nothing to write.
  const qint64 last = std::min<qint64>(in.maxZeilen, in.outZeilen.size() - 1);

  // About 32 extra characters per line for timecodes and separators, so the text is reserved once
  // rather than grown line by line.
  qint64 estimate = header.size();
  for (qint64 i = 0; i <= last; ++i) estimate += in.outZeilen[i].size() + 32;

  const QString separatorText = in.separator > 0 ? fw::Chr(in.separator) : QString();
  QString& out = result.listText;
  out.reserve(estimate);
  out += header;
  for (qint64 i = 0; i <= last; ++i) {
    // Called once per line, so a long list keeps the caller responsive.
    if (in.yieldPoint) in.yieldPoint();
    const QString& readZeile = at(in.readZeilen, i);
    // The same subtitle line test as the reader and the conversion, so an
    // indented subtitle line is written with its result timecodes.
    if (reader::isSubtitleLine(readZeile) && in.separator >= 0) {
      appendSubtitleLine(out, at(in.outTcIn, i), at(in.outTcOut, i), at(in.readSubtitleText, i),
                         in.separator, separatorText);
    } else if (isTapeOffsetTag(readZeile)) {
      // A tag holding "true" or "false" is copied unchanged; otherwise it becomes the zero tag
      // when an offset was applied, or its output text when none was.
      if (isFlagForm(readZeile)) {
        out += readZeile;
        out += kCR;
      } else if (in.offsetApplied) {
        out += kTapeOffsetZero;
      } else {
        out += in.outZeilen[i];
      }
    } else {
      out += in.outZeilen[i];
    }
  }

  // Runs over the whole text, header included, after every line has been written.
  out.removeIf([](QChar c) { return c.unicode() <= 2; });

  // For example, appendixName "X" gives the title "Untitled-X.stl".
  result.title = QStringLiteral("Untitled-") + in.appendixName + QStringLiteral(".stl");
  result.statusLine =
      in.statusOldRate + rateText(in.sourceRate) + in.statusNewRate + rateText(in.targetRate);
  return result;
}

// Clock and locale are taken here as the current time and the system locale; the account name is
// the short login name.
ListInputs listInputsFromModule1(const QString& headerOpening, bool offsetApplied,
                                 const QString& offsetFieldText) {
  ListInputs in;
  in.readZeilen = Module1::readZeilen;
  in.outZeilen = Module1::outZeilen;
  in.outTcIn = Module1::outTcIn;
  in.outTcOut = Module1::outTcOut;
  in.readSubtitleText = Module1::readSubtitleText;
  in.maxZeilen = Module1::maxZeilen;
  in.separator = Module1::myTrennZeichen;
  in.offsetApplied = offsetApplied;
  in.addOffset = Module1::addOffset;
  in.offsetFieldText = offsetFieldText;
  in.sourceRate = Module1::LastOpenFrameRate;
  in.targetRate = Module1::LastConvertFrameRate;
  in.fileName = Module1::myDateiName;
  in.appendixName = Module1::AppendixName;
  in.clock = QDateTime::currentDateTime();
  in.locale = QLocale::system();
  in.accountName = Module1::GetUserName(true);
  in.headerOpening = headerOpening;
  return in;
}

}  // namespace writer
