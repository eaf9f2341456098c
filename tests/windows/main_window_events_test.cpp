// The main window's own events: the start state after Open, the main window
// built again after a close, the save-changes prompt and the menu rules.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

#include "windows/tape_offset_field.h"
#include "support/rate_of.h"
#include "ui/pictures.h"
#include "ui/text_constants.h"
#include "main_window_fixture.h"
#include "windows/result_window.h"

namespace {

class Window1Events : public Window1Fixture {
 protected:
  static fw::MenuItem* item(const char* menu, const char* name) {
    return MenuBar1::instance()->child(QLatin1String(menu))->child(QLatin1String(name));
  }
  // The menu update cycle with the main window in front.
  static void updateWithMainInFront() {
    w()->Show();
    QApplication::setActiveWindow(w());
    ASSERT_EQ(fw::Window::frontWindow(), w());
    fw::updateMenus();
  }
};

TEST_F(Window1Events, StartStateAfterOpen) {
  Window1* win = w();
  EXPECT_TRUE(win->isVisible());
  EXPECT_EQ(win->EditFieldCurrentFrameRate->text(), QStringLiteral("25"));
  EXPECT_EQ(win->PopupConvertFrameRate->currentIndex(), 2);
  EXPECT_EQ(state().settings.targetRate, rateOf(25.0));
  EXPECT_EQ(state().settings.targetRateTag, QStringLiteral("PAL25"));
  EXPECT_FALSE(win->CheckBox1->isChecked());
  for (QWidget* c :
       {static_cast<QWidget*>(win->EditField2), static_cast<QWidget*>(win->UpDownArrows1),
        static_cast<QWidget*>(win->BevelButton1), static_cast<QWidget*>(win->StaticText9)})
    EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
  EXPECT_TRUE(win->StaticText10->isEnabled());
  EXPECT_EQ(win->StaticText9->text(), QString());
  EXPECT_EQ(win->StaticText10->text(), QString());
  EXPECT_EQ(win->EditField2->text(), QStringLiteral("00:00:00:00"));
  EXPECT_TRUE(win->EditField1->document()->isEmpty());
  EXPECT_TRUE(win->DisclosureTriangle1->value());
  EXPECT_TRUE(win->DisclosureTriangle2->value());
}

TEST_F(Window1Events, LocalizedCaptionsOfTheTenControls) {
  Window1* win = w();
  const QList<std::pair<QWidget*, QString>> captions = {
      {win->btnOpen, "Import STL File"},     {win->btnConvert, "Convert"},
      {win->StaticText1, "New Framerate"},   {win->StaticText3, "Original Framerate"},
      {win->StaticText4, "Convert Options"}, {win->StaticText5, "Tape-Offset Options"},
      {win->rBtnTab, "Tabulator"},           {win->rBtnSpace, "Space"},
      {win->rBtnNothing, "Nothing"},         {win->CheckBox1, "Add Tape-Offset to all TC's"},
  };
  for (const auto& [control, text] : captions) {
    const QString shown = control->property("text").toString();
    EXPECT_EQ(shown, text) << control->objectName().toStdString();
  }
  EXPECT_EQ(win->btnConform->text(), QStringLiteral("Conform"));
}

TEST_F(Window1Events, ReopenedWindowShowsTheSourceRateAndResetsTheTargetRate) {
  const char* captions[] = {"23.98",    "24", "25",         "29.97 (DF)",
                            "30 (NDF)", "50", "59.94 (DF)", "60 (NDF)"};
  for (int index = 0; index < 8; ++index) {
    w()->PopupConvertFrameRate->setCurrentIndex(5);  // the user picks 50
    ASSERT_EQ(state().settings.targetRate, rateOf(50.0));
    ASSERT_TRUE(closeMain());
    EXPECT_FALSE(Window1::isOpen());
    state().settings.sourceRate = rates::FrameRate::all()[index];
    EXPECT_EQ(w()->EditFieldCurrentFrameRate->text(), QLatin1String(captions[index]));
    EXPECT_EQ(w()->PopupConvertFrameRate->currentIndex(), 2);
    EXPECT_EQ(state().settings.targetRate, rateOf(25.0));
    EXPECT_EQ(state().settings.targetRateTag, QStringLiteral("PAL25"));
  }
}

TEST_F(Window1Events, ReopenedWindowShowsTheStoredSeparatorAndMode) {
  w()->rBtnSpace->click();
  w()->CheckBox1->click();
  w()->BevelButton1->click();
  ASSERT_EQ(state().settings.separator, 32);
  ASSERT_FALSE(state().settings.addOffset);
  ASSERT_TRUE(closeMain());

  Window1* win = w();
  EXPECT_TRUE(win->rBtnSpace->isChecked());
  EXPECT_FALSE(win->rBtnTab->isChecked());
  EXPECT_EQ(win->Canvas1->backdrop().cacheKey(), FormatSPACE().cacheKey());
  EXPECT_EQ(win->BevelButton1->text(), QStringLiteral("-"));
  EXPECT_EQ(win->CheckBox1->text(), SprachModul::W1_cbx_TapeOffsetSub());
  EXPECT_FALSE(win->CheckBox1->isChecked());

  win->rBtnNothing->click();
  ASSERT_TRUE(closeMain());
  EXPECT_TRUE(w()->rBtnNothing->isChecked());
  EXPECT_EQ(w()->Canvas1->backdrop().cacheKey(), FormatNIX_02().cacheKey());
}

TEST_F(Window1Events, ClosingWithAnAppliedSubtractedOffsetKeepsTheStoredOffsetHonest) {
  Window1* win = w();
  win->CheckBox1->click();
  win->BevelButton1->click();  // subtract
  win->EditField2->setText(QStringLiteral("00:00:10:00"));
  Module1::CheckOffsetEingabeFrames(state());
  ASSERT_EQ(state().offset.storedFrames, 2159999u - 250u + 1u);
  ASSERT_TRUE(closeMain());
  // The new window's box is unticked: the stored value is the offset itself,
  // and the field shows it.
  EXPECT_EQ(state().offset.storedFrames, 250u);
  EXPECT_EQ(w()->EditField2->text(), QStringLiteral("00:00:10:00"));
  w()->CheckBox1->click();
  EXPECT_EQ(state().offset.storedFrames, 2159999u - 250u + 1u);
}

TEST_F(Window1Events, ClosingWhileTheOffsetFieldHasTheFocusBuildsNoNewWindow) {
  w()->CheckBox1->click();
  focus(w()->EditField2);
  ASSERT_TRUE(w()->EditField2->hasFocus());
  w()->EditField2->setText(QStringLiteral("5:00"));
  ASSERT_TRUE(closeMain());
  QCoreApplication::processEvents();
  EXPECT_FALSE(Window1::isOpen());
  EXPECT_TRUE(MenuBar1::instance()->child("EditMenu")->child("EditPaste")->isVisible());
}

// --- Save-changes prompt -------------------------------------------------

class Window1Prompt : public Window1Events {
 protected:
  void SetUp() override {
    Window1Events::SetUp();
    Window3::instance(state());
    state().resultModified = true;
  }
};

TEST_F(Window1Prompt, NothingUnsavedClosesWithoutAsking) {
  state().resultModified = false;
  EXPECT_TRUE(closeMain());
  EXPECT_FALSE(Window1::isOpen());
  EXPECT_TRUE(dialogs.requests().isEmpty());
}

TEST_F(Window1Prompt, CancelKeepsTheWindowOpen) {
  dialogs.answerPrompt(fw::PromptButton::Cancel);
  EXPECT_FALSE(closeMain());
  EXPECT_TRUE(Window1::isOpen());
  EXPECT_TRUE(state().resultModified);
  const auto prompts = dialogs.requests(fw::DialogRequest::Kind::Prompt);
  ASSERT_EQ(prompts.size(), 1);
  EXPECT_EQ(prompts[0].icon, fw::MessageIcon::Caution);
  EXPECT_EQ(prompts[0].text, SprachModul::msg_CC_Massage1() + Window3::instance(state())->title() +
                                 SprachModul::msg_CC_Massage2());
  EXPECT_EQ(prompts[0].explanation, SprachModul::msg_CC_Explanation());
  EXPECT_EQ(prompts[0].captions,
            (QStringList{SprachModul::msg_CC_CaptionSave(), SprachModul::msg_CC_CaptionDontSave(),
                         SprachModul::msg_CC_CaptionCancel()}));
}

TEST_F(Window1Prompt, DontSaveClosesAndLeavesTheResultUnsaved) {
  dialogs.answerPrompt(fw::PromptButton::Alternate);
  EXPECT_TRUE(closeMain());
  EXPECT_FALSE(Window1::isOpen());
  EXPECT_TRUE(Window3::isOpen());
  EXPECT_TRUE(state().resultModified);
}

TEST_F(Window1Prompt, SaveWhoseDialogIsCancelledAsksAgain) {
  dialogs.answerPrompt(fw::PromptButton::Action);
  dialogs.answerSaveFile(QString());  // the user cancels the save dialog
  dialogs.answerPrompt(fw::PromptButton::Cancel);
  EXPECT_FALSE(closeMain());
  EXPECT_TRUE(Window1::isOpen());
  EXPECT_EQ(dialogs.requests(fw::DialogRequest::Kind::Prompt).size(), 2);
}

TEST_F(Window1Prompt, SaveThatSucceedsCloses) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  dialogs.answerPrompt(fw::PromptButton::Action);
  dialogs.answerSaveFile(dir.filePath(QStringLiteral("saved.stl")));
  EXPECT_TRUE(closeMain());
  EXPECT_FALSE(Window1::isOpen());
  EXPECT_FALSE(state().resultModified);
  EXPECT_EQ(dialogs.requests(fw::DialogRequest::Kind::Prompt).size(), 1);
}

