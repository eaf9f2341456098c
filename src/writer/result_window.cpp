#include "writer/result_window.h"
