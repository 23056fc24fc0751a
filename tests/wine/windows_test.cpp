// The window functions acting on the stand-in host's frame and document
// windows. Every effect is read back from the windows themselves.
#include <windows.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "host/charset.h"
#include "hostsim/side_frames.h"
#include "tests/wine/harness.h"

namespace {

const std::string kNoResult = "(untouched)";

LONG Style(HWND window) { return GetWindowLongA(window, GWL_STYLE); }

// A document's outer rectangle in its MDI client's coordinates.
RECT PlaceOf(HWND document) {
  RECT rect;
  GetWindowRect(document, &rect);
  MapWindowPoints(nullptr, GetParent(document), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

bool SameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

// Every document opened for a case, back to front, so the last is in front.
std::vector<HWND> OpenDocuments(const std::vector<std::string>& titles) {
  CloseAllDocuments();
  std::vector<HWND> documents;
  for (const std::string& title : titles) documents.push_back(OpenDocument(title));
  PumpMessages();
  return documents;
}

// The four callbacks of one field read.
std::vector<std::string> FieldReads(int count) {
  std::vector<std::string> calls;
  for (int i = 0; i < count; ++i) {
    calls.insert(calls.end(), {"GetHandleSize(P)", "PrepareHandle(P)", "LockHandle(P)", "UnlockHandle(P)"});
  }
  return calls;
}

std::vector<std::string> Joined(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The Close item of a window's system menu, whatever identifier it carries.
struct CloseItem {
  bool found = false;
  UINT id = 0;
  UINT state = 0;
};

CloseItem CloseItemOf(HWND window) {
  HMENU menu = GetSystemMenu(window, FALSE);
  CloseItem item;
  for (int position = 0; position < GetMenuItemCount(menu); ++position) {
    const UINT id = GetMenuItemID(menu, position);
    if (id == SC_CLOSE || id == 0xFFFFFFF6u) {
      item.found = true;
      item.id = id;
      item.state = GetMenuState(menu, position, MF_BYPOSITION);
    }
  }
  return item;
}

std::vector<std::string> MenuBarItems(HWND frame) {
  std::vector<std::string> items;
  HMENU menu = GetMenu(frame);
  for (int position = 0; position < GetMenuItemCount(menu); ++position) {
    char text[64] = "";
    GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
    items.push_back(text);
  }
  return items;
}

class HostWindows : public testing::Test {
 protected:
  void SetUp() override { PutHostBack(); }
  void TearDown() override { PutHostBack(); }

  static void PutHostBack() {
    CloseAllDocuments();
    HideSideFrames();
    ResetHostFrame();
    ActivateHostFrame();
  }
};

using DocumentSearch = HostWindows;
using Placement = HostWindows;
using CloseBox = HostWindows;
using RenameWindow = HostWindows;
using MoveFM = HostWindows;
using ShowState = HostWindows;
using Decoration = HostWindows;
using AppMenu = HostWindows;
using MousePosition = HostWindows;
using Statusbar = HostWindows;

// MoveWindow shows which document a name selects: only that one moves.
TEST_F(DocumentSearch, FrontToBackCaseSensitiveWithinNinetyNineCharacters) {
  const std::string longTitle = std::string(95, 'x') + "Ende";  // "Ende" ends at character 99
  const std::string tooLong = std::string(96, 'x') + "Ende";    // ... at character 100
  const struct {
    std::vector<std::string> titles;  // back to front
    std::string name;
    int moved;  // index into titles, -1 for none
  } cases[] = {
      {{"Kunden 1", "Kunden 2"}, "Kunden", 1},
      {{"Kunden 1", "Kunden 2"}, "n 1", 0},
      {{"Kunden 1", "Kunden 2"}, "kunden", -1},
      {{"Kunden 1", "Kunden 2"}, "Kunden 3", -1},
      {{"Kunden 1", "Kunden 2"}, "", 1},
      {{"Kunden", ""}, "", -1},  // an empty front title is never acted on
      {{"", "Kunden"}, "", 1},
      {{"Kunden", longTitle}, "Ende", 1},
      {{"Kunden", tooLong}, "Ende", -1},
      {{"Kunden", tooLong}, "xxx", 1},
      {{"FMPROAPP Liste", "Kunden"}, "FMPROAPP", 0},  // an ordinary name here
      {{"Kunden"}, "FMPROAPP", -1},
  };
  for (const auto& c : cases) {
    const std::vector<HWND> documents = OpenDocuments(c.titles);
    std::vector<RECT> before;
    for (HWND document : documents) before.push_back(PlaceOf(document));
    RECT frameBefore;
    GetWindowRect(HostFrame(), &frameBefore);

    const CallResult call = Call("Movara-MoveWindow", c.name + "|5|7", {}, kNoResult);

    EXPECT_EQ(kNoResult, call.result()) << "name " << Shown(c.name);
    for (size_t i = 0; i < documents.size(); ++i) {
      const RECT after = PlaceOf(documents[i]);
      if (static_cast<int>(i) == c.moved) {
        EXPECT_EQ(5, after.left) << "name " << Shown(c.name) << ", document " << i << " at " << ShownRect(after);
        EXPECT_EQ(7, after.top) << "name " << Shown(c.name) << ", document " << i << " at " << ShownRect(after);
        EXPECT_EQ(documents[i], GetWindow(HostMdiClient(), GW_CHILD)) << "name " << Shown(c.name) << " left it behind";
      } else {
        EXPECT_TRUE(SameRect(before[i], after))
            << "name " << Shown(c.name) << ": document " << i << " moved from " << ShownRect(before[i]) << " to "
            << ShownRect(after);
      }
    }
    RECT frameAfter;
    GetWindowRect(HostFrame(), &frameAfter);
    EXPECT_TRUE(SameRect(frameBefore, frameAfter)) << "name " << Shown(c.name) << " moved the frame";
  }
}

TEST_F(Placement, MoveSizeAndCentreTheNamedDocument) {
  RECT client;
  GetWindowRect(HostMdiClient(), &client);
  const int roomWidth = client.right - client.left;
  const int roomHeight = client.bottom - client.top;
  constexpr int kAsBefore = INT_MIN;
  const struct {
    const char* function;
    std::string parameter;
    bool maximized;     // the document before the call
    SIZE start;         // its size before the call; {0, 0} as it opens
    int x, y;           // expected place in the MDI client
    int width, height;  // expected size
  } cases[] = {
      {"Movara-MoveWindow", "Rechnungen|40|30", false, {0, 0}, 40, 30, kAsBefore, kAsBefore},
      {"Movara-MoveWindow", "Rechnungen||", false, {0, 0}, 0, 0, kAsBefore, kAsBefore},
      {"Movara-MoveWindow", "Rechnungen|-20|12abc", false, {0, 0}, -20, 12, kAsBefore, kAsBefore},
      {"Movara-MoveWindow", "Rechnungen", false, {0, 0}, 0, 0, kAsBefore, kAsBefore},
      {"Movara-MoveWindow", "Rechnungen|40|30", true, {0, 0}, 40, 30, kAsBefore, kAsBefore},
      {"Movara-SizeWindow", "Rechnungen|300|200", false, {0, 0}, kAsBefore, kAsBefore, 300, 200},
      // Numbers are read from ten bytes at most: an eleventh is never read.
      {"Movara-MoveWindow", "Rechnungen|0000000040|0000000030", false, {0, 0}, 40, 30, kAsBefore, kAsBefore},
      {"Movara-MoveWindow", "Rechnungen|00000000409|00000000309", false, {0, 0}, 40, 30, kAsBefore, kAsBefore},
      {"Movara-SizeWindow", "Rechnungen|0000000300|0000000200", false, {0, 0}, kAsBefore, kAsBefore, 300, 200},
      {"Movara-SizeWindow", "Rechnungen|00000003009|00000002009", false, {0, 0}, kAsBefore, kAsBefore, 300, 200},
      // Sized while maximised, with no restore before: the restore after it
      // gives the document back the place and size it had before it was
      // maximised, so the sizing is lost.
      {"Movara-SizeWindow", "Rechnungen|300|200", true, {0, 0}, kAsBefore, kAsBefore, kAsBefore, kAsBefore},
      {"Movara-CenterWindow", "Rechnungen", false, {300, 200}, (roomWidth - 300) / 2, (roomHeight - 200) / 2, 300,
       200},
      // Larger than the room: the position goes negative.
      {"Movara-CenterWindow", "Rechnungen", false, {roomWidth + 101, roomHeight + 51}, -101 / 2, -51 / 2,
       roomWidth + 101, roomHeight + 51},
  };
  for (const auto& c : cases) {
    HWND document = OpenDocuments({"Rechnungen"})[0];
    if (c.start.cx > 0) SetWindowPos(document, nullptr, 60, 50, c.start.cx, c.start.cy, SWP_NOZORDER);
    const RECT before = PlaceOf(document);
    if (c.maximized) ShowWindow(document, SW_SHOWMAXIMIZED);
    const int x = c.x != kAsBefore ? c.x : before.left;
    const int y = c.y != kAsBefore ? c.y : before.top;
    const int width = c.width != kAsBefore ? c.width : before.right - before.left;
    const int height = c.height != kAsBefore ? c.height : before.bottom - before.top;
    const RECT expected = {x, y, x + width, y + height};

    const CallResult call = Call(c.function, c.parameter, {}, kNoResult);

    const RECT after = PlaceOf(document);
    EXPECT_TRUE(SameRect(expected, after))
        << c.function << "(" << c.parameter << "): seen " << ShownRect(after) << ", expected " << ShownRect(expected);
    EXPECT_FALSE(IsZoomed(document)) << c.function << "(" << c.parameter << ")";
    EXPECT_EQ(kNoResult, call.result()) << c.function;
    EXPECT_TRUE(IsWindowVisible(document)) << c.function;
  }
}

// Every placement brings the document to the top of the MDI client and
// makes it the active document, as a person's click on it would.
TEST_F(Placement, BringsTheDocumentToTheTopAndActivatesIt) {
  for (const char* call : {"Movara-MoveWindow|Rechnungen|40|30", "Movara-SizeWindow|Rechnungen|300|200",
                           "Movara-CenterWindow|Rechnungen"}) {
    const std::string text = call;
    const std::string function = text.substr(0, text.find('|'));
    SCOPED_TRACE(text);
    const std::vector<HWND> documents = OpenDocuments({"Rechnungen", "Kunden"});
    const auto active = [] {
      return reinterpret_cast<HWND>(SendMessageA(HostMdiClient(), WM_MDIGETACTIVE, 0, 0));
    };
    ASSERT_EQ(documents[1], GetWindow(HostMdiClient(), GW_CHILD));
    ASSERT_EQ(documents[1], active());

    Call(function, text.substr(function.size() + 1), {}, kNoResult);

    EXPECT_EQ(documents[0], GetWindow(HostMdiClient(), GW_CHILD)) << "not brought to the top";
    EXPECT_EQ(documents[0], active()) << "not activated";
  }
}

// What a window function changed about a document, as one text: its place,
// style and state, its Close item and the styles and visibility of its
// children (the scroll bars and the size box).
std::string DocumentState(HWND document) {
  const CloseItem close = CloseItemOf(document);
  std::string state = ShownRect(PlaceOf(document)) + " style " + std::to_string(Style(document)) +
                      (IsWindowVisible(document) ? "" : " hidden") + (IsIconic(document) ? " minimised" : "") +
                      (IsZoomed(document) ? " maximised" : "") + " close " + std::to_string(close.id) + "/" +
                      std::to_string(close.state);
  for (HWND child = GetWindow(document, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    state += ", child " + std::to_string(Style(child));
  }
  return state;
}

// Window names are read from fifty bytes at most. Two documents: the one
// behind titled with fifty bytes, the front one with their first
// forty-nine and another byte. A name of those fifty bytes finds the one
// behind (read from fewer, it would find the front one); with a fifty-first
// byte after them it still does (read whole, it would find none).
TEST_F(Placement, WindowNamesAreReadFromFiftyBytes) {
  const std::string fifty = "Kundenliste nach Postleitzahl, Ort und Strasse 126";
  ASSERT_EQ(50u, fifty.size());
  const std::string front = fifty.substr(0, 49) + "X";
  const char* const functions[][2] = {
      {"Movara-MoveWindow", "|5|7"},     {"Movara-SizeWindow", "|300|200"},   {"Movara-CenterWindow", ""},
      {"Movara-CloseBox", ""},           {"Movara-MinimizeWindow", "|0"},     {"Movara-MaximizeWindow", "|0"},
      {"Movara-RemoveTitleBar", "|0"},   {"Movara-RemoveScrollBar", "|1"},    {"Movara-RemoveResize", "|0"},
  };
  for (const auto& function : functions) {
    for (const std::string& name : {fifty, fifty + "Y"}) {
      SCOPED_TRACE(std::string(function[0]) + " with a name of " + std::to_string(name.size()) + " bytes");
      // Only the documents change, and they are opened anew for each call.
      const std::vector<HWND> documents = OpenDocuments({fifty, front});
      SetWindowPos(documents[0], nullptr, 30, 20, 320, 240, SWP_NOZORDER | SWP_NOACTIVATE);
      PumpMessages();
      const std::string behind = DocumentState(documents[0]);
      const std::string ahead = DocumentState(documents[1]);

      Call(function[0], name + function[1], {}, kNoResult);

      EXPECT_NE(behind, DocumentState(documents[0])) << "the fifty-byte title was not acted on";
      EXPECT_EQ(ahead, DocumentState(documents[1])) << "the front document was acted on";
    }
  }
  CloseAllDocuments();
  ResetHostFrame();
}

TEST_F(CloseBox, TwoCallsGreyAndGiveBackTheCloseItem) {
  HWND document = OpenDocuments({"Kunden"})[0];
  const CloseItem original = CloseItemOf(document);
  ASSERT_TRUE(original.found);
  ASSERT_EQ(static_cast<UINT>(SC_CLOSE), original.id);
  ASSERT_EQ(0u, original.state & MF_GRAYED);

  CallResult call = Call("Movara-CloseBox", "Kunden");
  EXPECT_EQ("0", call.result());
  CloseItem item = CloseItemOf(document);
  EXPECT_EQ(0xFFFFFFF6u, item.id) << std::hex << "seen id 0x" << item.id;
  EXPECT_EQ(static_cast<UINT>(MF_GRAYED), item.state & MF_GRAYED) << std::hex << "state 0x" << item.state;
  // With the item greyed, the host cannot close the window by its close box.
  EXPECT_EQ(static_cast<UINT>(-1), GetMenuState(GetSystemMenu(document, FALSE), SC_CLOSE, MF_BYCOMMAND));

  call = Call("Movara-CloseBox", "Kunden");
  EXPECT_EQ("1", call.result());
  item = CloseItemOf(document);
  EXPECT_EQ(original.id, item.id) << std::hex << "seen id 0x" << item.id;
  EXPECT_EQ(original.state, item.state) << std::hex << "state 0x" << item.state;
}

TEST_F(CloseBox, AnswersTheIdentifierItFoundNotTheNewState) {
  // Greyed by someone else under SC_CLOSE: enabled again, still "0".
  HWND document = OpenDocuments({"Kunden"})[0];
  EnableMenuItem(GetSystemMenu(document, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED | MF_DISABLED);
  EXPECT_EQ("0", Call("Movara-CloseBox", "Kunden").result());
  const CloseItem item = CloseItemOf(document);
  EXPECT_EQ(static_cast<UINT>(SC_CLOSE), item.id) << std::hex << "seen id 0x" << item.id;
  EXPECT_EQ(0u, item.state & MF_GRAYED) << std::hex << "state 0x" << item.state;
}

// A document whose system menu has no Close item under either identifier
// (taken out, or carrying an identifier of its own): "<<ERROR>>", and the
// menu stays as it was.
TEST_F(CloseBox, NoCloseItemUnderEitherIdentifierIsAnError) {
  constexpr UINT kOtherId = 0x1234;
  for (bool removed : {true, false}) {
    SCOPED_TRACE(removed ? "item removed" : "item under another identifier");
    HWND document = OpenDocuments({"Kunden"})[0];
    HMENU menu = GetSystemMenu(document, FALSE);
    if (removed) {
      ASSERT_TRUE(DeleteMenu(menu, SC_CLOSE, MF_BYCOMMAND));
    } else {
      ASSERT_TRUE(ModifyMenuA(menu, SC_CLOSE, MF_BYCOMMAND | MF_STRING, kOtherId, "Schlie\xDF" "en"));
    }
    const int items = GetMenuItemCount(menu);

    const CallResult call = Call("Movara-CloseBox", "Kunden", {}, kNoResult);

    EXPECT_EQ("<<ERROR>>", call.result());
    EXPECT_EQ((Joined({{"LockHandle(P)"}, FieldReads(1), {"SetHandleSize(R,9)", "MemError", "UnlockHandle(P)"}})),
              call.callbacks);
    EXPECT_FALSE(CloseItemOf(document).found);
    EXPECT_EQ(items, GetMenuItemCount(menu));
    if (!removed) {
      EXPECT_EQ(0u, GetMenuState(menu, kOtherId, MF_BYCOMMAND) & MF_GRAYED);
    }
  }
}

TEST_F(CloseBox, NoTargetLeavesResultAndMenusAlone) {
  const struct {
    std::vector<std::string> titles;
    std::string name;
  } cases[] = {{{"Kunden"}, "Lieferanten"}, {{"Kunden"}, "FMPROAPP"}, {{}, ""}, {{"Kunden", ""}, ""}};
  for (const auto& c : cases) {
    const std::vector<HWND> documents = OpenDocuments(c.titles);
    const CallResult call = Call("Movara-CloseBox", c.name, {}, kNoResult);
    EXPECT_EQ(kNoResult, call.result()) << "name " << Shown(c.name);
    EXPECT_EQ((Joined({{"LockHandle(P)"}, FieldReads(1), {"UnlockHandle(P)"}})), call.callbacks);
    for (HWND document : documents) {
      EXPECT_EQ(static_cast<UINT>(SC_CLOSE), CloseItemOf(document).id) << "name " << Shown(c.name);
    }
  }
}

TEST_F(RenameWindow, TitleBytesGoThroughTheFieldConversion) {
  HWND document = OpenDocuments({"Kunden"})[0];
  std::string high;
  for (int byte = 0x80; byte <= 0xFF; ++byte) high += static_cast<char>(byte);

  const CallResult call = Call("Movara-RenameWindow", "Kunden|" + high);

  EXPECT_EQ("<<OK>>", call.result());
  const std::string title = WindowText(document);
  ASSERT_EQ(128u, title.size()) << Shown(title);
  for (int i = 0; i < 128; ++i) {
    EXPECT_EQ(kMacRomanToAnsi[i], static_cast<unsigned char>(title[i]))
        << std::hex << "Mac Roman byte 0x" << 0x80 + i << " became 0x" << (static_cast<unsigned char>(title[i]) + 0);
  }
  EXPECT_EQ((Joined({{"LockHandle(P)", "GetHandleSize(P)"}, FieldReads(2),
                     {"SetHandleSize(R,6)", "MemError", "UnlockHandle(P)"}})),
            call.callbacks);
}

TEST_F(RenameWindow, FallsBackToBackmostDocumentAndRefusesOddSizes) {
  const struct {
    std::vector<std::string> titles;  // back to front
    std::string parameter;
    std::string result;
    int renamed;  // index, -1 for none
  } cases[] = {
      {{"Kunden", "Rechnungen"}, "Rechnungen|Neu", "<<OK>>", 1},
      {{"Kunden", "Rechnungen"}, "Lieferanten|Neu", "<<OK>>", 0},
      {{"Kunden", "Rechnungen"}, "FMPROAPP|Neu", "<<OK>>", 0},
      {{"Kunden", ""}, "|Neu", "<<OK>>", 1},  // the untitled front window is found here
      {{"Kunden", "Rechnungen"}, "Rechnungen", "<<OK>>", 1},  // an empty field 2 clears the title
      {{}, "Kunden|Neu", "<<OK>>", -1},
      {{"Kunden"}, "", "<<ERROR>>", -1},
      {{"Kunden"}, "Kunden|" + std::string(31992, 'x'), "<<OK>>", 0},  // 31999 bytes
      {{"Kunden"}, "Kunden|" + std::string(31993, 'x'), "<<ERROR>>", -1},
  };
  for (const auto& c : cases) {
    const std::vector<HWND> documents = OpenDocuments(c.titles);
    const CallResult call = Call("Movara-RenameWindow", c.parameter);
    const std::string shortParameter = c.parameter.substr(0, 40);
    EXPECT_EQ(c.result, call.result()) << "parameter " << Shown(shortParameter);
    for (size_t i = 0; i < documents.size(); ++i) {
      const bool renamed = static_cast<int>(i) == c.renamed;
      std::string expected = renamed ? c.parameter.substr(c.parameter.find('|') + 1) : c.titles[i];
      if (renamed && c.parameter.find('|') == std::string::npos) expected.clear();
      if (expected.size() > 255) expected.resize(255);
      EXPECT_EQ(expected, WindowText(documents[i])) << "parameter " << Shown(shortParameter) << ", document " << i;
    }
  }
}

TEST_F(MoveFM, MovesOnlyWithAFourthFieldAndAnswersTheRectangle) {
  const struct {
    std::string parameter;
    bool moves;
  } cases[] = {
      {"", false}, {"10|20|640", false}, {"10|20|640|", false}, {"10|20|640|480", true}, {"|||300", true},
      {"0000000010|00000000209|0000000640|00000004809", true},  // ten bytes of each number read
  };
  for (const auto& c : cases) {
    ResetHostFrame();
    RECT before;
    GetWindowRect(HostFrame(), &before);
    const CallResult call = Call("Movara-MoveFM", c.parameter);
    RECT after;
    GetWindowRect(HostFrame(), &after);
    if (c.moves) {
      const int x = atoi(c.parameter.c_str());
      EXPECT_EQ(x, after.left) << c.parameter;
    } else {
      EXPECT_TRUE(SameRect(before, after)) << Shown(c.parameter) << " moved the frame to " << ShownRect(after);
    }
    char expected[64];
    std::snprintf(expected, sizeof expected, "%ld|%ld|%ld|%ld", static_cast<long>(after.left),
                  static_cast<long>(after.top), static_cast<long>(after.right - after.left),
                  static_cast<long>(after.bottom - after.top));
    EXPECT_EQ(expected, call.result()) << "parameter " << Shown(c.parameter);
    EXPECT_TRUE(IsWindowVisible(HostFrame()));
  }
  RECT moved;
  for (const char* parameter : {"10|20|640|480", "0000000010|00000000209|0000000640|00000004809"}) {
    ResetHostFrame();
    Call("Movara-MoveFM", parameter);
    GetWindowRect(HostFrame(), &moved);
    EXPECT_TRUE(SameRect(RECT{10, 20, 650, 500}, moved)) << parameter << ": " << ShownRect(moved);
  }
}

enum class Shape { kNormal, kMinimized, kMaximized };

Shape ShapeOf(HWND window) {
  return IsIconic(window) ? Shape::kMinimized : IsZoomed(window) ? Shape::kMaximized : Shape::kNormal;
}

TEST_F(ShowState, MinimizeAndMaximizeByNameOrKeyword) {
  const struct {
    const char* function;
    std::string parameter;
    std::string result;
    Shape frame, document;  // after the call
  } cases[] = {
      {"Movara-MinimizeWindow", "FMPROAPP", "0", Shape::kMinimized, Shape::kNormal},
      {"Movara-MinimizeWindow", "FMPROAPP|1", "1", Shape::kNormal, Shape::kNormal},
      {"Movara-MinimizeWindow", "Kunden|0", "0", Shape::kNormal, Shape::kMinimized},
      {"Movara-MinimizeWindow", "Kunden|-3", "0", Shape::kNormal, Shape::kMinimized},
      {"Movara-MinimizeWindow", "Lieferanten|0", "0", Shape::kNormal, Shape::kNormal},
      {"Movara-MinimizeWindow", "Lieferanten|1", "1", Shape::kNormal, Shape::kNormal},
      {"Movara-MinimizeWindow", "fmproapp|0", "0", Shape::kNormal, Shape::kNormal},
      {"Movara-MinimizeWindow", "FMPROAPP |0", "0", Shape::kNormal, Shape::kNormal},
      {"Movara-MaximizeWindow", "FMPROAPP|0", "0", Shape::kMaximized, Shape::kNormal},
      {"Movara-MaximizeWindow", "FMPROAPP|1", "1", Shape::kNormal, Shape::kNormal},
      {"Movara-MaximizeWindow", "Kunden|0", "0", Shape::kNormal, Shape::kMaximized},
      {"Movara-MaximizeWindow", "Kunden|ja", "0", Shape::kNormal, Shape::kMaximized},
      {"Movara-MaximizeWindow", "Lieferanten", "0", Shape::kNormal, Shape::kNormal},
  };
  for (const auto& c : cases) {
    CloseAllDocuments();
    ResetHostFrame();
    HWND document = OpenDocuments({"Kunden"})[0];
    const CallResult call = Call(c.function, c.parameter);
    EXPECT_EQ(c.result, call.result()) << c.function << "(" << c.parameter << ")";
    EXPECT_EQ(c.frame, ShapeOf(HostFrame())) << c.function << "(" << c.parameter << ") frame";
    EXPECT_EQ(c.document, ShapeOf(document)) << c.function << "(" << c.parameter << ") document";
    EXPECT_TRUE(IsWindowVisible(HostFrame()));
  }
}

// Switch 1 is MaximizeWindow's restore and MinimizeWindow's plain show;
// from a normal window neither changes anything, so each starts here from
// a window that is minimised, maximised or hidden. A show keeps the state
// the window is in; a restore ends both.
TEST_F(ShowState, SwitchOneFromMinimisedMaximisedOrHidden) {
  enum class Start { kMinimized, kMaximized, kHidden };
  const struct {
    const char* function;
    std::string parameter;  // the frame by keyword, else the document
    Start start;
    std::string result;
    Shape after;
  } cases[] = {
      {"Movara-MaximizeWindow", "Kunden|1", Start::kMaximized, "1", Shape::kNormal},
      {"Movara-MaximizeWindow", "Kunden|1", Start::kMinimized, "1", Shape::kNormal},
      {"Movara-MaximizeWindow", "FMPROAPP|1", Start::kMaximized, "1", Shape::kNormal},
      {"Movara-MaximizeWindow", "FMPROAPP|1", Start::kMinimized, "1", Shape::kNormal},
      {"Movara-MaximizeWindow", "Kunden|0", Start::kMinimized, "0", Shape::kMaximized},
      {"Movara-MinimizeWindow", "Kunden|1", Start::kMinimized, "1", Shape::kMinimized},
      {"Movara-MinimizeWindow", "Kunden|1", Start::kMaximized, "1", Shape::kMaximized},
      {"Movara-MinimizeWindow", "Kunden|1", Start::kHidden, "1", Shape::kNormal},
      {"Movara-MinimizeWindow", "FMPROAPP|1", Start::kMinimized, "1", Shape::kMinimized},
      {"Movara-MinimizeWindow", "FMPROAPP|1", Start::kMaximized, "1", Shape::kMaximized},
      {"Movara-MinimizeWindow", "Kunden|0", Start::kMaximized, "0", Shape::kMinimized},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.function) + "(" + c.parameter + ")");
    CloseAllDocuments();
    ResetHostFrame();
    HWND document = OpenDocuments({"Kunden"})[0];
    HWND target = c.parameter.compare(0, 8, "FMPROAPP") == 0 ? HostFrame() : document;
    ShowWindow(target, c.start == Start::kMinimized   ? SW_MINIMIZE
                       : c.start == Start::kMaximized ? SW_SHOWMAXIMIZED
                                                      : SW_HIDE);
    PumpMessages();
    ASSERT_EQ(c.start == Start::kHidden, !IsWindowVisible(target));

    const CallResult call = Call(c.function, c.parameter);

    EXPECT_EQ(c.result, call.result());
    EXPECT_EQ(c.after, ShapeOf(target));
    EXPECT_TRUE(IsWindowVisible(target));
  }
  CloseAllDocuments();
  ResetHostFrame();
}

// The keyword means the host's frame, whatever its class, but for
// MaximizeWindow the thread's window of the host's frame class, whichever
// frame is active.
TEST_F(ShowState, KeywordInAFrameOfAnotherClass) {
  HWND other = ShowSideFrame(SideFrame::kOtherClass);
  EXPECT_EQ("0", CallWithActiveWindow(other, "Movara-MaximizeWindow", "FMPROAPP|0").result());
  EXPECT_EQ(Shape::kMaximized, ShapeOf(HostFrame()));
  EXPECT_EQ(Shape::kNormal, ShapeOf(other));
  ResetHostFrame();

  other = ShowSideFrame(SideFrame::kOtherClass);
  EXPECT_EQ("0", CallWithActiveWindow(other, "Movara-MinimizeWindow", "FMPROAPP|0").result());
  EXPECT_EQ(Shape::kMinimized, ShapeOf(other));
  EXPECT_EQ(Shape::kNormal, ShapeOf(HostFrame()));

  other = ShowSideFrame(SideFrame::kOtherClass);
  EXPECT_EQ("0", CallWithActiveWindow(other, "Movara-RemoveTitleBar", "FMPROAPP|0").result());
  EXPECT_EQ(0, Style(other) & WS_DLGFRAME);
  EXPECT_EQ(WS_CAPTION, Style(HostFrame()) & WS_CAPTION);
}

// The caption's height, from the non-client area around the client area.
int NonClientHeight(HWND window) {
  RECT outer, inner;
  GetWindowRect(window, &outer);
  GetClientRect(window, &inner);
  return (outer.bottom - outer.top) - inner.bottom;
}

TEST_F(Decoration, TitleBarOffAndOnByKeywordOrName) {
  HWND document = OpenDocuments({"Kunden"})[0];
  for (HWND window : {HostFrame(), document}) {
    const std::string name = window == HostFrame() ? "FMPROAPP" : "Kunden";
    const LONG style = Style(window);
    const int nonClient = NonClientHeight(window);

    EXPECT_EQ("0", Call("Movara-RemoveTitleBar", name + "|0").result()) << name;
    EXPECT_EQ(style & ~WS_DLGFRAME, Style(window)) << std::hex << name << ": style 0x" << Style(window);
    EXPECT_EQ(WS_BORDER | WS_THICKFRAME, Style(window) & (WS_CAPTION | WS_THICKFRAME)) << std::hex << name;
    EXPECT_TRUE(IsWindowVisible(window)) << name;
    EXPECT_GE(nonClient - NonClientHeight(window), GetSystemMetrics(SM_CYCAPTION) - 1)
        << name << ": the caption still takes " << NonClientHeight(window) << " of " << nonClient << " pixels";

    EXPECT_EQ("1", Call("Movara-RemoveTitleBar", name + "|1").result()) << name;
    EXPECT_EQ(WS_CAPTION | WS_THICKFRAME, Style(window) & (WS_CAPTION | WS_THICKFRAME)) << std::hex << name;
    EXPECT_EQ(nonClient, NonClientHeight(window)) << name;
  }
}

TEST_F(Decoration, TitleBarAnswersWithoutActing) {
  HWND document = OpenDocuments({"Kunden", ""})[1];
  const LONG style = Style(document);
  const struct {
    std::string parameter;
    std::string result;
  } cases[] = {{"Lieferanten|0", "0"}, {"Lieferanten|1", "1"}, {"|0", "0"}, {"fmproapp|0", "0"}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.result, Call("Movara-RemoveTitleBar", c.parameter).result()) << c.parameter;
    EXPECT_EQ(style, Style(document)) << c.parameter;
    EXPECT_EQ(WS_CAPTION, Style(HostFrame()) & WS_CAPTION) << c.parameter;
  }
}

TEST_F(Decoration, ScrollBarStylesOfTheFirstChild) {
  HWND document = OpenDocuments({"Kunden"})[0];
  const struct {
    std::string name;
    HWND child;
  } targets[] = {{"FMPROAPP", HostMdiClient()}, {"Kunden", DocumentHScroll(document)}};
  for (const auto& t : targets) {
    const LONG style = Style(t.child);
    EXPECT_EQ("0", Call("Movara-RemoveScrollBar", t.name + "|0").result()) << t.name;
    EXPECT_EQ(style & ~(WS_HSCROLL | WS_VSCROLL), Style(t.child)) << std::hex << t.name << " 0x" << Style(t.child);
    EXPECT_EQ("1", Call("Movara-RemoveScrollBar", t.name + "|1").result()) << t.name;
    EXPECT_EQ(style | WS_HSCROLL | WS_VSCROLL, Style(t.child)) << std::hex << t.name << " 0x" << Style(t.child);
  }
}

TEST_F(Decoration, ResizeBorderAndTheThirdChild) {
  HWND document = OpenDocuments({"Kunden"})[0];
  HWND sizeBox = GetWindow(DocumentVScroll(document), GW_HWNDNEXT);
  ASSERT_NE(nullptr, sizeBox);
  ASSERT_TRUE(IsWindowVisible(sizeBox));

  EXPECT_EQ("0", Call("Movara-RemoveResize", "Kunden|0").result());
  EXPECT_EQ(0, Style(document) & WS_THICKFRAME);
  EXPECT_FALSE(IsWindowVisible(sizeBox));
  EXPECT_TRUE(IsWindowVisible(DocumentHScroll(document)) && IsWindowVisible(DocumentVScroll(document)));
  EXPECT_EQ("1", Call("Movara-RemoveResize", "Kunden|1").result());
  EXPECT_EQ(WS_THICKFRAME, Style(document) & WS_THICKFRAME);
  EXPECT_TRUE(IsWindowVisible(sizeBox));

  // The frame has two children only: the border alone changes.
  EXPECT_EQ("0", Call("Movara-RemoveResize", "FMPROAPP|0").result());
  EXPECT_EQ(0, Style(HostFrame()) & WS_THICKFRAME);
  EXPECT_TRUE(IsWindowVisible(HostMdiClient()) && IsWindowVisible(HostStatusBar()));
  EXPECT_EQ("1", Call("Movara-RemoveResize", "FMPROAPP|1").result());
  EXPECT_EQ(WS_THICKFRAME, Style(HostFrame()) & WS_THICKFRAME);
}

TEST_F(AppMenu, RemovesTitledPullDownsWhateverTheSwitch) {
  HMENU bar = GetMenu(HostFrame());
  // An untitled pull-down stays too.
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "");
  const std::vector<std::string> before = MenuBarItems(HostFrame());
  ASSERT_EQ((std::vector<std::string>{"&Datei", "&Bearbeiten", "&Fenster", "&Hilfe", ""}), before);

  EXPECT_EQ("1", Call("Movara-RemoveAppMenu", "egal|1").result());
  EXPECT_EQ((std::vector<std::string>{"&Hilfe", ""}), MenuBarItems(HostFrame()));
  EXPECT_EQ(nullptr, GetSubMenu(GetMenu(HostFrame()), 0));

  // Nothing left to remove.
  EXPECT_EQ("0", Call("Movara-RemoveAppMenu", "").result());
  EXPECT_EQ((std::vector<std::string>{"&Hilfe", ""}), MenuBarItems(HostFrame()));
}

// Puts the pointer on a point given in a window's client coordinates.
void PointerAt(HWND window, int x, int y) {
  POINT point = {x, y};
  ClientToScreen(window, &point);
  SetCursorPos(point.x, point.y);
  POINT seen;
  GetCursorPos(&seen);
  ASSERT_TRUE(seen.x == point.x && seen.y == point.y)
      << "the pointer went to " << seen.x << "," << seen.y << " instead of " << point.x << "," << point.y;
}

TEST_F(MousePosition, PointerInClientCoordinatesAndScrollPositions) {
  const struct {
    int scrollMax, h, v;
    bool bars;
    int x, y;  // the pointer in the document's client area
    std::string expected;
  } cases[] = {
      {100, 7, 42, true, 10, 20, "10|20|7|42"},
      {70000, 40000, 65535, true, -5, 3, "-5|3|40000|65535"},  // left of the client area
      {100000, 70000, 65536, true, 0, -1, "0|-1|4464|0"},     // positions cut to 16 bits
      {100, 7, 42, false, 1, 2, "1|2|0|0"},
  };
  for (const auto& c : cases) {
    CloseAllDocuments();
    OpenDocument("Andere", 100, 1, 1);
    HWND document = OpenDocument("Kunden", c.scrollMax, c.h, c.v);
    if (!c.bars) {
      DestroyWindow(DocumentHScroll(document));
      DestroyWindow(DocumentVScroll(document));
    }
    PumpMessages();
    PointerAt(document, c.x, c.y);
    const CallResult call = Call("Movara-GetMousePosition", "Kunden");
    EXPECT_EQ(c.expected, call.result()) << "pointer " << c.x << "," << c.y;
  }
  EXPECT_EQ((Joined({{"LockHandle(P)", "GetHandleSize(P)"}, FieldReads(1),
                     {"SetHandleSize(R,7)", "MemError", "UnlockHandle(P)"}})),
            Call("Movara-GetMousePosition", "Kunden").callbacks);
}

// A sibling after the horizontal bar that is no scroll bar (here a default
// push button, whose style's low word is 1 like a vertical bar's) has no
// position to give: the vertical position stays 0 rather than repeating the
// horizontal one.
TEST_F(MousePosition, ReadsOnlySiblingsThatAreScrollBars) {
  CloseAllDocuments();
  HWND document = OpenDocument("Kunden", 70000, 40000, 300);
  DestroyWindow(DocumentVScroll(document));
  DestroyWindow(GetWindow(DocumentHScroll(document), GW_HWNDNEXT));  // the size box
  CreateWindowExA(0, "Button", "OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 10, 10, 60, 24, document, nullptr,
                  GetModuleHandleA(nullptr), nullptr);
  PumpMessages();
  PointerAt(document, 2, 3);
  EXPECT_EQ("2|3|40000|0", Call("Movara-GetMousePosition", "Kunden").result());
}

TEST_F(MousePosition, UnmatchedNameReadsTheBackmostDocument) {
  CloseAllDocuments();
  HWND back = OpenDocument("Kunden", 100, 11, 12);
  OpenDocument("Rechnungen", 100, 21, 22);
  PointerAt(back, 4, 6);
  EXPECT_EQ("4|6|11|12", Call("Movara-GetMousePosition", "Lieferanten").result());
}

// Without a document the point stays in screen coordinates.
TEST_F(MousePosition, ParameterOfOneTo31999Bytes) {
  OpenDocuments({});
  SetCursorPos(123, 234);
  EXPECT_EQ("<<ERROR>>", Call("Movara-GetMousePosition", "").result());
  EXPECT_EQ("<<ERROR>>", Call("Movara-GetMousePosition", std::string(32000, 'x')).result());
  EXPECT_EQ("123|234|0|0", Call("Movara-GetMousePosition", std::string(31999, 'x')).result());
}

TEST_F(Statusbar, HidesTheStatusBarAndSizesTheFrame) {
  HWND frame = HostFrame();
  RECT rect;
  GetWindowRect(frame, &rect);
  POINT corner = {rect.right, rect.bottom};
  ScreenToClient(frame, &corner);
  const int width = corner.x + GetSystemMetrics(SM_CYFRAME);
  const int height = corner.y + 2 * GetSystemMetrics(SM_CYCAPTION) - 2;

  const CallResult call = Call("Movara-RemoveStatusbar", "egal");

  EXPECT_EQ("0", call.result());
  EXPECT_FALSE(IsWindowVisible(HostStatusBar()));
  RECT after;
  GetWindowRect(frame, &after);
  EXPECT_EQ(rect.left, after.left);
  EXPECT_EQ(rect.top, after.top);
  EXPECT_EQ(width, after.right - after.left);
  EXPECT_EQ(height, after.bottom - after.top);
  // The host gives the freed room to its MDI client.
  RECT client, inner;
  GetClientRect(frame, &client);
  GetWindowRect(HostMdiClient(), &inner);
  EXPECT_EQ(client.bottom, inner.bottom - inner.top);
  EXPECT_EQ((Joined({{"LockHandle(P)"}, FieldReads(1), {"SetHandleSize(R,1)", "MemError", "UnlockHandle(P)"}})),
            call.callbacks);
}

// The scenes where a window function finds nothing to act on. (Where the
// host has no frame at all, see CallBeforeHostFrame below.)
enum class Scene {
  kFrameWithOnlyClient,   // a frame active with an MDI client only: no documents, no status bar
  kFrameWithToolBar,      // a frame active with an MDI client and a tool bar, no status bar
  kNoDocuments,           // the host's frame active, no document open
  kOtherDocument,         // the host's frame active, the one document "Kunden" (parameters name another)
};

const char* SceneName(Scene scene) {
  switch (scene) {
    case Scene::kFrameWithOnlyClient: return "a frame with only an MDI client";
    case Scene::kFrameWithToolBar: return "a frame with a tool bar, no status bar";
    case Scene::kNoDocuments: return "no documents";
    case Scene::kOtherDocument: return "only another document";
  }
  return "?";
}

// Sets the scene up; answers the window to be active during the call.
HWND SetUpScene(Scene scene) {
  OpenDocuments(scene == Scene::kNoDocuments ? std::vector<std::string>{} : std::vector<std::string>{"Kunden"});
  SetCursorPos(123, 234);
  switch (scene) {
    case Scene::kFrameWithOnlyClient: return ShowSideFrame(SideFrame::kClientOnly);
    case Scene::kFrameWithToolBar: return ShowSideFrame(SideFrame::kClientAndToolBar);
    case Scene::kNoDocuments:
    case Scene::kOtherDocument: return HostFrame();
  }
  return HostFrame();
}

// Every function answers in every scene without touching a window, so a
// new function is a row here.
// The host's frame and the scene's frame with everything in them.
std::vector<std::string> LooksOfAll(HWND sceneFrame) {
  return WindowLooks({HostFrame(), sceneFrame != HostFrame() ? sceneFrame : nullptr});
}

TEST_F(HostWindows, WithNothingToActOnAnswersAndChangesNothing) {
  const struct {
    const char* function;
    std::string parameter;
    Scene scene;
    std::string result;  // kNoResult: the result handle untouched
  } cases[] = {
      {"Movara-MoveWindow", "Lieferanten|3|4", Scene::kOtherDocument, kNoResult},
      {"Movara-MoveWindow", "|3|4", Scene::kNoDocuments, kNoResult},
      {"Movara-SizeWindow", "Lieferanten|3|4", Scene::kOtherDocument, kNoResult},
      {"Movara-CenterWindow", "Lieferanten|3|4", Scene::kOtherDocument, kNoResult},
      {"Movara-CloseBox", "Kunden", Scene::kNoDocuments, kNoResult},
      {"Movara-RenameWindow", "Kunden|Neu", Scene::kFrameWithOnlyClient, "<<OK>>"},
      {"Movara-MinimizeWindow", "Kunden|1", Scene::kNoDocuments, "<<ERROR>>"},
      {"Movara-MaximizeWindow", "Kunden|1", Scene::kNoDocuments, "<<ERROR>>"},
      {"Movara-RemoveTitleBar", "|0", Scene::kNoDocuments, "<<ERROR>>"},
      // These two always answer their switch.
      {"Movara-RemoveScrollBar", "Lieferanten|0", Scene::kOtherDocument, "0"},
      {"Movara-RemoveResize", "Lieferanten|0", Scene::kOtherDocument, "0"},
      // Without a document the pointer stays in screen coordinates.
      {"Movara-GetMousePosition", "Kunden", Scene::kNoDocuments, "123|234|0|0"},
      {"Movara-RemoveStatusbar", "", Scene::kFrameWithOnlyClient, "<<ERROR>>"},
      {"Movara-RemoveStatusbar", "", Scene::kFrameWithToolBar, "0"},  // a second child, but no status bar
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.function) + "(" + c.parameter + ") with " + SceneName(c.scene));
    HWND active = SetUpScene(c.scene);
    const std::vector<std::string> before = LooksOfAll(active);

    const CallResult call = CallWithActiveWindow(active, c.function, c.parameter, {}, kNoResult);

    EXPECT_EQ(c.result, call.result());
    const std::vector<std::string> after = LooksOfAll(active);
    ASSERT_EQ(before.size(), after.size()) << "windows came or went";
    for (size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(before[i], after[i]) << "window " << i;
    }
    HideSideFrames();
  }
}

