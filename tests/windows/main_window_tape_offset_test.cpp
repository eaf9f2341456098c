// The tape-offset controls of the main window through the real widgets: the
// key filter, what may enter the field, when an offset is committed, the
// default-button sequence, and subtracting an offset end to end.
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <functional>

#include "engine/state/offset_limit.h"
#include "engine/timecode/timecode.h"
#include "framework/controls.h"
#include "main_window_fixture.h"
#include "support/label_number_text.h"
#include "support/rate_of.h"
#include "support/test_seams.h"
#include "ui/text_constants.h"
#include "windows/main_window_offset.h"
#include "windows/new_list.h"
#include "windows/result_window.h"

namespace {

class MainWindowTapeOffset : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    w()->applyOffsetBox->click();  // the offset controls are enabled only while it is ticked
  }

  static QLineEdit* field() { return w()->offsetField; }
  static fw::MenuItem* paste() {
    return MainMenuBar::instance()
        ->child(QStringLiteral("EditMenu"))
        ->child(QStringLiteral("EditPaste"));
  }
  // Types into the focused offset field as the user does.
  static void type(const QString& text) {
    for (QChar c : text) QTest::keyClick(field(), c.toLatin1());
  }
  static void clickArrow(bool up) {
    QTest::mouseClick(w()->offsetArrows, Qt::LeftButton, Qt::NoModifier,
                      QPoint(6, up ? 3 : w()->offsetArrows->height() - 3));
  }
};

TEST_F(MainWindowTapeOffset, CheckBoxEnablesTheFourOffsetControls) {
  MainWindow* win = w();
  for (bool ticked : {true, false, true}) {
    if (win->applyOffsetBox->isChecked() != ticked) win->applyOffsetBox->click();
    EXPECT_EQ(win->offsetField->isEnabled(), ticked);
    EXPECT_EQ(win->offsetArrows->isEnabled(), ticked);
    EXPECT_EQ(win->offsetSignButton->isEnabled(), ticked);
    EXPECT_EQ(win->offsetRateLabel->isEnabled(), ticked);
    EXPECT_TRUE(win->offsetFramesLabel->isEnabled());
  }
}

TEST_F(MainWindowTapeOffset, KeyFilterByTheKeyOfTheEvent) {
  struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    const char* text;  // what the key types
  };
  struct Row {
    const char* what;
    QList<Key> keys;
    const char* expected;  // field text, starting from "12" with the cursor at the end
  };
  const Row rows[] = {
      {"digit", {{Qt::Key_3, Qt::NoModifier, "3"}}, "123"},
      {"keypad digit", {{Qt::Key_4, Qt::KeypadModifier, "4"}}, "124"},
      {"colon", {{Qt::Key_Colon, Qt::ShiftModifier, ":"}}, "12:"},
      {"semicolon", {{Qt::Key_Semicolon, Qt::NoModifier, ";"}}, "12;"},
      {"period", {{Qt::Key_Period, Qt::NoModifier, "."}}, "12."},
      {"keypad decimal point", {{Qt::Key_Period, Qt::KeypadModifier, "."}}, "12."},
      {"letter", {{Qt::Key_A, Qt::NoModifier, "a"}}, "12"},
      {"capital letter", {{Qt::Key_A, Qt::ShiftModifier, "A"}}, "12"},
      {"blank", {{Qt::Key_Space, Qt::NoModifier, " "}}, "12"},
      {"minus", {{Qt::Key_Minus, Qt::NoModifier, "-"}}, "12"},
      {"keypad plus", {{Qt::Key_Plus, Qt::KeypadModifier, "+"}}, "12"},
      {"comma", {{Qt::Key_Comma, Qt::NoModifier, ","}}, "12"},
      {"backspace", {{Qt::Key_Backspace, Qt::NoModifier, ""}}, "1"},
      {"left arrow, then a digit",
       {{Qt::Key_Left, Qt::NoModifier, ""}, {Qt::Key_9, Qt::NoModifier, "9"}},
       "192"},
      {"left arrow, then delete",
       {{Qt::Key_Left, Qt::NoModifier, ""}, {Qt::Key_Delete, Qt::NoModifier, ""}},
       "1"},
      {"home, then a digit",
       {{Qt::Key_Home, Qt::NoModifier, ""}, {Qt::Key_9, Qt::NoModifier, "9"}},
       "912"},
      {"home, end, then a digit",
       {{Qt::Key_Home, Qt::NoModifier, ""},
        {Qt::Key_End, Qt::NoModifier, ""},
        {Qt::Key_9, Qt::NoModifier, "9"}},
       "129"},
      {"shift-home, then a digit",
       {{Qt::Key_Home, Qt::ShiftModifier, ""}, {Qt::Key_9, Qt::NoModifier, "9"}},
       "9"},
      {"shift-left, then delete",
       {{Qt::Key_Left, Qt::ShiftModifier, ""}, {Qt::Key_Delete, Qt::NoModifier, ""}},
       "1"},
      {"select all, then a digit",
       {{Qt::Key_A, Qt::ControlModifier, "\x01"}, {Qt::Key_9, Qt::NoModifier, "9"}},
       "9"},
      {"escape", {{Qt::Key_Escape, Qt::NoModifier, "\x1b"}}, "12"},
      {"a letter while an arrow key is held", {{Qt::Key_X, Qt::NoModifier, "x"}}, "12"},
      {"paste shortcut", {{Qt::Key_V, Qt::ControlModifier, "\x16"}}, "1299"},
  };
  QApplication::clipboard()->setText(QStringLiteral("99"));
  focus(field());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    field()->setText(QStringLiteral("12"));
    field()->end(false);
    const bool arrowHeld = QString::fromLatin1(row.what).contains("held");
    if (arrowHeld) QTest::keyPress(field(), Qt::Key_Right);
    for (const Key& k : row.keys) {
      QKeyEvent press(QEvent::KeyPress, k.key, k.mods, QString::fromLatin1(k.text));
      QApplication::sendEvent(field(), &press);
      QKeyEvent release(QEvent::KeyRelease, k.key, k.mods, QString::fromLatin1(k.text));
      QApplication::sendEvent(field(), &release);
    }
    if (arrowHeld) QTest::keyRelease(field(), Qt::Key_Right);
    EXPECT_EQ(field()->text(), QLatin1String(row.expected));
    EXPECT_EQ(state().offset.committedText, QString()) << "nothing committed";
  }
}

