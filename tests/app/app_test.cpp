// The application object: start-up, its events, the menu captions, the eight
// menu commands and documents handed over by the desktop.
#include "app/app.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <thread>

#include "app/app_fixture.h"
#include "app/single_instance.h"
#include "commands/open_list.h"
#include "files/files.h"
#include "framework/yield.h"
#include "support/rate_of.h"
#include "support/test_seams.h"
#include "ui/file_types.h"
#include "ui/menubar.h"
#include "ui/text_constants.h"
#include "windows/about_window.h"
#include "windows/help_window.h"
#include "windows/import_dialogs.h"
#include "windows/main_window.h"
#include "windows/result_window.h"

namespace {

using Kind = fw::DialogRequest::Kind;

fw::MenuItem* item(const char* menu, const char* name) {
  fw::MenuItem* m = MainMenuBar::instance()->child(QString::fromLatin1(menu));
  return m ? m->child(QString::fromLatin1(name)) : nullptr;
}

void choose(const char* menu, const char* name) {
  fw::MenuItem* i = item(menu, name);
  ASSERT_NE(i, nullptr) << name;
  TestSeams::choose(*i);
}

int requestCount(Kind kind) {
  return static_cast<int>(fw::scriptedDialogs()->requests(kind).size());
}

const char* const kCommands[] = {"FileSaveAs", "FileOpen",        "FileImport", "EditConvert",
                                 "FileSave",   "FilePreferences", "FileAbout",  "HelpManual"};

}  // namespace

// --- Start-up ------------------------------------------------------------------

TEST_F(AppFixture, StartUpMakesTheApplicationObjectWithMenuBarCommandsAndFileTypes) {
  EXPECT_EQ(App::instance(), app.get());
  EXPECT_EQ(fw::Application::current(), app.get());
  EXPECT_EQ(app->menuBar(), MainMenuBar::instance());
  for (const char* name : kCommands) EXPECT_TRUE(app->hasMenuHandler(name)) << name;
  EXPECT_FALSE(app->hasMenuHandler("FileQuit"));  // the framework's own quit
  EXPECT_TRUE(TestSeams::declaredFileType("text/plain").has_value());
  EXPECT_TRUE(TestSeams::declaredFileType("text").has_value());
  EXPECT_TRUE(TestSeams::declaredFileType("any").has_value());
  // Nothing runs before the event loop starts the program.
  EXPECT_FALSE(MainWindow::isOpen());
}

TEST_F(AppFixture, OpenSetsTheStartValuesAndShowsTheMainWindow) {
  state().resultModified = true;
  app->start();
  EXPECT_FALSE(state().resultModified);
  EXPECT_TRUE(state().settings.showImportSettings);
  EXPECT_EQ(state().settings.sourceRate, rateOf(25.0));
  EXPECT_EQ(state().settings.sourceRate.row(), 2);
  EXPECT_EQ(state().settings.targetRate.row(), 2);
  EXPECT_EQ(state().settings.separator, 9);
  EXPECT_TRUE(state().settings.addOffset);
  EXPECT_EQ(state().settings.targetRateTag, "PAL25");
  EXPECT_EQ(state().offset.dayLimit, 2159999u);  // the last frame of a day at 25
  ASSERT_TRUE(MainWindow::isOpen());
  EXPECT_TRUE(MainWindow::ifOpen()->isVisible());
}

namespace {

// Records the order of the application's events.
class RecordingApp : public App {
 public:
  QStringList log;
  void opened() override {
    log << "Open";
    App::opened();
  }
  void openDocument(const QString& path) override {
    // The start values must already hold when a document arrives.
    log << QStringLiteral("Document %1 %2 %3")
               .arg(files::FolderItem(path).name())
               .arg(MainWindow::isOpen() ? "main" : "-")
               .arg(state().settings.showImportSettings ? "ask" : "-");
    App::openDocument(path);
  }
};

class AppStartOrder : public AppFixture {
 protected:
  std::unique_ptr<App> makeApp() override {
    ProgramFileTypes::declare();
    auto recording = std::make_unique<RecordingApp>();
    recording->setMenuBar(MainMenuBar::instance());
    recording->registerMenuCommands();
    return recording;
  }
  RecordingApp* rec() { return static_cast<RecordingApp*>(app.get()); }
};

}  // namespace