// Lock, field reads, result, unlock: for a function of each kind.
TEST_F(HostWindows, ParameterHandleLockedAroundTheWholeWork) {
  OpenDocuments({"Kunden"});
  const auto lockedWithResult = [](int fields, int resultLength) {
    return Joined({{"LockHandle(P)"}, FieldReads(fields),
                   {"SetHandleSize(R," + std::to_string(resultLength) + ")", "MemError", "UnlockHandle(P)"}});
  };
  EXPECT_EQ(FieldReads(3), Call("Movara-SizeWindow", "Kunden|300|200").callbacks);
  EXPECT_EQ(lockedWithResult(1, 1), Call("Movara-CloseBox", "Kunden").callbacks);
  EXPECT_EQ(lockedWithResult(4, 11), Call("Movara-MoveFM", "1|2|640|480").callbacks);
  EXPECT_EQ(lockedWithResult(2, 1), Call("Movara-MaximizeWindow", "Kunden|1").callbacks);
  EXPECT_EQ(lockedWithResult(2, 1), Call("Movara-RemoveTitleBar", "Kunden|1").callbacks);
  EXPECT_EQ(lockedWithResult(2, 1), Call("Movara-RemoveAppMenu", "|1").callbacks);
}

// A host without any frame window on its thread: the calls are made before
// the suite's frame exists (tests/wine/main.cpp calls CallBeforeHostFrame
// first), since the frame is never torn down. With nothing active, or only a
// window of the host's that is no frame, or a frame of another class, the
// window functions find nothing, answer as documented and change nothing,
// and a dialog shows without an owner.
enum class FramelessScene { kNothingActive, kWindowWithoutClient, kFrameOfOtherClass };

