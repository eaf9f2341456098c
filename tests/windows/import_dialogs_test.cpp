// The three import-settings dialogs: their controls, rows and presets, the
// check box, and what OK and Cancel store and do next.
#include "windows/import_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <bit>
#include <cstdint>
#include <functional>
#include <vector>

#include "framework/controls.h"
#include "support/rate_of.h"
#include "support/test_seams.h"
#include "windows/import_fixture.h"
#include "windows/main_window_offset.h"
#include "windows/progress_window.h"

namespace {

// One dialog class seen through its control names.
struct Dialog {
  // Printed in SCOPED_TRACE and compared to pick per-dialog behaviour.
  const char* name;
  std::function<fw::Window*(ListState&)> open;  // names the implicit instance
  std::function<bool()> isOpen;
  // Object names looked up with fw::Window::control; across the three dialogs only the OK button's
  // name differs.
  QString encoding, format, rate, ok, cancel, box;
};

// Built once and kept for the whole run; entries 0 and 1 must stay the import and drop dialogs,
// which share a layout.
const std::vector<Dialog>& allDialogs() {
  static const std::vector<Dialog> dialogs = {
      {"ImportDialog", [](ListState& state) { return ImportDialog::instance(state); },
       [] { return ImportDialog::isOpen(); }, QStringLiteral("encodingPopup"),
       QStringLiteral("formatPopup"), QStringLiteral("sourceRatePopup"),
       QStringLiteral("importButton"), QStringLiteral("cancelButton"),
       QStringLiteral("showAlwaysBox")},
      {"DropImportDialog", [](ListState& state) { return DropImportDialog::instance(state); },
       [] { return DropImportDialog::isOpen(); }, QStringLiteral("encodingPopup"),
       QStringLiteral("formatPopup"), QStringLiteral("sourceRatePopup"), QStringLiteral("okButton"),
       QStringLiteral("cancelButton"), QStringLiteral("showAlwaysBox")},
      {"ImportSettings", [](ListState& state) { return ImportSettings::instance(state); },
       [] { return ImportSettings::isOpen(); }, QStringLiteral("encodingPopup"),
       QStringLiteral("formatPopup"), QStringLiteral("sourceRatePopup"), QStringLiteral("okButton"),
       QStringLiteral("cancelButton"), QStringLiteral("showAlwaysBox")},
  };
  return dialogs;
}

class ImportDialogs : public ImportFixture {
 protected:
  template <class T = QWidget>
  static T* find(fw::Window* window, const QString& name) {
    T* control = window->control<T>(name);
    // A non-fatal failure that prints the name; the control returned may still be null.
    EXPECT_NE(control, nullptr) << name.toStdString();
    return control;
  }
  static QComboBox* popup(fw::Window* window, const QString& name) {
    return find<QComboBox>(window, name);
  }
};

// One expected control: object name, exact class name, rectangle from fw::place and, for labels
// and buttons, their text.
struct Row {
  const char* name;
  const char* cls;
  int left, top, width, height;
  const char* text;  // after the dialog opened
};

// Checks each row, then checks that the listed controls were created in table order.
void expectLayout(fw::Window* window, const std::vector<Row>& rows) {
  QStringList order;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QWidget* control = window->control<QWidget>(QString::fromLatin1(row.name));
    ASSERT_NE(control, nullptr);
    // Compares the exact class name, so a subclass does not pass for QComboBox or QPushButton.
    EXPECT_STREQ(control->metaObject()->className(), row.cls);
    EXPECT_EQ(fw::place(control), QRect(row.left, row.top, row.width, row.height));
    if (auto* label = qobject_cast<QLabel*>(control)) {
      EXPECT_EQ(label->text(), QString::fromUtf8(row.text));
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      EXPECT_EQ(button->text(), QString::fromUtf8(row.text));
    }
    // Every listed control starts enabled.
    EXPECT_TRUE(control->isEnabled());
    order << QString::fromLatin1(row.name);
  }
  // Created in the order of the table.
  QStringList created;
  // Collects the table's names in the order findChildren returns them, which must equal the table
  // order; other children are skipped.
  for (QWidget* w : window->content()->findChildren<QWidget*>())
    if (order.contains(w->objectName())) created << w->objectName();
  EXPECT_EQ(created, order);
}

