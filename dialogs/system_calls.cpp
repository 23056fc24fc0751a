/*
 * Binds exports of system DLLs when first asked for, caching each module by its SystemDll index.
 */
#include "dialogs/system_calls.h"

namespace {

const char* const kFiles[] = {"comdlg32.dll", "shell32.dll", "ole32.dll"};
HMODULE gModules[sizeof kFiles / sizeof kFiles[0]] = {};

}  // namespace

FARPROC SystemCall(SystemDll dll, const char* name) {
  HMODULE& module = gModules[static_cast<int>(dll)];
  // A failed load stays null and is tried again on the next call.
  if (module == nullptr) module = LoadLibraryA(kFiles[static_cast<int>(dll)]);
  return module != nullptr ? GetProcAddress(module, name) : nullptr;
}
