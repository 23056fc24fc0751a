/*
 * Sets up the benchmark host and supplies shared timing helpers: a performance-counter clock in
 * seconds, a median, and a CBT hook that measures how long after MarkCallStart a "#32770" window
 * is first activated. MarkCallStart and the hook share two globals: the call's start time, and the
 * span, which stays 0 until the hook records an activation.
 */
#include "bench/benchhost.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "hostsim/frame.h"
#include "hostsim/plugin.h"
#include "hostsim/watched_calls.h"

namespace {

double gCallStart = 0;
double gShownAfter = 0;

LRESULT CALLBACK OnWindowEvent(int code, WPARAM wParam, LPARAM lParam) {
  char className[16] = "";
  // Only the first activation after MarkCallStart counts: once gShownAfter is nonzero, later ones
  // in the same call leave it as it is.
  if (code == HCBT_ACTIVATE && gShownAfter == 0 &&
      GetClassNameA(reinterpret_cast<HWND>(wParam), className, sizeof className) &&
      lstrcmpA(className, "#32770") == 0) {
    gShownAfter = Seconds() - gCallStart;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

void StartBenchHost() {
  std::string error;
  if (!LoadPlugin(nullptr, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(1);
  }
  CreateHostFrame();
}

BenchedFunction FunctionToBench(const char* name, const char* step) {
  const int id = FunctionIdByName(name);
  UserStep parsed;
  std::string error;
  if (id < 0 || !ParseUserStep(step, &parsed, &error)) {
    std::fprintf(stderr, "%s\n", id < 0 ? ("the plug-in has no " + std::string(name)).c_str() : error.c_str());
    std::exit(1);
  }
  return {static_cast<uint32_t>(id), {parsed}};
}

// A missing argument gives 5; a text atoi cannot read gives 0, which max raises to 1, so "abc"
// times one round.
int RoundsFrom(int argc, char** argv) { return argc > 1 ? std::max(1, std::atoi(argv[1])) : 5; }

double Seconds() {
  static const double frequency = [] {
    LARGE_INTEGER value;
    QueryPerformanceFrequency(&value);
    return static_cast<double>(value.QuadPart);
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / frequency;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  // For an even count this takes the upper middle: of four sorted values, the third.
  return values[values.size() / 2];
}

void WatchDialogShown() { SetWindowsHookExA(WH_CBT, OnWindowEvent, nullptr, GetCurrentThreadId()); }

void MarkCallStart() {
  gShownAfter = 0;
  gCallStart = Seconds();
}

double DialogShownAfter() { return gShownAfter; }
