// Plays the user in front of the plug-in's modal dialogs. The steps run from
// a thread timer, which the dialog's own modal loop dispatches, so every key
// and click goes through the dialog manager as a real one would. One step
// per timer tick: a tick comes only when the queue has nothing else, so each
// step sees the effect of the one before.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "hostsim/plugin.h"

struct UserStep {
  enum Kind {
    kPress,   // BM_CLICK on control `id`
    kKey,     // WM_KEYDOWN of `key` to the focused control (with Ctrl when `ctrl`)
    kType,    // WM_CHAR for each byte of `text`, to control `id` after focusing it
    kSetText, // WM_SETTEXT of `text` on control `id`, as a paste would
    kChoose,  // pick item `index` of combo box `id`, as the arrow keys would
    kClose,   // WM_CLOSE to the dialog
    kSnap,    // save a PNG of the dialog to `text`
  };
  Kind kind;
  int id = 0;
  UINT key = 0;
  bool ctrl = false;
  int index = 0;
  std::string text;
};

// Parses "press 1005", "key esc", "key ctrl+enter", "type 22011=abc",
// "set 22011=abc", "choose 1009=2", "close", "snap FILE.png".
bool ParseUserStep(const std::string& text, UserStep* step, std::string* error);

struct ControlSnapshot {
  int id;
  std::string className;
  std::string text;
  DWORD style;
  RECT rect;  // in the dialog's client coordinates
  std::vector<std::string> items;  // combo and list boxes, in display order
  char passwordChar = 0;  // edits: EM_GETPASSWORDCHAR, 0 where the text shows in clear
};

struct DialogSnapshot {
  HWND window = nullptr;
  std::string title;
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

// Arms the user: every modal dialog that appears from now on is
// snapshotted, and `steps` are carried out in order on whichever dialog is
// up. `FinishUser` disarms and returns the snapshots of the dialogs seen
// (each taken when the dialog first showed).
void StartUser(const std::vector<UserStep>& steps);
std::vector<DialogSnapshot> FinishUser();

// Calls function `id` while the user answers its dialogs with `steps`,
// then serves the host's queue as between two calls of a script. Returns the outcome and the dialogs seen.
struct AnsweredCall {
  FunctionOutcome outcome;
  std::vector<DialogSnapshot> dialogs;
};
AnsweredCall CallAnswered(uint32_t id, const std::string& parameter, const std::vector<UserStep>& steps,
                          const std::string& initialResult = std::string());

// What a user types or pastes, written in UTF-8, as the characters of the
// ANSI code page that a dialog's controls receive ('?' where it has none).
std::string TypedBytes(const std::string& written);

// Saves the dialog's own pixels as a PNG file.
bool SaveWindowPng(HWND window, const std::string& path);
