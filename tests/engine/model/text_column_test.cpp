// The list's text columns: slices of the shared text and texts of their own
// read back exactly, null and empty stay apart, and rewriting, copying and
// shrinking never change another element.
#include "engine/model/text_column.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

namespace {

using model::TextColumn;

TEST(TextColumn, SlicesOfTheSourceAndOwnTextsReadBackExactly) {
  const QString source = QStringLiteral("10:00:00:00,10:00:01:00,Grüße\r// Ende");
  TextColumn c(5, source);
  const QStringView s(source);
  c.set(0, s.first(11));                  // a slice
  c.set(1, s.sliced(24, 6));              // a slice with its CR
  c.set(2, QStringLiteral("own text"));   // copied into the store
  c.set(3, s.sliced(source.size()));      // an empty slice at the very end
  EXPECT_EQ(c.view(0).data(), s.data());  // no copy made
  EXPECT_EQ(c.at(0), QStringLiteral("10:00:00:00"));
  EXPECT_EQ(c.at(1), QStringLiteral("Grüße\r"));
  EXPECT_EQ(c.at(2), QStringLiteral("own text"));
  EXPECT_TRUE(c.at(3).isEmpty());
  EXPECT_FALSE(c.at(3).isNull());
  EXPECT_TRUE(c.at(4).isNull());
  EXPECT_TRUE(c.value(5).isNull());
  EXPECT_TRUE(c.value(-1).isNull());

  c.set(0, QStringView());
  EXPECT_TRUE(c.isNull(0));
  c.set(4, QString(QLatin1StringView("")));
  EXPECT_FALSE(c.isNull(4));
  EXPECT_TRUE(c.at(4).isEmpty());
}

TEST(TextColumn, ListLikeUseMatchesAListOfTexts) {
  TextColumn c{"a", "", "ccc"};
  c << QStringLiteral("dd");
  c.append(QString());
  const QList<QString> expected{"a", "", "ccc", "dd", QString()};
  EXPECT_EQ(c, expected);
  EXPECT_EQ(c.toList(), expected);
  EXPECT_EQ(c.size(), 5);
  EXPECT_EQ(c.last(), QString());
  EXPECT_EQ(c.first(), QStringLiteral("a"));
  EXPECT_TRUE(TextColumn(expected) == c);

  c.resize(2);
  EXPECT_EQ(c, (QList<QString>{"a", ""}));
  c.resize(4);
  EXPECT_TRUE(c.isNull(3));
  c.clear();
  EXPECT_TRUE(c.isEmpty());
}

TEST(TextColumn, RewritingAndCompactingKeepEveryOtherElement) {
  // Many rewrites of varying length force the store to be packed again;
  // the other elements, and a copy taken on the way, stay as they were.
  TextColumn c(200);
  QStringList model(200);
  TextColumn copy;
  for (int round = 0; round < 60; ++round) {
    for (int i = 0; i < 200; ++i) {
      const QString text = QString(i % 7 + round % 13, QChar(u'a' + (i + round) % 26));
      c.set(i, text);
      model[i] = text;
    }
    if (round == 30) copy = c;
    // An element set from another element of the store.
    c.set(5, c.view(150));
    model[5] = model[150];
    c.set(151, c.view(151).first(c.view(151).size() / 2));
    model[151] = model[151].first(model[151].size() / 2);
  }
  EXPECT_EQ(c, model);
  EXPECT_EQ(copy.size(), 200);
  for (int i = 0; i < 200; ++i) {
    if (i == 5 || i == 151) continue;
    EXPECT_EQ(copy.at(i), QString(i % 7 + 30 % 13, QChar(u'a' + (i + 30) % 26))) << i;
  }
}

TEST(TextColumn, ACopyIsIndependentOfInPlaceRewrites) {
  TextColumn c(2);
  c.set(0, QStringLiteral("10:00:00:00"));
  const TextColumn copy = c;
  c.set(0, QStringLiteral("11:11:11:11"));  // written over in place
  EXPECT_EQ(copy.at(0), QStringLiteral("10:00:00:00"));
  EXPECT_EQ(c.at(0), QStringLiteral("11:11:11:11"));
  EXPECT_NE(c, copy);
}

TEST(TextColumn, TheSourceOutlivesItsOwner) {
  TextColumn c;
  {
    QString source = QStringLiteral("first\rsecond");
    c = TextColumn(2, source);
    c.set(0, QStringView(source).first(5));
    c.set(1, QStringView(source).sliced(6));
    source = QStringLiteral("something else entirely");
  }
  EXPECT_EQ(c, (QList<QString>{"first", "second"}));
}

}  // namespace