TEST_F(AppStartOrder, DocumentsComeOneAtATimeAfterOpen) {
  const QString a = writeFile("a.stl", sampleList());
  const QString b = writeFile("b.stl", sampleList());
  const QString c = writeFile("c.stl", sampleList());
  // Handed over by a later start before this one has opened: it waits.
  app->deliverDocuments({c});
  EXPECT_TRUE(rec()->log.isEmpty());
  app->start({a, b});
  // Each document asks for its settings; the next one waits until the
  // dialog of the one before has closed.
  for (const QString& next : {QStringLiteral("b.stl"), QStringLiteral("c.stl")}) {
    ASSERT_TRUE(DropImportDialog::isOpen());
    ASSERT_TRUE(nextDeliveryPutOff());
    EXPECT_EQ(rec()->log.size(), next == "b.stl" ? 2 : 3) << "delivered into an open dialog";
    DropImportDialog::ifOpen()->cancelButton->click();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return rec()->log.last().startsWith("Document " + next); }, 5000));
  }
  EXPECT_EQ(rec()->log, (QStringList{"Open", "Document a.stl main ask", "Document b.stl main ask",
                                     "Document c.stl main ask"}));
  EXPECT_EQ(app->lastOpenedDocument.absolutePath(), c);
  EXPECT_TRUE(DropImportDialog::isOpen());
}

// --- Menu captions ---------------------------------------------------------------

namespace {

// Translates every menu caption of the application, so a test can see that
// each update looks the texts up again.
class MarkingTranslator : public QTranslator {
 public:
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* source, const char* disambiguation,
                    int n) const override {
    Q_UNUSED(disambiguation);
    Q_UNUSED(n);
    if (QByteArray(context) != "App") return QString();
    return QStringLiteral("T:") + QString::fromUtf8(source);
  }
};

struct Caption {
  const char* menu;
  const char* item;  // nullptr: the menu itself
  QString (*text)();
  const char* fixed;
};

const Caption kCaptions[] = {
    {"FileMenu", nullptr, &AppText::kFile, nullptr},
    {"FileMenu", "FileOpen", &AppText::kOpen, nullptr},
    {"FileMenu", "FileImport", &AppText::kImport, nullptr},
    {"FileMenu", "FileSave", &AppText::kSave, nullptr},
    {"FileMenu", "FileSaveAs", &AppText::kSaveAs, nullptr},
    {"FileMenu", "FileQuit", nullptr, "Quit"},
    {"FileMenu", "FileAbout", &AppText::kAbout, nullptr},
    {"FileMenu", "FilePreferences", &AppText::kPreferences, nullptr},
    {"EditMenu", nullptr, &AppText::kEdit, nullptr},
    {"EditMenu", "EditUndo", &AppText::kUndo, nullptr},
    {"EditMenu", "EditCut", &AppText::kCut, nullptr},
    {"EditMenu", "EditCopy", &AppText::kCopy, nullptr},
    {"EditMenu", "EditPaste", &AppText::kPaste, nullptr},
    {"EditMenu", "EditClear", nullptr, "&Delete"},
    {"EditMenu", "EditSelectAll", &AppText::kSelectAll, nullptr},
    {"EditMenu", "EditConvert", &AppText::kConvert, nullptr},
    {"HelpMenu", nullptr, &AppText::kHelp, nullptr},
    {"HelpMenu", "HelpManual", &AppText::kHelpManual, nullptr},
};

fw::MenuItem* captionTarget(const Caption& c) {
  fw::MenuItem* menu = MainMenuBar::instance()->child(QString::fromLatin1(c.menu));
  if (!menu || !c.item) return menu;
  return menu->child(QString::fromLatin1(c.item));
}

}  // namespace

TEST_F(AppFixture, EveryUpdateSetsTheEighteenCaptionsLookedUpAgain) {
  app->start();
  for (const Caption& c : kCaptions) {
    ASSERT_NE(captionTarget(c), nullptr) << c.menu << " " << (c.item ? c.item : "");
    captionTarget(c)->setText(QStringLiteral("x"));
  }
  fw::updateMenus();
  for (const Caption& c : kCaptions) {
    const QString want = c.text ? c.text() : QString::fromLatin1(c.fixed);
    EXPECT_EQ(captionTarget(c)->text(), want) << (c.item ? c.item : c.menu);
  }

  MarkingTranslator translator;
  QCoreApplication::installTranslator(&translator);
  fw::updateMenus();
  QCoreApplication::removeTranslator(&translator);
  for (const Caption& c : kCaptions) {
    const QString got = captionTarget(c)->text();
    if (c.text)
      EXPECT_TRUE(got.startsWith("T:")) << got.toStdString();
    else
      EXPECT_EQ(got, QString::fromLatin1(c.fixed));
  }
  fw::updateMenus();
  EXPECT_EQ(captionTarget(kCaptions[0])->text(), AppText::kFile());
}

