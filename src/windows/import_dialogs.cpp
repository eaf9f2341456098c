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

#include "engine/model/module1.h"
#include "engine/model/offset_limit.h"
#include "engine/offset/tape_offset_core.h"
#include "engine/rates/frame_rate.h"
#include "engine/text/encodings.h"
#include "framework/controls.h"
#include "framework/events.h"
#include "windows/tape_offset_field.h"
#include "windows/main_window.h"
#include "windows/open_list.h"
#include "ui/text_constants.h"

namespace importsettings {

QStringList encodingRows() {
  QStringList rows;
  for (int row = 0; row < fw::kTextEncodingCount; ++row)
    rows << fw::textEncodingName(static_cast<fw::TextEncoding>(row));
  return rows;
}

QStringList frameRateRows() {
  return {QStringLiteral("23.98 (non-drop Frame) "),
          QStringLiteral("24"),
          QStringLiteral("25"),
          QStringLiteral("29.97 (drop Frame)"),
          QStringLiteral("30 (non-drop Frame)"),
          QStringLiteral("50"),
          QStringLiteral("59.94 (drop Frame)"),
          QStringLiteral("60 (non-drop Frame)")};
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

// The controls of Window2 and WindowDropAbfrage, one design under two sets
// of names.
struct PlainDialogControls {
  QComboBox* encoding = nullptr;
  QLabel* staticText1 = nullptr;
  QLabel* staticText2 = nullptr;
  QComboBox* format = nullptr;
  QLabel* staticText3 = nullptr;
  QComboBox* rate = nullptr;
  fw::Separator* separator1 = nullptr;
  fw::Separator* separator3 = nullptr;
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
  QLabel* staticText4 = nullptr;
  fw::Separator* separator2 = nullptr;
  QCheckBox* box = nullptr;
};

struct PlainDialogNames {
  QString encoding, format, rate, ok, okCaption, cancel, box;
};

PlainDialogControls createPlainDialogControls(fw::Window* w, const PlainDialogNames& n) {
  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  PlainDialogControls c;
  c.encoding = addPopup(w, n.encoding, 110, 138, 230, 20, importsettings::encodingRows());
  c.staticText1 = addLabel(w, QStringLiteral("StaticText1"), 20, 138, 80, 20,
                           QStringLiteral("Encoding:"), right);
  c.staticText2 =
      addLabel(w, QStringLiteral("StaticText2"), 20, 76, 80, 20, QStringLiteral("Format:"), right);
  c.format = addPopup(w, n.format, 110, 76, 160, 20, {QStringLiteral("STL")});
  c.staticText3 = addLabel(w, QStringLiteral("StaticText3"), 20, 106, 80, 20,
                           QStringLiteral("Frame-Rate:"), right);
  c.rate = addPopup(w, n.rate, 110, 106, 230, 20, importsettings::frameRateRows());
  c.separator1 = w->add<fw::Separator>(QStringLiteral("Separator1"), 20, 170, 320, 16);
  c.separator3 = w->add<fw::Separator>(QStringLiteral("Separator3"), 20, 208, 320, 16);
  c.ok = addButton(w, n.ok, 238, 236, 102, 20, n.okCaption);
  w->setDefaultButton(c.ok);
  c.cancel = addButton(w, n.cancel, 20, 236, 100, 20, QStringLiteral("Abbruch"));
  w->setCancelButton(c.cancel);
  c.staticText4 = addLabel(w, QStringLiteral("StaticText4"), 20, 14, 320, 35, kDesignPrompt,
                           Qt::AlignLeft | Qt::AlignTop);
  c.staticText4->setWordWrap(true);
  c.separator2 = w->add<fw::Separator>(QStringLiteral("Separator2"), 20, 49, 320, 16);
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
  if (Window1* main = Window1::ifOpen()) {
    if (!main->EditField2->text().isEmpty()) Module1::CheckOffsetEingabeFrames(state);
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
  if (encodingRow >= 0 && encodingRow < fw::kTextEncodingCount) {
    state.settings.encoding = encodingRow;
    state.settings.encodingBeforeMark.reset();  // what the dialog showed is the choice now
  }
  const rates::FrameRate rateBefore = state.settings.sourceRate;
  if (const auto chosen = rates::FrameRate::fromRow(rate->currentIndex())) {
    state.settings.sourceRate = *chosen;
    // A closed main window shows the stored rate when it opens again.
    if (Window1* main = Window1::ifOpen())
      main->EditFieldCurrentFrameRate->setText(chosen->caption());
  }
  Module1::CalculateMaxOffset(state);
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

// --- Window2 -----------------------------------------------------------------

Window2::Window2(ListState& state)
    : fw::Implicit<Window2>(fw::FrameType::MovableModal), m_state(state) {}

Window2::~Window2() = default;

void Window2::Layout() { setDialogWindow(this, 360, 276); }

void Window2::CreateControls() { _CreateControls0(); }

void Window2::_CreateControls0() {
  const PlainDialogControls c = createPlainDialogControls(
      this,
      {QStringLiteral("PopupTextEncoding"), QStringLiteral("PopupFormat"),
       QStringLiteral("PopupframeRate"), QStringLiteral("btnOpen"), QStringLiteral("Import..."),
       QStringLiteral("btnCancel"), QStringLiteral("cbxDontShow")});
  PopupTextEncoding = c.encoding;
  StaticText1 = c.staticText1;
  StaticText2 = c.staticText2;
  PopupFormat = c.format;
  StaticText3 = c.staticText3;
  PopupframeRate = c.rate;
  Separator1 = c.separator1;
  Separator3 = c.separator3;
  btnOpen = c.ok;
  btnCancel = c.cancel;
  StaticText4 = c.staticText4;
  Separator2 = c.separator2;
  cbxDontShow = c.box;
}

void Window2::BindEvents() {
  bindClick(this, btnOpen, &Window2::btnOpen_Action);
  bindOpen(this, btnOpen, &Window2::btnOpen_Open);
  bindClick(this, btnCancel, &Window2::btnCancel_Action);
  bindOpen(this, btnCancel, &Window2::btnCancel_Open);
  bindOpen(this, StaticText4, &Window2::StaticText4_Open);
  bindClick(this, cbxDontShow, &Window2::cbxDontShow_Action);
  bindOpen(this, cbxDontShow, &Window2::cbxDontShow_Open);
}

void Window2::Event_Open() {
  presetDialog(m_state, this, SprachModul::W2_Title(), PopupTextEncoding, PopupFormat,
               PopupframeRate, cbxDontShow);
}

void Window2::btnOpen_Action() {
  storeSettings(m_state, PopupTextEncoding, PopupframeRate, cbxDontShow);
  Module1::openListWithDialog(m_state);  // closes this dialog when it is done
  // No new list (cancelled, or a file that could not be read): the loaded
  // one is counted at the rate just confirmed.
  Module1::countLoadedListAtSourceRate(m_state);
}

void Window2::btnOpen_Open() { btnOpen->setText(SprachModul::W2_btn_Import()); }

void Window2::btnCancel_Action() { Window2::closeIfOpen(); }

void Window2::btnCancel_Open() { btnCancel->setText(SprachModul::W2_btn_Cancel()); }

void Window2::StaticText4_Open() { StaticText4->setText(SprachModul::W2_ST_Text1()); }

void Window2::cbxDontShow_Action() {
  m_state.settings.showImportSettings = cbxDontShow->isChecked();
}

void Window2::cbxDontShow_Open() { cbxDontShow->setText(SprachModul::W2_cbx_ImmerZeigen()); }

// --- WindowDropAbfrage -----------------------------------------------------------

WindowDropAbfrage::WindowDropAbfrage(ListState& state)
    : fw::Implicit<WindowDropAbfrage>(fw::FrameType::MovableModal), m_state(state) {}

WindowDropAbfrage::~WindowDropAbfrage() = default;

void WindowDropAbfrage::Layout() { setDialogWindow(this, 360, 276); }

void WindowDropAbfrage::CreateControls() { _CreateControls0(); }

void WindowDropAbfrage::_CreateControls0() {
  const PlainDialogControls c = createPlainDialogControls(
      this, {QStringLiteral("PopupTextEncoding1"), QStringLiteral("PopupFormat1"),
             QStringLiteral("PopupframeRate1"), QStringLiteral("btnOK"), QStringLiteral("OK"),
             QStringLiteral("btnCancel1"), QStringLiteral("cbxDontShow")});
  PopupTextEncoding1 = c.encoding;
  StaticText1 = c.staticText1;
  StaticText2 = c.staticText2;
  PopupFormat1 = c.format;
  StaticText3 = c.staticText3;
  PopupframeRate1 = c.rate;
  Separator1 = c.separator1;
  Separator3 = c.separator3;
  btnOK = c.ok;
  btnCancel1 = c.cancel;
  StaticText4 = c.staticText4;
  Separator2 = c.separator2;
  cbxDontShow = c.box;
}

void WindowDropAbfrage::BindEvents() {
  bindClick(this, btnOK, &WindowDropAbfrage::btnOK_Action);
  bindOpen(this, btnOK, &WindowDropAbfrage::btnOK_Open);
  bindClick(this, btnCancel1, &WindowDropAbfrage::btnCancel1_Action);
  bindOpen(this, btnCancel1, &WindowDropAbfrage::btnCancel1_Open);
  bindOpen(this, StaticText4, &WindowDropAbfrage::StaticText4_Open);
  bindClick(this, cbxDontShow, &WindowDropAbfrage::cbxDontShow_Action);
  bindOpen(this, cbxDontShow, &WindowDropAbfrage::cbxDontShow_Open);
}

void WindowDropAbfrage::Event_Open() {
  presetDialog(m_state, this, SprachModul::W2_Title(), PopupTextEncoding1, PopupFormat1,
               PopupframeRate1, cbxDontShow);
}

void WindowDropAbfrage::btnOK_Action() {
  storeSettings(m_state, PopupTextEncoding1, PopupframeRate1, cbxDontShow);
  Module1::loadDroppedList(m_state);       // closes this dialog when it is done
  Module1::countLoadedListAtSourceRate(m_state);  // when nothing new was loaded
}

void WindowDropAbfrage::btnOK_Open() { btnOK->setText(SprachModul::W2_btn_Import()); }

void WindowDropAbfrage::btnCancel1_Action() { WindowDropAbfrage::closeIfOpen(); }

void WindowDropAbfrage::btnCancel1_Open() { btnCancel1->setText(SprachModul::W2_btn_Cancel()); }

void WindowDropAbfrage::StaticText4_Open() { StaticText4->setText(SprachModul::W2_ST_Text1()); }

void WindowDropAbfrage::cbxDontShow_Action() {
  m_state.settings.showImportSettings = cbxDontShow->isChecked();
}

void WindowDropAbfrage::cbxDontShow_Open() {
  cbxDontShow->setText(SprachModul::W2_cbx_ImmerZeigen());
}

// --- ImportSettings ---------------------------------------------------------------

ImportSettings::ImportSettings(ListState& state)
    : fw::Implicit<ImportSettings>(fw::FrameType::MovableModal), m_state(state) {}

ImportSettings::~ImportSettings() = default;

void ImportSettings::Layout() { setDialogWindow(this, 374, 290); }

void ImportSettings::CreateControls() { _CreateControls0(); }

void ImportSettings::_CreateControls0() {
  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  GroupBox1 = add<QGroupBox>(QStringLiteral("GroupBox1"), 20, 46, 334, 124);
  GroupBox1->setTitle(QString());
  PopupTextEncoding1 = addPopup(this, QStringLiteral("PopupTextEncoding1"), 107, 129, 160, 20,
                                importsettings::encodingRows(), GroupBox1);
  StaticText1 = addLabel(this, QStringLiteral("StaticText1"), 31, 129, 66, 20,
                         QStringLiteral("Encoding:"), right, GroupBox1);
  setTextSize(StaticText1, 10);
  StaticText2 = addLabel(this, QStringLiteral("StaticText2"), 31, 67, 66, 20,
                         QStringLiteral("Format:"), right, GroupBox1);
  setTextSize(StaticText2, 10);
  PopupFormat1 = addPopup(this, QStringLiteral("PopupFormat1"), 107, 67, 160, 20,
                          {QStringLiteral("STL")}, GroupBox1);
  StaticText3 = addLabel(this, QStringLiteral("StaticText3"), 31, 97, 66, 20,
                         QStringLiteral("Frame-Rate:"), right, GroupBox1);
  setTextSize(StaticText3, 10);
  PopupframeRate1 = addPopup(this, QStringLiteral("PopupframeRate1"), 107, 97, 230, 20,
                             importsettings::frameRateRows(), GroupBox1);
  btnOK = addButton(this, QStringLiteral("btnOK"), 252, 250, 102, 20, QStringLiteral("OK"));
  setDefaultButton(btnOK);
  btnCancel1 =
      addButton(this, QStringLiteral("btnCancel1"), 20, 250, 100, 20, QStringLiteral("Abbruch"));
  setCancelButton(btnCancel1);
  StaticText4 = addLabel(this, QStringLiteral("StaticText4"), 20, 14, 334, 20, kDesignPrompt,
                         Qt::AlignLeft | Qt::AlignVCenter);
  CheckBox1 = addCheckBox(this, QStringLiteral("CheckBox1"), 20, 202, 334, 20,
                          QStringLiteral("Beim Öffnen Einstellungsfenster immer anzeigen"));
  Separator2 = add<fw::Separator>(QStringLiteral("Separator2"), 20, 184, 334, 16);
  Separator3 = add<fw::Separator>(QStringLiteral("Separator3"), 20, 222, 334, 16);
  orderTabsByPlace();
}

void ImportSettings::BindEvents() {
  bindClick(this, btnOK, &ImportSettings::btnOK_Action);
  bindOpen(this, btnOK, &ImportSettings::btnOK_Open);
  bindClick(this, btnCancel1, &ImportSettings::btnCancel1_Action);
  bindOpen(this, btnCancel1, &ImportSettings::btnCancel1_Open);
  bindOpen(this, StaticText4, &ImportSettings::StaticText4_Open);
  bindClick(this, CheckBox1, &ImportSettings::CheckBox1_Action);
  bindOpen(this, CheckBox1, &ImportSettings::CheckBox1_Open);
}

void ImportSettings::Event_Open() {
  presetDialog(m_state, this, SprachModul::WIS_Title(), PopupTextEncoding1, PopupFormat1,
               PopupframeRate1, CheckBox1);
}

void ImportSettings::btnOK_Action() {
  storeSettings(m_state, PopupTextEncoding1, PopupframeRate1, CheckBox1);
  ImportSettings::closeIfOpen();
  // The loaded list's counts must be those of the source rate now in force.
  Module1::countLoadedListAtSourceRate(m_state);
}

void ImportSettings::btnOK_Open() { btnOK->setText(SprachModul::WIS_btn_OK()); }

void ImportSettings::btnCancel1_Action() { ImportSettings::closeIfOpen(); }

void ImportSettings::btnCancel1_Open() { btnCancel1->setText(SprachModul::WIS_btn_Cancel()); }

void ImportSettings::StaticText4_Open() { StaticText4->setText(SprachModul::WIS_ST_Text1()); }

void ImportSettings::CheckBox1_Action() {
  m_state.settings.showImportSettings = CheckBox1->isChecked();
}

void ImportSettings::CheckBox1_Open() { CheckBox1->setText(SprachModul::WIS_cbx_ImmerZeigen()); }
