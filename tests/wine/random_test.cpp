// Random calls: every function id from 0 to 40 called with random parameter
// texts while a random user answers every dialog. After each call nothing
// has crashed or hung, the answer is one the function documents, and the
// host's handles hold exactly what was written.
//
// The run is chosen by its seed, printed first; the same seed replays it:
//   MOVARA_RANDOM_SEED=0x...   the seed (default: a fresh one)
//   MOVARA_RANDOM_CALLS=N      how many calls (default: a bounded share of
//                              the suite's time, below)
//   MOVARA_RANDOM_TRACE=1      each call named before it is made
// A crash names the call that caused it.
// scripts/random-calls.sh runs this test alone for as many calls as asked.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "host/limits.h"
#include "host/charset.h"
#include "tests/wine/function_rows.h"
#include "tests/wine/harness.h"

namespace {

#if defined(_WIN64)
constexpr int kDefaultCalls = 2000;
#else
// Each call costs about 1.5 times as much under the i386 emulator, and the
// one 32-bit process runs every suite: this share is kept to about a minute.
constexpr int kDefaultCalls = 700;
#endif
// The scene is set up anew this often: the window functions strip title
// bars, menus and the status bar, rename and minimise documents.
constexpr int kCallsPerScene = 150;
// A run stops reporting after this many failing calls.
constexpr int kMostReported = 20;

uint64_t SeedOfRun() {
  if (const char* text = std::getenv("MOVARA_RANDOM_SEED")) return std::strtoull(text, nullptr, 0);
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
         (static_cast<uint64_t>(GetCurrentProcessId()) << 32);
}

// The host's document titles as a script writes them: Mac Roman.
std::string MacRomanOf(const std::string& ansi) {
  std::string bytes = ansi;
  ConvertText(&bytes[0], static_cast<int32_t>(bytes.size()), kAnsiToMacRoman);
  return bytes;
}

std::vector<std::string> LiveDocumentTitles() {
  std::vector<std::string> titles;
  HWND client = HostMdiClient();
  for (HWND document = GetWindow(client, GW_CHILD); document != nullptr; document = GetWindow(document, GW_HWNDNEXT)) {
    titles.push_back(MacRomanOf(WindowText(document)));
  }
  return titles;
}

// "˜", which an edit control shows as Windows' 0x98.
constexpr int kTildeInMacRoman = 0xF7;

// Parameter lengths lean on the edges the limits draw.
size_t RandomLength(Random& random) {
  static const std::vector<size_t> kEdges = {0, 1, 249, 250};
  static const std::vector<size_t> kLargeEdges = {31999, 32000};
  const int roll = random.Below(100);
  if (roll < 30) return random.Pick(kEdges);
  if (roll < 33) return random.Pick(kLargeEdges);
  if (roll < 83) return static_cast<size_t>(random.Between(2, 120));
  if (roll < 95) return static_cast<size_t>(random.Between(121, 2000));
  return static_cast<size_t>(random.Between(2001, 40000));
}

// One piece of a parameter text: separators, carriage returns, NULs, high
// bytes, numbers with signs, format directives, the host's window titles and
// the words some functions look for.
std::string RandomPiece(Random& random, const std::vector<std::string>& titles) {
  static const std::vector<std::string> kWords = {
      "FMPROAPP", "fmproapp", "NEW", "DEL", "STEP", "SETSTEP", "SETPOS", "SETRANGE", "TEXT", "new|0|100", "Text",
      "SetPos", "STOPPED", "Stopped", "%s%s%n", "%d", "Kunden", "K", " ", "\r\n", "Ja", "OK", "0", "1", "-1", "36", "4096", "8192"};
  const int roll = random.Below(100);
  if (roll < 25) return "|";
  if (roll < 35) return "\r";
  if (roll < 38) return std::string(1, '\0');
  if (roll < 48) {
    std::string bytes;
    for (int i = random.Between(1, 6); i > 0; --i) {
      // Wine crashes in its own text shaping on a tilde in an edit control
      // (WineItself.CrashesOnATildeInAnEditControl): left out while it does.
      const int byte = random.Between(0x80, 0xFF);
      bytes += static_cast<char>(byte == kTildeInMacRoman ? '~' : byte);
    }
    return bytes;
  }
  if (roll < 60) {
    std::string number = random.OneIn(3) ? (random.OneIn(2) ? "-" : "+") : "";
    for (int i = random.Between(1, random.OneIn(5) ? 14 : 4); i > 0; --i) number += static_cast<char>('0' + random.Below(10));
    return number;
  }
  if (roll < 72 && !titles.empty()) return random.Pick(titles);
  if (roll < 85) return random.Pick(kWords);
  std::string word;
  for (int i = random.Between(1, 8); i > 0; --i) word += static_cast<char>(random.Between(0x20, 0x7E));
  return word;
}

std::string RandomParameter(Random& random) {
  const size_t length = RandomLength(random);
  const std::vector<std::string> titles = LiveDocumentTitles();
  // Now and then the first part is a word a function reads there: the file
  // dialog's kinds, which random bytes would hardly ever spell.
  static const std::vector<std::string> kFirstParts = {"OPEN|", "SAVE|", "FOLDER|", "open|", "Folder|"};
  std::string text = kShellDialogsShown && random.OneIn(6) ? random.Pick(kFirstParts) : std::string();
  while (text.size() < length) text += RandomPiece(random, titles);
  text.resize(length);
  return text;
}

// The scenes a run moves through: mostly the host's frame active with its
// documents, now and then without documents or without an active window.
enum class RandomScene { kDocuments, kNoDocuments, kNoActiveWindow };

RandomScene SetUpRandomScene(Random& random) {
  OpenStressScene();
  const int roll = random.Below(10);
  if (roll == 0) {
    CloseAllDocuments();
    return RandomScene::kNoDocuments;
  }
  if (roll == 1) return RandomScene::kNoActiveWindow;
  return RandomScene::kDocuments;
}

// The call in progress, for a crash to name.
std::string gCallInProgress;

LONG WINAPI NameCrashingCall(EXCEPTION_POINTERS* exception) {
  void* address = exception->ExceptionRecord->ExceptionAddress;
  HMODULE module = nullptr;
  char name[MAX_PATH] = "?";
  if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         static_cast<LPCSTR>(address), &module)) {
    GetModuleFileNameA(module, name, sizeof name);
  }
  std::printf("[ random   ] exception 0x%08lX at %p (%s + 0x%llX) during %s\n",
              static_cast<unsigned long>(exception->ExceptionRecord->ExceptionCode), address, name,
              static_cast<unsigned long long>(static_cast<char*>(address) - reinterpret_cast<char*>(module)),
              gCallInProgress.c_str());
  std::fflush(stdout);
  ExitProcess(3);
}

