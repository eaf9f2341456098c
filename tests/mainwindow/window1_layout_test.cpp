// The main window as built: every control with its class, place, locks and
// parent in creation order, its design settings, and how the window resizes.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>

#include "window1_fixture.h"

namespace {

using fw::LockBottom;
using fw::LockLeft;
using fw::LockRight;
using fw::LockTop;

// The expected state of one main-window control: its metaObject class name, its place in window
// coordinates, its locks, its parent's object name, and whether it is not hidden.
struct ControlRow {
  const char* name;
  const char* className;
  int left, top, width, height;
  fw::Locks locks;
  const char* parent;  // "-" for the window itself
  bool visible;
};

// Shorthand for the lock sets used most often in the table.
constexpr fw::Locks LT = LockLeft | LockTop;
constexpr fw::Locks LTR = LockLeft | LockTop | LockRight;
constexpr fw::Locks LTRB = LockLeft | LockTop | LockRight | LockBottom;

// The rows are in creation order, which the order test relies on. Places are given in window
// coordinates, even for children of a box or a canvas.
const ControlRow kControls[] = {
    {"btnOpen", "QPushButton", 20, 472, 140, 20, LockLeft | LockBottom, "-", true},
    {"btnConvert", "QPushButton", 610, 14, 100, 20, LockTop | LockRight, "-", true},
    {"EditField1", "fw::ListField", 20, 224, 800, 238, LTRB, "-", true},
    {"StaticText1", "QLabel", 254, 14, 108, 20, LT, "-", true},
    {"PopupConvertFrameRate", "QComboBox", 370, 14, 230, 20, LT, "-", true},
    {"StaticText3", "QLabel", 20, 14, 122, 20, LT, "-", true},
    {"EditFieldCurrentFrameRate", "QLineEdit", 152, 12, 90, 22, LT, "-", true},
    {"DisclosureTriangle1", "fw::DisclosureTriangle", 20, 46, 18, 18, LT, "-", true},
    {"StaticText4", "QLabel", 40, 46, 120, 20, LT, "-", true},
    {"Separator1", "fw::Separator", 164, 46, 656, 20, LTR, "-", true},
    {"GroupBox1", "QGroupBox", 40, 78, 780, 32, LTR, "-", true},
    {"rBtnTab", "QRadioButton", 50, 84, 80, 20, LT, "GroupBox1", true},
    {"rBtnSpace", "QRadioButton", 132, 84, 90, 20, LT, "GroupBox1", true},
    {"rBtnNothing", "QRadioButton", 226, 84, 79, 20, LT, "GroupBox1", true},
    {"Canvas1", "fw::Canvas", 300, 82, 346, 24, LT, "GroupBox1", true},
    {"Separator2", "fw::Separator", 164, 118, 655, 20, LTR, "-", true},
    {"DisclosureTriangle2", "fw::DisclosureTriangle", 20, 118, 18, 18, LT, "-", true},
    {"StaticText5", "QLabel", 40, 118, 120, 20, LT, "-", true},
    {"GroupBox2", "QGroupBox", 42, 150, 777, 38, LTR, "-", true},
    {"CheckBox1", "QCheckBox", 50, 159, 216, 20, LT, "GroupBox2", true},
    {"EditField2", "QLineEdit", 308, 158, 90, 22, LT, "GroupBox2", true},
    {"UpDownArrows1", "fw::UpDownArrows", 404, 158, 13, 23, LT, "GroupBox2", true},
    {"BevelButton1", "QToolButton", 278, 158, 22, 22, LT, "GroupBox2", true},
    {"StaticText9", "QLabel", 426, 159, 90, 20, LT, "GroupBox2", true},
    {"StaticText10", "QLabel", 524, 159, 121, 20, LT, "GroupBox2", true},
    {"Separator3", "fw::Separator", 20, 194, 800, 20, LTR, "-", true},
    {"StaticText6", "QLabel", 172, 472, 381, 20, LockLeft | LockBottom, "-", false},
    {"StaticText7", "QLabel", 559, 472, 115, 20, LockLeft | LockBottom, "-", false},
    {"StaticText8", "QLabel", 528, 191, 118, 16, LT, "-", false},
    {"btnDummy", "QPushButton", 862, -43, 80, 20, LockTop | LockRight, "-", true},
    {"btnConform", "QPushButton", 720, 14, 100, 20, LockTop | LockRight, "-", true},
    {"BevelButton2", "QToolButton", 796, 12, 24, 24, LT, "-", false},
    {"CanvasInfo", "fw::Canvas", 592, 43, 214, 137, LT, "-", false},
    {"Rectangle1", "fw::Rectangle", 600, 51, 200, 123, LTRB, "CanvasInfo", true},
    {"RectangleInfo", "fw::Rectangle", 597, 48, 200, 123, LTRB, "CanvasInfo", true},
    {"StaticText2", "QLabel", 601, 52, 192, 115, LTRB, "RectangleInfo", true},
};

class Window1Layout : public Window1Fixture {};

// Going through instance() builds the main window if none is open; the tests assert the result is
// not null before use.
QWidget* byName(const char* name) {
  return Window1::instance()->control<QWidget>(QLatin1String(name));
}

TEST_F(Window1Layout, EveryControlWithClassPlaceLocksAndParent) {
  // The count is checked first, so a control added to or removed from the window fails here until
  // its row follows.
  ASSERT_EQ(std::size(kControls), 36u);
  for (const ControlRow& row : kControls) {
    SCOPED_TRACE(row.name);
    QWidget* c = byName(row.name);
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->metaObject()->className(), row.className);
    EXPECT_EQ(fw::place(c), QRect(row.left, row.top, row.width, row.height));
    EXPECT_EQ(w()->locks(c), row.locks);
    const QWidget* parent = c->parentWidget();
    // The content widget is written as "-"; any other parent is compared by its object name.
    EXPECT_EQ(parent == w()->content() ? QStringLiteral("-") : parent->objectName(),
              QLatin1String(row.parent));
    // isHidden reflects only a widget's own flag, so children of the hidden CanvasInfo still count
    // as visible.
    EXPECT_EQ(!c->isHidden(), row.visible);
  }
  // The members are the named controls.
  EXPECT_EQ(byName("EditField2"), w()->EditField2);
  EXPECT_EQ(byName("StaticText2"), w()->StaticText2);
}

