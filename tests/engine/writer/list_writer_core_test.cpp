/*
 * Tests for writer::buildList and its helpers. Each test starts from baseInputs, fills the
 * per-line arrays with setLines, builds the list and splits its CR-separated text into header and
 * body at the rule line. The tests cover how subtitle lines are laid out for each separator code,
 * the header lines, how `$TapeOffset` tags are rewritten, and how control and line-ending
 * characters are removed or blanked. They also check how the result file is named and that
 * listInputsFromState leaves the reader's output lines in ListState unchanged across two runs.
 */
#include <gtest/gtest.h>

#include <QTimeZone>

#include "engine/program_version.h"
#include "engine/state/list_state.h"
#include "engine/state/start_values.h"
#include "engine/writer/list_writer.h"
#include "support/line_kind.h"
#include "support/qstring_print.h"
#include "support/rate_of.h"

using writer::buildList;
using writer::ListInputs;

namespace {

// kRule is three characters plus 112 '=' signs, 115 in all. Both headerLines and body locate the
// end of the header by this exact line, so a different rule width in the writer breaks both
// splits.
const QString kRule = QStringLiteral("// ") + QString(112, u'=');

// A fixed UTC clock keeps the header date the same on every run, and the C locale gives English
// weekday and month names. Source and target rates are equal at 25.
ListInputs baseInputs() {
  ListInputs in;
  in.clock = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), QTimeZone::utc());
  in.locale = QLocale::c();
  in.accountName = QStringLiteral("anna");
  in.fileName = QStringLiteral("film.stl");
  in.appendixName = QStringLiteral("PAL25");
  in.sourceRate = rateOf(25.0);
  in.targetRate = rateOf(25.0);
  return in;
}

// One line per entry: trimmed, output (the reader's, with CR), result
// timecodes and text.
struct Line {
  // Each field feeds one of the parallel arrays that setLines fills.
  QString read, out, tcIn, tcOut, text;
};

// Every Line is appended to all six arrays in the same order, so index i means the same list line
// in each. The kind is derived from the read text at the source rate. lastLineIndex is the last
// valid index, for example 1 for two lines.
void setLines(ListInputs& in, const QList<Line>& lines) {
  for (const Line& l : lines) {
    in.lines.trimmed << l.read;
    in.lines.kind << support::lineKindOf(l.read, in.sourceRate);
    in.lines.output << l.out;
    in.lines.resultInText << l.tcIn;
    in.lines.resultOutText << l.tcOut;
    in.lines.subtitleText << l.text;
  }
  in.lastLineIndex = static_cast<qint32>(lines.size()) - 1;
}

// Keeps the lines up to the rule plus the one after it, which is the empty line ending the header:
// with the rule at index 4, mid(0, 6) gives six lines. Without a rule, every line is returned.
QStringList headerLines(const QString& list) {
  QStringList lines = list.split(u'\r');
  const qint64 end = lines.indexOf(kRule);
  return end < 0 ? lines : lines.mid(0, end + 2);
}

// The list without its header (everything after the empty line that follows the rule).
QString body(const QString& list) {
  // The marker is the CR that ends the rule line followed by the CR of the empty line. If the
  // marker is missing, the body is an empty string.
  const QString marker = kRule + QStringLiteral("\r\r");
  const qint64 at = list.indexOf(marker);
  return at < 0 ? QString() : list.mid(at + marker.size());
}

Line subtitle(const QString& tcIn, const QString& tcOut, const QString& text) {
  // The read line always carries the same 10:00 timecodes. The written line is built from tcIn,
  // tcOut and text, so the body shows the result timecodes, never these.
  const QString read = QStringLiteral("10:00:00:00\t,\t10:00:01:00\t,\t") + text;
  return {read, read + u'\r', tcIn, tcOut, text};
}

}  // namespace