// --- Menu rules ------------------------------------------------------------

TEST_F(Window1Events, MenuRulesWhileTheMainWindowIsInFront) {
  struct Case {
    const char* what;
    bool listLoaded, modified, resultOpen;
    bool saveEnabled, convertEnabled;
  };
  const Case cases[] = {
      {"nothing loaded, nothing unsaved", false, false, false, false, false},
      {"a list, nothing unsaved", true, false, false, false, true},
      {"a list and an unsaved result", true, true, true, true, true},
      {"unsaved flag but no result window", true, true, false, false, true},
      {"a result window, saved", false, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fw::Window::discardAll();
    if (c.resultOpen) Window3::instance(state());
    w()->setListText(c.listLoaded ? QStringLiteral("00:00:01:00,00:00:02:00,a\r") : QString());
    state().resultModified = c.modified;
    updateWithMainInFront();
    EXPECT_EQ(item("FileMenu", "DateiSpeichern")->isEnabled(), c.saveEnabled);
    EXPECT_EQ(item("FileMenu", "FileSpeichernals")->isEnabled(), c.saveEnabled);
    EXPECT_EQ(item("EditMenu", "EditKonvertiere")->isEnabled(), c.convertEnabled);
    // Every other item stays as it enabled itself.
    EXPECT_TRUE(item("FileMenu", "FileOpen")->isEnabled());
    EXPECT_TRUE(item("EditMenu", "EditPaste")->isEnabled());
    EXPECT_TRUE(item("HelpMenu", "HelpHelp")->isEnabled());
  }
}

}  // namespace
