// MovaraTry: tries the plug-in's functions without the host, on any PC. It
// loads the Movara.fmx of its own folder as the host does: the stand-in
// host's own loading, Init and call block (hostsim/plugin.h), handles and
// frame, without its scripted user or its pictures.
//
//   MovaraTry                      whether the plug-in loads here (and why
//                                  not), its version and its functions
//   MovaraTry NAME [PARAMETER]     one call, its answer printed
//   MovaraTry --file FILE          the calls of a file (try/calls_file.h)
//   MovaraTry --help
//
// Exit status: 0 done; 1 the plug-in did not load; 2 a mistake in what was
// asked (the command line, the file, a function's name); 3 out of memory
// (try/runtime.cpp).
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/functions.h"
#include "host/limits.h"
#include "hostsim/frame.h"
#include "hostsim/plugin.h"
#include "hostsim/system_message.h"
#include "hostsim/window_text.h"
#include "resources/resource.h"
#include "try/calls_file.h"
#include "try/console.h"
#include "try/host_text.h"
#include "version.h"

namespace {

constexpr int kLoaded = 0;
constexpr int kNotLoaded = 1;
constexpr int kMistake = 2;

// A calls file holds a few lines: one this large is surely another file.
constexpr DWORD kLargestCallsFile = 16 * 1024 * 1024;
// How often the host gives the plug-in its Idle call while it waits.
constexpr DWORD kIdleInterval = 100;

// The frame's documents, from the back to the front: the ones the
// reference's examples use.
const char* const kDocuments[] = {"Lieferanten", "Rechnungen", "Kunden"};

const char kUsage[] =
    "MovaraTry " MOVARA_VERSION_TEXT " tries the functions of the Movara plug-in without FileMaker Pro.\n"
    "It loads the Movara.fmx of its own folder, as FileMaker Pro loads it.\n"
    "\n"
    "  MovaraTry\n"
    "      says whether the plug-in loads on this PC (and if not, why), its version\n"
    "      and its functions.\n"
    "  MovaraTry Movara-InputBox \"Ihr Name:|Anmeldung|OK|Abbrechen|Anna Müller\"\n"
    "      calls one function and prints its answer. Write the parameter as in a\n"
    "      script: parts separated by |, ¶ for a new line. Put it in double quotes\n"
    "      (a double quote inside it as \\\"); without a parameter the text is empty.\n"
    "      A backslash right before a double quote makes that quote part of the\n"
    "      text: write one at the parameter's end twice, as in \"C:\\Daten\\\\\".\n"
    "  MovaraTry --file calls.txt\n"
    "      calls the functions of a text file in order, one a line: the name, a\n"
    "      blank, the parameter (double quotes around it are taken off). Blank lines\n"
    "      and lines starting with # are passed over; \"pause 2\" waits two seconds.\n"
    "  MovaraTry --help\n"
    "      shows this text.\n"
    "\n"
    "Dialogs appear as in FileMaker Pro: answer them, and the answer is printed as\n"
    "the host would store it, \"(no answer)\" for a function that gives none.\n"
    "Window functions and Movara-Progress act on a small frame of MovaraTry's own\n"
    "with the documents Lieferanten, Rechnungen and Kunden; it stays until you press\n"
    "Enter here.\n"
    "\n"
    "Exit status: 0 done, 1 the plug-in did not load, 2 a mistake in the command\n"
    "line, the file or a function's name, 3 out of memory.\n";

// What the plug-in showed in message boxes while it loaded and started:
// caption and text. The host shows them and goes on; so does this program,
// and says what they mean.
struct ShownBox {
  HWND window;
  std::string caption;
  std::string text;
};
std::vector<ShownBox> gBoxes;
HHOOK gBoxWatch = nullptr;

BOOL CALLBACK AddStaticText(HWND child, LPARAM box) {
  const std::string text = WindowText(child);
  if (lstrcmpiA(WindowClass(child).c_str(), "Static") == 0 && !text.empty()) {
    std::string& shown = reinterpret_cast<ShownBox*>(box)->text;
    shown += (shown.empty() ? "" : " ") + text;
  }
  return TRUE;
}

// Sees the boxes as they show, and reads them as they go, when the texts
// that a box may fill in after it shows are there.
LRESULT CALLBACK WatchBoxes(int code, WPARAM wParam, LPARAM lParam) {
  HWND window = reinterpret_cast<HWND>(wParam);
  if (code == HCBT_ACTIVATE && WindowClass(window) == "#32770") {
    bool seen = false;
    for (const ShownBox& box : gBoxes) seen = seen || box.window == window;
    if (!seen) gBoxes.push_back({window, std::string(), std::string()});
  } else if (code == HCBT_DESTROYWND) {
    for (ShownBox& box : gBoxes) {
      if (box.window != window) continue;
      box.caption = WindowText(window);
      box.text.clear();
      EnumChildWindows(window, AddStaticText, reinterpret_cast<LPARAM>(&box));
    }
  }
  return CallNextHookEx(gBoxWatch, code, wParam, lParam);
}

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

// The plug-in's own texts (its string table, Windows-1252) for a person.
std::wstring PluginWords(UINT id) { return FromAnsi(PluginString(id)); }

// What a box the plug-in showed at start-up means. Its error box names a
// code of the registry calls that keep its one setting.
std::wstring ExplainBox(const ShownBox& box) {
  std::wstring said = L"the plug-in showed the box " + Quoted(FromAnsi(box.caption)) + L" saying " +
                      Quoted(FromAnsi(box.text)) + L".";
  const std::string errorWord = "error ";
  if (FromAnsi(box.caption) != PluginWords(IDS_PLUGIN_ERROR) || box.text.compare(0, errorWord.size(), errorWord) != 0) {
    return said + L"\n";
  }
  const long code = atol(box.text.c_str() + errorWord.size());
  said += L"\n            It could not read or write its setting in the registry (key\n"
          L"            HKEY_CURRENT_USER\\Software\\FileMaker\\FileMaker Pro\\5.5\\PlugIns\\Example Plugin\\2.0v1,\n"
          L"            value format_string). It works all the same, with its default setting.\n";
  if (code == 0) {
    said += L"            Error 0: the value is longer than the plug-in reads. Delete the key: the\n"
            L"            plug-in makes it anew at its next start.\n";
  } else if (code == ERROR_FILE_NOT_FOUND) {
    said += L"            Error 2: the key is there without its value. Delete the key: the plug-in\n"
            L"            makes it anew at its next start.\n";
  } else {
    said += L"            Windows says: " + SystemMessage(static_cast<DWORD>(code)) + L".\n";
  }
  return said;
}

// Loads the plug-in as the host does and gives it the host's Init call,
// watching for the boxes it shows meanwhile. False, with the reason in
// `why`, when it did not load or refused the host.
bool StartPlugin(std::wstring* why) {
  gBoxWatch = SetWindowsHookExA(WH_CBT, WatchBoxes, nullptr, GetCurrentThreadId());
  bool started = LoadPluginFile(PluginBesideProgram(), why);
  if (started && CallInit(kHost60InterfaceVersion) != kAcceptedInterface) {
    *why = L"the plug-in refused the host's interface version " + Number(kHost60InterfaceVersion);
    started = false;
  }
  UnhookWindowsHookEx(gBoxWatch);
  return started;
}

std::wstring FunctionNameShown(uint32_t id) { return FromAnsi(FunctionName(id)); }

std::wstring VersionText() { return ShownText(AskPlugin(0, std::string()).result); }

int Finish(int status, bool keepFrame);

void PrintBoxes() {
  for (const ShownBox& box : gBoxes) Print(L"Start-up:   " + ExplainBox(box));
}

// The plug-in did not load: why, and what to do when it is not there.
int ReportNotLoaded(const std::wstring& why) {
  Print(L"Plug-in:    " + PluginBesideProgram() + L"\nLoaded:     no: " + why + L".\n");
  PrintBoxes();
  if (GetFileAttributesW(PluginBesideProgram().c_str()) == INVALID_FILE_ATTRIBUTES) {
    Print(FromUtf8("            MovaraTry loads the " MOVARA_PLUGIN_NAME
                   " of its own folder: copy MovaraTry.exe into the\n"
                   "            folder of the plug-in (FileMaker Pro's System folder), or the plug-in beside it.\n"));
  }
  return kNotLoaded;
}

int Report() {
  std::wstring why;
  Print(FromUtf8("MovaraTry " MOVARA_VERSION_TEXT ": the Movara plug-in without FileMaker Pro\n\n"));
  if (!StartPlugin(&why)) return ReportNotLoaded(why);
  Print(L"Plug-in:    " + PluginBesideProgram() + L"\nLoaded:     yes, as FileMaker Pro loads it, under the name " +
        Quoted(PluginWords(IDS_PLUGIN_NAME)) + L"\n");
  // What the host shows under the name in its Plug-ins tab.
  const std::wstring description = PluginWords(IDS_PLUGIN_DESCRIPTION);
  if (!description.empty()) Print(L"About:      " + description + L"\n");
  PrintBoxes();
  Print(L"Version:    " + VersionText() + L"\n");
  std::wstring names;
  int count = 0;
  const uint32_t listed = IdsListed();
  for (uint32_t id = 0; id < listed; ++id) {
    const std::wstring name = FunctionNameShown(id);
    if (name.empty()) continue;
    names += L"  " + name + L"\n";
    ++count;
  }
  Print(L"Functions:  " + Number(count) + L", as the host lists its external functions:\n" + names);
  Print(FromUtf8("\nTry one:    MovaraTry Movara-InputBox \"Ihr Name:|Anmeldung|OK|Abbrechen|Anna Müller\"\n"
                 "More:       MovaraTry --help\n"));
  return Finish(kLoaded, false);
}

// The function the plug-in names `name` in its list, or -1 with what to
// tell the person in `problem`.
int FunctionId(const std::wstring& name, std::wstring* problem) {
  std::string ascii;
  for (const wchar_t c : name) ascii += c < 0x80 ? static_cast<char>(c) : '?';
  const int id = FunctionIdByName(ascii);
  if (id >= 0) return id;
  *problem = L"the plug-in has no function named " + Quoted(name);
  const uint32_t listed = IdsListed();
  for (uint32_t other = 0; other < listed; ++other) {
    const std::string known = FunctionName(other);
    if (!known.empty() && (lstrcmpiA(known.c_str(), ascii.c_str()) == 0 ||
                           lstrcmpiA(known.c_str(), ("Movara-" + ascii).c_str()) == 0)) {
      *problem += L"; did you mean " + FromAnsi(known) + L"?";
      return -1;
    }
  }
  *problem += L" (MovaraTry with no argument lists them)";
  return -1;
}

// Whether function `id` acts on the host's windows or lays a window of its
// own over a document: then it is tried on a frame with documents, which
// stays until the person has seen what it did.
bool NeedsFrame(int id) {
  switch (id) {
#define MOVARA_FUNCTION(id, name, handler, needs) \
  case id:                                        \
    return needs == kNeedsFrame;
#include "host/function_list.inc"
#undef MOVARA_FUNCTION
    default:
      return false;
  }
}

void MakeFrame() {
  FrameOptions options;
  options.title = "FileMaker Pro (MovaraTry)";
  options.place = {60, 40, 700, 520};
  options.personMayClose = true;
  CreateHostFrame(options);
  std::wstring names;
  for (size_t i = 0; i < sizeof kDocuments / sizeof kDocuments[0]; ++i) {
    OpenDocument(kDocuments[i]);
    names += (i == 0 ? L"" : i + 1 == sizeof kDocuments / sizeof kDocuments[0] ? L" and " : L", ") +
             FromAnsi(kDocuments[i]);
  }
  ServeBetweenCalls();
  Print(L"Frame:      " + Quoted(FromAnsi(options.title)) + L" with the documents " + names + L" (" +
        FromAnsi(kDocuments[sizeof kDocuments / sizeof kDocuments[0] - 1]) + L" in front)\n");
}

// Serves the frame, and what the calls left open on it, until the person
// presses Enter here or closes the frame.
void KeepFrameUntilEnter() {
  Print(L"The frame stays until you press Enter here.\n");
  HANDLE line = StartReadingALine();
  while (IsWindowVisible(HostFrame())) {
    if (MsgWaitForMultipleObjects(1, &line, FALSE, kIdleInterval, QS_ALLINPUT) == WAIT_OBJECT_0) break;
    ServeBetweenCalls();
  }
}

// One call as the host makes it from a script: its frame active, when
// there is one. Prints the call and its answer, `where` before it.
void MakeCall(const std::wstring& where, int id, const std::wstring& name, const std::string& parameter) {
  if (HostFrame() != nullptr) ActivateHostFrame();
  const ExternalAnswer outcome = AskPlugin(static_cast<uint32_t>(id), parameter);
  std::wstring answer = L"(no answer)";
  if (outcome.touched) answer = outcome.result.empty() ? L"(an empty text)" : ShownText(outcome.result);
  Print(where + name + L"(" + Quoted(ShownText(parameter)) + L") -> " + answer + L"\n");
  ServeBetweenCalls();
}

// The parameter as the host's bytes, with a note on stderr for the
// characters the host cannot hold.
std::string ParameterBytes(const std::wstring& where, const std::wstring& written) {
  std::wstring lacking;
  const std::string bytes = HostBytes(written, &lacking);
  if (!lacking.empty()) {
    PrintError(L"MovaraTry: " + where + L"the host's character set has no " + Quoted(lacking) +
               L"; the plug-in gets \"?\" in its place\n");
  }
  return bytes;
}

int Finish(int status, bool keepFrame) {
  if (keepFrame) KeepFrameUntilEnter();
  CallKind(kCallShutdown);
  // The frame is left to process exit: tearing it down under the i386
  // emulator has killed the process.
  ExitProcess(static_cast<UINT>(status));
}

int StartForCalls() {
  std::wstring why;
  if (!StartPlugin(&why)) return ReportNotLoaded(why);
  PrintBoxes();
  Print(L"Plug-in:    " + PluginBesideProgram() + L", " + VersionText() + L"\n");
  return kLoaded;
}

int CallOne(const std::wstring& name, const std::wstring& written) {
  if (StartForCalls() != kLoaded) return kNotLoaded;
  std::wstring problem;
  const int id = FunctionId(name, &problem);
  if (id < 0) {
    PrintError(L"MovaraTry: " + problem + L"\n");
    return Finish(kMistake, false);
  }
  const std::string parameter = ParameterBytes(std::wstring(), written);
  const bool frame = NeedsFrame(id);
  if (frame) MakeFrame();
  MakeCall(std::wstring(), id, name, parameter);
  return Finish(kLoaded, frame);
}

// A text file as its editor saved it: UTF-16 or UTF-8 with their marks,
// UTF-8 without one, else the ANSI code page (what Notepad writes by
// default).
std::wstring DecodeFile(const std::string& bytes) {
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return FromUtf8(bytes.substr(3));
  const bool littleEndian = bytes.compare(0, 2, "\xFF\xFE") == 0;
  if (littleEndian || bytes.compare(0, 2, "\xFE\xFF") == 0) {
    std::wstring text;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
      const unsigned char first = static_cast<unsigned char>(bytes[i]);
      const unsigned char second = static_cast<unsigned char>(bytes[i + 1]);
      text += static_cast<wchar_t>(littleEndian ? first | second << 8 : second | first << 8);
    }
    return text;
  }
  if (bytes.empty() ||
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0) > 0) {
    return FromUtf8(bytes);
  }
  return FromAnsi(bytes);
}

