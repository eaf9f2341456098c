// Renders the program's windows on the offscreen platform into
// docs/screenshots/ (or the folder given as the first argument): the import
// dialogs, the progress window, the main window with a list loaded the way a
// drop loads it and converted, the result window, About and Help. A developer
// tool, not part of the program.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdio>
#include <memory>

#include "app/app.h"
#include "engine/state/start_values.h"
#include "framework/application.h"
#include "framework/events.h"
#include "framework/menu.h"
#include "support/test_seams.h"
#include "ui/text_constants.h"
#include "windows/about_window.h"
#include "windows/help_window.h"
#include "windows/import_dialogs.h"
#include "windows/load_list.h"
#include "windows/main_window.h"
#include "windows/main_window_offset.h"
#include "windows/progress_window.h"
#include "windows/result_window.h"

namespace {

const char kSampleList[] =
    "//Font select and font size\r\n"
    "$FontName = Arial\r\n"
    "$FontSize = 30\r\n"
    "$TapeOffset = FALSE\r\n"
    "\r\n"
    "//Subtitles\r\n"
    "10:00:01:05 , 10:00:03:20 , Guten Abend, meine Damen und Herren.\r\n"
    "10:00:04:02 , 10:00:06:15 , Willkommen zur Sendung.\r\n"
    "10:00:07:00 , 10:00:09:12 , Heute sprechen wir über|die Stadt am Fluss.\r\n"
    "10:00:10:03 , 10:00:12:24 , Die Brücke wurde 1891 gebaut.\r\n"
    "10:00:13:10 , 10:00:15:05 , Sie ist 240 Meter lang.\r\n"
    "10:00:16:00 , 10:00:18:18 , Jeden Morgen fahren hier|tausende Menschen zur Arbeit.\r\n"
    "10:00:19:07 , 10:00:21:00 , Ende.\r\n";

void settle() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

bool save(QWidget* window, const QString& path) {
  settle();
  const bool ok = window->grab().save(path, "PNG");
  std::fprintf(ok ? stdout : stderr, "%s %s\n", ok ? "wrote" : "could not write",
               qPrintable(QDir::toNativeSeparators(path)));
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qtApp(argc, argv);
  const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QStringLiteral(KADRELLO_SOURCE_DIR "/docs/screenshots");
  if (!QDir().mkpath(outDir)) {
    std::fprintf(stderr, "cannot create %s\n", qPrintable(outDir));
    return 1;
  }

  std::unique_ptr<App> app = createApplication();
  app->start();  // the start values and the main window
  bool ok = true;

  // The import-settings dialogs as they first come up.
  ImportDialog::instance(app->state())->showWindow();
  ok &= save(ImportDialog::instance(app->state()), outDir + QStringLiteral("/import-dialog.png"));
  ImportDialog::closeIfOpen();
  ImportSettings::instance(app->state())->showWindow();
  ok &=
      save(ImportSettings::instance(app->state()), outDir + QStringLiteral("/import-settings.png"));
  ImportSettings::closeIfOpen();
  DropImportDialog::instance(app->state())->showWindow();
  ok &= save(DropImportDialog::instance(app->state()), outDir + QStringLiteral("/drop-dialog.png"));
  DropImportDialog::closeIfOpen();

  // A list dropped on the main window, read at once with the start settings.
  QTemporaryDir work;
  const QString listPath = work.filePath(QStringLiteral("Stadt am Fluss.stl"));
  QFile list(listPath);
  if (!list.open(QIODevice::WriteOnly) || list.write(kSampleList) < 0) return 1;
  list.close();
  app->state().settings.showImportSettings = false;
  app->state().settings.encoding = text::TextEncoding::UTF8;  // as the import settings would say
  if (windows::readPendingDrop(app->state(), listPath, false))
    windows::loadDroppedList(app->state());

  // The progress window half way through that list.
  {
    ProgressWindow* progress = ProgressWindow::instance();
    progress->progressBar->setMaximum(app->state().lastLineIndex);
    progress->progressBar->setValue(app->state().lastLineIndex / 2 + 1);
    progress->lineCountLabel->setText(WindowTexts::progressReadLine() +
                                      QString::number(app->state().lastLineIndex / 2));
    progress->showWindow();
    ok &= save(progress, outDir + QStringLiteral("/progress-window.png"));
    ProgressWindow::closeIfOpen();
  }

  // A tape offset subtracted from every timecode, then converted to 29.97.
  MainWindow* main = MainWindow::instance(app->state());
  main->applyOffsetBox->click();
  main->offsetSignButton->click();
  main->offsetField->setText(QStringLiteral("10:00:00:00"));
  mainwindowoffset::commitOffsetField(app->state());
  fw::selectRow(main->targetRatePopup, 3);
  main->convertButton->click();
  main->showWindow();
  fw::updateMenus();
  ok &= save(main, outDir + QStringLiteral("/main-window.png"));

  if (ResultWindow* result = ResultWindow::ifOpen()) {
    result->showWindow();
    fw::updateMenus();
    ok &= save(result, outDir + QStringLiteral("/result-window.png"));
  } else {
    std::fprintf(stderr, "no result window after Convert\n");
    ok = false;
  }

  app->aboutCommand();
  ok &= save(AboutWindow::instance(), outDir + QStringLiteral("/about-window.png"));
  AboutWindow::closeIfOpen();
  app->helpCommand();
  ok &= save(HelpWindow::instance(), outDir + QStringLiteral("/help-window.png"));

  // Leave without the save prompt of the unsaved result.
  TestSeams::discardAllWindows();
  return ok ? 0 : 1;
}
