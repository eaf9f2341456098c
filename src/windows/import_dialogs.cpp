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

#include "engine/model/offset_limit.h"
#include "engine/model/start_up.h"
#include "engine/offset/tape_offset_core.h"
#include "engine/rates/frame_rate.h"
#include "engine/text/encodings.h"
#include "framework/controls.h"
#include "framework/events.h"
#include "ui/text_constants.h"
#include "windows/main_window.h"
#include "windows/open_list.h"
#include "windows/tape_offset_field.h"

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

QPushButton* addButton(fw::Window* window, const QString& name, int left, int top, int width,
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

// The controls of ImportDialog and DropImportDialog, one design under two sets
// of names.
struct PlainDialogControls {
  QComboBox* encoding = nullptr;
  QLabel* encodingLabel = nullptr;
  QLabel* formatLabel = nullptr;
  QComboBox* format = nullptr;
  QLabel* sourceRateLabel = nullptr;
  QComboBox* rate = nullptr;
  fw::Separator* settingsDivider = nullptr;
  fw::Separator* buttonsDivider = nullptr;
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
  QLabel* promptLabel = nullptr;
  fw::Separator* promptDivider = nullptr;
  QCheckBox* box = nullptr;
};

struct PlainDialogNames {
  QString encoding, format, rate, ok, okCaption, cancel, box;
};

PlainDialogControls createPlainDialogControls(fw::Window* w, const PlainDialogNames& n) {
  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  PlainDialogControls c;
  c.encoding = addPopup(w, n.encoding, 110, 138, 230, 20, importsettings::encodingRows());
  c.encodingLabel = addLabel(w, QStringLiteral("encodingLabel"), 20, 138, 80, 20,
                             QStringLiteral("Encoding:"), right);
  c.formatLabel =
      addLabel(w, QStringLiteral("formatLabel"), 20, 76, 80, 20, QStringLiteral("Format:"), right);
  c.format = addPopup(w, n.format, 110, 76, 160, 20, {QStringLiteral("STL")});
  c.sourceRateLabel = addLabel(w, QStringLiteral("sourceRateLabel"), 20, 106, 80, 20,
                               QStringLiteral("Frame-Rate:"), right);
  c.rate = addPopup(w, n.rate, 110, 106, 230, 20, importsettings::frameRateRows());
  c.settingsDivider = w->add<fw::Separator>(QStringLiteral("settingsDivider"), 20, 170, 320, 16);
  c.buttonsDivider = w->add<fw::Separator>(QStringLiteral("buttonsDivider"), 20, 208, 320, 16);
  c.ok = addButton(w, n.ok, 238, 236, 102, 20, n.okCaption);
  w->setDefaultButton(c.ok);
  c.cancel = addButton(w, n.cancel, 20, 236, 100, 20, QStringLiteral("Abbruch"));
  w->setCancelButton(c.cancel);
  c.promptLabel = addLabel(w, QStringLiteral("promptLabel"), 20, 14, 320, 35, kDesignPrompt,
                           Qt::AlignLeft | Qt::AlignTop);
  c.promptLabel->setWordWrap(true);
  c.promptDivider = w->add<fw::Separator>(QStringLiteral("promptDivider"), 20, 49, 320, 16);
  c.box = addCheckBox(w, n.box, 20, 188, 250, 20, QStringLiteral("Immer anzeigen"));
  w->orderTabsByPlace();
  return c;
}

// What a dialog shows when it opens: the settings last confirmed.
void presetDialog(const ListState& state, fw::Window* window, const QString& title,
                  QComboBox* encoding, QComboBox* format, QComboBox* rate, QCheckBox* box) {
  window->setTitle(title);
  fw::selectRow(encoding, state.settings.encoding);
  fw::selectRow(format, state.settings.listFormat);
  fw::selectRow(rate, state.settings.sourceRate.row());
  box->setChecked(state.settings.showImportSettings);
}

// The stored offset is a count at the source rate: when the rate changes,
// the offset the user typed keeps its timecode and is counted again at the
// new rate (and against its day).
void keepOffsetAsTyped(ListState& state, rates::FrameRate rateBefore) {
  if (MainWindow* main = MainWindow::ifOpen()) {
    if (!main->offsetField->text().isEmpty()) program::commitOffsetField(state);
    return;
  }
  // A closed main window left the plain count stored (its box is unticked
  // as it closes); the timecode kept is the one typed, as the open window's
  // field keeps it.
  const QString typed = tapeoffset::typedOffsetAt(state, rateBefore).text;
  const tapeoffset::CommitResult r = tapeoffset::commitOffset(
      typed, state.settings.sourceRate, state.settings.addOffset, false, state.offset.dayLimit);
  state.offset.labelNumber = r.offset.numString;
  state.offset.storedFrames = r.stored;
  state.offset.committedText = r.offset.text;
}

// The common part of every OK: encoding, source rate with the main window's
// source-rate field, the 24-hour limit, and whether a dialog comes first.
void storeSettings(ListState& state, const QComboBox* encoding, const QComboBox* rate,
                   const QCheckBox* box) {
  const int encodingRow = encoding->currentIndex();
  if (encodingRow >= 0 && encodingRow < text::kTextEncodingCount) {
    state.settings.encoding = encodingRow;
    state.settings.encodingBeforeMark.reset();  // what the dialog showed is the choice now
  }
  const rates::FrameRate rateBefore = state.settings.sourceRate;
  if (const auto chosen = rates::FrameRate::fromRow(rate->currentIndex())) {
    state.settings.sourceRate = *chosen;
    // A closed main window shows the stored rate when it opens again.
    if (MainWindow* main = MainWindow::ifOpen()) main->sourceRateField->setText(chosen->caption());
  }
  program::setOffsetDayLimit(state);
  if (state.settings.sourceRate != rateBefore) keepOffsetAsTyped(state, rateBefore);
  state.settings.showImportSettings = box->isChecked();
}

template <class W>
void bindClick(W* window, QAbstractButton* button, void (W::*method)()) {
  QObject::connect(button, &QAbstractButton::clicked, window,
                   fw::handler([window, method] { (window->*method)(); }));
}

template <class W>
void bindOpen(W* window, QWidget* control, void (W::*method)()) {
  window->onOpen(control, [window, method] { (window->*method)(); });
}

}  // namespace

