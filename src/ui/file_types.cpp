#include "ui/file_types.h"

namespace ProgramFileTypes {

files::FileType textPlainType() {
  return {QStringLiteral("text/plain"), QStringLiteral(".txt;.text;.stl")};
}

files::FileType textType() { return {QStringLiteral("text"), QString()}; }

files::FileType anyType() { return {QStringLiteral("any"), QString()}; }

void declare() {
  files::declareFileType(textPlainType());
  files::declareFileType(textType());
  files::declareFileType(anyType());
}

QStringList openDialogFilters() {
  // Readable patterns: the dialog compares them ignoring letter case.
  QStringList patterns;
  for (const QString& extension : textPlainType().Extensions.split(u';', Qt::SkipEmptyParts))
    patterns << u'*' + extension.trimmed();
  return {QStringLiteral("Subtitle lists (") + patterns.join(u' ') + u')',
          QStringLiteral("All files (*)")};
}

}  // namespace ProgramFileTypes
