#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>

#include "engine/memory.h"

namespace {

// Fresh memory, not yet touched: new[] of a plain type leaves it as the
// system gave it.
std::unique_ptr<unsigned char[]> freshBlock(std::size_t bytes) {
  return std::unique_ptr<unsigned char[]>(new unsigned char[bytes]);
}

unsigned char pattern(std::size_t i, unsigned seed) {
  return static_cast<unsigned char>(i * seed >> 7);
}

}  // namespace

// Warming never changes what the memory holds: what was written before it
// started, and what the owner writes while it runs, both stay.
TEST(PageWarmer, KeepsWhatIsWrittenBeforeAndWhileItWarms) {
  constexpr std::size_t kBytes = 24u << 20;
  const auto a = freshBlock(kBytes);
  const auto b = freshBlock(kBytes / 3);
  std::memset(a.get(), 0x5A, 4096 * 3 + 17);  // written before
  memory::PageWarmer warmer;
  warmer.start({{a.get(), kBytes}, {b.get(), kBytes / 3}});
  // Written side by side with the warming, from the start of each room.
  for (std::size_t i = 4096 * 3 + 17; i < kBytes; ++i) {
    a[i] = pattern(i, 2654435761u);
    if (i < kBytes / 3) b[i] = pattern(i, 40503u);
  }
  warmer.stop();
  for (std::size_t i = 0; i < 4096 * 3 + 17; ++i) ASSERT_EQ(a[i], 0x5A) << i;
  for (std::size_t i = 4096 * 3 + 17; i < kBytes; ++i)
    ASSERT_EQ(a[i], pattern(i, 2654435761u)) << i;
  for (std::size_t i = 4096 * 3 + 17; i < kBytes / 3; ++i) ASSERT_EQ(b[i], pattern(i, 40503u)) << i;

  // Started again over a room, stopped at once, and stopped twice: nothing
  // changes and nothing waits for long.
  warmer.start({{b.get(), kBytes / 3}});
  warmer.start({{a.get(), kBytes}, {nullptr, 1 << 30}});
  warmer.stop();
  warmer.stop();
  EXPECT_EQ(a[kBytes - 1], pattern(kBytes - 1, 2654435761u));
  EXPECT_EQ(b[kBytes / 3 - 1], pattern(kBytes / 3 - 1, 40503u));
}
