#include "writer/save_list.h"

namespace Module1 {

void bSaveAsDialog() {}
void PunktImPunkt() {}

}  // namespace Module1
