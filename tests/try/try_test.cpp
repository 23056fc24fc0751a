// MovaraTry.exe as a person uses it: the 64-bit build beside Movara.fmx64
// for every case (each run a 64-bit start, seconds under Wine), and the
// 32-bit program packed in the release, beside the packed plug-in, in one
// run of a calls file (a 32-bit start costs about a minute under the i386
// emulator). Its dialogs are answered from outside its process, with the
// scripted user's steps.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "hostsim/png.h"
#include "hostsim/text.h"
#include "hostsim/window_text.h"
#include "tests/try/run.h"

namespace {

std::wstring Wide(const std::string& utf8) {
  std::wstring wide(utf8.size(), L'\0');
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0],
                                         static_cast<int>(wide.size()));
  wide.resize(length > 0 ? static_cast<size_t>(length) : 0);
  return wide;
}

std::string Narrow(const std::wstring& wide) {
  std::string narrow;
  for (const wchar_t c : wide) narrow += static_cast<char>(c);
  return narrow;
}

std::string ThisFolder() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  return folder.erase(folder.find_last_of("\\/") + 1);
}

// The 64-bit build of the program, beside the plug-in it loads.
std::wstring Program() { return Wide(ThisFolder() + "MovaraTry.exe"); }

// The release as scripts/test.sh unpacked it.
std::string ReleaseFolder() {
  const char* folder = std::getenv("MOVARA_RELEASE_DIR");
  return folder != nullptr && *folder != '\0' ? WindowsPath(folder) + "\\" : std::string();
}

// A folder of its own for a test's files, emptied first.
std::string ScratchFolder(const char* name) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string folder = std::string(temp) + "movara-try-" + name + "\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      DeleteFileA((folder + found.cFileName).c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  return folder;
}

std::wstring TempFolder() {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  return temp;
}

// A folder named `name` (any characters) under the temporary folder, with a
// copy of the program under `programName` and of the plug-in in it: its
// path, ending in a backslash. Paths in the long form, so that a folder
// beyond Windows' usual length can be made.
std::wstring FolderWithProgram(const std::wstring& name, const std::wstring& programName = L"MovaraTry.exe") {
  std::wstring folder = TempFolder();
  for (size_t at = 0; at != std::wstring::npos;) {
    const size_t next = name.find(L'\\', at);
    folder += name.substr(at, next == std::wstring::npos ? next : next - at) + L"\\";
    CreateDirectoryW((L"\\\\?\\" + folder).c_str(), nullptr);
    at = next == std::wstring::npos ? next : next + 1;
  }
  const std::wstring plugin = Wide(ThisFolder() + MOVARA_PLUGIN_NAME);
  CopyFileW((L"\\\\?\\" + Program()).c_str(), (L"\\\\?\\" + folder + programName).c_str(), FALSE);
  CopyFileW((L"\\\\?\\" + plugin).c_str(), (L"\\\\?\\" + folder + plugin.substr(plugin.rfind(L'\\') + 1)).c_str(),
            FALSE);
  return folder;
}

std::string Utf8(const std::wstring& wide) {
  std::string utf8(wide.size() * 3, '\0');
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &utf8[0],
                                         static_cast<int>(utf8.size()), nullptr, nullptr);
  utf8.resize(length > 0 ? static_cast<size_t>(length) : 0);
  return utf8;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Bytes as a failure message shows them.
std::string Shown(const std::string& bytes) { return "\"" + EscapeBytes(bytes) + "\""; }

