// The external functions, one handler each, and the table the host calls
// them through.
#pragma once

#include <cstdint>

#include "host/callblock.h"
#include "host/limits.h"

typedef void (*FunctionHandler)(HostHandle parameter, HostHandle result);

// Indexed by function id. Ids without a handler do nothing.
extern const FunctionHandler FunctionTable[kFunctionCount];

void DispatchFunction(uint32_t id, HostHandle parameter, HostHandle result);

// 0
void Version(HostHandle result);
// Dialogs
void MessageBoxFunction(HostHandle parameter, HostHandle result);
void FileDialogFunction(HostHandle parameter, HostHandle result);
void InfoBox1Function(HostHandle parameter, HostHandle result);
void InfoBox2Function(HostHandle parameter, HostHandle result);
void InfoBox3Function(HostHandle parameter, HostHandle result);
void InputBoxFunction(HostHandle parameter, HostHandle result);
void InputBox2Function(HostHandle parameter, HostHandle result);
void CheckboxFunction(HostHandle parameter, HostHandle result);
void Checkbox2Function(HostHandle parameter, HostHandle result);
void ListboxFunction(HostHandle parameter, HostHandle result);
void Listbox2Function(HostHandle parameter, HostHandle result);
void Listbox3Function(HostHandle parameter, HostHandle result);
void PasswBoxFunction(HostHandle parameter, HostHandle result);
void PasswBox2Function(HostHandle parameter, HostHandle result);
void PasswBox3Function(HostHandle parameter, HostHandle result);
void PasswBox4Function(HostHandle parameter, HostHandle result);
// Windows
void MoveWindowFunction(HostHandle parameter, HostHandle result);
void CenterWindowFunction(HostHandle parameter, HostHandle result);
void SizeWindowFunction(HostHandle parameter, HostHandle result);
void CloseBoxFunction(HostHandle parameter, HostHandle result);
void RenameWindowFunction(HostHandle parameter, HostHandle result);
void MoveFMFunction(HostHandle parameter, HostHandle result);
void MinimizeWindowFunction(HostHandle parameter, HostHandle result);
void MaximizeWindowFunction(HostHandle parameter, HostHandle result);
void RemoveTitleBarFunction(HostHandle parameter, HostHandle result);
void RemoveScrollBarFunction(HostHandle parameter, HostHandle result);
void RemoveResizeFunction(HostHandle parameter, HostHandle result);
void RemoveAppMenuFunction(HostHandle parameter, HostHandle result);
void GetMousePositionFunction(HostHandle parameter, HostHandle result);
void RemoveStatusbarFunction(HostHandle parameter, HostHandle result);
// Progress
void ProgressFunction(HostHandle parameter, HostHandle result);
