#pragma once
// The test support's way into what the program keeps to itself: the classes
// that hold it name TestSeams their friend. Between tests the windows go and
// the result window's place is forgotten, as in a new run; the header time is
// fixed so that written lists compare byte for byte; pictures come from
// folders of a test's own; settings a control keeps only for its own drawing
// are read back; a menu bar is built afresh; the application's put-off
// deliveries are counted.
#include <QApplication>
#include <QColor>
#include <QDateTime>
#include <QLocale>
#include <QPixmap>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/app.h"
#include "files/files.h"
#include "framework/controls.h"
#include "framework/dialogs.h"
#include "framework/list_field.h"
#include "framework/menu.h"
#include "framework/pictures.h"
#include "framework/window.h"
#include "framework/yield.h"
#include "ui/menubar.h"
#include "windows/main_window.h"
#include "windows/new_list.h"
#include "windows/progress_window.h"
#include "windows/result_window.h"

class TestSeams {
 public:
  // Closes every window without asking and without refusesClose or
  // closing, and deletes them.
  static void discardAllWindows() {
    std::vector<fw::Window*> all;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* window = qobject_cast<fw::Window*>(widget)) all.push_back(window);
    // All are closed before any goes, so none hears of another closing.
    for (fw::Window* window : all) {
      window->m_closed = true;
      window->forgetInstance();
    }
    for (fw::Window* window : all) delete window;
  }

  // The next result window, and the next main window, open as the first of
  // a run do.
  static void forgetResultWindowPlace() {
    ResultWindow::s_lastPlace.clear();
    MainWindow::s_lastPlace.clear();
    MainWindow::s_lastFramesLabel = {};
  }

  // When and in which locale new lists' headers say they were written; empty
  // functions bring back now and the system's locale.
  static void setHeaderTime(std::function<QDateTime()> clock, std::function<QLocale()> locale) {
    windows::HeaderTime::s_clock = std::move(clock);
    windows::HeaderTime::s_locale = std::move(locale);
  }

  // Pictures are looked for in these folders, first match wins, each read
  // afresh; an empty list brings back the pictures built into the program.
  static void setResourceFolders(const QStringList& folders) {
    fw::PictureSlot::setResourceFolders(folders);
  }

  // Answers every dialog from then on (not owned; nullptr brings back the Qt
  // dialogs). Returns the service installed before.
  static fw::DialogService* installDialogs(fw::DialogService* service) {
    return fw::DialogInstall::install(service);
  }

  // What every save takes a place's status to be, changed as the seam likes;
  // an empty seam shows every status as it is.
  static void setSaveStatusSeam(files::SaveStatusSeam seam) {
    files::SaveStatusSeams::set(std::move(seam));
  }

  // Hears the steps of every save (the temporary file made, the file and the
  // folder synced) with their descriptors; an empty seam hears nothing.
  static void setSaveStepSeam(files::SaveStepSeam seam) {
    files::SaveStepSeams::set(std::move(seam));
  }

  // The next yield point lets events run, as the first of a run does.
  static void forgetLastYield() { fw::YieldClock::forget(); }

  // The question list fields ask before they take a text.
  static fw::MemoryQuestion& listFieldMemoryQuestion() { return fw::ListFieldMemory::s_question; }

  // Called with the progress window at every redraw request the reader makes.
  static std::function<void(const ProgressWindow&)>& progressRedrawObserver() {
    return ProgressWindow::s_redrawObserver;
  }

  // The type declared under that name, if one was.
  static std::optional<fw::FileType> declaredFileType(const QString& name) {
    return fw::DeclaredFileTypes::find(name);
  }

  static fw::FrameType frameType(const fw::Window& window) { return window.m_frame; }
  static QPushButton* defaultButton(const fw::Window& window) { return window.m_defaultButton; }
  static QPixmap backdrop(const fw::Canvas& canvas) { return canvas.m_backdrop; }
  static QColor fillColor(const fw::Rectangle& rectangle) { return rectangle.m_fill; }
  static int borderWidth(const fw::Rectangle& rectangle) { return rectangle.m_borderWidth; }
  static bool autoEnable(const fw::MenuItem& item) { return item.m_autoEnable; }

  // Runs a menu item's command as choosing it does, whether or not the
  // menus offer it at the moment.
  static void choose(fw::MenuItem& item) { item.choose(); }

  // A menu bar of its own, as start-up builds the program's one, untouched by
  // any menu update since.
  static std::unique_ptr<MainMenuBar> freshMenuBar() {
    return std::unique_ptr<MainMenuBar>(new MainMenuBar());
  }

  // How many times the application put the documents it holds off because a
  // dialog was open or a read running.
  static int deliveriesPutOff(const App& app) { return app.deliveriesPutOff(); }
};