// A control's text in another process: GetWindowText gives only what a
// window holds as its caption, which an edit control's text is not; the
// message is carried across to the control's own procedure.
std::string ControlText(HWND dialog, int id) {
  char text[512] = "";
  const LRESULT length = SendMessageA(GetDlgItem(dialog, id), WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return std::string(text, length > 0 ? static_cast<size_t>(length) : 0);
}

// The document window of that title in the program's frame, placed in its
// MDI client's coordinates.
bool DocumentPlace(HWND frame, const char* title, POINT* place) {
  HWND client = FindWindowExA(frame, nullptr, "MDICLIENT", nullptr);
  HWND document = FindWindowExA(client, nullptr, nullptr, title);
  if (document == nullptr) return false;
  RECT rect;
  GetWindowRect(document, &rect);
  MapWindowPoints(nullptr, client, reinterpret_cast<POINT*>(&rect), 2);
  *place = {rect.left, rect.top};
  return true;
}

constexpr DWORD kDone = 0;
constexpr DWORD kNotLoaded = 1;
constexpr DWORD kMistake = 2;

// ---------------------------------------------------------------- report

TEST(Report, SaysItLoadedWithTheVersionAndEveryFunctionTheHostLists) {
  TryRun run(Program(), {});
  EXPECT_EQ(kDone, run.Finish()) << run.Seen();
  const std::string& out = run.Output();
  EXPECT_NE(std::string::npos, out.find("Loaded:     yes, as FileMaker Pro loads it, under the name \"Movara\""))
      << run.Seen();
  EXPECT_NE(std::string::npos, out.find("Version:    Movara Plugin 2.0\n")) << run.Seen();
  EXPECT_NE(std::string::npos, out.find("Plug-in:    " + ThisFolder() + MOVARA_PLUGIN_NAME + "\n")) << run.Seen();
  // The names as the host lists them, in the order of their ids, and
  // nothing else under the heading.
  EXPECT_NE(std::string::npos,
            out.find("Functions:  33, as the host lists its external functions:\n"
                     "  Movara-Version\n  Movara-FileDialog\n  Movara-Checkbox\n  Movara-Checkbox2\n  Movara-InfoBox1\n  Movara-InfoBox2\n"
                     "  Movara-InfoBox3\n  Movara-InputBox\n  Movara-InputBox2\n  Movara-Listbox\n  Movara-Listbox2\n"
                     "  Movara-Listbox3\n  Movara-MessageBox\n  Movara-PasswBox\n  Movara-PasswBox2\n"
                     "  Movara-PasswBox3\n  Movara-PasswBox4\n  Movara-MoveWindow\n  Movara-CenterWindow\n"
                     "  Movara-SizeWindow\n  Movara-CloseBox\n  Movara-RenameWindow\n  Movara-MoveFM\n"
                     "  Movara-Progress\n  Movara-RemoveTitleBar\n  Movara-RemoveScrollBar\n  Movara-RemoveResize\n"
                     "  Movara-MinimizeWindow\n  Movara-RemoveAppMenu\n  Movara-GetMousePosition\n"
                     "  Movara-RemoveStatusbar\n  Movara-MaximizeWindow\n  Movara-Form\n\n"))
      << run.Seen();
  EXPECT_TRUE(run.Errors().empty()) << run.Seen();
}

// The plug-in of a folder as a person may have it there: each fixture a
// file written as Movara.fmx64 beside a copy of the program (none: no file).
struct LoadCase {
  const char* name;
  std::string (*plugin)();  // the file's bytes
  const char* said;         // what the report says after "Loaded:     no: "
};

std::string BuiltPlugin() { return ReadBytes(ThisFolder() + MOVARA_PLUGIN_NAME); }
// A copy with one name replaced by another of the same length.
std::string Renamed(std::string bytes, const std::string& from, const std::string& to) {
  const size_t at = bytes.find(from);
  if (at != std::string::npos) bytes.replace(at, from.size(), to);
  return bytes;
}

const LoadCase kLoadCases[] = {
    {"missing", nullptr, "there is no Movara.fmx64 in "},
    {"empty", [] { return std::string(); }, "Movara.fmx64 is empty"},
    {"text", [] { return std::string("Movara 2.0\r\n"); }, "Movara.fmx64 is not a Windows DLL: it is damaged"},
    {"cut short", [] { return BuiltPlugin().substr(0, 1024); }, "Windows refused to load "},
    {"32-bit", [] { return ReadBytes(ReleaseFolder() + "Movara.fmx"); },
     "Movara.fmx64 is made for 32-bit Windows (x86), not for 64-bit Windows (x64)"},
    {"program", [] { return ReadBytes(ThisFolder() + "MovaraTry.exe"); }, "Movara.fmx64 is a Windows program, not a DLL"},
    {"no entry point", [] { return Renamed(BuiltPlugin(), "FMExternCallProc", "FMExternCallProX"); },
     "is a DLL, but no plug-in of this host: it has no entry point FMExternCallProc"},
    {"a DLL it needs is missing", [] { return Renamed(BuiltPlugin(), "WS2_32.dll", "WS2_99.dll"); },
     "Windows refused to load "},
};

TEST(Report, SaysWhyThePluginOfItsFolderDidNotLoad) {
  const std::string program = ReadBytes(ThisFolder() + "MovaraTry.exe");
  ASSERT_FALSE(program.empty());
  for (const LoadCase& load : kLoadCases) {
    SCOPED_TRACE(load.name);
    const std::string folder = ScratchFolder("load");
    WriteBytes(folder + "MovaraTry.exe", program);
    if (load.plugin != nullptr) WriteBytes(folder + MOVARA_PLUGIN_NAME, load.plugin());
    TryRun run(Wide(folder + "MovaraTry.exe"), {});
    EXPECT_EQ(kNotLoaded, run.Finish()) << run.Seen();
    EXPECT_NE(std::string::npos, run.Output().find("Loaded:     no: ")) << run.Seen();
    EXPECT_NE(std::string::npos, run.Output().find(load.said)) << run.Seen();
    EXPECT_EQ(std::string::npos, run.Output().find("Version:")) << run.Seen();
  }
}

// A folder named in a language the ANSI code page lacks (a user profile
// "Łukasz" on a Western Windows) is found and loaded; a path longer than
// Windows loads a DLL from is named as such. Windows starts no program
// from such a folder, but from one a few characters shorter under a name
// shorter than the plug-in's.
TEST(Report, FindsThePluginInAFolderOfAnyNameAndSaysWhenItsPathIsTooLong) {
  const std::wstring polish = FolderWithProgram(L"movara-try-\x0141ukasz");
  TryRun run(polish + L"MovaraTry.exe", {});
  EXPECT_EQ(kDone, run.Finish()) << run.Seen();
  EXPECT_NE(std::string::npos, run.Output().find("Plug-in:    " + Utf8(polish) + MOVARA_PLUGIN_NAME + "\nLoaded:     yes"))
      << run.Seen();
  EXPECT_NE(std::string::npos, run.Output().find("Version:    Movara Plugin 2.0\n")) << run.Seen();

  const std::wstring top = L"movara-try-long\\";
  const std::wstring deep =
      FolderWithProgram(top + std::wstring(250 - TempFolder().size() - top.size() - 1, L'a'), L"T.exe");
  const std::wstring plugin = deep + Wide(MOVARA_PLUGIN_NAME);
  ASSERT_GE(plugin.size(), static_cast<size_t>(MAX_PATH));
  ASSERT_LT((deep + L"T.exe").size(), static_cast<size_t>(MAX_PATH));
  TryRun deepRun(deep + L"T.exe", {});
  EXPECT_EQ(kNotLoaded, deepRun.Finish()) << deepRun.Seen();
  EXPECT_NE(std::string::npos,
            deepRun.Output().find("Loaded:     no: the path of the plug-in, " + Utf8(plugin) + ", is " +
                                  std::to_string(plugin.size()) +
                                  " characters long, and Windows loads a plug-in only from a path of at most 259: "
                                  "move the folder"))
      << deepRun.Seen();
}

// The plug-in's string 129: the line the host shows under its name in the
// Plug-ins tab. A copy of the plug-in is given one, in the string table's
// block of strings 128 to 143 (each a length and UTF-16 characters).
TEST(Report, ShowsThePluginsDescription) {
  const std::wstring folder = FolderWithProgram(L"movara-try-described");
  const std::wstring strings[16] = {L"Movara", L"Dialoge, Fenster und Fortschritt f\xFCr FileMaker Pro 5.0 bis 6",
                                    L"", L"MV011YYYYnY"};
  std::wstring block;
  for (const std::wstring& text : strings) block += static_cast<wchar_t>(text.size()) + text;
  HANDLE update = BeginUpdateResourceW((folder + Wide(MOVARA_PLUGIN_NAME)).c_str(), FALSE);
  ASSERT_NE(nullptr, update);
  const BOOL updated = UpdateResourceW(update, MAKEINTRESOURCEW(6), MAKEINTRESOURCEW(128 / 16 + 1),
                                       MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), &block[0],
                                       static_cast<DWORD>(block.size() * sizeof(wchar_t)));
  if (!updated) EndUpdateResourceW(update, TRUE);
  ASSERT_TRUE(updated);
  ASSERT_TRUE(EndUpdateResourceW(update, FALSE));
  TryRun run(folder + L"MovaraTry.exe", {});
  EXPECT_EQ(kDone, run.Finish()) << run.Seen();
  EXPECT_NE(std::string::npos,
            run.Output().find("under the name \"Movara\"\n"
                              "About:      Dialoge, Fenster und Fortschritt für FileMaker Pro 5.0 bis 6\n"
                              "Version:    Movara Plugin 2.0\n"))
      << run.Seen();
}

