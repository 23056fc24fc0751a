// Calls of system DLLs the plug-in does not import: COMDLG32, SHELL32 and
// OLE32, whose XP copies' exports no list is kept of to check the names
// against, and the Vista calls of the common item dialog. Each is bound
// when first needed; its DLL stays loaded for the rest of the process, as
// an import would.
#pragma once

#include <windows.h>

enum class SystemDll { kCommonDialogs, kShell, kOle };

// Null when the DLL or the name is missing.
FARPROC SystemCall(SystemDll dll, const char* name);

template <class Call>
Call SystemCallAs(SystemDll dll, const char* name) {
  return reinterpret_cast<Call>(reinterpret_cast<void (*)()>(SystemCall(dll, name)));
}
