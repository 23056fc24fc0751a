// The windows the plug-in makes itself, told apart from the host's: every
// window made from the plug-in's templates (dialogs, pop-up lists, the
// progress window) belongs to the plug-in's module, and the system's
// message boxes it shows are noted as they are made.
#pragma once

#include <windows.h>

// Whether `window` is one of the plug-in's own top-level windows.
bool IsPluginWindow(HWND window);

// MessageBoxA, with the box known as the plug-in's while it shows: Windows
// makes it with its own module, so only its making tells it apart.
int ShowPluginMessageBox(HWND owner, const char* text, const char* caption, UINT type);
