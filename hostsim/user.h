// Plays the user in front of the plug-in's modal dialogs. The steps run from
// a thread timer, which the dialog's own modal loop dispatches, so every key
// and click goes through the dialog manager as a real one would. One step
// per timer tick: a tick comes only when the queue has nothing else, so each
// step sees the effect of the one before.
//
// The steps, one per text (a suite's step list, a run file's "=> step; step",
// or the host's command line as "--VERB ARGUMENT"):
//
//   press ID        a click on button ID (BM_CLICK)
//   key KEY         a key pressed on the focused control: enter, esc, tab,
//                   space, up, down, left, right, home, end; "ctrl+KEY"
//                   holds Ctrl down with it
//   type ID=TEXT    the characters of TEXT typed into control ID, after
//                   focusing it (WM_CHAR for each)
//   set ID=TEXT     the text of control ID replaced, as a paste would
//   choose ID=N     item N of combo box or list box ID chosen by keys: Home,
//                   then Down N times
//   click ID=N      a left click on item N of list box or list view ID, at
//                   the middle of its rectangle
//   dblclick ID=N   a double click there
//   rclick ID=N     a right click there
//   tick ID=N       a click on the check box of item N of list view ID: ticks
//                   or unticks it
//   space ID=N      item N of list view ID chosen by keys (Home, then Down N
//                   times), then the space bar: ticks or unticks it
//   look            one more snapshot of the dialog as it is now
//   close           the dialog's close command (WM_CLOSE)
//   snap FILE.png   a picture of the dialog; a bare file name goes into the
//                   picture folder
//   snapframe FILE.png  a picture of the host's frame as the screen shows
//                   it, with the dialog over it: a pop-up where it lies
//
// TEXT is written in UTF-8 and reaches the dialog as the characters of the
// ANSI code page ('?' where it has none), as a keyboard would give them.
// N counts items from 0 in the order the control shows them; an item out of
// view is scrolled into view first, as a person would.
//
// A step kind is one row of the table in user.cpp: its verb, how its
// argument is read and what it does.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "hostsim/plugin.h"

struct UserAction;  // a row of the table of step kinds

struct UserStep {
  const UserAction* action = nullptr;
  std::string written;  // the step as it was written, for messages
  int id = 0;           // the control
  int index = 0;        // the item
  UINT key = 0;
  bool ctrl = false;
  std::string text;  // ANSI bytes to type or set; the picture's file
};

// Reads one step; on failure says why in `error`.
bool ParseUserStep(const std::string& text, UserStep* step, std::string* error);

// Whether `verb` names a step, and whether that step takes an argument:
// what a command line needs to read "--close" and "--press 1005" alike.
enum class StepVerb { kUnknown, kBare, kWithArgument };
StepVerb LookUpStepVerb(const std::string& verb);

// Every step as it is written ("press ID", "key KEY", ...), for a usage text.
std::vector<std::string> UserStepSyntax();

// Where "snap" puts a picture given by a bare file name ("." at first), and
// the path a file name stands for there.
void SetPictureFolder(const std::string& folder);
std::string PicturePath(const std::string& file);

struct ControlSnapshot {
  int id;
  std::string className;
  std::string text;
  DWORD style;
  RECT rect;  // in the dialog's client coordinates
  // Combo boxes, list boxes and list views: the items' texts, in display order.
  std::vector<std::string> items;
  // The chosen item (LB_GETCURSEL, CB_GETCURSEL, a list view's first
  // selected item), -1 for none.
  int selection = -1;
  // List views only.
  std::vector<int> stateImages;    // per item, LVIS_STATEIMAGEMASK >> 12: 1 unticked, 2 ticked
  DWORD listExStyle = 0;           // LVM_GETEXTENDEDLISTVIEWSTYLE
  std::vector<int> columnWidths;   // LVM_GETCOLUMNWIDTH of each column
  int selectionMark = -1;          // LVM_GETSELECTIONMARK
  char passwordChar = 0;  // edits: EM_GETPASSWORDCHAR, 0 where the text shows in clear
};

struct DialogSnapshot {
  HWND window = nullptr;
  std::string title;
  std::string className;
  DWORD style = 0;
  DWORD exStyle = 0;
  RECT rect = {};
  RECT client = {};  // GetClientRect
  // MapDialogRect of (0, 0, 4, 8): the pixels of 4 horizontal and of 8
  // vertical dialog units, to compare positions with a template's.
  RECT baseUnits = {};
  std::string fontFace;  // of the font the dialog gives its controls
  LONG fontHeight = 0;   // its LOGFONT height
  // The window properties: "#N" for an integer atom, else the name.
  std::map<std::string, HANDLE> properties;
  HWND owner = nullptr;
  int focusId = 0;
  std::vector<ControlSnapshot> controls;  // in tab (Z) order
  const ControlSnapshot* Control(int id) const;
};

// Reads what a dialog shows.
DialogSnapshot SnapshotDialog(HWND dialog);

// What the user does about a dialog still up when the steps are used up:
// cancel it and record the fact (so a wrong step fails at once, instead of
// leaving the call hanging), cancel it without a word (steps that leave
// some dialogs to that cancel on purpose, as a random user's do), or leave
// it to a person at the display. A step the dialog cannot take is recorded
// whatever the choice.
enum class WhenStepsRunOut { kCancel, kCancelQuietly, kWaitForPerson };

// When the user takes the steps: one per timer tick, each on the dialog as
// the one before left it, after a snapshot of the dialog as it first shows;
// or all at once as the dialog comes up (activated), without a snapshot,
// for calls made by the thousand, where ticks would cost more than the
// dialog. A dialog left up after them is still cancelled from the timer.
enum class UserPace { kStepPerTick, kAtOnce };

// What the user saw and could not do.
struct UserRecord {
  std::vector<DialogSnapshot> dialogs;  // each as it first showed, plus "look"s
  // One line per dialog the steps did not answer and the user cancelled,
  // naming the dialog and the step that missed.
  std::vector<std::string> unanswered;
};

// Arms the user: the modal dialogs that appear from now on are snapshotted,
// and `steps` are carried out in order on the dialog of the moment: the
// newest made since this call that is visible and enabled. Windows made
// before (a progress window a script left open, a leftover) are passed
// over. `FinishUser` disarms and returns what was seen.
void StartUser(const std::vector<UserStep>& steps, WhenStepsRunOut whenDone = WhenStepsRunOut::kCancel,
               UserPace pace = UserPace::kStepPerTick);
UserRecord FinishUser();

// Calls function `id` while the user answers its dialogs with `steps`,
// then serves the host's queue as between two calls of a script.
struct AnsweredCall {
  FunctionOutcome outcome;
  UserRecord user;
};
AnsweredCall CallAnswered(uint32_t id, const std::string& parameter, const std::vector<UserStep>& steps,
                          const std::string& initialResult = std::string(),
                          WhenStepsRunOut whenDone = WhenStepsRunOut::kCancel, HandleFault fault = HandleFault::kNone);

// Saves the window's own pixels as a PNG file, with those of `over` (a
// pop-up in front of it) laid over them where it lies.
bool SaveWindowPng(HWND window, const std::string& path, HWND over = nullptr);
