// Loads the plug-in and calls it the way the host does.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "host/callblock.h"

// Loads the plug-in DLL as the host does, with LoadLibraryA; the path
// defaults to the one beside this program. Returns false when it cannot,
// with the reason in `error` in words a user understands (the file is
// missing, is no DLL, is made for another processor, lacks the entry
// point, or Windows refused it, with the system's own reason).
bool LoadPlugin(const char* path, std::string* error);
HMODULE PluginModule();
// Sends the calls from now on to another plug-in module already loaded
// (the suite's copy with test hooks, say); returns the module they went to.
HMODULE UsePlugin(HMODULE plugin);
std::string DefaultPluginPath();

// A block of the given kind, with the module instance and the callbacks
// filled in, as the host prepares one.
HostCallBlock NewCallBlock(uint8_t kind);
// Makes the external calls from now on name `instance` as the plug-in's
// module (null: the plug-in's own again), so that the templates it looks up
// there are missing; returns the override before.
HINSTANCE OverrideCallInstance(HINSTANCE instance);
void CallPlugin(HostCallBlock* block);

// Init with a host interface version; answers what the plug-in wrote back.
int32_t CallInit(int16_t version);
// Idle, Shutdown, Preferences or any other kind, with nothing else set.
void CallKind(uint8_t kind);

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

// External call of function `id` with `parameter` (Mac Roman bytes). The
// result handle starts out as `initialResult`.
FunctionOutcome CallFunction(uint32_t id, const std::string& parameter,
                             const std::string& initialResult = std::string(), HandleFault fault = HandleFault::kNone);

// The function id the plug-in names `name` in its string table
// (kFunctionNameBase + id), or -1.
int FunctionIdByName(const std::string& name);
std::string FunctionName(uint32_t id);
