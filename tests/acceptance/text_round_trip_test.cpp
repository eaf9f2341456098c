// Subtitle texts on the whole road, in every list encoding and separator
// layout: imported or dropped, converted, saved, and opened again; the texts
// come back character for character.
#include <QRadioButton>

#include "acceptance_fixture.h"
#include "engine/state/start_values.h"
#include "engine/text/encodings.h"
#include "support/first_difference.h"

namespace {

enum class Layout { Tab, Blank, None };
// Plain writes the list in its own encoding's bytes; Utf8Mark, Utf16BEMark and Utf16LEMark put a
// byte order mark before the text; Utf16LE is little-endian UTF-16 with no mark.
enum class Form { Plain, Utf8Mark, Utf16BEMark, Utf16LEMark, Utf16LE };
enum class Road { Import, Drop };

struct RoundTripCase {
  AcceptanceFixture::Encoding encoding;
  Form form;
  Layout layout;
  Road road;
};

// The tables are indexed by the enum values, so their order must follow the enums and
// AcceptanceFixture::Encoding; for example UTF16, Utf16LEMark, Tab, Import gives
// "Utf16LEWithMarkTabImport".
QString caseName(const RoundTripCase& c) {
  static const char* const encodings[] = {"MacRoman",  "Utf8",      "Utf16",
                                          "DosLatin1", "IsoLatin1", "WindowsLatin1"};
  static const char* const forms[] = {"", "WithMark", "BEWithMark", "LEWithMark", "LE"};
  static const char* const layouts[] = {"Tab", "Blank", "None"};
  return QString::fromLatin1(encodings[c.encoding]) + QString::fromLatin1(forms[int(c.form)]) +
         QString::fromLatin1(layouts[int(c.layout)]) +
         QString::fromLatin1(c.road == Road::Import ? "Import" : "Drop");
}

// Texts that stress the separators and the line kinds; a text the list's
// encoding cannot hold is left out for it.
QStringList candidateTexts(Layout layout) {
  QStringList t{
      QStringLiteral("Hello, world"),
      QStringLiteral("a\tb\t\tc"),
      QStringLiteral("trailing blanks  "),
      QStringLiteral("trailing tab\t"),
      QStringLiteral("// not a comment"),
      QStringLiteral("$ not a tag"),
      QStringLiteral("$TapeOffset = 01:00:00:00"),
      QStringLiteral("12, 13, 14"),
      QStringLiteral("Grüße, Ærø, ñ, ç, é"),
      QStringLiteral("Euro € and ‰ and “quotes” – dash"),
      QStringLiteral("Ω π ∞ ≠ fi"),
      QStringLiteral("control \x03\x04\x1b\x7f"),
      QStringLiteral("no-break\u00a0space and soft\u00adhyphen"),
      QStringLiteral("smile 😀 and 𝄞"),
      QStringLiteral("separators \u2028 and \u2029 and \ufdd0\ufdd1 and \u0085"),
      QStringLiteral("mark \ufeff inside"),
      QStringLiteral("x") + QString(12000, u'y') + QStringLiteral("z"),
      QString(),
  };
  // Texts with a leading blank or a leading tab are tried only in the Tab and Blank layouts, never
  // in None.
  if (layout != Layout::None) {
    t << QStringLiteral(" - leading blank") << QStringLiteral("  two leading")
      << QStringLiteral("\tleading tab");
  }
  return t;
}

// For n = 3 in the Blank layout this gives "10:00:03:00 , 10:00:03:10 , text"; in None it gives
// "10:00:03:00,10:00:03:10, text". A two-digit n keeps the seconds field valid.
QString subtitleLineIn(Layout layout, int n, const QString& text) {
  const QString in = QStringLiteral("10:00:%1:00").arg(n, 2, 10, QChar(u'0'));
  const QString out = QStringLiteral("10:00:%1:10").arg(n, 2, 10, QChar(u'0'));
  switch (layout) {
    case Layout::Tab:
      return in + QStringLiteral("\t,\t") + out + QStringLiteral("\t,\t") + text;
    case Layout::Blank:
      return in + QStringLiteral(" , ") + out + QStringLiteral(" , ") + text;
    case Layout::None:
      return in + u',' + out + QStringLiteral(", ") + text;
  }
  return {};
}

// Each UTF-16 code unit becomes two bytes, so a character outside the basic plane goes out as its
// surrogate pair. For example 'A' (0x0041) is 00 41 big-endian and 41 00 little-endian.
QByteArray utf16(const QString& text, bool bigEndian) {
  QByteArray b;
  for (QChar c : text) {
    const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
    b += bigEndian ? hi : lo;
    b += bigEndian ? lo : hi;
  }
  return b;
}

// Only Plain uses the list encoding. The marked and LE forms write Unicode bytes whatever encoding
// is chosen, which is how MacRoman with Utf8Mark and ISOLatin1 with Utf16LEMark are built.
QByteArray bytesFor(const QString& text, AcceptanceFixture::Encoding encoding, Form form) {
  switch (form) {
    case Form::Plain:
      return text::encodeText(text, static_cast<text::TextEncoding>(encoding));
    case Form::Utf8Mark:
      return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case Form::Utf16BEMark:
      return QByteArray("\xFE\xFF") + utf16(text, true);
    case Form::Utf16LEMark:
      return QByteArray("\xFF\xFE") + utf16(text, false);
    case Form::Utf16LE:
      return utf16(text, false);
  }
  return {};
}

// The 12 encoding and form pairs, times 3 layouts, times 2 roads, give 72 cases.
std::vector<RoundTripCase> roundTripCases() {
  using A = AcceptanceFixture;
  std::vector<RoundTripCase> cases;
  const std::pair<A::Encoding, Form> encodings[] = {
      {A::MacRoman, Form::Plain},    {A::UTF8, Form::Plain},
      {A::UTF8, Form::Utf8Mark},     {A::UTF16, Form::Plain},
      {A::UTF16, Form::Utf16BEMark}, {A::UTF16, Form::Utf16LEMark},
      {A::UTF16, Form::Utf16LE},     {A::DOSLatin1, Form::Plain},
      {A::ISOLatin1, Form::Plain},   {A::WindowsLatin1, Form::Plain},
      {A::MacRoman, Form::Utf8Mark}, {A::ISOLatin1, Form::Utf16LEMark},
  };
  for (const auto& [encoding, form] : encodings)
    for (Layout layout : {Layout::Tab, Layout::Blank, Layout::None})
      for (Road road : {Road::Import, Road::Drop}) cases.push_back({encoding, form, layout, road});
  return cases;
}

}  // namespace

