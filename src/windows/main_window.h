#pragma once
// The main window: the loaded list, the source and target rates, Convert and
// Conform, the separator and tape-offset options and the import button.
// Every control is a public member under its own name (objectName too), so
// the engine's operations and the tests reach it as Window1::instance(state)->X.
#include <QString>

#include "framework/controls.h"
#include "framework/window.h"

struct ListState;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMimeData;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class Window1 : public fw::Implicit<Window1> {
  Q_OBJECT

 public:
  explicit Window1(ListState& state);
  ~Window1() override;

  // The rows of the target-rate popup, in FrameRateIndex order (not localized).
  static QStringList convertRateRows();

  // Controls, in creation order (also the tab and stacking order).
  QPushButton* btnOpen = nullptr;
  QPushButton* btnConvert = nullptr;
  QPlainTextEdit* EditField1 = nullptr;
  QLabel* StaticText1 = nullptr;
  QComboBox* PopupConvertFrameRate = nullptr;
  QLabel* StaticText3 = nullptr;
  QLineEdit* EditFieldCurrentFrameRate = nullptr;
  fw::DisclosureTriangle* DisclosureTriangle1 = nullptr;
  QLabel* StaticText4 = nullptr;
  fw::Separator* Separator1 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QRadioButton* rBtnTab = nullptr;
  QRadioButton* rBtnSpace = nullptr;
  QRadioButton* rBtnNothing = nullptr;
  fw::Canvas* Canvas1 = nullptr;
  fw::Separator* Separator2 = nullptr;
  fw::DisclosureTriangle* DisclosureTriangle2 = nullptr;
  QLabel* StaticText5 = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QLineEdit* EditField2 = nullptr;
  fw::UpDownArrows* UpDownArrows1 = nullptr;
  QToolButton* BevelButton1 = nullptr;
  QLabel* StaticText9 = nullptr;
  QLabel* StaticText10 = nullptr;
  fw::Separator* Separator3 = nullptr;
  QLabel* StaticText6 = nullptr;
  QLabel* StaticText7 = nullptr;
  QLabel* StaticText8 = nullptr;
  QPushButton* btnDummy = nullptr;
  QPushButton* btnConform = nullptr;
  QToolButton* BevelButton2 = nullptr;
  fw::Canvas* CanvasInfo = nullptr;
  fw::Rectangle* Rectangle1 = nullptr;
  fw::Rectangle* RectangleInfo = nullptr;
  QLabel* StaticText2 = nullptr;

  // The list field's text as the program holds it (every line ending in CR).
  QString listText() const;
  // Shows a list held with CR line ends in the list field.
  void setListText(const QString& text);

  // Before Convert or Conform, from whichever window they come: commits a
  // tape offset still being typed (as leaving the field would) and offers an
  // edited result for saving. False when there is no list or the user keeps
  // the result.
  bool readyToApplyOffset();

  // Control handlers (control + "_" + event), in binding order.
  void btnOpen_Action();
  void btnOpen_Open();
  void btnConvert_Action();
  void btnConvert_MouseEnter();
  void btnConvert_Open();
  void EditField1_Open();
  void EditField1_DropObject(const QMimeData* item);
  bool EditField1_DragEnter(const QMimeData* item);
  void EditField1_DragExit();
  bool EditField1_DragOver(int x, int y, const QMimeData* item);
  void StaticText1_Open();
  void PopupConvertFrameRate_Change();
  void StaticText3_Open();
  void DisclosureTriangle1_Action();
  void StaticText4_Open();
  void rBtnTab_Action();
  void rBtnTab_Open();
  void rBtnSpace_Action();
  void rBtnSpace_Open();
  void rBtnNothing_Action();
  void rBtnNothing_Open();
  void DisclosureTriangle2_Action();
  void StaticText5_Open();
  void CheckBox1_Action();
  void CheckBox1_Open();
  // The offset field's key filter: key is the Qt key code of the event, text
  // what it types, modifiers the keys held with it. True drops the key.
  bool EditField2_KeyDown(int key, const QString& text,
                          Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void EditField2_LostFocus();
  void EditField2_GotFocus();
  void UpDownArrows1_Up();
  void UpDownArrows1_Down();
  void UpDownArrows1_MouseEnter();
  void BevelButton1_Action();
  void BevelButton1_MouseEnter();
  void btnDummy_Action();
  void btnConform_Action();
  void BevelButton2_MouseEnter();
  void BevelButton2_MouseExit();

 protected:
  void Layout() override;
  void CreateControls() override;
  void BindEvents() override;
  void Event_Open() override;
  bool Event_CancelClose(bool appQuitting) override;
  void Event_Close() override;
  void Event_EnableMenuItems() override;

 private:
  ListState& m_state;
  void _CreateControls0();
  void _CreateControls1();
  // Shows the separator and mode that the list state holds (a window built again
  // after a close shows the stored choices).
  void showStoredOptions();
  void setOffsetControlsEnabled(bool enabled);
  // Widens the window when the font needs more room for the target rates.
  void fitTargetRateBox();
  // Edit > Paste by the main window's rule, while it is in front.
  void showPasteByFocus();
};
