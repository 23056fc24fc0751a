// Loads the plug-in and calls it the way the host does.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "host/callblock.h"

// Shared with MovaraTry (the library hostcore): what a host needs to load
// the plug-in and make its calls. What only the stand-in host's tests do
// with them (a foreign instance, faulty handles, all a test reads of the
// handles after a call) is in hostsim/watched_calls.h.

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

// A block of the given kind, with the module instance and the callbacks
// filled in, as the host prepares one.
HostCallBlock NewCallBlock(uint8_t kind);
void CallPlugin(HostCallBlock* block);

// Init with a host interface version; answers what the plug-in wrote back.
int32_t CallInit(int16_t version);
// What a plug-in writes back at Init when it accepts the host's version:
// the version of the interface it speaks.
constexpr int32_t kAcceptedInterface = 4;
// The interface versions FileMaker Pro 5.0 and 6.0 pass at Init: the
// oldest and the newest host the plug-in is made for.
constexpr int16_t kHost50InterfaceVersion = 14;
constexpr int16_t kHost60InterfaceVersion = 17;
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

// How the host reads the plug-in's function names (strings
// kFunctionNameBase + id): no document of the host says how many it reads,
// so the stand-in plays either reading. Every name from id 0 until the
// first one missing (the default), or the names of ids 0 to 31 alone.
enum class NameReading { kUntilMissing, kAtMost32 };
void ReadNamesAs(NameReading reading);
NameReading NameReadingNow();
// The ids the host reads a name for, from 0: the first without one under
// kUntilMissing, 32 under kAtMost32.
uint32_t IdsListed();

// The function id the host lists under `name`, as it reads the names, or
// -1: a function it does not list cannot be called.
int FunctionIdByName(const std::string& name);
std::string FunctionName(uint32_t id);
// String `id` of the plug-in's string table, as the host reads it (its
// name, description, feature string, function names); empty when missing.
std::string PluginString(UINT id);
