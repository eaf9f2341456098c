#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

#include "framework/localized.h"

namespace {

// Answers one context + disambiguation pair.
class OneText : public QTranslator {
 public:
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int) const override {
    if (qstrcmp(context, "Group") == 0 && qstrcmp(disambiguation, "name") == 0 &&
        qstrcmp(sourceText, "Default") == 0)
      return QStringLiteral("Übersetzt");
    return QString();
  }
};

}  // namespace

TEST(Localized, DefaultWithoutTranslationAndTranslationByKey) {
  EXPECT_EQ(fw::localizedText("Group", "name", "Default"), "Default");
  EXPECT_EQ(fw::localizedText("Group", "name", "Tr\xC3\xA4ilt "), "Träilt ");  // UTF-8, blanks kept

  OneText translator;
  QCoreApplication::installTranslator(&translator);
  struct Case {
    QString key, english, expected;
  };
  const Case cases[] = {
      {"Group.name", "Default", "Übersetzt"},
      {"Group.other", "Default", "Default"},   // same text, other name
      {"Other.name", "Default", "Default"},    // same name, other group
      {"group.name", "Default", "Default"},    // keys keep their case
      {"Group", "Default", "Default"},         // no name
      {"Group.name.x", "Default", "Default"},  // the name is all after the first dot
  };
  for (const Case& c : cases)
    EXPECT_EQ(fw::localizedText(c.key, c.english), c.expected) << c.key.toStdString();
  EXPECT_EQ(fw::localizedText("Group", fw::TextSource{"Default", "name"}), "Übersetzt");
  QCoreApplication::removeTranslator(&translator);
  EXPECT_EQ(fw::localizedText("Group.name", "Default"), "Default");
}