// The plug-in's one setting, put back as it was after the test.
class StoredSetting {
 public:
  static constexpr const char* kKey = "Software\\FileMaker\\FileMaker Pro\\5.5\\PlugIns\\Example Plugin\\2.0v1";
  StoredSetting() {
    RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_, nullptr);
    DWORD size = sizeof before_;
    had_ = RegQueryValueExA(key_, "format_string", nullptr, &type_, before_, &size) == ERROR_SUCCESS;
    size_ = size;
  }
  ~StoredSetting() {
    if (had_) {
      RegSetValueExA(key_, "format_string", 0, type_, before_, size_);
    } else {
      RegDeleteValueA(key_, "format_string");
    }
    RegCloseKey(key_);
  }
  bool Set(const std::string& bytes) {
    return RegSetValueExA(key_, "format_string", 0, REG_SZ, reinterpret_cast<const BYTE*>(bytes.data()),
                          static_cast<DWORD>(bytes.size())) == ERROR_SUCCESS;
  }

 private:
  HKEY key_ = nullptr;
  BYTE before_[256] = {};
  DWORD size_ = 0;
  DWORD type_ = REG_SZ;
  bool had_ = false;
};

TEST(Report, ExplainsTheBoxThePluginShowedAtStartUp) {
  StoredSetting setting;
  // Longer than the plug-in reads: its box says "error 0".
  ASSERT_TRUE(setting.Set(std::string(40, 'x')));
  TryRun run(Program(), {});
  HWND box = run.AwaitDialog();
  ASSERT_NE(nullptr, box) << run.Seen();
  EXPECT_EQ("Movara Plugin Error", WindowText(box));
  run.Answer(box, {"press 1"});
  EXPECT_EQ(kDone, run.Finish()) << run.Seen();
  EXPECT_TRUE(run.Problems().empty()) << run.Seen();
  EXPECT_NE(std::string::npos,
            run.Output().find("Start-up:   the plug-in showed the box \"Movara Plugin Error\" saying \"error 0\""))
      << run.Seen();
  EXPECT_NE(std::string::npos, run.Output().find("Error 0: the value is longer than the plug-in reads")) << run.Seen();
  EXPECT_NE(std::string::npos, run.Output().find("Version:    Movara Plugin 2.0")) << run.Seen();
}

