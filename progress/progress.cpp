// Movara-Progress: the one modeless progress window, kept between calls.
#include "host/functions.h"

void CloseProgressWindow() {}