// Separator 9 writes tabs, 32 writes blanks, 0 writes nothing around the commas but still puts one
// blank before the text, and any other positive code, such as 124 for '|', is used as the
// character itself.
TEST(ListWriterCore, SubtitleLineLayouts) {
  struct Case {
    qint32 separator;
    QString tcIn, tcOut, expected;
  };
  const QString t = QStringLiteral("Hello, world");
  const QList<Case> cases = {
      {9, "01:00:00:00", "01:00:02:10", "01:00:00:00\t,\t01:00:02:10\t,\tHello, world\r"},
      {32, "01:00:00:00", "01:00:02:10", "01:00:00:00 , 01:00:02:10 , Hello, world\r"},
      {0, "01:00:00:00", "01:00:02:10", "01:00:00:00,01:00:02:10, Hello, world\r"},
      {9, "00:59:56;12", "01:00:00;02", "00:59:56;12\t,\t01:00:00;02\t,\tHello, world\r"},
      {32, "00:59:56;12", "01:00:00;02", "00:59:56;12 , 01:00:00;02 , Hello, world\r"},
      {0, "00:59:56;12", "01:00:00;02", "00:59:56;12,01:00:00;02, Hello, world\r"},
      // Any other positive code is written the same way.
      {124, "01:00:00:00", "01:00:02:10", "01:00:00:00|,|01:00:02:10|,|Hello, world\r"},
  };
  for (const Case& c : cases) {
    ListInputs in = baseInputs();
    in.separator = c.separator;
    // A ';' in the timecode marks drop frame, so those cases need a 29.97 target rate.
    in.targetRate = rateOf(c.tcIn.contains(u';') ? 29.97 : 25.0);
    setLines(in, {subtitle(c.tcIn, c.tcOut, t), {"", "\r", "", "", ""}});
    // The extra CR belongs to the empty line that follows each subtitle.
    EXPECT_EQ(body(buildList(in).listText), c.expected + u'\r') << c.separator;
  }
}

// With a negative separator the subtitle line is copied from the reader's output, timecodes and
// all, instead of being rebuilt.
TEST(ListWriterCore, NegativeSeparatorKeepsTheLineAsRead) {
  ListInputs in = baseInputs();
  in.separator = -1;
  const Line l = subtitle("01:00:00:00", "01:00:02:10", "Hi");
  setLines(in, {l, {"x", "x\r", "", "", ""}});
  EXPECT_EQ(body(buildList(in).listText), l.out + QStringLiteral("x\r"));
}

// The leading blanks of the reader's output are dropped, because the line is rebuilt from its
// result timecodes and text.
TEST(ListWriterCore, IndentedSubtitleLineGetsItsResultTimecodes) {
  ListInputs in = baseInputs();
  const QString trimmed = QStringLiteral("10:00:00:00\t,\t10:00:01:00\t,\tHi");
  setLines(in,
           {{trimmed, QStringLiteral("   ") + trimmed + u'\r', "01:00:00:00", "01:00:01:00", "Hi"},
            {"", "\r", "", "", ""}});
  EXPECT_EQ(body(buildList(in).listText), QStringLiteral("01:00:00:00\t,\t01:00:01:00\t,\tHi\r\r"));
}

// Without an applied offset the header has six lines. With one, two more lines sit between the
// rate lines and the rule: one says whether the offset was added or subtracted, following
// addOffset, and the other is the fixed note about the tag.
TEST(ListWriterCore, HeaderLines) {
  struct Case {
    bool applied, add;
    QString fileName, account;
    QStringList expected;
  };
  const QString line1 =
      QStringLiteral("// Kadrello " KADRELLO_VERSION
                     " - STL (Spruce Technologies subtitle format) - 2024 anna / Tuesday, 5 "
                     "March 2024 14:07:09 UTC");
  const QString line6 = QStringLiteral(
      "// If a '$TapeOffset'-Tag with a readable TC is in the original list, it's now set to "
      "'$TapeOffset = 00:00:00:00'");
  const QString l3 = QStringLiteral("// Original Framerate: 25 NDF; (non-drop Frame)");
  const QString l4 = QStringLiteral("// New Framerate: 29.97 DF; (drop Frame)");
  const QList<Case> cases = {
      {false,
       true,
       "film.stl",
       "anna",
       {line1, "// Converted from: 'film.stl'", l3, l4, kRule, ""}},
      {true,
       true,
       "film.stl",
       "anna",
       {line1, "// Converted from: 'film.stl'", l3, l4,
        "// A TapeOffset of 01:00:00:00 was added to all TC's. TapeOffset based on original "
        "framerate.",
        line6, kRule, ""}},
      {true,
       false,
       "film.stl",
       "anna",
       {line1, "// Converted from: 'film.stl'", l3, l4,
        "// A TapeOffset of 01:00:00:00 was subtracted from all TC's. TapeOffset based on "
        "original framerate.",
        line6, kRule, ""}},
      // Empty names: two apostrophes in a row, two blanks before the "/".
      {false,
       true,
       "",
       "",
       {QString(line1).replace(QStringLiteral("2024 anna /"), QStringLiteral("2024  /")),
        "// Converted from: ''", l3, l4, kRule, ""}},
  };
  for (const Case& c : cases) {
    ListInputs in = baseInputs();
    in.offsetApplied = c.applied;
    in.addOffset = c.add;
    in.offsetFieldText = QStringLiteral("01:00:00:00");
    in.fileName = c.fileName;
    in.accountName = c.account;
    in.targetRate = rateOf(29.97);
    // A single empty list line, so the text ends with the rule's CR, the CR of the header's empty
    // line and the CR of that list line.
    setLines(in, {{"", "\r", "", "", ""}});
    const QString list = buildList(in).listText;
    EXPECT_EQ(headerLines(list), c.expected) << c.applied << c.add;
    // The header ends with the rule line and an empty line; the one list line follows.
    EXPECT_TRUE(list.endsWith(kRule + QStringLiteral("\r\r\r")));
  }
  // 3 characters for "// " plus 112 '=' signs.
  EXPECT_EQ(kRule.size(), 115);
}

