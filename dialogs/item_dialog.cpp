// The common item dialog: the open, save and folder dialog that Windows
// Vista and later show every program. Its interfaces are Vista's, reached
// through COM and calls bound when first needed, so the DLL still loads on
// Windows XP, which never comes here. The interfaces' ids are the
// compiler's (__uuidof): the SDK's library of them brings every id it has.
#undef _WIN32_WINNT
#undef WINVER
#undef NTDDI_VERSION
#define _WIN32_WINNT 0x0600
#define WINVER 0x0600
#define NTDDI_VERSION 0x06000000
#include <windows.h>
#include <shobjidl.h>

#include "dialogs/file_question.h"
#include "dialogs/system_calls.h"
#include "windows/own_windows.h"

namespace {

typedef HRESULT(WINAPI* CreateInstanceCall)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*);
typedef HRESULT(WINAPI* ItemFromPathCall)(PCWSTR, IBindCtx*, REFIID, void**);
typedef void(WINAPI* TaskMemFreeCall)(LPVOID);

TaskMemFreeCall gTaskMemFree = nullptr;

// The item's path in the file system into `path`; false for an item that
// has none, or without memory.
bool ItemPath(IShellItem* item, WideText* path) {
  LPWSTR text = nullptr;
  if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &text)) || text == nullptr) return false;
  const bool copied = path->Take(static_cast<size_t>(lstrlenW(text)) + 1);
  if (copied) lstrcpyW(path->text(), text);
  gTaskMemFree(text);
  return copied;
}

bool ResultPath(IFileDialog* dialog, WideText* path) {
  IShellItem* item = nullptr;
  if (FAILED(dialog->GetResult(&item)) || item == nullptr) return false;
  const bool found = ItemPath(item, path);
  item->Release();
  return found;
}

HWND DialogWindow(IFileDialog* dialog) {
  IOleWindow* window = nullptr;
  HWND handle = nullptr;
  if (SUCCEEDED(dialog->QueryInterface(__uuidof(IOleWindow), reinterpret_cast<void**>(&window)))) {
    window->GetWindow(&handle);
    window->Release();
  }
  return handle;
}

