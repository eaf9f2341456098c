#pragma once
// The list writers: rebuild the loaded list with its header block into the
// result window and show it.

namespace Module1 {

void MakeNewSTL();
void MakeNewSTLConform();

}  // namespace Module1