// Only 29.97 and 59.94 are marked DF. Whole rates are printed without decimals, for example 24
// rather than 24.00.
TEST(ListWriterCore, EveryRateMark) {
  const QList<QPair<double, QString>> cases = {
      {23.98, "23.98 NDF; (non-drop Frame)"}, {24.0, "24 NDF; (non-drop Frame)"},
      {25.0, "25 NDF; (non-drop Frame)"},     {29.97, "29.97 DF; (drop Frame)"},
      {30.0, "30 NDF; (non-drop Frame)"},     {50.0, "50 NDF; (non-drop Frame)"},
      {59.94, "59.94 DF; (drop Frame)"},      {60.0, "60 NDF; (non-drop Frame)"},
  };
  for (const auto& [rate, text] : cases) {
    ListInputs in = baseInputs();
    in.sourceRate = rateOf(rate);
    in.targetRate = rateOf(rate);
    setLines(in, {{"", "\r", "", "", ""}});
    const QStringList h = headerLines(buildList(in).listText);
    ASSERT_GE(h.size(), 4);
    EXPECT_EQ(h[2], QStringLiteral("// Original Framerate: ") + text);
    EXPECT_EQ(h[3], QStringLiteral("// New Framerate: ") + text);
  }
}

// The long date and time in header line one follow the locale given: German weekday and month
// names here.
TEST(ListWriterCore, LongDateAndTimeFollowTheLocale) {
  ListInputs in = baseInputs();
  in.locale = QLocale(QLocale::German, QLocale::Germany);
  setLines(in, {{"", "\r", "", "", ""}});
  EXPECT_TRUE(headerLines(buildList(in).listText)[0].endsWith(
      QStringLiteral("2024 anna / Dienstag, 5. März 2024 14:07:09 UTC")));
}

// headerOpening changes only the opening words of header line two. Replacing those words makes
// both lists equal, and the second check shows the replacement did happen.
TEST(ListWriterCore, ConformDiffersInHeaderLineTwoOnly) {
  ListInputs in = baseInputs();
  setLines(in, {subtitle("01:00:00:00", "01:00:01:00", "Hi"), {"", "\r", "", "", ""}});
  const QString converted = buildList(in).listText;
  in.headerOpening = writer::kConformedFrom;
  const QString conformed = buildList(in).listText;
  EXPECT_EQ(QString(converted).replace(QStringLiteral("// Converted from: '"),
                                       QStringLiteral("// Conformed from: '")),
            conformed);
  EXPECT_NE(converted, conformed);
}

