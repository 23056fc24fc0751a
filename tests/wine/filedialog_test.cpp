// Movara-FileDialog as a script's user meets it: Windows' open and save
// dialogs and its folder chooser, answered by typing and clicking as a
// person does, in a folder of known files the suite makes, and the exact
// path handed back in the host's character set.
#include <windows.h>

#include <string>
#include <vector>

#include "hostsim/com_model.h"
#include "tests/wine/function_rows.h"
#include "tests/wine/harness.h"

namespace {

// The dialogs shown and answered: in the 64-bit suite only
// (kShellDialogsShown, tests/wine/function_rows.h, says why).
#if defined(_WIN64)

// The controls of the dialogs, as Windows numbers them: the file name
// entry (FileNameEntry, "<name>" in the steps below); 1136 the file types
// list and 1 the list of files (inside the shell view) and the OK button
// alike, in both kinds; message boxes: 6 Yes, 7 No.

// A folder of the suite's own with known contents:
//   Alpha\Liste.txt   a plain folder
//   Łódź\Plan.txt     a folder whose name the ANSI code page cannot write
//   Bild.png, Brief.txt, Notiz.txt
class FileScene {
 public:
  FileScene() {
    WCHAR temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    folder_ = std::wstring(temp) + L"movara-files-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder_.c_str(), nullptr);
    CreateDirectoryW((folder_ + L"\\Alpha").c_str(), nullptr);
    CreateDirectoryW((folder_ + L"\\" + kPolishName).c_str(), nullptr);
    for (const wchar_t* file : {L"Bild.png", L"Brief.txt", L"Notiz.txt"}) MakeFile(folder_ + L"\\" + file);
    MakeFile(folder_ + L"\\" + kPolishName + L"\\Plan.txt");
    MakeFile(folder_ + L"\\Alpha\\Liste.txt");
  }
  ~FileScene() {
    DeleteFileW((folder_ + L"\\" + kPolishName + L"\\Plan.txt").c_str());
    DeleteFileW((folder_ + L"\\Alpha\\Liste.txt").c_str());
    for (const wchar_t* file : {L"Bild.png", L"Brief.txt", L"Notiz.txt"}) DeleteFileW((folder_ + L"\\" + file).c_str());
    RemoveDirectoryW((folder_ + L"\\" + kPolishName).c_str());
    RemoveDirectoryW((folder_ + L"\\Alpha").c_str());
    RemoveDirectoryW(folder_.c_str());
  }

  // The folder in ANSI: where the suite's temp folder lies holds no
  // character beyond it.
  std::string Folder() const { return Ansi(folder_); }
  // Windows' short form of the folder that ANSI cannot write, in ANSI.
  std::string ShortPolishFolder() const {
    WCHAR shortPath[MAX_PATH] = L"";
    GetShortPathNameW((folder_ + L"\\" + kPolishName).c_str(), shortPath, MAX_PATH);
    return Ansi(shortPath);
  }

  static constexpr const wchar_t* kPolishName = L"\u0141\u00F3d\u017A";  // Łódź

 private:
  static void MakeFile(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    CloseHandle(file);
  }
  static std::string Ansi(const std::wstring& wide) {
    char text[MAX_PATH * 2] = "";
    WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, text, sizeof text, nullptr, nullptr);
    return text;
  }
  std::wstring folder_;
};

// Replaces every "<dir>" in `text` by the scene's folder, "<short>" by
// the short form of its Polish folder and "<name>" by the id of the file
// name entry of the dialog Windows shows.
std::string InScene(std::string text, const FileScene& scene) {
  for (const auto& [mark, value] : {std::pair<std::string, std::string>{"<dir>", scene.Folder()},
                                    {"<short>", scene.ShortPolishFolder()},
                                    {"<name>", FileNameEntry()}}) {
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) {
      text.replace(at, mark.size(), value);
    }
  }
  return text;
}

std::string CurrentFolder() {
  char folder[MAX_PATH] = "";
  GetCurrentDirectoryA(sizeof folder, folder);
  return folder;
}

// What the dialog says before it replaces a file, and what Movara says
// of a name the host cannot take.
const char kReplace[] = "already exists";
const char kNoAnsi[] = "outside the Windows code page";