// ----------------------------------------------------------------- calls

TEST(Call, VersionIsAnsweredOnTheCommandLine) {
  TryRun run(Program(), {L"Movara-Version"});
  EXPECT_EQ(kDone, run.Finish()) << run.Seen();
  EXPECT_NE(std::string::npos, run.Output().find("Movara-Version(\"\") -> Movara Plugin 2.0\n")) << run.Seen();
  EXPECT_EQ(std::string::npos, run.Output().find("Frame:")) << run.Seen();
}

TEST(Call, ADialogIsAnsweredAndItsAnswerPrinted) {
  TryRun run(Program(), {L"Movara-InputBox", Wide("Ihr Name:|Anmeldung|OK|Abbrechen|Anna Müller")});
  HWND dialog = run.AwaitDialog();
  ASSERT_NE(nullptr, dialog) << run.Seen();
  EXPECT_EQ("Anmeldung", WindowText(dialog));
  run.Answer(dialog, {"press 1005"});
  EXPECT_EQ(kDone, run.Finish()) << run.Seen();
  EXPECT_TRUE(run.Problems().empty()) << run.Seen();
  EXPECT_NE(std::string::npos,
            run.Output().find("Movara-InputBox(\"Ihr Name:|Anmeldung|OK|Abbrechen|Anna Müller\") -> #1|Anna Müller\n"))
      << run.Seen();
}

TEST(Call, TheFileDialogIsAnsweredAsEveryDialog) {
  TryRun run(Program(), {L"Movara-FileDialog", Wide("FOLDER|Ablage|C:\\windows")});
  HWND dialog = run.AwaitDialog();
  ASSERT_NE(nullptr, dialog) << run.Seen();
  // The folder dialog of later Windows, which the prefix reports, takes OK
  // for a folder typed into its name entry.
  run.Answer(dialog, {"type 1152=system32", "press 1"});
  EXPECT_EQ(kDone, run.Finish()) << run.Seen();
  EXPECT_TRUE(run.Problems().empty()) << run.Seen();
  EXPECT_NE(std::string::npos,
            run.Output().find("Movara-FileDialog(\"FOLDER|Ablage|C:\\windows\") -> #1|C:\\windows\\system32\n"))
      << run.Seen();
}

