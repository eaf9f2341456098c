/*
 * Defines the members of Window1, a document window built through fw::Implicit. Each body here is
 * empty or returns an empty or false value, so its construction hooks create no controls and bind
 * nothing, and its event handlers change no state.
 */
#include "mainwindow/window1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

// Document frame: the window shows the application's menu bar.
Window1::Window1() : fw::Implicit<Window1>(fw::FrameType::Document) {}

Window1::~Window1() = default;

// An empty list: no conversion rate rows are offered.
QStringList Window1::convertRateRows() { return {}; }

// The list text is always empty, and setListText below discards what it is given.
QString Window1::listText() const { return QString(); }

void Window1::setListText(const QString&) {}

void Window1::btnOpen_Action() {}
void Window1::btnOpen_Open() {}
void Window1::btnConvert_Action() {}
void Window1::btnConvert_MouseEnter() {}
void Window1::btnConvert_Open() {}
void Window1::EditField1_Open() {}
void Window1::EditField1_DropObject(const QMimeData*) {}
// The drag queries answer false for every drag.
bool Window1::EditField1_DragEnter(const QMimeData*) { return false; }
void Window1::EditField1_DragExit() {}
bool Window1::EditField1_DragOver(int, int, const QMimeData*) { return false; }
void Window1::StaticText1_Open() {}
void Window1::PopupConvertFrameRate_Change() {}
void Window1::StaticText3_Open() {}
void Window1::DisclosureTriangle1_Action() {}
void Window1::StaticText4_Open() {}
void Window1::rBtnTab_Action() {}
void Window1::rBtnTab_Open() {}
void Window1::rBtnSpace_Action() {}
void Window1::rBtnSpace_Open() {}
void Window1::rBtnNothing_Action() {}
void Window1::rBtnNothing_Open() {}
void Window1::DisclosureTriangle2_Action() {}
void Window1::StaticText5_Open() {}
void Window1::CheckBox1_Action() {}
void Window1::CheckBox1_Open() {}
// Returns false for every key.
bool Window1::EditField2_KeyDown(int, const QString&) { return false; }
void Window1::EditField2_LostFocus() {}
void Window1::EditField2_GotFocus() {}
void Window1::UpDownArrows1_Up() {}
void Window1::UpDownArrows1_Down() {}
void Window1::UpDownArrows1_MouseEnter() {}
void Window1::BevelButton1_Action() {}
void Window1::BevelButton1_MouseEnter() {}
void Window1::btnDummy_Action() {}
void Window1::btnConform_Action() {}
void Window1::BevelButton2_MouseEnter() {}
void Window1::BevelButton2_MouseExit() {}
void Window1::_CreateControls0() {}
void Window1::_CreateControls1() {}
void Window1::showStoredOptions() {}
void Window1::setOffsetControlsEnabled(bool) {}
// Returns false for every path without reading anything.
bool Window1::readDroppedFile(const QString&) { return false; }
void Window1::Layout() {}
void Window1::CreateControls() {}
void Window1::BindEvents() {}
void Window1::Event_Open() {}
// Returns false for every close request, quitting or not.
bool Window1::Event_CancelClose(bool) { return false; }
void Window1::Event_EnableMenuItems() {}
