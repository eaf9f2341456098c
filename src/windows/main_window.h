#pragma once
// The main window: the loaded list, the source and target rates, Convert and
// Conform, the separator and tape-offset options and the import button.
// Every control is a public member under its own name (objectName too), so
// the rest of the windows' code (loading a list, the import dialogs) and the
// tests reach it as MainWindow::instance(state)->X; commands and the engine
// name no window.
#include <QByteArray>
#include <QColor>
#include <QString>
#include <cstdint>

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

class MainWindow : public fw::Implicit<MainWindow> {
  Q_OBJECT

 public:
  explicit MainWindow(ListState& state);
  ~MainWindow() override;

  // The rows of the target-rate popup, in rates::FrameRate row order (not localized).
  static QStringList convertRateRows();

  // Controls, in creation order (also the stacking order); Tab visits them in
  // reading order.
  QPushButton* importButton = nullptr;
  QPushButton* convertButton = nullptr;
  QPlainTextEdit* listField = nullptr;
  QLabel* targetRateLabel = nullptr;
  QComboBox* targetRatePopup = nullptr;
  QLabel* sourceRateLabel = nullptr;
  QLineEdit* sourceRateField = nullptr;
  fw::DisclosureTriangle* convertOptionsTriangle = nullptr;
  QLabel* convertOptionsLabel = nullptr;
  fw::Separator* convertOptionsDivider = nullptr;
  QGroupBox* separatorGroup = nullptr;
  QRadioButton* tabSeparatorButton = nullptr;
  QRadioButton* spaceSeparatorButton = nullptr;
  QRadioButton* noSeparatorButton = nullptr;
  fw::Canvas* separatorExample = nullptr;
  fw::Separator* tapeOffsetOptionsDivider = nullptr;
  fw::DisclosureTriangle* tapeOffsetOptionsTriangle = nullptr;
  QLabel* tapeOffsetOptionsLabel = nullptr;
  QGroupBox* tapeOffsetGroup = nullptr;
  QCheckBox* applyOffsetBox = nullptr;
  QLineEdit* offsetField = nullptr;
  fw::UpDownArrows* offsetArrows = nullptr;
  QToolButton* offsetSignButton = nullptr;
  QLabel* offsetRateLabel = nullptr;
  QLabel* offsetFramesLabel = nullptr;
  fw::Separator* tapeOffsetOptionsEndDivider = nullptr;
  QLabel* hiddenOffsetLabel = nullptr;
  QLabel* hiddenTitleLabel = nullptr;
  QLabel* hiddenDecimalLabel = nullptr;
  QPushButton* spareDefaultButton = nullptr;
  QPushButton* conformButton = nullptr;
  QToolButton* infoButton = nullptr;
  fw::Canvas* infoPanel = nullptr;
  fw::Rectangle* infoShadow = nullptr;
  fw::Rectangle* infoBox = nullptr;
  QLabel* infoText = nullptr;

  // The list field's text as the program holds it (every line ending in CR).
  QString listText() const;
  // Shows a list held with CR line ends in the list field.
  void setListText(const QString& text);

  // Before Convert or Conform, from whichever window they come: commits a
  // tape offset still being typed (as leaving the field would) and offers an
  // edited result for saving. False when there is no list or the user keeps
  // the result.
  bool readyToApplyOffset();

  // Control handlers, named after what happened, in binding order.
  void importClicked();
  void setImportCaption();
  void convertClicked();
  void convertButtonEntered();
  void setConvertCaption();
  void acceptListDrops();
  void listDropped(const QMimeData* item);
  bool listDragEntered(const QMimeData* item);
  void listDragLeft();
  bool listDragMoved(int x, int y, const QMimeData* item);
  void setTargetRateCaption();
  void targetRateChanged();
  void setSourceRateCaption();
  void convertOptionsToggled();
  void setConvertOptionsCaption();
  void tabSeparatorChosen();
  void setTabSeparatorCaption();
  void spaceSeparatorChosen();
  void setSpaceSeparatorCaption();
  void noSeparatorChosen();
  void setNoSeparatorCaption();
  void tapeOffsetOptionsToggled();
  void setTapeOffsetOptionsCaption();
  void applyOffsetClicked();
  void setApplyOffsetCaption();
  // The offset field's key filter: key is the Qt key code of the event, text
  // what it types, modifiers the keys held with it. True drops the key.
  bool offsetKeyDown(int key, const QString& text,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void offsetFieldLeft();
  void offsetFieldEntered();
  void offsetArrowUp();
  void offsetArrowDown();
  void offsetArrowsEntered();
  void offsetSignClicked();
  void offsetSignEntered();
  void spareDefaultClicked();
  void conformClicked();
  void infoButtonEntered();
  void infoButtonLeft();

 protected:
  void layOut() override;
  void createControls() override;
  void bindEvents() override;
  void opened() override;
  bool refusesClose(bool appQuitting) override;
  void closing() override;
  void enableMenuItems() override;

 private:
  // Forgets the last place between tests, as in a new run.
  friend class ::TestSeams;

  // Where the user left the last main window of this run.
  static inline QByteArray s_lastPlace;
  // The offset's frames label as the last main window of this run left it,
  // with the stored offset it labelled.
  struct FramesLabelLeft {
    QString text;
    QColor color;
    std::uint64_t storedFrames;
    bool addOffset;
  };
  static inline FramesLabelLeft s_lastFramesLabel{};

  ListState& m_state;
  void createDesignControls();
  void createConformAndInfoControls();
  // Shows the separator and mode that the list state holds (a window built again
  // after a close shows the stored choices).
  void showStoredOptions();
  void setOffsetControlsEnabled(bool enabled);
  // Brought back in a run: the offset's labels as the window was left.
  void showOffsetLabelsLeft();
  // Widens the window when the font needs more room for the target rates.
  void fitTargetRateBox();
  // Edit > Paste by the main window's rule, while it is in front.
  void showPasteByFocus();
};
