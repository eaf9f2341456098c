#include "windows/main_window.h"

#include <QAbstractItemView>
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

#include "windows/new_list.h"
#include "windows/import_dialogs.h"
#include "engine/model/module1.h"
#include "engine/offset/tape_offset_core.h"
#include "engine/rates/frame_rate.h"
#include "engine/writer/separator.h"
#include "framework/controls.h"
#include "framework/events.h"
#include "framework/list_field.h"
#include "windows/tape_offset_field.h"
#include "windows/open_list.h"
#include "ui/menubar.h"
#include "ui/pictures.h"
#include "ui/text_constants.h"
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
  fw::MenuItem* m = MenuBar1::instance()->child(QLatin1String(menu));
  return m ? m->child(QLatin1String(item)) : nullptr;
}

// Typing, a paste, a drop or an input method may put only timecode
// characters into the offset field, at most its maximum. What a change
// brings in is filtered first and then cut to the room left (a pasted
// " 01:00:00:00" arrives whole); a change that brings in no timecode
// character at all, or for which there is no room, changes nothing.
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

    const QString front = timecodeChars(QStringView(input).left(keptInFront));
    const QString behind = timecodeChars(QStringView(input).right(keptBehind));
    QString added = timecodeChars(brought);
    if (!brought.isEmpty() && added.isEmpty()) return Invalid;
    const qsizetype room =
        std::max<qsizetype>(0, tapeoffset::kOffsetFieldMaxLength - front.size() - behind.size());
    if (added.size() > room) added.truncate(room);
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

// Hands every key press of the offset field to its KeyDown handler with the
// key of the event, before the field sees it.
class OffsetKeyFilter : public QObject {
 public:
  OffsetKeyFilter(Window1* window, QObject* parent) : QObject(parent), m_window(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    return fw::guardedOr(false, [&] {
      return m_window->EditField2_KeyDown(key->key(), key->text(), key->modifiers());
    });
  }

 private:
  Window1* m_window;
};

}  // namespace

Window1::Window1(ListState& state)
    : fw::Implicit<Window1>(fw::FrameType::Document), m_state(state) {}

Window1::~Window1() = default;

QStringList Window1::convertRateRows() {
  return {QStringLiteral("23.98 (non-drop Frame) "),
          QStringLiteral("24"),
          QStringLiteral("25"),
          QStringLiteral("29.97 (drop Frame)"),
          QStringLiteral("30 oder 29.97 (non-drop Frame)"),
          QStringLiteral("50"),
          QStringLiteral("59.94 (drop Frame)"),
          QStringLiteral("60 oder 59.94 (non-drop Frame)")};
}

QString Window1::listText() const { return fw::listFieldText(EditField1); }

void Window1::setListText(const QString& text) { fw::setListFieldText(EditField1, text); }

// --- Construction ----------------------------------------------------------

void Window1::Layout() {
  useMenuBar(MenuBar1::instance());
  // The program's name until a list is loaded.
  setTitle(QStringLiteral("Kadrello"));
  setResizable(true);
  setContentSize(840, 512);
  setMinimumContentSize(840, 380);
  setMaximumContentSize(32000, 32000);
  setTitleBarButtons(true, true, true);
}

void Window1::CreateControls() {
  _CreateControls0();
  _CreateControls1();
}

