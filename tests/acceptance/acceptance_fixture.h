#pragma once
// The whole program as the user drives it: started by the application
// object, commands chosen from the menu bar (only when it offers them),
// buttons clicked, files dropped, dialogs answered by the scripted double.
// The header's clock and locale are fixed so a saved list has known bytes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLocale>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeZone>
#include <QToolButton>
#include <QUrl>

#include "app/app_fixture.h"
#include "engine/writer/user_name.h"
#include "framework/controls.h"
#include "framework/menu.h"
#include "support/test_seams.h"
#include "ui/menubar.h"
#include "windows/import_dialogs.h"
#include "windows/main_window.h"
#include "windows/new_list.h"
#include "windows/result_window.h"

class AcceptanceFixture : public AppFixture {
 public:
  // Rows of the rate popups (rates::FrameRate::Row) and of the encoding popups.
  enum Rate { R2398, R24, R25, R2997, R30, R50, R5994, R60 };
  enum Encoding { MacRoman, UTF8, UTF16, DOSLatin1, ISOLatin1, WindowsLatin1 };

 protected:
  using Kind = fw::DialogRequest::Kind;

  void SetUp() override {
    AppFixture::SetUp();
    ASSERT_TRUE(folder.isValid());
    TestSeams::setHeaderTime(
        [] { return QDateTime(QDate(2024, 3, 15), QTime(9, 41, 7), QTimeZone::utc()); },
        [] { return QLocale(QLocale::German, QLocale::Germany); });
  }

  void TearDown() override {
    TestSeams::setHeaderTime({}, {});
    AppFixture::TearDown();
  }

  static QString fixture(const QString& name) {
    return QDir(QStringLiteral(KADRELLO_FIXTURES "/acceptance")).filePath(name);
  }

  static QByteArray bytesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      ADD_FAILURE() << "cannot read " << path.toStdString();
      return {};
    }
    return file.readAll();
  }

  // An expected list: its account placeholder becomes the name the program
  // reads for the user running it, in the bytes of the saved encoding.
  static QByteArray expectedList(const QString& name, const QByteArray& encodedAccount) {
    QByteArray bytes = bytesOf(fixture(name));
    bytes.replace("@ACCOUNT@", encodedAccount);
    return bytes;
  }

  QString inFolder(const QString& name) const { return QDir(folder.path()).filePath(name); }

  // A menu item chosen as the user would: after the event loop has run (so
  // the window shown last is in front), with the menus brought up to date,
  // and only when they offer it.
  static void choose(const char* menu, const char* name) {
    QCoreApplication::processEvents();
    fw::updateMenus();
    fw::MenuItem* m = MainMenuBar::instance()->child(QString::fromLatin1(menu));
    fw::MenuItem* i = m ? m->child(QString::fromLatin1(name)) : nullptr;
    ASSERT_NE(i, nullptr) << name;
    ASSERT_TRUE(i->isEnabled()) << name << " is not offered";
    TestSeams::choose(*i);
  }

  static MainWindow* mainWindow() { return MainWindow::ifOpen(); }

  // File > Import: the settings dialog, the encoding and rate chosen, Import,
  // and the file picked in the open dialog.
  static void importFile(const QString& path, Encoding encoding, Rate rate) {
    choose("FileMenu", "FileImport");
    ImportDialog* settings = ImportDialog::ifOpen();
    ASSERT_NE(settings, nullptr);
    fw::selectRow(settings->encodingPopup, encoding);
    fw::selectRow(settings->sourceRatePopup, rate);
    dialogs().answerOpenFile(path);
    settings->okButton->click();
    ASSERT_FALSE(ImportDialog::isOpen());
  }

  // A file dragged from the desktop and dropped on the main window's list.
  static void dropOnList(const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QWidget* surface = mainWindow()->listField->viewport();
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &enter);
    QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &dropped);
  }

  static void chooseTarget(Rate rate) { fw::selectRow(mainWindow()->targetRatePopup, rate); }

  // The result window's Save As button, the file named in the save dialog.
  static void saveResultAs(const QString& path) {
    ASSERT_TRUE(ResultWindow::isOpen());
    dialogs().answerSaveFile(path);
    ResultWindow::ifOpen()->saveAsButton->click();
  }

  static int count(Kind kind) { return static_cast<int>(dialogs().requests(kind).size()); }
};
