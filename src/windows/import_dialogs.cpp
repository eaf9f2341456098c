// The import settings act on the main window and open the list, as the import road does.
#include "windows/import_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "engine/offset/tape_offset.h"
#include "engine/rates/frame_rate.h"
#include "engine/state/offset_limit.h"
#include "engine/state/start_values.h"
#include "engine/text/encodings.h"
#include "framework/controls.h"
#include "framework/events.h"
#include "ui/text_constants.h"
#include "windows/load_list.h"
#include "windows/main_window.h"
#include "windows/main_window_offset.h"

namespace importsettings {

QStringList encodingRows() {
  QStringList rows;
  for (int row = 0; row < text::kTextEncodingCount; ++row)
    rows << text::textEncodingName(static_cast<text::TextEncoding>(row));
  return rows;
}

QStringList frameRateRows() {
  QStringList rows;
  for (const rates::FrameRate rate : rates::FrameRate::all()) rows << rate.sourcePopupCaption();
  return rows;
}

}  // namespace importsettings

namespace {

const QString kDesignTitle = QStringLiteral("Import Einstellungen");
const QString kDesignPrompt =
    QStringLiteral("Wähle die Einstellungen der zu importierenden Liste.");

// Text sizes are points of a 72 dpi screen, so they are pixels here (as in
// the main window); taken as points at 96 dpi the labels would be clipped.
void setTextSize(QWidget* control, int points) {
  QFont font = control->font();
  font.setPixelSize(points);
  control->setFont(font);
}

QLabel* addLabel(fw::Window* window, const QString& name, int left, int top, int width, int height,
                 const QString& text, Qt::Alignment align, QWidget* parent = nullptr) {
  auto* label =
      window->add<QLabel>(name, left, top, width, height, fw::LockLeft | fw::LockTop, parent);
  fw::setPlainLabel(label);
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, Qt::black);
  label->setPalette(pal);
  label->setAlignment(align);
  label->setText(text);
  return label;
}

QComboBox* addPopup(fw::Window* window, const QString& name, int left, int top, int width,
                    int height, const QStringList& rows, QWidget* parent = nullptr) {
  auto* popup =
      window->add<QComboBox>(name, left, top, width, height, fw::LockLeft | fw::LockTop, parent);
  popup->addItems(rows);
  popup->setCurrentIndex(0);
  return popup;
}

QPushButton* placeButton(fw::Window* window, const QString& name, int left, int top, int width,
                         int height, const QString& caption) {
  auto* button = window->add<QPushButton>(name, left, top, width, height);
  button->setText(caption);
  button->setAutoDefault(false);
  return button;
}

QCheckBox* addCheckBox(fw::Window* window, const QString& name, int left, int top, int width,
                       int height, const QString& caption) {
  auto* box = window->add<QCheckBox>(name, left, top, width, height);
  setTextSize(box, 10);
  box->setText(caption);
  box->setChecked(false);
  return box;
}

void setDialogWindow(fw::Window* window, int width, int height) {
  window->setTitle(kDesignTitle);
  window->setContentSize(width, height);
  window->setMinimumContentSize(64, 64);
  window->setMaximumContentSize(32000, 32000);
  window->setResizable(false);
  window->setTitleBarButtons(true, true, false);
}

// What a dialog shows when it opens: the settings last confirmed.
void presetDialog(const ListState& state, fw::Window* window, const QString& title,
                  QComboBox* encoding, QComboBox* format, QComboBox* rate, QCheckBox* box) {
  window->setTitle(title);
  fw::selectRow(encoding, int(state.settings.encoding));
  fw::selectRow(format, state.settings.listFormat);
  fw::selectRow(rate, state.settings.sourceRate.row());
  box->setChecked(state.settings.showImportSettings);
}

