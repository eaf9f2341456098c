/*
 * Builds the program's three file types and the open dialog's name filters, whose patterns come
 * from textPlainType's extensions, so the two stay in step.
 */
#include "ui/file_types.h"

namespace ProgramFileTypes {

fw::FileType textPlainType() {
  return {QStringLiteral("text/plain"), QStringLiteral(".txt;.text;.stl")};
}

fw::FileType textType() { return {QStringLiteral("text"), QString()}; }

fw::FileType anyType() { return {QStringLiteral("any"), QString()}; }

void declare() {
  fw::declareFileType(textPlainType());
  fw::declareFileType(textType());
  fw::declareFileType(anyType());
}

QStringList openDialogFilters() {
  // Readable patterns: the dialog compares them ignoring letter case.
  QStringList patterns;
  // Empty parts are skipped and each part is trimmed before the star: ".txt;.text;.stl" gives
  // "*.txt *.text *.stl".
  for (const QString& extension : textPlainType().Extensions.split(u';', Qt::SkipEmptyParts))
    patterns << u'*' + extension.trimmed();
  return {QStringLiteral("Subtitle lists (") + patterns.join(u' ') + u')',
          QStringLiteral("All files (*)")};
}

}  // namespace ProgramFileTypes
