// The main window as built: every control with its class and parent in
// creation order, where the controls lie and what they show, its design
// settings, and how the window resizes.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>

#include "main_window_fixture.h"
#include "support/test_seams.h"

namespace {

struct ControlRow {
  const char* name;
  const char* className;
  const char* parent;  // "-" for the window itself
  bool visible;
};

const ControlRow kControls[] = {
    {"importButton", "QPushButton", "-", true},
    {"convertButton", "QPushButton", "-", true},
    {"listField", "fw::ListField", "-", true},
    {"targetRateLabel", "QLabel", "-", true},
    {"targetRatePopup", "QComboBox", "-", true},
    {"sourceRateLabel", "QLabel", "-", true},
    {"sourceRateField", "QLineEdit", "-", true},
    {"convertOptionsTriangle", "fw::DisclosureTriangle", "-", true},
    {"convertOptionsLabel", "QLabel", "-", true},
    {"convertOptionsDivider", "fw::Separator", "-", true},
    {"separatorGroup", "QGroupBox", "-", true},
    {"tabSeparatorButton", "QRadioButton", "separatorGroup", true},
    {"spaceSeparatorButton", "QRadioButton", "separatorGroup", true},
    {"noSeparatorButton", "QRadioButton", "separatorGroup", true},
    {"separatorExample", "fw::Canvas", "separatorGroup", true},
    {"tapeOffsetOptionsDivider", "fw::Separator", "-", true},
    {"tapeOffsetOptionsTriangle", "fw::DisclosureTriangle", "-", true},
    {"tapeOffsetOptionsLabel", "QLabel", "-", true},
    {"tapeOffsetGroup", "QGroupBox", "-", true},
    {"applyOffsetBox", "QCheckBox", "tapeOffsetGroup", true},
    {"offsetField", "QLineEdit", "tapeOffsetGroup", true},
    {"offsetArrows", "fw::UpDownArrows", "tapeOffsetGroup", true},
    {"offsetSignButton", "QToolButton", "tapeOffsetGroup", true},
    {"offsetRateLabel", "QLabel", "tapeOffsetGroup", true},
    {"offsetFramesLabel", "QLabel", "tapeOffsetGroup", true},
    {"tapeOffsetOptionsEndDivider", "fw::Separator", "-", true},
    {"hiddenOffsetLabel", "QLabel", "-", false},
    {"hiddenTitleLabel", "QLabel", "-", false},
    {"hiddenDecimalLabel", "QLabel", "-", false},
    {"spareDefaultButton", "QPushButton", "-", true},
    {"conformButton", "QPushButton", "-", true},
    {"infoButton", "QToolButton", "-", false},
    {"infoPanel", "fw::Canvas", "-", false},
    {"infoShadow", "fw::Rectangle", "infoPanel", true},
    {"infoBox", "fw::Rectangle", "infoPanel", true},
    {"infoText", "QLabel", "infoBox", true},
};

class MainWindowLayout : public MainWindowFixture {};

QWidget* byName(const char* name) {
  return MainWindow::ifOpen()->control<QWidget>(QLatin1String(name));
}

TEST_F(MainWindowLayout, EveryControlWithClassAndParent) {
  ASSERT_EQ(std::size(kControls), 36u);
  for (const ControlRow& row : kControls) {
    SCOPED_TRACE(row.name);
    QWidget* c = byName(row.name);
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->metaObject()->className(), row.className);
    const QWidget* parent = c->parentWidget();
    EXPECT_EQ(parent == w()->content() ? QStringLiteral("-") : parent->objectName(),
              QLatin1String(row.parent));
    EXPECT_EQ(!c->isHidden(), row.visible);
  }
  // The members are the named controls.
  EXPECT_EQ(byName("offsetField"), w()->offsetField);
  EXPECT_EQ(byName("infoText"), w()->infoText);
}