// Whatever becomes of a document given at the start, the menu bar shows its
// captions from the first moment on: also while the message that the
// document cannot be read is up, before any menu was opened.
TEST_F(AppFixture, TheMenuBarHasItsCaptionsWhileAFirstStartsDocumentIsRefused) {
  const QString missing = QDir(folder.path()).filePath("fehlt.stl");
  const QString tooLarge = writeFile("gross.stl", QByteArray());
  {
    QFile file(tooLarge);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(commands::kLargestListBytes + 1));
  }
  for (const QString& path : {missing, tooLarge}) {
    SCOPED_TRACE(path.toStdString());
    TestSeams::discardAllWindows();
    settle();
    app.reset();
    app = makeApp();
    // Captions no update has set yet (the bar is shared by every test).
    for (const Caption& c : kCaptions) captionTarget(c)->setText(QStringLiteral("x"));
    int checked = 0;
    dialogs().expectMessageBox([&] {
      ++checked;
      for (const Caption& c : kCaptions) {
        const QString want = c.text ? c.text() : QString::fromLatin1(c.fixed);
        EXPECT_EQ(captionTarget(c)->text(), want) << (c.item ? c.item : c.menu);
      }
      // And the bar the main window shows.
      ASSERT_TRUE(MainWindow::isOpen());
      const auto* bar = qobject_cast<QMenuBar*>(MainWindow::ifOpen()->menuWidget());
      ASSERT_NE(bar, nullptr);
      QStringList titles;
      for (const QAction* menu : bar->actions()) titles << menu->text().remove(u'&');
      EXPECT_EQ(titles, (QStringList{AppText::kFile().remove(u'&'), AppText::kEdit().remove(u'&'),
                                     AppText::kHelp().remove(u'&')}));
    });
    app->start({path});
    EXPECT_EQ(checked, 1);
  }
}

// --- Menu commands -------------------------------------------------------------------

class AppCommands : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    app->start();
  }

  // Loads a list as the desktop hands it over, without the settings dialog.
  void loadDocument(const QString& name = QStringLiteral("liste.stl")) {
    state().settings.showImportSettings = false;
    app->deliverDocuments({writeFile(name, sampleList())});
  }

  // A converted list, unsaved, in the result window.
  void convertLoadedList() {
    loadDocument();
    choose("EditMenu", "EditConvert");
    ASSERT_TRUE(ResultWindow::isOpen());
    ASSERT_TRUE(state().resultModified);
  }
};

TEST_F(AppCommands, SaveAndSaveAsDoNothingWithoutAResultWindow) {
  for (bool modified : {false, true}) {
    state().resultModified = modified;
    choose("FileMenu", "FileSave");
    choose("FileMenu", "FileSaveAs");
    EXPECT_FALSE(ResultWindow::isOpen());
    EXPECT_TRUE(dialogs().requests().isEmpty());
  }
}

TEST_F(AppCommands, SaveAndSaveAsBothAskForAFileWhileAResultIsShown) {
  convertLoadedList();
  dialogs().answerSaveFile(QString());  // the user cancels
  choose("FileMenu", "FileSave");
  dialogs().answerSaveFile(QString());
  choose("FileMenu", "FileSaveAs");
  EXPECT_EQ(requestCount(Kind::SaveFile), 2);
  EXPECT_TRUE(ResultWindow::isOpen());
}

TEST_F(AppCommands, ConvertActsOnALoadedListAndBringsTheMainWindowBack) {
  // Nothing loaded.
  choose("EditMenu", "EditConvert");
  EXPECT_FALSE(ResultWindow::isOpen());

  // Main window closed: it comes back and converts the list it shows, once.
  loadDocument();
  MainWindow::ifOpen()->closeWindow();
  settle();
  ASSERT_FALSE(MainWindow::isOpen());
  choose("EditMenu", "EditConvert");
  EXPECT_TRUE(MainWindow::isOpen());
  EXPECT_TRUE(ResultWindow::isOpen());
  EXPECT_TRUE(state().resultModified);
  EXPECT_EQ(fw::Window::openWindows().count(), 2);
}

TEST_F(AppCommands, ImportAlwaysShowsTheSettingsDialog) {
  for (bool ask : {true, false}) {
    state().settings.showImportSettings = ask;
    choose("FileMenu", "FileImport");
    EXPECT_TRUE(ImportDialog::isOpen()) << ask;
    ImportDialog::closeIfOpen();
    settle();
  }
  EXPECT_TRUE(dialogs().requests().isEmpty());
}

TEST_F(AppCommands, OpenShowsTheSettingsDialogOnlyWhileItIsWanted) {
  state().settings.showImportSettings = true;
  choose("FileMenu", "FileOpen");
  EXPECT_TRUE(ImportDialog::isOpen());
  EXPECT_TRUE(dialogs().requests().isEmpty());
  ImportDialog::closeIfOpen();
  settle();

  state().settings.showImportSettings = false;
  dialogs().answerOpenFile(QString());  // straight to the file dialog; cancelled
  choose("FileMenu", "FileOpen");
  EXPECT_EQ(requestCount(Kind::OpenFile), 1);
  EXPECT_FALSE(ImportDialog::isOpen());
  EXPECT_TRUE(MainWindow::isOpen());
}

