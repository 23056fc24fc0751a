// Nothing leaks: calls of every function, on its plain path and on the
// other endings a script meets, leave what the process holds exactly where
// it was. Counted, not estimated: the blocks and bytes the plug-in holds
// (the suite's copy of the plug-in counts every block of its one
// allocation path), the busy blocks and bytes of every heap of the process,
// windows, window properties, atoms, and the menus alive among every menu
// ever seen on the thread's windows. With nothing tolerated, a few calls of
// each row prove what thousands proved within a band.
//
// No GDI or USER object count: Wine's GetGuiResources answers 0 for both,
// so such a figure could never move. The plug-in imports nothing from GDI
// (scripts/parts/check-dll.sh fails the build's check if it ever does), and the
// USER objects it can make are windows, counted here, and the system-menu
// copies and detached pull-downs, counted among the menus.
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
  long long menus = 0;       // menus alive among all ever seen (MenusAlive)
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
    {"atoms", &Footprint::atoms},                 {"menus", &Footprint::menus},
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

// Every menu handle seen on the thread's windows before any call or
// measure: menu bars, system menus and the pull-downs under them. A menu
// the plug-in takes off a bar without destroying it is no longer on a
// window, but was seen before, so it still counts while it lives; one it
// destroys stops counting. A fixed table, not a container: its growth must
// not move the heap figures beside it.
HMENU gMenusSeen[8192];
size_t gMenusSeenCount = 0;

void SeeMenu(HMENU menu) {
  if (menu == nullptr || !IsMenu(menu)) return;
  for (size_t i = 0; i < gMenusSeenCount; ++i) {
    if (gMenusSeen[i] == menu) return;
  }
  if (gMenusSeenCount == sizeof gMenusSeen / sizeof gMenusSeen[0]) {
    ADD_FAILURE() << "more menus than the table of menus seen holds: the count would miss some";
    return;
  }
  gMenusSeen[gMenusSeenCount++] = menu;
  const int count = GetMenuItemCount(menu);
  for (int position = 0; position < count; ++position) SeeMenu(GetSubMenu(menu, position));
}

BOOL CALLBACK SeeMenusOf(HWND window, LPARAM) {
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  // A child window's "menu" is its control id.
  if ((style & WS_CHILD) == 0) SeeMenu(GetMenu(window));
  // Made on first asking, as the plug-in's own asking makes it: asked
  // before every call, so a copy the plug-in could make already exists.
  if ((style & WS_SYSMENU) != 0) SeeMenu(GetSystemMenu(window, FALSE));
  return TRUE;
}

BOOL CALLBACK SeeMenusOfTopLevel(HWND window, LPARAM) {
  SeeMenusOf(window, 0);
  EnumChildWindows(window, SeeMenusOf, 0);
  return TRUE;
}

void SeeMenusOfEveryWindow() { EnumThreadWindows(GetCurrentThreadId(), SeeMenusOfTopLevel, 0); }

long long MenusAlive() {
  SeeMenusOfEveryWindow();
  long long alive = 0;
  for (size_t i = 0; i < gMenusSeenCount; ++i) alive += IsMenu(gMenusSeen[i]) ? 1 : 0;
  return alive;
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
  footprint.menus = MenusAlive();
  CountHeaps(&footprint);
  return footprint;
}

// Where a row's calls are made: the stress scene (the host's frame with its
// documents), or the same frame with no document open.
enum class Scene { kStress, kNoDocuments };

// One row of the table: a function and one way its calls end.
struct LeakRow {
  std::string function;
  std::string ending;                   // "" for the plain path
  uint32_t id;
  std::vector<std::string> parameters;  // taken in turn
  std::vector<std::string> steps;       // the user's answer to each call's dialog
  // The plain path's calls are checked by the function's own row; every
  // call of another ending gives this answer (the host's result starting
  // as "before").
  std::string (*check)(const CheckedCall& call);
  std::string answer;
  Scene scene;
  void (*beforeEachCall)();  // or null
  int16_t memError;          // what the host's memory error answers during each call
  // The steps all at once as the dialog comes up, or one per tick where a
  // message box comes up over the dialog and takes steps of its own.
  UserPace pace = UserPace::kAtOnce;
};

