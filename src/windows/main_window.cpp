#include "windows/main_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QToolButton>
#include <QValidator>
#include <algorithm>

#include "engine/offset/tape_offset.h"
#include "engine/rates/frame_rate.h"
#include "engine/reader/list_reader.h"
#include "engine/state/start_values.h"
#include "engine/writer/separator.h"
#include "framework/controls.h"
#include "framework/dialogs.h"
#include "framework/events.h"
#include "framework/list_field.h"
#include "framework/paste_rule.h"
#include "ui/menubar.h"
#include "ui/program_pictures.h"
#include "ui/text_constants.h"
#include "windows/import_dialogs.h"
#include "windows/load_list.h"
#include "windows/main_window_offset.h"
#include "windows/new_list.h"
#include "windows/result_window.h"
#include "windows/save_result.h"

namespace {

using fw::LockBottom;
using fw::LockLeft;
using fw::LockRight;
using fw::LockTop;

// The target-rate box at the window's design width.
constexpr int kTargetRateBoxWidth = 230;

// Folding the option sections moves the controls below by these amounts.
constexpr int kConvertOptionsFold = 52;
constexpr int kTapeOffsetOptionsFold = 70;

// The layout's text sizes are points of a 72 dpi screen, that is pixels: so
// the texts fit the places the layout gives them at any screen resolution.
void setTextSize(QWidget* control, int points) {
  QFont font = control->font();
  font.setPixelSize(points);
  control->setFont(font);
}

QLabel* plainLabel(QLabel* label, const QString& text) {
  fw::setPlainLabel(label);
  label->setText(text);
  return label;
}

void setColors(QWidget* control, const QColor& text, const QColor& base) {
  QPalette pal = control->palette();
  pal.setColor(QPalette::Text, text);
  pal.setColor(QPalette::Base, base);
  control->setPalette(pal);
}

void setTextColor(QWidget* control, const QColor& color) {
  QPalette pal = control->palette();
  pal.setColor(QPalette::WindowText, color);
  control->setPalette(pal);
}

// The open list of a popup is at least as wide as its widest row needs, also
// on platforms that make it no wider than the box.
void showEveryRowWhole(QComboBox* popup) {
  QAbstractItemView* list = popup->view();
  const QFontMetrics metrics(list->font());
  int widest = 0;
  for (int row = 0; row < popup->count(); ++row) {
    QStyleOptionViewItem item;
    item.initFrom(list);
    item.font = list->font();
    // A menu-style delegate takes the size of the text from the rectangle.
    item.rect = QRect(0, 0, metrics.horizontalAdvance(popup->itemText(row)), metrics.height());
    widest = std::max(widest,
                      list->itemDelegate()->sizeHint(item, popup->model()->index(row, 0)).width());
  }
  list->setMinimumWidth(widest + 2 * list->frameWidth());
}

fw::MenuItem* menuItem(const char* menu, const char* item) {
  fw::MenuItem* m = MainMenuBar::instance()->child(QLatin1String(menu));
  return m ? m->child(QLatin1String(item)) : nullptr;
}

// Typing, a paste, a drop or an input method may put only timecode
// characters into the offset field, at most its maximum. Characters typed
// one by one, or brought in as plain timecode characters that fit, go in as
// they are. Anything else is a paste: it brings in the timecode it holds
// (mainwindowoffset::timecodeInPastedText), never a mark of a word beside it and
// never a timecode cut short; a timecode with no room beside the field's
// text takes the field's place. A paste that holds no timecode changes
// nothing and beeps; a typed character with no room left changes nothing.
class OffsetValidator : public QValidator {
 public:
  explicit OffsetValidator(QLineEdit* field) : QValidator(field), m_before(field->text()) {
    // The text before a change: Qt validates the changed text only.
    connect(field, &QLineEdit::textChanged, this, [this](const QString& text) { m_before = text; });
  }

  State validate(QString& input, int& pos) const override {
    const QString& before = m_before;
    pos = std::clamp<int>(pos, 0, int(input.size()));
    // The changed stretch ends at the cursor; the text behind the cursor
    // and the same text in front are kept from before.
    qsizetype keptBehind = input.size() - pos;
    if (keptBehind > before.size() || !before.endsWith(QStringView(input).mid(pos)))
      keptBehind = commonSuffix(before, input);
    const qsizetype keptInFront = commonPrefix(QStringView(before).chopped(keptBehind),
                                               QStringView(input).chopped(keptBehind));
    const QStringView brought =
        QStringView(input).mid(keptInFront, input.size() - keptBehind - keptInFront);

    QString front = timecodeChars(QStringView(input).left(keptInFront));
    QString behind = timecodeChars(QStringView(input).right(keptBehind));
    const qsizetype room =
        std::max<qsizetype>(0, tapeoffset::kOffsetFieldMaxLength - front.size() - behind.size());
    const bool plain = std::all_of(brought.begin(), brought.end(), tapeoffset::isOffsetFieldChar);
    QString added;
    if (plain && brought.size() <= room) {
      added = brought.toString();
    } else if (plain && brought.size() == 1) {
      return Invalid;  // typed into a full field
    } else {
      added = mainwindowoffset::timecodeInPastedText(brought);
      if (added.isEmpty()) {
        fw::dialogs().beep();
        return Invalid;
      }
      if (added.size() > room) {
        front.clear();
        behind.clear();
      }
    }
    QString result = front + added + behind;
    if (result.size() > tapeoffset::kOffsetFieldMaxLength)
      result.truncate(tapeoffset::kOffsetFieldMaxLength);
    if (result == before && input != before) return Invalid;
    input = result;
    pos = int(std::min(front.size() + added.size(), result.size()));
    return Acceptable;
  }