void Window1::_CreateControls0() {
  btnOpen = add<QPushButton>(QStringLiteral("btnOpen"), 20, 472, 140, 20, LockLeft | LockBottom);
  btnOpen->setText(QStringLiteral("Import STL Datei"));
  setDefaultButton(btnOpen);

  // The top row leaves the target-rate box room for its longest caption:
  // the label before it, the box and the two buttons after it sit further
  // right than in the first layout, and the buttons are narrower.
  btnConvert =
      add<QPushButton>(QStringLiteral("btnConvert"), 610, 14, 100, 20, LockTop | LockRight);
  btnConvert->setText(QStringLiteral("Konvertiere"));

  EditField1 = add<fw::ListField>(QStringLiteral("EditField1"), 20, 224, 800, 238,
                                  LockLeft | LockTop | LockRight | LockBottom);
  {
    fw::setListFieldFont(EditField1);
    EditField1->setReadOnly(true);
    EditField1->setLineWrapMode(QPlainTextEdit::NoWrap);
    EditField1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    EditField1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    EditField1->setFrameShape(QFrame::StyledPanel);
    setColors(EditField1, Qt::black, Qt::white);
  }

  StaticText1 = plainLabel(add<QLabel>(QStringLiteral("StaticText1"), 254, 14, 108, 20),
                           QStringLiteral("Neue Framerate:"));
  StaticText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  PopupConvertFrameRate =
      add<QComboBox>(QStringLiteral("PopupConvertFrameRate"), 370, 14, kTargetRateBoxWidth, 20);
  PopupConvertFrameRate->addItems(convertRateRows());
  PopupConvertFrameRate->setCurrentIndex(0);
  showEveryRowWhole(PopupConvertFrameRate);

  StaticText3 = plainLabel(add<QLabel>(QStringLiteral("StaticText3"), 20, 14, 122, 20),
                           QStringLiteral("Original Framerate:"));
  StaticText3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  EditFieldCurrentFrameRate =
      add<QLineEdit>(QStringLiteral("EditFieldCurrentFrameRate"), 152, 12, 90, 22);
  EditFieldCurrentFrameRate->setText(QStringLiteral("NTSC 59,96"));
  EditFieldCurrentFrameRate->setReadOnly(true);
  EditFieldCurrentFrameRate->setAlignment(Qt::AlignCenter);
  setColors(EditFieldCurrentFrameRate, QColor(0x7F, 0x7F, 0x7F), QColor(0xE6, 0xE6, 0xE6));

  DisclosureTriangle1 =
      add<fw::DisclosureTriangle>(QStringLiteral("DisclosureTriangle1"), 20, 46, 18, 18);
  DisclosureTriangle1->setValue(true);

  StaticText4 = plainLabel(add<QLabel>(QStringLiteral("StaticText4"), 40, 46, 120, 20),
                           QStringLiteral("Konvertieren Optionen"));
  setTextSize(StaticText4, 10);
  StaticText4->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  Separator1 = add<fw::Separator>(QStringLiteral("Separator1"), 164, 46, 656, 20,
                                  LockLeft | LockTop | LockRight);

  GroupBox1 =
      add<QGroupBox>(QStringLiteral("GroupBox1"), 40, 78, 780, 32, LockLeft | LockTop | LockRight);

  rBtnTab =
      add<QRadioButton>(QStringLiteral("rBtnTab"), 50, 84, 80, 20, LockLeft | LockTop, GroupBox1);
  setTextSize(rBtnTab, 10);
  rBtnTab->setText(QStringLiteral("Tabulator"));
  rBtnTab->setChecked(true);

  rBtnSpace = add<QRadioButton>(QStringLiteral("rBtnSpace"), 132, 84, 90, 20, LockLeft | LockTop,
                                GroupBox1);
  setTextSize(rBtnSpace, 10);
  rBtnSpace->setText(QStringLiteral("Leerzeichen"));

  rBtnNothing = add<QRadioButton>(QStringLiteral("rBtnNothing"), 226, 84, 79, 20,
                                  LockLeft | LockTop, GroupBox1);
  setTextSize(rBtnNothing, 10);
  rBtnNothing->setText(QStringLiteral("Nichts"));

  Canvas1 =
      add<fw::Canvas>(QStringLiteral("Canvas1"), 300, 82, 346, 24, LockLeft | LockTop, GroupBox1);
  Canvas1->setBackdrop(FormatTAB());

  Separator2 = add<fw::Separator>(QStringLiteral("Separator2"), 164, 118, 655, 20,
                                  LockLeft | LockTop | LockRight);

  DisclosureTriangle2 =
      add<fw::DisclosureTriangle>(QStringLiteral("DisclosureTriangle2"), 20, 118, 18, 18);
  DisclosureTriangle2->setValue(true);

  StaticText5 = plainLabel(add<QLabel>(QStringLiteral("StaticText5"), 40, 118, 120, 20),
                           QStringLiteral("Tape-Offset Optionen"));
  setTextSize(StaticText5, 10);
  StaticText5->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  GroupBox2 =
      add<QGroupBox>(QStringLiteral("GroupBox2"), 42, 150, 777, 38, LockLeft | LockTop | LockRight);

  CheckBox1 =
      add<QCheckBox>(QStringLiteral("CheckBox1"), 50, 159, 216, 20, LockLeft | LockTop, GroupBox2);
  setTextSize(CheckBox1, 10);
  CheckBox1->setText(QStringLiteral("Tape-Offest zu allen TCs addieren"));
  CheckBox1->setChecked(false);

  EditField2 =
      add<QLineEdit>(QStringLiteral("EditField2"), 308, 158, 90, 22, LockLeft | LockTop, GroupBox2);
  // The validator holds the field to its eleven characters: Qt's own
  // maximum would cut a paste before its other characters are taken out.
  EditField2->setValidator(new OffsetValidator(EditField2));
  EditField2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  EditField2->setText(QStringLiteral("00:00:00:00"));
  setColors(EditField2, Qt::black, Qt::white);

  UpDownArrows1 = add<fw::UpDownArrows>(QStringLiteral("UpDownArrows1"), 404, 158, 13, 23,
                                        LockLeft | LockTop, GroupBox2);

  BevelButton1 = add<QToolButton>(QStringLiteral("BevelButton1"), 278, 158, 22, 22,
                                  LockLeft | LockTop, GroupBox2);
  setTextSize(BevelButton1, 12);
  BevelButton1->setText(QStringLiteral("+"));
  BevelButton1->setFocusPolicy(Qt::NoFocus);
  BevelButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);

  StaticText9 = plainLabel(
      add<QLabel>(QStringLiteral("StaticText9"), 426, 159, 90, 20, LockLeft | LockTop, GroupBox2),
      QStringLiteral("@ 59.94 fps (DF)"));
  setTextSize(StaticText9, 10);
  StaticText9->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  StaticText10 = plainLabel(
      add<QLabel>(QStringLiteral("StaticText10"), 524, 159, 121, 20, LockLeft | LockTop, GroupBox2),
      QStringLiteral("= 8.888.888 Frames"));
  setTextSize(StaticText10, 10);
  StaticText10->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  Separator3 = add<fw::Separator>(QStringLiteral("Separator3"), 20, 194, 800, 20,
                                  LockLeft | LockTop | LockRight);

  StaticText6 = plainLabel(
      add<QLabel>(QStringLiteral("StaticText6"), 172, 472, 381, 20, LockLeft | LockBottom),
      QStringLiteral("Offset"));
  StaticText6->setVisible(false);

  StaticText7 = plainLabel(
      add<QLabel>(QStringLiteral("StaticText7"), 559, 472, 115, 20, LockLeft | LockBottom),
      QStringLiteral("Untitled"));
  StaticText7->setVisible(false);

  StaticText8 = plainLabel(add<QLabel>(QStringLiteral("StaticText8"), 528, 191, 118, 16),
                           QStringLiteral("TC-decimal"));
  setTextSize(StaticText8, 10);
  StaticText8->setVisible(false);

  // Only a default button that takes one Return press; it lies outside the
  // window at every size.
  btnDummy = add<QPushButton>(QStringLiteral("btnDummy"), 862, -43, 80, 20, LockTop | LockRight);
  btnDummy->setText(QStringLiteral("dummy"));
}

