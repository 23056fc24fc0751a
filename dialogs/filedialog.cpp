// Movara-FileDialog: Windows' own open and save dialogs and its folder
// chooser, asked as every dialog of Movara is asked, answering the path the
// user chose in the host's character set.
#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

#include "dialogs/file_types.h"
#include "dialogs/framework.h"
#include "dialogs/owner.h"
#include "host/fields.h"
#include "host/functions.h"
#include "resources/resource.h"

namespace {

// The common dialogs live in COMDLG32, the folder chooser in SHELL32 with
// OLE32 beside it: DLLs the plug-in must not import, since no list of what
// XP's copies export is kept to check the names against. Every name used
// here is on XP by the same name; each is bound when first needed, and its
// DLL is kept loaded for the rest of the process, as an import would be.
HMODULE gCommonDialogs = nullptr;
HMODULE gShell = nullptr;
HMODULE gOle = nullptr;

FARPROC SystemCall(HMODULE* module, const char* file, const char* name) {
  if (*module == nullptr) *module = LoadLibraryA(file);
  return *module != nullptr ? GetProcAddress(*module, name) : nullptr;
}

template <class Call>
Call As(FARPROC call) {
  return reinterpret_cast<Call>(reinterpret_cast<void (*)()>(call));
}

typedef BOOL(WINAPI* FileNameCall)(OPENFILENAMEW*);
typedef DWORD(WINAPI* ExtendedErrorCall)();
typedef LPITEMIDLIST(WINAPI* BrowseCall)(BROWSEINFOW*);
typedef BOOL(WINAPI* PathFromListCall)(LPCITEMIDLIST, LPWSTR);
typedef HRESULT(WINAPI* OleInitializeCall)(LPVOID);
typedef void(WINAPI* OleUninitializeCall)();
typedef void(WINAPI* TaskMemFreeCall)(LPVOID);

struct FolderCalls {
  BrowseCall browse;
  PathFromListCall pathFromList;
  OleInitializeCall oleInitialize;
  OleUninitializeCall oleUninitialize;
  TaskMemFreeCall taskMemFree;
};

bool BindFolderCalls(FolderCalls* calls) {
  calls->browse = As<BrowseCall>(SystemCall(&gShell, "shell32.dll", "SHBrowseForFolderW"));
  calls->pathFromList = As<PathFromListCall>(SystemCall(&gShell, "shell32.dll", "SHGetPathFromIDListW"));
  calls->oleInitialize = As<OleInitializeCall>(SystemCall(&gOle, "ole32.dll", "OleInitialize"));
  calls->oleUninitialize = As<OleUninitializeCall>(SystemCall(&gOle, "ole32.dll", "OleUninitialize"));
  calls->taskMemFree = As<TaskMemFreeCall>(SystemCall(&gOle, "ole32.dll", "CoTaskMemFree"));
  return calls->browse != nullptr && calls->pathFromList != nullptr && calls->oleInitialize != nullptr &&
         calls->oleUninitialize != nullptr && calls->taskMemFree != nullptr;
}

// A wide text of ours, on a block of the plug-in's one allocation path.
class WideText {
 public:
  WideText() = default;
  ~WideText() { ReleaseWiped(text_, size_); }
  WideText(const WideText&) = delete;
  WideText& operator=(const WideText&) = delete;

  // Room for `characters`, all zero, in place of what it held; false
  // without memory.
  bool Take(size_t characters) {
    ReleaseWiped(text_, size_);
    size_ = characters * sizeof(WCHAR);
    text_ = static_cast<WCHAR*>(TakeZeroedBlock(size_));
    return text_ != nullptr;
  }
  // Null before Take, or when no memory was left.
  WCHAR* text() const { return text_; }
  DWORD characters() const { return static_cast<DWORD>(size_ / sizeof(WCHAR)); }

 private:
  WCHAR* text_ = nullptr;
  size_t size_ = 0;
};

// `length` bytes of ANSI text (embedded NULs and all: a filter) as wide
// characters in `wide`, terminated; false without memory.
bool ToWide(const char* text, size_t length, WideText* wide) {
  const int count = length > 0 ? MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), nullptr, 0) : 0;
  if (!wide->Take(static_cast<size_t>(count) + 1)) return false;
  if (count > 0) MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), wide->text(), count);
  return true;
}

// Appends `length` wide characters as the ANSI code page writes them, when
// it writes every one of them as it is: no '?' and no look-alike stands in
// for a character it lacks.
bool AppendExactAnsi(const WCHAR* wide, int length, TextBuffer* ansi) {
  if (length == 0) return true;
  BOOL usedDefault = FALSE;
  const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, length, nullptr, 0, nullptr, &usedDefault);
  if (size <= 0 || usedDefault) return false;
  TextBuffer converted;
  if (!converted.Reserve(static_cast<size_t>(size) + 1)) return false;
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, length, converted.data(), size, nullptr, nullptr);
  return ansi->Append(converted.data(), static_cast<size_t>(size));
}

