#pragma once
// Save: a list's text written to a file.
#include <QString>

#include "engine/text/encodings.h"
#include "files/files.h"

namespace commands {

struct SaveResult {
  files::WriteOutcome outcome = files::WriteOutcome::Failed;
  QString reason;  // why it failed or was declined, in plain words
};

// Writes text to path with one LF at the end of every line, the last one
// too, its bytes by the import encoding (writer::savedEncodingFor: MacRoman
// becomes UTF-8 when the text holds a character MacRoman lacks), atomically
// through files::saveFile, which refuses what is no regular file and links
// planted by others. A file whose owner, group or permissions the new one
// cannot keep is replaced only when `confirm` agrees (Declined otherwise).
// Never throws.
SaveResult saveList(const QString& text, const QString& path, text::TextEncoding encoding,
                    const files::ConfirmReplace& confirm) noexcept;

}  // namespace commands