TEST_F(Window1Layout, CreationOrderIsStackingAndTabOrder) {
  // Siblings stack in creation order (later ones lie above).
  QStringList created;
  for (const ControlRow& row : kControls) created << QLatin1String(row.name);
  // children() keeps insertion order, so the names found under a parent must follow the table's
  // order. The five counts summing to 36 show that every listed control sits directly under one of
  // these parents.
  auto inOrder = [&](const QWidget* parent) {
    QStringList names;
    for (QObject* child : parent->children())
      if (created.contains(child->objectName())) names << child->objectName();
    QStringList expected;
    for (const QString& n : created)
      if (names.contains(n)) expected << n;
    EXPECT_EQ(names, expected);
    return names.size();
  };
  EXPECT_EQ(inOrder(w()->content()) + inOrder(w()->GroupBox1) + inOrder(w()->GroupBox2) +
                inOrder(w()->CanvasInfo) + inOrder(w()->RectangleInfo),
            36);

  // The keyboard focus travels through the controls in creation order.
  QStringList chain;
  QWidget* start = w()->btnOpen;
  // Walks the focus chain once around from btnOpen, keeping only named controls that take focus by
  // Tab; the result must follow creation order.
  for (QWidget* c = start->nextInFocusChain(); c != start; c = c->nextInFocusChain())
    if (created.contains(c->objectName()) && c->focusPolicy() & Qt::TabFocus)
      chain << c->objectName();
  chain.prepend(QStringLiteral("btnOpen"));
  QStringList expected;
  for (const QString& n : created)
    if (chain.contains(n)) expected << n;
  EXPECT_EQ(chain, expected);
  EXPECT_TRUE(chain.contains(QStringLiteral("EditField2")));
  // These never take the keyboard focus.
  for (QWidget* c :
       {static_cast<QWidget*>(w()->DisclosureTriangle1),
        static_cast<QWidget*>(w()->DisclosureTriangle2), static_cast<QWidget*>(w()->Canvas1),
        static_cast<QWidget*>(w()->UpDownArrows1), static_cast<QWidget*>(w()->BevelButton1)})
    EXPECT_EQ(c->focusPolicy(), Qt::NoFocus) << c->objectName().toStdString();
}

