// Movara-FileDialog: Windows' own open and save dialogs and its folder
// chooser, asked as every dialog of Movara is asked, answering the path the
// user chose in the host's character set. Windows Vista and later show the
// common item dialog, as to every program; Windows XP its own dialogs.
#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

#include "dialogs/ansi_path.h"
#include "dialogs/file_question.h"
#include "dialogs/framework.h"
#include "dialogs/owner.h"
#include "dialogs/system_calls.h"
#include "host/fields.h"
#include "host/functions.h"
#include "resources/resource.h"
#include "windows/own_windows.h"

namespace {

typedef BOOL(WINAPI* FileNameCall)(OPENFILENAMEW*);
typedef DWORD(WINAPI* ExtendedErrorCall)();
typedef LPITEMIDLIST(WINAPI* BrowseCall)(BROWSEINFOW*);
typedef BOOL(WINAPI* PathFromListCall)(LPCITEMIDLIST, LPWSTR);
typedef HRESULT(WINAPI* OleInitializeCall)(LPVOID);
typedef void(WINAPI* OleUninitializeCall)();
typedef void(WINAPI* TaskMemFreeCall)(LPVOID);

// Room for the chosen path in the old dialogs: Windows' longest path. A
// proposed name must leave room in it for the folder the dialog adds.
constexpr DWORD kFileNameCharacters = 32768;

// `length` bytes of ANSI text (embedded NULs and all: a filter) as wide
// characters in `wide`, terminated; false without memory.
bool ToWide(const char* text, size_t length, WideText* wide) {
  const int count = length > 0 ? MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), nullptr, 0) : 0;
  if (!wide->Take(static_cast<size_t>(count) + 1)) return false;
  if (count > 0) MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), wide->text(), count);
  return true;
}

// The request's fields as the dialogs take them: Mac Roman converted to
// ANSI as every dialog's fields are, then wide.
class WideField {
 public:
  WideField(const DialogRequest* request, int16_t field) {
    HeldField held(request, field);
    taken_ = ToWide(held.text(), static_cast<size_t>(held.length()), &text_);
    length_ = taken_ ? lstrlenW(text_.text()) : 0;
  }
  bool taken() const { return taken_; }
  size_t length() const { return static_cast<size_t>(length_); }
  // Null when the field is empty: Windows' own choice.
  const WCHAR* OrNull() const { return length_ == 0 ? nullptr : text_.text(); }
  const WCHAR* text() const { return length_ == 0 ? L"" : text_.text(); }

 private:
  WideText text_;
  int length_ = 0;
  bool taken_ = false;
};

// Tells the user, owned by `window` as the dialog's own messages are,
// that what was chosen cannot be handed over.
void SayNoAnsiPath(HWND window) {
  char text[256] = "";
  LoadStringA(static_cast<HINSTANCE>(gCurrentBlock->instance), IDS_NO_ANSI_PATH, text, sizeof text);
  ShowPluginMessageBox(window, text, nullptr, MB_OK | MB_ICONWARNING);
}

// The old open and save dialogs' hook: sees the user change the file type
// and press OK.
UINT_PTR CALLBACK FileDialogHook(HWND hook, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_NOTIFY) return 0;
  const OFNOTIFYW* notify = reinterpret_cast<const OFNOTIFYW*>(lParam);
  const OPENFILENAMEW* dialog = notify->lpOFN;
  const FileQuestion* question = reinterpret_cast<const FileQuestion*>(dialog->lCustData);
  switch (notify->hdr.code) {
    case CDN_TYPECHANGE:
      if (dialog->lpstrDefExt != nullptr) {
        SendMessageW(GetParent(hook), CDM_SETDEFEXT, 0,
                     reinterpret_cast<LPARAM>(TypeExtension(question->extensions, dialog->nFilterIndex)));
      }
      return 0;
    case CDN_FILEOK:
      if (PathTaken(GetParent(hook), dialog->lpstrFile)) return 0;
      SetWindowLongPtrW(hook, DWLP_MSGRESULT, 1);
      return 1;
  }
  return 0;
}

DialogEnd AskWithFileDialog(const FileQuestion& question, WideText* path) {
  const bool save = question.kind == FileDialogKind::kSave;
  const FileNameCall show =
      SystemCallAs<FileNameCall>(SystemDll::kCommonDialogs, save ? "GetSaveFileNameW" : "GetOpenFileNameW");
  const ExtendedErrorCall failure = SystemCallAs<ExtendedErrorCall>(SystemDll::kCommonDialogs, "CommDlgExtendedError");
  if (show == nullptr || failure == nullptr || !path->Take(kFileNameCharacters)) return DialogEnd::kFailed;
  lstrcpynW(path->text(), question.name, static_cast<int>(path->characters()));

  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = question.owner;
  dialog.lpstrFilter = question.filter;
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path->text();
  dialog.nMaxFile = path->characters();
  dialog.lpstrInitialDir = question.folder;
  dialog.lpstrTitle = question.title;
  dialog.lCustData = reinterpret_cast<LPARAM>(&question);
  dialog.lpfnHook = FileDialogHook;
  dialog.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLESIZING | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                 OFN_PATHMUSTEXIST;
  if (save) {
    dialog.Flags |= OFN_OVERWRITEPROMPT;
    dialog.lpstrDefExt = TypeExtension(question.extensions, 1);
  } else {
    dialog.Flags |= OFN_FILEMUSTEXIST;
  }
  const SystemWindowScope known;
  if (show(&dialog)) return DialogEnd::kChosen;
  return failure() == 0 ? DialogEnd::kCancelled : DialogEnd::kFailed;
}