TEST(FileDialog, AnsweredAsThePersonChose) {
  const FileScene scene;
  const struct {
    const char* what;
    std::string parameter;  // "<dir>": the scene's folder
    std::vector<std::string> steps;
    std::string result;     // "<dir>", "<short>" as in the parameter
    std::string says;       // what a message box over the dialog says; "": none shows
    // The folder chooser's steps where the item dialog shows: it lists the
    // folders as it lists files, and Wine's takes no OK without a folder
    // chosen or typed (Windows' takes the folder it shows). None: the
    // steps above.
    std::vector<std::string> itemSteps = {};
  } cases[] = {
      {"a name typed and Enter", "OPEN|\x85" "ffnen|<dir>||Text=*.txt", {"type <name>=Brief.txt", "key enter"},
       "#1|<dir>\\Brief.txt", ""},
      {"a file clicked in the list", "OPEN||<dir>||Text=*.txt", {"click 1=3", "press 1"}, "#1|<dir>\\Notiz.txt", ""},
      {"Esc", "OPEN||<dir>", {"key esc"}, "#0", ""},
      {"the close command", "SAVE||<dir>", {"close"}, "#0", ""},
      {"a name that does not exist: the dialog says so, the user cancels", "OPEN||<dir>",
       {"type <name>=Fehlt.txt", "key enter", "key enter", "key esc"}, "#0", "File does not exist"},
      {"onto an existing file, replaced", "SAVE||<dir>|Brief.txt|Text=*.txt", {"key enter", "press 6"},
       "#1|<dir>\\Brief.txt", kReplace},
      {"onto an existing file, not replaced", "SAVE||<dir>|Brief.txt|Text=*.txt", {"key enter", "press 7", "key esc"},
       "#0", kReplace},
      {"a name without extension takes the type's", "SAVE||<dir>|Neu|Text=*.txt;*.csv\rBilder=*.png",
       {"key enter"}, "#1|<dir>\\Neu.txt", ""},
      {"the type changed first", "SAVE||<dir>|Neu|Text=*.txt;*.csv\rBilder=*.png", {"choose 1136=1", "press 1"},
       "#1|<dir>\\Neu.png", ""},
      {"in the folder ANSI cannot write: its short form", "OPEN||<dir>",
       {"type <name>=\xC5\x81\xC3\xB3" "d\xC5\xBA\\Plan.txt", "key enter"}, "#1|<short>\\Plan.txt", ""},
      {"a new name ANSI cannot write: refused, the user cancels", "SAVE||<dir>",
       {"type <name>=\xC5\x81\xC3\xB3" "d\xC5\xBA.txt", "key enter", "key enter", "key esc"}, "#0", kNoAnsi},
      {"the start folder chosen", "FOLDER|Ordner f\x9Fr die Ablage|<dir>", {"key enter"}, "#1|<dir>", "",
       {"type <name>=<dir>", "press 1"}},
      {"a folder inside it chosen", "folder||<dir>", {"key right", "key down", "key enter"}, "#1|<dir>\\Alpha", "",
       {"click 1=0", "press 1"}},
      // Wine's folder chooser hands this folder over in its short form
      // already: the row shows the answer, and the conversion to the short
      // form is shown failing by the OPEN row above.
      {"the folder ANSI cannot write: its short form", "Folder||<dir>",
       {"key right", "key down", "key down", "key enter"}, "#1|<short>", "", {"click 1=1", "press 1"}},
      {"the folder chooser cancelled", "FOLDER||<dir>", {"key esc"}, "#0", ""},
  };
  const std::string before = CurrentFolder();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> steps = ItemDialogShown() && !c.itemSteps.empty() ? c.itemSteps : c.steps;
    for (std::string& step : steps) step = InScene(step, scene);
    const CallResult call = Call("Movara-FileDialog", InScene(c.parameter, scene), steps);
    EXPECT_EQ(Shown(InScene(c.result, scene)), Shown(call.result()));
    EXPECT_EQ(std::string::npos, call.result().find('?')) << "a character stood in for by '?'";
    ASSERT_EQ(c.says.empty() ? 1u : 2u, call.dialogs.size());
    if (!c.says.empty()) {
      const std::string text = ControlTextOfClass(call.dialogs[1], "Static");
      EXPECT_NE(std::string::npos, text.find(c.says)) << "the message box says " << Shown(text);
      EXPECT_EQ(call.dialogs[0].window, call.dialogs[1].owner) << "the message box is the dialog's";
    }
    EXPECT_EQ(HostFrame(), call.dialogs[0].owner) << "owned by the host's frame";
    EXPECT_FALSE(call.dialogs[0].ownerEnabled) << "the host disabled while the dialog waits";
    EXPECT_EQ(before, CurrentFolder()) << "the host's current folder moved";
  }
}

