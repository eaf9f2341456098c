// The main window's own events: the start state once opened, the main window
// built again after a close, the save-changes prompt and the menu rules.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

#include "main_window_fixture.h"
#include "support/rate_of.h"
#include "support/test_seams.h"
#include "ui/program_pictures.h"
#include "ui/text_constants.h"
#include "windows/main_window_offset.h"
#include "windows/result_window.h"

namespace {

class MainWindowEvents : public MainWindowFixture {
 protected:
  static fw::MenuItem* item(const char* menu, const char* name) {
    // Finds a menu and then one of its items by object name.
    return MainMenuBar::instance()->child(QLatin1String(menu))->child(QLatin1String(name));
  }
  // The menu update cycle with the main window in front.
  static void updateWithMainInFront() {
    // The menu update reads the front window, so the main window must be shown and active first.
    w()->showWindow();
    QApplication::setActiveWindow(w());
    ASSERT_EQ(fw::Window::frontWindow(), w());
    fw::updateMenus();
  }
};

TEST_F(MainWindowEvents, StartStateAfterOpen) {
  MainWindow* win = w();
  EXPECT_TRUE(win->isVisible());
  // A new window starts with a source rate of 25 and a target rate of 25 at index 2, tagged PAL25.
  EXPECT_EQ(win->sourceRateField->text(), QStringLiteral("25"));
  EXPECT_EQ(win->targetRatePopup->currentIndex(), 2);
  EXPECT_EQ(state().settings.targetRate, rateOf(25.0));
  EXPECT_EQ(state().settings.targetRateTag, QStringLiteral("PAL25"));
  EXPECT_FALSE(win->applyOffsetBox->isChecked());
  // While the apply box is unticked, the offset field, its arrows, sign button and rate label are
  // all disabled.
  for (QWidget* c :
       {static_cast<QWidget*>(win->offsetField), static_cast<QWidget*>(win->offsetArrows),
        static_cast<QWidget*>(win->offsetSignButton), static_cast<QWidget*>(win->offsetRateLabel)})
    EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
  // The frames label stays enabled but starts empty.
  EXPECT_TRUE(win->offsetFramesLabel->isEnabled());
  EXPECT_EQ(win->offsetRateLabel->text(), QString());
  EXPECT_EQ(win->offsetFramesLabel->text(), QString());
  EXPECT_EQ(win->offsetField->text(), QStringLiteral("00:00:00:00"));
  EXPECT_TRUE(win->listField->document()->isEmpty());
  // Both option triangles start with the value true.
  EXPECT_TRUE(win->convertOptionsTriangle->value());
  EXPECT_TRUE(win->tapeOffsetOptionsTriangle->value());
}

TEST_F(MainWindowEvents, LocalizedCaptionsOfTheTenControls) {
  MainWindow* win = w();
  const QList<std::pair<QWidget*, QString>> captions = {
      {win->importButton, "Import STL File"},
      {win->convertButton, "Convert"},
      {win->targetRateLabel, "New Framerate"},
      {win->sourceRateLabel, "Original Framerate"},
      {win->convertOptionsLabel, "Convert Options"},
      {win->tapeOffsetOptionsLabel, "Tape-Offset Options"},
      {win->tabSeparatorButton, "Tabulator"},
      {win->spaceSeparatorButton, "Space"},
      {win->noSeparatorButton, "Nothing"},
      {win->applyOffsetBox, "Add Tape-Offset to all TC's"},
  };
  for (const auto& [control, text] : captions) {
    // Buttons and labels both expose a "text" property, so one lookup reads every caption.
    const QString shown = control->property("text").toString();
    EXPECT_EQ(shown, text) << control->objectName().toStdString();
  }
  // The Conform caption is checked apart from the ten.
  EXPECT_EQ(win->conformButton->text(), QStringLiteral("Conform"));
}

TEST_F(MainWindowEvents, ReopenedWindowShowsTheSourceRateAndResetsTheTargetRate) {
  const char* captions[] = {"23.98",    "24", "25",         "29.97 (DF)",
                            "30 (NDF)", "50", "59.94 (DF)", "60 (NDF)"};
  // The eight captions follow the order of FrameRate::all().
  for (int index = 0; index < 8; ++index) {
    // The user's target choice must not survive a reopen.
    w()->targetRatePopup->setCurrentIndex(5);  // the user picks 50
    ASSERT_EQ(state().settings.targetRate, rateOf(50.0));
    ASSERT_TRUE(closeMain());
    EXPECT_FALSE(MainWindow::isOpen());
    // The source rate is changed while no window is open. The next w() builds a new window, which
    // must show that rate.
    state().settings.sourceRate = rates::FrameRate::all()[index];
    EXPECT_EQ(w()->sourceRateField->text(), QLatin1String(captions[index]));
    // The target always returns to index 2, 25 fps, tagged PAL25.
    EXPECT_EQ(w()->targetRatePopup->currentIndex(), 2);
    EXPECT_EQ(state().settings.targetRate, rateOf(25.0));
    EXPECT_EQ(state().settings.targetRateTag, QStringLiteral("PAL25"));
  }
}

TEST_F(MainWindowEvents, ReopenedWindowShowsTheStoredSeparatorAndMode) {
  w()->spaceSeparatorButton->click();
  w()->applyOffsetBox->click();
  w()->offsetSignButton->click();
  // The stored separator is the character code 32, a space.
  ASSERT_EQ(state().settings.separator, 32);
  // Ticking the box and then switching the sign to "-" leaves the stored mode as subtract, not
  // add.
  ASSERT_FALSE(state().settings.addOffset);
  ASSERT_TRUE(closeMain());

  MainWindow* win = w();
  EXPECT_TRUE(win->spaceSeparatorButton->isChecked());
  EXPECT_FALSE(win->tabSeparatorButton->isChecked());
  // Equal cache keys mean the backdrop is the very picture for the space separator.
  EXPECT_EQ(TestSeams::backdrop(*win->separatorExample).cacheKey(),
            spaceSeparatorPicture().cacheKey());
  EXPECT_EQ(win->offsetSignButton->text(), QStringLiteral("-"));
  // The box caption follows the subtract mode, even though the box is unticked.
  EXPECT_EQ(win->applyOffsetBox->text(), WindowTexts::subtractOffsetCaption());
  EXPECT_FALSE(win->applyOffsetBox->isChecked());

  win->noSeparatorButton->click();
  ASSERT_TRUE(closeMain());
  // The second reopen shows that the no-separator choice is stored as well.
  EXPECT_TRUE(w()->noSeparatorButton->isChecked());
  EXPECT_EQ(TestSeams::backdrop(*w()->separatorExample).cacheKey(),
            noSeparatorPicture().cacheKey());
}

TEST_F(MainWindowEvents, ClosingWithAnAppliedSubtractedOffsetKeepsTheStoredOffsetHonest) {
  MainWindow* win = w();
  win->applyOffsetBox->click();
  win->offsetSignButton->click();  // subtract
  win->offsetField->setText(QStringLiteral("00:00:10:00"));
  mainwindowoffset::commitOffsetField(state());
  // At 25 fps, 10 s is 250 frames. Subtracting stores 2159999 − 250 + 1 = 2159750.
  ASSERT_EQ(state().offset.storedFrames, 2159999u - 250u + 1u);
  ASSERT_TRUE(closeMain());
  // The new window's box is unticked: the stored value is the offset itself,
  // and the field shows it.
  EXPECT_EQ(state().offset.storedFrames, 250u);
  EXPECT_EQ(w()->offsetField->text(), QStringLiteral("00:00:10:00"));
  w()->applyOffsetBox->click();
  // Ticking the box again turns 250 back into 2159750.
  EXPECT_EQ(state().offset.storedFrames, 2159999u - 250u + 1u);
}

TEST_F(MainWindowEvents, ClosingWhileTheOffsetFieldHasTheFocusBuildsNoNewWindow) {
  w()->applyOffsetBox->click();
  focus(w()->offsetField);
  ASSERT_TRUE(w()->offsetField->hasFocus());
  // The text is typed into the field but not committed before the close.
  w()->offsetField->setText(QStringLiteral("5:00"));
  ASSERT_TRUE(closeMain());
  // Runs events posted by the close, such as the focus change, before checking that no window came
  // back.
  QCoreApplication::processEvents();
  EXPECT_FALSE(MainWindow::isOpen());
  // The Paste item is still visible once the window is gone.
  EXPECT_TRUE(MainMenuBar::instance()->child("EditMenu")->child("EditPaste")->isVisible());
}

// --- Save-changes prompt -------------------------------------------------

class MainWindowPrompt : public MainWindowEvents {
 protected:
  void SetUp() override {
    MainWindowEvents::SetUp();
    // Opens a result window and marks it unsaved, so closing the main window brings up the save
    // prompt.
    ResultWindow::instance(state());
    state().resultModified = true;
  }
};

TEST_F(MainWindowPrompt, NothingUnsavedClosesWithoutAsking) {
  state().resultModified = false;
  EXPECT_TRUE(closeMain());
  EXPECT_FALSE(MainWindow::isOpen());
  EXPECT_TRUE(dialogs.requests().isEmpty());
}

TEST_F(MainWindowPrompt, CancelKeepsTheWindowOpen) {
  dialogs.answerPrompt(fw::PromptButton::Cancel);
  // closeMain returns false when the close is refused.
  EXPECT_FALSE(closeMain());
  EXPECT_TRUE(MainWindow::isOpen());
  EXPECT_TRUE(state().resultModified);
  const auto prompts = dialogs.requests(fw::DialogRequest::Kind::Prompt);
  ASSERT_EQ(prompts.size(), 1);
  EXPECT_EQ(prompts[0].icon, fw::MessageIcon::Caution);
  // The prompt names the result window by its title, placed between the two text parts.
  EXPECT_EQ(prompts[0].text, WindowTexts::savePromptMessageStart() +
                                 ResultWindow::instance(state())->title() +
                                 WindowTexts::savePromptMessageEnd());
  EXPECT_EQ(prompts[0].explanation, WindowTexts::savePromptExplanation());
  EXPECT_EQ(prompts[0].captions,
            (QStringList{WindowTexts::savePromptSave(), WindowTexts::savePromptDontSave(),
                         WindowTexts::savePromptCancel()}));
}

TEST_F(MainWindowPrompt, DontSaveClosesAndLeavesTheResultUnsaved) {
  // Alternate is the Don't Save button: the main window closes, while the result window stays open
  // and unsaved.
  dialogs.answerPrompt(fw::PromptButton::Alternate);
  EXPECT_TRUE(closeMain());
  EXPECT_FALSE(MainWindow::isOpen());
  EXPECT_TRUE(ResultWindow::isOpen());
  EXPECT_TRUE(state().resultModified);
}

TEST_F(MainWindowPrompt, SaveWhoseDialogIsCancelledAsksAgain) {
  dialogs.answerPrompt(fw::PromptButton::Action);
  // An empty path stands for a cancelled save dialog. The prompt then appears again and is
  // answered with Cancel, which gives two prompts.
  dialogs.answerSaveFile(QString());  // the user cancels the save dialog
  dialogs.answerPrompt(fw::PromptButton::Cancel);
  EXPECT_FALSE(closeMain());
  EXPECT_TRUE(MainWindow::isOpen());
  EXPECT_EQ(dialogs.requests(fw::DialogRequest::Kind::Prompt).size(), 2);
}

TEST_F(MainWindowPrompt, SaveThatSucceedsCloses) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  dialogs.answerPrompt(fw::PromptButton::Action);
  dialogs.answerSaveFile(dir.filePath(QStringLiteral("saved.stl")));
  EXPECT_TRUE(closeMain());
  EXPECT_FALSE(MainWindow::isOpen());
  // A save to a real path clears the unsaved flag, and the window closes after one prompt.
  EXPECT_FALSE(state().resultModified);
  EXPECT_EQ(dialogs.requests(fw::DialogRequest::Kind::Prompt).size(), 1);
}