// The file's bytes; false with what went wrong in `problem`.
bool ReadWholeFile(const std::wstring& path, std::string* bytes, std::wstring* problem) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    *problem = L"cannot read " + path + L": " + SystemMessage(GetLastError());
    return false;
  }
  DWORD high = 0;
  const DWORD size = GetFileSize(file, &high);
  bool read = false;
  if (high != 0 || size > kLargestCallsFile) {
    *problem = path + L" is larger than 16 MB: a calls file holds a few lines";
  } else {
    bytes->assign(size, '\0');
    DWORD got = 0;
    read = size == 0 || (ReadFile(file, &(*bytes)[0], size, &got, nullptr) && got == size);
    if (!read) *problem = L"cannot read " + path + L": " + SystemMessage(GetLastError());
  }
  CloseHandle(file);
  return read;
}

int CallFile(const std::wstring& path) {
  std::string bytes;
  std::wstring problem;
  if (!ReadWholeFile(path, &bytes, &problem)) {
    PrintError(L"MovaraTry: " + problem + L"\n");
    return kMistake;
  }
  std::vector<LineProblem> problems;
  const std::vector<CallLine> lines = ReadCallLines(DecodeFile(bytes), &problems);
  if (StartForCalls() != kLoaded) return kNotLoaded;

  // Every line is read, and every name looked up, before the first call:
  // a mistake stops the file before it has half run.
  std::vector<int> ids;
  bool frame = false;
  bool anyCall = false;
  for (const CallLine& line : lines) {
    ids.push_back(-1);
    if (line.name.empty()) continue;
    anyCall = true;
    ids.back() = FunctionId(line.name, &problem);
    if (ids.back() < 0) problems.push_back({line.number, problem});
    frame = frame || NeedsFrame(ids.back());
  }
  if (problems.empty() && !anyCall) problems.push_back({0, L"it holds no call"});
  // A line has one problem at most: the order by number is the whole order.
  std::sort(problems.begin(), problems.end(),
            [](const LineProblem& a, const LineProblem& b) { return a.number < b.number; });
  if (!problems.empty()) {
    for (const LineProblem& bad : problems) {
      const std::wstring where = bad.number > 0 ? L", line " + Number(bad.number) : std::wstring();
      PrintError(L"MovaraTry: " + path + where + L": " + bad.what + L"\n");
    }
    PrintError(L"MovaraTry: no call was made\n");
    return Finish(kMistake, false);
  }
  if (frame) MakeFrame();
  for (size_t i = 0; i < lines.size(); ++i) {
    const CallLine& line = lines[i];
    if (line.name.empty()) {
      ServeBetweenCalls(line.pauseMilliseconds);
      continue;
    }
    const std::wstring where = L"line " + Number(line.number) + L": ";
    MakeCall(where, ids[i], line.name, ParameterBytes(where, line.parameter));
  }
  return Finish(kLoaded, frame);
}

int Mistake(const std::wstring& what) {
  PrintError(L"MovaraTry: " + what + L"\nMovaraTry --help says how to call it.\n");
  return kMistake;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::vector<std::wstring> arguments(argv + 1, argv + argc);
  if (arguments.empty()) return Report();
  const std::wstring& first = arguments[0];
  if (first == L"--help" || first == L"-h" || first == L"/?") {
    Print(FromUtf8(kUsage));
    return kLoaded;
  }
  if (first == L"--file") {
    if (arguments.size() != 2) return Mistake(L"--file takes one file name");
    return CallFile(arguments[1]);
  }
  if (first.empty() || first[0] == L'-' || first[0] == L'/') return Mistake(L"there is no option " + Quoted(first));
  if (arguments.size() > 2) {
    return Mistake(L"the parameter is one argument: put it in double quotes, as in\n  MovaraTry " + first +
                   L" \"Ihr Name:|Anmeldung\"");
  }
  return CallOne(first, arguments.size() == 2 ? arguments[1] : std::wstring());
}