TEST(FileDialog, TitlesAsTheScriptGivesThem) {
  const FileScene scene;
  const struct {
    std::string parameter;
    std::string title;
  } cases[] = {
      {"OPEN|\x85" "ffnen|<dir>", "\xD6" "ffnen"},
      {"SAVE|Sichern unter|<dir>", "Sichern unter"},
  };
  for (const auto& c : cases) {
    const CallResult call = Call("Movara-FileDialog", InScene(c.parameter, scene), {"key esc"});
    ASSERT_EQ(1u, call.dialogs.size());
    EXPECT_EQ(Shown(c.title), Shown(call.dialogs[0].title));
  }
  // The old folder chooser shows its title above the folders; the item
  // dialog, in its title bar.
  const CallResult folder = Call("Movara-FileDialog", InScene("FOLDER|Ordner f\x9Fr die Ablage|<dir>", scene), {"key esc"});
  ASSERT_EQ(1u, folder.dialogs.size());
  bool shown = folder.dialogs[0].title == "Ordner f\xFCr die Ablage";
  for (const ControlSnapshot& control : folder.dialogs[0].controls) shown |= control.text == "Ordner f\xFCr die Ablage";
  EXPECT_TRUE(shown) << "neither the title bar nor a control of the chooser shows its title";
}

// The host's thread at the moment a dialog of the call is up, from a
// thread timer: what a test does to it while the user looks.
void (*gWhileUp)() = nullptr;

void CALLBACK ActOnceADialogIsUp(HWND, UINT, UINT_PTR timer, DWORD) {
  if (ActiveShownDialog() == nullptr) return;
  KillTimer(nullptr, timer);
  gWhileUp();
}

std::wstring gMovedTo;

// Whatever moves the current folder while a dialog is up (the old open
// dialog does, whatever its flags say, and so may the shell's extensions
// in any of them), the host finds it where it was.
TEST(FileDialog, TheCurrentFolderStaysTheHosts) {
  const FileScene scene;
  const std::string folder = scene.Folder();
  gMovedTo = std::wstring(folder.begin(), folder.end()) + L"\\Alpha";
  gWhileUp = [] { SetCurrentDirectoryW(gMovedTo.c_str()); };
  const std::string before = CurrentFolder();
  for (const char* parameter : {"OPEN||<dir>", "SAVE||<dir>|Neu.txt", "FOLDER||<dir>"}) {
    for (const char* ending : {"key esc", "chosen"}) {
      SCOPED_TRACE(std::string(parameter) + ", " + ending);
      std::vector<std::string> steps = {"look", "look"};
      if (std::string(ending) == "key esc") {
        steps.push_back("key esc");
      } else if (parameter[0] == 'F') {
        steps.insert(steps.end(), {InScene("type <name>=<dir>", scene), "press 1"});
        if (!ItemDialogShown()) steps = {"look", "look", "key enter"};
      } else {
        steps.insert(steps.end(), {InScene("type <name>=Brief.txt", scene), "key enter"});
        if (parameter[0] == 'S') steps.push_back("press 6");
      }
      const UINT_PTR timer = SetTimer(nullptr, 0, 10, ActOnceADialogIsUp);
      const CallResult call = Call("Movara-FileDialog", InScene(parameter, scene), steps);
      KillTimer(nullptr, timer);
      EXPECT_EQ(std::string(ending) == "key esc", call.result() == "#0") << Shown(call.result());
      EXPECT_EQ(before, CurrentFolder()) << "the host's current folder moved";
      SetCurrentDirectoryA(before.c_str());
    }
  }
}

// The suite's own copy of the plug-in, built with the test hooks: it shows
// every block of its one allocation path just before it is given back.
typedef void (*ReleaseObserver)(const void* block, size_t size);
typedef void(__cdecl* SetReleaseObserverProc)(ReleaseObserver observer);

int gGivenBackWhileUp = 0;

BOOL CALLBACK CountVisibleDialog(HWND window, LPARAM count) {
  char className[16] = "";
  if (IsWindowVisible(window) && GetClassNameA(window, className, sizeof className) > 0 &&
      lstrcmpA(className, "#32770") == 0) {
    ++*reinterpret_cast<int*>(count);
  }
  return TRUE;
}

void NoteGivenBackWhileUp(const void*, size_t) {
  int dialogs = 0;
  EnumThreadWindows(GetCurrentThreadId(), CountVisibleDialog, reinterpret_cast<LPARAM>(&dialogs));
  if (dialogs > 0) ++gGivenBackWhileUp;
}

// The dialog keeps the default extension it was handed until it ends: as
// the user changes the type back and forth and leaves, the plug-in gives
// back no block while the dialog is up.
TEST(FileDialog, TheExtensionHandedOverLivesAsLongAsTheDialog) {
  std::string path = DefaultPluginPath();
  path.erase(path.find_last_of("\\/") + 1);
  HMODULE hooks = LoadLibraryA((path + MOVARA_HOOKS_PLUGIN_NAME).c_str());
  ASSERT_NE(nullptr, hooks) << "cannot load " MOVARA_HOOKS_PLUGIN_NAME;
  const auto setObserver = reinterpret_cast<SetReleaseObserverProc>(
      reinterpret_cast<void*>(GetProcAddress(hooks, "MovaraSetReleaseObserver")));
  ASSERT_NE(nullptr, setObserver);
  const FileScene scene;
  HMODULE shipping = UsePlugin(hooks);
  gGivenBackWhileUp = 0;
  setObserver(NoteGivenBackWhileUp);
  const CallResult call = Call("Movara-FileDialog", InScene("SAVE||<dir>|Neu|Text=*.txt\rBilder=*.png\rCSV=*.csv", scene),
                               {"choose 1136=1", "choose 1136=2", "choose 1136=0", "choose 1136=1", "key esc"});
  setObserver(nullptr);
  UsePlugin(shipping);
  EXPECT_EQ("#0", call.result());
  EXPECT_EQ(0, gGivenBackWhileUp) << "blocks given back while the dialog held what it was handed";
}

