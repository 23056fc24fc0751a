// What Windows says an error code means, for a person to read.
#pragma once

#include <windows.h>

#include <string>

// The system's own words for `code`, in its language, with `name` where
// the text leaves room for a file name, and the code:
// "Access is denied (error 5)".
std::wstring SystemMessage(DWORD code, const std::wstring& name = std::wstring());

// A number as a person reads it: "259".
std::wstring Number(long number);
