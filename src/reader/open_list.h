#pragma once
// The two ways a list comes in: the open dialog, and the pending bytes of a
// dropped or desktop-opened file.

namespace Module1 {

void OpenDialog();
void ResetVariables();
void DropInTextFeld();

}  // namespace Module1
