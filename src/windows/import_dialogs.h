#pragma once
// The import-settings dialogs: encoding, format and source rate of a list,
// and whether a dialog comes first on later imports. ImportDialog comes before the
// open dialog, DropImportDialog before a dropped or desktop-opened list is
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

// The encoding popup's rows (row = text::TextEncoding).
QStringList encodingRows();
// The source-rate popup's rows (row = FrameRateIndex).
QStringList frameRateRows();

}  // namespace importsettings

class ImportDialog : public fw::Implicit<ImportDialog> {
  Q_OBJECT

 public:
  explicit ImportDialog(ListState& state);
  ~ImportDialog() override;

  // Controls, in creation order. Tab goes top to bottom, the buttons last.
  QComboBox* encodingPopup = nullptr;
  QLabel* encodingLabel = nullptr;
  QLabel* formatLabel = nullptr;
  QComboBox* formatPopup = nullptr;
  QLabel* sourceRateLabel = nullptr;
  QComboBox* sourceRatePopup = nullptr;
  fw::Separator* settingsDivider = nullptr;
  fw::Separator* buttonsDivider = nullptr;
  QPushButton* importButton = nullptr;
  QPushButton* cancelButton = nullptr;
  QLabel* promptLabel = nullptr;
  fw::Separator* promptDivider = nullptr;
  QCheckBox* showAlwaysBox = nullptr;

  void importClicked();
  void setImportCaption();
  void cancelClicked();
  void setCancelCaption();
  void setPromptCaption();
  void showAlwaysClicked();
  void setShowAlwaysCaption();

 protected:
  void Layout() override;
  void CreateControls() override;
  void BindEvents() override;
  void opened() override;

 private:
  ListState& m_state;
  void createDesignControls();
};

class DropImportDialog : public fw::Implicit<DropImportDialog> {
  Q_OBJECT

 public:
  explicit DropImportDialog(ListState& state);
  ~DropImportDialog() override;

  QComboBox* encodingPopup = nullptr;
  QLabel* encodingLabel = nullptr;
  QLabel* formatLabel = nullptr;
  QComboBox* formatPopup = nullptr;
  QLabel* sourceRateLabel = nullptr;
  QComboBox* sourceRatePopup = nullptr;
  fw::Separator* settingsDivider = nullptr;
  fw::Separator* buttonsDivider = nullptr;
  QPushButton* okButton = nullptr;
  QPushButton* cancelButton = nullptr;
  QLabel* promptLabel = nullptr;
  fw::Separator* promptDivider = nullptr;
  QCheckBox* showAlwaysBox = nullptr;

  void okClicked();
  void setOkCaption();
  void cancelClicked();
  void setCancelCaption();
  void setPromptCaption();
  void showAlwaysClicked();
  void setShowAlwaysCaption();

 protected:
  void Layout() override;
  void CreateControls() override;
  void BindEvents() override;
  void opened() override;

 private:
  ListState& m_state;
  void createDesignControls();
};

class ImportSettings : public fw::Implicit<ImportSettings> {
  Q_OBJECT

 public:
  explicit ImportSettings(ListState& state);
  ~ImportSettings() override;

  QGroupBox* settingsGroup = nullptr;
  QComboBox* encodingPopup = nullptr;
  QLabel* encodingLabel = nullptr;
  QLabel* formatLabel = nullptr;
  QComboBox* formatPopup = nullptr;
  QLabel* sourceRateLabel = nullptr;
  QComboBox* sourceRatePopup = nullptr;
  QPushButton* okButton = nullptr;
  QPushButton* cancelButton = nullptr;
  QLabel* promptLabel = nullptr;
  QCheckBox* showAlwaysBox = nullptr;
  fw::Separator* settingsDivider = nullptr;
  fw::Separator* buttonsDivider = nullptr;

  void okClicked();
  void setOkCaption();
  void cancelClicked();
  void setCancelCaption();
  void setPromptCaption();
  void showAlwaysClicked();
  void setShowAlwaysCaption();

 protected:
  void Layout() override;
  void CreateControls() override;
  void BindEvents() override;
  void opened() override;

 private:
  ListState& m_state;
  void createDesignControls();
};