// Where the host's thread has COM set up multithreaded, the folder chooser
// cannot be shown: an error, not a cancel. The open dialog needs no OLE of
// the thread's and still shows.
TEST(FileDialog, AFailureIsNoCancel) {
  const FileScene scene;
  const MultithreadedComScope com;
  ASSERT_TRUE(com.set());
  const CallResult folder = Call("Movara-FileDialog", InScene("FOLDER||<dir>", scene));
  EXPECT_EQ("<<ERROR>>", folder.result());
  EXPECT_EQ(0u, folder.dialogs.size());
  const CallResult open = Call("Movara-FileDialog", InScene("OPEN||<dir>", scene), {"key esc"});
  EXPECT_EQ("#0", open.result());
  EXPECT_EQ(1u, open.dialogs.size());
}

// A start folder of MAX_PATH characters or more goes to no dialog (a much
// longer one brings Wine's open dialog itself down): it starts where
// Windows chooses. One shorter is handed over.
TEST(FileDialog, StartFoldersTooLongForWindowsAreLeftOut) {
  const FileScene scene;
  for (const char* kind : {"OPEN", "SAVE", "FOLDER"}) {
    for (size_t length : {size_t{MAX_PATH - 1}, size_t{MAX_PATH}, size_t{1000}, size_t{4000}}) {
      SCOPED_TRACE(std::string(kind) + " from a folder of " + std::to_string(length) + " characters");
      const std::string folder = "C:\\" + std::string(length - 3, 'd');
      const CallResult call = Call("Movara-FileDialog", std::string(kind) + "||" + folder, {"key esc"});
      EXPECT_EQ("#0", call.result());
      EXPECT_EQ(1u, call.dialogs.size());
    }
  }
}

// A script that always passes the same start folder finds the dialog
// there, wherever the user went the time before (Windows 7 and later open
// the folder last used instead of a start folder passed before).
TEST(FileDialog, TheStartFolderEveryTime) {
  const FileScene scene;
  const CallResult first =
      Call("Movara-FileDialog", InScene("OPEN||<dir>", scene), {InScene("type <name>=Alpha\\Liste.txt", scene), "key enter"});
  EXPECT_EQ(Shown(InScene("#1|<dir>\\Alpha\\Liste.txt", scene)), Shown(first.result()));
  for (const char* kind : {"OPEN", "SAVE"}) {
    SCOPED_TRACE(kind);
    std::vector<std::string> steps = {InScene("type <name>=Notiz.txt", scene), "key enter"};
    if (kind[0] == 'S') steps.push_back("press 6");  // replacing it
    const CallResult again = Call("Movara-FileDialog", InScene(std::string(kind) + "||<dir>", scene), steps);
    EXPECT_EQ(Shown(InScene("#1|<dir>\\Notiz.txt", scene)), Shown(again.result()));
  }
}

#endif  // _WIN64

TEST(FileDialog, RefusedWithoutADialog) {
  const struct {
    std::string parameter;
    std::string result;
  } cases[] = {
      {"PRINT|Drucken", "<<ERROR>>"},
      {"|Titel", "<<ERROR>>"},
      {"OPEN |x", "<<ERROR>>"},
      {"", "<<FEHLER>>"},
      {"OPEN|" + std::string(32000 - 5, 'x'), "<<FEHLER>>"},
  };
  for (const auto& c : cases) {
    const CallResult call = Call("Movara-FileDialog", c.parameter);
    EXPECT_EQ(Shown(c.result), Shown(call.result())) << "a parameter of " << c.parameter.size() << " bytes";
    EXPECT_EQ(0u, call.dialogs.size());
  }
  // The longest parameter a dialog takes still shows one: the types list
  // may be long. (An open dialog left by Esc: the 32-bit suite carries it.)
  const CallResult longest = Call("Movara-FileDialog", "OPEN||||" + std::string(31999 - 8, 'x'), {"key esc"});
  EXPECT_EQ("#0", longest.result());
  EXPECT_EQ(1u, longest.dialogs.size());
}

}  // namespace
