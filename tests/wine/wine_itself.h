// What Wine itself gets wrong, shown on a bare window of this program with
// no plug-in loaded, in a process of its own, since it ends that process.
#pragma once

#include <stddef.h>

// The program's argument that makes it the child below and nothing else.
constexpr char kTildeInEditSwitch[] = "--tilde-in-edit";

// Shows "1˜" in a single-line edit control in Tahoma, the dialogs' font
// under Wine. Returns 0 when that passed; a crash ends the process with its
// exception code.
int ShowTildeInAnEdit();

// The argument that makes it the second child below, followed by the
// length of the name.
constexpr char kLongNameInItemDialogSwitch[] = "--long-name-in-item-dialog";

// A length of a name in the name entry of Windows' item dialog on which
// Wine crashes when the user presses Enter, whether the name was typed or
// proposed: 242 characters here, 245 in the plug-in's dialog, in no folder
// below. Wine holds a name of 200 characters.
constexpr size_t kItemDialogNameWineCrashesOn = 242;
constexpr size_t kItemDialogNameWineHolds = 200;

// Opens the item dialog for opening a file, with no owner; the user types a
// name of `length` letters and presses Enter, then cancels what is left.
// Returns 0 when that passed; a crash ends the process with its exception
// code.
int TypeLongNameIntoItemDialog(size_t length);