void expectDialogWindow(fw::Window* window, QSize size, const QString& title) {
  EXPECT_EQ(window->contentSize(), size);
  EXPECT_EQ(window->size(), size);         // no menu bar
  EXPECT_EQ(window->minimumSize(), size);  // not resizable
  EXPECT_EQ(window->maximumSize(), size);
  EXPECT_EQ(TestSeams::frameType(*window), fw::FrameType::MovableModal);
  // Application modal: while the dialog is open, the other windows take no input.
  EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(window->title(), title);
}

TEST_F(ImportDialogs, ImportDialogAndTheDropDialogShareOneDesign) {
  // Only the first two entries; ImportSettings has its own size and layout, checked in its own
  // test.
  for (const Dialog& d : {allDialogs()[0], allDialogs()[1]}) {
    SCOPED_TRACE(d.name);
    fw::Window* window = d.open(state());
    expectDialogWindow(window, QSize(360, 276), QStringLiteral("Import Settings"));
    // Latin-1 copies of the names, so the const char pointers placed in the rows stay valid until
    // expectLayout returns.
    const QByteArray ok = d.ok.toLatin1(), cancel = d.cancel.toLatin1(),
                     encoding = d.encoding.toLatin1(), format = d.format.toLatin1(),
                     rate = d.rate.toLatin1();
    // The table is in creation order, not screen order; the tab order differs and is checked
    // separately.
    expectLayout(window, {{encoding.constData(), "QComboBox", 110, 138, 230, 20, ""},
                          {"encodingLabel", "QLabel", 20, 138, 80, 20, "Encoding:"},
                          {"formatLabel", "QLabel", 20, 76, 80, 20, "Format:"},
                          {format.constData(), "QComboBox", 110, 76, 160, 20, ""},
                          {"sourceRateLabel", "QLabel", 20, 106, 80, 20, "Frame-Rate:"},
                          {rate.constData(), "QComboBox", 110, 106, 230, 20, ""},
                          {"settingsDivider", "fw::Separator", 20, 170, 320, 16, ""},
                          {"buttonsDivider", "fw::Separator", 20, 208, 320, 16, ""},
                          {ok.constData(), "QPushButton", 238, 236, 102, 20, "Import..."},
                          {cancel.constData(), "QPushButton", 20, 236, 100, 20, "Cancel"},
                          {"promptLabel", "QLabel", 20, 14, 320, 35,
                           "Select the settings of the list to import."},
                          {"promptDivider", "fw::Separator", 20, 49, 320, 16, ""},
                          {"showAlwaysBox", "QCheckBox", 20, 188, 250, 20, "Show allways"}});
    // OK is the default button, which ReturnPressesOk relies on.
    EXPECT_EQ(TestSeams::defaultButton(*window), find<QPushButton>(window, d.ok));
    EXPECT_EQ(find<QCheckBox>(window, d.box)->font().pixelSize(), 10);
    window->closeWindow();
  }
}

TEST_F(ImportDialogs, TabGoesTopToBottomAndLeftToRightTheButtonsLast) {
  for (const Dialog& d : allDialogs()) {
    SCOPED_TRACE(d.name);
    fw::Window* window = d.open(state());
    // The walk starts at the format popup, the first control of the expected order.
    QWidget* start = window->control(d.format);
    ASSERT_NE(start, nullptr);
    QStringList chain;
    QWidget* c = start;
    do {
      // Keeps only controls that take Tab focus and sit inside the content area.
      if (c->focusPolicy() & Qt::TabFocus && window->content()->isAncestorOf(c))
        chain << c->objectName();
      c = c->nextInFocusChain();
    } while (c != start && chain.size() < 20);
    // Format, rate and encoding follow their rows from top to bottom, then the check box, then
    // Cancel before OK as they sit from left to right.
    EXPECT_EQ(chain, (QStringList{d.format, d.rate, d.encoding, d.box, d.cancel, d.ok}));
    window->closeWindow();
  }
}