TEST_F(Window1Layout, DesignSettingsAndFonts) {
  Window1* win = w();
  EXPECT_EQ(win->title(), QStringLiteral("Kadrello"));  // the program, until a list is loaded
  EXPECT_EQ(win->contentSize(), QSize(840, 512));
  EXPECT_EQ(win->defaultButton(), win->btnOpen);
  EXPECT_TRUE(win->EditField1->isReadOnly());
  // Fixed width, measured: fontconfig does not flag every monospaced font
  // (Noto Sans Mono) as fixed pitch.
  const QFontMetrics metrics(win->EditField1->font());
  // Equal widths for four narrow and four wide letters confirm the list field's font is
  // monospaced.
  EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("iiii")),
            metrics.horizontalAdvance(QStringLiteral("WWWW")));
  EXPECT_TRUE(win->EditFieldCurrentFrameRate->isReadOnly());
  EXPECT_EQ(win->EditFieldCurrentFrameRate->alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignHCenter);
  EXPECT_EQ(win->EditField2->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_EQ(win->StaticText1->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_EQ(win->StaticText10->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_TRUE(win->rBtnTab->isChecked());
  EXPECT_FALSE(win->rBtnSpace->isChecked());
  EXPECT_EQ(win->BevelButton1->text(), QStringLiteral("+"));
  EXPECT_EQ(win->btnConform->text(), QStringLiteral("Conform"));
  EXPECT_EQ(win->btnDummy->text(), QStringLiteral("dummy"));
  EXPECT_EQ(win->Rectangle1->fillColor(), QColor(0, 0, 0));
  EXPECT_EQ(win->RectangleInfo->fillColor(), QColor(0xFE, 0xFD, 0xCF));
  EXPECT_EQ(win->RectangleInfo->borderWidth(), 0);
  EXPECT_EQ(win->PopupConvertFrameRate->count(), 8);
  EXPECT_EQ(win->PopupConvertFrameRate->itemText(0), QStringLiteral("23.98 (non-drop Frame) "));
  EXPECT_EQ(win->PopupConvertFrameRate->itemText(7),
            QStringLiteral("60 oder 59.94 (non-drop Frame)"));

  // Exactly ten controls carry their own text size (in pixels: the
  // layout's points are those of a 72 dpi screen), the list field its own
  // (10 points, as the result window's); the others keep the system's.
  const QFont system = QApplication::font();
  int sized = 0;
  // StaticText2 and the list field are checked apart from the others. BevelButton1 is set to 12
  // pixels and nine controls to 10 pixels, which makes the ten counted by sized; every other
  // control must match the system font in both point and pixel size.
  for (const ControlRow& row : kControls) {
    const QString name = QLatin1String(row.name);
    if (name == "StaticText2") continue;  // the small system font
    if (name == "EditField1") {
      EXPECT_EQ(byName(row.name)->font().pointSize(), 10);
      continue;
    }
    int expected = 0;
    if (name == "BevelButton1") expected = 12;
    if (QStringList{"StaticText4", "rBtnTab", "rBtnSpace", "rBtnNothing",
                    "StaticText5", "CheckBox1", "StaticText9", "StaticText10", "StaticText8"}
            .contains(name))
      expected = 10;
    const QFont font = byName(row.name)->font();
    if (expected) {
      ++sized;
      EXPECT_EQ(font.pixelSize(), expected) << row.name;
    } else {
      EXPECT_EQ(font.pointSizeF(), system.pointSizeF()) << row.name;
      EXPECT_EQ(font.pixelSize(), system.pixelSize()) << row.name;
    }
  }
  EXPECT_EQ(sized, 10);
}

TEST_F(Window1Layout, DocumentWindowCarriesTheMenuBar) {
  QMenuBar* bar = w()->menuBar();
  ASSERT_NE(bar, nullptr);
  QStringList menus;
  // The top-level menus must appear in this order, each identified by its menu's object name.
  for (QAction* a : bar->actions()) menus << a->menu()->objectName();
  EXPECT_EQ(menus, (QStringList{"FileMenu", "EditMenu", "HelpMenu"}));
  // Quit ends the File menu, Preferences the Edit menu, About the Help menu.
  QStringList last;
  for (QAction* a : bar->actions()) last << a->menu()->actions().last()->objectName();
  EXPECT_EQ(last, (QStringList{"FileQuit", "DateiEinstellungen", "DateiAbout"}));
}

TEST_F(Window1Layout, MinimumSizeAndEdgeLocks) {
  Window1* win = w();
  // Smaller than the minimum is held at 840 x 380; the list field is then
  // 106 pixels high with both sections open.
  win->resize(600, 200);
  QCoreApplication::processEvents();
  EXPECT_EQ(win->contentSize(), QSize(840, 380));
  EXPECT_EQ(fw::place(win->EditField1), QRect(20, 224, 800, 106));
  EXPECT_EQ(fw::place(win->btnOpen), QRect(20, 340, 140, 20));

  // Growing by 200 x 100 gives the following. The list field becomes 1000 x 338, and btnOpen moves
  // down to 572. The right-locked buttons move right by 200, to 810 and 920. The left- and
  // top-locked popup keeps its place.
  win->setContentSize(1040, 612);
  QCoreApplication::processEvents();
  ASSERT_EQ(win->contentSize(), QSize(1040, 612));
  EXPECT_EQ(fw::place(win->EditField1), QRect(20, 224, 1000, 338));
  EXPECT_EQ(fw::place(win->btnOpen), QRect(20, 572, 140, 20));
  EXPECT_EQ(fw::place(win->btnConvert), QRect(810, 14, 100, 20));
  EXPECT_EQ(fw::place(win->btnConform), QRect(920, 14, 100, 20));
  EXPECT_EQ(fw::place(win->PopupConvertFrameRate), QRect(370, 14, 230, 20));
  EXPECT_EQ(fw::place(win->Separator1), QRect(164, 46, 856, 20));
  EXPECT_EQ(fw::place(win->GroupBox2), QRect(42, 150, 977, 38));
  EXPECT_EQ(fw::place(win->EditField2), QRect(308, 158, 90, 22));
  EXPECT_EQ(fw::place(win->StaticText6), QRect(172, 572, 381, 20));
  // The dummy button stays outside the visible area at every size.
  EXPECT_EQ(fw::place(win->btnDummy), QRect(1062, -43, 80, 20));

  // Back at the design size, every control returns exactly to its table place, so no rounding
  // builds up over the two resizes.
  win->setContentSize(840, 512);
  QCoreApplication::processEvents();
  for (const ControlRow& row : kControls)
    EXPECT_EQ(fw::place(byName(row.name)), QRect(row.left, row.top, row.width, row.height))
        << row.name;
}

TEST_F(Window1Layout, HidingAndMovingAGroupBoxTakesItsChildren) {
  Window1* win = w();
  win->GroupBox1->setVisible(false);
  for (QWidget* c : {static_cast<QWidget*>(win->rBtnTab), static_cast<QWidget*>(win->rBtnSpace),
                     static_cast<QWidget*>(win->rBtnNothing), static_cast<QWidget*>(win->Canvas1)})
    EXPECT_FALSE(c->isVisible());
  // Moving GroupBox2 down by 30 moves each child down by the same 30.
  fw::setTop(win->GroupBox2, 150 + 30);
  EXPECT_EQ(fw::top(win->CheckBox1), 159 + 30);
  EXPECT_EQ(fw::top(win->StaticText10), 159 + 30);
  EXPECT_EQ(fw::top(win->EditField2), 158 + 30);
}

// At the window's smallest width and wider: the chosen caption and every row
// of the open list can be read whole, and the box lies over no other control.
void expectEveryCaptionWhole(Window1* win) {
  // Checked at two widths: the content's minimum, and 360 wider.
  QComboBox* box = win->PopupConvertFrameRate;
  const QFontMetrics metrics(box->font());
  const int smallest = win->content()->minimumWidth();
  for (int width : {smallest, smallest + 360}) {
    SCOPED_TRACE(width);
    win->setContentSize(width, 512);
    QCoreApplication::processEvents();
    // The width must actually be reached; otherwise the overlap and caption checks would run at a
    // different width.
    ASSERT_EQ(win->contentSize().width(), width);

    // No other visible control lies under or over the box.
    const QRect boxPlace = fw::place(box);
    for (QWidget* c : win->content()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // Only visible, named direct children of the content can overlap the box.
      if (c == box || c->isHidden() || c->objectName().isEmpty()) continue;
      EXPECT_FALSE(fw::place(c).intersects(boxPlace)) << c->objectName().toStdString();
    }

    for (int row = 0; row < box->count(); ++row) {
      const QString caption = box->itemText(row);
      SCOPED_TRACE(caption.toStdString());
      // Chosen: the caption fits the box's text area (the style draws it
      // one pixel in from either side).
      fw::selectRow(box, row);
      // The option is filled the way the combo box fills it for painting, so the style returns the
      // same text rectangle it draws into.
      QStyleOptionComboBox option;
      option.initFrom(box);
      option.editable = box->isEditable();
      option.frame = box->hasFrame();
      option.currentText = box->currentText();
      const QRect text = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, box);
      EXPECT_LE(metrics.horizontalAdvance(caption), text.width() - 2);

      // Open: the row, with the room its delegate draws around the text
      // (a menu-style delegate takes the text's size from the rectangle),
      // fits the list.
      box->showPopup();
      QAbstractItemView* list = box->view();
      const QFontMetrics listMetrics(list->font());
      QStyleOptionViewItem item;
      item.initFrom(list);
      item.font = list->font();
      item.rect = QRect(0, 0, listMetrics.horizontalAdvance(caption), listMetrics.height());
      const QModelIndex index = box->model()->index(row, 0);
      // The delegate's hint must fit both the viewport and that row's own rectangle.
      EXPECT_LE(list->itemDelegate()->sizeHint(item, index).width(), list->viewport()->width());
      EXPECT_LE(list->itemDelegate()->sizeHint(item, index).width(),
                list->visualRect(index).width());
      // The popup is closed before the next row is selected and measured.
      box->hidePopup();
    }
  }
}

TEST_F(Window1Layout, TheTargetRateBoxShowsEveryCaptionWholeAndOverlapsNothing) {
  // The default font must give the 840 minimum before the helper's checks start.
  ASSERT_EQ(w()->content()->minimumWidth(), 840);
  expectEveryCaptionWhole(w());
}

TEST_F(Window1Layout, WithALargerFontTheWindowGrowsSoTheCaptionsStayWhole) {
  const QFont system = QApplication::font();
  QFont larger = system;
  larger.setPointSizeF(system.pointSizeF() * 1.5);
  QApplication::setFont(larger);
  // discardAll drops the current window, so the next w() builds a new one with the larger
  // application font.
  fw::Window::discardAll();
  Window1* win = w();
  EXPECT_GT(win->content()->minimumWidth(), 840);
  // A new window opens at its computed minimum width, which grows with the font.
  EXPECT_EQ(win->contentSize().width(), win->content()->minimumWidth());
  expectEveryCaptionWhole(win);
  // The window is dropped and the system font restored, so later tests build their windows with
  // the default font.
  fw::Window::discardAll();
  QApplication::setFont(system);
}

TEST_F(Window1Layout, TheOffsetFieldNeverHoldsMoreThanElevenCharacters) {
  Window1* win = w();
  // CheckBox1 is ticked before typing, as the rate-change test also does before entering an
  // offset.
  win->CheckBox1->click();
  focus(win->EditField2);
  win->EditField2->clear();
  QTest::keyClicks(win->EditField2, QStringLiteral("1234567890123"));
  // Of thirteen typed digits, only the first eleven are kept.
  EXPECT_EQ(win->EditField2->text(), QStringLiteral("12345678901"));
  win->EditField2->setCursorPosition(4);
  // When the field is full, inserting in the middle changes nothing either.
  QTest::keyClicks(win->EditField2, QStringLiteral("9"));
  EXPECT_EQ(win->EditField2->text(), QStringLiteral("12345678901"));
}

}  // namespace
