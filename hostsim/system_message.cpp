#include "hostsim/system_message.h"

std::string SystemMessage(DWORD code, const std::string& name) {
  char* text = nullptr;
  FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = text != nullptr ? text : "";
  LocalFree(text);
  for (size_t at = message.find("%1"); at != std::string::npos; at = message.find("%1", at + name.size())) {
    message.replace(at, 2, name);
  }
  while (!message.empty() && (message.back() == '.' || static_cast<unsigned char>(message.back()) <= ' ')) {
    message.pop_back();
  }
  if (message.empty()) message = "Windows gives no description";
  return message + " (error " + std::to_string(code) + ")";
}