// The text a control shows, or none.
QString shownText(const QWidget* c) {
  if (const auto* label = qobject_cast<const QLabel*>(c)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(c)) return button->text();
  return QString();
}

// Where a control draws: a control with a text from its left edge as far as
// it needs (its size hint), any other its whole place.
QRect drawnPlace(const QWidget* c) {
  const QRect place = fw::place(c);
  if (shownText(c).isEmpty()) return place;
  return QRect(place.topLeft(),
               QSize(std::min(place.width(), c->sizeHint().width()), place.height()));
}

// The shown controls of the window, each with its parent.
QList<QWidget*> shownControls(MainWindow* win) {
  QList<QWidget*> shown;
  for (const ControlRow& row : kControls) {
    QWidget* c = byName(row.name);
    if (c->isVisibleTo(win)) shown << c;
  }
  return shown;
}

// At the design size, the smallest and a larger one: every shown control
// lies inside its window (or its group box), shows its whole text, and none
// draws over another. The dummy default button alone lies outside, where it
// is never seen.
TEST_F(MainWindowLayout, ShownControlsLieInsideTheWindowShowTheirTextAndCoverNoOther) {
  MainWindow* win = w();
  for (const QSize size : {QSize(840, 512), QSize(840, 380), QSize(1040, 612)}) {
    SCOPED_TRACE(size.width() * 1000 + size.height());
    win->setContentSize(size.width(), size.height());
    QCoreApplication::processEvents();
    ASSERT_EQ(win->contentSize(), size);
    const QRect window(QPoint(0, 0), size);
    const QList<QWidget*> shown = shownControls(win);
    for (QWidget* c : shown) {
      const std::string name = c->objectName().toStdString();
      const QRect place = fw::place(c);
      if (c == win->spareDefaultButton) {
        EXPECT_FALSE(place.intersects(window)) << name;
        continue;
      }
      const QWidget* parent = c->parentWidget();
      const QRect inside = parent == win->content() ? window : fw::place(parent);
      EXPECT_TRUE(inside.contains(place)) << name;
      const QString text = shownText(c);
      if (!text.isEmpty()) {
        EXPECT_LE(c->fontMetrics().horizontalAdvance(text), place.width()) << name;
      }
      for (QWidget* other : shown) {
        if (other != c && other->parentWidget() == parent) {
          EXPECT_FALSE(drawnPlace(c).intersects(drawnPlace(other)))
              << name << " / " << other->objectName().toStdString();
        }
      }
    }
  }
}

// Growing the window, the buttons at its top right move with its right
// edge, the list field, the separators and the group boxes widen with it,
// and the list field grows down to the controls that move with its bottom
// edge; every other control keeps its place.
TEST_F(MainWindowLayout, ControlsAlongTheEdgesFollowThemWhenTheWindowGrows) {
  MainWindow* win = w();
  const QStringList rightFollowers = {"convertButton",
                                      "conformButton",
                                      "listField",
                                      "convertOptionsDivider",
                                      "tapeOffsetOptionsDivider",
                                      "tapeOffsetOptionsEndDivider",
                                      "separatorGroup",
                                      "tapeOffsetGroup"};
  const QStringList bottomFollowers = {"importButton", "listField", "hiddenOffsetLabel",
                                       "hiddenTitleLabel"};
  QHash<QString, QRect> before;
  for (const ControlRow& row : kControls)
    if (byName(row.name)->parentWidget() == win->content())
      before.insert(QLatin1String(row.name), fw::place(byName(row.name)));
  win->setContentSize(1040, 612);
  QCoreApplication::processEvents();
  for (auto it = before.cbegin(); it != before.cend(); ++it) {
    const QString& name = it.key();
    const QRect was = it.value(), now = fw::place(byName(qPrintable(name)));
    const int dx = rightFollowers.contains(name) || name == "spareDefaultButton" ? 200 : 0;
    const int dy = bottomFollowers.contains(name) ? 100 : 0;
    const bool widens = dx && now.left() == was.left();
    EXPECT_EQ(now.right(), was.right() + dx) << name.toStdString();
    EXPECT_EQ(now.bottom(), was.bottom() + dy) << name.toStdString();
    if (!widens && dx) {
      EXPECT_EQ(now.width(), was.width()) << name.toStdString();
    }
    if (!dx) {
      EXPECT_EQ(now.left(), was.left()) << name.toStdString();
    }
    if (!dy) {
      EXPECT_EQ(now.top(), was.top()) << name.toStdString();
    }
  }
}