 private:
  static QString timecodeChars(QStringView text) {
    QString kept;
    for (QChar c : text)
      if (tapeoffset::isOffsetFieldChar(c)) kept.append(c);
    return kept;
  }
  static qsizetype commonPrefix(QStringView a, QStringView b) {
    qsizetype n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
    return n;
  }
  static qsizetype commonSuffix(QStringView a, QStringView b) {
    qsizetype n = 0;
    while (n < a.size() && n < b.size() && a[a.size() - 1 - n] == b[b.size() - 1 - n]) ++n;
    return n;
  }

  QString m_before;
};

// Hands every key press of the offset field to offsetKeyDown with the
// key of the event, before the field sees it.
class OffsetKeyFilter : public QObject {
 public:
  OffsetKeyFilter(MainWindow* window, QObject* parent) : QObject(parent), m_window(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    return fw::guardedOr(
        false, [&] { return m_window->offsetKeyDown(key->key(), key->text(), key->modifiers()); });
  }

 private:
  MainWindow* m_window;
};

}  // namespace

MainWindow::MainWindow(ListState& state)
    : fw::Implicit<MainWindow>(fw::FrameType::Document), m_state(state) {}

MainWindow::~MainWindow() = default;

QStringList MainWindow::convertRateRows() {
  QStringList rows;
  for (const rates::FrameRate rate : rates::FrameRate::all()) rows << rate.targetPopupCaption();
  return rows;
}

QString MainWindow::listText() const { return fw::listFieldText(listField); }

void MainWindow::setListText(const QString& text) { fw::setListFieldText(listField, text); }

// --- Construction ----------------------------------------------------------

void MainWindow::layOut() {
  // The other windows open over this one.
  makeHome();
  useMenuBar(MainMenuBar::instance());
  // The program's name until a list is loaded.
  setTitle(QStringLiteral("Kadrello"));
  setResizable(true);
  setContentSize(840, 512);
  setMinimumContentSize(840, 380);
  setMaximumContentSize(32000, 32000);
  setTitleBarButtons(true, true, true);
}

void MainWindow::createControls() {
  createDesignControls();
  createConformAndInfoControls();
  orderTabsByPlace();
}