struct FramelessRow {
  const char* function;
  std::string parameter;
  FramelessScene scene;
  std::string result;  // kNoResult: the result handle untouched
  std::vector<std::string> steps;
};

// What a call left behind, for the test below.
struct FramelessOutcome {
  std::string seen;
  std::vector<std::string> changed;
  std::vector<DialogSnapshot> dialogs;
  std::vector<std::string> missedSteps;
};

const FramelessRow kFramelessRows[] = {
    {"Movara-MoveWindow", "|3|4", FramelessScene::kNothingActive, kNoResult, {}},
    {"Movara-SizeWindow", "|3|4", FramelessScene::kWindowWithoutClient, kNoResult, {}},
    {"Movara-CenterWindow", "", FramelessScene::kNothingActive, kNoResult, {}},
    {"Movara-CloseBox", "", FramelessScene::kWindowWithoutClient, kNoResult, {}},
    {"Movara-RenameWindow", "Kunden|Neu", FramelessScene::kNothingActive, "<<OK>>", {}},
    {"Movara-MoveFM", "10|20|640|480", FramelessScene::kNothingActive, "0|0|0|0", {}},
    {"Movara-MoveFM", "10|20|640|480", FramelessScene::kWindowWithoutClient, "0|0|0|0", {}},
    {"Movara-MinimizeWindow", "FMPROAPP|0", FramelessScene::kNothingActive, "<<ERROR>>", {}},
    {"Movara-MinimizeWindow", "|0", FramelessScene::kWindowWithoutClient, "<<ERROR>>", {}},
    {"Movara-MaximizeWindow", "Kunden|1", FramelessScene::kNothingActive, "<<ERROR>>", {}},
    // A frame, but not of the host's class: MaximizeWindow's keyword asks for that class.
    {"Movara-MaximizeWindow", "FMPROAPP|0", FramelessScene::kFrameOfOtherClass, "<<ERROR>>", {}},
    {"Movara-RemoveTitleBar", "FMPROAPP|0", FramelessScene::kWindowWithoutClient, "<<ERROR>>", {}},
    // These three always answer their switch.
    {"Movara-RemoveScrollBar", "FMPROAPP|1", FramelessScene::kNothingActive, "1", {}},
    {"Movara-RemoveResize", "|7", FramelessScene::kWindowWithoutClient, "1", {}},
    {"Movara-RemoveAppMenu", "|0", FramelessScene::kNothingActive, "0", {}},
    // Without a document the pointer stays in screen coordinates.
    {"Movara-GetMousePosition", "Kunden", FramelessScene::kWindowWithoutClient, "123|234|0|0", {}},
    {"Movara-RemoveStatusbar", "", FramelessScene::kNothingActive, "<<ERROR>>", {}},
    // The suite's first progress command: no window was ever opened.
    {"Movara-Progress", "STOPPED", FramelessScene::kNothingActive, "0", {}},
    {"Movara-InputBox", "Name?|Anmeldung|OK|Nein|Anna", FramelessScene::kNothingActive, "#1|Anna", {"press 1005"}},
};