// Lives on the stack for one Show: the dialog's references end with it.
struct DialogEvents : IFileDialogEvents {
  explicit DialogEvents(const FileQuestion* asked) : question(asked) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (IsEqualIID(iid, __uuidof(IUnknown)) || IsEqualIID(iid, __uuidof(IFileDialogEvents))) {
      *object = static_cast<IFileDialogEvents*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  // A path the host could not take is refused at OK, with a word, as the
  // dialog refuses a file that does not exist; the user chooses again.
  HRESULT STDMETHODCALLTYPE OnFileOk(IFileDialog* dialog) override {
    WideText path;
    if (!ResultPath(dialog, &path)) return S_OK;
    return PathTaken(DialogWindow(dialog), path.text()) ? S_OK : S_FALSE;
  }
  // The name typed without an extension takes the chosen type's.
  HRESULT STDMETHODCALLTYPE OnTypeChange(IFileDialog* dialog) override {
    UINT type = 0;
    if (question->kind == FileDialogKind::kSave && SUCCEEDED(dialog->GetFileTypeIndex(&type))) {
      dialog->SetDefaultExtension(TypeExtension(question->extensions, type));
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnFolderChanging(IFileDialog*, IShellItem*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnFolderChange(IFileDialog*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnSelectionChange(IFileDialog*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnShareViolation(IFileDialog*, IShellItem*, FDE_SHAREVIOLATION_RESPONSE*) override {
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnOverwrite(IFileDialog*, IShellItem*, FDE_OVERWRITE_RESPONSE*) override { return S_OK; }

  const FileQuestion* question;
};

// The filter's types as the item dialog takes them, on a block of ours.
class TypeList {
 public:
  explicit TypeList(const WCHAR* filter) {
    UINT pieces = 0;
    for (const WCHAR* piece = filter; *piece != 0; piece += lstrlenW(piece) + 1) ++pieces;
    count_ = pieces / 2;
    if (count_ == 0) return;
    specs_ = static_cast<COMDLG_FILTERSPEC*>(TakeBlock(count_ * sizeof(COMDLG_FILTERSPEC)));
    if (specs_ == nullptr) return;
    const WCHAR* piece = filter;
    for (UINT i = 0; i < count_; ++i) {
      specs_[i].pszName = piece;
      piece += lstrlenW(piece) + 1;
      specs_[i].pszSpec = piece;
      piece += lstrlenW(piece) + 1;
    }
  }
  ~TypeList() { GiveBackBlock(specs_, count_ * sizeof(COMDLG_FILTERSPEC)); }
  TypeList(const TypeList&) = delete;
  TypeList& operator=(const TypeList&) = delete;

  const COMDLG_FILTERSPEC* specs() const { return specs_; }
  UINT count() const { return count_; }

 private:
  UINT count_ = 0;
  COMDLG_FILTERSPEC* specs_ = nullptr;
};

// Everything but Show: false when the dialog refused any of it.
bool Prepare(IFileDialog* dialog, const FileQuestion& question, const TypeList& types, ItemFromPathCall itemFromPath) {
  FILEOPENDIALOGOPTIONS options = 0;
  if (FAILED(dialog->GetOptions(&options))) return false;
  // The host's current folder is the caller's to keep: the host and other
  // plug-ins open their files relative to it.
  options |= FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST | FOS_NOCHANGEDIR;
  switch (question.kind) {
    case FileDialogKind::kOpen: options |= FOS_FILEMUSTEXIST; break;
    case FileDialogKind::kSave: options |= FOS_OVERWRITEPROMPT; break;
    default: options |= FOS_PICKFOLDERS; break;
  }
  if (FAILED(dialog->SetOptions(options))) return false;
  if (question.title != nullptr && FAILED(dialog->SetTitle(question.title))) return false;
  if (question.folder != nullptr) {
    // SetFolder, not SetDefaultFolder: the dialog opens there even where
    // the user last went elsewhere. A folder that is not there leaves
    // Windows' choice.
    IShellItem* folder = nullptr;
    if (itemFromPath != nullptr &&
        SUCCEEDED(itemFromPath(question.folder, nullptr, __uuidof(IShellItem), reinterpret_cast<void**>(&folder)))) {
      dialog->SetFolder(folder);
      folder->Release();
    }
  }
  if (question.kind == FileDialogKind::kFolder) return true;
  if (*question.name != 0 && FAILED(dialog->SetFileName(question.name))) return false;
  if (types.specs() == nullptr || FAILED(dialog->SetFileTypes(types.count(), types.specs())) ||
      FAILED(dialog->SetFileTypeIndex(1))) {
    return false;
  }
  return question.kind != FileDialogKind::kSave ||
         SUCCEEDED(dialog->SetDefaultExtension(TypeExtension(question.extensions, 1)));
}

}  // namespace

DialogEnd AskWithItemDialog(const FileQuestion& question, WideText* path) {
  const CreateInstanceCall create = SystemCallAs<CreateInstanceCall>(SystemDll::kOle, "CoCreateInstance");
  gTaskMemFree = SystemCallAs<TaskMemFreeCall>(SystemDll::kOle, "CoTaskMemFree");
  const ItemFromPathCall itemFromPath =
      SystemCallAs<ItemFromPathCall>(SystemDll::kShell, "SHCreateItemFromParsingName");
  IFileDialog* dialog = nullptr;
  const bool save = question.kind == FileDialogKind::kSave;
  if (create == nullptr || gTaskMemFree == nullptr ||
      FAILED(create(save ? __uuidof(FileSaveDialog) : __uuidof(FileOpenDialog), nullptr, CLSCTX_INPROC_SERVER,
                    save ? __uuidof(IFileSaveDialog) : __uuidof(IFileOpenDialog), reinterpret_cast<void**>(&dialog)))) {
    return DialogEnd::kUnavailable;
  }
  const TypeList types(question.kind != FileDialogKind::kFolder ? question.filter : L"");
  DialogEvents events(&question);
  DWORD cookie = 0;
  DialogEnd end = DialogEnd::kFailed;
  if (Prepare(dialog, question, types, itemFromPath) && SUCCEEDED(dialog->Advise(&events, &cookie))) {
    const SystemWindowScope known;
    const HRESULT shown = dialog->Show(question.owner);
    dialog->Unadvise(cookie);
    if (shown == HRESULT_FROM_WIN32(ERROR_CANCELLED)) {
      end = DialogEnd::kCancelled;
    } else if (SUCCEEDED(shown) && ResultPath(dialog, path)) {
      end = DialogEnd::kChosen;
    }
  }
  dialog->Release();
  return end;
}