void MainWindow::createDesignControls() {
  importButton =
      add<QPushButton>(QStringLiteral("importButton"), 20, 472, 140, 20, LockLeft | LockBottom);
  importButton->setText(QStringLiteral("Import STL Datei"));
  setDefaultButton(importButton);

  // The top row leaves the target-rate box room for its longest caption:
  // the label before it, the box and the two buttons after it sit further
  // right than in the first layout, and the buttons are narrower.
  convertButton =
      add<QPushButton>(QStringLiteral("convertButton"), 610, 14, 100, 20, LockTop | LockRight);
  convertButton->setText(QStringLiteral("Konvertiere"));

  listField = add<fw::ListField>(QStringLiteral("listField"), 20, 224, 800, 238,
                                 LockLeft | LockTop | LockRight | LockBottom);
  {
    fw::setListFieldFont(listField);
    listField->setReadOnly(true);
    listField->setLineWrapMode(QPlainTextEdit::NoWrap);
    listField->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    listField->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    listField->setFrameShape(QFrame::StyledPanel);
    setColors(listField, Qt::black, Qt::white);
  }

  targetRateLabel = plainLabel(add<QLabel>(QStringLiteral("targetRateLabel"), 254, 14, 108, 20),
                               QStringLiteral("Neue Framerate:"));
  targetRateLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  targetRatePopup =
      add<QComboBox>(QStringLiteral("targetRatePopup"), 370, 14, kTargetRateBoxWidth, 20);
  targetRatePopup->addItems(convertRateRows());
  targetRatePopup->setCurrentIndex(0);
  showEveryRowWhole(targetRatePopup);

  sourceRateLabel = plainLabel(add<QLabel>(QStringLiteral("sourceRateLabel"), 20, 14, 122, 20),
                               QStringLiteral("Original Framerate:"));
  sourceRateLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  sourceRateField = add<QLineEdit>(QStringLiteral("sourceRateField"), 152, 12, 90, 22);
  sourceRateField->setText(QStringLiteral("NTSC 59,96"));
  sourceRateField->setReadOnly(true);
  sourceRateField->setAlignment(Qt::AlignCenter);
  setColors(sourceRateField, QColor(0x7F, 0x7F, 0x7F), QColor(0xE6, 0xE6, 0xE6));

  convertOptionsTriangle =
      add<fw::DisclosureTriangle>(QStringLiteral("convertOptionsTriangle"), 20, 46, 18, 18);
  convertOptionsTriangle->setValue(true);

  convertOptionsLabel =
      plainLabel(add<QLabel>(QStringLiteral("convertOptionsLabel"), 40, 46, 120, 20),
                 QStringLiteral("Konvertieren Optionen"));
  setTextSize(convertOptionsLabel, 10);
  convertOptionsLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  convertOptionsDivider = add<fw::Separator>(QStringLiteral("convertOptionsDivider"), 164, 46, 656,
                                             20, LockLeft | LockTop | LockRight);

  separatorGroup = add<QGroupBox>(QStringLiteral("separatorGroup"), 40, 78, 780, 32,
                                  LockLeft | LockTop | LockRight);

  tabSeparatorButton = add<QRadioButton>(QStringLiteral("tabSeparatorButton"), 50, 84, 80, 20,
                                         LockLeft | LockTop, separatorGroup);
  setTextSize(tabSeparatorButton, 10);
  tabSeparatorButton->setText(QStringLiteral("Tabulator"));
  tabSeparatorButton->setChecked(true);

  spaceSeparatorButton = add<QRadioButton>(QStringLiteral("spaceSeparatorButton"), 132, 84, 90, 20,
                                           LockLeft | LockTop, separatorGroup);
  setTextSize(spaceSeparatorButton, 10);
  spaceSeparatorButton->setText(QStringLiteral("Leerzeichen"));

  noSeparatorButton = add<QRadioButton>(QStringLiteral("noSeparatorButton"), 226, 84, 79, 20,
                                        LockLeft | LockTop, separatorGroup);
  setTextSize(noSeparatorButton, 10);
  noSeparatorButton->setText(QStringLiteral("Nichts"));

  separatorExample = add<fw::Canvas>(QStringLiteral("separatorExample"), 300, 82, 346, 24,
                                     LockLeft | LockTop, separatorGroup);
  separatorExample->setBackdrop(tabSeparatorPicture());

  tapeOffsetOptionsDivider = add<fw::Separator>(QStringLiteral("tapeOffsetOptionsDivider"), 164,
                                                118, 655, 20, LockLeft | LockTop | LockRight);

  tapeOffsetOptionsTriangle =
      add<fw::DisclosureTriangle>(QStringLiteral("tapeOffsetOptionsTriangle"), 20, 118, 18, 18);
  tapeOffsetOptionsTriangle->setValue(true);

  tapeOffsetOptionsLabel =
      plainLabel(add<QLabel>(QStringLiteral("tapeOffsetOptionsLabel"), 40, 118, 120, 20),
                 QStringLiteral("Tape-Offset Optionen"));
  setTextSize(tapeOffsetOptionsLabel, 10);
  tapeOffsetOptionsLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  tapeOffsetGroup = add<QGroupBox>(QStringLiteral("tapeOffsetGroup"), 42, 150, 777, 38,
                                   LockLeft | LockTop | LockRight);

  applyOffsetBox = add<QCheckBox>(QStringLiteral("applyOffsetBox"), 50, 159, 216, 20,
                                  LockLeft | LockTop, tapeOffsetGroup);
  setTextSize(applyOffsetBox, 10);
  applyOffsetBox->setText(QStringLiteral("Tape-Offest zu allen TCs addieren"));
  applyOffsetBox->setChecked(false);

  offsetField = add<QLineEdit>(QStringLiteral("offsetField"), 308, 158, 90, 22, LockLeft | LockTop,
                               tapeOffsetGroup);
  // The validator holds the field to its eleven characters: Qt's own
  // maximum would cut a paste before its other characters are taken out.
  offsetField->setValidator(new OffsetValidator(offsetField));
  offsetField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  offsetField->setText(QStringLiteral("00:00:00:00"));
  setColors(offsetField, Qt::black, Qt::white);

  offsetArrows = add<fw::UpDownArrows>(QStringLiteral("offsetArrows"), 404, 158, 13, 23,
                                       LockLeft | LockTop, tapeOffsetGroup);

  offsetSignButton = add<QToolButton>(QStringLiteral("offsetSignButton"), 278, 158, 22, 22,
                                      LockLeft | LockTop, tapeOffsetGroup);
  setTextSize(offsetSignButton, 12);
  offsetSignButton->setText(QStringLiteral("+"));
  offsetSignButton->setFocusPolicy(Qt::NoFocus);
  offsetSignButton->setToolButtonStyle(Qt::ToolButtonTextOnly);

  offsetRateLabel = plainLabel(add<QLabel>(QStringLiteral("offsetRateLabel"), 426, 159, 90, 20,
                                           LockLeft | LockTop, tapeOffsetGroup),
                               QStringLiteral("@ 59.94 fps (DF)"));
  setTextSize(offsetRateLabel, 10);
  offsetRateLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  offsetFramesLabel = plainLabel(add<QLabel>(QStringLiteral("offsetFramesLabel"), 524, 159, 121, 20,
                                             LockLeft | LockTop, tapeOffsetGroup),
                                 QStringLiteral("= 8.888.888 Frames"));
  setTextSize(offsetFramesLabel, 10);
  offsetFramesLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  tapeOffsetOptionsEndDivider =
      add<fw::Separator>(QStringLiteral("tapeOffsetOptionsEndDivider"), 20, 194, 800, 20,
                         LockLeft | LockTop | LockRight);

  hiddenOffsetLabel = plainLabel(
      add<QLabel>(QStringLiteral("hiddenOffsetLabel"), 172, 472, 381, 20, LockLeft | LockBottom),
      QStringLiteral("Offset"));
  hiddenOffsetLabel->setVisible(false);

  hiddenTitleLabel = plainLabel(
      add<QLabel>(QStringLiteral("hiddenTitleLabel"), 559, 472, 115, 20, LockLeft | LockBottom),
      QStringLiteral("Untitled"));
  hiddenTitleLabel->setVisible(false);

  hiddenDecimalLabel =
      plainLabel(add<QLabel>(QStringLiteral("hiddenDecimalLabel"), 528, 191, 118, 16),
                 QStringLiteral("TC-decimal"));
  setTextSize(hiddenDecimalLabel, 10);
  hiddenDecimalLabel->setVisible(false);

  // Only a default button that takes one Return press; it lies outside the
  // window at every size.
  spareDefaultButton =
      add<QPushButton>(QStringLiteral("spareDefaultButton"), 862, -43, 80, 20, LockTop | LockRight);
  spareDefaultButton->setText(QStringLiteral("dummy"));
  // Nobody sees it, so it is no place for the keyboard focus.
  spareDefaultButton->setFocusPolicy(Qt::NoFocus);
}

