/*
 * Drives the real windows through the scripted dialogs. useOffscreenPlatform must run before the
 * QApplication. The WindowRoad constructor installs the dialogs before the application starts, so
 * its windows use them. run queues each file answer before the call or click that asks for it,
 * then checks what the windows left.
 */
#include "window_road.h"

#include <QCoreApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <cstdio>

#include "app/app.h"
#include "framework/controls.h"
#include "framework/dialogs.h"
#include "pipeline.h"
#include "support/test_seams.h"
#include "windows/load_list.h"
#include "windows/main_window.h"
#include "windows/result_window.h"

namespace bench {

namespace {

// Drops the two platform notes by how they start, and all debug messages; anything else goes to
// the error output.
void quietPlatformNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (message.startsWith(QLatin1String("This plugin does not support")) ||
      message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
    return;
  if (type == QtDebugMsg) return;
  std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

void useOffscreenPlatform() {
  // An unset or empty variable counts as no platform chosen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(quietPlatformNotes);
}

WindowRoad::WindowRoad() {
  // Any dialog the script did not expect is reported on the error output.
  dialogs.setFailureHook([](const QString& what) {
    std::fprintf(stderr, "unexpected dialog: %s\n", qPrintable(what));
  });
  TestSeams::installDialogs(&dialogs);
  m_app = createApplication();
  m_app->start();
  chooseSettings(state());
  // The target rate is also chosen in the popup, as a user would choose it, besides being written
  // into the settings.
  fw::selectRow(MainWindow::instance(state())->targetRatePopup, kTargetRate.row());
  QCoreApplication::processEvents();
}

WindowRoad::~WindowRoad() = default;

ListState& WindowRoad::state() { return m_app->state(); }

bool WindowRoad::run(const QString& path, const QString& savePath) {
  ListState& list = state();
  dialogs.answerOpenFile(path);
  windows::openListWithDialog(list);
  MainWindow::instance(list)->convertButton->click();
  QCoreApplication::processEvents();  // the result window is shown and painted
  if (!ResultWindow::isOpen() ||
      ResultWindow::instance(list)->listField->document()->blockCount() <= list.lastLineIndex) {
    std::fprintf(stderr, "bench: the result window does not show the new list\n");
    return false;
  }
  dialogs.answerSaveFile(savePath);
  ResultWindow::instance(list)->saveAsButton->click();
  QCoreApplication::processEvents();
  // A pass fails on any dialog error, on an answer left unused, or when no file exists at the save
  // path.
  if (!dialogs.errors().isEmpty() || dialogs.pendingAnswers() != 0 || !QFile::exists(savePath)) {
    std::fprintf(stderr, "bench: the new list was not saved\n");
    return false;
  }
  return true;
}

}  // namespace bench