void Window1::_CreateControls1() {
  btnConform =
      add<QPushButton>(QStringLiteral("btnConform"), 720, 14, 100, 20, LockTop | LockRight);
  btnConform->setText(QStringLiteral("Conform"));

  BevelButton2 = add<QToolButton>(QStringLiteral("BevelButton2"), 796, 12, 24, 24);
  BevelButton2->setText(QStringLiteral("?"));
  BevelButton2->setToolButtonStyle(Qt::ToolButtonTextOnly);
  BevelButton2->setVisible(false);

  CanvasInfo = add<fw::Canvas>(QStringLiteral("CanvasInfo"), 592, 43, 214, 137);
  CanvasInfo->setVisible(false);

  Rectangle1 = add<fw::Rectangle>(QStringLiteral("Rectangle1"), 600, 51, 200, 123,
                                  LockLeft | LockTop | LockRight | LockBottom, CanvasInfo);
  Rectangle1->setFillColor(QColor(0x00, 0x00, 0x00));
  Rectangle1->setBorderWidth(0);

  RectangleInfo = add<fw::Rectangle>(QStringLiteral("RectangleInfo"), 597, 48, 200, 123,
                                     LockLeft | LockTop | LockRight | LockBottom, CanvasInfo);
  RectangleInfo->setFillColor(QColor(0xFE, 0xFD, 0xCF));
  RectangleInfo->setBorderWidth(0);

  StaticText2 = plainLabel(add<QLabel>(QStringLiteral("StaticText2"), 601, 52, 192, 115,
                                       LockLeft | LockTop | LockRight | LockBottom, RectangleInfo),
                           QStringLiteral("Ohne Titel"));
  StaticText2->setFont(QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont));
  StaticText2->setWordWrap(true);
  StaticText2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Window1::BindEvents() {
  auto bind = [this](auto* sender, auto signal, void (Window1::*method)()) {
    connect(sender, signal, this, fw::handler([this, method] { (this->*method)(); }));
  };
  auto open = [this](QWidget* control, void (Window1::*method)()) {
    onOpen(control, [this, method] { (this->*method)(); });
  };

  bind(btnOpen, &QPushButton::clicked, &Window1::btnOpen_Action);
  open(btnOpen, &Window1::btnOpen_Open);

  bind(btnConvert, &QPushButton::clicked, &Window1::btnConvert_Action);
  fw::onMouseEnter(btnConvert, [this] { btnConvert_MouseEnter(); });
  open(btnConvert, &Window1::btnConvert_Open);

  open(EditField1, &Window1::EditField1_Open);
  fw::onDropObject(EditField1, [this](const QMimeData* item) { EditField1_DropObject(item); });
  fw::onDragEnter(EditField1, [this](const QMimeData* item) { return EditField1_DragEnter(item); });
  fw::onDragExit(EditField1, [this] { EditField1_DragExit(); });
  fw::onDragOver(EditField1, [this](int x, int y, const QMimeData* item) {
    return EditField1_DragOver(x, y, item);
  });

  open(StaticText1, &Window1::StaticText1_Open);
  bind(PopupConvertFrameRate, &QComboBox::currentIndexChanged,
       &Window1::PopupConvertFrameRate_Change);
  open(StaticText3, &Window1::StaticText3_Open);
  bind(DisclosureTriangle1, &fw::DisclosureTriangle::clicked, &Window1::DisclosureTriangle1_Action);
  open(StaticText4, &Window1::StaticText4_Open);

  bind(rBtnTab, &QRadioButton::clicked, &Window1::rBtnTab_Action);
  open(rBtnTab, &Window1::rBtnTab_Open);
  bind(rBtnSpace, &QRadioButton::clicked, &Window1::rBtnSpace_Action);
  open(rBtnSpace, &Window1::rBtnSpace_Open);
  bind(rBtnNothing, &QRadioButton::clicked, &Window1::rBtnNothing_Action);
  open(rBtnNothing, &Window1::rBtnNothing_Open);

  bind(DisclosureTriangle2, &fw::DisclosureTriangle::clicked, &Window1::DisclosureTriangle2_Action);
  open(StaticText5, &Window1::StaticText5_Open);

  bind(CheckBox1, &QCheckBox::clicked, &Window1::CheckBox1_Action);
  open(CheckBox1, &Window1::CheckBox1_Open);

  EditField2->installEventFilter(new OffsetKeyFilter(this, EditField2));
  fw::onLostFocus(EditField2, [this] { EditField2_LostFocus(); });
  fw::onGotFocus(EditField2, [this] { EditField2_GotFocus(); });

  bind(UpDownArrows1, &fw::UpDownArrows::up, &Window1::UpDownArrows1_Up);
  bind(UpDownArrows1, &fw::UpDownArrows::down, &Window1::UpDownArrows1_Down);
  fw::onMouseEnter(UpDownArrows1, [this] { UpDownArrows1_MouseEnter(); });

  bind(BevelButton1, &QToolButton::clicked, &Window1::BevelButton1_Action);
  fw::onMouseEnter(BevelButton1, [this] { BevelButton1_MouseEnter(); });

  bind(btnDummy, &QPushButton::clicked, &Window1::btnDummy_Action);
  bind(btnConform, &QPushButton::clicked, &Window1::btnConform_Action);

  fw::onMouseEnter(BevelButton2, [this] { BevelButton2_MouseEnter(); });
  fw::onMouseExit(BevelButton2, [this] { BevelButton2_MouseExit(); });

  // The tape-offset operations reach the offset controls through these; a
  // reference to the main window builds it when it is closed, as any
  // reference to one of its controls does.
  tapeoffset::bindUi({
      .fieldText = [&state = m_state] { return Window1::instance(state)->EditField2->text(); },
      .setFieldText =
          [&state = m_state](const QString& text) {
            QLineEdit* field = Window1::instance(state)->EditField2;
            field->setText(text);
            field->update();
          },
      .checked = [&state = m_state] { return Window1::instance(state)->CheckBox1->isChecked(); },
      .setFramesLabel =
          [&state = m_state](const QString& text, const QColor& color) {
            QLabel* label = Window1::instance(state)->StaticText10;
            label->setText(text);
            setTextColor(label, color);
            label->update();
          },
      .clearFocus = [] { fw::clearFocus(); },
  });
}