void MainWindow::createConformAndInfoControls() {
  conformButton =
      add<QPushButton>(QStringLiteral("conformButton"), 720, 14, 100, 20, LockTop | LockRight);
  conformButton->setText(QStringLiteral("Conform"));

  infoButton = add<QToolButton>(QStringLiteral("infoButton"), 796, 12, 24, 24);
  infoButton->setText(QStringLiteral("?"));
  infoButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
  infoButton->setVisible(false);

  infoPanel = add<fw::Canvas>(QStringLiteral("infoPanel"), 592, 43, 214, 137);
  infoPanel->setVisible(false);

  infoShadow = add<fw::Rectangle>(QStringLiteral("infoShadow"), 600, 51, 200, 123,
                                  LockLeft | LockTop | LockRight | LockBottom, infoPanel);
  infoShadow->setFillColor(QColor(0x00, 0x00, 0x00));
  infoShadow->setBorderWidth(0);

  infoBox = add<fw::Rectangle>(QStringLiteral("infoBox"), 597, 48, 200, 123,
                               LockLeft | LockTop | LockRight | LockBottom, infoPanel);
  infoBox->setFillColor(QColor(0xFE, 0xFD, 0xCF));
  infoBox->setBorderWidth(0);

  infoText = plainLabel(add<QLabel>(QStringLiteral("infoText"), 601, 52, 192, 115,
                                    LockLeft | LockTop | LockRight | LockBottom, infoBox),
                        QStringLiteral("Ohne Titel"));
  infoText->setFont(QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont));
  infoText->setWordWrap(true);
  infoText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void MainWindow::bindEvents() {
  auto bind = [this](auto* sender, auto signal, void (MainWindow::*method)()) {
    connect(sender, signal, this, fw::handler([this, method] { (this->*method)(); }));
  };
  auto open = [this](QWidget* control, void (MainWindow::*method)()) {
    onOpen(control, [this, method] { (this->*method)(); });
  };

  bind(importButton, &QPushButton::clicked, &MainWindow::importClicked);
  open(importButton, &MainWindow::setImportCaption);

  bind(convertButton, &QPushButton::clicked, &MainWindow::convertClicked);
  fw::onMouseEnter(convertButton, [this] { convertButtonEntered(); });
  open(convertButton, &MainWindow::setConvertCaption);

  open(listField, &MainWindow::acceptListDrops);
  fw::onDropObject(listField, [this](const QMimeData* item) { listDropped(item); });
  fw::onDragEnter(listField, [this](const QMimeData* item) { return listDragEntered(item); });
  fw::onDragExit(listField, [this] { listDragLeft(); });
  fw::onDragOver(listField,
                 [this](int x, int y, const QMimeData* item) { return listDragMoved(x, y, item); });

  open(targetRateLabel, &MainWindow::setTargetRateCaption);
  bind(targetRatePopup, &QComboBox::currentIndexChanged, &MainWindow::targetRateChanged);
  open(sourceRateLabel, &MainWindow::setSourceRateCaption);
  bind(convertOptionsTriangle, &fw::DisclosureTriangle::clicked,
       &MainWindow::convertOptionsToggled);
  open(convertOptionsLabel, &MainWindow::setConvertOptionsCaption);

  bind(tabSeparatorButton, &QRadioButton::clicked, &MainWindow::tabSeparatorChosen);
  open(tabSeparatorButton, &MainWindow::setTabSeparatorCaption);
  bind(spaceSeparatorButton, &QRadioButton::clicked, &MainWindow::spaceSeparatorChosen);
  open(spaceSeparatorButton, &MainWindow::setSpaceSeparatorCaption);
  bind(noSeparatorButton, &QRadioButton::clicked, &MainWindow::noSeparatorChosen);
  open(noSeparatorButton, &MainWindow::setNoSeparatorCaption);

  bind(tapeOffsetOptionsTriangle, &fw::DisclosureTriangle::clicked,
       &MainWindow::tapeOffsetOptionsToggled);
  open(tapeOffsetOptionsLabel, &MainWindow::setTapeOffsetOptionsCaption);

  bind(applyOffsetBox, &QCheckBox::clicked, &MainWindow::applyOffsetClicked);
  open(applyOffsetBox, &MainWindow::setApplyOffsetCaption);

  offsetField->installEventFilter(new OffsetKeyFilter(this, offsetField));
  // A paste of nothing (an empty clipboard, a picture) changes nothing and
  // beeps, as one without a timecode does; else the field's validator takes
  // the timecode the text holds.
  fw::setPasteRule(offsetField, [](const QString& pasted) { return !pasted.isEmpty(); });
  fw::onLostFocus(offsetField, [this] { offsetFieldLeft(); });
  fw::onGotFocus(offsetField, [this] { offsetFieldEntered(); });

  bind(offsetArrows, &fw::UpDownArrows::up, &MainWindow::offsetArrowUp);
  bind(offsetArrows, &fw::UpDownArrows::down, &MainWindow::offsetArrowDown);
  fw::onMouseEnter(offsetArrows, [this] { offsetArrowsEntered(); });

  bind(offsetSignButton, &QToolButton::clicked, &MainWindow::offsetSignClicked);
  fw::onMouseEnter(offsetSignButton, [this] { offsetSignEntered(); });

  bind(spareDefaultButton, &QPushButton::clicked, &MainWindow::spareDefaultClicked);
  bind(conformButton, &QPushButton::clicked, &MainWindow::conformClicked);

  fw::onMouseEnter(infoButton, [this] { infoButtonEntered(); });
  fw::onMouseExit(infoButton, [this] { infoButtonLeft(); });

  // The tape-offset operations reach the offset controls through these; a
  // reference to the main window builds it when it is closed, as any
  // reference to one of its controls does.
  mainwindowoffset::bindUi({
      .fieldText = [&state = m_state] { return MainWindow::instance(state)->offsetField->text(); },
      .setFieldText =
          [&state = m_state](const QString& text) {
            QLineEdit* field = MainWindow::instance(state)->offsetField;
            field->setText(text);
            field->update();
          },
      .checked = [&state =
                      m_state] { return MainWindow::instance(state)->applyOffsetBox->isChecked(); },
      .setFramesLabel =
          [&state = m_state](const QString& text, const QColor& color) {
            QLabel* label = MainWindow::instance(state)->offsetFramesLabel;
            label->setText(text);
            setTextColor(label, color);
            label->update();
          },
      .clearFocus =
          [] {
            // Left for another control of the window (Tab, a click): the
            // keyboard stays where it went.
            MainWindow* main = MainWindow::ifOpen();
            const QWidget* focus = QApplication::focusWidget();
            if (main && focus && focus != main->offsetField && focus->window() == main) return;
            fw::clearFocus();
          },
  });
}

