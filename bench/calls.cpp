// What a call of ours costs beside the bare work the host or the platform
// would do for the same effect, measured side by side in one run:
//   - "Movara-Version" through FMExternCallProc against the host's own
//     resize and copy of the same 17 bytes;
//   - "Movara-Progress" with "STEP" against a bare PBM_STEPIT to the same bar;
//   - an input box opened and answered with Enter against a bare
//     DialogBoxIndirectParamA of the same template answered the same way;
//   - "Movara-MoveWindow", which finds the host's frame, its MDI client and
//     the document anew on every call, against a bare SetWindowPos of the
//     same document between the same two places.
// Prints figures; passes or fails nothing.
//
//   scripts/bench.sh            (every benchmark, both architectures)
//   scripts/wine-run.sh 64 build/win64/bench-calls.exe
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/benchhost.h"
#include "host/limits.h"
#include "hostsim/frame.h"
#include "hostsim/handles.h"
#include "hostsim/plugin.h"
#include "hostsim/watched_calls.h"

namespace {

// The best of several rounds, in microseconds per call: the least
// disturbed by whatever else the machine does.
template <typename Work>
double Time(int calls, Work work) {
  double best = 1e30;
  for (int round = 0; round < 5; ++round) {
    const double start = Seconds();
    for (int i = 0; i < calls; ++i) work();
    const double each = (Seconds() - start) * 1e6 / calls;
    if (each < best) best = each;
  }
  return best;
}

void Report(const char* what, double ours, const char* bare, double theirs) {
  std::printf("%-34s %9.2f us   %-34s %9.2f us   ratio %.2f\n", what, ours, bare, theirs, ours / theirs);
  std::fflush(stdout);
}

// A call block for function `id`, its handles made once and reused.
struct PreparedCall {
  HostCallBlock block;
  HostHandle parameter;
  HostHandle result;
  PreparedCall(uint32_t id, const std::string& text) : block(NewCallBlock(kCallExternal)) {
    parameter = NewHostHandle(text, "P");
    result = NewHostHandle("", "R");
    block.functionId = id;
    block.parameter = parameter;
    block.result = result;
  }
  ~PreparedCall() {
    FreeHostHandle(parameter);
    FreeHostHandle(result);
  }
};

void BenchVersion() {
  PreparedCall call(0, "");
  const double ours = Time(100000, [&] { CallPlugin(&call.block); });
  static const char kVersion[] = "Movara Plugin 2.0";
  const double bare = Time(100000, [&] {
    call.block.setHandleSize(call.result, sizeof kVersion - 1);
    if (call.block.memError() == 0) std::memcpy(*call.result, kVersion, sizeof kVersion - 1);
  });
  Report("Movara-Version", ours, "host's resize and copy", bare);
}

HWND FindProgressBar() {
  HWND dialog = nullptr;
  while ((dialog = FindWindowExA(nullptr, dialog, "#32770", nullptr)) != nullptr) {
    HWND bar = FindWindowExA(dialog, nullptr, PROGRESS_CLASSA, nullptr);
    if (bar != nullptr) return bar;
  }
  return nullptr;
}

void BenchProgress() {
  const int id = FunctionIdByName("Movara-Progress");
  if (id < 0) {
    std::printf("Movara-Progress: not in this plug-in\n");
    return;
  }
  CallFunction(static_cast<uint32_t>(id), "NEW|0|30000");
  PumpMessages();
  HWND bar = FindProgressBar();
  if (bar == nullptr) {
    std::printf("Movara-Progress: no bar found after NEW\n");
    return;
  }
  PreparedCall step(static_cast<uint32_t>(id), "STEP");
  const double ours = Time(1000, [&] { CallPlugin(&step.block); });
  const double bare = Time(1000, [&] { SendMessageA(bar, PBM_STEPIT, 0, 0); });
  CallFunction(static_cast<uint32_t>(id), "DEL");
  PumpMessages();
  Report("Movara-Progress STEP", ours, "bare PBM_STEPIT", bare);
}

// Both dialogs are answered the moment they are about to show: Enter,
// posted to the control that has the focus, as a user's key would arrive.
LRESULT CALLBACK PressEnterOnShow(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    HWND dialog = reinterpret_cast<HWND>(wParam);
    char className[16] = "";
    if (GetClassNameA(dialog, className, sizeof className) && lstrcmpA(className, "#32770") == 0) {
      HWND focus = GetFocus();
      HWND target = focus != nullptr && IsChild(dialog, focus) ? focus : dialog;
      PostMessageA(target, WM_KEYDOWN, VK_RETURN, 1);
      PostMessageA(target, WM_KEYUP, VK_RETURN, 0xC0000001u);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Enter reaches a dialog as a click of its default button, 1005 here.
INT_PTR CALLBACK BareProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && (wParam == IDOK || wParam == 1005 || wParam == IDCANCEL)) EndDialog(dialog, wParam);
  return message == WM_INITDIALOG ? TRUE : FALSE;
}

void BenchInputBox() {
  const int id = FunctionIdByName("Movara-InputBox");
  HRSRC found = FindResourceA(PluginModule(), MAKEINTRESOURCEA(22010), reinterpret_cast<LPCSTR>(RT_DIALOG));
  const auto* dialogTemplate =
      found != nullptr ? static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(PluginModule(), found))) : nullptr;
  if (id < 0 || dialogTemplate == nullptr) {
    std::printf("Movara-InputBox: no function or no template\n");
    return;
  }
  HHOOK hook = SetWindowsHookExA(WH_CBT, PressEnterOnShow, nullptr, GetCurrentThreadId());
  PreparedCall call(static_cast<uint32_t>(id), "Name?|Title|OK|Later|Anna");
  // The frame is made active again before each dialog on both sides, as
  // the host does before each script step: without it Wine's hand-back of
  // the activation costs about a second per dialog.
  const double ours = Time(30, [&] {
    ActivateHostFrame();
    CallPlugin(&call.block);
  });
  const double bare = Time(30, [&] {
    ActivateHostFrame();
    DialogBoxIndirectParamA(PluginModule(), dialogTemplate, HostFrame(), BareProcedure, 0);
  });
  UnhookWindowsHookEx(hook);
  const std::string resultText = HostHandleBytes(call.result);
  Report("Movara-InputBox, Enter", ours, "bare DialogBoxIndirectParamA", bare);
  if (resultText != "#1|Anna") std::printf("  (the input box answered \"%s\", not \"#1|Anna\")\n", resultText.c_str());
}