// --- Window events -----------------------------------------------------------

void Window1::Event_Open() {
  // The target rate starts again from the program's start rate each time
  // the window opens; the source rate shows the one in force.
  fw::selectRow(PopupConvertFrameRate, Module1::kStartFrameRate.row());
  EditFieldCurrentFrameRate->setText(m_state.settings.sourceRate.caption());
  CheckBox1->setChecked(false);
  setOffsetControlsEnabled(CheckBox1->isChecked());
  StaticText9->setText(QString());
  StaticText10->setText(QString());
  showStoredOptions();
  fitTargetRateBox();
  // A list still loaded when the window was closed is shown again under its
  // name, so the window converts what it shows.
  if (!m_state.listText.isEmpty()) {
    setListText(m_state.listText);
    if (!m_state.listFileName.isEmpty()) setTitle(m_state.listFileName);
  }
}

bool Window1::Event_CancelClose(bool appQuitting) {
  Q_UNUSED(appQuitting);
  // The result list is what could be lost; the main window itself holds
  // nothing unsaved.
  return windows::promptToSaveResult(m_state, false);
}

void Window1::Event_Close() {
  // The offset field goes with the window: Paste comes back even when the
  // field held the focus to the end.
  if (fw::MenuItem* paste = menuItem("EditMenu", "EditPaste")) paste->setVisible(true);
  // The next main window starts with the box unticked: keep the stored
  // offset the plain count of the offset, as it is for an unticked box.
  if (CheckBox1 && CheckBox1->isChecked()) {
    CheckBox1->setChecked(false);
    tapeoffset::checkBoxChanged(m_state, true);
  }
}

