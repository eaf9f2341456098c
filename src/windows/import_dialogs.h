#pragma once
// The import-settings dialogs: encoding, format and source rate of a list,
// and whether a dialog comes first on later imports. Window2 comes before the
// open dialog, WindowDropAbfrage before a dropped or desktop-opened list is
// loaded, ImportSettings is the Preferences dialog. Each OK stores the
// settings and carries the command on by itself; Esc is Cancel.
#include <QStringList>

#include "framework/window.h"

struct ListState;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace importsettings {

// The encoding popup's rows (row = fw::TextEncoding).
QStringList encodingRows();
// The source-rate popup's rows (row = FrameRateIndex).
QStringList frameRateRows();

}  // namespace importsettings

class Window2 : public fw::Implicit<Window2> {
  Q_OBJECT

 public:
  explicit Window2(ListState& state);
  ~Window2() override;

  // Controls, in creation order. Tab goes top to bottom, the buttons last.
  QComboBox* PopupTextEncoding = nullptr;
  QLabel* StaticText1 = nullptr;
  QLabel* StaticText2 = nullptr;
  QComboBox* PopupFormat = nullptr;
  QLabel* StaticText3 = nullptr;
  QComboBox* PopupframeRate = nullptr;
  fw::Separator* Separator1 = nullptr;
  fw::Separator* Separator3 = nullptr;
  QPushButton* btnOpen = nullptr;
  QPushButton* btnCancel = nullptr;
  QLabel* StaticText4 = nullptr;
  fw::Separator* Separator2 = nullptr;
  QCheckBox* cbxDontShow = nullptr;

  void btnOpen_Action();
  void btnOpen_Open();
  void btnCancel_Action();
  void btnCancel_Open();
  void StaticText4_Open();
  void cbxDontShow_Action();
  void cbxDontShow_Open();

 protected:
  void Layout() override;
  void CreateControls() override;
  void BindEvents() override;
  void Event_Open() override;

 private:
  ListState& m_state;
  void _CreateControls0();
};

class WindowDropAbfrage : public fw::Implicit<WindowDropAbfrage> {
  Q_OBJECT

 public:
  explicit WindowDropAbfrage(ListState& state);
  ~WindowDropAbfrage() override;

  QComboBox* PopupTextEncoding1 = nullptr;
  QLabel* StaticText1 = nullptr;
  QLabel* StaticText2 = nullptr;
  QComboBox* PopupFormat1 = nullptr;
  QLabel* StaticText3 = nullptr;
  QComboBox* PopupframeRate1 = nullptr;
  fw::Separator* Separator1 = nullptr;
  fw::Separator* Separator3 = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel1 = nullptr;
  QLabel* StaticText4 = nullptr;
  fw::Separator* Separator2 = nullptr;
  QCheckBox* cbxDontShow = nullptr;

  void btnOK_Action();
  void btnOK_Open();
  void btnCancel1_Action();
  void btnCancel1_Open();
  void StaticText4_Open();
  void cbxDontShow_Action();
  void cbxDontShow_Open();

 protected:
  void Layout() override;
  void CreateControls() override;
  void BindEvents() override;
  void Event_Open() override;

 private:
  ListState& m_state;
  void _CreateControls0();
};

class ImportSettings : public fw::Implicit<ImportSettings> {
  Q_OBJECT

 public:
  explicit ImportSettings(ListState& state);
  ~ImportSettings() override;

  QGroupBox* GroupBox1 = nullptr;
  QComboBox* PopupTextEncoding1 = nullptr;
  QLabel* StaticText1 = nullptr;
  QLabel* StaticText2 = nullptr;
  QComboBox* PopupFormat1 = nullptr;
  QLabel* StaticText3 = nullptr;
  QComboBox* PopupframeRate1 = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel1 = nullptr;
  QLabel* StaticText4 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  fw::Separator* Separator2 = nullptr;
  fw::Separator* Separator3 = nullptr;

  void btnOK_Action();
  void btnOK_Open();
  void btnCancel1_Action();
  void btnCancel1_Open();
  void StaticText4_Open();
  void CheckBox1_Action();
  void CheckBox1_Open();

 protected:
  void Layout() override;
  void CreateControls() override;
  void BindEvents() override;
  void Event_Open() override;

 private:
  ListState& m_state;
  void _CreateControls0();
};