// The stored offset is a count at the source rate: when the rate changes,
// the offset the user typed keeps its timecode and is counted again at the
// new rate (and against its day).
void keepOffsetAsTyped(ListState& state, rates::FrameRate rateBefore) {
  MainWindow* main = MainWindow::ifOpen();
  // A window that shows a list or a labelled offset shows it at the new rate.
  if (main && (state.loadedListRate || !main->offsetFramesLabel->text().isEmpty())) {
    if (!main->offsetField->text().isEmpty()) mainwindowoffset::commitOffsetField(state);
    return;
  }
  // Otherwise the offset's field and labels stay as they were (at the start
  // of the run, before a list is loaded), and only the count changes. A
  // closed main window left the plain count stored (its box is unticked as
  // it closes); the timecode kept is the one typed, as the open window's
  // field keeps it.
  if (main && main->offsetField->text().isEmpty()) return;
  const QString typed =
      main ? main->offsetField->text() : mainwindowoffset::typedOffsetAt(state, rateBefore).text;
  const tapeoffset::CommitResult r =
      tapeoffset::commitOffset(typed, state.settings.sourceRate, state.settings.addOffset,
                               main && main->applyOffsetBox->isChecked(), state.offset.dayLimit);
  state.offset.labelNumber = r.offset.labelNumber;
  state.offset.storedFrames = r.stored;
  state.offset.committedText = r.offset.text;
}

// The common part of every OK: encoding, source rate with the main window's
// source-rate field, the 24-hour limit, and whether a dialog comes first.
void storeSettings(ListState& state, const QComboBox* encoding, const QComboBox* rate,
                   const QCheckBox* box) {
  const int encodingRow = encoding->currentIndex();
  if (encodingRow >= 0 && encodingRow < text::kTextEncodingCount) {
    state.settings.encoding = text::TextEncoding(encodingRow);
    state.settings.encodingBeforeMark.reset();  // what the dialog showed is the choice now
  }
  const rates::FrameRate rateBefore = state.settings.sourceRate;
  if (const auto chosen = rates::FrameRate::fromRow(rate->currentIndex())) {
    state.settings.sourceRate = *chosen;
    // A closed main window shows the stored rate when it opens again.
    if (MainWindow* main = MainWindow::ifOpen()) main->sourceRateField->setText(chosen->caption());
  }
  liststate::setOffsetDayLimit(state);
  if (state.settings.sourceRate != rateBefore) keepOffsetAsTyped(state, rateBefore);
  state.settings.showImportSettings = box->isChecked();
}

// --- The roles ---------------------------------------------------------------------

const ImportSettingsRole& importRole() {
  static const ImportSettingsRole role = {
      ImportSettingsRole::Design::Plain,
      QSize(360, 276),
      QStringLiteral("importButton"),
      QStringLiteral("Import..."),
      QStringLiteral("Immer anzeigen"),
      &WindowTexts::importDialogTitle,
      &WindowTexts::importDialogImport,
      &WindowTexts::importDialogCancel,
      &WindowTexts::importDialogPrompt,
      &WindowTexts::importDialogShowAlways,
      [](ListState& state) {
        windows::openListWithDialog(state);  // closes the dialog when it is done
        // No new list (cancelled, or a file that could not be read): the
        // loaded one is counted at the rate just confirmed.
        windows::countLoadedListAtSourceRate(state);
      },
      &ImportDialog::closeIfOpen,
  };
  return role;
}

const ImportSettingsRole& dropRole() {
  static const ImportSettingsRole role = {
      ImportSettingsRole::Design::Plain,
      QSize(360, 276),
      QStringLiteral("okButton"),
      QStringLiteral("OK"),
      QStringLiteral("Immer anzeigen"),
      &WindowTexts::importDialogTitle,
      &WindowTexts::importDialogImport,
      &WindowTexts::importDialogCancel,
      &WindowTexts::importDialogPrompt,
      &WindowTexts::importDialogShowAlways,
      [](ListState& state) {
        windows::loadDroppedList(state);              // closes the dialog when it is done
        windows::countLoadedListAtSourceRate(state);  // when nothing new was loaded
      },
      &DropImportDialog::closeIfOpen,
  };
  return role;
}