void Window1::Event_EnableMenuItems() {
  // Nothing to save unless a result window holds unsaved changes.
  if (!m_state.resultModified || !Window3::isOpen()) {
    if (fw::MenuItem* save = menuItem("FileMenu", "DateiSpeichern")) save->setEnabled(false);
    if (fw::MenuItem* saveAs = menuItem("FileMenu", "FileSpeichernals")) saveAs->setEnabled(false);
  }
  if (EditField1->document()->isEmpty()) {
    if (fw::MenuItem* convert = menuItem("EditMenu", "EditKonvertiere")) convert->setEnabled(false);
  }
  showPasteByFocus();
}

void Window1::showStoredOptions() {
  switch (m_state.settings.separator) {
    case writer::SeparatorSpace:
      rBtnSpace->setChecked(true);
      Canvas1->setBackdrop(FormatSPACE());
      break;
    case writer::SeparatorNone:
      rBtnNothing->setChecked(true);
      Canvas1->setBackdrop(FormatNIX_02());
      break;
    default:
      rBtnTab->setChecked(true);
      Canvas1->setBackdrop(FormatTAB());
      break;
  }
  BevelButton1->setText(m_state.settings.addOffset ? QStringLiteral("+") : QStringLiteral("-"));
  CheckBox1->setText(m_state.settings.addOffset ? SprachModul::W1_cbx_TapeOffsetAdd()
                                                : SprachModul::W1_cbx_TapeOffsetSub());
  // The field shows the offset held (its count: the box is unticked).
  const tapeoffset::OffsetTimecode shown = tapeoffset::heldOffset(m_state);
  if (m_state.offset.storedFrames != 0 && !shown.text.isEmpty()) EditField2->setText(shown.text);
}