// --- ImportDialog -----------------------------------------------------------------

ImportDialog::ImportDialog(ListState& state)
    : fw::Implicit<ImportDialog>(fw::FrameType::MovableModal), m_state(state) {}

ImportDialog::~ImportDialog() = default;

void ImportDialog::Layout() { setDialogWindow(this, 360, 276); }

void ImportDialog::CreateControls() { createDesignControls(); }

void ImportDialog::createDesignControls() {
  const PlainDialogControls c = createPlainDialogControls(
      this, {QStringLiteral("encodingPopup"), QStringLiteral("formatPopup"),
             QStringLiteral("sourceRatePopup"), QStringLiteral("importButton"),
             QStringLiteral("Import..."), QStringLiteral("cancelButton"),
             QStringLiteral("showAlwaysBox")});
  encodingPopup = c.encoding;
  encodingLabel = c.encodingLabel;
  formatLabel = c.formatLabel;
  formatPopup = c.format;
  sourceRateLabel = c.sourceRateLabel;
  sourceRatePopup = c.rate;
  settingsDivider = c.settingsDivider;
  buttonsDivider = c.buttonsDivider;
  importButton = c.ok;
  cancelButton = c.cancel;
  promptLabel = c.promptLabel;
  promptDivider = c.promptDivider;
  showAlwaysBox = c.box;
}

