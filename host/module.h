// This module: the plug-in's own image in the host's process.
#pragma once

#include <windows.h>

// The plug-in's instance, whatever instance the host passes in its calls:
// a test host may pass another module's, and the windows made from our
// templates carry this one.
HINSTANCE ThisModule();

// Keeps the plug-in's code in the process until the process ends, whatever
// the host does with the DLL afterwards: called when a window of ours
// outlives the call that made it, whose procedure must stay in memory as
// long as the window may get a message.
void KeepPluginLoaded();
