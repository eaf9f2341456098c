// A list opened, converted at its own rate and saved, again and again: each
// pass puts its header comment block in front of the list it opened and
// keeps every line and byte of that list; no pass adds an empty line.
#include <QRadioButton>

#include "acceptance_fixture.h"
#include "engine/state/start_values.h"
#include "engine/text/encodings.h"

namespace {

// How a subtitle line separates its fields: tab-comma-tab, blank-comma-blank, or a bare comma
// between the timecodes. The pass clicks the matching separator button before Convert.
enum class Layout { Tab, Blank, None };

struct LoopCase {
  AcceptanceFixture::Encoding encoding;
  Layout layout;
};

// Every encoding crossed with every layout, 6 × 3 = 18 cases, with the encoding in the outer loop.
std::vector<LoopCase> loopCases() {
  using A = AcceptanceFixture;
  std::vector<LoopCase> cases;
  for (A::Encoding e :
       {A::MacRoman, A::UTF8, A::UTF16, A::DOSLatin1, A::ISOLatin1, A::WindowsLatin1})
    for (Layout l : {Layout::Tab, Layout::Blank, Layout::None}) cases.push_back({e, l});
  return cases;
}

// Both tables are indexed by the enum values, so their order must follow the enumerators'. For
// example, WindowsLatin1 with Blank gives "WindowsLatin1Blank".
QString caseName(const LoopCase& c) {
  static const char* const encodings[] = {"MacRoman",  "Utf8",      "Utf16",
                                          "DosLatin1", "IsoLatin1", "WindowsLatin1"};
  static const char* const layouts[] = {"Tab", "Blank", "None"};
  return QString::fromLatin1(encodings[c.encoding]) + QString::fromLatin1(layouts[int(c.layout)]);
}

// With "10:00:03:00", "10:00:04:00" and "second": Blank gives "10:00:03:00 , 10:00:04:00 ,
// second", and None gives "10:00:03:00,10:00:04:00, second".
QString lineIn(Layout layout, const QString& in, const QString& out, const QString& text) {
  switch (layout) {
    case Layout::Tab:
      return in + QStringLiteral("\t,\t") + out + QStringLiteral("\t,\t") + text;
    case Layout::Blank:
      return in + QStringLiteral(" , ") + out + QStringLiteral(" , ") + text;
    case Layout::None:
      return in + u',' + out + QStringLiteral(", ") + text;
  }
  // Reached only for a value outside the three enumerators.
  return {};
}

// The bytes after a leading byte-order mark.
QByteArray withoutMark(const QByteArray& b) {
  // The UTF-8 mark takes three bytes and a UTF-16 mark two, in either byte order. Stripping it
  // leaves bytes that can be matched against the tail of the next save, which has its header in
  // front.
  if (b.startsWith("\xEF\xBB\xBF")) return b.mid(3);
  if (b.startsWith("\xFE\xFF") || b.startsWith("\xFF\xFE")) return b.mid(2);
  return b;
}

// Line ends as saved: a line feed, also as the low byte of a UTF-16 unit.
qsizetype lineEnds(const QString& text) { return text.count(u'\n'); }

}  // namespace

class OpenSaveLoop : public AcceptanceFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(OpenSaveLoop, KeepsTheLinesAndBytesOfTheListItOpened) {
  const LoopCase c = GetParam();
  // The empty line and the final line end check that no pass drops or adds a line. The letters
  // outside ASCII check that every encoding round-trips them.
  const QStringList lines{
      QStringLiteral("// a list ending with a line end"),
      QStringLiteral("$TapeOffset = 00:00:00:00"),
      lineIn(c.layout, QStringLiteral("10:00:01:00"), QStringLiteral("10:00:02:10"),
             QStringLiteral("Grüße, café")),
      QString(),
      lineIn(c.layout, QStringLiteral("10:00:03:00"), QStringLiteral("10:00:04:00"),
             QStringLiteral("second")),
  };
  QString path = inFolder(QStringLiteral("pass0.stl"));
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The fixture's encoding is cast to the engine's, so the two enumerations must have the same
    // values.
    file.write(
        text::encodeText(lines.join(u'\n') + u'\n', static_cast<text::TextEncoding>(c.encoding)));
  }

  app->start();
  // -1 means the header size is not known yet; the first pass records it and later passes must
  // match it.
  qsizetype headerLines = -1;
  QString before = text::decodeText(bytesOf(path), static_cast<text::TextEncoding>(c.encoding));
  for (int pass = 1; pass <= 5; ++pass) {
    dialogs().reset();
    // From pass 2 on, this opens the file the previous pass saved (path is moved on at the end of
    // the loop).
    importFile(path, c.encoding, R25);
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
    // The target rate equals the source rate, so the timecodes come back unchanged.
    chooseTarget(R25);
    mainWindow()->convertButton->click();
    ASSERT_TRUE(ResultWindow::isOpen()) << "pass " << pass;
    const QString saved = inFolder(QStringLiteral("pass%1.stl").arg(pass));
    saveResultAs(saved);
    ASSERT_FALSE(state().resultModified) << "pass " << pass;

    const QByteArray previousBytes = withoutMark(bytesOf(path));
    const QByteArray savedBytes = bytesOf(saved);
    // From the first save on, the list is in the encoding it is saved in.
    if (pass > 1) {
      EXPECT_TRUE(savedBytes.endsWith(previousBytes)) << "pass " << pass << " changed the list";
    }
    const QString after = text::decodeText(savedBytes, static_cast<text::TextEncoding>(c.encoding));
    EXPECT_TRUE(after.endsWith(before)) << "pass " << pass;
    EXPECT_TRUE(after.endsWith(u'\n') && !after.endsWith(QStringLiteral("\n\n")))
        << "pass " << pass << " does not end with one line end";
    // The lines this pass added are its header. If pass 1 adds N line feeds, every later pass must
    // add exactly N, so no pass may add an empty line.
    const qsizetype added = lineEnds(after) - lineEnds(before);
    if (headerLines < 0) headerLines = added;
    EXPECT_EQ(added, headerLines) << "pass " << pass << " added lines beyond its header";
    before = after;
    path = saved;
  }
  // Each pass must have written at least one header line.
  EXPECT_GT(headerLines, 0);
}

// Each case is named after its encoding and layout, for example "Utf8Tab".
INSTANTIATE_TEST_SUITE_P(Lists, OpenSaveLoop, ::testing::ValuesIn(loopCases()),
                         [](const auto& info) { return caseName(info.param).toStdString(); });