void Window1::fitTargetRateBox() {
  // Where the platform's font needs more room for the longest caption than
  // the layout gives, the window is made wider by the difference; the
  // buttons right of the box are locked to the right edge and move with it.
  const int shortfall = PopupConvertFrameRate->sizeHint().width() - PopupConvertFrameRate->width();
  if (shortfall <= 0) return;
  const QSize minimum = content()->minimumSize();
  const QSize size = contentSize();
  setMinimumContentSize(minimum.width() + shortfall, minimum.height());
  setContentSize(size.width() + shortfall, size.height());
  fw::setWidth(PopupConvertFrameRate, PopupConvertFrameRate->width() + shortfall);
}

void Window1::showPasteByFocus() {
  // Paste is hidden while the offset field has the focus; the application's
  // menu update shows it again for every other window in front.
  if (fw::MenuItem* paste = menuItem("EditMenu", "EditPaste"))
    paste->setVisible(focusWidget() != EditField2);
}

bool Window1::readyToApplyOffset() {
  fw::clearFocus();  // commits an offset still being typed in the window in front
  // The offset field keeps the focus of this window while another one is in
  // front: a command from there commits its entry as leaving it would.
  if (focusWidget() == EditField2) fw::clearFocusIn(this);
  // A list of one line is a list too.
  if (EditField1->document()->isEmpty()) return false;
  return Window3::mayReplaceList();
}

void Window1::setOffsetControlsEnabled(bool enabled) {
  EditField2->setEnabled(enabled);
  UpDownArrows1->setEnabled(enabled);
  BevelButton1->setEnabled(enabled);
  StaticText9->setEnabled(enabled);
}

// --- Commands ---------------------------------------------------------------

void Window1::btnOpen_Action() {
  // An unsaved result is offered for saving first; Cancel keeps it and
  // imports nothing.
  if (m_state.resultModified && !Window3::closeIfOpen()) return;
  if (m_state.settings.showImportSettings) {
    Window2::instance(m_state)->Show();
    return;
  }
  Module1::openListWithDialog(m_state);
}

void Window1::btnOpen_Open() { btnOpen->setText(SprachModul::W1_btn_ImportSTL()); }

void Window1::btnConvert_Action() {
  if (readyToApplyOffset()) windows::convertAndShowList(m_state, CheckBox1->isChecked());
}

void Window1::btnConvert_MouseEnter() { fw::clearFocus(); }

void Window1::btnConvert_Open() { btnConvert->setText(SprachModul::W1_btn_Konvertiere()); }

