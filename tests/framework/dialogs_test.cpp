// The scripted dialog double and the handler entry that reports exceptions.
#include "framework/dialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>
#include <utility>

#include "framework/events.h"
#include "qt_print.h"
#include "support/scripted_dialogs.h"
#include "support/test_seams.h"

namespace {

using Kind = fw::DialogRequest::Kind;

TEST(ScriptedDialogs, IsInstalledForEveryTest) {
  ASSERT_NE(fw::scriptedDialogs(), nullptr);
  EXPECT_EQ(fw::scriptedDialogs()->pendingAnswers(), 0);
  EXPECT_TRUE(fw::scriptedDialogs()->requests().isEmpty());
}

TEST(ScriptedDialogs, AnswersInOrderAndRecordsEveryRequest) {
  fw::ScriptedDialogs& d = *fw::scriptedDialogs();
  d.answerPrompt(fw::PromptButton::Alternate);
  d.answerSaveFile("/tmp/out.stl");
  d.expectMessageBox();
  d.answerOpenFile("");
  d.answerPrompt(fw::PromptButton::Action);

  fw::DialogService& s = fw::dialogs();
  EXPECT_EQ(s.prompt(fw::MessageIcon::Caution, "Save changes in <b>x</b>?", "Gone otherwise.",
                     "Save", "Don't Save", "Cancel"),
            fw::PromptButton::Alternate);
  EXPECT_EQ(s.saveFile("Save as", "Name:", "Untitled-PAL25.stl", "/home"), "/tmp/out.stl");
  s.beep();
  s.messageBox("Unknown Error occured. Please try again.", "No space left on device");
  EXPECT_EQ(s.openFile("Open", "Select", "Text (*.stl)", "/data"), "");
  EXPECT_EQ(s.prompt(fw::MessageIcon::Note, "m", "e", "A", "", ""), fw::PromptButton::Action);
  EXPECT_TRUE(s.openUrl("https://example.com/"));

  EXPECT_EQ(d.pendingAnswers(), 0);
  EXPECT_TRUE(d.errors().isEmpty());
  ASSERT_EQ(d.requests().size(), 7);
  const fw::DialogRequest& prompt = d.requests()[0];
  EXPECT_EQ(prompt.kind, Kind::Prompt);
  EXPECT_EQ(prompt.icon, fw::MessageIcon::Caution);
  EXPECT_EQ(prompt.text, "Save changes in <b>x</b>?");
  EXPECT_EQ(prompt.explanation, "Gone otherwise.");
  EXPECT_EQ(prompt.captions, (QStringList{"Save", "Don't Save", "Cancel"}));
  const fw::DialogRequest& save = d.requests()[1];
  EXPECT_EQ(save.title, "Save as");
  EXPECT_EQ(save.prompt, "Name:");
  EXPECT_EQ(save.suggestedName, "Untitled-PAL25.stl");
  EXPECT_EQ(save.folder, "/home");
  EXPECT_EQ(d.requests()[2].kind, Kind::Beep);
  EXPECT_EQ(d.requests()[3].text, "Unknown Error occured. Please try again.");
  EXPECT_EQ(d.requests()[3].explanation, "No space left on device");
  EXPECT_EQ(d.requests()[4].filter, "Text (*.stl)");
  EXPECT_EQ(d.requests()[6].text, "https://example.com/");
  EXPECT_EQ(d.requests(Kind::Prompt).size(), 2);
}

TEST(ScriptedDialogs, UnexpectedDialogFailsTheTestAndAnswersSafelyAtOnce) {
  fw::ScriptedDialogs& d = *fw::scriptedDialogs();
  fw::PromptButton pressed = fw::PromptButton::Action;
  EXPECT_NONFATAL_FAILURE(
      pressed = fw::dialogs().prompt(fw::MessageIcon::Caution, "Save?", "", "Save", "No", "Cancel"),
      "Unexpected prompt: \"Save?\"");
  EXPECT_EQ(pressed, fw::PromptButton::Cancel);  // keeps everything as it is

  QString path = "x";
  EXPECT_NONFATAL_FAILURE(path = fw::dialogs().saveFile("Save as", "", "a.stl", ""),
                          "Unexpected save-file dialog");
  EXPECT_EQ(path, "");
  EXPECT_NONFATAL_FAILURE(fw::dialogs().messageBox("boom"), "Unexpected message box: \"boom\"");

  // A dialog of another kind than the script's next one: failure, and the
  // answer stays for the dialog it was meant for.
  d.answerOpenFile("/tmp/list.stl");
  EXPECT_NONFATAL_FAILURE(fw::dialogs().messageBox("early"), "expected a open-file dialog next");
  EXPECT_EQ(d.pendingAnswers(), 1);
  EXPECT_EQ(fw::dialogs().openFile("", "", "", ""), "/tmp/list.stl");

  EXPECT_EQ(d.errors().size(), 4);
  EXPECT_EQ(d.requests().size(), 5);
}

TEST(ScriptedDialogs, InstallReturnsThePreviousService) {
  fw::ScriptedDialogs other;
  fw::DialogService* before = TestSeams::installDialogs(&other);
  EXPECT_EQ(&fw::dialogs(), &other);
  EXPECT_EQ(TestSeams::installDialogs(nullptr), &other);
  EXPECT_NE(dynamic_cast<fw::QtDialogs*>(&fw::dialogs()), nullptr);
  TestSeams::installDialogs(before);
  EXPECT_EQ(&fw::dialogs(), before);
}

// The Qt message box and prompt show their text and the detail below it as
// written, never as markup: a file name may look like markup.
TEST(QtDialogs, MessageBoxesAndPromptsShowTheirTextsAsPlainText) {
  fw::QtDialogs qt;
  const QString text = "\u201C<b>x</b>.stl\u201D could not be saved.";
  const QString detail = "/tmp/<b>list</b>.stl\nNo space";
  const std::pair<const char*, std::function<void()>> kinds[] = {
      {"message box", [&] { qt.messageBox(text, detail); }},
      {"prompt",
       [&] { qt.prompt(fw::MessageIcon::Caution, text, detail, "Save", "Don't Save", "Cancel"); }},
  };
  for (const auto& [kind, open] : kinds) {
    SCOPED_TRACE(kind);
    QString shownText, shownDetail;
    Qt::TextFormat textFormat = Qt::RichText, detailFormat = Qt::RichText;
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      seen = true;
      if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        shownText = label->text();
        textFormat = label->textFormat();
      }
      if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
        shownDetail = label->text();
        detailFormat = label->textFormat();
      }
      box->reject();
    });
    open();
    ASSERT_TRUE(seen);
    EXPECT_EQ(shownText, text);
    EXPECT_EQ(textFormat, Qt::PlainText);
    EXPECT_EQ(shownDetail, detail);
    EXPECT_EQ(detailFormat, Qt::PlainText);
  }
}

