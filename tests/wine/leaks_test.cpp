// Nothing leaks: calls of every function leave what the process holds
// exactly where it was. Counted, not estimated: the blocks and bytes the
// plug-in holds (the suite's copy of the plug-in counts every block of its
// one allocation path), the busy blocks and bytes of every heap of the
// process, windows, window properties, atoms, and GDI and USER objects
// where the platform counts them. With nothing tolerated, a few calls of
// each function prove what thousands proved within a band.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/wine/function_rows.h"
#include "tests/wine/harness.h"

namespace {

// Calls measured per function. A row's plain calls are taken in turn (a
// progress window opened, used and closed; a window renamed and named back),
// so the count is rounded up to whole turns, which end where they began.
// More, for a long run:
//   MOVARA_LEAK_CALLS=2000 scripts/wine-run.sh 64 build/win64/movara-e2e.exe --gtest_filter='Leaks.*'
constexpr int kDefaultCallsPerFunction = 4;

// Calls before the first measure, in whole turns as well: first-time work
// (classes registered, fonts and caches made, the version text loaded) is
// no leak.
constexpr int kWarmUpCalls = 2;

// MOVARA_LEAK_ONLY=Movara-InputBox,Movara-Progress measures those functions
// alone, to follow one leak up; by default, every function.
bool Measured(const char* name) {
  const char* only = std::getenv("MOVARA_LEAK_ONLY");
  if (only == nullptr || *only == '\0') return true;
  const std::string list = "," + std::string(only) + ",";
  return list.find("," + std::string(name) + ",") != std::string::npos;
}

int WholeTurns(const FunctionRow& row, int calls) {
  const int turn = static_cast<int>(row.plainParameters.size());
  return (calls + turn - 1) / turn * turn;
}

// The suite's own copy of the plug-in, built with the test hooks: the same
// code, plus the count of what it holds and a switch that plants a leak.
class HooksPlugin {
 public:
  typedef void(__cdecl* HeldMemoryProc)(long long* blocks, long long* bytes);
  typedef void(__cdecl* PlantLeakProc)(unsigned bytesPerCall);

  static HooksPlugin& Get() {
    static HooksPlugin plugin;
    return plugin;
  }
  bool loaded() const { return held_ != nullptr && plant_ != nullptr; }
  void Held(long long* blocks, long long* bytes) const { held_(blocks, bytes); }
  void PlantLeak(unsigned bytesPerCall) const { plant_(bytesPerCall); }

  // Calls go to this copy while the object lives.
  class Use {
   public:
    Use() : before_(UsePlugin(Get().module_)) {}
    ~Use() { UsePlugin(before_); }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

   private:
    HMODULE before_;
  };

 private:
  HooksPlugin() {
    std::string path = DefaultPluginPath();
    path.erase(path.find_last_of("\\/") + 1);
    module_ = LoadLibraryA((path + MOVARA_HOOKS_PLUGIN_NAME).c_str());
    if (module_ == nullptr) return;
    held_ = reinterpret_cast<HeldMemoryProc>(reinterpret_cast<void*>(GetProcAddress(module_, "MovaraHeldMemory")));
    plant_ = reinterpret_cast<PlantLeakProc>(reinterpret_cast<void*>(GetProcAddress(module_, "MovaraPlantLeak")));
  }

