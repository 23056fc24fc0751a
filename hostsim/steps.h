// The grammar of the scripted user's steps: how a step is written and read,
// and the one list of them. What each step does is the driver's
// (hostsim/user.cpp), which reads this grammar and is never read by it.
//
// The steps, one per text (a suite's step list, a run file's "=> step; step",
// or the host's command line as "--VERB ARGUMENT"):
//
//   press ID        a click on button ID (BM_CLICK)
//   key KEY         a key pressed on the focused control: enter, esc, tab,
//                   space, up, down, left, right, home, end, f4; "ctrl+KEY"
//                   holds Ctrl down with it, "alt+KEY" Alt (alt+f4: the
//                   keyboard's way to close a window, title bar or none)
//   type ID=TEXT    the characters of TEXT typed into control ID, after
//                   focusing it (WM_CHAR for each)
//   set ID=TEXT     the text of control ID replaced, as a paste would
//   paste ID=TEXT   TEXT put on the clipboard and pasted into control ID,
//                   after focusing it (WM_PASTE): the control inserts it
//                   where its caret is, as Ctrl+V does
//   choose ID=N     item N of combo box or list box ID chosen by keys: Home,
//                   then Down N times
//   click ID=N      a left click on item N of list box or list view ID, at
//                   the middle of its rectangle; where ID is a control of
//                   another kind, the list of that id inside the dialog's
//                   controls is meant (the common file dialog's list lies
//                   inside its shell view and shares id 1 with its OK button)
//   click ID        a left click at the middle of control ID (a button)
//   dblclick ID=N   a double click there
//   rclick ID=N     a right click there
//   slip ID         a left press on control ID (a button) that slides off it
//                   before it is let go: no click, and the control keeps
//                   the keyboard
//   tick ID=N       a click on the check box of item N of list view ID: ticks
//                   or unticks it
//   space ID=N      item N of list view ID chosen by keys (Home, then Down N
//                   times), then the space bar: ticks or unticks it
//   look            one more snapshot of the dialog as it is now
//   wait MS         nothing for MS milliseconds: the dialog stays as it is
//                   (a countdown runs on, and may end the dialog), and the
//                   next step comes after them
//   close           the dialog's close command (WM_CLOSE)
//   restore         the host's frame, minimised, brought back by its button
//                   in the task bar (SW_RESTORE) while the dialog waits
//   snap FILE.png   a picture of the dialog; a bare file name goes into the
//                   picture folder
//   snapframe FILE.png  a picture of the host's frame as the screen shows
//                   it, with the dialog over it: a pop-up where it lies
//
// TEXT is written in UTF-8 and reaches the dialog as the characters of the
// ANSI code page ('?' where it has none), as a keyboard would give them; a
// control of a Unicode window (the common file dialogs, the folder
// chooser) receives every character as it is.
// N counts items from 0 in the order the control shows them; an item out of
// view is scrolled into view first, as a person would.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// What a step does: one kind per verb. The driver acts on a step by its
// kind, in a switch that the compiler checks for a kind left out. The last
// kind stays last: the verbs' table is counted against it.
enum class StepKind {
  kPress,
  kKey,
  kType,
  kSet,
  kPaste,
  kChoose,
  kClick,
  kDoubleClick,
  kRightClick,
  kSlip,
  kTick,
  kSpace,
  kLook,
  kWait,
  kClose,
  kRestore,
  kSnap,
  kSnapFrame,
};

// How a step's argument is written.
enum class StepArgument {
  kNone,          // close, restore
  kControl,       // press ID
  kKey,           // key KEY
  kControlText,   // type ID=TEXT
  kControlIndex,  // choose ID=N
  kControlMaybeIndex,  // click ID=N, or click ID for the control itself
  kMilliseconds,  // wait MS
  kFile,          // snap FILE.png
};

struct UserStep {
  StepKind kind = StepKind::kLook;
  std::string written;  // the step as it was written, for messages
  int id = 0;           // the control
  int index = 0;        // the item; -1 for the control itself; a wait's milliseconds
  UINT key = 0;
  bool ctrl = false;
  bool alt = false;
  std::string text;  // ANSI bytes to type or set; the picture's file
  std::wstring wideText;  // the same text to type or set, for a Unicode window
};

// Whether the step acts on a control of the dialog, found by its id.
bool UsesControl(const UserStep& step);
// Whether it acts on an item of a control (ID=N).
bool ActsOnItem(const UserStep& step);

// Reads one step; on failure says why in `error`.
bool ParseUserStep(const std::string& text, UserStep* step, std::string* error);

// Whether `verb` names a step, and whether that step takes an argument:
// what a command line needs to read "--close" and "--press 1005" alike.
enum class StepVerb { kUnknown, kBare, kWithArgument };
StepVerb LookUpStepVerb(const std::string& verb);

// Every step as it is written ("press ID", "key KEY", ...), for a usage text.
std::vector<std::string> UserStepSyntax();