TEST_F(ImportDialogs, ImportSettingsHoldsItsPopupsInAGroupBox) {
  fw::Window* window = ImportSettings::instance(state());
  expectDialogWindow(window, QSize(374, 290), QStringLiteral("Import Settings"));
  // The same controls as the other dialogs plus the group box, in other places, with OK captioned
  // OK rather than Import....
  expectLayout(window, {{"settingsGroup", "QGroupBox", 20, 46, 334, 124, ""},
                        {"encodingPopup", "QComboBox", 107, 129, 160, 20, ""},
                        {"encodingLabel", "QLabel", 31, 129, 66, 20, "Encoding:"},
                        {"formatLabel", "QLabel", 31, 67, 66, 20, "Format:"},
                        {"formatPopup", "QComboBox", 107, 67, 160, 20, ""},
                        {"sourceRateLabel", "QLabel", 31, 97, 66, 20, "Frame-Rate:"},
                        {"sourceRatePopup", "QComboBox", 107, 97, 230, 20, ""},
                        {"okButton", "QPushButton", 252, 250, 102, 20, "OK"},
                        {"cancelButton", "QPushButton", 20, 250, 100, 20, "Cancel"},
                        {"promptLabel", "QLabel", 20, 14, 334, 20,
                         "Choose the settings of the list to import."},
                        {"showAlwaysBox", "QCheckBox", 20, 202, 334, 20, "Show allways"},
                        {"settingsDivider", "fw::Separator", 20, 184, 334, 16, ""},
                        {"buttonsDivider", "fw::Separator", 20, 222, 334, 16, ""}});
  auto* group = find<QGroupBox>(window, QStringLiteral("settingsGroup"));
  // The three popups and their labels are children of the group box.
  for (const char* member : {"encodingPopup", "encodingLabel", "formatLabel", "formatPopup",
                             "sourceRateLabel", "sourceRatePopup"})
    EXPECT_EQ(find(window, QString::fromLatin1(member))->parentWidget(), group) << member;
  EXPECT_EQ(find(window, QStringLiteral("encodingLabel"))->font().pixelSize(), 10);
}

TEST_F(ImportDialogs, PopupRowsAndPresetsFromTheStoredSettings) {
  const QStringList encodings = {QStringLiteral("MacRoman"),    QStringLiteral("UTF-8"),
                                 QStringLiteral("UTF-16"),      QStringLiteral("DOS Latin 1"),
                                 QStringLiteral("ISO Latin 1"), QStringLiteral("Windows Latin 1")};
  const QStringList rates = {QStringLiteral("23.98 (non-drop Frame) "),
                             QStringLiteral("24"),
                             QStringLiteral("25"),
                             QStringLiteral("29.97 (drop Frame)"),
                             QStringLiteral("30 (non-drop Frame)"),
                             QStringLiteral("50"),
                             QStringLiteral("59.94 (drop Frame)"),
                             QStringLiteral("60 (non-drop Frame)")};
  // Reads a popup's row captions in order.
  auto rowsOf = [](const QComboBox* p) {
    QStringList rows;
    for (int i = 0; i < p->count(); ++i) rows << p->itemText(i);
    return rows;
  };
  // Both values of the stored flag, so the check box is shown to follow it and not to be always
  // set.
  for (bool show : {true, false}) {
    // DOSLatin1 is row 3 of the encoding popup and all()[6] is row 6 of the rate popup, as the
    // index checks expect.
    state().settings.encoding = text::TextEncoding::DOSLatin1;
    state().settings.sourceRate = rates::FrameRate::all()[6];
    state().settings.showImportSettings = show;
    for (const Dialog& d : allDialogs()) {
      SCOPED_TRACE(d.name);
      fw::Window* window = d.open(state());
      EXPECT_EQ(rowsOf(popup(window, d.encoding)), encodings);
      EXPECT_EQ(rowsOf(popup(window, d.rate)), rates);
      EXPECT_EQ(rowsOf(popup(window, d.format)), QStringList{QStringLiteral("STL")});
      EXPECT_EQ(popup(window, d.encoding)->currentIndex(), 3);
      EXPECT_EQ(popup(window, d.format)->currentIndex(), 0);
      EXPECT_EQ(popup(window, d.rate)->currentIndex(), 6);
      EXPECT_EQ(find<QCheckBox>(window, d.box)->isChecked(), show);
      window->closeWindow();
    }
    // Opening stores nothing.
    EXPECT_EQ(state().settings.sourceRate, rates::FrameRate::all()[6]);
    EXPECT_EQ(state().settings.showImportSettings, show);
  }
}

