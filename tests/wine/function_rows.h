// What the stress suites know of every function id a script can call, one
// row per id: the answers the reference documents for it, as a checker, and
// how a user may answer its dialog. A new function is a new row.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "hostsim/plugin.h"
#include "hostsim/watched_calls.h"

// Whether the suite shows Windows' own file dialogs and folder chooser. Not
// under the i386 emulator: they start helper threads of the shell's own
// (the folder chooser's, the name field's completion), more than the
// emulator carries; seen here, a 32-bit run ended with "stack smashing
// detected" in the folder chooser and stopped for good in the file cases.
// There the file dialog is called only where it shows nothing.
#if defined(_WIN64)
constexpr bool kShellDialogsShown = true;
#else
constexpr bool kShellDialogsShown = false;
#endif

// Whether Windows shows the common item dialog for the file dialogs: Vista
// (6.0) and later, by the version it reports. Wine reports what its prefix
// says for the program, so the suite runs its file dialog cases once as a
// later Windows and once, under another name, as Windows XP
// (scripts/test.sh).
bool ItemDialogShown();
// The id of the dialog's file name entry, as Windows numbers it (Wine's
// item dialog, found so by enumerating its windows): 1152 in the item
// dialog, 1148 in the old ones.
std::string FileNameEntry();

// Ids from 0 to this one are called: the functions and free ids beyond them.
constexpr uint32_t kLastCalledId = 40;

// The one source of chance of a run: the same seed gives the same run.
class Random {
 public:
  explicit Random(uint64_t seed) : engine_(seed) {}
  // 0 .. n - 1
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  bool OneIn(int n) { return Below(n) == 0; }
  template <class T>
  const T& Pick(const std::vector<T>& items) {
    return items[static_cast<size_t>(Below(static_cast<int>(items.size())))];
  }

 private:
  std::mt19937_64 engine_;
};

// What a call left in the result handle, seen from the function's side.
struct CheckedCall {
  const std::string& parameter;  // the Mac Roman bytes the host passed
  const FunctionOutcome& outcome;
};

struct FunctionRow {
  uint32_t id;
  const char* name;  // "" for an id without a function
  // "" when the call's answer is one the reference documents for its
  // parameter (or the result handle is untouched where it must be), else
  // what is wrong with it.
  std::string (*check)(const CheckedCall& call);
  // Steps of a user who answers the function's dialog at random: keys,
  // clicks, typing, choices, and now and then nothing at all, which leaves
  // the dialog to the user's closing cancel. None for a function without a
  // dialog.
  std::vector<std::string> (*stepsAtRandom)(Random& random, const std::string& parameter);
  // Plain calls that do the function's work, taken in turn (a progress
  // window is opened, used and closed), and the steps that answer the
  // dialog of each at once.
  std::vector<std::string> plainParameters;
  std::vector<std::string> plainSteps;
  // A parameter the function reads as more than parts of random bytes
  // (the form's fields): random texts of that shape, which random bytes
  // would hardly ever spell. Null for the others.
  std::string (*parameterAtRandom)(Random& random) = nullptr;
};

// The row of `id`, 0 to kLastCalledId.
const FunctionRow& FunctionRowOf(uint32_t id);

// The titles of the documents the stress suites open, front one last.
const std::vector<std::string>& StressDocumentTitles();

// Puts the stand-in host back into the suites' scene: the frame as made and
// active, no side frame, the documents of StressDocumentTitles open.
void OpenStressScene();
