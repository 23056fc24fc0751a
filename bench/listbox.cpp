// How long Movara-Listbox takes to show and answer its largest list, the
// most entries one parameter text can carry, against a list of ten
// entries. Prints figures; passes or fails nothing.
//
//   bash scripts/bench.sh            (both architectures)
//   scripts/wine-run.sh 64 build/win64/bench-listbox.exe [rounds]
//
// Two spans make up one call, both timed around the scripted user's own
// work (its look at the dialog, which reads every entry, is no cost of the
// plug-in's):
//   show    from the call until the filled dialog is activated to show;
//   answer  from the moment Enter reaches the dialog's queue until the
//           answer is in the host's result handle.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/benchhost.h"
#include "hostsim/watched_calls.h"

namespace {

double gEnterAt = 0;

// Enter taken from the queue by the dialog's modal loop.
LRESULT CALLBACK OnMessageTaken(int code, WPARAM wParam, LPARAM lParam) {
  const MSG* message = reinterpret_cast<const MSG*>(lParam);
  if (code == HC_ACTION && wParam == PM_REMOVE && message->message == WM_KEYDOWN && message->wParam == VK_RETURN &&
      gEnterAt == 0) {
    gEnterAt = Seconds();
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

struct Timing {
  double show = 0;
  double afterEnter = 0;
  double total() const { return show + afterEnter; }
};

Timing TimeCall(const BenchedFunction& listbox, const std::string& parameter, const std::string& expected,
                bool* right) {
  gEnterAt = 0;
  MarkCallStart();
  const FunctionOutcome outcome = CallWithUser(listbox.id, parameter, listbox.steps).outcome;
  const double end = Seconds();
  if (outcome.result != expected) *right = false;
  Timing timing;
  timing.show = DialogShownAfter();
  timing.afterEnter = gEnterAt != 0 ? end - gEnterAt : 0;
  return timing;
}

struct Shape {
  const char* name;
  std::string entries;  // field 2
  std::string expected;  // what Enter answers: the first entry
};

std::string Parameter(const std::string& entries) { return "Pick|" + entries + "|Bench|OK|Cancel"; }

}  // namespace

int main(int argc, char** argv) {
  const int rounds = RoundsFrom(argc, argv);
  StartBenchHost();
  const BenchedFunction listbox = FunctionToBench("Movara-Listbox", "key enter");
  WatchDialogShown();
  SetWindowsHookExA(WH_GETMESSAGE, OnMessageTaken, nullptr, GetCurrentThreadId());

  const size_t room = 31999 - Parameter("").size();
  std::string ten;
  for (int i = 0; i < 10; ++i) ten += "Entry " + std::to_string(i) + (i < 9 ? "\r" : "");
  std::string twoByte;
  while (twoByte.size() + 2 <= room) twoByte += twoByte.empty() ? "a" : "\ra";
  const Shape small = {"ten entries", ten, "#1|Entry 0"};
  // Every byte of the field a carriage return: an empty entry each, and one more.
  const Shape large[] = {{"empty entries", std::string(room, '\r'), "#1|"},
                         {"one-letter entries", twoByte, "#1|a"}};

  std::printf("List box: Movara-Listbox shown and answered with Enter, median of %d rounds (%d-bit)\n", rounds,
              static_cast<int>(sizeof(void*) * 8));
  for (const Shape& shape : large) {
    std::vector<double> smallShow, smallAfterEnter, smallTotal, largeShow, largeAfterEnter, largeTotal;
    bool right = true;
    // Side by side, so that whatever else the machine does weighs on both.
    for (int round = 0; round < rounds; ++round) {
      const Timing a = TimeCall(listbox, Parameter(small.entries), small.expected, &right);
      const Timing b = TimeCall(listbox, Parameter(shape.entries), shape.expected, &right);
      smallShow.push_back(a.show);
      smallAfterEnter.push_back(a.afterEnter);
      smallTotal.push_back(a.total());
      largeShow.push_back(b.show);
      largeAfterEnter.push_back(b.afterEnter);
      largeTotal.push_back(b.total());
    }
    const size_t count = static_cast<size_t>(std::count(shape.entries.begin(), shape.entries.end(), '\r')) + 1;
    std::printf("  %zu %s (parameter %zu bytes) against ten entries%s\n", count, shape.name,
                Parameter(shape.entries).size(), right ? "" : "  [an answer was not the first entry]");
    std::printf("    %-8s %10s %10s\n", "", "ten", "largest");
    std::printf("    %-8s %8.1f ms %8.1f ms\n", "show", Median(smallShow) * 1000, Median(largeShow) * 1000);
    std::printf("    %-8s %8.1f ms %8.1f ms\n", "answer", Median(smallAfterEnter) * 1000,
                Median(largeAfterEnter) * 1000);
    std::printf("    %-8s %8.1f ms %8.1f ms\n", "both", Median(smallTotal) * 1000, Median(largeTotal) * 1000);
    const double smallMedian = Median(smallTotal);
    std::printf("    ratio    %8.1f\n", smallMedian > 0 ? Median(largeTotal) / smallMedian : 0.0);
    std::fflush(stdout);
  }
  std::fflush(stdout);
  // The frame is left to process exit, as in the suite.
  ExitProcess(0);
}
