#include "app/help_window.h"
