#pragma once
// Shows the save an owner or a replaced file that a test cannot make for
// real, for as long as it lives: `change` sees the status of every place the
// save looks at, by its path.
#include <sys/stat.h>

#include <QByteArray>
#include <utility>

#include "files/files.h"
#include "support/test_seams.h"

class SaveStatusSeam {
 public:
  explicit SaveStatusSeam(files::SaveStatusSeam change) {
    TestSeams::setSaveStatusSeam(std::move(change));
  }
  ~SaveStatusSeam() { TestSeams::setSaveStatusSeam({}); }
  SaveStatusSeam(const SaveStatusSeam&) = delete;
  SaveStatusSeam& operator=(const SaveStatusSeam&) = delete;

  // A seam that shows the place at `path` as owned by `uid` and `gid`.
  static files::SaveStatusSeam owner(const QByteArray& path, uid_t uid, gid_t gid) {
    return [path, uid, gid](const QByteArray& at, struct stat& st) {
      if (at != path) return;
      st.st_uid = uid;
      st.st_gid = gid;
    };
  }
};
