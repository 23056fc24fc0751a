// How long a check list with every entry ticked in advance takes to be
// ready, against the same list with nothing ticked: the ticks are looked
// up through an index, so the two should stay close however long the list.
// Prints figures; passes or fails nothing.
//
//   scripts/bench.sh            (both architectures)
//   scripts/wine-run.sh 64 build/win64/bench-checklist.exe [rounds]
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/benchhost.h"

namespace {

// Entry texts of `width` bytes, distinct however case is regarded: digits,
// lower-case letters, signs and Mac Roman's accented lower-case letters
// (which differ from their plain letters in the list view's comparison).
std::vector<std::string> Entries(size_t count, size_t width) {
  std::string alphabet = "0123456789abcdefghijklmnopqrstuvwxyz!#$%&()*+,./:;<=>?@[]^_`{}~";
  for (int c = 0x87; c <= 0x9F; ++c) alphabet += static_cast<char>(c);
  std::vector<std::string> entries;
  for (size_t i = 0; i < count; ++i) {
    std::string entry;
    size_t n = i;
    for (size_t k = 0; k < width; ++k) {
      entry += alphabet[n % alphabet.size()];
      n /= alphabet.size();
    }
    entries.push_back(entry);
  }
  return entries;
}

std::string Lines(const std::vector<std::string>& entries) {
  std::string text;
  for (const std::string& entry : entries) text += entry + "\r";
  return text;
}

struct Shape {
  const char* name;
  std::vector<std::string> entries;
  std::vector<std::string> ticks;
};

std::string Parameter(const std::vector<std::string>& entries, const std::vector<std::string>& ticks) {
  return "Pick|" + Lines(entries) + "|Bench|OK|Cancel|" + Lines(ticks);
}

// The most entries of `width` bytes that fit one parameter together with
// a tick line for each.
size_t MostEntries(size_t width, bool tickEach) {
  const size_t room = 31999 - Parameter({}, {}).size();
  return room / ((width + 1) * (tickEach ? 2 : 1));
}

double ReadySeconds(const BenchedFunction& checkbox, const std::string& parameter) {
  MarkCallStart();
  CallWithUser(checkbox.id, parameter, checkbox.steps);
  return DialogShownAfter();
}

// What asking LVM_FINDITEMA for every tick line would cost on the same
// items: the lookup the index replaces.
double FindItemSeconds(const Shape& shape) {
  HWND list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_POPUP | LVS_REPORT, 0, 0, 200, 200, nullptr, nullptr,
                              nullptr, nullptr);
  for (size_t i = 0; i < shape.entries.size(); ++i) {
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(i);
    item.pszText = const_cast<char*>(shape.entries[i].c_str());
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
  const double start = Seconds();
  for (const std::string& tick : shape.ticks) {
    LVFINDINFOA find = {};
    find.flags = LVFI_STRING;
    find.psz = tick.c_str();
    SendMessageA(list, LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find));
  }
  const double seconds = Seconds() - start;
  DestroyWindow(list);
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = RoundsFrom(argc, argv);
  StartBenchHost();
  const BenchedFunction checkbox = FunctionToBench("Movara-Checkbox", "key esc");
  WatchDialogShown();

  std::vector<Shape> shapes;
  {
    // Two-byte entries, each named once, the last named last: every lookup
    // from the first item would walk further than the one before.
    const std::vector<std::string> entries = Entries(MostEntries(2, true), 2);
    shapes.push_back({"distinct entries, each ticked", entries, entries});
  }
  {
    // One-byte entries over and over, every distinct one named.
    std::vector<std::string> entries;
    const std::vector<std::string> distinct = Entries(80, 1);
    const size_t count = MostEntries(1, false) - distinct.size();
    for (size_t i = 0; i < count; ++i) entries.push_back(distinct[i % distinct.size()]);
    shapes.push_back({"repeated entries, each named", entries, distinct});
  }

  std::printf("Check list: time until Movara-Checkbox is ready, median of %d rounds (%d-bit)\n", rounds,
              static_cast<int>(sizeof(void*) * 8));
  for (const Shape& shape : shapes) {
    const std::string none = Parameter(shape.entries, {});
    const std::string all = Parameter(shape.entries, shape.ticks);
    std::vector<double> noneSeconds, allSeconds;
    // Side by side, so that whatever else the machine does weighs on both.
    for (int round = 0; round < rounds; ++round) {
      noneSeconds.push_back(ReadySeconds(checkbox, none));
      allSeconds.push_back(ReadySeconds(checkbox, all));
    }
    const double noneMedian = Median(noneSeconds), allMedian = Median(allSeconds);
    std::printf("  %s: %zu entries, %zu tick lines, parameter %zu bytes\n", shape.name, shape.entries.size(),
                shape.ticks.size(), all.size());
    std::printf("    nothing ticked %8.1f ms\n", noneMedian * 1000);
    std::printf("    all ticked     %8.1f ms\n", allMedian * 1000);
    std::printf("    ratio          %8.2f\n", noneMedian > 0 ? allMedian / noneMedian : 0.0);
    std::printf("    (LVM_FINDITEMA for every tick line: %.1f ms)\n", FindItemSeconds(shape) * 1000);
    std::fflush(stdout);
  }
  std::fflush(stdout);
  ExitProcess(0);
}