TEST_F(ImportDialogs, EveryRateRowStoresItsRateCaptionAndLimit) {
  // Each row's rate as its exact double bits, the caption the main window shows, and the day limit
  // stored for it.
  const struct {
    std::uint64_t bits;
    const char* caption;
    std::uint64_t limit;
  } rows[] = {{std::bit_cast<std::uint64_t>(23.98), "23.98", 2071525},
              {std::bit_cast<std::uint64_t>(24.0), "24", 2073599},
              {std::bit_cast<std::uint64_t>(25.0), "25", 2159999},
              {0x403DF851EB851EB8u, "29.97 (DF)", 2589407},
              {std::bit_cast<std::uint64_t>(30.0), "30 (NDF)", 2591999},
              {std::bit_cast<std::uint64_t>(50.0), "50", 4319999},
              {0x404DF851EB851EB8u, "59.94 (DF)", 5178815},
              {std::bit_cast<std::uint64_t>(60.0), "60 (NDF)", 5183999}};
  // Pins the bit pattern of the 23.98 literal, so the comparisons test exact bits and not a value
  // that is merely close.
  ASSERT_EQ(std::bit_cast<std::uint64_t>(23.98), 0x4037FAE147AE147Bu);
  // One round per rate row, with a fresh dialog each time because OK closes it.
  for (int r = 0; r < 8; ++r) {
    SCOPED_TRACE(r);
    ImportSettings* settings = ImportSettings::instance(state());
    fw::selectRow(settings->sourceRatePopup, r);
    settings->okButton->click();
    // Compared as bits, so a rate off in its last binary digit fails.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(state().settings.sourceRate.decimalValue()),
              rows[r].bits);
    EXPECT_EQ(state().settings.sourceRate.row(), r);
    EXPECT_EQ(w()->sourceRateField->text(), QString::fromLatin1(rows[r].caption));
    // For whole rates the limit is 86400 × rate − 1, for example 25 gives 2,160,000 − 1 =
    // 2,159,999.
    EXPECT_EQ(state().offset.dayLimit, rows[r].limit);
    EXPECT_FALSE(ImportSettings::isOpen());
  }
}

TEST_F(ImportDialogs, OkStoresTheSettingsThenCarriesOn) {
  state().settings.encoding = text::TextEncoding::UTF8;
  // Leaves a dropped file pending, so the drop dialog has bytes to load.
  ASSERT_TRUE(windows::readPendingDrop(state(), fixture("import_list_macroman.stl"), false));
  for (const Dialog& d : allDialogs()) {
    SCOPED_TRACE(d.name);
    // Reset before each dialog, because the previous dialog's OK stored its choices.
    state().settings.encoding = text::TextEncoding::UTF8;
    state().settings.sourceRate = rateOf(25.0);
    state().settings.showImportSettings = true;
    state().offset.dayLimit = 2159999;
    state().lastLineIndex = 0;
    state().listText.clear();  // no list loaded
    // Clears recorded requests, so the OpenFile count covers only this dialog.
    dialogs.reset();

    fw::Window* window = d.open(state());
    // Encoding row 0 is MacRoman and rate row 6 is 59.94.
    fw::selectRow(popup(window, d.encoding), 0);
    fw::selectRow(popup(window, d.rate), 6);
    find<QCheckBox>(window, d.box)->click();  // cleared
    if (QString::fromLatin1(d.name) == QStringLiteral("ImportDialog"))
      dialogs.answerOpenFile(QString());
    find<QPushButton>(window, d.ok)->click();

    EXPECT_EQ(state().settings.encoding, text::TextEncoding::MacRoman);
    EXPECT_EQ(state().settings.sourceRate, rateOf(59.94));
    EXPECT_EQ(state().settings.sourceRate.row(), 6);
    EXPECT_EQ(w()->sourceRateField->text(), QStringLiteral("59.94 (DF)"));
    EXPECT_EQ(state().offset.dayLimit, 5178815u);
    // The cleared check box is stored as well.
    EXPECT_FALSE(state().settings.showImportSettings);
    EXPECT_FALSE(d.isOpen());
    const QString name = QString::fromLatin1(d.name);
    // ImportDialog asks for the file, the drop dialog loads the pending bytes,
    // the Preferences dialog loads nothing.
    EXPECT_EQ(dialogs.requests(fw::DialogRequest::Kind::OpenFile).size(),
              name == QStringLiteral("ImportDialog") ? 1 : 0);
    if (name == QStringLiteral("DropImportDialog")) {
      EXPECT_EQ(state().lastLineIndex, 2);
      // Decoded as MacRoman, the encoding just chosen, not the UTF-8 in effect when the drop was
      // read.
      EXPECT_EQ(state().lines.subtitleText.value(1), QStringLiteral("Größe ç é"));
      EXPECT_EQ(state().lines.inCount.value(1), 60u);  // 00:00:01:00 at 59.94
    } else {
      EXPECT_EQ(state().lastLineIndex, 0);
    }
    // Runs deferred deletions, so the closed dialog is gone before the next round.
    flushDeletes();
  }
}

