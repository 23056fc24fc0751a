#include "hostsim/plugin.h"

#include "host/limits.h"
#include "hostsim/handles.h"

namespace {

HMODULE gPlugin = nullptr;
typedef void(__cdecl* EntryPoint)(HostCallBlock* block);
EntryPoint gEntry = nullptr;
HINSTANCE gInstanceOverride = nullptr;

}  // namespace

std::string DefaultPluginPath() {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  folder.erase(folder.find_last_of("\\/") + 1);
  return folder + MOVARA_PLUGIN_NAME;
}

bool LoadPlugin(const char* path, std::string* error) {
  const std::string file = path != nullptr ? path : DefaultPluginPath();
  gPlugin = LoadLibraryA(file.c_str());
  if (gPlugin == nullptr) {
    *error = "cannot load " + file + " (error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  gEntry = reinterpret_cast<EntryPoint>(reinterpret_cast<void*>(GetProcAddress(gPlugin, "FMExternCallProc")));
  if (gEntry == nullptr) {
    *error = file + " does not export FMExternCallProc";
    return false;
  }
  return true;
}

HMODULE PluginModule() { return gPlugin; }

HMODULE UsePlugin(HMODULE plugin) {
  HMODULE before = gPlugin;
  gPlugin = plugin;
  gEntry = reinterpret_cast<EntryPoint>(reinterpret_cast<void*>(GetProcAddress(gPlugin, "FMExternCallProc")));
  return before;
}

HostCallBlock NewCallBlock(uint8_t kind) {
  HostCallBlock block;
  ZeroMemory(&block, sizeof block);
  block.kind = kind;
  block.instance = gPlugin;
  InstallHostCallbacks(&block);
  return block;
}

void CallPlugin(HostCallBlock* block) { gEntry(block); }

HINSTANCE OverrideCallInstance(HINSTANCE instance) {
  HINSTANCE before = gInstanceOverride;
  gInstanceOverride = instance;
  return before;
}

int32_t CallInit(int16_t version) {
  HostCallBlock block = NewCallBlock(kCallInit);
  block.version = version;
  block.answer = 0x5a5a5a5a;
  CallPlugin(&block);
  return block.answer;
}

void CallKind(uint8_t kind) {
  HostCallBlock block = NewCallBlock(kind);
  CallPlugin(&block);
}

FunctionOutcome CallFunction(uint32_t id, const std::string& parameter, const std::string& initialResult,
                             HandleFault fault) {
  HostCallBlock block = NewCallBlock(kCallExternal);
  HostHandle parameterHandle = nullptr;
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
  block.functionId = id;
  block.parameter = parameterHandle;
  block.result = resultHandle;
  ClearHostCallLog();
  CallPlugin(&block);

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
    outcome.parameterIntact = HostHandleGuardIntact(parameterHandle) && HostHandleSizeSet(parameterHandle) < 0 &&
                              (fault == HandleFault::kEmptyParameterBlock || HostHandleBytes(parameterHandle) == parameter);
    FreeHostHandle(parameterHandle);
  }
  return outcome;
}

std::string FunctionName(uint32_t id) {
  char name[64];
  const int length = LoadStringA(gPlugin, kFunctionNameBase + id, name, sizeof name);
  return std::string(name, length > 0 ? length : 0);
}

int FunctionIdByName(const std::string& name) {
  for (uint32_t id = 0; id < kFunctionCount; ++id) {
    if (!name.empty() && FunctionName(id) == name) return static_cast<int>(id);
  }
  return -1;
}
