#pragma once
// Saving the result list, and the result window's unsaved-changes mark.

namespace Module1 {

void bSaveAsDialog();
void PunktImPunkt();

}  // namespace Module1
