#include "app/import_dialogs.h"