// A function's plain path, from its row. RemoveAppMenu gets its frame's
// pull-downs back before each call: on a bare bar it would do nothing.
LeakRow PlainRow(const FunctionRow& row) {
  const bool menus = std::string(row.name) == "Movara-RemoveAppMenu";
  return {row.name, "", row.id, row.plainParameters, row.plainSteps, row.check, "",
          Scene::kStress, menus ? GiveHostMenusBack : nullptr, 0};
}

// The other endings a script meets: cancelled by Esc or the close command,
// refused for its size, the host out of memory for the answer, no window
// to act on.
std::vector<LeakRow> OtherEndings() {
  constexpr int16_t kMemFull = -108;
  const struct {
    const char* function;
    const char* ending;
    std::string parameter;
    std::vector<std::string> steps;
    std::string answer;
    Scene scene;
    int16_t memError;
    UserPace pace = UserPace::kAtOnce;
  } endings[] = {
      {"Movara-InfoBox3", "Esc", "Wohin?|Drucker|Datei|Mail", {"key esc"}, "#0", Scene::kStress, 0},
      {"Movara-InputBox", "Esc", "Name:|Anmeldung|OK|Abbrechen|Anna", {"key esc"}, "#0", Scene::kStress, 0},
      {"Movara-InputBox2", "Esc", "Titel|Wahl:|Rot\rBlau|Text:|OK|Nein|Notiz", {"key esc"}, "#0", Scene::kStress, 0},
      {"Movara-Listbox", "Esc", "Farbe?|Rot\rBlau|Farbe|OK|Nein", {"key esc"}, "#0", Scene::kStress, 0},
      {"Movara-Listbox2", "Esc", "Kunden|Rot\rBlau|10|20|150|100", {"key esc"}, "#0", Scene::kStress, 0},
      {"Movara-Listbox3", "Esc", "Kunden|Rot\rBlau|10|20|150|100", {"key esc"}, "#0", Scene::kStress, 0},
      {"Movara-Checkbox", "Esc", "Sorten?|Birnen\rPflaumen|Bestellung|OK|Nein|Birnen", {"key esc"}, "#0",
       Scene::kStress, 0},
      {"Movara-Checkbox2", "Esc", "Kunden|OK|Nein|Birnen\rPflaumen|Birnen|30|40|200|150", {"key esc"}, "#0",
       Scene::kStress, 0},
      {"Movara-PasswBox4", "Esc", "Neu:|Alt|Neu|Noch einmal|Titel|OK|Nein|*", {"type 22011=a", "key esc"}, "#0",
       Scene::kStress, 0},
      {"Movara-FileDialog", "Esc in the open dialog", "OPEN|Datei|C:\\windows", {"key esc"}, "#0", Scene::kStress, 0},
      {"Movara-FileDialog", "Esc in the folder chooser", "FOLDER|Ordner|C:\\windows", {"key esc"}, "#0", Scene::kStress,
       0},
      {"Movara-InfoBox1", "closed", "Gespeichert.|OK", {"close"}, "#0", Scene::kStress, 0},
      {"Movara-FileDialog", "closed", "SAVE|Sichern|C:\\windows", {"close"}, "#0", Scene::kStress, 0},
      {"Movara-InputBox", "closed", "Name:|Anmeldung|OK|Abbrechen|Anna", {"close"}, "#0", Scene::kStress, 0},
      {"Movara-Listbox", "closed", "Farbe?|Rot\rBlau|Farbe|OK|Nein", {"close"}, "#0", Scene::kStress, 0},
      {"Movara-Checkbox", "closed", "Sorten?|Birnen\rPflaumen|Bestellung|OK|Nein|", {"close"}, "#0", Scene::kStress, 0},
      {"Movara-PasswBox", "closed", "Passwort:|Anmeldung|OK|Abbrechen", {"type 22011=Sommer", "close"}, "#0",
       Scene::kStress, 0},
      {"Movara-Form", "Esc", "T|M|TEXT! Name\rSECRET P\rCHOICE C=a;*b|OK;Nein|30", {"type 3002=x", "key esc"}, "#0",
       Scene::kStress, 0},
      {"Movara-Form", "closed", "T|M|NOTE N=a|OK;Nein", {"close"}, "#0", Scene::kStress, 0},
      {"Movara-Form", "the second button", "T|M|SECRET P|OK;Nein", {"type 3001=x", "press 1007"}, "#2|x",
       Scene::kStress, 0},
      {"Movara-Form", "a required field refused, then filled", "T|M|TEXT! Name|OK",
       {"press 1005", "type 3001=x", "press 1005"}, "#1|x", Scene::kStress, 0, UserPace::kStepPerTick},
      {"Movara-Form", "a bar refused", "T|M|TEXT Name|OK", {"type 3001=a|b", "press 1005"}, "#1|ab", Scene::kStress, 0},
      {"Movara-Form", "the countdown stopped by a key", "T|M|TEXT Name|OK|30", {"key end", "press 1005"}, "#1|",
       Scene::kStress, 0},
      {"Movara-Form", "the timeout", "T|M|TEXT Name=a|OK|1", {"wait 5000"}, "#T|a", Scene::kStress, 0,
       UserPace::kStepPerTick},
      {"Movara-Form", "<<FEHLER>>", std::string(32000, 'x'), {}, "<<FEHLER>>", Scene::kStress, 0},
      {"Movara-Form", "<<ERROR>>", "T|M|LIST x|OK", {}, "<<ERROR>>", Scene::kStress, 0},
      {"Movara-Form", "host out of memory", "T|M|TEXT Name=Anna|OK", {"key enter"}, "before", Scene::kStress, kMemFull},
      {"Movara-InfoBox1", "<<FEHLER>>", "", {}, "<<FEHLER>>", Scene::kStress, 0},
      {"Movara-InputBox", "<<FEHLER>>", std::string(250, 'x'), {}, "<<FEHLER>>", Scene::kStress, 0},
      {"Movara-PasswBox", "<<FEHLER>>", std::string(250, 'x'), {}, "<<FEHLER>>", Scene::kStress, 0},
      {"Movara-Listbox", "<<FEHLER>>", std::string(32000, 'x'), {}, "<<FEHLER>>", Scene::kStress, 0},
      {"Movara-Checkbox", "<<FEHLER>>", std::string(32000, 'x'), {}, "<<FEHLER>>", Scene::kStress, 0},
      {"Movara-FileDialog", "<<FEHLER>>", std::string(32000, 'x'), {}, "<<FEHLER>>", Scene::kStress, 0},
      {"Movara-FileDialog", "<<ERROR>>", "PRINT|Drucken", {}, "<<ERROR>>", Scene::kStress, 0},
      {"Movara-FileDialog", "a name that does not exist", "OPEN|Datei|C:\\windows\\temp",
       {"type " + FileNameEntry() + "=Fehlt.txt", "key enter", "key enter", "key esc"}, "#0", Scene::kStress, 0, UserPace::kStepPerTick},
      {"Movara-FileDialog", "a name refused", "SAVE|Sichern|C:\\windows\\temp",
       {"type " + FileNameEntry() + "=\xC5\x81\xC3\xB3" "d\xC5\xBA.txt", "key enter", "key enter", "key esc"}, "#0", Scene::kStress, 0,
       UserPace::kStepPerTick},
      {"Movara-Version", "host out of memory", "", {}, "before", Scene::kStress, kMemFull},
      {"Movara-InputBox", "host out of memory", "Name:|Anmeldung|OK|Abbrechen|Anna", {"key enter"}, "before",
       Scene::kStress, kMemFull},
      {"Movara-PasswBox2", "host out of memory", "Benutzer:|Passwort:|Anmeldung|OK|Abbrechen",
       {"type 1006=Anna", "type 22011=Sommer", "press 1005"}, "before", Scene::kStress, kMemFull},
      {"Movara-Listbox", "host out of memory", "Farbe?|Rot\rBlau|Farbe|OK|Nein", {"key enter"}, "before",
       Scene::kStress, kMemFull},
      {"Movara-Checkbox", "host out of memory", "Sorten?|Birnen\rPflaumen|Bestellung|OK|Nein|Birnen",
       {"space 1=0", "press 1005"}, "before", Scene::kStress, kMemFull},
      {"Movara-MessageBox", "host out of memory", "Fertig.|Movara|0", {"key enter"}, "before", Scene::kStress,
       kMemFull},
      {"Movara-FileDialog", "host out of memory", "OPEN|Datei|C:\\windows|win.ini", {"key enter"}, "before",
       Scene::kStress, kMemFull},
      {"Movara-CloseBox", "host out of memory", "Kunden", {}, "before", Scene::kStress, kMemFull},
      {"Movara-RenameWindow", "host out of memory", "Kunden|Kunden", {}, "before", Scene::kStress, kMemFull},
      {"Movara-MoveFM", "host out of memory", "", {}, "before", Scene::kStress, kMemFull},
      {"Movara-MinimizeWindow", "host out of memory", "Kunden|1", {}, "before", Scene::kStress, kMemFull},
      {"Movara-RemoveTitleBar", "host out of memory", "Kunden|1", {}, "before", Scene::kStress, kMemFull},
      {"Movara-GetMousePosition", "host out of memory", "Kunden", {}, "before", Scene::kStress, kMemFull},
      {"Movara-MoveWindow", "no window", "Kunden|10|20", {}, "before", Scene::kNoDocuments, 0},
      {"Movara-CenterWindow", "no window", "Kunden", {}, "before", Scene::kNoDocuments, 0},
      {"Movara-SizeWindow", "no window", "Kunden|300|200", {}, "before", Scene::kNoDocuments, 0},
      {"Movara-CloseBox", "no window", "Kunden", {}, "before", Scene::kNoDocuments, 0},
      {"Movara-RenameWindow", "no window", "Kunden|Neu", {}, "<<OK>>", Scene::kNoDocuments, 0},
      {"Movara-MinimizeWindow", "no window", "Kunden|0", {}, "<<ERROR>>", Scene::kNoDocuments, 0},
      {"Movara-MaximizeWindow", "no window", "Kunden|0", {}, "<<ERROR>>", Scene::kNoDocuments, 0},
      {"Movara-RemoveTitleBar", "no window", "Kunden|0", {}, "<<ERROR>>", Scene::kNoDocuments, 0},
      {"Movara-Listbox2", "no window", "Kunden|Rot\rBlau|10|20|150|100", {"key esc"}, "#0", Scene::kNoDocuments, 0},
      {"Movara-Checkbox2", "no window", "Kunden|OK|Nein|Birnen\rPflaumen|Birnen|30|40|200|150", {"key esc"}, "#0",
       Scene::kNoDocuments, 0},
  };
  std::vector<LeakRow> rows;
  for (const auto& e : endings) {
    // Where the file dialog cannot be shown, only its refusals are measured.
    if (!kShellDialogsShown && std::string(e.function) == "Movara-FileDialog" && !e.steps.empty()) continue;
    rows.push_back({e.function, e.ending, static_cast<uint32_t>(FunctionIdByName(e.function)), {e.parameter}, e.steps,
                    nullptr, e.answer, e.scene, nullptr, e.memError, e.pace});
  }
  return rows;
}

