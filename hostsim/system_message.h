// What Windows says an error code means, for a person to read.
#pragma once

#include <windows.h>

#include <string>

// The system's own words for `code`, in its language and the ANSI code page,
// with `name` where the text leaves room for a file name, and the code:
// "Access is denied (error 5)".
std::string SystemMessage(DWORD code, const std::string& name = std::string());
