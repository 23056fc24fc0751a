/*
 * Turns a Windows error code into the system's own description, with a file name in place of each
 * "%1" and the code appended, and writes numbers as text.
 */
#include "hostsim/system_message.h"

std::wstring SystemMessage(DWORD code, const std::wstring& name) {
  wchar_t* text = nullptr;
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = text != nullptr ? text : L"";
  LocalFree(text);
  // The search resumes after the inserted name, so a name that itself holds "%1" is not replaced
  // again.
  for (size_t at = message.find(L"%1"); at != std::wstring::npos; at = message.find(L"%1", at + name.size())) {
    message.replace(at, 2, name);
  }
  while (!message.empty() && (message.back() == L'.' || message.back() <= L' ')) message.pop_back();
  if (message.empty()) message = L"Windows gives no description";
  wchar_t number[24];
  wsprintfW(number, L" (error %lu)", code);
  return message + number;
}

std::wstring Number(long number) {
  wchar_t text[16];
  wsprintfW(text, L"%ld", number);
  return text;
}