std::vector<FramelessOutcome> gFramelessOutcomes;

}  // namespace

void CallBeforeHostFrame() {
  for (const FramelessRow& c : kFramelessRows) {
    FramelessOutcome outcome;
    SetCursorPos(123, 234);
    HWND active = nullptr;
    if (c.scene == FramelessScene::kWindowWithoutClient) active = ShowSideFrame(SideFrame::kNoChild);
    if (c.scene == FramelessScene::kFrameOfOtherClass) active = ShowSideFrame(SideFrame::kOtherClass);
    ActivateWindow(active);
    const std::vector<std::string> before = LooksOfAll(active);
    UserCall call =
        CallWithUser(static_cast<uint32_t>(FunctionIdByName(c.function)), c.parameter, Steps(c.steps), kNoResult);
    outcome.seen = call.outcome.result;
    const std::vector<std::string> after = LooksOfAll(active);
    for (size_t i = 0; i < before.size() && i < after.size(); ++i) {
      if (before[i] != after[i]) outcome.changed.push_back(before[i] + " became " + after[i]);
    }
    if (before.size() != after.size()) outcome.changed.push_back("windows came or went");
    outcome.dialogs = std::move(call.user.dialogs);
    outcome.missedSteps = std::move(call.user.missedSteps);
    gFramelessOutcomes.push_back(std::move(outcome));
    HideSideFrames();
  }
}

namespace {

TEST(HostWithoutFrame, WindowFunctionsFindNothingAndDialogsHaveNoOwner) {
  ASSERT_EQ(std::size(kFramelessRows), gFramelessOutcomes.size()) << "the calls were not made before the frame";
  for (size_t i = 0; i < gFramelessOutcomes.size(); ++i) {
    const FramelessRow& c = kFramelessRows[i];
    const FramelessOutcome& outcome = gFramelessOutcomes[i];
    SCOPED_TRACE(std::string(c.function) + "(" + c.parameter + ") in scene " + std::to_string(static_cast<int>(c.scene)));
    EXPECT_EQ(c.result, outcome.seen);
    for (const std::string& change : outcome.changed) ADD_FAILURE() << change;
    for (const std::string& line : outcome.missedSteps) ADD_FAILURE() << line;
    EXPECT_EQ(c.steps.empty() ? 0u : 1u, outcome.dialogs.size());
    for (const DialogSnapshot& dialog : outcome.dialogs) EXPECT_EQ(nullptr, dialog.owner) << dialog.title;
  }
}

}  // namespace
