#pragma once
// Texts the program shows, looked up by key in Qt's translation system so a
// catalogue can translate each one on its own: the key "Group.name" is
// looked up with the group as context, the English default as source text
// and the name as disambiguation. Without a translation the default comes
// back unchanged.
#include <QString>

namespace fw {

// What QT_TRANSLATE_NOOP3(group, default, name) yields, so that lupdate can
// collect the texts where they are declared.
struct TextSource {
  const char* source;  // the English default, UTF-8
  const char* name;    // the constant's name
};

QString localizedText(const char* group, const char* name, const char* englishDefault);
QString localizedText(const char* group, const TextSource& text);
// The key is split at its first "." into group and name.
QString localizedText(const QString& key, const QString& englishDefault);

}  // namespace fw