// The form, as every dialog: its fields filled by the person, its answer
// printed in the host's characters.
TEST(Call, TheFormIsAnsweredAsEveryDialog) {
  const std::string parameter = "Anmeldung|Bitte ausfüllen.|TEXT Name=Müller¶CHECK! Newsletter|Senden;Abbrechen|";
  TryRun run(Program(), {L"Movara-Form", Wide(parameter)});
  HWND dialog = run.AwaitDialog();
  ASSERT_NE(nullptr, dialog) << run.Seen();
  EXPECT_EQ("Anmeldung", WindowText(dialog));
  EXPECT_EQ("M\xFCller", ControlText(dialog, 3001));
  run.Answer(dialog, {"press 3002", "press 1005"});
  EXPECT_EQ(kDone, run.Finish()) << run.Seen();
  EXPECT_TRUE(run.Problems().empty()) << run.Seen();
  EXPECT_NE(std::string::npos, run.Output().find("Movara-Form(\"" + parameter + "\") -> #1|Müller|1\n")) << run.Seen();
}

TEST(Call, CharactersOfTheCommandLineReachThePluginAsTheHostsBytesAndComeBackAsTyped) {
  // Fields 1 to 3 show as the prompt, the title and the OK button; field 5
  // is the entry's text, which the answer hands back.
  const std::string typed = "Müller | € | „Zitat“|Abbrechen|Müller € „Zitat“";
  TryRun run(Program(), {L"Movara-InputBox", Wide(typed)});
  HWND dialog = run.AwaitDialog();
  ASSERT_NE(nullptr, dialog) << run.Seen();
  // The dialog shows them in Windows-1252: ü 0xFC, € 0x80, „ 0x84, “ 0x93.
  EXPECT_EQ("M\xFCller ", ControlText(dialog, 22012)) << Shown(ControlText(dialog, 22012));
  EXPECT_EQ(" \x80 ", WindowText(dialog)) << Shown(WindowText(dialog));
  EXPECT_EQ(" \x84Zitat\x93", ControlText(dialog, 1005)) << Shown(ControlText(dialog, 1005));
  EXPECT_EQ("M\xFCller \x80 \x84Zitat\x93", ControlText(dialog, 22011)) << Shown(ControlText(dialog, 22011));
  run.Answer(dialog, {"press 1005"});
  EXPECT_EQ(kDone, run.Finish()) << run.Seen();
  EXPECT_NE(std::string::npos, run.Output().find("Movara-InputBox(\"" + typed + "\") -> #1|Müller € „Zitat“\n"))
      << run.Seen();
  EXPECT_TRUE(run.Errors().empty()) << run.Seen();
}

TEST(Call, AWindowFunctionActsOnTheFrameKeptUntilEnter) {
  TryRun run(Program(), {L"Movara-MoveWindow", L"Rechnungen|20|10"});
  ASSERT_TRUE(run.AwaitOutput("The frame stays until you press Enter here.")) << run.Seen();
  EXPECT_NE(std::string::npos, run.Output().find("Frame:      \"FileMaker Pro (MovaraTry)\" with the documents "
                                                 "Lieferanten, Rechnungen and Kunden (Kunden in front)\n"))
      << run.Seen();
  EXPECT_NE(std::string::npos, run.Output().find("Movara-MoveWindow(\"Rechnungen|20|10\") -> (no answer)\n"))
      << run.Seen();
  HWND frame = run.Window("FMPRO5APP");
  ASSERT_NE(nullptr, frame) << run.Seen();
  EXPECT_TRUE(IsWindowVisible(frame));
  POINT place = {};
  ASSERT_TRUE(DocumentPlace(frame, "Rechnungen", &place));
  EXPECT_EQ(20, place.x);
  EXPECT_EQ(10, place.y);
  // The reference's picture of the program (docs/trying.md), when asked for:
  // MOVARA_TRY_GALLERY=Z:$PWD/docs/pictures, the folder as Windows sees it.
  if (const char* gallery = std::getenv("MOVARA_TRY_GALLERY")) {
    RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    EXPECT_TRUE(SaveWindowPng(frame, std::string(gallery) + "/try-frame.png"));
  }
  run.PressEnter();
  EXPECT_EQ(kDone, run.Finish()) << run.Seen();
}