TEST_F(ImportDialogs, OkWithNothingChangedStoresTheSameAgain) {
  for (const Dialog& d : allDialogs()) {
    SCOPED_TRACE(d.name);
    // Markers: OK must rewrite the rate field and the day limit from the stored settings even when
    // nothing changed.
    w()->sourceRateField->setText(QStringLiteral("?"));
    state().offset.dayLimit = 0;
    fw::Window* window = d.open(state());
    if (QString::fromLatin1(d.name) == QStringLiteral("ImportDialog"))
      dialogs.answerOpenFile(QString());
    find<QPushButton>(window, d.ok)->click();
    // The fixture's settings come back unchanged: MacRoman, 25 and the flag set.
    EXPECT_EQ(state().settings.encoding, text::TextEncoding::MacRoman);
    EXPECT_EQ(state().settings.sourceRate, rateOf(25.0));
    EXPECT_TRUE(state().settings.showImportSettings);
    EXPECT_EQ(w()->sourceRateField->text(), QStringLiteral("25"));
    EXPECT_EQ(state().offset.dayLimit, 2159999u);
  }
}

TEST_F(ImportDialogs, CancelAfterClickingTheCheckBoxKeepsOnlyTheClick) {
  for (const Dialog& d : allDialogs()) {
    // The Cancel button and the window's close box must behave the same.
    for (bool closeBox : {false, true}) {
      SCOPED_TRACE(std::string(d.name) + (closeBox ? " close box" : " Cancel"));
      state().settings.showImportSettings = true;
      // A marker Cancel must leave alone, since no limit is recomputed.
      state().offset.dayLimit = 1234;
      fw::Window* window = d.open(state());
      auto* box = find<QCheckBox>(window, d.box);
      // Each click stores the box's state at once.
      box->click();
      EXPECT_FALSE(state().settings.showImportSettings);  // at once, on the click
      box->click();
      EXPECT_TRUE(state().settings.showImportSettings);
      // The third click leaves it cleared; the popup changes that follow must then be discarded.
      box->click();
      fw::selectRow(popup(window, d.encoding), 5);
      fw::selectRow(popup(window, d.rate), 7);
      if (closeBox)
        window->close();
      else
        find<QPushButton>(window, d.cancel)->click();
      EXPECT_FALSE(d.isOpen());
      EXPECT_FALSE(state().settings.showImportSettings);
      EXPECT_EQ(state().settings.encoding, text::TextEncoding::MacRoman);
      EXPECT_EQ(state().settings.sourceRate, rateOf(25.0));
      // Row 2 of the rate popup is 25.
      EXPECT_EQ(state().settings.sourceRate.row(), 2);
      EXPECT_EQ(w()->sourceRateField->text(), QStringLiteral("25"));
      EXPECT_EQ(state().offset.dayLimit, 1234u);
    }
  }
  // No dialog was asked for and no list was loaded across all six rounds.
  EXPECT_TRUE(dialogs.requests().isEmpty());
  EXPECT_EQ(state().lastLineIndex, 0);
}

TEST_F(ImportDialogs, ReturnPressesOk) {
  ImportSettings* settings = ImportSettings::instance(state());
  fw::selectRow(settings->encodingPopup, 2);
  // Return on the dialog presses the default OK button.
  QTest::keyClick(settings, Qt::Key_Return);
  // Encoding row 2 is UTF-16.
  EXPECT_EQ(state().settings.encoding, text::TextEncoding::UTF16);
  EXPECT_FALSE(ImportSettings::isOpen());
}

