#pragma once
// Files: a reference to a file or folder, reading a whole file, and writing
// a file so that a failure never leaves half a file behind.
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "engine/text/encodings.h"

struct stat;
class TestSeams;

namespace files {

// A place in the file system, which need not exist. Default-constructed it
// refers to nothing (isNull()).
class FolderItem {
 public:
  FolderItem() = default;
  // A relative path is taken from the current folder; symbolic links are
  // kept as they are.
  explicit FolderItem(const QString& path);

  bool isNull() const { return path_.isEmpty(); }
  QString absolutePath() const { return path_; }
  // The last part of the path ("list.stl").
  QString name() const;
  // The name as the user sees it; on this platform the same as name().
  QString displayName() const;
  // The folder that holds this item; null for the root or a null item.
  FolderItem parent() const;
  // The item of that name inside this folder.
  FolderItem child(const QString& name) const;

  // True when nothing is at this place (a link that leads nowhere
  // included): a failed read of it is a missing file, not a bad one.
  bool isMissing() const;

  bool operator==(const FolderItem&) const = default;

 private:
  QString path_;
};

// What a caller asks of a long read and learns of it: a file larger than
// maxBytes is refused before a byte of it is read; `progress` hears the bytes
// read so far of the file's size, once before the first piece and after each
// piece, and stops the read by returning false.
struct ReadWatch {
  qint64 maxBytes = -1;  // no limit
  std::function<bool(qint64 done, qint64 size)> progress;
  // Set by the read:
  qint64 size = -1;        // the file's size, when the file was found
  bool tooLarge = false;   // refused for its size
  bool cancelled = false;  // stopped by `progress`
};

// The whole content of a regular, readable file. Anything else (missing, a
// folder, a FIFO, a device, no permission, a read error, a file too large or
// a read stopped by `watch`) gives nothing and never blocks; `error` then
// says why.
std::optional<QByteArray> readWholeFile(const FolderItem& file, QString* error = nullptr,
                                        ReadWatch* watch = nullptr);
// Whether readWholeFile would get past opening the file (nothing is read);
// `error` says why not.
bool canReadFile(const FolderItem& file, QString* error = nullptr);
// The same file's text, text::decodeText of its bytes, decoded as they are read: a
// long list is never held as bytes and text at once. `used`, when given,
// receives the encoding the text was read in, as text::decodeText reports it, and
// `report` what could not be taken as it stands.
std::optional<QString> readWholeText(const FolderItem& file, text::TextEncoding encoding,
                                     QString* error = nullptr, text::TextEncoding* used = nullptr,
                                     ReadWatch* watch = nullptr,
                                     text::DecodeReport* report = nullptr);

// Asked before a file is replaced by one that cannot keep its owner, group
// or permissions; `what` says so in plain words. False leaves the file as it
// was.
using ConfirmReplace = std::function<bool(const QString& what)>;

enum class WriteOutcome { Written, Failed, Declined };

// Every file the program saves goes through here. The bytes `write` gives
// (a piece at a time if it likes; false from it fails the whole) go to a
// temporary file in the target's folder, which is renamed over the target
// only when every byte was written; on any failure nothing is changed.
//  - A target that is, or whose link leads to, anything but a regular file
//    (a folder, device, FIFO, socket) is refused. Links are followed as the
//    kernel's protected-links rule allows: never a link in a world-writable
//    sticky folder that belongs neither to this user nor to the folder's
//    owner. A link that is followed keeps being a link: the file it leads to
//    is the one replaced.
//  - A replaced file's owner, group and permissions are kept where this user
//    may set them; where not, `confirm` is asked first (no confirm: the file
//    is not replaced).
//  - The file replaced is held from the first look to the rename; one that
//    was replaced or changed meanwhile (its node, size or times differ) is
//    left as it is and the save fails. Where the file system can, this
//    holds up to the rename itself: the file replaced swaps names with the
//    new one and is swapped back when it is not the one looked at, and a new
//    file never takes the name of one that appeared.
//  - The folder is synced after the rename.
//  - The temporary file, ".<name>.kadrello-" and six letters or digits, is
//    removed however the save ends: a failure, an exception from `write`, or
//    SIGINT, SIGTERM or SIGHUP while it is written (where the program leaves
//    these signals to end it). One that a killed save left is removed by the
//    next save to the same target: a regular file of this user's with no
//    other name, of exactly that target's pattern, that no live save holds
//    locked.
// Failed and Declined set `error` to the reason in plain words.
WriteOutcome saveFile(const FolderItem& file, const std::function<bool(QIODevice&)>& write,
                      const ConfirmReplace& confirm, QString* error = nullptr);

// Sees every status the save takes of a place on its road (the folders and
// links on the way, the target, a leftover temporary file), by its path, and
// may change it, to stand for an owner or a replaced file that a test cannot
// make for real. Only tests set one; none in the program.
using SaveStatusSeam = std::function<void(const QByteArray& path, struct stat& status)>;
class SaveStatusSeams {
  friend class ::TestSeams;
  static void set(SaveStatusSeam seam);
};

// The steps of a save at which a test looks at its files: the temporary file
// just made, the temporary file about to be synced (every byte written, not
// yet renamed), the temporary file about to be renamed (the target looked at
// for the last time) and the folder about to be synced (the file renamed into
// place). The seam hears each with the descriptor it concerns, as the save
// takes the step: a step not taken is not heard. Only tests set one.
enum class SaveStep { TemporaryMade, FileSynced, Renaming, FolderSynced };
using SaveStepSeam = std::function<void(SaveStep step, int fd)>;
class SaveStepSeams {
  friend class ::TestSeams;
  static void set(SaveStepSeam seam);
};

}  // namespace files
