// Nothing leaks: thousands of calls of every function leave the process's
// windows, window properties, GDI and USER objects and private bytes where
// they started, within the noise band below. The figures are printed per
// 1,000 calls.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/wine/function_rows.h"
#include "tests/wine/harness.h"

namespace {

// The test command keeps this share of the suites to a few minutes: a
// dialog answered at once still costs tens of milliseconds under Wine, and
// the one 32-bit process runs every suite under the emulator. The full
// count, 2,000 calls of every function, is one setting away:
//   MOVARA_LEAK_CALLS=2000 scripts/wine-run.sh 64 build/win64/movara-e2e.exe --gtest_filter='Leaks.*'
#if defined(_WIN64)
constexpr int kDefaultCallsPerFunction = 200;
#else
constexpr int kDefaultCallsPerFunction = 50;
#endif

// MOVARA_LEAK_ONLY=Movara-InputBox,Movara-Progress measures those functions
// alone, to follow one leak up; by default, every function.
bool Measured(const char* name) {
  const char* only = std::getenv("MOVARA_LEAK_ONLY");
  if (only == nullptr || *only == '\0') return true;
  const std::string list = "," + std::string(only) + ",";
  return list.find("," + std::string(name) + ",") != std::string::npos;
}

// Calls before the first measure: first-time work (classes registered,
// fonts and caches made, the plug-in's version text loaded) is no leak.
constexpr int kWarmUpCalls = 20;

// The noise band. Windows and window properties are counted exactly;
// the object counts move by a few with the platform's caches; private
// bytes move with the heaps' growth and reuse, the suite's own included.
constexpr long kObjectNoise = 4;
constexpr long long kPrivateByteNoise = 512 * 1024;

struct Footprint {
  long windows = 0;      // the thread's windows, children included
  long properties = 0;   // the window properties on them
  long gdiObjects = 0;   // as GetGuiResources counts them; Wine counts none
  long userObjects = 0;
  long long privateBytes = 0;
};

// The process's committed private memory: what Windows reports as its
// private bytes. Counted from the address space itself, since Wine leaves
// that figure of GetProcessMemoryInfo at 0.
long long PrivateBytes() {
  long long bytes = 0;
  MEMORY_BASIC_INFORMATION region;
  for (const char* address = nullptr; VirtualQuery(address, &region, sizeof region) == sizeof region;
       address = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) bytes += static_cast<long long>(region.RegionSize);
  }
  return bytes;
}

BOOL CALLBACK CountProperty(HWND, LPSTR, HANDLE, ULONG_PTR footprint) {
  ++reinterpret_cast<Footprint*>(footprint)->properties;
  return TRUE;
}

BOOL CALLBACK CountWindow(HWND window, LPARAM footprint) {
  auto* counted = reinterpret_cast<Footprint*>(footprint);
  ++counted->windows;
  EnumPropsExA(window, CountProperty, footprint);
  return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM footprint) {
  CountWindow(window, footprint);
  EnumChildWindows(window, CountWindow, footprint);
  return TRUE;
}

Footprint Measure() {
  PumpMessages();
  Footprint footprint;
  EnumThreadWindows(GetCurrentThreadId(), CountTopLevel, reinterpret_cast<LPARAM>(&footprint));
  footprint.gdiObjects = static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
  footprint.userObjects = static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS));
  footprint.privateBytes = PrivateBytes();
  return footprint;
}

// One call of the row's plain calls, its dialog answered as it comes up.
void PlainCall(const FunctionRow& row, int index) {
  const std::string& parameter = row.plainParameters[static_cast<size_t>(index) % row.plainParameters.size()];
  StartUser(Steps(row.plainSteps), WhenStepsRunOut::kCancel, UserPace::kAtOnce);
  const FunctionOutcome outcome = CallFunction(row.id, parameter, "before");
  const UserRecord user = FinishUser();
  PumpMessages();
  for (const std::string& line : user.unanswered) ADD_FAILURE() << "call " << index << ": " << line;
  const std::string wrong = row.check(Answer{parameter, outcome});
  if (!wrong.empty()) ADD_FAILURE() << "call " << index << " with " << Shown(parameter) << ": " << wrong;
}

std::string PerThousand(long long change, int calls) {
  char text[32];
  std::snprintf(text, sizeof text, "%+.1f", static_cast<double>(change) * 1000.0 / calls);
  return text;
}

TEST(Leaks, ThousandsOfCallsOfEveryFunctionLeaveTheProcessAsItWas) {
  const int callsPerFunction = CountSetting("MOVARA_LEAK_CALLS", kDefaultCallsPerFunction);
  std::printf("[ leaks    ] %d calls per function; change per 1,000 calls: windows, properties, GDI objects, "
              "USER objects, private KiB\n",
              callsPerFunction);
  const Footprint start = Measure();
  std::printf("[ leaks    ] at the start: %ld windows, %ld properties, %ld GDI and %ld USER objects, %lld KiB private\n",
              start.windows, start.properties, start.gdiObjects, start.userObjects, start.privateBytes / 1024);
  for (uint32_t id = 0; id <= kLastCalledId; ++id) {
    const FunctionRow& row = FunctionRowOf(id);
    if (*row.name == '\0' || !Measured(row.name)) continue;
    SCOPED_TRACE(row.name);
    OpenStressScene();
    for (int i = 0; i < kWarmUpCalls; ++i) PlainCall(row, i);
    const Footprint before = Measure();
    const auto startRow = std::chrono::steady_clock::now();
    for (int i = 0; i < callsPerFunction; ++i) PlainCall(row, kWarmUpCalls + i);
    const Footprint after = Measure();
    const long long privateChange = after.privateBytes - before.privateBytes;
    const double milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - startRow).count();
    std::printf("[ leaks    ] %-24s %6s %6s %6s %6s %8s   %5.1f ms a call\n", row.name,
                PerThousand(after.windows - before.windows, callsPerFunction).c_str(),
                PerThousand(after.properties - before.properties, callsPerFunction).c_str(),
                PerThousand(after.gdiObjects - before.gdiObjects, callsPerFunction).c_str(),
                PerThousand(after.userObjects - before.userObjects, callsPerFunction).c_str(),
                PerThousand(privateChange / 1024, callsPerFunction).c_str(), milliseconds / callsPerFunction);
    std::fflush(stdout);
    EXPECT_EQ(before.windows, after.windows) << "windows";
    EXPECT_EQ(before.properties, after.properties) << "window properties";
    EXPECT_LE(std::labs(after.gdiObjects - before.gdiObjects), kObjectNoise) << "GDI objects";
    EXPECT_LE(std::labs(after.userObjects - before.userObjects), kObjectNoise) << "USER objects";
    EXPECT_LE(privateChange, kPrivateByteNoise) << "private bytes";
  }
  CloseAllDocuments();
}

}  // namespace