bool HasProgressBar(HWND window) {
  return FindWindowExA(window, nullptr, "msctls_progress32", nullptr) != nullptr;
}

// Dialogs a call left up: none may stay but the one progress window.
BOOL CALLBACK CountDialog(HWND window, LPARAM counts) {
  if (IsWindowVisible(window) && WindowClass(window) == "#32770") {
    ++reinterpret_cast<int*>(counts)[HasProgressBar(window) ? 1 : 0];
  }
  return TRUE;
}

std::string LeftOverDialogs() {
  int counts[2] = {0, 0};  // dialogs, progress windows
  EnumThreadWindows(GetCurrentThreadId(), CountDialog, reinterpret_cast<LPARAM>(counts));
  if (counts[0] > 0) return std::to_string(counts[0]) + " dialog(s) left up after the call";
  if (counts[1] > 1) return std::to_string(counts[1]) + " progress windows at once";
  return "";
}

// Everything that is wrong with one call's outcome.
std::vector<std::string> ProblemsOf(const FunctionRow& row, const std::string& parameter,
                                    const std::string& initialResult, const UserCall& call) {
  std::vector<std::string> problems;
  const FunctionOutcome& outcome = call.outcome;
  const std::string wrong = row.check(CheckedCall{parameter, outcome});
  if (!wrong.empty()) problems.push_back(wrong);
  if (!outcome.touched && outcome.result != initialResult) problems.push_back("changed the result without sizing it");
  if (outcome.touched && outcome.sizeSet != static_cast<int32_t>(outcome.result.size())) {
    problems.push_back("the result holds " + std::to_string(outcome.result.size()) + " bytes, sized to " +
                       std::to_string(outcome.sizeSet));
  }
  if (!outcome.resultGuardIntact) problems.push_back("wrote past the end of the result handle");
  if (!outcome.parameterIntact) problems.push_back("wrote into the parameter handle");
  if (outcome.parameterLocks != 0) problems.push_back("left the parameter locked " + std::to_string(outcome.parameterLocks) + " times");
  for (const std::string& line : call.user.missedSteps) problems.push_back(line);
  const std::string leftOver = LeftOverDialogs();
  if (!leftOver.empty()) problems.push_back(leftOver);
  return problems;
}

// How a dialog was answered, for the figures: by its prefix, or as the
// entry a pop-up list answers alone.
std::string ResultKind(const std::string& result) {
  for (const char* prefix : {"#1|", "#2|", "#3|", "#T|"}) {
    if (result.compare(0, 3, prefix) == 0) return prefix;
  }
  if (result == "#T") return result;
  if (result.size() > 1 && result[0] == '#' && result.find_first_not_of("0123456789", 1) == std::string::npos) {
    return result;
  }
  return "entry";
}