const ImportSettingsRole& preferencesRole() {
  static const ImportSettingsRole role = {
      ImportSettingsRole::Design::Grouped,
      QSize(374, 290),
      QStringLiteral("okButton"),
      QStringLiteral("OK"),
      QStringLiteral("Beim Öffnen Einstellungsfenster immer anzeigen"),
      &WindowTexts::preferencesTitle,
      &WindowTexts::preferencesOk,
      &WindowTexts::preferencesCancel,
      &WindowTexts::preferencesPrompt,
      &WindowTexts::preferencesShowAlways,
      [](ListState& state) {
        ImportSettings::closeIfOpen();
        // The loaded list's counts must be those of the source rate now in force.
        windows::countLoadedListAtSourceRate(state);
      },
      &ImportSettings::closeIfOpen,
  };
  return role;
}

}  // namespace

// --- ImportSettingsDialog -----------------------------------------------------------

ImportSettingsDialog::ImportSettingsDialog(ListState& state, const ImportSettingsRole& role)
    : fw::Window(fw::FrameType::MovableModal), m_state(state), m_role(role) {}

ImportSettingsDialog::~ImportSettingsDialog() = default;

void ImportSettingsDialog::layOut() {
  setDialogWindow(this, m_role.size.width(), m_role.size.height());
}

void ImportSettingsDialog::createControls() {
  if (m_role.design == ImportSettingsRole::Design::Grouped)
    createGroupedControls();
  else
    createPlainControls();
}

void ImportSettingsDialog::createPlainControls() {
  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  encodingPopup = addPopup(this, QStringLiteral("encodingPopup"), 110, 138, 230, 20,
                           importsettings::encodingRows());
  encodingLabel = addLabel(this, QStringLiteral("encodingLabel"), 20, 138, 80, 20,
                           QStringLiteral("Encoding:"), right);
  formatLabel = addLabel(this, QStringLiteral("formatLabel"), 20, 76, 80, 20,
                         QStringLiteral("Format:"), right);
  formatPopup =
      addPopup(this, QStringLiteral("formatPopup"), 110, 76, 160, 20, {QStringLiteral("STL")});
  sourceRateLabel = addLabel(this, QStringLiteral("sourceRateLabel"), 20, 106, 80, 20,
                             QStringLiteral("Frame-Rate:"), right);
  sourceRatePopup = addPopup(this, QStringLiteral("sourceRatePopup"), 110, 106, 230, 20,
                             importsettings::frameRateRows());
  settingsDivider = add<fw::Separator>(QStringLiteral("settingsDivider"), 20, 170, 320, 16);
  buttonsDivider = add<fw::Separator>(QStringLiteral("buttonsDivider"), 20, 208, 320, 16);
  okButton = placeButton(this, m_role.okName, 238, 236, 102, 20, m_role.designOkCaption);
  setDefaultButton(okButton);
  cancelButton = placeButton(this, QStringLiteral("cancelButton"), 20, 236, 100, 20,
                             QStringLiteral("Abbruch"));
  setCancelButton(cancelButton);
  promptLabel = addLabel(this, QStringLiteral("promptLabel"), 20, 14, 320, 35, kDesignPrompt,
                         Qt::AlignLeft | Qt::AlignTop);
  promptLabel->setWordWrap(true);
  promptDivider = add<fw::Separator>(QStringLiteral("promptDivider"), 20, 49, 320, 16);
  showAlwaysBox = addCheckBox(this, QStringLiteral("showAlwaysBox"), 20, 188, 250, 20,
                              m_role.designShowAlwaysCaption);
  orderTabsByPlace();
}