class TextRoundTrip : public AcceptanceFixture,
                      public ::testing::WithParamInterface<RoundTripCase> {
 protected:
  // Import goes straight through importFile at 25 frames. Drop depends on the DropImportDialog
  // opening, which needs showImportSettings to be set before the drop; its popups are then
  // answered the same way.
  void bringIn(Road road, const QString& path, Encoding encoding) {
    if (road == Road::Import) {
      importFile(path, encoding, R25);
      return;
    }
    dropOnList(path);
    DropImportDialog* ask = DropImportDialog::ifOpen();
    ASSERT_NE(ask, nullptr);
    fw::selectRow(ask->encodingPopup, encoding);
    fw::selectRow(ask->sourceRatePopup, R25);
    ask->okButton->click();
  }
};

TEST_P(TextRoundTrip, SubtitleTextsComeBackCharacterForCharacter) {
  const RoundTripCase c = GetParam();
  // A marked form, or a UTF-8 or UTF-16 list, can carry every candidate. Other encodings keep only
  // the texts text::canEncode accepts.
  const bool unicode = c.form != Form::Plain || c.encoding == UTF8 || c.encoding == UTF16;
  QStringList texts;
  for (const QString& t : candidateTexts(c.layout))
    if (unicode || text::canEncode(t, static_cast<text::TextEncoding>(c.encoding))) texts << t;

  QStringList lines{QStringLiteral("// a comment"), QStringLiteral("$Tag = on")};
  for (int i = 0; i < texts.size(); ++i) lines << subtitleLineIn(c.layout, i, texts[i]);
  // The lines are joined with CRLF, so the last subtitle line has no line end after it.
  const QString list = lines.join(QStringLiteral("\r\n"));  // the last line without a line end
  const QString path = inFolder(QStringLiteral("liste.stl"));
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytesFor(list, c.encoding, c.form));
  }

  app->start();
  if (c.road == Road::Drop) state().settings.showImportSettings = true;
  bringIn(c.road, path, c.encoding);
  // The comment line and the tag line take indices 0 and 1, so the last index is one per text plus
  // 1, and text i is read back at index 2 + i.
  ASSERT_EQ(state().lastLineIndex, lines.size() - 1);
  for (int i = 0; i < texts.size(); ++i)
    EXPECT_EQ(firstDifference(state().lines.subtitleText.value(2 + i), texts[i]), QString())
        << "read " << i;

  // The separator is chosen to match the layout the list was written in.
  switch (c.layout) {
    case Layout::Tab:
      mainWindow()->tabSeparatorButton->click();
      break;
    case Layout::Blank:
      mainWindow()->spaceSeparatorButton->click();
      break;
    case Layout::None:
      mainWindow()->noSeparatorButton->click();
      break;
  }
  // The conversion goes to 50 frames, so the saved list must be opened again at R50.
  chooseTarget(R50);
  mainWindow()->convertButton->click();
  ASSERT_TRUE(ResultWindow::isOpen());
  const QString saved = inFolder(QStringLiteral("gerettet.stl"));
  saveResultAs(saved);
  ASSERT_FALSE(state().resultModified);

  // Opened again, in the encoding the list was saved for.
  dialogs().reset();
  // The settings' encoding is the one the result was saved in, and opening it again in that
  // encoding is what makes the comparison character for character.
  importFile(saved, static_cast<Encoding>(state().settings.encoding), R50);
  for (int i = 0; i < texts.size(); ++i) {
    // The saved list ends with one line end, which ends its last line.
    const qsizetype at = state().lines.subtitleText.size() - texts.size() + i;
    EXPECT_EQ(firstDifference(state().lines.subtitleText.value(at), texts[i]), QString())
        << "again " << i << ": " << texts[i].left(40).toStdString();
  }
}

// Each instance is named by caseName, so a failure names its encoding, form, layout and road.
INSTANTIATE_TEST_SUITE_P(Cases, TextRoundTrip, ::testing::ValuesIn(roundTripCases()),
                         [](const auto& info) { return caseName(info.param).toStdString(); });
