// The stand-in host's calls of the plug-in as its tests want them: loading
// by ANSI paths, an instance of another module named in the call, faulty
// handles, and everything the handles show after a call. Not shared with
// MovaraTry.
#include "hostsim/handles.h"
#include "hostsim/plugin.h"
#include "hostsim/watched_calls.h"

namespace {

// The instance CallFunction writes into each call block in place of the one NewCallBlock gives it;
// null leaves the block's own instance.
HINSTANCE gInstanceOverride = nullptr;

// Converts in two passes: the first call only measures the length, the second fills a string of
// exactly that size; an empty or failed conversion gives an empty string.
std::string Ansi(const std::wstring& wide) {
  const int length = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                         nullptr);
  std::string ansi(static_cast<size_t>(length > 0 ? length : 0), '\0');
  if (length > 0) {
    WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), &ansi[0], length, nullptr, nullptr);
  }
  return ansi;
}

std::wstring Wide(const std::string& ansi) {
  const int length = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), &wide[0], length);
  return wide;
}

}  // namespace

bool LoadPlugin(const char* path, std::string* error) {
  SetHostCallbackInstaller(InstallWatchedHostCallbacks);
  std::wstring why;
  // A null path loads the plug-in beside this program; the reason for any failure comes back in
  // the wide string and is handed on in ANSI.
  const bool loaded = LoadPluginFile(path != nullptr ? Wide(path) : PluginBesideProgram(), &why);
  *error = Ansi(why);
  return loaded;
}

std::string DefaultPluginPath() { return Ansi(PluginBesideProgram()); }

// Returning the previous override lets a test put it back once it is done.
HINSTANCE OverrideCallInstance(HINSTANCE instance) {
  HINSTANCE before = gInstanceOverride;
  gInstanceOverride = instance;
  return before;
}

FunctionOutcome CallFunction(uint32_t id, const std::string& parameter, const std::string& initialResult,
                             HandleFault fault) {
  HostCallBlock block = NewCallBlock(kCallExternal);
  HostHandle parameterHandle = nullptr;
  // kEmptyParameterBlock gives a size-0 handle, kNullParameter leaves it null, and any other fault
  // passes the parameter as it is.
  if (fault == HandleFault::kEmptyParameterBlock) {
    parameterHandle = NewEmptyHostHandle("P");
  } else if (fault != HandleFault::kNullParameter) {
    parameterHandle = NewHostHandle(parameter, "P");
  }
  HostHandle resultHandle = nullptr;
  if (fault == HandleFault::kEmptyResultBlock) {
    resultHandle = NewEmptyHostHandle("R");
  } else if (fault != HandleFault::kNullResult) {
    resultHandle = NewHostHandle(initialResult, "R");
  }
  if (gInstanceOverride != nullptr) block.instance = gInstanceOverride;
  // Cleared just before the call, so HostCallLog afterwards holds only this call's callbacks.
  ClearHostCallLog();
  CallExternal(&block, id, parameterHandle, resultHandle);

  FunctionOutcome outcome;
  if (resultHandle != nullptr) {
    outcome.touched = HostHandleResizes(resultHandle) > 0;
    outcome.result = HostHandleBytes(resultHandle);
    outcome.sizeSet = HostHandleSizeSet(resultHandle);
    outcome.resultGuardIntact = HostHandleGuardIntact(resultHandle);
    FreeHostHandle(resultHandle);
  }
  if (parameterHandle != nullptr) {
    outcome.parameterLocks = HostHandleLocks(parameterHandle);
    // The parameter is intact only if its guard holds, the plug-in never set its size (still -1),
    // and its bytes are unchanged; an empty block has no bytes to compare.
    outcome.parameterIntact = HostHandleGuardIntact(parameterHandle) && HostHandleSizeSet(parameterHandle) < 0 &&
                              (fault == HandleFault::kEmptyParameterBlock || HostHandleBytes(parameterHandle) == parameter);
    FreeHostHandle(parameterHandle);
  }
  return outcome;
}
