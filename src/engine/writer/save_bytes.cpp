#include "engine/writer/save_bytes.h"

#include "engine/text/encodings.h"
#include "engine/text/text.h"

namespace writer {

QByteArray saveBytes(const QString& resultText, int lastOpenEncoding) {
  const QString text = fw::ReplaceLineEndings(resultText, QStringLiteral("\n"));
  const QString marked = QChar(0xFEFF) + text;
  if (lastOpenEncoding == 0) return fw::encodeText(text, fw::TextEncoding::MacRoman);
  if (lastOpenEncoding == 1) return fw::encodeText(marked, fw::TextEncoding::UTF8);
  if (lastOpenEncoding == 2) return fw::encodeText(marked, fw::TextEncoding::UTF16);
  // The Latin 1 encodings are saved as Unicode so nothing is lost.
  return fw::encodeText(marked, fw::TextEncoding::UTF8);
}

}  // namespace writer
