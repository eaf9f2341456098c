// Every character of a subtitle goes through the program unchanged: the main
// window's list, Convert, the result window and Save As.
#include <QStringDecoder>

#include "acceptance_fixture.h"
#include "support/first_difference.h"

class ListCharacters : public AcceptanceFixture {};

TEST_F(ListCharacters, EveryCharacterTheReaderKeepsComesBackInTheSavedList) {
  // Every character of the Basic Multilingual Plane but the surrogates, the
  // line ends and the characters 0, 1 and 2 (which the reader deletes), in
  // subtitle texts of 4096 characters (so the fields show every line whole),
  // each after a letter so that no leading blank is taken for a separator.
  const QString timecodes = QStringLiteral("10:00:00:00\t,\t10:00:02:00\t,\tX");
  QStringList subtitles{timecodes};
  for (char32_t u = 3; u <= 0xFFFF; ++u) {
    if (u == u'\r' || u == u'\n' || (u >= 0xD800 && u <= 0xDFFF)) continue;
    if (subtitles.last().size() == timecodes.size() + 4096) subtitles << timecodes;
    subtitles.last() += QChar(char16_t(u));
  }
  const QString list =
      QStringLiteral("// every character\n") + subtitles.join(u'\n') + QStringLiteral("\n");
  const QString path = inFolder(QStringLiteral("zeichen.stl"));
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(list.toUtf8());
  }

  app->start();
  importFile(path, UTF8, R25);
  QString shown = list;
  shown.replace(u'\n', u'\r');
  EXPECT_EQ(firstDifference(mainWindow()->listText(), shown), QString());

  chooseTarget(R50);
  mainWindow()->convertButton->click();
  ASSERT_TRUE(ResultWindow::isOpen());
  ASSERT_FALSE(ResultWindow::ifOpen()->listField->isReadOnly());  // every line shown whole
  // Six header lines (no offset applied) and the lines of the list, each
  // with its line end: no character ended a line.
  const QString result = ResultWindow::ifOpen()->listText();
  EXPECT_EQ(result.count(u'\r'), 6 + 1 + subtitles.size());
  EXPECT_TRUE(result.endsWith(QStringLiteral("\r// every character\r") + subtitles.join(u'\r') +
                              QStringLiteral("\r")));

  const QString saved = inFolder(QStringLiteral("gerettet.stl"));
  saveResultAs(saved);
  QByteArray bytes = bytesOf(saved);
  ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  bytes.remove(0, 3);
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8.decode(bytes);
  EXPECT_FALSE(utf8.hasError());
  const QStringList lines = text.split(u'\n');
  ASSERT_EQ(lines.size(), 6 + 1 + subtitles.size() + 1);  // the last line end splits off ""
  EXPECT_EQ(lines[6], QStringLiteral("// every character"));
  for (qsizetype i = 0; i < subtitles.size(); ++i)
    EXPECT_EQ(firstDifference(lines[7 + i], subtitles[i]), QString()) << "subtitle " << i;
  EXPECT_EQ(lines.last(), QString());
}
