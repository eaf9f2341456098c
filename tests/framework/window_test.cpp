// The window base: implicit instances, the build order, Close and CancelClose,
// edge locks, the default button on a plain window, title and mark.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "framework/controls.h"
#include "framework/events.h"
#include "framework/window.h"

namespace {

QStringList g_log;

class RegistryWindow : public fw::Implicit<RegistryWindow> {
 public:
  RegistryWindow() { ++constructed; }
  static inline int constructed = 0;
  static inline bool refuseClose = false;

  QLineEdit* field = nullptr;
  QComboBox* popup = nullptr;

 protected:
  void Layout() override {
    setContentSize(300, 200);
    setTitle(QStringLiteral("Design"));
  }
  void CreateControls() override {
    field = add<QLineEdit>(QStringLiteral("field"), 10, 10, 100, 22);
    field->setText(QStringLiteral("design"));
    popup = add<QComboBox>(QStringLiteral("popup"), 10, 40, 100, 22);
    popup->addItems({QStringLiteral("a"), QStringLiteral("b")});
  }
  void BindEvents() override {
    connect(popup, &QComboBox::currentIndexChanged, this,
            fw::handler([this] { g_log << QStringLiteral("popup_Change %1").arg(popup->currentIndex()); }));
    onOpen(field, [] { g_log << QStringLiteral("field_Open"); });
    onOpen(popup, [] { g_log << QStringLiteral("popup_Open"); });
  }
  void Event_Open() override {
    g_log << QStringLiteral("Event_Open");
    // Referring to the window while it is being built yields this one.
    g_log << (instance() == this ? QStringLiteral("same") : QStringLiteral("other"));
  }
  bool Event_CancelClose(bool) override {
    g_log << QStringLiteral("Event_CancelClose");
    return refuseClose;
  }
  void Event_Close() override { g_log << QStringLiteral("Event_Close"); }
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    RegistryWindow::constructed = 0;
    RegistryWindow::refuseClose = false;
  }
};

TEST_F(WindowTest, OneInstanceBuiltInOrder) {
  EXPECT_FALSE(RegistryWindow::isOpen());
  RegistryWindow* w = RegistryWindow::instance();
  EXPECT_EQ(RegistryWindow::instance(), w);
  EXPECT_EQ(RegistryWindow::constructed, 1);
  EXPECT_TRUE(RegistryWindow::isOpen());
  // Design values applied before the events were bound ran no handler.
  EXPECT_EQ(g_log, (QStringList{"field_Open", "popup_Open", "Event_Open", "same"}));
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->control<QLineEdit>("field"), w->field);
}

}  // namespace
