#include "commands/save_list.h"

#include <exception>

#include "engine/writer/save_bytes.h"

namespace commands {

SaveResult saveList(const QString& text, const QString& path, text::TextEncoding encoding,
                    const files::ConfirmReplace& confirm) noexcept {
  SaveResult result;
  try {
    // The bytes go to the file as they are made: a long list is not held a
    // second time as its bytes.
    result.outcome = files::saveFile(
        files::FolderItem(path),
        [&text, encoding](QIODevice& out) {
          writer::SavedBytes bytes(writer::savedEncodingFor(encoding, text), &out);
          bytes.append(text);
          // The last line ends like every other, also when the user typed
          // past its end; a text of no line at all gets none.
          if (!text.isEmpty() && !text.endsWith(u'\r') && !text.endsWith(u'\n'))
            bytes.append(u"\r");
          bytes.finish();
          return bytes.ok();
        },
        confirm, &result.reason);
  } catch (const std::exception& e) {
    result.outcome = files::WriteOutcome::Failed;
    result.reason = QString::fromLocal8Bit(e.what());
  } catch (...) {
    result.outcome = files::WriteOutcome::Failed;
  }
  return result;
}

}  // namespace commands