  HMODULE module_ = nullptr;
  HeldMemoryProc held_ = nullptr;
  PlantLeakProc plant_ = nullptr;
};

struct Footprint {
  long long pluginBlocks = 0;  // taken through the plug-in's allocation path and not given back
  long long pluginBytes = 0;
  long long heapBlocks = 0;  // busy blocks of every heap of the process
  long long heapBytes = 0;
  long long windows = 0;     // the thread's windows, children included
  long long properties = 0;  // the window properties on them
  long long atoms = 0;       // string atoms, global and local
  long long gdiObjects = 0;  // as GetGuiResources counts them; Wine counts none
  long long userObjects = 0;
};

// Every figure, named, for the lines printed and the failures.
struct Figure {
  const char* name;
  long long Footprint::*value;
};
const Figure kFigures[] = {
    {"plug-in blocks", &Footprint::pluginBlocks}, {"plug-in bytes", &Footprint::pluginBytes},
    {"heap blocks", &Footprint::heapBlocks},      {"heap bytes", &Footprint::heapBytes},
    {"windows", &Footprint::windows},             {"properties", &Footprint::properties},
    {"atoms", &Footprint::atoms},                 {"GDI objects", &Footprint::gdiObjects},
    {"USER objects", &Footprint::userObjects},
};

// Walks every heap with HeapWalk. Nothing may be allocated while it walks:
// the walk itself would move the figure.
void CountHeaps(Footprint* footprint) {
  HANDLE heaps[256];
  const DWORD count = GetProcessHeaps(256, heaps);
  for (DWORD i = 0; i < count && i < 256; ++i) {
    if (!HeapLock(heaps[i])) continue;
    PROCESS_HEAP_ENTRY entry = {};
    while (HeapWalk(heaps[i], &entry)) {
      if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) {
        ++footprint->heapBlocks;
        footprint->heapBytes += static_cast<long long>(entry.cbData);
      }
    }
    HeapUnlock(heaps[i]);
  }
}

// String atoms are numbered from 0xC000 upwards and a freed number is
// given out again first, so the table is dense from its start: a long run
// of free numbers means its end.
long long CountAtoms(UINT(WINAPI* nameOf)(ATOM, LPSTR, int)) {
  constexpr int kEndGap = 512;
  long long atoms = 0;
  int gap = 0;
  char name[256];
  for (unsigned atom = 0xC000; atom <= 0xFFFF && gap < kEndGap; ++atom) {
    if (nameOf(static_cast<ATOM>(atom), name, sizeof name) > 0) {
      ++atoms;
      gap = 0;
    } else {
      ++gap;
    }
  }
  return atoms;
}

BOOL CALLBACK CountProperty(HWND, LPSTR, HANDLE, ULONG_PTR footprint) {
  ++reinterpret_cast<Footprint*>(footprint)->properties;
  return TRUE;
}

BOOL CALLBACK CountWindow(HWND window, LPARAM footprint) {
  ++reinterpret_cast<Footprint*>(footprint)->windows;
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
  HooksPlugin::Get().Held(&footprint.pluginBlocks, &footprint.pluginBytes);
  EnumThreadWindows(GetCurrentThreadId(), CountTopLevel, reinterpret_cast<LPARAM>(&footprint));
  footprint.atoms = CountAtoms(GlobalGetAtomNameA) + CountAtoms(GetAtomNameA);
  footprint.gdiObjects = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  footprint.userObjects = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
  CountHeaps(&footprint);
  return footprint;
}

// One call of the row's plain calls, its dialog answered as it comes up.
void PlainCall(const FunctionRow& row, int index) {
  const std::string& parameter = row.plainParameters[static_cast<size_t>(index) % row.plainParameters.size()];
  StartUser(Steps(row.plainSteps), WhenStepsRunOut::kCancel, UserPace::kAtOnce);
  const FunctionOutcome outcome = CallFunction(row.id, parameter, "before");
  const UserRecord user = FinishUser();
  PumpMessages();
  for (const std::string& line : user.missedSteps) ADD_FAILURE() << "call " << index << ": " << line;
  const std::string wrong = row.check(CheckedCall{parameter, outcome});
  if (!wrong.empty()) ADD_FAILURE() << "call " << index << " with " << Shown(parameter) << ": " << wrong;
}

struct Measurement {
  int calls = 0;
  Footprint before;
  Footprint after;
  double millisecondsPerCall = 0;
};

