#include "writer/user_name.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace Module1 {

QString GetUserName(bool useShortName) {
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
      if (rc != 0 || found == nullptr) return QString();
      if (useShortName) return found->pw_name ? QString::fromLocal8Bit(found->pw_name) : QString();
      // The full name is the first comma-separated field of the comment.
      if (!found->pw_gecos) return QString();
      const QString gecos = QString::fromLocal8Bit(found->pw_gecos);
      return gecos.section(u',', 0, 0);
    }
  } catch (...) {
    return QString();
  }
}

}  // namespace Module1
