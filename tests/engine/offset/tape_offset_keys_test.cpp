// Which keys the offset field lets through, which commit, and which
// characters may enter it at all.
#include <QtCore/qnamespace.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/offset/tape_offset.h"
#include "support/offset_field_text.h"

using tapeoffset::KeyAction;

namespace {

// One row of the key table: a name for the trace, the Qt key code, the text the event types, the
// action expected back, and the modifiers held. The modifiers default to none, so most rows give
// only four fields.
struct KeyCase {
  const char* name;
  int key;
  const char16_t* text;
  KeyAction action;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// The same key code can pass or drop depending on what it types: Key_Period typing "." passes but
// typing "," drops, and Key_1 typing "!" drops. Ctrl turns any key into a field command that
// passes, while Return and Enter commit with or without Ctrl.
TEST(TapeOffsetKeys, ClassifiesTheKeyOfTheEvent) {
  const KeyCase cases[] = {
      {"0", Qt::Key_0, u"0", KeyAction::Pass},
      {"9", Qt::Key_9, u"9", KeyAction::Pass},
      {"keypad 5", Qt::Key_5, u"5", KeyAction::Pass},
      {"colon", Qt::Key_Colon, u":", KeyAction::Pass},
      {"semicolon", Qt::Key_Semicolon, u";", KeyAction::Pass},
      {"period", Qt::Key_Period, u".", KeyAction::Pass},
      {"left", Qt::Key_Left, u"", KeyAction::Pass},
      {"right", Qt::Key_Right, u"", KeyAction::Pass},
      {"up", Qt::Key_Up, u"", KeyAction::Pass},
      {"down", Qt::Key_Down, u"", KeyAction::Pass},
      {"delete", Qt::Key_Delete, u"\u007f", KeyAction::Pass},
      {"backspace", Qt::Key_Backspace, u"\b", KeyAction::Pass},
      {"tab", Qt::Key_Tab, u"\t", KeyAction::Pass},
      {"shift-tab", Qt::Key_Backtab, u"", KeyAction::Pass},
      {"return", Qt::Key_Return, u"\r", KeyAction::Commit},
      {"enter", Qt::Key_Enter, u"\r", KeyAction::Commit},
      {"letter", Qt::Key_A, u"a", KeyAction::Drop},
      {"capital", Qt::Key_A, u"A", KeyAction::Drop},
      {"blank", Qt::Key_Space, u" ", KeyAction::Drop},
      {"minus", Qt::Key_Minus, u"-", KeyAction::Drop},
      {"plus", Qt::Key_Plus, u"+", KeyAction::Drop},
      {"comma", Qt::Key_Comma, u",", KeyAction::Drop},
      // A keypad decimal key that types a comma is no separator.
      {"keypad comma", Qt::Key_Period, u",", KeyAction::Drop},
      {"shifted digit key", Qt::Key_1, u"!", KeyAction::Drop},
      {"non-ASCII digit", Qt::Key_3, u"\u0663", KeyAction::Drop},
      {"alt and a letter", Qt::Key_X, u"x", KeyAction::Drop, Qt::AltModifier},
      // Keys that type nothing are the field's editing keys.
      {"escape", Qt::Key_Escape, u"\u001b", KeyAction::Pass},
      {"home", Qt::Key_Home, u"", KeyAction::Pass},
      {"end", Qt::Key_End, u"", KeyAction::Pass},
      {"shift-home", Qt::Key_Home, u"", KeyAction::Pass, Qt::ShiftModifier},
      {"shift-left", Qt::Key_Left, u"", KeyAction::Pass, Qt::ShiftModifier},
      {"shift alone", Qt::Key_Shift, u"", KeyAction::Pass, Qt::ShiftModifier},
      // With Ctrl held a key is a command of the field, whatever it types.
      {"paste shortcut", Qt::Key_V, u"\u0016", KeyAction::Pass, Qt::ControlModifier},
      {"paste shortcut typing its letter", Qt::Key_V, u"v", KeyAction::Pass, Qt::ControlModifier},
      {"select all", Qt::Key_A, u"\u0001", KeyAction::Pass, Qt::ControlModifier},
      {"ctrl-return still commits", Qt::Key_Return, u"\r", KeyAction::Commit, Qt::ControlModifier},
  };
  // Each row is checked on its own, so the order of the table does not matter.
  for (const KeyCase& c : cases) {
    // The row's name labels any failure, since many rows share a key code.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tapeoffset::classifyOffsetKey(c.key, QString::fromUtf16(c.text), c.modifiers),
              c.action);
  }
}

// The whole field text is checked here, not a single key. The cases accept only digits and the
// separators ':', ';' and '.', in any mix, up to the field's length. An empty text passes.
TEST(TapeOffsetKeys, OnlyDigitsAndSeparatorsMayEnterTheField) {
  const struct {
    const char16_t* text;
    bool ok;
  } cases[] = {
      {u"", true},        {u"00:00:10:00", true},   {u"00;00.10:00", true}, {u"12:3", true},
      {u"ab12:3", false}, {u"00:00:10:000", false},  // twelve characters
      {u"-1", false},     {u"1 2", false},          {u"1\u0663", false},    {u"10,5", false},
  };
  // Each case runs separately, with its text as the trace label.
  for (const auto& c : cases) {
    const QString text = QString::fromUtf16(c.text);
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(support::isAcceptableOffsetText(text), c.ok);
  }
  // Eleven is the length of a full label such as "00:00:10:00": four fields of two digits and
  // three separators. This is why the twelve-character case above fails.
  EXPECT_EQ(tapeoffset::kOffsetFieldMaxLength, 11);
}

}  // namespace
