#include "hostsim/plugin.h"

#include "host/limits.h"
#include "hostsim/handles.h"
#include "hostsim/system_message.h"

namespace {

HMODULE gPlugin = nullptr;
NameReading gNameReading = NameReading::kUntilMissing;
// However a host reads until a name is missing, it stops somewhere: the
// string table holds 65,536 strings.
constexpr uint32_t kMostIdsRead = 65536 - kFunctionNameBase;
typedef void(__cdecl* EntryPoint)(HostCallBlock* block);
EntryPoint gEntry = nullptr;

#ifdef _WIN64
constexpr WORD kOwnMachine = IMAGE_FILE_MACHINE_AMD64;
const wchar_t kOwnKind[] = L"this program is a 64-bit program and loads 64-bit plug-ins only";
#else
constexpr WORD kOwnMachine = IMAGE_FILE_MACHINE_I386;
const wchar_t kOwnKind[] = L"the host and this program are 32-bit programs and load 32-bit plug-ins only";
#endif

std::wstring MachineName(WORD machine) {
  switch (machine) {
    case IMAGE_FILE_MACHINE_I386: return L"32-bit Windows (x86)";
    case IMAGE_FILE_MACHINE_AMD64: return L"64-bit Windows (x64)";
    case 0xAA64: return L"Windows on ARM (ARM64)";
    default: break;
  }
  wchar_t text[48];
  wsprintfW(text, L"another processor (machine 0x%04X)", machine);
  return text;
}

// The first bytes of a file, as many as there are up to `size`; false when
// it cannot be opened, with the system's error in `error`.
bool ReadFileStart(const std::wstring& file, size_t size, std::string* bytes, DWORD* error) {
  HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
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

std::wstring FileName(const std::wstring& file) { return file.substr(file.find_last_of(L"\\/") + 1); }

// What keeps `file` from being this program's plug-in that a person can
// act on, read from the file itself, since Windows gives all of it the
// same few codes: no such file, no DLL at all, a DLL for another
// processor. Empty when the file is a DLL this program can load.
std::wstring FileProblem(const std::wstring& file) {
  const std::wstring name = FileName(file);
  const std::wstring folder = file.substr(0, file.size() - name.size());
  const DWORD attributes = GetFileAttributesW(file.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD missing = GetLastError();
    if (missing == ERROR_FILE_NOT_FOUND || missing == ERROR_PATH_NOT_FOUND) {
      return L"there is no " + name + (folder.empty() ? std::wstring(L" here") : L" in " + folder);
    }
    return L"cannot reach " + file + L": " + SystemMessage(missing, name);
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return file + L" is a folder, not the plug-in";
  std::string head;
  DWORD openError = 0;
  if (!ReadFileStart(file, 4096, &head, &openError)) {
    return L"cannot read " + file + L": " + SystemMessage(openError, name);
  }
  if (head.empty()) return name + L" is empty: it was not copied or unpacked completely";
  // The DOS header names where the PE header starts; the file header
  // follows its four-byte signature.
  DWORD pe = static_cast<DWORD>(head.size());
  if (head.size() >= 0x40 && head.compare(0, 2, "MZ") == 0) CopyMemory(&pe, head.data() + 0x3C, sizeof pe);
  if (pe > head.size() || head.size() - pe < 4 + sizeof(IMAGE_FILE_HEADER) ||
      head.compare(pe, 4, std::string("PE\0\0", 4)) != 0) {
    return name +
           L" is not a Windows DLL: it is damaged (an incomplete download or copy) or another file under that name";
  }
  IMAGE_FILE_HEADER header;
  CopyMemory(&header, head.data() + pe + 4, sizeof header);
  if (header.Machine != kOwnMachine) {
    return name + L" is made for " + MachineName(header.Machine) + L", not for " + MachineName(kOwnMachine) + L": " +
           kOwnKind;
  }
  if ((header.Characteristics & IMAGE_FILE_DLL) == 0) return name + L" is a Windows program, not a DLL";
  return std::wstring();
}

}  // namespace

std::wstring PluginBesideProgram() {
  // Windows gives a module's path in full only to a buffer that holds it:
  // the longest path it knows.
  std::wstring path(32768, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
  path.resize(length < path.size() ? length : 0);
  path.erase(path.find_last_of(L"\\/") + 1);
  return path + L"" MOVARA_PLUGIN_NAME;
}

bool LoadPluginFile(const std::wstring& file, std::wstring* error) {
  // Windows loads a DLL from a path of fewer characters than MAX_PATH only
  // (the host, and a program that does not declare itself aware of longer
  // paths): it would answer with a code that names no path at all.
  if (file.size() >= MAX_PATH) {
    *error = L"the path of the plug-in, " + file + L", is " + Number(static_cast<long>(file.size())) +
             L" characters long, and Windows loads a plug-in only from a path of at most " + Number(MAX_PATH - 1) +
             L": move the folder nearer to the drive's top, or give it a shorter name";
    return false;
  }
  gPlugin = LoadLibraryW(file.c_str());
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
    *error = L"Windows refused to load " + file + L": " + SystemMessage(loadError, FileName(file));
  } else {
    *error = file + L" is a DLL, but no plug-in of this host: it has no entry point FMExternCallProc";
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

void CallExternal(HostCallBlock* block, uint32_t id, HostHandle parameter, HostHandle result) {
  block->functionId = id;
  block->parameter = parameter;
  block->result = result;
  CallPlugin(block);
}

ExternalAnswer AskPlugin(uint32_t id, const std::string& parameter) {
  HostHandle parameterHandle = NewHostHandle(parameter, "P");
  HostHandle resultHandle = NewHostHandle(std::string(), "R");
  HostCallBlock block = NewCallBlock(kCallExternal);
  CallExternal(&block, id, parameterHandle, resultHandle);
  ExternalAnswer answer;
  answer.touched = HostHandleResizes(resultHandle) > 0;
  answer.result = HostHandleBytes(resultHandle);
  FreeHostHandle(resultHandle);
  FreeHostHandle(parameterHandle);
  return answer;
}

std::string PluginString(UINT id) {
  // The host reads each into a buffer of its own; 256 bytes hold any of ours.
  char text[256];
  const int length = LoadStringA(gPlugin, id, text, sizeof text);
  return std::string(text, length > 0 ? length : 0);
}

std::string FunctionName(uint32_t id) { return PluginString(kFunctionNameBase + id); }

void ReadNamesAs(NameReading reading) { gNameReading = reading; }

NameReading NameReadingNow() { return gNameReading; }

uint32_t IdsListed() {
  if (gNameReading == NameReading::kAtMost32) return 32;
  uint32_t id = 0;
  while (id < kMostIdsRead && !FunctionName(id).empty()) ++id;
  return id;
}

int FunctionIdByName(const std::string& name) {
  if (name.empty()) return -1;
  const uint32_t listed = IdsListed();
  for (uint32_t id = 0; id < listed; ++id) {
    if (FunctionName(id) == name) return static_cast<int>(id);
  }
  return -1;
}