void ImportDialog::BindEvents() {
  bindClick(this, importButton, &ImportDialog::importClicked);
  bindOpen(this, importButton, &ImportDialog::setImportCaption);
  bindClick(this, cancelButton, &ImportDialog::cancelClicked);
  bindOpen(this, cancelButton, &ImportDialog::setCancelCaption);
  bindOpen(this, promptLabel, &ImportDialog::setPromptCaption);
  bindClick(this, showAlwaysBox, &ImportDialog::showAlwaysClicked);
  bindOpen(this, showAlwaysBox, &ImportDialog::setShowAlwaysCaption);
}

void ImportDialog::opened() {
  presetDialog(m_state, this, WindowTexts::importDialogTitle(), encodingPopup, formatPopup,
               sourceRatePopup, showAlwaysBox);
}

void ImportDialog::importClicked() {
  storeSettings(m_state, encodingPopup, sourceRatePopup, showAlwaysBox);
  program::openListWithDialog(m_state);  // closes this dialog when it is done
  // No new list (cancelled, or a file that could not be read): the loaded
  // one is counted at the rate just confirmed.
  program::countLoadedListAtSourceRate(m_state);
}

void ImportDialog::setImportCaption() { importButton->setText(WindowTexts::importDialogImport()); }

void ImportDialog::cancelClicked() { ImportDialog::closeIfOpen(); }

void ImportDialog::setCancelCaption() { cancelButton->setText(WindowTexts::importDialogCancel()); }

void ImportDialog::setPromptCaption() { promptLabel->setText(WindowTexts::importDialogPrompt()); }

void ImportDialog::showAlwaysClicked() {
  m_state.settings.showImportSettings = showAlwaysBox->isChecked();
}

void ImportDialog::setShowAlwaysCaption() {
  showAlwaysBox->setText(WindowTexts::importDialogShowAlways());
}

// --- DropImportDialog -----------------------------------------------------------

DropImportDialog::DropImportDialog(ListState& state)
    : fw::Implicit<DropImportDialog>(fw::FrameType::MovableModal), m_state(state) {}

DropImportDialog::~DropImportDialog() = default;

void DropImportDialog::Layout() { setDialogWindow(this, 360, 276); }

void DropImportDialog::CreateControls() { createDesignControls(); }

void DropImportDialog::createDesignControls() {
  const PlainDialogControls c = createPlainDialogControls(
      this, {QStringLiteral("encodingPopup"), QStringLiteral("formatPopup"),
             QStringLiteral("sourceRatePopup"), QStringLiteral("okButton"), QStringLiteral("OK"),
             QStringLiteral("cancelButton"), QStringLiteral("showAlwaysBox")});
  encodingPopup = c.encoding;
  encodingLabel = c.encodingLabel;
  formatLabel = c.formatLabel;
  formatPopup = c.format;
  sourceRateLabel = c.sourceRateLabel;
  sourceRatePopup = c.rate;
  settingsDivider = c.settingsDivider;
  buttonsDivider = c.buttonsDivider;
  okButton = c.ok;
  cancelButton = c.cancel;
  promptLabel = c.promptLabel;
  promptDivider = c.promptDivider;
  showAlwaysBox = c.box;
}

void DropImportDialog::BindEvents() {
  bindClick(this, okButton, &DropImportDialog::okClicked);
  bindOpen(this, okButton, &DropImportDialog::setOkCaption);
  bindClick(this, cancelButton, &DropImportDialog::cancelClicked);
  bindOpen(this, cancelButton, &DropImportDialog::setCancelCaption);
  bindOpen(this, promptLabel, &DropImportDialog::setPromptCaption);
  bindClick(this, showAlwaysBox, &DropImportDialog::showAlwaysClicked);
  bindOpen(this, showAlwaysBox, &DropImportDialog::setShowAlwaysCaption);
}

void DropImportDialog::opened() {
  presetDialog(m_state, this, WindowTexts::importDialogTitle(), encodingPopup, formatPopup,
               sourceRatePopup, showAlwaysBox);
}

void DropImportDialog::okClicked() {
  storeSettings(m_state, encodingPopup, sourceRatePopup, showAlwaysBox);
  program::loadDroppedList(m_state);              // closes this dialog when it is done
  program::countLoadedListAtSourceRate(m_state);  // when nothing new was loaded
}