// Cancel in the save prompt of an unsaved result cancels whatever command
// raised it: nothing is asked for, loaded or closed, and the result stays.
TEST_F(AppCommands, CancelInTheSavePromptCancelsEveryCommand) {
  const struct {
    const char* name;
    bool askForSettings;
    std::function<void()> command;
  } cases[] = {
      {"File > Open with the settings dialog", true, [] { choose("FileMenu", "FileOpen"); }},
      {"File > Open without it", false, [] { choose("FileMenu", "FileOpen"); }},
      {"File > Import", false, [] { choose("FileMenu", "FileImport"); }},
      {"the import button", true, [] { MainWindow::ifOpen()->importButton->click(); }},
      {"the import button without the settings dialog", false,
       [] { MainWindow::ifOpen()->importButton->click(); }},
      {"a drop on the list", false,
       [this] {
         QMimeData data;
         data.setUrls({QUrl::fromLocalFile(writeFile("neu.stl", sampleList()))});
         MainWindow::ifOpen()->listDropped(&data);
       }},
      {"a document handed over", false,
       [this] { app->deliverDocuments({writeFile("neu.stl", sampleList())}); }},
      {"Quit", false, [] { choose("FileMenu", "FileQuit"); }},
      {"closing the main window", false, [] { MainWindow::ifOpen()->close(); }},
      {"closing the result window", false, [] { ResultWindow::ifOpen()->close(); }},
  };
  convertLoadedList();
  const QString result = ResultWindow::ifOpen()->listText();
  const QString list = MainWindow::ifOpen()->listText();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs().reset();
    state().settings.showImportSettings = c.askForSettings;
    dialogs().answerPrompt(fw::PromptButton::Cancel);
    c.command();
    EXPECT_EQ(dialogs().requests().size(), 1);  // the prompt, nothing after it
    EXPECT_FALSE(ImportDialog::isOpen());
    EXPECT_FALSE(DropImportDialog::isOpen());
    ASSERT_TRUE(MainWindow::isOpen());
    ASSERT_TRUE(ResultWindow::isOpen());
    EXPECT_EQ(ResultWindow::ifOpen()->listText(), result);
    EXPECT_TRUE(state().resultModified);
    EXPECT_EQ(MainWindow::ifOpen()->listText(), list);
    EXPECT_EQ(state().listFileName, "liste.stl");
  }
}

TEST_F(AppCommands, PreferencesAboutAndHelpShowTheirWindows) {
  choose("FileMenu", "FilePreferences");
  EXPECT_TRUE(ImportSettings::isOpen());
  ImportSettings::closeIfOpen();
  choose("FileMenu", "FileAbout");
  EXPECT_TRUE(AboutWindow::isOpen());
  AboutWindow::closeIfOpen();
  choose("HelpMenu", "HelpManual");
  EXPECT_TRUE(HelpWindow::isOpen());
}

TEST_F(AppCommands, QuitWithAnUnsavedResultAsksAndCancelKeepsTheProgramRunning) {
  convertLoadedList();
  dialogs().answerPrompt(fw::PromptButton::Cancel);
  choose("FileMenu", "FileQuit");
  ASSERT_EQ(requestCount(Kind::Prompt), 1);
  const fw::DialogRequest prompt = dialogs().requests(Kind::Prompt).first();
  EXPECT_TRUE(prompt.text.startsWith(WindowTexts::savePromptMessageStart()));
  EXPECT_TRUE(ResultWindow::isOpen());
  EXPECT_TRUE(MainWindow::isOpen());
  EXPECT_TRUE(state().resultModified);
}

// Quit and the close boxes ask once about an unsaved result, whichever window
// is in front: Don't Save lets the result go, Cancel keeps everything as it
// was, unsaved mark included.
struct LeavingCase {
  const char* name;
  enum Front { Main, Result } front;
  enum Command { Quit, CloseMain, CloseResult } command;
  fw::PromptButton answer;
  bool mainLeft, resultLeft;  // the windows open afterwards
};

void PrintTo(const LeavingCase& c, std::ostream* os) { *os << c.name; }

