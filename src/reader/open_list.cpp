#include "reader/open_list.h"

namespace Module1 {

void OpenDialog() {}
void ResetVariables() {}
void DropInTextFeld() {}

}  // namespace Module1
