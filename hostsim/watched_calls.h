// The stand-in host's calls for its programs and suites (hostsim): the
// plug-in loaded by an ANSI path and watched, calls made with a foreign
// instance or faulty handles, and all a test reads of the handles after a
// call. MovaraTry has none of this.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "hostsim/plugin.h"

// LoadPluginFile in the ANSI code page, for the stand-in host's programs
// and suites, which run from the build's folders. A null path is the
// plug-in beside this program. Its calls from then on are watched
// (InstallWatchedHostCallbacks, hostsim/handles.h).
bool LoadPlugin(const char* path, std::string* error);
std::string DefaultPluginPath();

// Makes the external calls from now on name `instance` as the plug-in's
// module (null: the plug-in's own again), so that the templates it looks up
// there are missing; returns the override before.
HINSTANCE OverrideCallInstance(HINSTANCE instance);

// A call and all its tests read of it.
struct FunctionOutcome {
  std::string result;    // the result handle's bytes after the call
  bool touched = false;  // whether the plug-in resized the result handle
  int parameterLocks = 0;  // locks the plug-in left on the parameter handle
  int32_t sizeSet = -1;  // the size the plug-in last gave the result handle, -1 for none
  // What the plug-in did to memory it must not write: bytes past the end
  // of either block, or the parameter's own bytes.
  bool resultGuardIntact = true;
  bool parameterIntact = true;
};

// How the host hands its two handles over: as it should, or with one of
// the faults a host may have. A missing handle is null; an empty block has
// size 0 and a null data pointer.
enum class HandleFault { kNone, kNullParameter, kNullResult, kEmptyParameterBlock, kEmptyResultBlock };

// External call of function `id` with `parameter` (Mac Roman bytes), its
// handles watched. The result handle starts out as `initialResult`.
FunctionOutcome CallFunction(uint32_t id, const std::string& parameter,
                             const std::string& initialResult = std::string(), HandleFault fault = HandleFault::kNone);
