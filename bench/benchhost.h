// What the benchmarks that run under Wine share: the stand-in host with the
// plug-in loaded, a clock, and the moment a dialog is about to show.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "hostsim/user.h"

// Loads the plug-in beside the program and makes the host's frame; ends the
// program with a message when the plug-in cannot be loaded.
void StartBenchHost();

// The plug-in's function `name`, and the scripted user's one step that
// answers its dialog; ends the program when either is missing.
struct BenchedFunction {
  uint32_t id;
  std::vector<UserStep> steps;
};
BenchedFunction FunctionToBench(const char* name, const char* step);

// How many rounds to time: the program's first argument, 5 without one.
int RoundsFrom(int argc, char** argv);

// The performance counter, in seconds.
double Seconds();
double Median(std::vector<double> values);

// From the call until its dialog is filled and about to show, which
// activates it. A CBT hook runs only at such events; a hook on every
// message would cost more than what it times. WatchDialogShown() installs
// the hook once; MarkCallStart() starts a span, and DialogShownAfter()
// gives it in seconds (0 while no dialog has shown since).
void WatchDialogShown();
void MarkCallStart();
double DialogShownAfter();