// Each case is followed by an empty line, hence the CR added to the expected text.
TEST(ListWriterCore, TapeOffsetTagRewrites) {
  struct Case {
    QString read, out;
    bool applied;
    QString expected;
  };
  const QList<Case> cases = {
      // Timecode form: zeroed when the offset was applied, else as the reader normalised it.
      {"$TapeOffset = 01:00:00:00", "$TapeOffset = 01:00:00:00\r", true,
       "$TapeOffset = 00:00:00:00\r"},
      {"$TapeOffset = 01:00:00:00", "$TapeOffset = 01:00:00:00\r", false,
       "$TapeOffset = 01:00:00:00\r"},
      // Flag form loses its leading blanks either way.
      {"$TapeOffset = false", "   $TapeOffset = false\r", true, "$TapeOffset = false\r"},
      {"$TapeOffset = false", "   $TapeOffset = false\r", false, "$TapeOffset = false\r"},
      // "true" inside a word, and letter case ignored.
      {"$TapeOffset = untrue", "  $TapeOffset = untrue\r", true, "$TapeOffset = untrue\r"},
      {"$TAPEOFFSET = TRUE", " $TAPEOFFSET = TRUE\r", true, "$TAPEOFFSET = TRUE\r"},
      {"$tapeoffset 01:00:00:00", "$TapeOffset = 01:00:00:00\r", true,
       "$TapeOffset = 00:00:00:00\r"},
      // The reader took its offset from this one too: zeroed as well, so the
      // written list never carries the offset twice.
      {"$ TapeOffset = 01:00:00:00", "$TapeOffset = 01:00:00:00\r", true,
       "$TapeOffset = 00:00:00:00\r"},
      {"$TapeOffset: 01.00.00.00", "$TapeOffset = 01:00:00:00\r", true,
       "$TapeOffset = 00:00:00:00\r"},
      // A tag that set no offset is kept as read, whatever its value holds.
      {"$TapeOffset = none", "  $TapeOffset = none\r", true, "  $TapeOffset = none\r"},
      {"$TapeOffset = 25:61:61:30", "$TapeOffset = 25:61:61:30\r", true,
       "$TapeOffset = 25:61:61:30\r"},
      {"$TapeOffset = -00:00:10:00", "  $TapeOffset = -00:00:10:00\r", true,
       "  $TapeOffset = -00:00:10:00\r"},
      {"$TapeOffset = 00 : 00 : 10 : 00", "$TapeOffset = 00 : 00 : 10 : 00\r", true,
       "$TapeOffset = 00 : 00 : 10 : 00\r"},
      {"$TapeOffset = 123456789", "$TapeOffset = 123456789\r", true, "$TapeOffset = 123456789\r"},
      // Not at the start of the line: as the reader left it.
      {"$ TapeOffset = false", "  $ TapeOffset = false\r", true, "  $ TapeOffset = false\r"},
      // Other tags and comments are copied.
      {"$FontName = Arial", "$FontName = Arial\r", true, "$FontName = Arial\r"},
      {"// $TapeOffset = 01:00:00:00", "// $TapeOffset = 01:00:00:00\r", true,
       "// $TapeOffset = 01:00:00:00\r"},
  };
  // A tag is written from the reader's normalised output. It is zeroed only when its offset was
  // applied, and it is copied as read when the reader took no offset from it.
  for (const Case& c : cases) {
    ListInputs in = baseInputs();
    in.offsetApplied = c.applied;
    setLines(in, {{c.read, c.out, "", "", ""}, {"", "\r", "", "", ""}});
    EXPECT_EQ(body(buildList(in).listText), c.expected + u'\r') << c.read << c.applied;
  }
}

// Codes 0, 1 and 2 vanish from the whole list, but code 3 stays in body lines. The offset text
// appears in the header, where every one of the four control codes becomes a blank.
TEST(ListWriterCore, CharactersZeroOneTwoAreRemoved) {
  ListInputs in = baseInputs();
  const QString ctl =
      QStringLiteral("a") + QChar(0) + u'b' + QChar(1) + u'c' + QChar(2) + u'd' + QChar(3) + u'e';
  setLines(in, {subtitle("01:00:00:00", "01:00:01:00", ctl), {ctl, ctl + u'\r', "", "", ""}});
  in.offsetApplied = true;
  in.offsetFieldText = ctl;
  const QString list = buildList(in).listText;
  for (char16_t c : {u'\0', u'\1', u'\2'}) EXPECT_FALSE(list.contains(QChar(c)));
  const QString kept = QStringLiteral("abcd") + QChar(3) + u'e';
  EXPECT_EQ(body(list),
            QStringLiteral("01:00:00:00\t,\t01:00:01:00\t,\t") + kept + u'\r' + kept + u'\r');
  // In the header every control character is a blank.
  EXPECT_TRUE(list.contains(QStringLiteral("// A TapeOffset of a b c d e ")));
}

