// The scripted user itself: which dialog it acts on, the list steps carried
// out by the list controls' own mouse and key handling under this platform,
// and a dialog its steps leave up cancelled and recorded instead of hanging
// the suite.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest-spi.h>

#include <string>
#include <vector>

#include "tests/wine/harness.h"

namespace {

// A dialog template without controls: the test dialogs make theirs at
// WM_INITDIALOG, as the plug-in makes its check list.
struct EmptyTemplate {
  // With an item count of zero and no DS_SETFONT, the three zeroed words after the header mean no
  // menu, the predefined dialog class and an empty title, so the template ends here.
  DLGTEMPLATE header;
  WORD menu, windowClass, title;
};

// Hands out the one static template, rewritten on every call, so each template must be used before
// the next call. It is 220 by 160 dialog units. alignas(4) keeps it on the DWORD boundary the
// indirect dialog functions require.
const DLGTEMPLATE* Template(DWORD style) {
  alignas(4) static EmptyTemplate empty;
  empty = {};
  empty.header.style = style;
  empty.header.cx = 220;
  empty.header.cy = 160;
  return &empty.header;
}

constexpr int kListBox = 10;
constexpr int kListView = 1;
constexpr int kOk = 1005;
// Twelve rows overflow both lists, so a step on item 11 only lands after the list has scrolled it
// into view.
constexpr int kItems = 12;  // more than either list shows at once
const char* const kColours[kItems] = {"Red",    "Green",  "Blue",  "Yellow", "White",  "Black",
                                      "Violet", "Orange", "Brown", "Grey",   "Silver", "Gold"};

// Cleared by RunListDialog before each run, so each case sees only its own notifications.
std::vector<std::string> gNotes;  // what the list box told its dialog

HWND MakeControl(HWND dialog, const char* className, DWORD style, int id, int x, int y, int cx, int cy) {
  return CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, x, y, cx, cy, dialog,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

// Builds all three controls at WM_INITDIALOG. The list view gets check boxes and one column 120
// pixels wide, both read back by SnapshotsReadTheListsBack.
INT_PTR CALLBACK ListDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      HWND listBox = MakeControl(dialog, "ListBox", WS_BORDER | WS_VSCROLL | LBS_NOTIFY, kListBox, 10, 10, 150, 70);
      HWND listView = MakeControl(dialog, WC_LISTVIEWA, WS_BORDER | LVS_REPORT | LVS_NOCOLUMNHEADER, kListView, 10,
                                  90, 150, 90);
      MakeControl(dialog, "Button", BS_PUSHBUTTON, kOk, 180, 10, 60, 24);
      SendMessageA(listView, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_CHECKBOXES);
      LVCOLUMNA column = {};
      column.mask = LVCF_WIDTH;
      column.cx = 120;
      SendMessageA(listView, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
      for (int i = 0; i < kItems; ++i) {
        SendMessageA(listBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kColours[i]));
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.iItem = i;
        item.pszText = const_cast<char*>(kColours[i]);
        SendMessageA(listView, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
      }
      return TRUE;
    }
    case WM_COMMAND:
      // The selection is read while the notification is handled, so it is the one the click just
      // made. For example, "click 10=2" gives "LBN_SELCHANGE 2", and a double click notes the
      // change first, then the double click.
      if (LOWORD(wParam) == kListBox && (HIWORD(wParam) == LBN_SELCHANGE || HIWORD(wParam) == LBN_DBLCLK)) {
        const LRESULT selected = SendDlgItemMessageA(dialog, kListBox, LB_GETCURSEL, 0, 0);
        gNotes.push_back((HIWORD(wParam) == LBN_SELCHANGE ? "LBN_SELCHANGE " : "LBN_DBLCLK ") +
                         std::to_string(selected));
      }
      // Only OK and cancel end the dialog, and the control id becomes the dialog's result.
      if (LOWORD(wParam) == kOk || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, LOWORD(wParam));
      return TRUE;
    case WM_CONTEXTMENU:
      // wParam is the window that was right-clicked, so the note names that control's id, for
      // example "WM_CONTEXTMENU 10" for the list box.
      gNotes.push_back("WM_CONTEXTMENU " + std::to_string(GetDlgCtrlID(reinterpret_cast<HWND>(wParam))));
      return TRUE;
    default:
      return FALSE;
  }
}

// The list dialog answered with `steps`; the snapshot of its last "look".
DialogSnapshot RunListDialog(const std::vector<std::string>& steps) {
  gNotes.clear();
  ActivateHostFrame();
  // The user has to be started before DialogBoxIndirectParamA, which does not return until the
  // dialog ends; its steps act on the dialog while the modal loop runs.
  StartUser(Steps(steps));
  DialogBoxIndirectParamA(GetModuleHandleA(nullptr), Template(WS_POPUP | WS_CAPTION | DS_MODALFRAME), HostFrame(),
                          ListDialog, 0);
  std::vector<DialogSnapshot> dialogs = FinishUserChecked();
  PumpMessages();
  // Without any "look" there is no snapshot; the empty one returned then has no controls, and the
  // caller reports that.
  return dialogs.empty() ? DialogSnapshot() : dialogs.back();
}