void BenchMoveWindow() {
  const int id = FunctionIdByName("Movara-MoveWindow");
  if (id < 0) {
    std::printf("Movara-MoveWindow: not in this plug-in\n");
    return;
  }
  // Found after one document behind it, as a script finds its own.
  CloseAllDocuments();
  OpenDocument("Lieferanten");
  HWND document = OpenDocument("Kunden");
  ActivateHostFrame();
  // Back and forth, so that every call really moves the window.
  PreparedCall there(static_cast<uint32_t>(id), "Kunden|20|10");
  PreparedCall back(static_cast<uint32_t>(id), "Kunden|30|20");
  int calls = 0;
  // Rounds of both by turns, the best of each: other work on the machine
  // then slows both alike, where it would the one timed while it ran.
  double ours = 1e30;
  double bare = 1e30;
  for (int round = 0; round < 9; ++round) {
    ours = std::min(ours, Time(200, [&] { CallPlugin(++calls % 2 ? &there.block : &back.block); }));
    bare = std::min(bare, Time(200, [&] {
      const bool odd = ++calls % 2 != 0;
      SetWindowPos(document, nullptr, odd ? 20 : 30, odd ? 10 : 20, 0, 0, SWP_NOSIZE);
    }));
  }
  Report("Movara-MoveWindow", ours, "bare SetWindowPos", bare);
}

}  // namespace

int main() {
  StartBenchHost();
  SetHostCallLogging(false);
  std::printf("%-34s %12s   %-34s %12s\n", "ours", "", "bare", "");
  std::fflush(stdout);
  BenchVersion();
  BenchProgress();
  BenchInputBox();
  BenchMoveWindow();
  std::fflush(stdout);
  // The frame is left to process exit, as in the suites.
  ExitProcess(0);
}