TEST_F(MainWindowTapeOffset, EditingKeysAndPasteThroughTheMenuBarsKeys) {
  // As the user types them, with the menus' shortcuts in place: Paste is
  // hidden while the field has the focus, so Ctrl+V is the field's own and
  // goes through the same filter as the context menu's Paste.
  focus(field());
  field()->setText(QStringLiteral("5"));
  field()->end(false);
  QTest::keyClick(field(), Qt::Key_Home);
  QTest::keyClick(field(), Qt::Key_7);
  EXPECT_EQ(field()->text(), QStringLiteral("75"));

  const QString pasted = QStringLiteral("ab 01:00 x");
  QApplication::clipboard()->setText(pasted);
  field()->setText(QStringLiteral("12"));
  field()->end(false);
  field()->paste();  // the context menu's Paste
  const QString byMenu = field()->text();
  EXPECT_EQ(byMenu, QStringLiteral("1201:00"));
  field()->setText(QStringLiteral("12"));
  field()->end(false);
  QTest::keyClick(field(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(field()->text(), byMenu);
  EXPECT_EQ(state().offset.committedText, QString()) << "nothing committed";
}

TEST_F(MainWindowTapeOffset, OnlyTimecodeCharactersEnterTheField) {
  focus(field());
  // Paste: the other characters are taken out.
  QApplication::clipboard()->setText(QStringLiteral("ab 12:3"));
  field()->selectAll();
  field()->paste();
  EXPECT_EQ(field()->text(), QStringLiteral("12:3"));
  // An input method's text likewise.
  QInputMethodEvent composed;
  composed.setCommitString(QStringLiteral("x 4"));
  QApplication::sendEvent(field(), &composed);
  EXPECT_EQ(field()->text(), QStringLiteral("12:34"));
  QInputMethodEvent marks;
  marks.setCommitString(QStringLiteral(";"));
  QApplication::sendEvent(field(), &marks);
  EXPECT_EQ(field()->text(), QStringLiteral("12:34;"));
  // At most eleven characters.
  field()->clear();
  type(QStringLiteral("1234567890123"));
  EXPECT_EQ(field()->text(), QStringLiteral("12345678901"));
  field()->selectAll();
  QApplication::clipboard()->setText(QStringLiteral("00:00:00:00:00"));
  field()->paste();
  EXPECT_EQ(field()->text(), QStringLiteral("12345678901"));
}

TEST_F(MainWindowTapeOffset, APasteTakesTheTimecodeItHoldsOrBeeps) {
  struct Row {
    const char* pasted;
    const char* before;  // the field's text
    int cursor;          // where the paste goes; -1: over the whole text, selected
    const char* shown;   // the field after the paste
    const char* committed;
    bool beeps;
  };
  const Row rows[] = {
      // The timecode, without the marks and letters of the words beside it.
      {" TC: 01:02:03:04 xyz", "00:00:00:00", -1, "01:02:03:04", "01:02:03:04", false},
      {"TC:01:02:03:04", "00:00:00:00", -1, "01:02:03:04", "01:02:03:04", false},
      {"offset 01:00:00:00", "00:00:00:00", -1, "01:00:00:00", "01:00:00:00", false},
      {"TC 10:00:00;00 (EBU)", "5", -1, "10:00:00;00", "10:00:00:00", false},
      {"Take2: 00:00:05:00.", "", 0, "00:00:05:00", "00:00:05:00", false},
      {"00:00:12:00\n", "", 0, "00:00:12:00", "00:00:12:00", false},
      {"1.02", "", 0, "1.02", "00:00:01:02", false},
      {"12345621", "", 0, "12345621", "12:34:56:21", false},
      // A timecode with field marks wins over a lone number beside it; a lone
      // number is taken only when it is the paste's one candidate.
      {"Reel 2 01:00:00:00", "00:00:00:00", -1, "01:00:00:00", "01:00:00:00", false},
      {"Szene 12 bei 00:10:20:05 ok", "00:00:00:00", -1, "00:10:20:05", "00:10:20:05", false},
      {"1 00:00:05:00 Hallo Welt", "00:00:00:00", -1, "00:00:05:00", "00:00:05:00", false},
      {"Reel 2", "", 0, "2", "00:00:00:02", false},
      // Beside the field's text while it fits there, else in its place.
      {" 12:00", "00:00:", 6, "00:00:12:00", "00:00:12:00", false},
      {"01:02:03:04", "00:00:00:00", 11, "01:02:03:04", "01:02:03:04", false},
      {"12", "00:00:00:00", 3, "12", "00:00:00:12", false},
      // Nothing that reads as a timecode: nothing changes, with a beep.
      {"01:02:03:04:05:06", "00:00:12:00", -1, "00:00:12:00", "00:00:12:00", true},
      {"123456789012", "00:00:12:00", -1, "00:00:12:00", "00:00:12:00", true},
      {"Tape-Offset", "00:00:12:00", -1, "00:00:12:00", "00:00:12:00", true},
      {"x1y2z3", "7", -1, "7", "00:00:00:07", true},
      {" ", "7", 1, "7", "00:00:00:07", true},
      // More than one candidate of the same kind: which one was meant cannot
      // be told.
      {"01:00:00:00 bis 01:00:10:00", "00:00:12:00", -1, "00:00:12:00", "00:00:12:00", true},
      {"Reel 2 Take 3", "00:00:12:00", -1, "00:00:12:00", "00:00:12:00", true},
      // A run with marks that is no timecode still is no place for the lone
      // number beside it.
      {"Reel 2 01:02:03:04:05:06", "00:00:12:00", -1, "00:00:12:00", "00:00:12:00", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.pasted);
    focus(field());
    field()->setText(QLatin1String(row.before));
    if (row.cursor < 0)
      field()->selectAll();
    else
      field()->setCursorPosition(row.cursor);
    const qsizetype beeps = dialogs.requests(fw::DialogRequest::Kind::Beep).size();
    QApplication::clipboard()->setText(QLatin1String(row.pasted));
    field()->paste();
    EXPECT_EQ(field()->text(), QLatin1String(row.shown));
    EXPECT_EQ(dialogs.requests(fw::DialogRequest::Kind::Beep).size() - beeps, row.beeps ? 1 : 0);
    fw::clearFocus();
    EXPECT_EQ(field()->text(), QLatin1String(row.committed));
  }
}

// A paste with nothing in it, an empty clipboard or one holding only a
// picture, changes nothing and beeps, whichever way it comes: the offset
// typed before stays and is committed as it stood.
TEST_F(MainWindowTapeOffset, APasteWithNothingToPasteKeepsTheOffsetAndBeeps) {
  QClipboard* clipboard = QApplication::clipboard();
  const struct Clip {
    const char* what;
    std::function<void(QClipboard::Mode)> fill;
  } clips[] = {
      {"empty clipboard", [clipboard](QClipboard::Mode mode) { clipboard->clear(mode); }},
      {"a picture only",
       [clipboard](QClipboard::Mode mode) {
         auto* data = new QMimeData;
         QImage picture(8, 8, QImage::Format_RGB32);
         picture.fill(Qt::red);
         data->setImageData(picture);
         clipboard->setMimeData(data, mode);
       }},
  };
  const struct Road {
    const char* what;
    QClipboard::Mode mode;  // where the paste takes its text from
    bool beeps;             // false: the road offers no paste of nothing
    std::function<void()> paste;
  } roads[] = {
      {"Ctrl+V", QClipboard::Clipboard, true,
       [] { QTest::keyClick(field(), Qt::Key_V, Qt::ControlModifier); }},
      {"Shift+Insert", QClipboard::Clipboard, true,
       [] { QTest::keyClick(field(), Qt::Key_Insert, Qt::ShiftModifier); }},
      {"the context menu's Paste", QClipboard::Clipboard, false,
       [] {
         const QPoint at(5, 5);
         QContextMenuEvent event(QContextMenuEvent::Mouse, at, field()->mapToGlobal(at));
         QApplication::sendEvent(field(), &event);
         auto* menu = field()->findChild<QMenu*>();
         ASSERT_NE(menu, nullptr) << "no context menu";
         QAction* pasteAction = nullptr;
         for (QAction* action : menu->actions())
           if (action->text().remove(u'&').startsWith(QLatin1String("Paste"))) pasteAction = action;
         ASSERT_NE(pasteAction, nullptr) << "no Paste in the context menu";
         // Offered only while there is text to paste.
         EXPECT_FALSE(pasteAction->isEnabled());
         pasteAction->trigger();
         menu->close();
       }},
      {"Edit > Paste", QClipboard::Clipboard, true, [] { TestSeams::choose(*paste()); }},
      {"the middle button", QClipboard::Selection, true,
       [] { QTest::mouseClick(field(), Qt::MiddleButton, Qt::NoModifier, QPoint(5, 5)); }},
  };
  for (const Road& road : roads) {
    // The selection is a road of window systems that have one (the X11 tests
    // take it there).
    if (road.mode == QClipboard::Selection && !clipboard->supportsSelection()) continue;
    for (const Clip& clip : clips) {
      SCOPED_TRACE(std::string(road.what) + ", " + clip.what);
      focus(field());
      field()->setText(QStringLiteral("01:02:03:04"));
      field()->selectAll();
      clip.fill(road.mode);
      const qsizetype beeps = dialogs.requests(fw::DialogRequest::Kind::Beep).size();
      road.paste();
      EXPECT_EQ(field()->text(), QStringLiteral("01:02:03:04"));
      EXPECT_EQ(dialogs.requests(fw::DialogRequest::Kind::Beep).size() - beeps, road.beeps ? 1 : 0);
      fw::clearFocus();
      EXPECT_EQ(field()->text(), QStringLiteral("01:02:03:04"));
      EXPECT_EQ(w()->offsetFramesLabel->text(), QStringLiteral("= 93079 Frames"));
      EXPECT_EQ(state().offset.storedFrames, 93079u);
    }
  }
  clipboard->clear();
}

TEST_F(MainWindowTapeOffset, ReturnCommitsAndTheNextReturnConverts) {
  MainWindow* win = w();
  loadList(QStringLiteral("10:00:00:00,10:00:02:00, Hallo"));
  QSignalSpy dummy(win->spareDefaultButton, &QPushButton::clicked);
  QSignalSpy convert(win->convertButton, &QPushButton::clicked);
  focus(field());
  // While the field has the focus nothing is the default button of the two.
  EXPECT_NE(TestSeams::defaultButton(*win), win->convertButton);
  EXPECT_NE(TestSeams::defaultButton(*win), win->spareDefaultButton);
  field()->clear();
  type(QStringLiteral("1000"));
  QTest::keyClick(field(), Qt::Key_Return);
  EXPECT_EQ(field()->text(), QStringLiteral("00:00:10:00"));
  EXPECT_EQ(win->offsetFramesLabel->text(), QStringLiteral("= 250 Frames"));
  EXPECT_EQ(state().offset.storedFrames, 250u);
  EXPECT_FALSE(field()->hasFocus());
  // The committing Return reached the default button, spareDefaultButton, which starts
  // nothing and hands the default on.
  EXPECT_EQ(dummy.count(), 1);
  EXPECT_EQ(convert.count(), 0);
  EXPECT_EQ(TestSeams::defaultButton(*win), win->convertButton);
  QTest::keyClick(win, Qt::Key_Return);
  EXPECT_EQ(convert.count(), 1);
  ASSERT_EQ(state().lines.resultInText.size(), 1);
  EXPECT_EQ(state().lines.resultInText[0], QStringLiteral("10:00:10:00"));
}

TEST_F(MainWindowTapeOffset, KeypadEnterCommitsToo) {
  focus(field());
  field()->setText(QStringLiteral("1.02"));
  QTest::keyClick(field(), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(field()->text(), QStringLiteral("00:00:01:02"));
  EXPECT_EQ(state().offset.storedFrames, 27u);
}

TEST_F(MainWindowTapeOffset, FocusHidesPasteAndLosingItCommitsAndShowsPasteAgain) {
  MainWindow* win = w();
  ASSERT_TRUE(paste()->isVisible());
  focus(field());
  EXPECT_FALSE(paste()->isVisible());
  field()->setText(QStringLiteral("2:00"));
  fw::clearFocus();
  EXPECT_TRUE(paste()->isVisible());
  EXPECT_EQ(field()->text(), QStringLiteral("00:00:02:00"));
  EXPECT_EQ(state().offset.storedFrames, 50u);
  EXPECT_EQ(TestSeams::defaultButton(*win), win->spareDefaultButton);
  // Pressing spareDefaultButton only hands the default to convertButton.
  win->spareDefaultButton->click();
  EXPECT_EQ(TestSeams::defaultButton(*win), win->convertButton);
  // Tab leaves the field the same way.
  focus(field());
  field()->setText(QStringLiteral("3:00"));
  QTest::keyClick(field(), Qt::Key_Tab);
  EXPECT_EQ(field()->text(), QStringLiteral("00:00:03:00"));
  EXPECT_TRUE(paste()->isVisible());
}

TEST_F(MainWindowTapeOffset, PointingAtACommandCommitsTheTypedOffset) {
  MainWindow* win = w();
  for (QWidget* target :
       {static_cast<QWidget*>(win->convertButton), static_cast<QWidget*>(win->offsetArrows),
        static_cast<QWidget*>(win->offsetSignButton)}) {
    SCOPED_TRACE(target->objectName().toStdString());
    focus(field());
    field()->setText(QStringLiteral("1:00"));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(target, &enter);
    EXPECT_EQ(field()->text(), QStringLiteral("00:00:01:00"));
    EXPECT_EQ(state().offset.storedFrames, 25u);
    state().offset.storedFrames = 0;
  }
}

TEST_F(MainWindowTapeOffset, ArrowsStepFromTheCommittedText) {
  focus(field());
  field()->setText(QStringLiteral("9:24"));
  clickArrow(true);  // the click commits the text first
  EXPECT_EQ(field()->text(), QStringLiteral("00:00:10:00"));
  EXPECT_EQ(w()->offsetFramesLabel->text(), QStringLiteral("= 250 frames"));
  clickArrow(false);
  clickArrow(false);
  EXPECT_EQ(field()->text(), QStringLiteral("00:00:09:23"));
  EXPECT_EQ(state().offset.storedFrames, 248u);
}

TEST_F(MainWindowTapeOffset, PlusMinusFlipsTheModeAndRederivesTheOffset) {
  MainWindow* win = w();
  field()->setText(QStringLiteral("00:00:10:00"));
  mainwindowoffset::commitOffsetField(state());
  ASSERT_EQ(state().offset.storedFrames, 250u);
  win->offsetSignButton->click();
  EXPECT_FALSE(state().settings.addOffset);
  EXPECT_EQ(win->offsetSignButton->text(), QStringLiteral("-"));
  EXPECT_EQ(win->applyOffsetBox->text(), WindowTexts::subtractOffsetCaption());
  EXPECT_EQ(state().offset.storedFrames, 2159999u - 250u + 1u);
  EXPECT_EQ(win->offsetFramesLabel->text(), QStringLiteral("= -250 Frames"));
  EXPECT_EQ(win->offsetFramesLabel->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  win->offsetSignButton->click();
  EXPECT_TRUE(state().settings.addOffset);
  EXPECT_EQ(win->offsetSignButton->text(), QStringLiteral("+"));
  EXPECT_EQ(win->applyOffsetBox->text(), WindowTexts::addOffsetCaption());
  EXPECT_EQ(state().offset.storedFrames, 250u);
  EXPECT_EQ(win->offsetFramesLabel->palette().color(QPalette::WindowText), QColor(0, 0, 0));

  // No offset reads the same in either mode, in the normal colour.
  for (bool add : {true, false, true}) {
    SCOPED_TRACE(add ? "adding" : "subtracting");
    if (state().settings.addOffset != add) win->offsetSignButton->click();
    field()->setText(QStringLiteral("00:00:00:00"));
    mainwindowoffset::commitOffsetField(state());
    EXPECT_EQ(win->offsetFramesLabel->text(), QStringLiteral("= 0 Frames"));
    EXPECT_EQ(win->offsetFramesLabel->palette().color(QPalette::WindowText), QColor(0, 0, 0));
  }
}

// A list at 25 with a subtitle at 10:00:00:00, the offset 00:00:10:00
// subtracted: every way of setting it converts to 09:59:50:00.
TEST_F(MainWindowTapeOffset, SubtractedOffsetEndToEnd) {
  struct Road {
    const char* what;
    std::function<void(MainWindow*)> set;
  };
  auto commitTyped = [](MainWindow* win, const char* text) {
    focus(win->offsetField);
    win->offsetField->clear();
    type(QLatin1String(text));
    QTest::keyClick(win->offsetField, Qt::Key_Return);
  };
  const Road roads[] = {
      {"typed in subtract mode",
       [&](MainWindow* win) {
         win->offsetSignButton->click();
         commitTyped(win, "00:00:10:00");
       }},
      {"typed, then switched to subtract",
       [&](MainWindow* win) {
         commitTyped(win, "10:00");
         win->offsetSignButton->click();
       }},
      {"typed and subtracted, box unticked and ticked again",
       [&](MainWindow* win) {
         win->offsetSignButton->click();
         commitTyped(win, "10:00");
         win->applyOffsetBox->click();
         win->applyOffsetBox->click();
       }},
      {"from a tag read before the box was ticked",
       [&](MainWindow* win) {
         win->offsetSignButton->click();
         win->applyOffsetBox->click();  // unticked
         win->offsetField->setText(QStringLiteral("00:00:10:00"));
         state().offset.storedFrames = 250;  // as the list reader stores a tag
         mainwindowoffset::tagRead(state());
         win->applyOffsetBox->click();
       }},
      {"stepped to 00:00:10:00",
       [&](MainWindow* win) {
         win->offsetSignButton->click();
         commitTyped(win, "00:00:09:23");
         clickArrow(true);
         clickArrow(true);
       }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    TestSeams::discardAllWindows();
    state().settings.addOffset = true;
    state().offset.storedFrames = 0;
    MainWindow* win = w();
    win->applyOffsetBox->click();
    loadList(QStringLiteral("// list\r10:00:00:00,10:00:02:00, Hallo"));
    road.set(win);
    EXPECT_TRUE(win->applyOffsetBox->isChecked());
    EXPECT_FALSE(state().settings.addOffset);
    EXPECT_EQ(win->offsetField->text(), QStringLiteral("00:00:10:00"));
    win->convertButton->click();
    ASSERT_EQ(state().lines.resultInText.size(), 2);
    EXPECT_EQ(state().lines.resultInText[1], QStringLiteral("09:59:50:00"));
    EXPECT_EQ(state().lines.resultOutText[1], QStringLiteral("09:59:52:00"));
  }
}

// At 23.98 the field always shows the offset that is applied: typed, stepped
// at both ends of the day, after the main window is reopened, and in the
// result list's header.
TEST_F(MainWindowTapeOffset, At2398FieldHeaderAndAppliedOffsetAgree) {
  state().settings.sourceRate = rateOf(23.98);
  liststate::setOffsetDayLimit(state());
  ASSERT_EQ(state().offset.dayLimit, 2071525u);  // the count of 23:59:59:23
  loadList(QStringLiteral("// list\r10:00:00:00,10:00:02:00, Hallo"), 23.98);
  const auto count2398 = [](const char* label) {
    return timecode::countOfLabel(support::labelNumberOfText(QLatin1String(label)),
                                  rates::FrameRate::Ntsc2398);
  };
  const auto commitTyped = [](const char* text) {
    focus(field());
    field()->clear();
    type(QLatin1String(text));
    QTest::keyClick(field(), Qt::Key_Return);
  };
  const auto expectShown = [&](const char* text) {
    EXPECT_EQ(field()->text(), QLatin1String(text));
    EXPECT_EQ(state().offset.storedFrames, count2398(text)) << text;
  };
  const auto convertTo = [](int row) {
    fw::selectRow(w()->targetRatePopup, row);
    w()->convertButton->click();
    return ResultWindow::instance(state())->listText();
  };

  commitTyped("01:00:00:00");
  expectShown("01:00:00:00");
  EXPECT_EQ(w()->offsetFramesLabel->text(), QStringLiteral("= 86313 Frames"));
  clickArrow(true);
  expectShown("01:00:00:01");
  EXPECT_EQ(w()->offsetFramesLabel->text(), QStringLiteral("= 86314 frames"));
  clickArrow(false);
  clickArrow(false);
  expectShown("00:59:59:23");

  // Converted to 23.98 the offset's label is added to the line's; to 24 its
  // count is, the count the field's label has.
  QString list = convertTo(0);
  EXPECT_TRUE(list.contains(QStringLiteral("A TapeOffset of 00:59:59:23 was added")))
      << list.toStdString();
  EXPECT_EQ(state().lines.resultInText[1], QStringLiteral("10:59:59:23"));
  EXPECT_EQ(state().lines.resultOutText[1], QStringLiteral("11:00:01:23"));
  expectShown("00:59:59:23");
  convertTo(1);
  EXPECT_EQ(state().lines.resultInCount[1], count2398("10:00:00:00") + count2398("00:59:59:23"));
  expectShown("00:59:59:23");

  // Reopened, the window shows the same offset, and it converts the same.
  state().resultModified = false;  // no result to save
  ASSERT_TRUE(closeMain());
  w()->showWindow();
  expectShown("00:59:59:23");
  w()->applyOffsetBox->click();
  list = convertTo(0);
  EXPECT_TRUE(list.contains(QStringLiteral("A TapeOffset of 00:59:59:23 was added")))
      << list.toStdString();
  EXPECT_EQ(state().lines.resultInText[1], QStringLiteral("10:59:59:23"));

  // The ends of the day.
  commitTyped("23:59:59:23");
  clickArrow(true);
  expectShown("23:59:59:23");
  EXPECT_EQ(state().offset.storedFrames, 2071525u);
  clickArrow(false);
  expectShown("23:59:59:22");
  commitTyped("00:00:00:00");
  clickArrow(false);
  expectShown("00:00:00:00");
  clickArrow(true);
  expectShown("00:00:00:01");

  // 00:00:41:23 shares its count with 00:00:42:00: the field keeps showing
  // the label typed, after a reopen too, and steps from it.
  commitTyped("00:00:41:23");
  state().resultModified = false;
  ASSERT_TRUE(closeMain());
  w()->showWindow();
  expectShown("00:00:41:23");
  w()->applyOffsetBox->click();
  clickArrow(true);
  expectShown("00:00:42:00");
  clickArrow(true);
  expectShown("00:00:42:01");

  // Subtracted, across midnight: 00:30:00:00 - 01:00:00:00 is 23:30:00:00.
  loadList(QStringLiteral("// list\r00:30:00:00,00:30:02:00, Hallo"), 23.98);
  w()->offsetSignButton->click();
  commitTyped("01:00:00:00");
  EXPECT_EQ(state().offset.storedFrames, 2071526u - 86313u);
  list = convertTo(0);
  EXPECT_TRUE(list.contains(QStringLiteral("A TapeOffset of 01:00:00:00 was subtracted")))
      << list.toStdString();
  EXPECT_EQ(state().lines.resultInText[1], QStringLiteral("23:30:00:00"));
  EXPECT_EQ(field()->text(), QStringLiteral("01:00:00:00"));
}

}  // namespace