// Windows' short form of an existing `path` in ANSI, when it has one that
// the code page writes.
bool AppendShortForm(const WCHAR* path, TextBuffer* ansi) {
  const DWORD needed = GetShortPathNameW(path, nullptr, 0);
  WideText shortPath;
  if (needed == 0 || !shortPath.Take(needed)) return false;
  const DWORD length = GetShortPathNameW(path, shortPath.text(), shortPath.characters());
  return length > 0 && length < needed && AppendExactAnsi(shortPath.text(), static_cast<int>(length), ansi);
}

// The ANSI form of an existing path: as it stands, or its short form.
bool AppendPath(const WCHAR* path, int length, TextBuffer* ansi) {
  return AppendExactAnsi(path, length, ansi) || AppendShortForm(path, ansi);
}

// The chosen path as the host can take it: in ANSI as it stands; else
// Windows' short form of it, which names the same file in characters of
// the code page; for a file still to be saved, the short form of its
// folder and its name. False where none of these is written exactly.
// Composes the answer "#1|" and that path into `answer`. The path is cut
// at its folder for a moment, and whole again on return.
bool AnswerWithPath(WCHAR* path, TextBuffer* answer) {
  answer->Clear();
  answer->Append("#1|");
  const int length = lstrlenW(path);
  if (AppendPath(path, length, answer)) return true;
  int slash = length;
  while (slash > 0 && path[slash - 1] != L'\\') --slash;
  if (slash == 0 || slash == length) return false;
  const WCHAR first = path[slash];
  path[slash] = 0;
  const bool folder = AppendPath(path, slash, answer);
  path[slash] = first;
  return folder && AppendExactAnsi(path + slash, length - slash, answer);
}

// Tells the user, owned by `window` as the dialog's own messages are,
// that what was chosen cannot be handed over.
void SayNoAnsiPath(HWND window) {
  char text[256] = "";
  LoadStringA(static_cast<HINSTANCE>(gCurrentBlock->instance), IDS_NO_ANSI_PATH, text, sizeof text);
  ShowPluginMessageBox(window, text, nullptr, MB_OK | MB_ICONWARNING);
}

// The request's fields as the dialogs take them: Mac Roman converted to
// ANSI as every dialog's fields are, then wide.
class WideField {
 public:
  WideField(const DialogRequest* request, int16_t field) {
    HeldField held(request, field);
    ToWide(held.text(), static_cast<size_t>(held.length()), &text_);
    empty_ = held.length() == 0;
  }
  // Null when the field is empty: Windows' own choice.
  const WCHAR* OrNull() const { return empty_ ? nullptr : text_.text(); }
  const WCHAR* text() const { return text_.text() != nullptr ? text_.text() : L""; }

 private:
  WideText text_;
  bool empty_ = true;
};

// What the open and save dialogs' hook works with.
struct FileChoice {
  const TextBuffer* filter;  // in ANSI, as AppendFileFilter made it
  WideText extension;       // the chosen type's, handed to the dialog
  TextBuffer answer;        // "#1|" and the path accepted at OK, in ANSI
};

// The extension the dialog adds to a name typed without one: the chosen
// type's first. Empty when there is none, which still tells the dialog to
// add the chosen type's (a dialog without one adds nothing).
const WCHAR* ChosenTypeExtension(FileChoice* choice, DWORD type) {
  const FilterPiece extension = FirstExtension(choice->filter->c_str(), choice->filter->size(), type);
  return ToWide(extension.text, extension.length, &choice->extension) ? choice->extension.text() : L"";
}

// Sees the user change the file type and press OK: the dialog then adds
// the new type's extension, and a path the host could not take is refused
// at OK, with a word, as the dialog refuses a file that does not exist.
UINT_PTR CALLBACK FileDialogHook(HWND hook, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_NOTIFY) return 0;
  const OFNOTIFYW* notify = reinterpret_cast<const OFNOTIFYW*>(lParam);
  OPENFILENAMEW* dialog = notify->lpOFN;
  FileChoice* choice = reinterpret_cast<FileChoice*>(dialog->lCustData);
  switch (notify->hdr.code) {
    case CDN_TYPECHANGE:
      if (dialog->lpstrDefExt != nullptr) {
        SendMessageW(GetParent(hook), CDM_SETDEFEXT, 0,
                     reinterpret_cast<LPARAM>(ChosenTypeExtension(choice, dialog->nFilterIndex)));
      }
      return 0;
    case CDN_FILEOK:
      if (AnswerWithPath(dialog->lpstrFile, &choice->answer)) return 0;
      SayNoAnsiPath(GetParent(hook));
      SetWindowLongPtrW(hook, DWLP_MSGRESULT, 1);
      return 1;
  }
  return 0;
}

