// Loads the plug-in and calls it the way the host does.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "host/callblock.h"

// The stand-in host's own loading and calls are shared with MovaraTry
// (the library hostcore): what a host needs to load the plug-in and make its
// calls. The parts marked as the stand-in host's are its tests' (hostsim):
// other plug-in modules, a foreign instance, faulty handles, and all a test
// reads of the handles after a call.

// Loads the plug-in DLL as the host does; `file` is a full path, in UTF-16
// so that a folder named in any language is found. Returns false when it
// cannot, with the reason in `error` in words a user understands (the file
// is missing, its path too long, it is no DLL, is made for another
// processor, lacks the entry point, or Windows refused it, with the
// system's own reason).
bool LoadPluginFile(const std::wstring& file, std::wstring* error);
// The plug-in beside this program: this program's folder and
// MOVARA_PLUGIN_NAME.
std::wstring PluginBesideProgram();
HMODULE PluginModule();
// Sends the calls from now on to another plug-in module already loaded
// (the suite's copy with test hooks, say); returns the module they went to.
HMODULE UsePlugin(HMODULE plugin);

// The stand-in host's: the same in the ANSI code page, for its programs
// and suites, which run from the build's folders. A null path is the
// plug-in beside this program. Its calls from then on are watched
// (InstallWatchedHostCallbacks, hostsim/handles.h).
bool LoadPlugin(const char* path, std::string* error);
std::string DefaultPluginPath();

// A block of the given kind, with the module instance and the callbacks
// filled in, as the host prepares one.
HostCallBlock NewCallBlock(uint8_t kind);
void CallPlugin(HostCallBlock* block);

// Init with a host interface version; answers what the plug-in wrote back.
int32_t CallInit(int16_t version);
// Idle, Shutdown, Preferences or any other kind, with nothing else set.
void CallKind(uint8_t kind);

// The External call of function `id` with the two handles as they are
// (either may be null), as the host makes it; its block is `block`'s.
void CallExternal(HostCallBlock* block, uint32_t id, HostHandle parameter, HostHandle result);

struct ExternalAnswer {
  std::string result;    // the result handle's bytes after the call
  bool touched = false;  // whether the plug-in resized the result handle
};
// External call of function `id` with `parameter` (Mac Roman bytes), as a
// script makes it: the answer the host would store.
ExternalAnswer AskPlugin(uint32_t id, const std::string& parameter);

// The stand-in host's: makes the external calls from now on name
// `instance` as the plug-in's module (null: the plug-in's own again), so
// that the templates it looks up there are missing; returns the override
// before.
HINSTANCE OverrideCallInstance(HINSTANCE instance);

// The stand-in host's: a call and all its tests read of it.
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

// The stand-in host's: external call of function `id` with `parameter`
// (Mac Roman bytes), its handles watched. The result handle starts out as
// `initialResult`.
FunctionOutcome CallFunction(uint32_t id, const std::string& parameter,
                             const std::string& initialResult = std::string(), HandleFault fault = HandleFault::kNone);

// The function id the plug-in names `name` in its string table
// (kFunctionNameBase + id), or -1.
int FunctionIdByName(const std::string& name);
std::string FunctionName(uint32_t id);
// String `id` of the plug-in's string table, as the host reads it (its
// name, description, feature string, function names); empty when missing.
std::string PluginString(UINT id);