// Whatever modal window the Qt dialogs bring up (a message box, a prompt, an
// open or a save dialog), once it is gone the keyboard is back in the window
// the user was in, on the control that had it: the platform would leave no
// window active.
TEST(QtDialogs, TheKeyboardComesBackAfterEveryKindOfDialog) {
  fw::QtDialogs qt;
  QWidget window;
  auto* first = new QLineEdit(&window);
  auto* field = new QLineEdit(&window);
  field->move(0, 40);
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
  const std::pair<const char*, std::function<void()>> kinds[] = {
      {"message box", [&] { qt.messageBox("A message."); }},
      {"prompt",
       [&] { qt.prompt(fw::MessageIcon::Caution, "Save?", "", "Save", "Don't Save", "Cancel"); }},
      {"open dialog", [&] { qt.openFile("Open", "", "", QDir::tempPath()); }},
      {"save dialog", [&] { qt.saveFile("Save", "", "list.stl", QDir::tempPath()); }},
  };
  // The control that had the keyboard keeps it; one that gave it up (a field
  // left by Enter) leaves the choice to the window's activation, as whenever
  // it becomes active; one that lost it while the dialog was up (its window
  // cleared it) gets it back.
  enum class Before { ControlHadIt, NoneHadIt, ControlLostItMeanwhile };
  for (const Before before :
       {Before::ControlHadIt, Before::NoneHadIt, Before::ControlLostItMeanwhile})
    for (const auto& [kind, open] : kinds) {
      SCOPED_TRACE(kind);
      SCOPED_TRACE(int(before));
      field->setFocus(Qt::OtherFocusReason);
      if (before == Before::NoneHadIt) field->clearFocus();
      ASSERT_EQ(QApplication::focusWidget(), before == Before::NoneHadIt ? nullptr : field);
      // The dialog is closed as soon as it has the keyboard.
      bool seen = false;
      QTimer closer;
      QObject::connect(&closer, &QTimer::timeout, &closer, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || QApplication::activeWindow() != dialog) return;
        seen = true;
        if (before == Before::ControlLostItMeanwhile) field->clearFocus();
        dialog->reject();
      });
      closer.start(10);
      open();
      closer.stop();
      ASSERT_TRUE(seen);
      EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }))
          << "no window has the keyboard";
      if (before == Before::NoneHadIt) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->window(), &window);
      } else {
        EXPECT_EQ(QApplication::focusWidget(), field);
      }
    }
  (void)first;
}

