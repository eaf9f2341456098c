#include "app/progress_window.h"