void Window1::btnConform_Action() {
  if (readyToApplyOffset()) windows::conformAndShowList(m_state, CheckBox1->isChecked());
}

// --- List drop ------------------------------------------------------------

void Window1::EditField1_Open() {
  // Any file: no type filter (.stl has other meanings on this platform).
  fw::acceptFileDrop(EditField1);
}

bool Window1::EditField1_DragEnter(const QMimeData* item) {
  Q_UNUSED(item);
  EditField1->setReadOnly(false);
  return false;
}

void Window1::EditField1_DragExit() { EditField1->setReadOnly(true); }

bool Window1::EditField1_DragOver(int x, int y, const QMimeData* item) {
  Q_UNUSED(x);
  Q_UNUSED(y);
  Q_UNUSED(item);
  EditField1->setReadOnly(false);
  return false;
}

void Window1::EditField1_DropObject(const QMimeData* item) {
  struct ReadOnlyAgain {
    QPlainTextEdit* field;
    ~ReadOnlyAgain() { field->setReadOnly(true); }
  } readOnlyAgain{EditField1};
  // The drag is over: the list loaded below meets the field as it always
  // is, read-only (a field showing an overlong line cut keeps that m_state to
  // go back to).
  EditField1->setReadOnly(true);

  // An unsaved result is offered for saving first; Cancel keeps it and
  // drops nothing.
  if (m_state.resultModified) {
    if (!Window3::closeIfOpen()) return;
    Show();
  }
  // Only the first local file counts; a failed read leaves nothing pending
  // (and says so), so no earlier drop is loaded in its place.
  if (!Module1::readPendingDrop(m_state, fw::firstDroppedFile(item), false)) return;
  if (m_state.pendingDrop.bytes.isEmpty()) return;
  if (m_state.settings.showImportSettings) {
    WindowDropAbfrage::instance(m_state)->Show();
  } else {
    Module1::loadDroppedList(m_state);
  }
}

// --- Captions --------------------------------------------------------------

void Window1::StaticText1_Open() { StaticText1->setText(SprachModul::W1_ST_NeueFramerate()); }

void Window1::StaticText3_Open() { StaticText3->setText(SprachModul::W1_ST_OriginalFramerate()); }

void Window1::StaticText4_Open() { StaticText4->setText(SprachModul::W1_ST_KovertierenOptionen()); }

void Window1::StaticText5_Open() { StaticText5->setText(SprachModul::W1_ST_TapeOffsetOptionen()); }

void Window1::rBtnTab_Open() { rBtnTab->setText(SprachModul::W1_optn_Tabulator()); }

void Window1::rBtnSpace_Open() { rBtnSpace->setText(SprachModul::W1_optn_Leerzeichen()); }

void Window1::rBtnNothing_Open() { rBtnNothing->setText(SprachModul::W1_optn_Nichts()); }

void Window1::CheckBox1_Open() {
  CheckBox1->setText(m_state.settings.addOffset ? SprachModul::W1_cbx_TapeOffsetAdd()
                                                : SprachModul::W1_cbx_TapeOffsetSub());
}

// --- Convert options -------------------------------------------------------

void Window1::PopupConvertFrameRate_Change() {
  // No row selected writes nothing.
  if (const auto rate = rates::FrameRate::fromRow(PopupConvertFrameRate->currentIndex())) {
    m_state.settings.targetRate = *rate;
    m_state.settings.targetRateTag = rate->tag();
  }
}

void Window1::rBtnTab_Action() {
  m_state.settings.separator = writer::SeparatorTab;
  Canvas1->setBackdrop(FormatTAB());
}

void Window1::rBtnSpace_Action() {
  m_state.settings.separator = writer::SeparatorSpace;
  Canvas1->setBackdrop(FormatSPACE());
}

void Window1::rBtnNothing_Action() {
  m_state.settings.separator = writer::SeparatorNone;
  Canvas1->setBackdrop(FormatNIX_02());
}