std::vector<int> Ticked(const ControlSnapshot& listView) {
  std::vector<int> ticked;
  for (size_t i = 0; i < listView.stateImages.size(); ++i) {
    // With LVS_EX_CHECKBOXES, state image 2 is the ticked box and 1 the empty one. Indices come
    // back in ascending order.
    if (listView.stateImages[i] == 2) ticked.push_back(static_cast<int>(i));
  }
  return ticked;
}

TEST(ScriptedUser, ListStepsGoThroughTheListsOwnHandling) {
  const struct {
    std::vector<std::string> steps;  // before "look" and "press 1005"
    std::vector<std::string> notes;
    int listBoxSelection;
    int listViewSelection;
    std::vector<int> ticked;
  } cases[] = {
      {{"click 10=2"}, {"LBN_SELCHANGE 2"}, 2, -1, {}},
      {{"click 10=11"}, {"LBN_SELCHANGE 11"}, 11, -1, {}},  // scrolled into view first
      {{"dblclick 10=1"}, {"LBN_SELCHANGE 1", "LBN_DBLCLK 1"}, 1, -1, {}},
      {{"rclick 10=3"}, {"WM_CONTEXTMENU 10"}, -1, -1, {}},
      {{"click 1=3"}, {}, -1, 3, {}},
      {{"rclick 1=6"}, {"WM_CONTEXTMENU 1"}, -1, 6, {}},
      {{"tick 1=2"}, {}, -1, -1, {2}},
      {{"tick 1=2", "tick 1=5", "tick 1=2"}, {}, -1, -1, {5}},
      {{"tick 1=11"}, {}, -1, -1, {11}},
      {{"space 1=1"}, {}, -1, 1, {1}},
      {{"space 1=0", "space 1=10", "space 1=0"}, {}, -1, 0, {10}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> steps = c.steps;
    // "look" has to come before "press 1005", because the press ends the dialog and nothing is
    // left to look at.
    steps.insert(steps.end(), {"look", "press 1005"});
    SCOPED_TRACE("steps: " + testing::PrintToString(c.steps));
    const DialogSnapshot dialog = RunListDialog(steps);
    EXPECT_EQ(c.notes, gNotes);
    const ControlSnapshot* listBox = dialog.Control(kListBox);
    const ControlSnapshot* listView = dialog.Control(kListView);
    // This ASSERT stops the remaining cases as well, since a missing snapshot leaves nothing to
    // compare.
    ASSERT_TRUE(listBox != nullptr && listView != nullptr) << "no look at the dialog";
    EXPECT_EQ(c.listBoxSelection, listBox->selection);
    EXPECT_EQ(c.listViewSelection, listView->selection);
    EXPECT_EQ(c.ticked, Ticked(*listView)) << "state images " << testing::PrintToString(listView->stateImages);
  }
}

TEST(ScriptedUser, SnapshotsReadTheListsBack) {
  // Ticking item 4 and then clicking it makes it both the selection mark and the only ticked item.
  const DialogSnapshot dialog = RunListDialog({"tick 1=4", "click 1=4", "look", "press 1005"});
  const ControlSnapshot* listBox = dialog.Control(kListBox);
  const ControlSnapshot* listView = dialog.Control(kListView);
  ASSERT_TRUE(listBox != nullptr && listView != nullptr);
  const std::vector<std::string> colours(kColours, kColours + kItems);
  EXPECT_EQ(colours, listBox->items);
  EXPECT_EQ(colours, listView->items);
  EXPECT_EQ(static_cast<size_t>(kItems), listView->stateImages.size());
  EXPECT_EQ(static_cast<DWORD>(LVS_EX_CHECKBOXES), listView->listExStyle);
  EXPECT_EQ(std::vector<int>{120}, listView->columnWidths);
  EXPECT_EQ(4, listView->selectionMark);
  EXPECT_EQ(std::vector<int>{4}, Ticked(*listView));
}

// A modeless window that outlives calls, as the progress window does: no
// owner, always on top, made before the call.
INT_PTR CALLBACK ModelessDialog(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message == WM_INITDIALOG) {
    // The bar alone is enough to stand in for a window that stays up across calls.
    MakeControl(dialog, PROGRESS_CLASSA, 0, 1015, 10, 40, 200, 20);
    return TRUE;
  }
  return FALSE;
}