// Between the calls of a script the user clicks the stop button of the
// progress window, when one is open.
void StopProgressWindowIfOpen() {
  std::string problem;
  if (ProgressWindow() != nullptr && !ClickProgressStopButton(&problem)) ADD_FAILURE() << problem;
}

// The window with a button, stopped by the user: "NEW" writes nothing, and
// "STOPPED", asked once the user has stopped it, answers 1.
std::string CheckStoppedByUser(const CheckedCall& call) {
  if (call.parameter != "STOPPED") return call.outcome.touched ? "NEW wrote " + Shown(call.outcome.result) : "";
  return call.outcome.result == "1" ? "" : "STOPPED answered " + Shown(call.outcome.result) + ", not \"1\"";
}

// The whole table: every function's plain path, then the other endings.
std::vector<LeakRow> LeakTable() {
  std::vector<LeakRow> rows;
  for (uint32_t id = 0; id <= kLastCalledId; ++id) {
    const FunctionRow& row = FunctionRowOf(id);
    if (*row.name != '\0') rows.push_back(PlainRow(row));
  }
  for (LeakRow& row : OtherEndings()) rows.push_back(std::move(row));
  rows.push_back({"Movara-Progress", "stopped by the user", static_cast<uint32_t>(FunctionIdByName("Movara-Progress")),
                  {"NEW|0|100|Abbrechen", "STOPPED"}, {}, CheckStoppedByUser, "", Scene::kStress,
                  StopProgressWindowIfOpen, 0});
  return rows;
}

