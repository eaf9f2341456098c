// The whole road through the real windows on the offscreen platform: the
// list file picked in the open dialog (the scripted double answers it), read
// into the main window, Convert clicked, and the result window showing the
// new list.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "app/app.h"
#include "app/program_hooks.h"
#include "bench_support.h"
#include "engine/model/start_up.h"
#include "engine/text/encodings.h"
#include "framework/controls.h"
#include "framework/dialogs.h"
#include "framework/list_field.h"
#include "framework/scripted_dialogs.h"
#include "mainwindow/window1.h"
#include "pipeline.h"
#include "windows/open_list.h"
#include "windows/result_window.h"

namespace {

// The program as started by the user, once per process: application object,
// menu bar, main window; the list settings as the import settings dialog
// leaves them for a UTF-8 list at 25 fps, and 29.97 chosen as the target.
class Program {
 public:
  static Program& instance() {
    static Program program;
    return program;
  }

  fw::ScriptedDialogs dialogs;

  // The list's file, written once per length.
  QString listFile(const bench::GeneratedList& list) {
    const QString path = m_dir.filePath(QStringLiteral("list-%1.stl").arg(list.lines));
    if (!QFile::exists(path)) {
      QFile f(path);
      if (!f.open(QIODevice::WriteOnly) || f.write(list.utf8) != list.utf8.size()) return {};
    }
    return path;
  }

  ListState& state() { return m_app->state(); }

 private:
  Program() {
    dialogs.setFailureHook([](const QString& what) {
      std::fprintf(stderr, "unexpected dialog: %s\n", qPrintable(what));
    });
    fw::installDialogs(&dialogs);
    bindProgramHooks();
    m_app = createApplication();
    m_app->start();
    state().settings.encoding = int(text::TextEncoding::UTF8);
    state().settings.sourceRate = bench::kSourceRate;
    fw::selectRow(MainWindow::instance()->targetRatePopup, bench::kTargetRate.row());
  }

  std::unique_ptr<App> m_app;
  QTemporaryDir m_dir;
};

// One pass of the road; false when a window did not end as it should.
bool openConvertShow(Program& program, const QString& path, qint64 lines) {
  ListState& state = program.state();
  program.dialogs.answerOpenFile(path);
  program::openListWithDialog(state);
  MainWindow::instance(state)->convertButton->click();
  QCoreApplication::processEvents();  // the result window is shown and painted
  return state.lastLineIndex == lines && ResultWindow::isOpen() &&
         ResultWindow::instance(state)->listField->document()->blockCount() > lines &&
         program.dialogs.errors().isEmpty();
}

void BM_OpenConvertShow(benchmark::State& state) {
  Program& program = Program::instance();
  const bench::GeneratedList& list = bench::cachedList(state.range(0));
  const QString path = program.listFile(list);
  if (path.isEmpty()) {
    state.SkipWithError("cannot write the list file");
    return;
  }
  // Once first, so every timed pass replaces a list and a result as a user's
  // second list would.
  if (!openConvertShow(program, path, list.lines)) {
    state.SkipWithError("the road did not end with the result window showing the list");
    return;
  }
  for (auto _ : state) {
    if (!openConvertShow(program, path, list.lines)) {
      state.SkipWithError("the road did not end with the result window showing the list");
      break;
    }
  }
  bench::reportRates(state, list);
}

// For comparison: Qt's plain-text field taking the list, as the main window's
// list field and the result window each do once on the road above. Its time
// per line grows with the length of the list (the text document's block
// structure), whatever the program does around it.
void BM_ListFieldTakesTheList(benchmark::State& state) {
  const bench::GeneratedList& list = bench::cachedList(state.range(0));
  fw::ListField field;
  for (auto _ : state) {
    fw::setListFieldText(&field, list.text);
    QCoreApplication::processEvents();
  }
  bench::reportRates(state, list);
}

BENCHMARK(BM_ListFieldTakesTheList)
    ->Apply(bench::listLengths)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(BM_OpenConvertShow)
    ->Apply(bench::listLengths)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
