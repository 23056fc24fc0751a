#include "hostsim/frame.h"

#include <commctrl.h>

#include "hostsim/frame_parts.h"
#include "hostsim/plugin.h"

namespace {

const char kDocumentClass[] = "MovaraHostDocument";
constexpr int kDocumentIdFirst = 0xFF00;
constexpr int kHScrollId = 101;
constexpr int kVScrollId = 102;
constexpr int kSizeBoxId = 103;


// The host asks the plug-in for its options from its preferences.
constexpr UINT kPreferencesCommand = 210;

HWND gFrame = nullptr;
FrameOptions gFrameOptions;
HWND gClient = nullptr;
// As the MDI client was made: it shows its scroll bars only while documents
// lie outside it, and does not carry the styles for them.
LONG gClientStyle = 0;
HWND gStatus = nullptr;

const char* const kPullDownTitles[] = {"&Datei", "&Bearbeiten", "&Fenster"};
// The pull-downs of the bar made last. The host keeps its own menus, so a
// bar whose pull-downs a script took away can be given the same ones back.
HMENU gPullDowns[3] = {};

// The bar's items: the pull-downs, then a plain command on the bar itself,
// as the host's Help item is.
void FillMenuBar(HMENU bar) {
  for (int i = 0; i < 3; ++i) {
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(gPullDowns[i]), kPullDownTitles[i]);
  }
  AppendMenuA(bar, MF_STRING, 300, "&Hilfe");
}

HMENU CreateHostMenu() {
  for (HMENU& popup : gPullDowns) {
    popup = CreatePopupMenu();
    AppendMenuA(popup, MF_STRING, 200, "&Neu");
    AppendMenuA(popup, MF_STRING, 201, "&Schließen");
  }
  AppendMenuA(gPullDowns[1], MF_STRING, kPreferencesCommand, "Plug-in-&Optionen...");
  HMENU bar = CreateMenu();
  FillMenuBar(bar);
  return bar;
}

void LayoutFrame() {
  if (gStatus != nullptr) SendMessageA(gStatus, WM_SIZE, 0, 0);
  if (gClient == nullptr) return;
  RECT client;
  GetClientRect(gFrame, &client);
  if (gStatus != nullptr && IsWindowVisible(gStatus)) {
    RECT status;
    GetWindowRect(gStatus, &status);
    client.bottom -= status.bottom - status.top;
  }
  MoveWindow(gClient, 0, 0, client.right, client.bottom, TRUE);
}

// The procedure of every frame of the host's class: the host's own, and a
// second copy's on another thread (OpenOtherHostFrame), which has its own
// MDI client and loads no plug-in.
LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window != gFrame) return DefFrameProcA(window, GetWindow(window, GW_CHILD), message, wParam, lParam);
  switch (message) {
    case WM_SIZE:
      LayoutFrame();
      return 0;
    case WM_CLOSE:
      // The host's frame stays for the whole process: hidden at most.
      if (gFrameOptions.personMayClose) ShowWindow(window, SW_HIDE);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == kPreferencesCommand && PluginModule() != nullptr) {
        CallKind(kCallPreferences);
        return 0;
      }
      break;
    default:
      break;
  }
  return DefFrameProcA(window, gClient, message, wParam, lParam);
}

void PlaceScrollBars(HWND document) {
  RECT client;
  GetClientRect(document, &client);
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  MoveWindow(GetDlgItem(document, kHScrollId), 0, client.bottom - bar, client.right - bar, bar, TRUE);
  MoveWindow(GetDlgItem(document, kVScrollId), client.right - bar, 0, bar, client.bottom - bar, TRUE);
  MoveWindow(GetDlgItem(document, kSizeBoxId), client.right - bar, client.bottom - bar, bar, bar, TRUE);
}

LRESULT CALLBACK DocumentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE) PlaceScrollBars(window);
  return DefMDIChildProcA(window, message, wParam, lParam);
}

// Whether the host serves its queue between calls (ServeQueueBetweenCalls).
bool gServeQueue = true;

}  // namespace

