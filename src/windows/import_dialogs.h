#pragma once
// The import-settings dialogs: encoding, format and source rate of a list,
// and whether a dialog comes first on later imports. One dialog class serves
// all three; what sets them apart is data (ImportSettingsRole): ImportDialog
// comes before the open dialog, DropImportDialog before a dropped or
// desktop-opened list is loaded, ImportSettings is the Preferences dialog.
// Each OK stores the settings and carries the command on by itself; Esc is
// Cancel.
#include <QSize>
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
// The source-rate popup's rows (row = rates::FrameRate::row()).
QStringList frameRateRows();

}  // namespace importsettings

// What sets one import-settings dialog apart from the others.
struct ImportSettingsRole {
  // Plain: the import dialogs' design, a divider under the prompt; Grouped:
  // the Preferences design, the popups in a group box.
  enum class Design { Plain, Grouped };
  Design design = Design::Plain;
  QSize size;                       // the content size
  QString okName;                   // the OK button's object name
  QString designOkCaption;          // the OK button's text before the open handlers run
  QString designShowAlwaysCaption;  // the check box's text before the open handlers run
  // The localized texts the dialog shows once it opens.
  QString (*title)() = nullptr;
  QString (*okCaption)() = nullptr;
  QString (*cancelCaption)() = nullptr;
  QString (*prompt)() = nullptr;
  QString (*showAlwaysCaption)() = nullptr;
  // What OK does once the settings are stored: opens the list (or loads the
  // dropped one), which closes the dialog, or only closes it.
  void (*carryOn)(ListState& state) = nullptr;
  // Closes the dialog's implicit instance (Cancel).
  bool (*closeIfOpen)() = nullptr;
};

class ImportSettingsDialog : public fw::Window {
  Q_OBJECT

 public:
  ImportSettingsDialog(ListState& state, const ImportSettingsRole& role);
  ~ImportSettingsDialog() override;

  // Controls, in creation order; Tab visits them in reading order.
  QGroupBox* settingsGroup = nullptr;  // the Grouped design only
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
  fw::Separator* promptDivider = nullptr;  // the Plain design only
  QCheckBox* showAlwaysBox = nullptr;

  void okClicked();
  void cancelClicked();
  void showAlwaysClicked();

 protected:
  void layOut() override;
  void createControls() override;
  void bindEvents() override;
  void opened() override;

 private:
  void createPlainControls();
  void createGroupedControls();

  ListState& m_state;
  const ImportSettingsRole& m_role;
};

class ImportDialog : public fw::Implicit<ImportDialog, ImportSettingsDialog> {
  Q_OBJECT

 public:
  explicit ImportDialog(ListState& state);
};

class DropImportDialog : public fw::Implicit<DropImportDialog, ImportSettingsDialog> {
  Q_OBJECT

 public:
  explicit DropImportDialog(ListState& state);
};

class ImportSettings : public fw::Implicit<ImportSettings, ImportSettingsDialog> {
  Q_OBJECT

 public:
  explicit ImportSettings(ListState& state);
};