// --- Window events -----------------------------------------------------------

void MainWindow::opened() {
  // Opened again in a run, it comes back where the user left it.
  if (!s_lastPlace.isEmpty()) restoreGeometry(s_lastPlace);
  // The target rate starts again from the program's start rate each time
  // the window opens; the source rate shows the one in force.
  fw::selectRow(targetRatePopup, liststate::kStartFrameRate.row());
  sourceRateField->setText(m_state.settings.sourceRate.caption());
  applyOffsetBox->setChecked(false);
  setOffsetControlsEnabled(applyOffsetBox->isChecked());
  offsetRateLabel->setText(QString());
  offsetFramesLabel->setText(QString());
  showStoredOptions();
  showOffsetLabelsLeft();
  fitTargetRateBox();
  // A list still loaded when the window was closed is shown again under its
  // name, so the window converts what it shows.
  if (!m_state.listText.isEmpty()) {
    setListText(m_state.listText);
    if (!m_state.listFileName.isEmpty()) setTitle(m_state.listFileName);
  }
}

bool MainWindow::refusesClose(bool appQuitting) {
  // The result list is what could be lost; the main window itself holds
  // nothing unsaved.
  if (windows::promptToSaveResult(m_state, false)) return true;
  // Don't Save while quitting: the result goes with the program, and its own
  // window does not ask a second time. Closed alone, the main window leaves
  // the result open as it was.
  if (appQuitting && m_state.resultModified) {
    m_state.resultModified = false;
    windows::showUnsavedMark(m_state);
  }
  return false;
}