std::string RowName(const LeakRow& row) { return row.ending.empty() ? row.function : row.function + ", " + row.ending; }

int WholeTurns(const LeakRow& row, int calls) {
  const int turn = static_cast<int>(row.parameters.size());
  return (calls + turn - 1) / turn * turn;
}

// One call of the row, its dialog answered as the row's pace says.
void CallOnce(const LeakRow& row, int index) {
  const std::string& parameter = row.parameters[static_cast<size_t>(index) % row.parameters.size()];
  if (row.beforeEachCall != nullptr) row.beforeEachCall();
  SeeMenusOfEveryWindow();
  StartUser(Steps(row.steps), WhenStepsRunOut::kCancel, row.pace);
  SetHostMemError(row.memError);
  const FunctionOutcome outcome = CallFunction(row.id, parameter, "before");
  SetHostMemError(0);
  const UserRecord user = FinishUser();
  PumpMessages();
  for (const std::string& line : user.missedSteps) ADD_FAILURE() << "call " << index << ": " << line;
  const std::string wrong = row.check != nullptr ? row.check(CheckedCall{parameter, outcome})
                            : outcome.result != row.answer ? "answered " + Shown(outcome.result) + ", expected " +
                                                                 Shown(row.answer)
                                                           : "";
  if (!wrong.empty()) ADD_FAILURE() << "call " << index << " with " << Shown(parameter.substr(0, 60)) << ": " << wrong;
}

