#include "ui/file_types.h"

namespace FileTypes1 {

fw::FileType pTextPlain() {
  return {QStringLiteral("text/plain"), QStringLiteral(".txt;.text;.stl")};
}

fw::FileType pText() {
  return {QStringLiteral("text"), QString()};
}

fw::FileType pAny() { return {QStringLiteral("any"), QString()}; }

void declare() {
  fw::declareFileType(pTextPlain());
  fw::declareFileType(pText());
  fw::declareFileType(pAny());
}

QStringList openDialogFilters() {
  // Readable patterns: the dialog compares them ignoring letter case.
  QStringList patterns;
  for (const QString& extension : pTextPlain().Extensions.split(u';', Qt::SkipEmptyParts))
    patterns << u'*' + extension.trimmed();
  return {QStringLiteral("Subtitle lists (") + patterns.join(u' ') + u')',
          QStringLiteral("All files (*)")};
}

}  // namespace FileTypes1