void MainWindow::closing() {
  s_lastPlace = saveGeometry();
  // The offset field goes with the window: Paste comes back even when the
  // field held the focus to the end.
  if (fw::MenuItem* paste = menuItem("EditMenu", "EditPaste")) paste->setVisible(true);
  // The next main window starts with the box unticked: keep the stored
  // offset the plain count of the offset, as it is for an unticked box.
  if (applyOffsetBox && applyOffsetBox->isChecked()) {
    applyOffsetBox->setChecked(false);
    mainwindowoffset::checkBoxChanged(m_state, true);
  }
  // What the frames label showed, for the next main window; the offset it
  // labelled as it is stored now.
  s_lastFramesLabel = {offsetFramesLabel->text(),
                       offsetFramesLabel->palette().color(QPalette::WindowText),
                       m_state.offset.storedFrames, m_state.settings.addOffset};
}

void MainWindow::enableMenuItems() {
  // Nothing to save unless a result window holds unsaved changes.
  if (!m_state.resultModified || !ResultWindow::isOpen()) {
    if (fw::MenuItem* save = menuItem("FileMenu", "FileSave")) save->setEnabled(false);
    if (fw::MenuItem* saveAs = menuItem("FileMenu", "FileSaveAs")) saveAs->setEnabled(false);
  }
  if (listField->document()->isEmpty()) {
    if (fw::MenuItem* convert = menuItem("EditMenu", "EditConvert")) convert->setEnabled(false);
  }
  showPasteByFocus();
}

void MainWindow::showStoredOptions() {
  switch (m_state.settings.separator) {
    case writer::SeparatorSpace:
      spaceSeparatorButton->setChecked(true);
      separatorExample->setBackdrop(spaceSeparatorPicture());
      break;
    case writer::SeparatorNone:
      noSeparatorButton->setChecked(true);
      separatorExample->setBackdrop(noSeparatorPicture());
      break;
    default:
      tabSeparatorButton->setChecked(true);
      separatorExample->setBackdrop(tabSeparatorPicture());
      break;
  }
  offsetSignButton->setText(m_state.settings.addOffset ? QStringLiteral("+") : QStringLiteral("-"));
  applyOffsetBox->setText(m_state.settings.addOffset ? WindowTexts::addOffsetCaption()
                                                     : WindowTexts::subtractOffsetCaption());
  // The field shows the offset held (its count: the box is unticked).
  const tapeoffset::OffsetTimecode shown = mainwindowoffset::heldOffset(m_state);
  if (m_state.offset.storedFrames != 0 && !shown.text.isEmpty()) offsetField->setText(shown.text);
}

void MainWindow::showOffsetLabelsLeft() {
  // The rate beside the offset is the loaded list's; none before a list.
  if (m_state.loadedListRate)
    offsetRateLabel->setText(reader::rateLabelText(*m_state.loadedListRate));
  const FramesLabelLeft& left = s_lastFramesLabel;
  if (left.text.isEmpty()) return;
  // Read below as the box unticked on closing left it: the offset's own
  // count. Counted again while the window was closed (a new source rate),
  // it is labelled anew.
  if (left.storedFrames == m_state.offset.storedFrames &&
      left.addOffset == m_state.settings.addOffset) {
    offsetFramesLabel->setText(left.text);
    setTextColor(offsetFramesLabel, left.color);
    return;
  }
  const tapeoffset::FramesLabel label =
      tapeoffset::framesLabel(m_state.offset.storedFrames, m_state.settings.addOffset,
                              QString::fromUtf16(tapeoffset::kEntryUnit));
  offsetFramesLabel->setText(label.text);
  setTextColor(offsetFramesLabel, label.negative ? QColor(255, 0, 0) : QColor(0, 0, 0));
}

void MainWindow::fitTargetRateBox() {
  // Where the platform's font needs more room for the longest caption than
  // the layout gives, the window is made wider by the difference; the
  // buttons right of the box are locked to the right edge and move with it.
  const int shortfall = targetRatePopup->sizeHint().width() - targetRatePopup->width();
  if (shortfall <= 0) return;
  const QSize minimum = content()->minimumSize();
  const QSize size = contentSize();
  setMinimumContentSize(minimum.width() + shortfall, minimum.height());
  setContentSize(size.width() + shortfall, size.height());
  fw::setWidth(targetRatePopup, targetRatePopup->width() + shortfall);
}

void MainWindow::showPasteByFocus() {
  // Paste is hidden while the offset field has the focus; the application's
  // menu update shows it again for every other window in front.
  if (fw::MenuItem* paste = menuItem("EditMenu", "EditPaste"))
    paste->setVisible(focusWidget() != offsetField);
}