// The pop-up lists lie over a document of the host's: tried, each gets the
// frame and lies inside the document it names, at the width it asks for.
TEST(Call, APopUpListLiesOverItsDocumentOnTheFrame) {
  const wchar_t* const calls[][2] = {
      {L"Movara-Listbox2", L"Kunden|Anna¶Bernd|30|40|200|150"},
      {L"Movara-Listbox3", L"Kunden|Anna¶Bernd|30|40|200|150"},
      {L"Movara-Checkbox2", L"Kunden|OK|Abbrechen|Anna¶Bernd|Anna|30|40|200|150"},
  };
  for (const auto& call : calls) {
    SCOPED_TRACE(Narrow(call[0]));
    TryRun run(Program(), {call[0], call[1]});
    HWND popup = run.AwaitDialog();
    ASSERT_NE(nullptr, popup) << run.Seen();
    HWND frame = run.Window("FMPRO5APP");
    ASSERT_NE(nullptr, frame) << run.Seen();
    HWND document = FindWindowExA(FindWindowExA(frame, nullptr, "MDICLIENT", nullptr), nullptr, nullptr, "Kunden");
    RECT over = {};
    RECT under = {};
    GetWindowRect(popup, &over);
    GetWindowRect(document, &under);
    EXPECT_EQ(200, over.right - over.left);
    EXPECT_TRUE(over.left > under.left && over.top > under.top && over.right < under.right &&
                over.bottom < under.bottom)
        << "the pop-up at " << over.left << "," << over.top << "-" << over.right << "," << over.bottom
        << ", the document at " << under.left << "," << under.top << "-" << under.right << "," << under.bottom;
    run.Answer(popup, {"key esc"});
    ASSERT_TRUE(run.AwaitOutput("The frame stays until you press Enter here.")) << run.Seen();
    run.PressEnter();
    EXPECT_EQ(kDone, run.Finish()) << run.Seen();
    EXPECT_TRUE(run.Problems().empty()) << run.Seen();
  }
}

// ------------------------------------------------------------ calls files

std::string CallsFile(const char* name, const std::string& lines) {
  const std::string path = ScratchFolder(name) + "calls.txt";
  WriteBytes(path, lines);
  return path;
}

// The progress window the program has open, or null.
HWND ProgressWindow(const TryRun& run) {
  HWND dialog = run.Window("#32770");
  return dialog != nullptr && GetDlgItem(dialog, 1015) != nullptr ? dialog : nullptr;
}

TEST(CallsFile, RunsAProgressSequenceOnTheFrame) {
  // UTF-8 without a mark, as an editor of today saves it; the label holds ü
  // and the ellipsis, which Windows-1252 has at 0xFC and 0x85.
  const std::string path = CallsFile("progress", "# a progress window, as a script drives it\n"
                                                 "Movara-Progress NEW|0|200\n"
                                                 "Movara-Progress SETSTEP|20\n"
                                                 "Movara-Progress STEP\n"
                                                 "pause 0.1\n"
                                                 "Movara-Progress \"STEP\"\n"
                                                 "Movara-Progress TEXT|Rechnungen werden übertragen …\r\n"
                                                 "Movara-MoveWindow Rechnungen|20|10\n"
                                                 "\n"
                                                 "Movara-Version\n");
  TryRun run(Program(), {L"--file", Wide(path)});
  ASSERT_TRUE(run.AwaitOutput("The frame stays until you press Enter here.")) << run.Seen();
  const char* const expected[] = {
      "line 2: Movara-Progress(\"NEW|0|200\") -> (no answer)\n",
      "line 3: Movara-Progress(\"SETSTEP|20\") -> (no answer)\n",
      "line 4: Movara-Progress(\"STEP\") -> (no answer)\n",
      "line 6: Movara-Progress(\"STEP\") -> (no answer)\n",
      "line 7: Movara-Progress(\"TEXT|Rechnungen werden übertragen …\") -> (no answer)\n",
      "line 8: Movara-MoveWindow(\"Rechnungen|20|10\") -> (no answer)\n",
      "line 10: Movara-Version(\"\") -> Movara Plugin 2.0\n",
  };
  size_t at = 0;
  for (const char* line : expected) {
    at = run.Output().find(line, at);
    EXPECT_NE(std::string::npos, at) << "in order: " << line << run.Seen();
    if (at == std::string::npos) break;
  }
  HWND progress = ProgressWindow(run);
  ASSERT_NE(nullptr, progress) << run.Seen();
  // 0 to 200 in 20 steps: two steps of 10.
  EXPECT_EQ(20, SendMessageA(GetDlgItem(progress, 1015), PBM_GETPOS, 0, 0));
  EXPECT_EQ("Rechnungen werden \xFC" "bertragen \x85", ControlText(progress, 23100))
      << Shown(ControlText(progress, 23100));
  run.PressEnter();
  EXPECT_EQ(kDone, run.Finish()) << run.Seen();
  EXPECT_TRUE(run.Errors().empty()) << run.Seen();
}