// CR, LF and code 0 in the file name, and CR and code 1 in the account name, all become blanks.
// The header stays at six lines, so no forged subtitle line reaches the body. "an\rna" plus code 1
// gives "an na " and then " / ", hence two blanks before the slash.
TEST(ListWriterCore, ControlCharactersInNamesBecomeBlanks) {
  ListInputs in = baseInputs();
  in.fileName = QStringLiteral("evil\r01:00:00:00\t,\t01:00:01:00\t,\tforged\n") + QChar(0) + u'x';
  in.accountName = QStringLiteral("an\rna") + QChar(1);
  setLines(in, {{"", "\r", "", "", ""}});
  const QStringList h = headerLines(buildList(in).listText);
  ASSERT_EQ(h.size(), 6);
  EXPECT_TRUE(h[0].contains(QStringLiteral("2024 an na  / ")));
  EXPECT_EQ(h[1],
            QStringLiteral("// Converted from: 'evil 01:00:00:00 , 01:00:01:00 , forged  x'"));
}

// Characters that end a line somewhere else than in the list reader (Qt's
// text document, other programs) are blanks in the header too: a file name
// cannot forge a subtitle line.
TEST(ListWriterCore, EveryLineEndingCharacterInTheHeaderBecomesABlank) {
  // With offsetApplied the header has eight lines. Each line-ending character must be blanked in
  // the file name, the account name and the offset text alike.
  for (const char16_t end :
       {u'\x0B', u'\x0C', u'\x85', u'\u2028', u'\u2029', u'\uFDD0', u'\uFDD1'}) {
    SCOPED_TRACE(int(end));
    ListInputs in = baseInputs();
    in.fileName =
        QStringLiteral("y") + QChar(end) + QStringLiteral("01:00:00:00 , 01:00:01:00 , forged.stl");
    in.accountName = QStringLiteral("an") + QChar(end) + QStringLiteral("na");
    in.offsetApplied = true;
    in.offsetFieldText = QStringLiteral("01:00") + QChar(end) + QStringLiteral("00:00");
    setLines(in, {{"", "\r", "", "", ""}});
    const QString list = buildList(in).listText;
    EXPECT_FALSE(list.contains(QChar(end)));
    const QStringList h = headerLines(list);
    ASSERT_EQ(h.size(), 8);
    EXPECT_TRUE(h[0].contains(QStringLiteral("2024 an na / ")));
    EXPECT_EQ(h[1],
              QStringLiteral("// Converted from: 'y 01:00:00:00 , 01:00:01:00 , forged.stl'"));
    EXPECT_TRUE(h[4].startsWith(QStringLiteral("// A TapeOffset of 01:00 00:00 was added")));
  }
  // Other characters stay as they are.
  for (const char16_t kept : {u' ', u'\x7F', u'\xA0', u'\u200B', u'\uFEFF', u'\uFFFC'})
    EXPECT_FALSE(writer::endsALine(QChar(kept))) << int(kept);
}

// The title is the list name with its extension replaced by "-" plus appendixName plus ".stl". The
// status line shows both rates without the DF/NDF marks.
TEST(ListWriterCore, TitleAndStatusLine) {
  ListInputs in = baseInputs();
  in.targetRate = rateOf(29.97);
  in.appendixName = QStringLiteral("NTSC2997");
  setLines(in, {{"", "\r", "", "", ""}});
  in.fileName = QStringLiteral("liste.stl");
  writer::ListResult r = buildList(in);
  EXPECT_EQ(r.title, QStringLiteral("liste-NTSC2997.stl"));
  EXPECT_EQ(r.statusLine, QStringLiteral("Original Framerate: 25 | New Framerate: 29.97"));
}