bool MainWindow::readyToApplyOffset() {
  // Commits an offset still being typed, as leaving the field would: with
  // this window in front, or kept by it while another one is in front. The
  // keyboard of another window (the result's list) stays where the user
  // types, also when nothing is converted after all.
  if (isActiveWindow()) fw::clearFocus();
  if (focusWidget() == offsetField) fw::clearFocusIn(this);
  // A list of one line is a list too.
  if (listField->document()->isEmpty()) return false;
  return ResultWindow::mayReplaceList();
}

void MainWindow::setOffsetControlsEnabled(bool enabled) {
  offsetField->setEnabled(enabled);
  offsetArrows->setEnabled(enabled);
  offsetSignButton->setEnabled(enabled);
  offsetRateLabel->setEnabled(enabled);
}

// --- Commands ---------------------------------------------------------------

void MainWindow::importClicked() {
  // An unsaved result is offered for saving first; Cancel keeps it and
  // imports nothing. It closes only once a list is taken.
  if (!windows::mayLoadOverResult(m_state)) return;
  if (m_state.settings.showImportSettings) {
    ImportDialog::instance(m_state)->showWindow();
    return;
  }
  windows::openListWithDialog(m_state);
}

void MainWindow::setImportCaption() { importButton->setText(WindowTexts::importButtonCaption()); }

void MainWindow::convertClicked() {
  if (readyToApplyOffset()) windows::convertAndShowList(m_state, applyOffsetBox->isChecked());
}

void MainWindow::convertButtonEntered() { fw::clearFocus(); }

void MainWindow::setConvertCaption() {
  convertButton->setText(WindowTexts::convertButtonCaption());
}

void MainWindow::conformClicked() {
  if (readyToApplyOffset()) windows::conformAndShowList(m_state, applyOffsetBox->isChecked());
}

// --- List drop ------------------------------------------------------------

void MainWindow::acceptListDrops() {
  // Any file: no type filter (.stl has other meanings on this platform).
  fw::acceptFileDrop(listField);
}

bool MainWindow::listDragEntered(const QMimeData* item) {
  Q_UNUSED(item);
  listField->setReadOnly(false);
  return false;
}

void MainWindow::listDragLeft() { listField->setReadOnly(true); }

bool MainWindow::listDragMoved(int x, int y, const QMimeData* item) {
  Q_UNUSED(x);
  Q_UNUSED(y);
  Q_UNUSED(item);
  listField->setReadOnly(false);
  return false;
}

void MainWindow::listDropped(const QMimeData* item) {
  struct ReadOnlyAgain {
    QPlainTextEdit* field;
    ~ReadOnlyAgain() { field->setReadOnly(true); }
  } readOnlyAgain{listField};
  // The drag is over: the list loaded below meets the field as it always
  // is, read-only (a field showing an overlong line cut keeps that m_state to
  // go back to).
  listField->setReadOnly(true);

  // What was dropped is taken now: the drag's data may be gone once the
  // prompt below is answered (the program it came from may have ended).
  // Only the first local file counts.
  const QString dropped = fw::firstDroppedFile(item);

  // A file that will not do is refused before anything is asked; else an
  // unsaved result is offered for saving first, and Cancel keeps it and
  // drops nothing. The result closes only once the list is taken.
  const bool asked = m_state.resultModified;
  if (!windows::mayLoadDroppedFile(m_state, dropped)) return;
  if (asked) showWindow();
  // A failed read leaves nothing pending (and says so), so no earlier drop
  // is loaded in its place.
  if (!windows::readPendingDrop(m_state, dropped, false)) return;
  if (m_state.pendingDrop.bytes.isEmpty()) return;
  if (m_state.settings.showImportSettings) {
    DropImportDialog::instance(m_state)->showWindow();
  } else {
    windows::loadDroppedList(m_state);
  }
}

// --- Captions --------------------------------------------------------------

void MainWindow::setTargetRateCaption() {
  targetRateLabel->setText(WindowTexts::targetRateCaption());
}

void MainWindow::setSourceRateCaption() {
  sourceRateLabel->setText(WindowTexts::sourceRateCaption());
}

void MainWindow::setConvertOptionsCaption() {
  convertOptionsLabel->setText(WindowTexts::convertOptionsCaption());
}

void MainWindow::setTapeOffsetOptionsCaption() {
  tapeOffsetOptionsLabel->setText(WindowTexts::tapeOffsetOptionsCaption());
}

void MainWindow::setTabSeparatorCaption() {
  tabSeparatorButton->setText(WindowTexts::tabSeparatorCaption());
}

void MainWindow::setSpaceSeparatorCaption() {
  spaceSeparatorButton->setText(WindowTexts::spaceSeparatorCaption());
}

void MainWindow::setNoSeparatorCaption() {
  noSeparatorButton->setText(WindowTexts::noSeparatorCaption());
}

void MainWindow::setApplyOffsetCaption() {
  applyOffsetBox->setText(m_state.settings.addOffset ? WindowTexts::addOffsetCaption()
                                                     : WindowTexts::subtractOffsetCaption());
}

// --- Convert options -------------------------------------------------------