class LeavingWithAnUnsavedResult : public AppCommands,
                                   public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(LeavingWithAnUnsavedResult, AsksOnce) {
  const LeavingCase& c = GetParam();
  convertLoadedList();
  QTest::keyClicks(ResultWindow::ifOpen()->listField, "x");
  fw::Window* front = c.front == LeavingCase::Main ? static_cast<fw::Window*>(MainWindow::ifOpen())
                                                   : ResultWindow::ifOpen();
  front->showWindow();
  ASSERT_TRUE(QTest::qWaitFor([front] { return QApplication::activeWindow() == front; }));

  dialogs().answerPrompt(c.answer);
  switch (c.command) {
    case LeavingCase::Quit:
      choose("FileMenu", "FileQuit");
      break;
    case LeavingCase::CloseMain:
      MainWindow::ifOpen()->close();
      break;
    case LeavingCase::CloseResult:
      ResultWindow::ifOpen()->close();
      break;
  }
  EXPECT_EQ(requestCount(Kind::Prompt), 1);
  EXPECT_EQ(MainWindow::isOpen(), c.mainLeft);
  ASSERT_EQ(ResultWindow::isOpen(), c.resultLeft);
  if (c.resultLeft) {
    // Kept open, it stays unsaved, as the mark shows.
    EXPECT_TRUE(state().resultModified);
    EXPECT_TRUE(ResultWindow::ifOpen()->isWindowModified());
    EXPECT_TRUE(ResultWindow::ifOpen()->listText().contains(QStringLiteral("x")));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, LeavingWithAnUnsavedResult,
    ::testing::Values(LeavingCase{"QuitFromTheMainWindowDontSave", LeavingCase::Main,
                                  LeavingCase::Quit, fw::PromptButton::Alternate, false, false},
                      LeavingCase{"QuitFromTheMainWindowCancel", LeavingCase::Main,
                                  LeavingCase::Quit, fw::PromptButton::Cancel, true, true},
                      LeavingCase{"QuitFromTheResultDontSave", LeavingCase::Result,
                                  LeavingCase::Quit, fw::PromptButton::Alternate, false, false},
                      LeavingCase{"QuitFromTheResultCancel", LeavingCase::Result, LeavingCase::Quit,
                                  fw::PromptButton::Cancel, true, true},
                      // The main window alone goes; the result stays open as it was.
                      LeavingCase{"CloseTheMainWindowDontSave", LeavingCase::Main,
                                  LeavingCase::CloseMain, fw::PromptButton::Alternate, false, true},
                      LeavingCase{"CloseTheMainWindowCancel", LeavingCase::Main,
                                  LeavingCase::CloseMain, fw::PromptButton::Cancel, true, true},
                      LeavingCase{"CloseTheResultDontSave", LeavingCase::Result,
                                  LeavingCase::CloseResult, fw::PromptButton::Alternate, true,
                                  false},
                      LeavingCase{"CloseTheResultCancel", LeavingCase::Result,
                                  LeavingCase::CloseResult, fw::PromptButton::Cancel, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The file dropped is taken when it is dropped: the program that started the
// drag may be gone (its data with it) by the time the save prompt is answered.
TEST_F(AppCommands, ADropWhoseSourceIsGoneByThePromptsAnswerStillLoads) {
  state().settings.showImportSettings = false;
  convertLoadedList();
  const QString path = writeFile("neu.stl", "00:00:07:00 , 00:00:08:00 , Neu\n");
  auto data = std::make_unique<QMimeData>();
  data->setUrls({QUrl::fromLocalFile(path)});
  QWidget* surface = MainWindow::ifOpen()->listField->viewport();
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(surface, &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  dialogs().answerPrompt(fw::PromptButton::Alternate, [&data] { data->clear(); });
  QApplication::sendEvent(surface, &dropped);

  EXPECT_EQ(requestCount(Kind::Prompt), 1);
  EXPECT_EQ(requestCount(Kind::MessageBox), 0);
  EXPECT_FALSE(ResultWindow::isOpen());
  EXPECT_EQ(state().listFileName, "neu.stl");
  EXPECT_TRUE(MainWindow::ifOpen()->listText().contains("Neu"));
}

// --- Documents from the desktop ---------------------------------------------------------

TEST_F(AppCommands, ADocumentLoadsAtOnceWhenTheSettingsDialogIsOff) {
  state().settings.showImportSettings = false;
  const QString path = writeFile("liste.stl", sampleList());
  app->deliverDocuments({path});
  EXPECT_EQ(app->lastOpenedDocument.absolutePath(), path);
  EXPECT_EQ(state().listFileName, "liste.stl");
  EXPECT_EQ(state().listFolder, folder.path());
  EXPECT_EQ(state().pendingDrop.bytes, sampleList());
  EXPECT_TRUE(MainWindow::ifOpen()->listText().contains("Zweite Zeile"));
  EXPECT_EQ(MainWindow::ifOpen()->title(), "liste.stl");
  EXPECT_FALSE(DropImportDialog::isOpen());
  EXPECT_TRUE(dialogs().requests().isEmpty());
}

TEST_F(AppCommands, ADocumentWaitsForTheSettingsDialogWhenItIsOn) {
  const QString path = writeFile("liste.stl", sampleList());
  app->deliverDocuments({path});
  EXPECT_TRUE(DropImportDialog::isOpen());
  EXPECT_EQ(state().pendingDrop.bytes, sampleList());
  EXPECT_EQ(state().pendingDrop.fileName, "liste.stl");
  EXPECT_EQ(state().listFolder, folder.path());
  EXPECT_TRUE(MainWindow::ifOpen()->listText().isEmpty());
}

TEST_F(AppCommands, AFailingReadAfterAGoodOneLoadsNothing) {
  loadDocument();
  MainWindow::ifOpen()->setListText(QStringLiteral("bearbeitet\r"));
  const QString notAFile = QDir(folder.path()).filePath("ordner");
  ASSERT_TRUE(QDir().mkpath(notAFile));
  const QString missing = QDir(folder.path()).filePath("fehlt.stl");

  for (bool ask : {false, true}) {
    for (const QString& path : {notAFile, missing}) {
      state().settings.showImportSettings = ask;
      dialogs().expectMessageBox();
      app->deliverDocuments({path});
      EXPECT_EQ(dialogs().requests(Kind::MessageBox).last().text,
                path == missing ? "Die ausgewählte Datei wurde nicht gefunden."
                                : "Die ausgewählte Datei ist keine Textdatei.");
      EXPECT_TRUE(state().pendingDrop.bytes.isEmpty());
      EXPECT_TRUE(state().pendingDrop.fileName.isEmpty());
      EXPECT_EQ(MainWindow::ifOpen()->listText(), "bearbeitet\r") << path.toStdString();
      EXPECT_FALSE(DropImportDialog::isOpen());
    }
  }
}

TEST_F(AppCommands, AnEmptyDocumentLoadsNothingAndSaysNothing) {
  state().settings.showImportSettings = false;
  const QString sub = QDir(folder.path()).filePath("leer");
  ASSERT_TRUE(QDir().mkpath(sub));
  const QString path = QDir(sub).filePath("leer.stl");
  QFile(path).open(QIODevice::WriteOnly);
  app->deliverDocuments({path});
  EXPECT_TRUE(dialogs().requests().isEmpty());
  EXPECT_TRUE(MainWindow::ifOpen()->listText().isEmpty());
  EXPECT_EQ(state().listFolder, sub);  // the folder is taken all the same
}

// The save prompt that a handed-over list raises: Cancel keeps the result
// and loads nothing; Save and Don't Save go on to load the list.
TEST_F(AppCommands, ADocumentOffersToSaveAnUnsavedResultAndCancelLoadsNothing) {
  const struct {
    const char* name;
    fw::PromptButton answer;
    bool loaded;
  } cases[] = {{"Cancel", fw::PromptButton::Cancel, false},
               {"Save", fw::PromptButton::Action, true},
               {"Don't Save", fw::PromptButton::Alternate, true}};
  state().settings.showImportSettings = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs().reset();
    convertLoadedList();
    const QString result = ResultWindow::ifOpen()->listText();
    const QString path = writeFile("neu.stl", "00:00:09:00 , 00:00:10:00 , Neue Liste\n");
    dialogs().answerPrompt(c.answer);
    if (c.answer == fw::PromptButton::Action)
      dialogs().answerSaveFile(QDir(folder.path()).filePath("gesichert.stl"));
    ASSERT_EQ(laterStart({path}), single_instance::HandOver::Delivered);
    EXPECT_EQ(requestCount(Kind::Prompt), 1);
    EXPECT_EQ(MainWindow::ifOpen()->listText().contains("Neue Liste"), c.loaded);
    EXPECT_EQ(state().listFileName, c.loaded ? "neu.stl" : "liste.stl");
    EXPECT_FALSE(DropImportDialog::isOpen());
    EXPECT_EQ(ResultWindow::isOpen(), !c.loaded);
    if (!c.loaded) {
      EXPECT_EQ(ResultWindow::ifOpen()->listText(), result);
      EXPECT_TRUE(state().resultModified);
      state().resultModified = false;
      ResultWindow::closeIfOpen();
      settle();
    }
  }
}

// A later start hands over what a first start would be given, and the
// running program answers each the same way: a file that is missing, or a
// folder, gets the message a first start shows, with the reason below it,
// and the list stays.
TEST_F(AppFixture, ALaterStartWithAMissingFileOrAFolderGetsTheMessageOfAFirstStart) {
  const QString missing = QDir(folder.path()).filePath("fehlt.stl");
  const QString folderPath = QDir(folder.path()).filePath("ordner.stl");
  ASSERT_TRUE(QDir().mkpath(folderPath));
  const auto lastMessage = [this] {
    const fw::DialogRequest box = dialogs().requests(Kind::MessageBox).last();
    return box.text + u'|' + box.explanation;
  };
  dialogs().expectMessageBox();
  app->start({missing});
  ASSERT_EQ(requestCount(Kind::MessageBox), 1);
  const QString firstStart = lastMessage();
  EXPECT_EQ(firstStart, "Die ausgewählte Datei wurde nicht gefunden.|" + missing + u'\n' +
                            QString::fromLocal8Bit(std::strerror(ENOENT)));

  state().settings.showImportSettings = false;
  app->deliverDocuments({writeFile("liste.stl", sampleList())});
  const QString folderMessage =
      "Die ausgewählte Datei ist keine Textdatei.|" + folderPath + "\nIt is a folder, not a file.";
  for (const QString& path : {missing, folderPath}) {
    SCOPED_TRACE(path.toStdString());
    const int before = requestCount(Kind::MessageBox);
    dialogs().expectMessageBox();
    EXPECT_EQ(laterStart({path}), single_instance::HandOver::Delivered);
    ASSERT_EQ(requestCount(Kind::MessageBox), before + 1);
    EXPECT_EQ(lastMessage(), path == missing ? firstStart : folderMessage);
    EXPECT_EQ(state().listFileName, "liste.stl");
    EXPECT_TRUE(MainWindow::ifOpen()->listText().contains("Zweite Zeile"));
  }
}

// A later start with a list that cannot be opened costs the unsaved result
// nothing: a missing file or a folder is refused at once, with nothing
// asked; a list refused only once it is read (more lines than the longest
// list) leaves the result open whatever the prompt was answered, marked
// unsaved after Don't Save and as the save left it after Save.
TEST_F(AppCommands, ALaterStartsListThatCannotBeOpenedKeepsTheUnsavedResult) {
  state().settings.showImportSettings = false;
  convertLoadedList();
  const QString result = ResultWindow::ifOpen()->listText();
  const QString missing = QDir(folder.path()).filePath("fehlt.stl");
  const QString folderPath = QDir(folder.path()).filePath("ordner.stl");
  ASSERT_TRUE(QDir().mkpath(folderPath));
  const QString tooLong =
      writeFile("leerzeilen.stl", QByteArray(commands::kLargestListLines + 1, '\n'));
  const auto expectResultKept = [&](bool marked) {
    ASSERT_TRUE(ResultWindow::isOpen());
    EXPECT_EQ(ResultWindow::ifOpen()->listText(), result);
    EXPECT_EQ(ResultWindow::ifOpen()->isWindowModified(), marked);
    EXPECT_EQ(state().resultModified, marked);
    EXPECT_EQ(state().listFileName, "liste.stl");
    EXPECT_TRUE(MainWindow::ifOpen()->listText().contains("Zweite Zeile"));
  };

  for (const QString& path : {missing, folderPath}) {
    SCOPED_TRACE(path.toStdString());
    dialogs().reset();
    dialogs().expectMessageBox();
    ASSERT_EQ(laterStart({path}), single_instance::HandOver::Delivered);
    EXPECT_EQ(requestCount(Kind::Prompt), 0);
    ASSERT_EQ(requestCount(Kind::MessageBox), 1);
    EXPECT_EQ(dialogs().requests(Kind::MessageBox).last().text,
              path == missing ? "Die ausgewählte Datei wurde nicht gefunden."
                              : "Die ausgewählte Datei ist keine Textdatei.");
    expectResultKept(true);
  }

  const QString saved = QDir(folder.path()).filePath("gesichert.stl");
  for (const fw::PromptButton answer : {fw::PromptButton::Alternate, fw::PromptButton::Action}) {
    const bool save = answer == fw::PromptButton::Action;
    SCOPED_TRACE(save ? "Save" : "Don't Save");
    dialogs().reset();
    dialogs().answerPrompt(answer);
    if (save) dialogs().answerSaveFile(saved);
    dialogs().expectMessageBox();
    ASSERT_EQ(laterStart({tooLong}), single_instance::HandOver::Delivered);
    EXPECT_EQ(requestCount(Kind::Prompt), 1);
    ASSERT_EQ(requestCount(Kind::MessageBox), 1);
    EXPECT_TRUE(dialogs()
                    .requests(Kind::MessageBox)
                    .last()
                    .text.startsWith("\"leerzeilen.stl\" is not read"));
    expectResultKept(!save);
  }
  EXPECT_EQ(ResultWindow::ifOpen()->title(), "gesichert.stl");
  EXPECT_TRUE(QFileInfo::exists(saved));
}

// A document handed over while a prompt, a file dialog or a settings dialog
// is open waits until it has closed: it never raises a prompt of its own
// over the open one, and it is loaded after the list that dialog brings in.
TEST_F(AppCommands, ADocumentHandedOverWhileAPromptIsOpenWaitsForItToClose) {
  convertLoadedList();
  const QString later = writeFile("spaeter.stl", "00:00:09:00 , 00:00:10:00 , Spaeter\n");
  bool checkedWhileOpen = false;
  // File > Import offers to save the result first; the later start comes
  // while that prompt is open.
  dialogs().answerPrompt(fw::PromptButton::Alternate, [&] {
    EXPECT_EQ(laterStart({later}), single_instance::HandOver::Delivered);
    EXPECT_TRUE(nextDeliveryPutOff());
    EXPECT_EQ(requestCount(Kind::Prompt), 1);
    EXPECT_EQ(state().listFileName, "liste.stl");
    checkedWhileOpen = true;
  });
  choose("FileMenu", "FileImport");
  EXPECT_TRUE(checkedWhileOpen);
  EXPECT_EQ(requestCount(Kind::Prompt), 1);
  // The result stays until a list is taken.
  EXPECT_TRUE(ResultWindow::isOpen());
  // The import settings come next and are not covered by the document.
  ASSERT_TRUE(ImportDialog::isOpen());
  ASSERT_TRUE(nextDeliveryPutOff());
  EXPECT_EQ(state().listFileName, "liste.stl");
  EXPECT_TRUE(ImportDialog::isOpen());
  // The import cancelled took no list: the result is still there, unsaved,
  // and the document asks about it once more.
  dialogs().answerPrompt(fw::PromptButton::Alternate);
  ImportDialog::ifOpen()->cancelButton->click();
  EXPECT_TRUE(ResultWindow::isOpen());
  ASSERT_TRUE(QTest::qWaitFor([] { return state().listFileName == "spaeter.stl"; }, 5000));
  EXPECT_TRUE(MainWindow::ifOpen()->listText().contains("Spaeter"));
  EXPECT_EQ(requestCount(Kind::Prompt), 2);
  EXPECT_FALSE(ResultWindow::isOpen());
}

TEST_F(AppCommands, ADocumentHandedOverWhileAFileDialogIsOpenLoadsAfterItsList) {
  state().settings.showImportSettings = false;
  const QString chosen = writeFile("gewaehlt.stl", sampleList());
  const QString later = writeFile("spaeter.stl", "00:00:09:00 , 00:00:10:00 , Spaeter\n");
  dialogs().answerOpenFile(chosen, [&] {
    EXPECT_EQ(laterStart({later}), single_instance::HandOver::Delivered);
    EXPECT_TRUE(nextDeliveryPutOff());
    EXPECT_TRUE(state().listFileName.isEmpty()) << "loaded inside the file dialog";
  });
  choose("FileMenu", "FileOpen");
  EXPECT_EQ(state().listFileName, "gewaehlt.stl");
  ASSERT_TRUE(QTest::qWaitFor([] { return state().listFileName == "spaeter.stl"; }, 5000));
  EXPECT_EQ(requestCount(Kind::OpenFile), 1);
}

// Quit asks about the unsaved result; a document handed over meanwhile
// asks its own question only after that prompt has been answered.
TEST_F(AppCommands, ADocumentHandedOverWhileTheQuitPromptIsOpenAsksAfterIt) {
  convertLoadedList();
  const QString later = writeFile("spaeter.stl", "00:00:09:00 , 00:00:10:00 , Spaeter\n");
  dialogs().answerPrompt(fw::PromptButton::Cancel, [&] {
    EXPECT_EQ(laterStart({later}), single_instance::HandOver::Delivered);
    EXPECT_TRUE(nextDeliveryPutOff());
    EXPECT_EQ(requestCount(Kind::Prompt), 1);
  });
  dialogs().answerPrompt(fw::PromptButton::Alternate);  // the document's own prompt
  choose("FileMenu", "FileQuit");
  EXPECT_TRUE(MainWindow::isOpen());
  ASSERT_TRUE(QTest::qWaitFor([] { return state().listFileName == "spaeter.stl"; }, 5000));
  EXPECT_EQ(requestCount(Kind::Prompt), 2);
  EXPECT_FALSE(ResultWindow::isOpen());
  EXPECT_FALSE(DropImportDialog::isOpen());
}

TEST_F(AppCommands, ADocumentHandedOverWhileWorkLetsEventsRunWaitsForIt) {
  state().settings.showImportSettings = false;
  const QString path = writeFile("waits.stl", sampleList());
  // A long loop yields; the document arrives from inside that yield, and
  // so does the next try to open it.
  const int before = deliveriesPutOff();
  QTimer::singleShot(0, qApp, [this, path] { app->documentsHandedOver({path}); });
  const QDeadlineTimer deadline(30000);
  while (deliveriesPutOff() < before + 2 && !deadline.hasExpired()) {
    fw::yieldPoint();
    EXPECT_TRUE(state().listFileName.isEmpty()) << "loaded in the middle of the loop";
  }
  EXPECT_EQ(deliveriesPutOff(), before + 2);
  EXPECT_TRUE(QTest::qWaitFor([] { return !state().listFileName.isEmpty(); }, 30000));
  EXPECT_EQ(state().listFileName, "waits.stl");
}

TEST_F(AppCommands, DocumentsHandedOverByALaterStartAreDelivered) {
  state().settings.showImportSettings = false;
  const QString path = writeFile("spaeter.stl", sampleList());
  EXPECT_EQ(laterStart({path}), single_instance::HandOver::Delivered);
  EXPECT_EQ(state().listFileName, "spaeter.stl");
  EXPECT_TRUE(MainWindow::ifOpen()->listText().contains("Erste Zeile"));
}
