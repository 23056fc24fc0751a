// What Wine itself gets wrong, shown on a bare window of this program with
// no plug-in loaded, in a process of its own, since it ends that process.
#pragma once

// The program's argument that makes it the child below and nothing else.
constexpr char kTildeInEditSwitch[] = "--tilde-in-edit";

// Shows "1˜" in a single-line edit control in Tahoma, the dialogs' font
// under Wine. Returns 0 when that passed; a crash ends the process with its
// exception code.
int ShowTildeInAnEdit();