void ImportSettingsDialog::createGroupedControls() {
  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  settingsGroup = add<QGroupBox>(QStringLiteral("settingsGroup"), 20, 46, 334, 124);
  settingsGroup->setTitle(QString());
  encodingPopup = addPopup(this, QStringLiteral("encodingPopup"), 107, 129, 160, 20,
                           importsettings::encodingRows(), settingsGroup);
  encodingLabel = addLabel(this, QStringLiteral("encodingLabel"), 31, 129, 66, 20,
                           QStringLiteral("Encoding:"), right, settingsGroup);
  setTextSize(encodingLabel, 10);
  formatLabel = addLabel(this, QStringLiteral("formatLabel"), 31, 67, 66, 20,
                         QStringLiteral("Format:"), right, settingsGroup);
  setTextSize(formatLabel, 10);
  formatPopup = addPopup(this, QStringLiteral("formatPopup"), 107, 67, 160, 20,
                         {QStringLiteral("STL")}, settingsGroup);
  sourceRateLabel = addLabel(this, QStringLiteral("sourceRateLabel"), 31, 97, 66, 20,
                             QStringLiteral("Frame-Rate:"), right, settingsGroup);
  setTextSize(sourceRateLabel, 10);
  sourceRatePopup = addPopup(this, QStringLiteral("sourceRatePopup"), 107, 97, 230, 20,
                             importsettings::frameRateRows(), settingsGroup);
  okButton = placeButton(this, m_role.okName, 252, 250, 102, 20, m_role.designOkCaption);
  setDefaultButton(okButton);
  cancelButton = placeButton(this, QStringLiteral("cancelButton"), 20, 250, 100, 20,
                             QStringLiteral("Abbruch"));
  setCancelButton(cancelButton);
  promptLabel = addLabel(this, QStringLiteral("promptLabel"), 20, 14, 334, 20, kDesignPrompt,
                         Qt::AlignLeft | Qt::AlignVCenter);
  showAlwaysBox = addCheckBox(this, QStringLiteral("showAlwaysBox"), 20, 202, 334, 20,
                              m_role.designShowAlwaysCaption);
  settingsDivider = add<fw::Separator>(QStringLiteral("settingsDivider"), 20, 184, 334, 16);
  buttonsDivider = add<fw::Separator>(QStringLiteral("buttonsDivider"), 20, 222, 334, 16);
  orderTabsByPlace();
}

void ImportSettingsDialog::bindEvents() {
  auto click = [this](QAbstractButton* button, void (ImportSettingsDialog::*method)()) {
    connect(button, &QAbstractButton::clicked, this,
            fw::handler([this, method] { (this->*method)(); }));
  };
  // The localized texts are set as the controls open, in this order.
  click(okButton, &ImportSettingsDialog::okClicked);
  onOpen(okButton, [this] { okButton->setText(m_role.okCaption()); });
  click(cancelButton, &ImportSettingsDialog::cancelClicked);
  onOpen(cancelButton, [this] { cancelButton->setText(m_role.cancelCaption()); });
  onOpen(promptLabel, [this] { promptLabel->setText(m_role.prompt()); });
  click(showAlwaysBox, &ImportSettingsDialog::showAlwaysClicked);
  onOpen(showAlwaysBox, [this] { showAlwaysBox->setText(m_role.showAlwaysCaption()); });
}

void ImportSettingsDialog::opened() {
  presetDialog(m_state, this, m_role.title(), encodingPopup, formatPopup, sourceRatePopup,
               showAlwaysBox);
}

void ImportSettingsDialog::okClicked() {
  storeSettings(m_state, encodingPopup, sourceRatePopup, showAlwaysBox);
  m_role.carryOn(m_state);
}

void ImportSettingsDialog::cancelClicked() { m_role.closeIfOpen(); }

void ImportSettingsDialog::showAlwaysClicked() {
  m_state.settings.showImportSettings = showAlwaysBox->isChecked();
}

// --- The three dialogs -------------------------------------------------------------

ImportDialog::ImportDialog(ListState& state)
    : fw::Implicit<ImportDialog, ImportSettingsDialog>(state, importRole()) {}

DropImportDialog::DropImportDialog(ListState& state)
    : fw::Implicit<DropImportDialog, ImportSettingsDialog>(state, dropRole()) {}

ImportSettings::ImportSettings(ListState& state)
    : fw::Implicit<ImportSettings, ImportSettingsDialog>(state, preferencesRole()) {}