// Only the last extension is replaced, and a name without one gets ".stl" appended. A leading dot
// is not treated as an extension. An empty name becomes "Untitled". An empty tag is derived from
// the target rate, so 59.94 gives NTSC5994.
TEST(ListWriterCore, TheResultIsNamedAfterTheListAndTheTargetRate) {
  const struct {
    const char* list;
    const char* tag;
    double target;
    const char* name;
  } cases[] = {
      {"liste.stl", "PAL25", 25.0, "liste-PAL25.stl"},
      {"Film 2.de.stl", "NTSC2997", 29.97, "Film 2.de-NTSC2997.stl"},  // the last extension only
      {"liste.txt", "Film24", 24.0, "liste-Film24.stl"},
      {"liste", "PAL50", 50.0, "liste-PAL50.stl"},
      {".versteckt", "PAL25", 25.0, ".versteckt-PAL25.stl"},  // a hidden file's dot stays
      {"", "NTSC2398", 23.98, "Untitled-NTSC2398.stl"},       // no list name
      {"liste.stl", "", 59.94, "liste-NTSC5994.stl"},         // no tag: the target rate's
  };
  for (const auto& c : cases)
    EXPECT_EQ(writer::resultFileName(QString::fromUtf8(c.list), QString::fromLatin1(c.tag),
                                     rateOf(c.target)),
              QString::fromUtf8(c.name))
        << c.list << " " << c.tag;
}

// Cleared arrays and an index past every array must not fail. Missing elements are written as
// empty strings, so the one subtitle line keeps only its out timecode and separators, and indices
// beyond the line arrays add nothing to the body.
TEST(ListWriterCore, MissingArrayElementsWriteNothingAndNeverCrash) {
  ListInputs in = baseInputs();
  setLines(in, {subtitle("01:00:00:00", "01:00:01:00", "Hi")});
  in.lines.resultInText.clear();
  in.lines.subtitleText.clear();
  in.lastLineIndex = 1000;  // beyond every array
  EXPECT_EQ(body(buildList(in).listText), QStringLiteral("\t,\t01:00:01:00\t,\t\r"));
}

// The lines the reader left stay untouched by a run, so a later run without
// the offset writes the tag as it was read.
TEST(ListWriterCore, ConvertWithOffsetThenWithoutIt) {
  // Both runs build their inputs from the same ListState. The first run applies the offset: the
  // tag is zeroed and the result timecodes are written. The second run restores the unshifted
  // result timecodes and passes no offset, so the tag comes out as read and the header has no
  // offset line. After both runs the reader's output lines must equal the copy kept in readerOut.
  ListState listState;
  listState.reset();
  listState.lines.trimmed = {"$TapeOffset = 01:00:00:00", "10:00:00:00\t,\t10:00:01:00\t,\tHi", ""};
  listState.lines.output = {"$TapeOffset = 01:00:00:00\r", "10:00:00:00\t,\t10:00:01:00\t,\tHi\r",
                            "\r"};
  listState.lines.resultInText = {"", "11:00:00:00", ""};
  listState.lines.resultOutText = {"", "11:00:01:00", ""};
  listState.lines.subtitleText = {"", "Hi", ""};
  for (const char* line : {"$TapeOffset = 01:00:00:00", "10:00:00:00\t,\t10:00:01:00\t,\tHi", ""})
    listState.lines.kind << support::lineKindOf(line, rateOf(25.0));
  listState.lastLineIndex = 2;
  listState.settings.separator = 9;
  listState.settings.sourceRate = rateOf(25.0);
  listState.settings.targetRate = rateOf(25.0);
  const QList<QString> readerOut = listState.lines.output;

  ListInputs first = writer::listInputsFromState(listState, writer::kConvertedFrom, true,
                                                 QStringLiteral("01:00:00:00"));
  EXPECT_EQ(body(buildList(first).listText),
            QStringLiteral("$TapeOffset = 00:00:00:00\r11:00:00:00\t,\t11:00:01:00\t,\tHi\r\r"));
  EXPECT_EQ(listState.lines.output, readerOut);

  // set replaces index 1 of the result arrays, as a new conversion run without the offset would.
  listState.lines.resultInText.set(1, QStringLiteral("10:00:00:00"));
  listState.lines.resultOutText.set(1, QStringLiteral("10:00:01:00"));
  ListInputs second =
      writer::listInputsFromState(listState, writer::kConvertedFrom, false, QString());
  const QString list = buildList(second).listText;
  EXPECT_EQ(body(list),
            QStringLiteral("$TapeOffset = 01:00:00:00\r10:00:00:00\t,\t10:00:01:00\t,\tHi\r\r"));
  EXPECT_FALSE(list.contains(QStringLiteral("// A TapeOffset")));
  EXPECT_EQ(listState.lines.output, readerOut);
  // reset at the end clears the shared list state.
  listState.reset();
}