std::string Abbreviated(const std::string& bytes) {
  constexpr size_t kShown = 160;
  if (bytes.size() <= kShown) return Shown(bytes);
  return Shown(bytes.substr(0, kShown)) + "... (" + std::to_string(bytes.size()) + " bytes)";
}

std::string StepsShown(const std::vector<std::string>& steps) {
  std::string shown;
  for (const std::string& step : steps) shown += (shown.empty() ? "" : "; ") + EscapeBytes(step);
  return "{" + shown + "}";
}

TEST(RandomCalls, EveryIdAnswersAsDocumented) {
  const uint64_t seed = SeedOfRun();
  const int calls = CountSetting("MOVARA_RANDOM_CALLS", kDefaultCalls);
  std::printf("[ random   ] seed 0x%016llX, %d calls; MOVARA_RANDOM_SEED=0x%016llX MOVARA_RANDOM_CALLS=%d replays them\n",
              static_cast<unsigned long long>(seed), calls, static_cast<unsigned long long>(seed), calls);
  std::fflush(stdout);
  Random random(seed);
  const bool trace = std::getenv("MOVARA_RANDOM_TRACE") != nullptr;
  LPTOP_LEVEL_EXCEPTION_FILTER oldFilter = SetUnhandledExceptionFilter(NameCrashingCall);
  const auto start = std::chrono::steady_clock::now();
  std::map<uint32_t, int> callsOf;
  std::map<std::string, int> resultKinds;  // how the dialogs ended, for the figures
  int failing = 0;
  RandomScene scene = RandomScene::kDocuments;
  for (int index = 0; index < calls && failing < kMostReported; ++index) {
    if (index % kCallsPerScene == 0) scene = SetUpRandomScene(random);
    const uint32_t id = static_cast<uint32_t>(random.Below(static_cast<int>(kLastCalledId) + 1));
    const FunctionRow& row = FunctionRowOf(id);
    const std::string parameter =
        row.parameterAtRandom != nullptr && random.OneIn(2) ? row.parameterAtRandom(random) : RandomParameter(random);
    const std::string initialResult = "before " + std::to_string(index);
    const std::vector<std::string> steps =
        row.stepsAtRandom != nullptr ? row.stepsAtRandom(random, parameter) : std::vector<std::string>{};
    ActivateWindow(scene == RandomScene::kNoActiveWindow ? nullptr : HostFrame());
    gCallInProgress = "call " + std::to_string(index) + " of seed " + std::to_string(seed) + ": id " +
                      std::to_string(id) + ", parameter " + Abbreviated(parameter) + ", user " + StepsShown(steps);
    if (trace) {
      std::printf("[ random   ] %s\n", gCallInProgress.c_str());
      std::fflush(stdout);
    }

    const UserCall call = CallWithUser(id, parameter, Steps(steps), initialResult, WhenStepsRunOut::kCancelQuietly);

    ++callsOf[id];
    if (!call.user.dialogs.empty()) ++resultKinds[ResultKind(call.outcome.result)];
    const std::vector<std::string> problems = ProblemsOf(row, parameter, initialResult, call);
    if (!problems.empty()) {
      ++failing;
      std::string text;
      for (const std::string& problem : problems) text += "\n  " + problem;
      ADD_FAILURE() << "call " << index << " of seed 0x" << std::hex << seed << std::dec << ": id " << id << " "
                    << row.name << ", parameter " << Abbreviated(parameter) << ", user " << StepsShown(steps)
                    << ", answer " << Abbreviated(call.outcome.result) << (call.outcome.touched ? "" : " (untouched)")
                    << text;
    }
    if ((index + 1) % 1000 == 0) {
      const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      std::printf("[ random   ] %d calls in %.0f s\n", index + 1, seconds);
      std::fflush(stdout);
    }
  }
  SetUnhandledExceptionFilter(oldFilter);
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("[ random   ] seed 0x%016llX: %d calls in %.1f s, %d failing\n", static_cast<unsigned long long>(seed),
              calls, seconds, failing);
  std::string perId;
  for (const auto& entry : callsOf) perId += " " + std::to_string(entry.first) + ":" + std::to_string(entry.second);
  std::printf("[ random   ] calls per id:%s\n", perId.c_str());
  std::string endings;
  for (const auto& entry : resultKinds) endings += " " + EscapeBytes(entry.first) + ":" + std::to_string(entry.second);
  std::printf("[ random   ] dialogs shown, by their answer:%s\n", endings.c_str());
  std::fflush(stdout);
  // The next suites find the host as they expect it: no progress window
  // left open, no documents.
  CallFunction(23, "DEL");
  OpenStressScene();
  CloseAllDocuments();
}

TEST(RandomCalls, RowsNameThePluginsFunctions) {
  for (uint32_t id = 0; id <= kLastCalledId; ++id) {
    EXPECT_EQ(FunctionName(id), FunctionRowOf(id).name) << "id " << id;
  }
}

}  // namespace
