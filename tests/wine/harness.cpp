#include "tests/wine/harness.h"

#include <windows.h>

#include <cstdlib>

std::vector<UserStep> Steps(const std::vector<std::string>& steps) {
  std::vector<UserStep> parsed;
  for (const std::string& text : steps) {
    UserStep step;
    std::string error;
    if (!ParseUserStep(text, &step, &error)) ADD_FAILURE() << error;
    parsed.push_back(step);
  }
  return parsed;
}

namespace {

void FailForMissedSteps(const std::vector<std::string>& missedSteps) {
  for (const std::string& line : missedSteps) ADD_FAILURE() << line;
}

}  // namespace

std::vector<DialogSnapshot> FinishUserChecked() {
  UserRecord record = FinishUser();
  FailForMissedSteps(record.missedSteps);
  return std::move(record.dialogs);
}

CallResult Call(const std::string& name, const std::string& parameter, const std::vector<std::string>& steps,
                const std::string& initialResult) {
  return CallWithActiveWindow(HostFrame(), name, parameter, steps, initialResult);
}

CallResult CallWithActiveWindow(HWND active, const std::string& name, const std::string& parameter,
                                const std::vector<std::string>& steps, const std::string& initialResult) {
  CallResult call;
  const int id = FunctionIdByName(name);
  if (id < 0) {
    ADD_FAILURE() << "the plug-in names no function " << name;
    return call;
  }
  ActivateWindow(active);
  UserCall withUser = CallWithUser(static_cast<uint32_t>(id), parameter, Steps(steps), initialResult);
  call.callbacks = HostCallLog();
  call.outcome = std::move(withUser.outcome);
  call.dialogs = std::move(withUser.user.dialogs);
  FailForMissedSteps(withUser.user.missedSteps);
  return call;
}

CallResult CallFromModule(HINSTANCE instance, const std::string& name, const std::string& parameter,
                          const std::vector<std::string>& steps, const std::string& initialResult) {
  const HINSTANCE before = OverrideCallInstance(instance);
  CallResult call = Call(name, parameter, steps, initialResult);
  OverrideCallInstance(before);
  return call;
}

std::string HighBytes(size_t lineLength) {
  std::string bytes;
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    if (byte > 0x80 && lineLength > 0 && (byte - 0x80) % lineLength == 0) bytes += '\r';
    bytes += static_cast<char>(byte);
  }
  return bytes;
}

std::string ControlText(const DialogSnapshot& dialog, int id) {
  const ControlSnapshot* control = dialog.Control(id);
  return control != nullptr ? control->text : "(no control " + std::to_string(id) + ")";
}

std::string ControlTextOfClass(const DialogSnapshot& dialog, const char* className) {
  for (const ControlSnapshot& control : dialog.controls) {
    if (_stricmp(control.className.c_str(), className) == 0 && !control.text.empty()) return control.text;
  }
  return std::string();
}

int CountSetting(const char* name, int fallback) {
  const char* text = std::getenv(name);
  const int count = text != nullptr ? std::atoi(text) : 0;
  return count > 0 ? count : fallback;
}