struct Measurement {
  int calls = 0;
  Footprint before;
  Footprint after;
  double millisecondsPerCall = 0;
};

// `times` of `action` (given the number of the turn), measured after
// `warmUp` more.
template <typename Action>
Measurement MeasureTimes(Action action, int warmUp, int times) {
  Measurement measured;
  measured.calls = times;
  for (int i = 0; i < warmUp; ++i) action(i);
  measured.before = Measure();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < times; ++i) action(warmUp + i);
  const auto end = std::chrono::steady_clock::now();
  measured.after = Measure();
  measured.millisecondsPerCall = std::chrono::duration<double, std::milli>(end - start).count() / times;
  return measured;
}

// The row's calls in its scene, measured after its warm-up.
Measurement MeasureCalls(const LeakRow& row, int calls) {
  OpenStressScene();
  if (row.scene == Scene::kNoDocuments) CloseAllDocuments();
  return MeasureTimes([&row](int i) { CallOnce(row, i); }, WholeTurns(row, kWarmUpCalls), WholeTurns(row, calls));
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

void PrintMeasurement(const std::string& name, const Measurement& measured) {
  const std::vector<std::string> moved = Moved(measured);
  std::printf("[ leaks    ] %-44s %3d calls %6.1f ms a call: %s\n", name.c_str(), measured.calls,
              measured.millisecondsPerCall,
              moved.empty() ? "nothing moved" : Joined(moved).c_str());
  std::fflush(stdout);
}

// Nothing may move between the two measures.
void ExpectNothingMoved(const std::string& name, const Measurement& measured) {
  PrintMeasurement(name, measured);
  const std::vector<std::string> moved = Moved(measured);
  EXPECT_TRUE(moved.empty()) << measured.calls << " calls moved " << Joined(moved);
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
              "%lld properties, %lld atoms, %lld menus\n",
              start.pluginBlocks, start.heapBlocks, start.heapBytes / 1024, start.windows, start.properties,
              start.atoms, start.menus);
  for (const LeakRow& row : LeakTable()) {
    if (!Measured(row.function.c_str())) continue;
    SCOPED_TRACE(RowName(row));
    ExpectNothingMoved(RowName(row), MeasureCalls(row, calls));
  }
}