TEST_F(ImportDialogs, ImportSettingsReadsTheLoadedListAgainAtANewRate) {
  state().settings.encoding = text::TextEncoding::UTF8;
  // A one-line list with a 10 s tape offset, read at 25: 10:00:00:00 is 10 × 3600 × 25 = 900000
  // frames.
  const QString path =
      writeFile(QStringLiteral("at 25.stl"),
                QByteArray("$TapeOffset = 00:00:10:00\n10:00:00:00,10:00:02:00, Gr\xc3\xb6\xc3\x9f"
                           "e\n"));
  ASSERT_TRUE(windows::readPendingDrop(state(), path, false));
  windows::loadDroppedList(state());
  ASSERT_EQ(state().lines.inCount.value(1), 900000u);
  const QString field = listField();
  int progressWindows = 0;
  // Counts progress window redraws; none means the list was not read again.
  TestSeams::progressRedrawObserver() = [&](const ProgressWindow&) { ++progressWindows; };

  // The same rate again: nothing to read again.
  ImportSettings::instance(state())->okButton->click();
  EXPECT_EQ(progressWindows, 0);

  ImportSettings* settings = ImportSettings::instance(state());
  fw::selectRow(settings->sourceRatePopup, 5);  // 50
  fw::selectRow(settings->encodingPopup, 0);
  settings->okButton->click();
  // Cleared before the checks, so the captured counter reference does not outlive the test.
  TestSeams::progressRedrawObserver() = nullptr;

  EXPECT_GT(progressWindows, 0);
  EXPECT_FALSE(ProgressWindow::isOpen());
  EXPECT_FALSE(ImportSettings::isOpen());
  // At 50: 10 × 3600 × 50 = 1800000, 10:00:02:00 adds 100 frames, and the 10 s offset becomes 500
  // frames.
  EXPECT_EQ(state().lines.inCount.value(1), 1800000u);
  EXPECT_EQ(state().lines.outCount.value(1), 1800100u);
  EXPECT_EQ(state().offset.storedFrames, 500u);
  EXPECT_EQ(w()->offsetRateLabel->text(), QStringLiteral("@ 50 fps"));
  EXPECT_EQ(w()->offsetFramesLabel->text(), QStringLiteral("= 500 Frames"));
  // The text is not decoded again (the new encoding is for the next import).
  EXPECT_EQ(state().lines.subtitleText.value(1), QStringLiteral("Größe"));
  // The list shown is unchanged, as are the file name, window title and folder.
  EXPECT_EQ(listField(), field);
  EXPECT_EQ(state().listFileName, QStringLiteral("at 25.stl"));
  EXPECT_EQ(w()->title(), QStringLiteral("at 25.stl"));
  EXPECT_EQ(QDir(state().listFolder), QDir(dir.path()));
  // Any wait cursor set during the reading has been removed.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A list read again at a new rate says what that reading did not take as it
// stands, as a load does: through Preferences and through an Import that is
// then cancelled.
TEST_F(ImportDialogs, AListReadAgainAtANewRateSaysWhatItNowHolds) {
  // The two ways that store a new rate while a list is loaded.
  enum Road { Preferences, CancelledImport };
  const struct {
    const char* name;
    const char* list;
    int from, to;      // source rate rows
    QStringList says;  // each in the one message; none: no message
  } cases[] = {
      {"30 to 29.97",
       "01:01:00:00 , 01:01:02:00 , b\n",
       4,
       3,
       {"1 line holds a drop-frame label that 29.97 fps does not have",
        "(first on line 1): 01:01:00:00 is read as 01:01:00;02.", "with 30 chosen"}},
      {"25 to 23.98",
       "00:00:01:00 , 00:00:01:05 , a\n00:00:00:24 , 00:00:01:00 , b\n",
       2,
       0,
       {"1 line kept as read, not converted (first on line 2): a timecode is out of range at "
        "23.98 fps."}},
      {"25 to 50", "00:00:00:24 , 00:00:01:00 , b\n", 2, 5, {}},
  };
  // Rate rows: 0 is 23.98, 2 is 25, 3 is 29.97, 4 is 30 and 5 is 50; frame 24 is out of range at
  // 23.98 but valid at 50, so the last case shows no message.
  for (const Road road : {Preferences, CancelledImport}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (road == Preferences ? " by Preferences" : " by Import"));
      state().settings.encoding = text::TextEncoding::UTF8;
      state().settings.sourceRate = *rates::FrameRate::fromRow(c.from);
      // Each round rewrites list.stl and loads it afresh at the case's from rate.
      const QString path = writeFile(QStringLiteral("list.stl"), QByteArray(c.list));
      ASSERT_TRUE(windows::readPendingDrop(state(), path, false));
      windows::loadDroppedList(state());  // read cleanly: no message
      // Counted beforehand, so only a message from the new reading is checked.
      const qsizetype before = dialogs.requests(fw::DialogRequest::Kind::MessageBox).size();

      if (road == Preferences) {
        ImportSettings* settings = ImportSettings::instance(state());
        fw::selectRow(settings->sourceRatePopup, c.to);
        // Arms the dialog fake for one message box, only when a message is expected.
        if (!c.says.isEmpty()) dialogs.expectMessageBox();
        settings->okButton->click();
      } else {
        ImportDialog* settings = ImportDialog::instance(state());
        fw::selectRow(settings->sourceRatePopup, c.to);
        dialogs.answerOpenFile(QString());  // the user cancels
        if (!c.says.isEmpty()) dialogs.expectMessageBox();
        settings->okButton->click();
      }
      // Either way the loaded list is now held at the new rate, even when the import's file
      // request was cancelled.
      ASSERT_EQ(state().loadedListRate, rates::FrameRate::fromRow(c.to));
      const QList<fw::DialogRequest> shown = dialogs.requests(fw::DialogRequest::Kind::MessageBox);
      // Exactly one new message when parts are listed and none otherwise; every part must be in
      // that single message.
      ASSERT_EQ(shown.size() - before, c.says.isEmpty() ? 0 : 1);
      for (const QString& part : c.says)
        EXPECT_TRUE(shown.last().text.contains(part)) << shown.last().text.toStdString();
    }
  }
}

