// Reading a window's texts into strings: one helper for the stand-in host
// and the suite alike.
#pragma once

#include <windows.h>

#include <string>

// GetWindowTextA of any length.
std::string WindowText(HWND window);

// The window's class name.
std::string WindowClass(HWND window);