TEST(CallsFile, ProgressClosedByDelLeavesNoWindow) {
  // Notepad's "Unicode": UTF-16 with its mark.
  const std::wstring lines = L"\xFEFFMovara-Progress NEW\r\nMovara-Progress DEL\r\n";
  const std::string path =
      CallsFile("del", std::string(reinterpret_cast<const char*>(lines.data()), lines.size() * sizeof(wchar_t)));
  TryRun run(Program(), {L"--file", Wide(path)});
  ASSERT_TRUE(run.AwaitOutput("The frame stays until you press Enter here.")) << run.Seen();
  EXPECT_NE(std::string::npos, run.Output().find("line 2: Movara-Progress(\"DEL\") -> (no answer)\n")) << run.Seen();
  EXPECT_EQ(nullptr, ProgressWindow(run));
  run.PressEnter();
  EXPECT_EQ(kDone, run.Finish()) << run.Seen();
}

TEST(CallsFile, BadLinesAreNamedByNumberAndNoCallIsMade) {
  const std::string path = CallsFile("bad", "Movara-Version\n"
                                            "Movara-InputBox Ihr Name:|Anmeldung\n"
                                            "Movara-Inputbox Ihr Name:\n"
                                            "External(\"Movara-Version\", \"\")\n"
                                            "pause eine Weile\n"
                                            "Movara-Progress \"TEXT|Fertig\n");
  TryRun run(Program(), {L"--file", Wide(path)});
  EXPECT_EQ(kMistake, run.Finish()) << run.Seen();
  EXPECT_TRUE(run.Problems().empty()) << run.Seen();
  const std::string where = "MovaraTry: " + path + ", line ";
  const std::string expected = where + "3: the plug-in has no function named \"Movara-Inputbox\"; did you mean "
                                       "Movara-InputBox?\n" +
                               where + "4: expected a function's name, then a blank and the parameter" +
                               ", as in: Movara-InputBox \"Ihr Name:|Anmeldung\" (a line holds the name and the "
                               "parameter, not a formula)\n" +
                               where + "5: pause takes a number of seconds up to 600, as in: pause 2\n" + where +
                               "6: the parameter starts with a double quote but does not end with one\n" +
                               "MovaraTry: no call was made\n";
  EXPECT_EQ(expected, run.Errors()) << run.Seen();
  EXPECT_EQ(std::string::npos, run.Output().find(" -> ")) << run.Seen();
}

// ---------------------------------------------------------------- mistakes

struct MistakeCase {
  std::vector<std::wstring> arguments;
  DWORD status;
  const char* said;
};

TEST(Mistakes, AreAnsweredInPlainWordsWithoutACall) {
  const MistakeCase cases[] = {
      {{L"--help"}, kDone, "MovaraTry --file calls.txt\n"},
      {{L"--help"}, kDone, " 3 out of memory.\n"},
      {{L"--help"}, kDone, "A backslash right before a double quote makes that quote part of the\n"},
      {{L"Movara-inputbox", L"Ihr Name:"}, kMistake,
       "MovaraTry: the plug-in has no function named \"Movara-inputbox\"; did you mean Movara-InputBox?\n"},
      {{L"Version"}, kMistake, "did you mean Movara-Version?\n"},
      {{L"Movara-Nichts"}, kMistake, "no function named \"Movara-Nichts\" (MovaraTry with no argument lists them)\n"},
      {{L"Movara-InputBox", L"Ihr", L"Name:"}, kMistake, "the parameter is one argument: put it in double quotes"},
      {{L"--file", L"Z:\\there\\is\\no\\calls.txt"}, kMistake, "MovaraTry: cannot read Z:\\there\\is\\no\\calls.txt: "},
      {{L"--file"}, kMistake, "MovaraTry: --file takes one file name\n"},
      {{L"--verbose"}, kMistake, "MovaraTry: there is no option \"--verbose\"\n"},
  };
  for (const MistakeCase& mistake : cases) {
    SCOPED_TRACE(Narrow(mistake.arguments[0]));
    TryRun run(Program(), mistake.arguments);
    EXPECT_EQ(mistake.status, run.Finish()) << run.Seen();
    EXPECT_TRUE(run.Problems().empty()) << run.Seen();
    EXPECT_NE(std::string::npos, (run.Output() + run.Errors()).find(mistake.said)) << run.Seen();
    EXPECT_EQ(std::string::npos, run.Output().find(" -> ")) << run.Seen();
  }
}