void DropImportDialog::setOkCaption() { okButton->setText(WindowTexts::importDialogImport()); }

void DropImportDialog::cancelClicked() { DropImportDialog::closeIfOpen(); }

void DropImportDialog::setCancelCaption() {
  cancelButton->setText(WindowTexts::importDialogCancel());
}

void DropImportDialog::setPromptCaption() {
  promptLabel->setText(WindowTexts::importDialogPrompt());
}

void DropImportDialog::showAlwaysClicked() {
  m_state.settings.showImportSettings = showAlwaysBox->isChecked();
}

void DropImportDialog::setShowAlwaysCaption() {
  showAlwaysBox->setText(WindowTexts::importDialogShowAlways());
}

// --- ImportSettings ---------------------------------------------------------------

ImportSettings::ImportSettings(ListState& state)
    : fw::Implicit<ImportSettings>(fw::FrameType::MovableModal), m_state(state) {}

ImportSettings::~ImportSettings() = default;

void ImportSettings::Layout() { setDialogWindow(this, 374, 290); }

void ImportSettings::CreateControls() { createDesignControls(); }

void ImportSettings::createDesignControls() {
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
  okButton = addButton(this, QStringLiteral("okButton"), 252, 250, 102, 20, QStringLiteral("OK"));
  setDefaultButton(okButton);
  cancelButton =
      addButton(this, QStringLiteral("cancelButton"), 20, 250, 100, 20, QStringLiteral("Abbruch"));
  setCancelButton(cancelButton);
  promptLabel = addLabel(this, QStringLiteral("promptLabel"), 20, 14, 334, 20, kDesignPrompt,
                         Qt::AlignLeft | Qt::AlignVCenter);
  showAlwaysBox = addCheckBox(this, QStringLiteral("showAlwaysBox"), 20, 202, 334, 20,
                              QStringLiteral("Beim Öffnen Einstellungsfenster immer anzeigen"));
  settingsDivider = add<fw::Separator>(QStringLiteral("settingsDivider"), 20, 184, 334, 16);
  buttonsDivider = add<fw::Separator>(QStringLiteral("buttonsDivider"), 20, 222, 334, 16);
  orderTabsByPlace();
}

void ImportSettings::BindEvents() {
  bindClick(this, okButton, &ImportSettings::okClicked);
  bindOpen(this, okButton, &ImportSettings::setOkCaption);
  bindClick(this, cancelButton, &ImportSettings::cancelClicked);
  bindOpen(this, cancelButton, &ImportSettings::setCancelCaption);
  bindOpen(this, promptLabel, &ImportSettings::setPromptCaption);
  bindClick(this, showAlwaysBox, &ImportSettings::showAlwaysClicked);
  bindOpen(this, showAlwaysBox, &ImportSettings::setShowAlwaysCaption);
}

void ImportSettings::opened() {
  presetDialog(m_state, this, WindowTexts::preferencesTitle(), encodingPopup, formatPopup,
               sourceRatePopup, showAlwaysBox);
}

void ImportSettings::okClicked() {
  storeSettings(m_state, encodingPopup, sourceRatePopup, showAlwaysBox);
  ImportSettings::closeIfOpen();
  // The loaded list's counts must be those of the source rate now in force.
  program::countLoadedListAtSourceRate(m_state);
}

void ImportSettings::setOkCaption() { okButton->setText(WindowTexts::preferencesOk()); }

void ImportSettings::cancelClicked() { ImportSettings::closeIfOpen(); }

void ImportSettings::setCancelCaption() { cancelButton->setText(WindowTexts::preferencesCancel()); }

void ImportSettings::setPromptCaption() { promptLabel->setText(WindowTexts::preferencesPrompt()); }

void ImportSettings::showAlwaysClicked() {
  m_state.settings.showImportSettings = showAlwaysBox->isChecked();
}

void ImportSettings::setShowAlwaysCaption() {
  showAlwaysBox->setText(WindowTexts::preferencesShowAlways());
}
