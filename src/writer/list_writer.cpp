#include "writer/list_writer.h"

namespace Module1 {

void MakeNewSTL() {}
void MakeNewSTLConform() {}

}  // namespace Module1