// Names of this test's own, so no type another test declared is in the way.
TEST(FileTypes, DeclaredTypesAreFoundByName) {
  EXPECT_FALSE(TestSeams::declaredFileType("test/plain").has_value());
  fw::declareFileType({"test/plain", ".txt"});
  fw::declareFileType({"test/any", ""});
  fw::declareFileType({"test/plain", ".stl"});  // replaces
  ASSERT_TRUE(TestSeams::declaredFileType("test/plain").has_value());
  EXPECT_EQ(TestSeams::declaredFileType("test/plain")->Extensions, ".stl");
  EXPECT_EQ(TestSeams::declaredFileType("test/any")->Extensions, "");
  EXPECT_FALSE(TestSeams::declaredFileType("TEST/PLAIN").has_value());
  EXPECT_FALSE(TestSeams::declaredFileType("nothing").has_value());
}

TEST(WebAddress, OnlyHttpAndHttpsWithAHost) {
  EXPECT_TRUE(fw::isWebAddress("http://example.com"));
  EXPECT_TRUE(fw::isWebAddress("https://example.com/a?b=c"));
  EXPECT_FALSE(fw::isWebAddress("file:///etc/passwd"));
  EXPECT_FALSE(fw::isWebAddress("javascript:alert(1)"));
  EXPECT_FALSE(fw::isWebAddress("example.com"));
  EXPECT_FALSE(fw::isWebAddress(""));
}

TEST(HandlerEntry, AnExceptionIsReportedAndTheProgramGoesOn) {
  fw::ScriptedDialogs& d = *fw::scriptedDialogs();
  d.expectMessageBox();
  QPushButton button;
  int after = 0;
  QObject::connect(&button, &QPushButton::clicked, &button,
                   fw::handler([] { throw std::out_of_range("index 7 out of bounds"); }));
  QObject::connect(&button, &QPushButton::clicked, &button, [&] { ++after; });
  button.click();
  EXPECT_EQ(after, 1);
  ASSERT_EQ(d.requests(Kind::MessageBox).size(), 1);
  // A sentence with the exception's own text below it; no type name.
  EXPECT_EQ(d.requests()[0].text,
            "An unexpected error occurred. The last action was not finished.");
  EXPECT_EQ(d.requests()[0].explanation, "index 7 out of bounds");

  d.expectMessageBox();
  EXPECT_EQ(fw::guardedOr(42, []() -> int { throw 1; }), 42);
  EXPECT_EQ(fw::guardedOr(42, [] { return 7; }), 7);
  EXPECT_EQ(d.requests()[1].text,
            "An unexpected error occurred. The last action was not finished.");
  EXPECT_TRUE(d.requests()[1].explanation.isEmpty());

  d.expectMessageBox();
  fw::guarded([] { throw std::bad_alloc(); });
  EXPECT_EQ(d.requests()[2].text, "There was not enough memory to finish the last action.");
  EXPECT_TRUE(d.requests()[2].explanation.isEmpty());
  EXPECT_EQ(d.pendingAnswers(), 0);
}

}  // namespace