void RegisterHostFrameClass(const char* className) { RegisterHostClass(className, FrameProc, COLOR_APPWORKSPACE); }

void RegisterHostClass(const char* name, WNDPROC procedure, int background) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA windowClass = {};
  if (GetClassInfoA(instance, name, &windowClass)) return;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(background + 1));
  windowClass.lpszClassName = name;
  windowClass.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  RegisterClassA(&windowClass);
}

void RestoreFrameStyle(HWND frame) {
  const LONG style = GetWindowLongA(frame, GWL_STYLE);
  SetWindowLongA(frame, GWL_STYLE, (style & ~static_cast<LONG>(WS_OVERLAPPEDWINDOW)) | static_cast<LONG>(kFrameStyle));
}

HWND AddMdiClient(HWND frame, DWORD style, RECT place, const char* className) {
  CLIENTCREATESTRUCT mdi = {nullptr, kDocumentIdFirst};
  return CreateWindowExA(WS_EX_CLIENTEDGE, className, nullptr, WS_CHILD | WS_VISIBLE | style, place.left, place.top,
                         place.right - place.left, place.bottom - place.top, frame, nullptr,
                         GetModuleHandleA(nullptr), &mdi);
}

HWND CreateHostFrame(const FrameOptions& options) {
  if (gFrame != nullptr) return gFrame;
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES | ICC_PROGRESS_CLASS | ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  RegisterHostFrameClass(options.className);
  RegisterHostClass(kDocumentClass, DocumentProc, COLOR_WINDOW);
  HINSTANCE instance = GetModuleHandleA(nullptr);
  gFrameOptions = options;
  const RECT& place = options.place;
  gFrame = CreateWindowExA(0, options.className, options.title, kFrameStyle, place.left, place.top,
                           place.right - place.left, place.bottom - place.top, nullptr,
                           CreateHostMenu(), instance, nullptr);
  // The MDI client is created first so that it is the frame's first child.
  if (options.mdiClient) {
    gClient = AddMdiClient(gFrame, WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL, {0, 0, 0, 0});
    gClientStyle = GetWindowLongA(gClient, GWL_STYLE);
  }
  if (options.statusBar) {
    gStatus = CreateWindowExA(0, STATUSCLASSNAMEA, "Bereit", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0,
                              gFrame, nullptr, instance, nullptr);
  }
  ShowWindow(gFrame, SW_SHOWNORMAL);
  LayoutFrame();
  UpdateWindow(gFrame);
  ActivateHostFrame();
  return gFrame;
}

HWND HostFrame() { return gFrame; }
HWND HostMdiClient() { return gClient; }
HWND HostStatusBar() { return gStatus; }

HWND OpenDocument(const std::string& title, int scrollMax, int hPos, int vPos) {
  return OpenDocumentIn(gClient, title, scrollMax, hPos, vPos);
}

HWND OpenDocumentIn(HWND client, const std::string& title, int scrollMax, int hPos, int vPos) {
  if (client == nullptr) return nullptr;
  MDICREATESTRUCTA create = {};
  create.szClass = kDocumentClass;
  create.szTitle = title.c_str();
  create.hOwner = GetModuleHandleA(nullptr);
  create.x = CW_USEDEFAULT;
  create.y = CW_USEDEFAULT;
  create.cx = 360;
  create.cy = 240;
  create.style = WS_VISIBLE;
  HWND document = reinterpret_cast<HWND>(SendMessageA(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&create)));
  if (document == nullptr) return nullptr;
  HINSTANCE instance = GetModuleHandleA(nullptr);
  // Children in this order: horizontal bar, vertical bar, size box.
  HWND h = CreateWindowExA(0, "ScrollBar", nullptr, WS_CHILD | WS_VISIBLE | SBS_HORZ, 0, 0, 0, 0, document,
                           reinterpret_cast<HMENU>(kHScrollId), instance, nullptr);
  HWND v = CreateWindowExA(0, "ScrollBar", nullptr, WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 0, 0, document,
                           reinterpret_cast<HMENU>(kVScrollId), instance, nullptr);
  CreateWindowExA(0, "ScrollBar", nullptr, WS_CHILD | WS_VISIBLE | SBS_SIZEBOX, 0, 0, 0, 0, document,
                  reinterpret_cast<HMENU>(kSizeBoxId), instance, nullptr);
  SCROLLINFO info = {sizeof info, SIF_RANGE | SIF_POS, 0, scrollMax, 0, hPos, 0};
  SetScrollInfo(h, SB_CTL, &info, FALSE);
  info.nPos = vPos;
  SetScrollInfo(v, SB_CTL, &info, FALSE);
  PlaceScrollBars(document);
  return document;
}

