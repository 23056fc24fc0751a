// The external functions, one handler each, called by id through the rows
// of host/function_list.inc.
#pragma once

#include <cstdint>

#include "host/callblock.h"
#include "host/limits.h"

typedef void (*FunctionHandler)(HostHandle parameter, HostHandle result);

// What a function needs of the host beyond its two handles: nothing, or
// the host's frame with documents, since it acts on the host's windows or
// lays a window of its own over a document. A host that only tries the
// functions (MovaraTry) makes a frame for those.
enum FunctionNeeds { kNeedsNothing, kNeedsFrame };

// Ids without a handler do nothing.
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
void FormFunction(HostHandle parameter, HostHandle result);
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
