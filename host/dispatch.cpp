#include <windows.h>

#include "host/fields.h"
#include "host/functions.h"
#include "resources/resource.h"

namespace {

void VersionHandler(HostHandle, HostHandle result) { Version(result); }

}  // namespace

const FunctionHandler FunctionTable[kFunctionCount] = {
    VersionHandler,  // 0 Movara-Version
    FileDialogFunction,  // 1 Movara-FileDialog
    CheckboxFunction,  // 2 Movara-Checkbox
    Checkbox2Function,  // 3 Movara-Checkbox2
    InfoBox1Function,  // 4 Movara-InfoBox1
    InfoBox2Function,  // 5 Movara-InfoBox2
    InfoBox3Function,  // 6 Movara-InfoBox3
    InputBoxFunction,  // 7 Movara-InputBox
    InputBox2Function,  // 8 Movara-InputBox2
    ListboxFunction,  // 9 Movara-Listbox
    Listbox2Function,  // 10 Movara-Listbox2
    Listbox3Function,  // 11 Movara-Listbox3
    MessageBoxFunction,  // 12 Movara-MessageBox
    PasswBoxFunction,  // 13 Movara-PasswBox
    PasswBox2Function,  // 14 Movara-PasswBox2
    PasswBox3Function,  // 15 Movara-PasswBox3
    PasswBox4Function,  // 16 Movara-PasswBox4
    MoveWindowFunction, // 17 Movara-MoveWindow
    CenterWindowFunction, // 18 Movara-CenterWindow
    SizeWindowFunction, // 19 Movara-SizeWindow
    CloseBoxFunction, // 20 Movara-CloseBox
    RenameWindowFunction, // 21 Movara-RenameWindow
    MoveFMFunction,  // 22 Movara-MoveFM
    ProgressFunction, // 23 Movara-Progress
    RemoveTitleBarFunction, // 24 Movara-RemoveTitleBar
    RemoveScrollBarFunction, // 25 Movara-RemoveScrollBar
    RemoveResizeFunction, // 26 Movara-RemoveResize
    MinimizeWindowFunction, // 27 Movara-MinimizeWindow
    RemoveAppMenuFunction, // 28 Movara-RemoveAppMenu
    GetMousePositionFunction, // 29 Movara-GetMousePosition
    RemoveStatusbarFunction, // 30 Movara-RemoveStatusbar
    MaximizeWindowFunction, // 31 Movara-MaximizeWindow
};

void DispatchFunction(uint32_t id, HostHandle parameter, HostHandle result) {
  if (id < kFunctionCount && FunctionTable[id] != nullptr) FunctionTable[id](parameter, result);
}

void Version(HostHandle result) {
  // Loaded once: the resources never change while the module is loaded,
  // and a script may ask for the version in a loop.
  static char text[64];
  static int length = 0;
  if (length == 0) length = LoadStringA(static_cast<HINSTANCE>(gCurrentBlock->instance), IDS_VERSION, text, sizeof text);
  WriteResultText(result, text, length);
}