struct FolderChoice {
  const WCHAR* start;  // null: Windows' choice
  PathFromListCall pathFromList;
};

// The chosen folder's path into `path` of MAX_PATH characters, when it has
// one in the file system.
bool FolderPath(PathFromListCall pathFromList, LPCITEMIDLIST folder, WCHAR* path) {
  path[0] = 0;
  return folder != nullptr && pathFromList(folder, path) && path[0] != 0;
}

// Starts the chooser at the script's folder, and offers OK only for a
// folder whose path the host can take.
int CALLBACK FolderChooserCallback(HWND chooser, UINT message, LPARAM lParam, LPARAM data) {
  const FolderChoice* choice = reinterpret_cast<const FolderChoice*>(data);
  if (message == BFFM_INITIALIZED && choice->start != nullptr) {
    SendMessageW(chooser, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(choice->start));
  } else if (message == BFFM_SELCHANGED) {
    WCHAR path[MAX_PATH];
    TextBuffer ansi;
    const bool usable = FolderPath(choice->pathFromList, reinterpret_cast<LPCITEMIDLIST>(lParam), path) &&
                        AppendAnsiPath(path, &ansi) != PathForm::kNotWritable;
    SendMessageW(chooser, BFFM_ENABLEOK, 0, usable);
  }
  return 0;
}

// The new style brings the button for a new folder, and needs OLE set up
// apartment-threaded on the calling thread: `apartment` says whether it is.
DialogEnd AskWithFolderChooser(const FileQuestion& question, bool apartment, WideText* path) {
  const BrowseCall browse = SystemCallAs<BrowseCall>(SystemDll::kShell, "SHBrowseForFolderW");
  const PathFromListCall pathFromList = SystemCallAs<PathFromListCall>(SystemDll::kShell, "SHGetPathFromIDListW");
  const TaskMemFreeCall taskMemFree = SystemCallAs<TaskMemFreeCall>(SystemDll::kOle, "CoTaskMemFree");
  if (!apartment || browse == nullptr || pathFromList == nullptr || taskMemFree == nullptr ||
      !path->Take(MAX_PATH)) {
    return DialogEnd::kFailed;
  }
  FolderChoice choice = {question.folder, pathFromList};
  BROWSEINFOW chooser = {};
  chooser.hwndOwner = question.owner;
  chooser.lpszTitle = question.title;
  chooser.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  chooser.lpfn = FolderChooserCallback;
  chooser.lParam = reinterpret_cast<LPARAM>(&choice);
  // The chooser answers null both for Cancel and where it could not show.
  const SystemWindowScope known;
  LPITEMIDLIST chosen = browse(&chooser);
  if (chosen == nullptr) return DialogEnd::kCancelled;
  const bool found = FolderPath(pathFromList, chosen, path->text());
  taskMemFree(chosen);
  return found ? DialogEnd::kChosen : DialogEnd::kCancelled;
}

// Whether Windows has the common item dialog (Vista, 6.0, and later), by
// the version it reports.
bool HasItemDialog() {
  OSVERSIONINFOW version = {};
  version.dwOSVersionInfoSize = sizeof version;
  return GetVersionExW(&version) && version.dwMajorVersion >= 6;
}

// OLE on the host's thread for as long as a dialog shows. A host that set
// it up already keeps it as it was; one that set up COM multithreaded
// cannot have it, and the shell's dialogs that need it are not shown.
class OleScope {
 public:
  OleScope() {
    const OleInitializeCall initialize = SystemCallAs<OleInitializeCall>(SystemDll::kOle, "OleInitialize");
    uninitialize_ = SystemCallAs<OleUninitializeCall>(SystemDll::kOle, "OleUninitialize");
    apartment_ = initialize != nullptr && uninitialize_ != nullptr && SUCCEEDED(initialize(nullptr));
  }
  ~OleScope() {
    if (apartment_) uninitialize_();
  }
  OleScope(const OleScope&) = delete;
  OleScope& operator=(const OleScope&) = delete;

  bool apartment() const { return apartment_; }

 private:
  OleUninitializeCall uninitialize_ = nullptr;
  bool apartment_ = false;
};