void CloseAllDocuments() {
  if (gClient == nullptr) return;
  while (HWND document = GetWindow(gClient, GW_CHILD)) {
    SendMessageA(gClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(document), 0);
  }
}

HWND DocumentHScroll(HWND document) { return GetDlgItem(document, kHScrollId); }
HWND DocumentVScroll(HWND document) { return GetDlgItem(document, kVScrollId); }

void ActivateHostFrame() {
  if (gFrame == nullptr) return;
  ActivateWindow(gFrame);
}

void ActivateWindow(HWND window) {
  if (window != nullptr) SetForegroundWindow(window);
  SetActiveWindow(window);
  if (gServeQueue) PumpMessages();
}

void ResetHostFrame() {
  if (gFrame == nullptr) return;
  if (IsIconic(gFrame) || IsZoomed(gFrame)) ShowWindow(gFrame, SW_RESTORE);
  // A maximised document lends its system menu to the menu bar, which is
  // about to be destroyed: give it back first.
  BOOL maximized = FALSE;
  HWND active = gClient != nullptr ? reinterpret_cast<HWND>(SendMessageA(gClient, WM_MDIGETACTIVE, 0,
                                                                         reinterpret_cast<LPARAM>(&maximized)))
                                   : nullptr;
  if (active != nullptr && maximized) SendMessageA(gClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(active), 0);
  RestoreFrameStyle(gFrame);
  HMENU stripped = GetMenu(gFrame);
  SetMenu(gFrame, CreateHostMenu());
  DestroyMenu(stripped);
  if (gClient != nullptr) {
    // Not with both scroll bar styles set: the client would then show both
    // bars for good, and lay them out anew each time a dialog gives the
    // frame back its activation.
    SetWindowLongA(gClient, GWL_STYLE, gClientStyle);
    SetWindowPos(gClient, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
  }
  if (gStatus != nullptr) ShowWindow(gStatus, SW_SHOW);
  EnableWindow(gFrame, TRUE);
  const RECT& place = gFrameOptions.place;
  SetWindowPos(gFrame, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
               SWP_NOZORDER | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
  LayoutFrame();
  PumpMessages();
}

void GiveHostMenusBack() {
  if (gFrame == nullptr) return;
  HMENU bar = GetMenu(gFrame);
  // Taken off, not destroyed: the pull-downs still on the bar are the same
  // menus that go back on.
  while (GetMenuItemCount(bar) > 0) RemoveMenu(bar, 0, MF_BYPOSITION);
  FillMenuBar(bar);
  DrawMenuBar(gFrame);
}

void PumpMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (gClient == nullptr || !TranslateMDISysAccel(gClient, &message)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
}

void ServeQueueBetweenCalls(bool serve) { gServeQueue = serve; }

void ServeBetweenCalls(DWORD milliseconds) {
  if (!gServeQueue) {
    if (PluginModule() != nullptr) CallKind(kCallIdle);
    Sleep(milliseconds);
    return;
  }
  const DWORD start = GetTickCount();
  for (;;) {
    PumpMessages();
    if (PluginModule() != nullptr) CallKind(kCallIdle);
    const DWORD waited = GetTickCount() - start;
    if (waited >= milliseconds) break;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - waited, QS_ALLINPUT);
  }
}