TEST(ScriptedUser, AnswersTheCallsDialogNotOneLeftOpen) {
  const struct {
    const char* what;
    DWORD style;
    HWND owner;
  } cases[] = {
      {"a progress window", WS_POPUP | WS_VISIBLE | DS_MODALFRAME | DS_SYSMODAL, nullptr},
      {"a dialog left over", WS_POPUP | WS_VISIBLE | WS_CAPTION, HostFrame()},
  };
  for (const auto& c : cases) {
    HWND open = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), Template(c.style), c.owner, ModelessDialog, 0);
    ASSERT_NE(nullptr, open) << c.what;
    PumpMessages();

    const CallResult call = Call("Movara-InfoBox2", "Delete?|Yes|No", {"press 1007"});

    // "press 1007" answers the second button, "#2". Exactly one dialog is on record, it is not the
    // window left open, and that window is still shown.
    EXPECT_EQ("#2", call.result()) << c.what;
    ASSERT_EQ(1u, call.dialogs.size()) << c.what;
    EXPECT_NE(open, call.dialogs[0].window) << c.what;
    EXPECT_TRUE(IsWindowVisible(open)) << c.what;
    // Destroyed and its messages pumped before the next case opens another.
    DestroyWindow(open);
    PumpMessages();
  }
}

// The user gives up only on a dialog that is still up once its steps are
// used up, or when a step asks for what the dialog does not have; the call
// then comes back cancelled, with the dialog and the step on record.
TEST(ScriptedUser, CancelsADialogItsStepsLeaveUp) {
  const struct {
    const char* function;
    std::string parameter;
    std::vector<std::string> steps;
    std::string result;
    std::string recorded;  // empty: nothing recorded
  } cases[] = {
      {"Movara-InfoBox1", "Saved|OK", {"press 4711"}, "#0", "the step 'press 4711' finds no control 4711"},
      {"Movara-InfoBox1", "Saved|OK", {}, "#0", "was still up after the last step (none given)"},
      {"Movara-InfoBox2", "Delete?|Yes|No", {"key tab"}, "#0", "was still up after the last step (key tab)"},
      {"Movara-InputBox2", "T|P|a\rb", {"click 22011=0"}, "#0", "'click 22011=0' needs a list box or list view"},
      {"Movara-InputBox2", "T|P|a\rb", {"space 1009=0"}, "#0", "'space 1009=0' needs a list view"},
      // Steps left over once the dialog has gone are no failure.
      {"Movara-InfoBox1", "Saved|OK", {"press 1005", "press 1005"}, "#1", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.function) + " with " + testing::PrintToString(c.steps));
    const UserCall call =
        CallWithUser(static_cast<uint32_t>(FunctionIdByName(c.function)), c.parameter, Steps(c.steps));
    EXPECT_EQ(c.result, call.outcome.result);
    // One dialog is recorded in every case, whether it was answered or cancelled.
    EXPECT_EQ(1u, call.user.dialogs.size());
    if (c.recorded.empty()) {
      EXPECT_EQ(std::vector<std::string>{}, call.user.missedSteps);
    } else {
      ASSERT_EQ(1u, call.user.missedSteps.size());
      // Only a part of the record is matched, since the full line also names the dialog and what
      // the user did.
      EXPECT_NE(std::string::npos, call.user.missedSteps[0].find(c.recorded)) << call.user.missedSteps[0];
    }
  }
}

// A dialog that ignores its close command is ended.
INT_PTR CALLBACK StubbornDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  // The title set here shows up in the record below. Cancel and WM_CLOSE are both claimed as
  // handled without ending the dialog, so the Esc key alone cannot close it.
  if (message == WM_INITDIALOG) SetWindowTextA(dialog, "Stubborn");
  if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) return TRUE;
  return message == WM_INITDIALOG || message == WM_CLOSE;
}

TEST(ScriptedUser, EndsADialogThatStaysAfterTheCloseCommand) {
  ActivateHostFrame();
  // FinishUser, unlike the checked form, leaves the missed step for this test to compare word for
  // word instead of failing.
  StartUser(Steps({"key esc"}));
  const INT_PTR ended = DialogBoxIndirectParamA(GetModuleHandleA(nullptr), Template(WS_POPUP | WS_CAPTION),
                                                HostFrame(), StubbornDialog, 0);
  const UserRecord record = FinishUser();
  // 0 is the result the user's forced end leaves, not IDCANCEL, which the dialog swallowed.
  EXPECT_EQ(0, ended);
  ASSERT_EQ(1u, record.missedSteps.size());
  EXPECT_EQ("the dialog \"Stubborn\" (#32770) was still up after the last step (key esc); the user cancelled it",
            record.missedSteps[0]);
}

TEST(ScriptedUser, AnUnansweredDialogFailsTheTest) {
  // Each call must raise a non-fatal failure whose text holds the given words. The second call
  // gives no steps at all, so its dialog is still up after the last one.
  EXPECT_NONFATAL_FAILURE(Call("Movara-InfoBox1", "Saved|OK", {"press 4711"}), "finds no control 4711");
  EXPECT_NONFATAL_FAILURE(Call("Movara-InfoBox1", "Saved|OK"), "was still up after the last step");
}

}  // namespace
