// The program's own output and input at the console.
#pragma once

#include <windows.h>

#include <string>

// Writes to standard output or standard error: to a console through
// WriteConsoleW, which shows every character its font has whatever the
// console's code page; to a file or a pipe as UTF-8, each line ending in
// CR LF as Notepad wants it. "\n" ends a line.
void Print(const std::wstring& text);
void PrintError(const std::wstring& text);

// The program's own texts, written in UTF-8 in its sources.
std::wstring FromUtf8(const std::string& text);
// Texts of Windows and of the stand-in host's pieces: the ANSI code page.
std::wstring FromAnsi(const std::string& text);

// Reads one line of standard input on a thread of its own, so that the
// program's windows are served meanwhile: the event is set when the person
// pressed Enter or standard input ended.
HANDLE StartReadingALine();
