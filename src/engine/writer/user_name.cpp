#include "engine/writer/user_name.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace writer {

QString userNameOfEntry(const passwd* entry, bool useShortName) {
  if (entry == nullptr) return QString();
  if (useShortName) return entry->pw_name ? QString::fromLocal8Bit(entry->pw_name) : QString();
  // The full name is the first comma-separated field of the comment.
  if (!entry->pw_gecos) return QString();
  return QString::fromLocal8Bit(entry->pw_gecos).section(u',', 0, 0);
}

}  // namespace writer

namespace writer {

QString userName(bool useShortName) {
  try {
    long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::size_t size = hint > 0 ? static_cast<std::size_t>(hint) : 16384;
    // Entries can outgrow the hint (long full names); grow a few times, then give up.
    constexpr std::size_t kMaxBuffer = 1 << 20;
    for (;;) {
      std::vector<char> buffer(size);
      passwd entry{};
      passwd* found = nullptr;
      const int rc = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found);
      if (rc == ERANGE && size < kMaxBuffer) {
        size *= 2;
        continue;
      }
      if (rc != 0) return QString();
      return writer::userNameOfEntry(found, useShortName);
    }
  } catch (...) {
    return QString();
  }
}

}  // namespace writer