// `times` of `action` in the stress scene, measured after warming up.
Measurement MeasureInStressScene(void (*action)(), int times) {
  OpenStressScene();
  return MeasureTimes([action](int) { action(); }, kWarmUpCalls, times);
}

// The user unticks the plug-in in the host's Plug-Ins tab and ticks it
// again, while the host runs: Init, calls, a progress window open;
// Shutdown, which closes it. The next turn's Init, calls and new window
// must work as the first did.
void SwitchedOnUsedAndSwitchedOff() {
  SwitchPluginOnQuietly();
  EXPECT_EQ("Movara Plugin 2.0", CallFunction(0, "").result);
  const UserCall input = CallWithUser(static_cast<uint32_t>(FunctionIdByName("Movara-InputBox")),
                                      "Name:|Anmeldung|OK|Abbrechen|Anna", Steps({"press 1005"}));
  EXPECT_EQ("#1|Anna", input.outcome.result);
  for (const std::string& line : input.user.missedSteps) ADD_FAILURE() << line;
  const uint32_t progress = static_cast<uint32_t>(FunctionIdByName("Movara-Progress"));
  CallFunction(progress, "NEWTEXT|l\x8Auft");
  CallFunction(progress, "SETPOS|40");
  ServeBetweenCalls();
  EXPECT_EQ(1u, WindowsOfModule(PluginModule()).size()) << "NEW opened no progress window";
  SwitchPluginOff();
  PumpMessages();
  EXPECT_TRUE(WindowsOfModule(PluginModule()).empty()) << "Shutdown left the progress window open";
}

TEST_F(Leaks, SwitchedOffAndOnAgainAsEachHostLeavesEveryCountWhereItWas) {
  const int times = CountSetting("MOVARA_LEAK_CALLS", kDefaultCallsPerFunction);
  HooksPlugin::Use hooks;
  const std::string played = PlayedHostNow().name;
  for (const PlayedHost& host : kPlayedHosts) {
    const std::string name = "off and on as FileMaker Pro " + std::string(host.name);
    SCOPED_TRACE(name);
    PlayHost(host.name);
    ExpectNothingMoved(name, MeasureInStressScene(SwitchedOnUsedAndSwitchedOff, times));
  }
  PlayHost(played);
}

void ConfigureOnce() { EXPECT_EQ(2u, ConfigureFromPluginsTab().size()) << "no box came up for Configure"; }

TEST_F(Leaks, TheConfigureBoxLeavesEveryCountWhereItWas) {
  HooksPlugin::Use hooks;
  SwitchPluginOnQuietly();
  ExpectNothingMoved("Configure in the Plug-Ins tab",
                     MeasureInStressScene(ConfigureOnce, CountSetting("MOVARA_LEAK_CALLS", kDefaultCallsPerFunction)));
}

// The proof that the count finds a leak: the suite's copy of the plug-in
// keeps 64 bytes of every call, and the same measure must say so, in the
// plug-in's own count and in the heaps', for a dialog and for a window
// function alike.
TEST_F(Leaks, APlantedLeakOf64BytesACallIsFound) {
  HooksPlugin::Use hooks;
  for (const char* name : {"Movara-InputBox", "Movara-MoveWindow"}) {
    SCOPED_TRACE(name);
    const LeakRow row = PlainRow(FunctionRowOf(static_cast<uint32_t>(FunctionIdByName(name))));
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

// The proof that the menu count sees menus taken off a bar and never
// destroyed: here the frame is given a new bar with new pull-downs before
// each call, so the three that RemoveAppMenu takes off each time are left
// alive with nobody holding them, and the count must grow by three a call.
TEST_F(Leaks, PullDownsTakenOffAndLeftAliveAreFound) {
  HooksPlugin::Use hooks;
  const FunctionRow& appMenu = FunctionRowOf(static_cast<uint32_t>(FunctionIdByName("Movara-RemoveAppMenu")));
  LeakRow row = PlainRow(appMenu);
  row.beforeEachCall = ResetHostFrame;
  const Measurement measured = MeasureCalls(row, 4);
  PrintMeasurement("Movara-RemoveAppMenu, new bar each call", measured);
  EXPECT_EQ(3 * measured.calls, measured.after.menus - measured.before.menus);
  ResetHostFrame();
}

}  // namespace
