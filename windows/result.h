// The chores every window function shares: its fields, and the result text
// it hands back while the parameter handle is held locked.
#pragma once

#include <cstring>

#include "host/callblock.h"
#include "host/fields.h"
#include "host/limits.h"
#include "windows/names.h"

// Field 1, a window name or the keyword, and field 2, the switch.
struct NameAndSwitch {
  HandleField<kWindowNameLimit> name;
  HandleField<kWindowNameLimit> switchField;
  int on;
  explicit NameAndSwitch(HostHandle parameter)
      : name(parameter, 1), switchField(parameter, 2), on(SwitchOf(switchField.text)) {}
};

// A window function's result text: "<<ERROR>>" until the work says better.
struct WindowResult {
  char text[64] = {};
  WindowResult() { Set(kErrorMarker); }
  bool write = true;  // CloseBox leaves the result alone when it finds no window
  void Set(const char* value) { std::strcpy(text, value); }
  void SetSwitch(int on) { Set(on ? "1" : "0"); }
};

// Locks the parameter handle, lets `work` fill the result text, writes it,
// and unlocks last: the host sees lock, field reads, result, unlock.
template <typename Work>
void WriteResultWithParameterLocked(HostHandle parameter, HostHandle result, Work work) {
  HandleLock lock(parameter);
  WindowResult resultText;
  work(resultText);
  if (resultText.write) WriteResultString(result, resultText.text);
}
