#include "hostsim/plugin.h"

#include "host/limits.h"
#include "hostsim/handles.h"
#include "hostsim/system_message.h"

namespace {

HMODULE gPlugin = nullptr;
typedef void(__cdecl* EntryPoint)(HostCallBlock* block);
EntryPoint gEntry = nullptr;
HINSTANCE gInstanceOverride = nullptr;

#ifdef _WIN64
constexpr WORD kOwnMachine = IMAGE_FILE_MACHINE_AMD64;
const char kOwnKind[] = "this program is a 64-bit program and loads 64-bit plug-ins only";
#else
constexpr WORD kOwnMachine = IMAGE_FILE_MACHINE_I386;
const char kOwnKind[] = "the host and this program are 32-bit programs and load 32-bit plug-ins only";
#endif

std::string MachineName(WORD machine) {
  switch (machine) {
    case IMAGE_FILE_MACHINE_I386: return "32-bit Windows (x86)";
    case IMAGE_FILE_MACHINE_AMD64: return "64-bit Windows (x64)";
    case 0xAA64: return "Windows on ARM (ARM64)";
    default: break;
  }
  char text[48];
  wsprintfA(text, "another processor (machine 0x%04X)", machine);
  return text;
}

// The first bytes of a file, as many as there are up to `size`; false when
// it cannot be opened, with the system's error in `error`.
bool ReadFileStart(const std::string& file, size_t size, std::string* bytes, DWORD* error) {
  HANDLE handle = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    *error = GetLastError();
    return false;
  }
  bytes->assign(size, '\0');
  DWORD read = 0;
  const BOOL ok = ReadFile(handle, &(*bytes)[0], static_cast<DWORD>(size), &read, nullptr);
  CloseHandle(handle);
  bytes->resize(ok ? read : 0);
  return true;
}

// What keeps `file` from being this program's plug-in that a person can
// act on, read from the file itself, since Windows gives all of it the
// same few codes: no such file, no DLL at all, a DLL for another
// processor. Empty when the file is a DLL this program can load.
std::string FileName(const std::string& file) { return file.substr(file.find_last_of("\\/") + 1); }

std::string FileProblem(const std::string& file) {
  const std::string name = FileName(file);
  const std::string folder = file.substr(0, file.size() - name.size());
  const DWORD attributes = GetFileAttributesA(file.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD missing = GetLastError();
    if (missing == ERROR_FILE_NOT_FOUND || missing == ERROR_PATH_NOT_FOUND) {
      return "there is no " + name + (folder.empty() ? std::string(" here") : " in " + folder);
    }
    return "cannot reach " + file + ": " + SystemMessage(missing, name);
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return file + " is a folder, not the plug-in";
  std::string head;
  DWORD openError = 0;
  if (!ReadFileStart(file, 4096, &head, &openError)) return "cannot read " + file + ": " + SystemMessage(openError, name);
  if (head.empty()) return name + " is empty: it was not copied or unpacked completely";
  // The DOS header names where the PE header starts; the file header
  // follows its four-byte signature.
  DWORD pe = static_cast<DWORD>(head.size());
  if (head.size() >= 0x40 && head.compare(0, 2, "MZ") == 0) CopyMemory(&pe, head.data() + 0x3C, sizeof pe);
  if (pe > head.size() || head.size() - pe < 4 + sizeof(IMAGE_FILE_HEADER) ||
      head.compare(pe, 4, std::string("PE\0\0", 4)) != 0) {
    return name + " is not a Windows DLL: it is damaged (an incomplete download or copy) or another file under that name";
  }
  IMAGE_FILE_HEADER header;
  CopyMemory(&header, head.data() + pe + 4, sizeof header);
  if (header.Machine != kOwnMachine) {
    return name + " is made for " + MachineName(header.Machine) + ", not for " + MachineName(kOwnMachine) + ": " +
           kOwnKind;
  }
  if ((header.Characteristics & IMAGE_FILE_DLL) == 0) return name + " is a Windows program, not a DLL";
  return std::string();
}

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
  const DWORD loadError = GetLastError();
  gEntry = gPlugin != nullptr
               ? reinterpret_cast<EntryPoint>(reinterpret_cast<void*>(GetProcAddress(gPlugin, "FMExternCallProc")))
               : nullptr;
  if (gEntry != nullptr) return true;
  // Windows loads some files that are no plug-in (a program, say), which
  // then have no entry point; such a file is let go again.
  const bool loaded = gPlugin != nullptr;
  if (loaded) FreeLibrary(gPlugin);
  gPlugin = nullptr;
  *error = FileProblem(file);
  if (!error->empty()) return false;
  if (!loaded) {
    *error = "Windows refused to load " + file + ": " + SystemMessage(loadError, FileName(file));
  } else {
    *error = file + " is a DLL, but no plug-in of this host: it has no entry point FMExternCallProc";
  }
  return false;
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
