// Snapshots of a dialog: what it shows, read back from the window and its
// controls, for the suite to compare with what it expects.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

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
  bool ownerEnabled = false;  // a modal dialog's owner is disabled while it shows
  bool hostFrameEnabled = false;  // the stand-in host's frame, owner or not
  bool aboveHostFrame = false;    // in front of the host's frame, in the Z order of top-level windows
  bool active = false;            // the thread's active window
  int focusId = 0;
  std::vector<ControlSnapshot> controls;  // in tab (Z) order
  const ControlSnapshot* Control(int id) const;
};

// Reads what a dialog shows.
DialogSnapshot SnapshotDialog(HWND dialog);