// --- Menu rules ------------------------------------------------------------

TEST_F(MainWindowEvents, MenuRulesWhileTheMainWindowIsInFront) {
  struct Case {
    const char* what;
    bool listLoaded, modified, resultOpen;
    bool saveEnabled, convertEnabled;
  };
  // Save and Save As are enabled only with an open result window and the unsaved flag together;
  // the flag alone is not enough. Convert is enabled only with a list loaded.
  const Case cases[] = {
      {"nothing loaded, nothing unsaved", false, false, false, false, false},
      {"a list, nothing unsaved", true, false, false, false, true},
      {"a list and an unsaved result", true, true, true, true, true},
      {"unsaved flag but no result window", true, true, false, false, true},
      {"a result window, saved", false, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts with no windows, so a result window from one case never carries into the
    // next.
    TestSeams::discardAllWindows();
    if (c.resultOpen) ResultWindow::instance(state());
    // Setting the text directly stands for a loaded list; an empty string stands for none.
    w()->setListText(c.listLoaded ? QStringLiteral("00:00:01:00,00:00:02:00,a\r") : QString());
    state().resultModified = c.modified;
    updateWithMainInFront();
    EXPECT_EQ(item("FileMenu", "FileSave")->isEnabled(), c.saveEnabled);
    EXPECT_EQ(item("FileMenu", "FileSaveAs")->isEnabled(), c.saveEnabled);
    EXPECT_EQ(item("EditMenu", "EditConvert")->isEnabled(), c.convertEnabled);
    // Every other item stays as it enabled itself.
    EXPECT_TRUE(item("FileMenu", "FileOpen")->isEnabled());
    EXPECT_TRUE(item("EditMenu", "EditPaste")->isEnabled());
    EXPECT_TRUE(item("HelpMenu", "HelpManual")->isEnabled());
  }
}

}  // namespace