TEST_F(MainWindowLayout, CreationOrderIsStackingOrder) {
  // Siblings stack in creation order (later ones lie above).
  QStringList created;
  for (const ControlRow& row : kControls) created << QLatin1String(row.name);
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
  EXPECT_EQ(inOrder(w()->content()) + inOrder(w()->separatorGroup) + inOrder(w()->tapeOffsetGroup) +
                inOrder(w()->infoPanel) + inOrder(w()->infoBox),
            36);

  // These never take the keyboard focus.
  for (QWidget* c :
       {static_cast<QWidget*>(w()->convertOptionsTriangle),
        static_cast<QWidget*>(w()->tapeOffsetOptionsTriangle),
        static_cast<QWidget*>(w()->separatorExample), static_cast<QWidget*>(w()->offsetArrows),
        static_cast<QWidget*>(w()->offsetSignButton),
        static_cast<QWidget*>(w()->spareDefaultButton)})
    EXPECT_EQ(c->focusPolicy(), Qt::NoFocus) << c->objectName().toStdString();
}

TEST_F(MainWindowLayout, DesignSettingsAndFonts) {
  MainWindow* win = w();
  EXPECT_EQ(win->title(), QStringLiteral("Kadrello"));  // the program, until a list is loaded
  EXPECT_EQ(win->contentSize(), QSize(840, 512));
  EXPECT_EQ(TestSeams::defaultButton(*win), win->importButton);
  EXPECT_TRUE(win->listField->isReadOnly());
  // Fixed width, measured: fontconfig does not flag every monospaced font
  // (Noto Sans Mono) as fixed pitch.
  const QFontMetrics metrics(win->listField->font());
  EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("iiii")),
            metrics.horizontalAdvance(QStringLiteral("WWWW")));
  EXPECT_TRUE(win->sourceRateField->isReadOnly());
  EXPECT_EQ(win->sourceRateField->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(win->offsetField->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_EQ(win->targetRateLabel->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_EQ(win->offsetFramesLabel->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_TRUE(win->tabSeparatorButton->isChecked());
  EXPECT_FALSE(win->spaceSeparatorButton->isChecked());
  EXPECT_EQ(win->offsetSignButton->text(), QStringLiteral("+"));
  EXPECT_EQ(win->conformButton->text(), QStringLiteral("Conform"));
  EXPECT_EQ(win->spareDefaultButton->text(), QStringLiteral("dummy"));
  EXPECT_EQ(TestSeams::fillColor(*win->infoShadow), QColor(0, 0, 0));
  EXPECT_EQ(TestSeams::fillColor(*win->infoBox), QColor(0xFE, 0xFD, 0xCF));
  EXPECT_EQ(TestSeams::borderWidth(*win->infoBox), 0);
  const QStringList targetRates = {QStringLiteral("23.98 (non-drop Frame) "),
                                   QStringLiteral("24"),
                                   QStringLiteral("25"),
                                   QStringLiteral("29.97 (drop Frame)"),
                                   QStringLiteral("30 oder 29.97 (non-drop Frame)"),
                                   QStringLiteral("50"),
                                   QStringLiteral("59.94 (drop Frame)"),
                                   QStringLiteral("60 oder 59.94 (non-drop Frame)")};
  ASSERT_EQ(win->targetRatePopup->count(), targetRates.size());
  for (int row = 0; row < targetRates.size(); ++row)
    EXPECT_EQ(win->targetRatePopup->itemText(row), targetRates[row]) << row;

  // Exactly ten controls carry their own text size (in pixels: the
  // layout's points are those of a 72 dpi screen), the list field its own
  // (10 points, as the result window's); the others keep the system's.
  const QFont system = QApplication::font();
  int sized = 0;
  for (const ControlRow& row : kControls) {
    const QString name = QLatin1String(row.name);
    if (name == "infoText") continue;  // the small system font
    if (name == "listField") {
      EXPECT_EQ(byName(row.name)->font().pointSize(), 10);
      continue;
    }
    int expected = 0;
    if (name == "offsetSignButton") expected = 12;
    if (QStringList{"convertOptionsLabel", "tabSeparatorButton", "spaceSeparatorButton",
                    "noSeparatorButton", "tapeOffsetOptionsLabel", "applyOffsetBox",
                    "offsetRateLabel", "offsetFramesLabel", "hiddenDecimalLabel"}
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

TEST_F(MainWindowLayout, DocumentWindowCarriesTheMenuBar) {
  QMenuBar* bar = w()->menuBar();
  ASSERT_NE(bar, nullptr);
  QStringList menus;
  for (QAction* a : bar->actions()) menus << a->menu()->objectName();
  EXPECT_EQ(menus, (QStringList{"FileMenu", "EditMenu", "HelpMenu"}));
  // Quit ends the File menu, Preferences the Edit menu, About the Help menu.
  QStringList last;
  for (QAction* a : bar->actions()) last << a->menu()->actions().last()->objectName();
  EXPECT_EQ(last, (QStringList{"FileQuit", "FilePreferences", "FileAbout"}));
}

TEST_F(MainWindowLayout, MinimumSizeAndEdgeLocks) {
  MainWindow* win = w();
  QHash<QString, QRect> designPlaces;
  for (const ControlRow& row : kControls)
    designPlaces.insert(QLatin1String(row.name), fw::place(byName(row.name)));
  // Smaller than the minimum is held at 840 x 380; the list field is then
  // 106 pixels high with both sections open.
  win->resize(600, 200);
  QCoreApplication::processEvents();
  EXPECT_EQ(win->contentSize(), QSize(840, 380));
  EXPECT_EQ(fw::place(win->listField), QRect(20, 224, 800, 106));
  EXPECT_EQ(fw::place(win->importButton), QRect(20, 340, 140, 20));

  win->setContentSize(1040, 612);
  QCoreApplication::processEvents();
  ASSERT_EQ(win->contentSize(), QSize(1040, 612));
  EXPECT_EQ(fw::place(win->listField), QRect(20, 224, 1000, 338));
  EXPECT_EQ(fw::place(win->importButton), QRect(20, 572, 140, 20));
  EXPECT_EQ(fw::place(win->convertButton), QRect(810, 14, 100, 20));
  EXPECT_EQ(fw::place(win->conformButton), QRect(920, 14, 100, 20));
  EXPECT_EQ(fw::place(win->targetRatePopup), QRect(370, 14, 230, 20));
  EXPECT_EQ(fw::place(win->convertOptionsDivider), QRect(164, 46, 856, 20));
  EXPECT_EQ(fw::place(win->tapeOffsetGroup), QRect(42, 150, 977, 38));
  EXPECT_EQ(fw::place(win->offsetField), QRect(308, 158, 90, 22));
  EXPECT_EQ(fw::place(win->hiddenOffsetLabel), QRect(172, 572, 381, 20));
  // The dummy button stays outside the visible area at every size.
  EXPECT_EQ(fw::place(win->spareDefaultButton), QRect(1062, -43, 80, 20));

  // Back at the design size every control is where it was.
  win->setContentSize(840, 512);
  QCoreApplication::processEvents();
  for (const ControlRow& row : kControls)
    EXPECT_EQ(fw::place(byName(row.name)), designPlaces.value(QLatin1String(row.name))) << row.name;
}

TEST_F(MainWindowLayout, HidingAndMovingAGroupBoxTakesItsChildren) {
  MainWindow* win = w();
  win->separatorGroup->setVisible(false);
  for (QWidget* c : {static_cast<QWidget*>(win->tabSeparatorButton),
                     static_cast<QWidget*>(win->spaceSeparatorButton),
                     static_cast<QWidget*>(win->noSeparatorButton),
                     static_cast<QWidget*>(win->separatorExample)})
    EXPECT_FALSE(c->isVisible());
  fw::setTop(win->tapeOffsetGroup, 150 + 30);
  EXPECT_EQ(fw::top(win->applyOffsetBox), 159 + 30);
  EXPECT_EQ(fw::top(win->offsetFramesLabel), 159 + 30);
  EXPECT_EQ(fw::top(win->offsetField), 158 + 30);
}

// At the window's smallest width and wider: the chosen caption and every row
// of the open list can be read whole, and the box lies over no other control.
void expectEveryCaptionWhole(MainWindow* win) {
  QComboBox* box = win->targetRatePopup;
  const QFontMetrics metrics(box->font());
  const int smallest = win->content()->minimumWidth();
  for (int width : {smallest, smallest + 360}) {
    SCOPED_TRACE(width);
    win->setContentSize(width, 512);
    QCoreApplication::processEvents();
    ASSERT_EQ(win->contentSize().width(), width);

    // No other visible control lies under or over the box.
    const QRect boxPlace = fw::place(box);
    for (QWidget* c : win->content()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (c == box || c->isHidden() || c->objectName().isEmpty()) continue;
      EXPECT_FALSE(fw::place(c).intersects(boxPlace)) << c->objectName().toStdString();
    }

    for (int row = 0; row < box->count(); ++row) {
      const QString caption = box->itemText(row);
      SCOPED_TRACE(caption.toStdString());
      // Chosen: the caption fits the box's text area (the style draws it
      // one pixel in from either side).
      fw::selectRow(box, row);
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
      EXPECT_LE(list->itemDelegate()->sizeHint(item, index).width(), list->viewport()->width());
      EXPECT_LE(list->itemDelegate()->sizeHint(item, index).width(),
                list->visualRect(index).width());
      box->hidePopup();
    }
  }
}

TEST_F(MainWindowLayout, TheTargetRateBoxShowsEveryCaptionWholeAndOverlapsNothing) {
  ASSERT_EQ(w()->content()->minimumWidth(), 840);
  expectEveryCaptionWhole(w());
}

TEST_F(MainWindowLayout, WithALargerFontTheWindowGrowsSoTheCaptionsStayWhole) {
  const QFont system = QApplication::font();
  QFont larger = system;
  larger.setPointSizeF(system.pointSizeF() * 1.5);
  QApplication::setFont(larger);
  TestSeams::discardAllWindows();
  MainWindow* win = w();
  EXPECT_GT(win->content()->minimumWidth(), 840);
  EXPECT_EQ(win->contentSize().width(), win->content()->minimumWidth());
  expectEveryCaptionWhole(win);
  TestSeams::discardAllWindows();
  QApplication::setFont(system);
}

TEST_F(MainWindowLayout, TheOffsetFieldNeverHoldsMoreThanElevenCharacters) {
  MainWindow* win = w();
  win->applyOffsetBox->click();
  focus(win->offsetField);
  win->offsetField->clear();
  QTest::keyClicks(win->offsetField, QStringLiteral("1234567890123"));
  EXPECT_EQ(win->offsetField->text(), QStringLiteral("12345678901"));
  win->offsetField->setCursorPosition(4);
  QTest::keyClicks(win->offsetField, QStringLiteral("9"));
  EXPECT_EQ(win->offsetField->text(), QStringLiteral("12345678901"));
}

}  // namespace