void Window1::DisclosureTriangle1_Action() {
  // Each step changes the current place by the fold, so the two sections can
  // be folded in any order and a resize in between changes nothing.
  const bool open = DisclosureTriangle1->value();
  const int d = open ? kConvertOptionsFold : -kConvertOptionsFold;
  GroupBox1->setVisible(open);
  fw::setTop(DisclosureTriangle2, fw::top(DisclosureTriangle2) + d);
  fw::setTop(StaticText5, fw::top(StaticText5) + d);
  fw::setTop(Separator2, fw::top(Separator2) + d);
  fw::setTop(Separator3, fw::top(Separator3) + d);
  fw::setTop(GroupBox2, fw::top(GroupBox2) + d);
  fw::setTop(EditField1, fw::top(EditField1) + d);
  fw::setHeight(EditField1, EditField1->height() - d);
}

void Window1::DisclosureTriangle2_Action() {
  const bool open = DisclosureTriangle2->value();
  const int d = open ? kTapeOffsetOptionsFold : -kTapeOffsetOptionsFold;
  GroupBox2->setVisible(open);
  Separator3->setVisible(open);
  fw::setTop(EditField1, fw::top(EditField1) + d);
  fw::setHeight(EditField1, EditField1->height() - d);
}

// --- Tape offset -----------------------------------------------------------

void Window1::CheckBox1_Action() {
  setOffsetControlsEnabled(CheckBox1->isChecked());
  // The stored offset follows the box: the complement only while it is
  // ticked in subtract mode.
  tapeoffset::checkBoxChanged(m_state, !CheckBox1->isChecked());
}

bool Window1::EditField2_KeyDown(int key, const QString& text, Qt::KeyboardModifiers modifiers) {
  switch (tapeoffset::classifyOffsetKey(key, text, modifiers)) {
    case tapeoffset::KeyAction::Pass:
      return false;
    case tapeoffset::KeyAction::Commit:
      fw::clearFocus();
      Module1::CheckOffsetEingabeFrames(m_state);
      setDefaultButton(btnDummy);
      // Not consumed: the Return goes on to the default button, btnDummy.
      return false;
    case tapeoffset::KeyAction::Drop:
      return true;
  }
  return true;
}

void Window1::EditField2_LostFocus() {
  // The focus leaves as the window closes: nothing left to commit into.
  if (isClosed()) return;
  Module1::CheckOffsetEingabeFrames(m_state);
  setDefaultButton(btnDummy);
  if (fw::MenuItem* paste = menuItem("EditMenu", "EditPaste")) paste->setVisible(true);
}

void Window1::EditField2_GotFocus() {
  if (fw::MenuItem* paste = menuItem("EditMenu", "EditPaste")) paste->setVisible(false);
  clearDefaultButton(btnDummy);
  clearDefaultButton(btnConvert);
}

void Window1::UpDownArrows1_Up() {
  fw::clearFocus();
  Module1::TrimTapeOffsetUpFrames(m_state);
}

void Window1::UpDownArrows1_Down() {
  fw::clearFocus();
  Module1::TrimTapeOffsetDownFrames(m_state);
}

void Window1::UpDownArrows1_MouseEnter() { fw::clearFocus(); }

void Window1::BevelButton1_Action() {
  fw::clearFocus();
  if (m_state.settings.addOffset) {
    m_state.settings.addOffset = false;
    BevelButton1->setText(QStringLiteral("-"));
    CheckBox1->setText(SprachModul::W1_cbx_TapeOffsetSub());
  } else {
    m_state.settings.addOffset = true;
    BevelButton1->setText(QStringLiteral("+"));
    CheckBox1->setText(SprachModul::W1_cbx_TapeOffsetAdd());
  }
  Module1::CheckOffsetEingabeFrames(m_state);
}

void Window1::BevelButton1_MouseEnter() { fw::clearFocus(); }

void Window1::btnDummy_Action() { setDefaultButton(btnConvert); }

void Window1::BevelButton2_MouseEnter() { CanvasInfo->setVisible(true); }

void Window1::BevelButton2_MouseExit() { CanvasInfo->setVisible(false); }