// Room for the chosen path in the dialog: Windows' longest path.
constexpr DWORD kFileNameCharacters = 32768;

void AskForFile(FileDialogKind kind, const DialogRequest& request, HWND owner, HostHandle result) {
  const FileNameCall show = As<FileNameCall>(SystemCall(
      &gCommonDialogs, "comdlg32.dll", kind == FileDialogKind::kSave ? "GetSaveFileNameW" : "GetOpenFileNameW"));
  const ExtendedErrorCall failure =
      As<ExtendedErrorCall>(SystemCall(&gCommonDialogs, "comdlg32.dll", "CommDlgExtendedError"));
  const WideField title(&request, 2);
  const WideField folder(&request, 3);
  const WideField name(&request, 4);
  const HeldField types(&request, 5);
  TextBuffer filter;
  WideText wideFilter;
  WideText file;
  FileChoice choice;
  choice.filter = &filter;
  if (show == nullptr || failure == nullptr || !AppendFileFilter(types.text(), types.length(), &filter) ||
      !ToWide(filter.c_str(), filter.size(), &wideFilter) || !file.Take(kFileNameCharacters)) {
    WriteResultString(result, kErrorMarker);
    return;
  }
  lstrcpynW(file.text(), name.text(), static_cast<int>(file.characters()));

  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = wideFilter.text();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.text();
  dialog.nMaxFile = file.characters();
  dialog.lpstrInitialDir = folder.OrNull();
  dialog.lpstrTitle = title.OrNull();
  dialog.lCustData = reinterpret_cast<LPARAM>(&choice);
  dialog.lpfnHook = FileDialogHook;
  // The host's current folder stays where it was: the host and other
  // plug-ins open their files relative to it.
  dialog.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
  if (kind == FileDialogKind::kSave) {
    dialog.Flags |= OFN_OVERWRITEPROMPT;
    dialog.lpstrDefExt = ChosenTypeExtension(&choice, 1);
  } else {
    dialog.Flags |= OFN_FILEMUSTEXIST;
  }
  if (show(&dialog)) {
    WriteComposedAnswer(result, &choice.answer, kConvertResult);
  } else if (failure() == 0) {
    WriteCancelled(result);
  } else {
    WriteResultString(result, kErrorMarker);
  }
}

struct FolderChoice {
  const WCHAR* start;  // null: Windows' choice
  PathFromListCall pathFromList;
};

// The chosen folder's path, when it has one in the file system.
bool FolderPath(PathFromListCall pathFromList, LPCITEMIDLIST folder, WCHAR (&path)[MAX_PATH]) {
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
    const bool usable =
        FolderPath(choice->pathFromList, reinterpret_cast<LPCITEMIDLIST>(lParam), path) && AnswerWithPath(path, &ansi);
    SendMessageW(chooser, BFFM_ENABLEOK, 0, usable);
  }
  return 0;
}

void AskForFolder(const DialogRequest& request, HWND owner, HostHandle result) {
  FolderCalls calls;
  if (!BindFolderCalls(&calls)) {
    WriteResultString(result, kErrorMarker);
    return;
  }
  const WideField title(&request, 2);
  const WideField start(&request, 3);
  FolderChoice choice = {start.OrNull(), calls.pathFromList};
  BROWSEINFOW chooser = {};
  chooser.hwndOwner = owner;
  chooser.lpszTitle = title.OrNull();
  // The new style brings the button for a new folder, and needs OLE on the
  // calling thread; a host that has it already keeps it as it was.
  chooser.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  chooser.lpfn = FolderChooserCallback;
  chooser.lParam = reinterpret_cast<LPARAM>(&choice);
  const HRESULT ole = calls.oleInitialize(nullptr);
  TextBuffer answer;
  bool chosenOne = false;
  for (;;) {
    LPITEMIDLIST chosen = calls.browse(&chooser);
    if (chosen == nullptr) break;
    WCHAR path[MAX_PATH];
    chosenOne = FolderPath(calls.pathFromList, chosen, path) && AnswerWithPath(path, &answer);
    calls.taskMemFree(chosen);
    if (chosenOne) break;
    // A folder renamed after it was chosen, which the chooser's check did
    // not see: the user chooses again.
    SayNoAnsiPath(owner);
  }
  if (SUCCEEDED(ole)) calls.oleUninitialize();
  if (chosenOne) {
    WriteComposedAnswer(result, &answer, kConvertResult);
  } else {
    WriteCancelled(result);
  }
}

}  // namespace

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
  const DialogOwnerScope owner;
  if (kind == FileDialogKind::kFolder) {
    AskForFolder(request, owner.window(), result);
  } else {
    AskForFile(kind, request, owner.window(), result);
  }
}
