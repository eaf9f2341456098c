#pragma once
// The name of the user running the program, for the header of a written list.
#include <QString>

namespace writer {

// The short account name (useShortName true) or the full name from the user
// database entry of the real user id; the empty text when it cannot be had.
// Never throws.
QString userName(bool useShortName = true);

}  // namespace writer

struct passwd;

namespace writer {

// The name userName gives for one user database entry (null: none).
QString userNameOfEntry(const passwd* entry, bool useShortName);

}  // namespace writer
