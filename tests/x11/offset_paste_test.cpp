// The middle button pastes the X selection into the tape-offset field: a
// selection with nothing to paste (empty, or only a picture) keeps the offset
// and beeps; one with a timecode brings it in. The selection is a clipboard
// the offscreen platform does not have.
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <functional>

#include "framework/events.h"
#include "x11_fixture.h"

namespace {

class OffsetPasteOnX : public X11Fixture {};

TEST_F(OffsetPasteOnX, TheMiddleButtonPastesOnlyATimecode) {
  app->start();
  MainWindow* main = mainWindow();
  ASSERT_TRUE(becomesActive(main));
  main->applyOffsetBox->click();
  QClipboard* clipboard = QApplication::clipboard();
  ASSERT_TRUE(clipboard->supportsSelection());

  const struct Row {
    const char* what;
    std::function<void()> select;
    const char* shown;  // the field after the paste
    int beeps;
  } rows[] = {
      {"nothing selected", [clipboard] { clipboard->clear(QClipboard::Selection); }, "01:02:03:04",
       1},
      {"a picture only",
       [clipboard] {
         auto* data = new QMimeData;
         QImage picture(8, 8, QImage::Format_RGB32);
         picture.fill(Qt::red);
         data->setImageData(picture);
         clipboard->setMimeData(data, QClipboard::Selection);
       },
       "01:02:03:04", 1},
      {"a timecode",
       [clipboard] { clipboard->setText(QStringLiteral("TC 00:00:05:00"), QClipboard::Selection); },
       "00:00:05:00", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    QLineEdit* field = main->offsetField;
    field->setFocus(Qt::OtherFocusReason);
    field->setText(QStringLiteral("01:02:03:04"));
    field->selectAll();
    row.select();
    const int beeps = count(Kind::Beep);
    const QPoint at = field->mapToGlobal(QPoint(field->width() / 2, field->height() / 2));
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
             QStringLiteral("click"), QStringLiteral("2")});
    if (row.beeps)
      ASSERT_TRUE(QTest::qWaitFor([&] { return count(Kind::Beep) == beeps + row.beeps; }));
    else
      ASSERT_TRUE(QTest::qWaitFor([&] { return field->text() != QLatin1String("01:02:03:04"); }));
    EXPECT_EQ(field->text(), QLatin1String(row.shown));
    EXPECT_EQ(count(Kind::Beep), beeps + row.beeps);
    fw::clearFocus();
    EXPECT_EQ(field->text(), QLatin1String(row.shown));
  }
  // The offset committed last is the one pasted.
  EXPECT_EQ(main->offsetFramesLabel->text(), QStringLiteral("= 125 Frames"));
  clipboard->clear(QClipboard::Selection);
}

}  // namespace