// The row's calls in the stress scene, measured after its warm-up.
Measurement MeasureCalls(const FunctionRow& row, int calls) {
  Measurement measured;
  measured.calls = WholeTurns(row, calls);
  OpenStressScene();
  const int warmUp = WholeTurns(row, kWarmUpCalls);
  for (int i = 0; i < warmUp; ++i) PlainCall(row, i);
  measured.before = Measure();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < measured.calls; ++i) PlainCall(row, warmUp + i);
  const auto end = std::chrono::steady_clock::now();
  measured.after = Measure();
  measured.millisecondsPerCall = std::chrono::duration<double, std::milli>(end - start).count() / measured.calls;
  return measured;
}

// Every figure that the calls moved, as "heap bytes +640".
std::vector<std::string> Moved(const Measurement& measured) {
  std::vector<std::string> moved;
  for (const Figure& figure : kFigures) {
    const long long change = measured.after.*figure.value - measured.before.*figure.value;
    if (change != 0) moved.push_back(std::string(figure.name) + (change > 0 ? " +" : " ") + std::to_string(change));
  }
  return moved;
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

void PrintMeasurement(const char* name, const Measurement& measured) {
  const std::vector<std::string> moved = Moved(measured);
  std::printf("[ leaks    ] %-24s %3d calls %6.1f ms a call: %s\n", name, measured.calls, measured.millisecondsPerCall,
              moved.empty() ? "nothing moved" : Joined(moved).c_str());
  std::fflush(stdout);
}

class Leaks : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(HooksPlugin::Get().loaded()) << "cannot load " MOVARA_HOOKS_PLUGIN_NAME; }
  void TearDown() override { CloseAllDocuments(); }
};

TEST_F(Leaks, CallsOfEveryFunctionLeaveEveryCountWhereItWas) {
  const int calls = CountSetting("MOVARA_LEAK_CALLS", kDefaultCallsPerFunction);
  HooksPlugin::Use hooks;
  const Footprint start = Measure();
  std::printf("[ leaks    ] at the start: %lld plug-in blocks, %lld heap blocks of %lld KiB, %lld windows, "
              "%lld properties, %lld atoms, %lld GDI and %lld USER objects\n",
              start.pluginBlocks, start.heapBlocks, start.heapBytes / 1024, start.windows, start.properties,
              start.atoms, start.gdiObjects, start.userObjects);
  for (uint32_t id = 0; id <= kLastCalledId; ++id) {
    const FunctionRow& row = FunctionRowOf(id);
    if (*row.name == '\0' || !Measured(row.name)) continue;
    SCOPED_TRACE(row.name);
    const Measurement measured = MeasureCalls(row, calls);
    PrintMeasurement(row.name, measured);
    const std::vector<std::string> moved = Moved(measured);
    EXPECT_TRUE(moved.empty()) << measured.calls << " calls moved " << Joined(moved);
  }
}

// The proof that the count finds a leak: the suite's copy of the plug-in
// keeps 64 bytes of every call, and the same measure must say so, in the
// plug-in's own count and in the heaps', for a dialog and for a window
// function alike.
TEST_F(Leaks, APlantedLeakOf64BytesACallIsFound) {
  HooksPlugin::Use hooks;
  for (const char* name : {"Movara-InputBox", "Movara-MoveWindow"}) {
    SCOPED_TRACE(name);
    const FunctionRow& row = FunctionRowOf(static_cast<uint32_t>(FunctionIdByName(name)));
    HooksPlugin::Get().PlantLeak(64);
    const Measurement measured = MeasureCalls(row, 4);
    HooksPlugin::Get().PlantLeak(0);
    PrintMeasurement(name, measured);
    const long long calls = measured.calls;
    EXPECT_EQ(calls, measured.after.pluginBlocks - measured.before.pluginBlocks);
    EXPECT_EQ(64 * calls, measured.after.pluginBytes - measured.before.pluginBytes);
    EXPECT_EQ(calls, measured.after.heapBlocks - measured.before.heapBlocks);
    EXPECT_EQ(64 * calls, measured.after.heapBytes - measured.before.heapBytes);
  }
}

}  // namespace