void MainWindow::targetRateChanged() {
  // No row selected writes nothing.
  if (const auto rate = rates::FrameRate::fromRow(targetRatePopup->currentIndex())) {
    m_state.settings.targetRate = *rate;
    m_state.settings.targetRateTag = rate->tag();
  }
}

void MainWindow::tabSeparatorChosen() {
  m_state.settings.separator = writer::SeparatorTab;
  separatorExample->setBackdrop(tabSeparatorPicture());
}

void MainWindow::spaceSeparatorChosen() {
  m_state.settings.separator = writer::SeparatorSpace;
  separatorExample->setBackdrop(spaceSeparatorPicture());
}

void MainWindow::noSeparatorChosen() {
  m_state.settings.separator = writer::SeparatorNone;
  separatorExample->setBackdrop(noSeparatorPicture());
}

void MainWindow::convertOptionsToggled() {
  // Each step changes the current place by the fold, so the two sections can
  // be folded in any order and a resize in between changes nothing.
  const bool open = convertOptionsTriangle->value();
  const int d = open ? kConvertOptionsFold : -kConvertOptionsFold;
  separatorGroup->setVisible(open);
  fw::setTop(tapeOffsetOptionsTriangle, fw::top(tapeOffsetOptionsTriangle) + d);
  fw::setTop(tapeOffsetOptionsLabel, fw::top(tapeOffsetOptionsLabel) + d);
  fw::setTop(tapeOffsetOptionsDivider, fw::top(tapeOffsetOptionsDivider) + d);
  fw::setTop(tapeOffsetOptionsEndDivider, fw::top(tapeOffsetOptionsEndDivider) + d);
  fw::setTop(tapeOffsetGroup, fw::top(tapeOffsetGroup) + d);
  fw::setTop(listField, fw::top(listField) + d);
  fw::setHeight(listField, listField->height() - d);
}

void MainWindow::tapeOffsetOptionsToggled() {
  const bool open = tapeOffsetOptionsTriangle->value();
  const int d = open ? kTapeOffsetOptionsFold : -kTapeOffsetOptionsFold;
  tapeOffsetGroup->setVisible(open);
  tapeOffsetOptionsEndDivider->setVisible(open);
  fw::setTop(listField, fw::top(listField) + d);
  fw::setHeight(listField, listField->height() - d);
}

// --- Tape offset -----------------------------------------------------------

void MainWindow::applyOffsetClicked() {
  setOffsetControlsEnabled(applyOffsetBox->isChecked());
  // The stored offset follows the box: the complement only while it is
  // ticked in subtract mode.
  mainwindowoffset::checkBoxChanged(m_state, !applyOffsetBox->isChecked());
}

bool MainWindow::offsetKeyDown(int key, const QString& text, Qt::KeyboardModifiers modifiers) {
  switch (tapeoffset::classifyOffsetKey(key, text, modifiers)) {
    case tapeoffset::KeyAction::Pass:
      return false;
    case tapeoffset::KeyAction::Commit:
      fw::clearFocus();
      mainwindowoffset::commitOffsetField(m_state);
      setDefaultButton(spareDefaultButton);
      // Not consumed: the Return goes on to the default button, spareDefaultButton.
      return false;
    case tapeoffset::KeyAction::Drop:
      return true;
  }
  return true;
}

void MainWindow::offsetFieldLeft() {
  // The focus leaves as the window closes: nothing left to commit into.
  if (isClosed()) return;
  mainwindowoffset::commitOffsetField(m_state);
  setDefaultButton(spareDefaultButton);
  if (fw::MenuItem* paste = menuItem("EditMenu", "EditPaste")) paste->setVisible(true);
}

void MainWindow::offsetFieldEntered() {
  if (fw::MenuItem* paste = menuItem("EditMenu", "EditPaste")) paste->setVisible(false);
  clearDefaultButton(spareDefaultButton);
  clearDefaultButton(convertButton);
}

void MainWindow::offsetArrowUp() {
  fw::clearFocus();
  mainwindowoffset::stepOffsetUp(m_state);
}

void MainWindow::offsetArrowDown() {
  fw::clearFocus();
  mainwindowoffset::stepOffsetDown(m_state);
}

void MainWindow::offsetArrowsEntered() { fw::clearFocus(); }

void MainWindow::offsetSignClicked() {
  fw::clearFocus();
  if (m_state.settings.addOffset) {
    m_state.settings.addOffset = false;
    offsetSignButton->setText(QStringLiteral("-"));
    applyOffsetBox->setText(WindowTexts::subtractOffsetCaption());
  } else {
    m_state.settings.addOffset = true;
    offsetSignButton->setText(QStringLiteral("+"));
    applyOffsetBox->setText(WindowTexts::addOffsetCaption());
  }
  mainwindowoffset::commitOffsetField(m_state);
}

void MainWindow::offsetSignEntered() { fw::clearFocus(); }

void MainWindow::spareDefaultClicked() { setDefaultButton(convertButton); }

void MainWindow::infoButtonEntered() { infoPanel->setVisible(true); }

void MainWindow::infoButtonLeft() { infoPanel->setVisible(false); }