// The process's current folder as it was, back at the end: the old open
// dialog moves it whatever its flags say, and the host and other plug-ins
// open their files relative to it.
class CurrentFolderScope {
 public:
  CurrentFolderScope() {
    const DWORD needed = GetCurrentDirectoryW(0, nullptr);
    if (needed > 0 && folder_.Take(needed)) GetCurrentDirectoryW(needed, folder_.text());
  }
  ~CurrentFolderScope() {
    if (folder_.text() != nullptr && folder_.text()[0] != 0) SetCurrentDirectoryW(folder_.text());
  }
  CurrentFolderScope(const CurrentFolderScope&) = delete;
  CurrentFolderScope& operator=(const CurrentFolderScope&) = delete;

  bool kept() const { return folder_.text() != nullptr; }

 private:
  WideText folder_;
};

// Asks until the user chooses a path the host can take or leaves, and
// composes the answer from the path the dialog handed back.
void Ask(const FileQuestion& question, HostHandle result) {
  OleScope ole;
  const bool itemDialog = ole.apartment() && HasItemDialog();
  for (;;) {
    WideText path;
    DialogEnd end = itemDialog ? AskWithItemDialog(question, &path) : DialogEnd::kUnavailable;
    if (end == DialogEnd::kUnavailable) {
      end = question.kind == FileDialogKind::kFolder ? AskWithFolderChooser(question, ole.apartment(), &path)
                                                     : AskWithFileDialog(question, &path);
    }
    if (end == DialogEnd::kCancelled) {
      WriteCancelled(result);
      return;
    }
    TextBuffer answer;
    const PathForm form =
        end == DialogEnd::kChosen && answer.Append("#1|") ? AppendAnsiPath(path.text(), &answer) : PathForm::kNoMemory;
    if (form == PathForm::kWritten) {
      WriteComposedAnswer(result, &answer, kConvertResult);
      return;
    }
    if (end != DialogEnd::kChosen || form == PathForm::kNoMemory) {
      WriteResultString(result, kErrorMarker);
      return;
    }
    // A path the dialog's own check let through (a folder renamed after it
    // was chosen, say): the user chooses again.
    SayNoAnsiPath(question.owner);
  }
}

}  // namespace

const WCHAR* TypeExtension(const WCHAR* extensions, UINT index) {
  const WCHAR* entry = extensions;
  for (UINT type = 1; type < index && *entry == L'.'; ++type) entry += lstrlenW(entry) + 1;
  return *entry == L'.' && index > 0 ? entry + 1 : L"";
}

bool PathTaken(HWND window, const WCHAR* path) {
  TextBuffer ansi;
  if (AppendAnsiPath(path, &ansi) != PathForm::kNotWritable) return true;
  SayNoAnsiPath(window);
  return false;
}

void FileDialogFunction(HostHandle parameter, HostHandle result) {
  // The types list may be long: the parameter is a large request's.
  int32_t size = 0;
  if (!ParameterFits(parameter, result, kLargeRequest, &size)) return;
  DialogRequest request(kLargeRequest, *parameter, size);
  if (!RequestTaken(request, result)) return;
  const HeldField kindField(&request, 1);
  const FileDialogKind kind = ReadFileDialogKind(kindField.text(), static_cast<size_t>(kindField.length()));
  if (kind == FileDialogKind::kUnknown) {
    WriteResultString(result, kErrorMarker);
    return;
  }
  const WideField title(&request, 2);
  const WideField folder(&request, 3);
  const WideField name(&request, 4);
  const HeldField types(&request, 5);
  TextBuffer filter;
  WideText wideFilter;
  TextBuffer extensionList;
  WideText extensions;
  const CurrentFolderScope currentFolder;
  if (!title.taken() || !folder.taken() || !name.taken() || !currentFolder.kept() ||
      !AppendFileFilter(types.text(), types.length(), &filter) || !ToWide(filter.c_str(), filter.size(), &wideFilter) ||
      !AppendTypeExtensions(filter.c_str(), filter.size(), &extensionList) ||
      !ToWide(extensionList.c_str(), extensionList.size(), &extensions)) {
    WriteResultString(result, kErrorMarker);
    return;
  }
  const DialogOwnerScope owner;
  FileQuestion question;
  question.kind = kind;
  question.owner = owner.window();
  question.title = title.OrNull();
  // No Windows starts a dialog in a folder of MAX_PATH characters or more
  // (and a much longer one brings Wine's open dialog down): it starts where
  // Windows chooses, as for no folder at all. A name the old dialogs' path
  // buffer could not hold is not proposed.
  question.folder = folder.length() < MAX_PATH ? folder.OrNull() : nullptr;
  question.name = name.length() < kFileNameCharacters ? name.text() : L"";
  question.filter = wideFilter.text();
  question.extensions = extensions.text();
  Ask(question, result);
}
