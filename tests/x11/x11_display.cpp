// The tests of this program need the keyboard focus as an X server gives it,
// which the offscreen platform does not show. They run on the display named
// in KADRELLO_TEST_DISPLAY (scripts/test starts a virtual one with a window
// manager); never on the developer's own display, where keys sent by the
// tests would go into whatever window has the focus there. Without it they
// stay on the offscreen platform and skip.
#include <QByteArray>
#include <QtGlobal>

namespace {

const bool kPlatformChosen = [] {
  const QByteArray display = qgetenv("KADRELLO_TEST_DISPLAY");
  if (display.isEmpty()) return false;
  // Set before the test main() makes the application, which honours a
  // platform already chosen.
  qputenv("DISPLAY", display);
  qputenv("QT_QPA_PLATFORM", "xcb");
  return true;
}();

}  // namespace
