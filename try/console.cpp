/*
 * Console text in both directions. Write sends wide text to the console directly, or to a
 * redirected handle as UTF-8. FromCodePage decodes UTF-8 or ANSI bytes. StartReadingALine waits
 * for one input line on its own thread and signals an event.
 */
#include "try/console.h"

namespace {

std::wstring FromCodePage(UINT codePage, const std::string& text) {
  if (text.empty()) return std::wstring();
  // The first call only measures; a failed conversion gives zero and so an empty result.
  const int length = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), &wide[0], length);
  return wide;
}

void Write(DWORD which, const std::wstring& text) {
  HANDLE out = GetStdHandle(which);
  if (out == nullptr || out == INVALID_HANDLE_VALUE || text.empty()) return;
  DWORD mode = 0;
  DWORD written = 0;
  // GetConsoleMode succeeds only for a console, so a redirected handle takes the byte path below.
  if (GetConsoleMode(out, &mode)) {
    WriteConsoleW(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    return;
  }
  std::wstring lines;
  for (const wchar_t c : text) {
    // Each LF gets a CR before it: "a\nb" is written as "a\r\nb".
    if (c == L'\n') lines += L'\r';
    lines += c;
  }
  const int length = WideCharToMultiByte(CP_UTF8, 0, lines.data(), static_cast<int>(lines.size()), nullptr, 0,
                                         nullptr, nullptr);
  if (length <= 0) return;
  std::string bytes(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, lines.data(), static_cast<int>(lines.size()), &bytes[0], length, nullptr, nullptr);
  WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

DWORD WINAPI ReadALine(void* event) {
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  char c = 0;
  DWORD read = 0;
  // A console hands the line over when Enter is pressed; a pipe or a file
  // byte by byte, up to the line's end or its own.
  while (ReadFile(in, &c, 1, &read, nullptr) && read == 1 && c != '\n') {
  }
  // Reached at the line's end, at end of input (a read of zero bytes) or on a read error, so a
  // waiter is released in every case.
  SetEvent(static_cast<HANDLE>(event));
  return 0;
}

}  // namespace

void Print(const std::wstring& text) { Write(STD_OUTPUT_HANDLE, text); }
void PrintError(const std::wstring& text) { Write(STD_ERROR_HANDLE, text); }
std::wstring FromUtf8(const std::string& text) { return FromCodePage(CP_UTF8, text); }
std::wstring FromAnsi(const std::string& text) { return FromCodePage(CP_ACP, text); }

HANDLE StartReadingALine() {
  HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE thread = CreateThread(nullptr, 0, ReadALine, event, 0, nullptr);
  if (thread == nullptr) {
    // With no thread to set it, the event is set at once so a waiter does not hang.
    SetEvent(event);
  } else {
    // Closing the handle does not stop the thread, which runs until its line is read.
    CloseHandle(thread);
  }
  return event;
}
