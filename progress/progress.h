// The one window of ours that outlives a call, as the rest of the plug-in
// sees it.
#pragma once

#include <windows.h>

// Closes the progress window as "DEL" does: at the host's Shutdown, while
// its message loop still runs.
void CloseProgressWindow();