// ------------------------------------------------- the program that ships

// The 32-bit MovaraTry.exe of the release, beside its Movara.fmx: one run of
// a calls file shows that it loads the plug-in of its folder, answers the
// version, runs a dialog, the form, a window function and a progress
// window on its frame, and carries the host's characters both ways.
TEST(Shipped, RunsACallsFileWithThePluginOfItsFolder) {
  const std::string release = ReleaseFolder();
  ASSERT_FALSE(release.empty()) << "MOVARA_RELEASE_DIR names no unpacked release";
  const std::string path = CallsFile("shipped", "Movara-Version\n"
                                                "Movara-InputBox \"Ihr Name:|Anmeldung|OK|Abbrechen|Müller € „Zitat“\"\n"
                                                "Movara-Form \"Anmeldung||TEXT Name=Müller¶CHECK! Ja|OK;Nein|\"\n"
                                                "Movara-MoveWindow Rechnungen|20|10\n"
                                                "Movara-Progress NEW|0|200\n"
                                                "Movara-Progress SETSTEP|20\n"
                                                "Movara-Progress STEP\n"
                                                "Movara-Progress TEXT|Rechnungen werden übertragen …\n");
  TryRun run(Wide(release + "MovaraTry.exe"), {L"--file", Wide(path)});
  HWND dialog = run.AwaitDialog();
  ASSERT_NE(nullptr, dialog) << run.Seen();
  EXPECT_EQ("M\xFCller \x80 \x84Zitat\x93", ControlText(dialog, 22011)) << Shown(ControlText(dialog, 22011));
  run.Answer(dialog, {"press 1005"});
  HWND form = run.AwaitDialog();
  ASSERT_NE(nullptr, form) << run.Seen();
  EXPECT_EQ("M\xFCller", ControlText(form, 3001)) << Shown(ControlText(form, 3001));
  run.Answer(form, {"press 3002", "press 1005"});
  ASSERT_TRUE(run.AwaitOutput("The frame stays until you press Enter here.")) << run.Seen();
  const std::string expected = "Plug-in:    " + release + "Movara.fmx, Movara Plugin 2.0\n"
                               "Frame:      \"FileMaker Pro (MovaraTry)\" with the documents Lieferanten, Rechnungen "
                               "and Kunden (Kunden in front)\n"
                               "line 1: Movara-Version(\"\") -> Movara Plugin 2.0\n"
                               "line 2: Movara-InputBox(\"Ihr Name:|Anmeldung|OK|Abbrechen|Müller € „Zitat“\") -> "
                               "#1|Müller € „Zitat“\n"
                               "line 3: Movara-Form(\"Anmeldung||TEXT Name=Müller¶CHECK! Ja|OK;Nein|\") -> #1|Müller|1\n"
                               "line 4: Movara-MoveWindow(\"Rechnungen|20|10\") -> (no answer)\n"
                               "line 5: Movara-Progress(\"NEW|0|200\") -> (no answer)\n"
                               "line 6: Movara-Progress(\"SETSTEP|20\") -> (no answer)\n"
                               "line 7: Movara-Progress(\"STEP\") -> (no answer)\n"
                               "line 8: Movara-Progress(\"TEXT|Rechnungen werden übertragen …\") -> (no answer)\n"
                               "The frame stays until you press Enter here.\n";
  EXPECT_EQ(expected, run.Output()) << run.Seen();
  POINT place = {};
  EXPECT_TRUE(DocumentPlace(run.Window("FMPRO5APP"), "Rechnungen", &place));
  EXPECT_EQ(20, place.x);
  EXPECT_EQ(10, place.y);
  HWND progress = ProgressWindow(run);
  ASSERT_NE(nullptr, progress) << run.Seen();
  EXPECT_EQ(10, SendMessageA(GetDlgItem(progress, 1015), PBM_GETPOS, 0, 0));
  run.PressEnter();
  EXPECT_EQ(kDone, run.Finish()) << run.Seen();
  EXPECT_TRUE(run.Problems().empty()) << run.Seen();
  EXPECT_TRUE(run.Errors().empty()) << run.Seen();
}

}  // namespace
