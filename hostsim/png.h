// Pictures of windows as PNG files: the dialog pictures of the reference
// and the ones a script's "snap" steps ask for.
#pragma once

#include <windows.h>

#include <string>

// Saves the window's own pixels as a PNG file, with those of `over` (a
// pop-up in front of it) laid over them where it lies.
bool SaveWindowPng(HWND window, const std::string& path, HWND over = nullptr);