TEST_F(ImportDialogs, ATypedOffsetIsCountedAgainAtANewSourceRate) {
  // 00:00:10:00 typed and subtracted at 25, then the source rate becomes 50:
  // the stored value is the day complement of 500 frames at 50, never the
  // complement of 250 frames at 25.
  w()->applyOffsetBox->click();
  state().settings.addOffset = false;
  w()->offsetField->setText(QStringLiteral("00:00:10:00"));
  mainwindowoffset::commitOffsetField(state());
  // At 25, 10 s is 250 frames; subtracting stores the complement 2159999 − 250 + 1 = 2159750.
  ASSERT_EQ(state().offset.storedFrames, 2159999u - 250u + 1u);

  ImportSettings* settings = ImportSettings::instance(state());
  fw::selectRow(settings->sourceRatePopup, 5);  // 50
  settings->okButton->click();

  EXPECT_EQ(state().offset.dayLimit, 4319999u);
  // Counted again from the typed text at 50: 500 frames, stored as 4319999 − 500 + 1 = 4319500.
  EXPECT_EQ(state().offset.storedFrames, 4319999u - 500u + 1u);
  EXPECT_EQ(w()->offsetField->text(), QStringLiteral("00:00:10:00"));
  // The label shows the signed count, not the stored complement.
  EXPECT_EQ(w()->offsetFramesLabel->text(), QStringLiteral("= -500 Frames"));
}

TEST_F(ImportDialogs, CancelInTheDropDialogLeavesTheDropPending) {
  ASSERT_TRUE(windows::readPendingDrop(state(), fixture("import_list_macroman.stl"), false));
  // A copy of the pending bytes, to compare after Cancel.
  const QByteArray pending = state().pendingDrop.bytes;
  DropImportDialog* drop = DropImportDialog::instance(state());
  drop->cancelButton->click();
  EXPECT_FALSE(DropImportDialog::isOpen());
  EXPECT_EQ(state().pendingDrop.bytes, pending);
  EXPECT_EQ(state().pendingDrop.fileName, QStringLiteral("import_list_macroman.stl"));
  // Nothing was loaded: the list field is empty and there is no file name.
  EXPECT_TRUE(listField().isEmpty());
  EXPECT_EQ(state().listFileName, QString());
}

TEST_F(ImportDialogs, AnOpenDialogIsShownAgainUnchanged) {
  ImportDialog* first = ImportDialog::instance(state());
  fw::selectRow(first->sourceRatePopup, 7);
  // Changing the stored setting while the dialog is open must not re-preset it.
  state().settings.sourceRate = rates::FrameRate::all()[1];
  // Showing the open dialog again keeps its own selection, row 7.
  ImportDialog::instance(state())->showWindow();
  EXPECT_EQ(ImportDialog::instance(state()), first);
  EXPECT_EQ(first->sourceRatePopup->currentIndex(), 7);
}

}  // namespace
