/*
 * Entry point the host calls with a block for every request. The block is made current for the
 * call's length, then its kind picks the work. Init checks the host's version, loads the format
 * preference from the current user's registry and answers the interface version, or -1. External
 * runs the handler for the function id with the parameter and result handles. Shutdown closes the
 * progress window, and Preferences shows an information box. Start-up failures appear in a
 * task-modal box.
 */
#include <windows.h>

#include "dialogs/owner.h"
#include "host/callblock.h"
#include "host/functions.h"
#include "host/memory.h"
#include "host/preference.h"
#include "progress/progress.h"
#include "resources/resource.h"

namespace {

const char kPluginKey[] = "Software\\FileMaker\\FileMaker Pro\\5.5\\PlugIns\\Example Plugin\\2.0v1";
const char kFormatValue[] = "format_string";
// Init accepts host versions 4 through 255 inclusive; a host of version 3 or 256 gets -1 and no
// preference is loaded.
constexpr int16_t kOldestHost = 4;
constexpr int16_t kNewestHost = 255;
constexpr int32_t kInterfaceVersion = 4;

void ShowPluginError(UINT stringId, LONG code);

void LoadFormatPreference() {
  // The default is set first, so every failing path below leaves either the default or a value
  // AcceptStoredFormatPreference accepted.
  SetDefaultFormatPreference(&gFormatPreference);
  HKEY key = nullptr;
  DWORD disposition = 0;
  LONG status = RegCreateKeyExA(HKEY_CURRENT_USER, kPluginKey, 0, const_cast<char*>("REG_SZ"),
                                REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, &disposition);
  if (status != ERROR_SUCCESS) {
    ShowPluginError(IDS_PLUGIN_ERROR, status);
    return;
  }
  // A newly created key gets the default stored. An existing one is read with two queries: the
  // first asks only for the size, and the second runs only when that size is within
  // kFormatValueMax.
  if (disposition == REG_CREATED_NEW_KEY) {
    // The length byte and the characters, without a terminator.
    status = RegSetValueExA(key, kFormatValue, 0, REG_SZ, gFormatPreference.bytes, 1 + gFormatPreference.length());
    if (status != ERROR_SUCCESS) ShowPluginError(IDS_PLUGIN_ERROR, status);
  } else {
    DWORD size = 0;
    status = RegQueryValueExA(key, kFormatValue, nullptr, nullptr, nullptr, &size);
    if (size > kFormatValueMax) {
      ShowPluginError(IDS_PLUGIN_ERROR, status);
    } else {
      status = RegQueryValueExA(key, kFormatValue, nullptr, nullptr, gFormatPreference.bytes, &size);
      // The failed or rejected read may already have written into bytes, so the default is put
      // back before the error shows.
      if (status != ERROR_SUCCESS || !AcceptStoredFormatPreference(&gFormatPreference, size)) {
        SetDefaultFormatPreference(&gFormatPreference);
        ShowPluginError(IDS_PLUGIN_ERROR, status);
      }
    }
  }
  // Reached on every path where the key was opened; the early return above happens only when no
  // key exists to close.
  RegCloseKey(key);
}

// A task-modal box: the host's windows may not be usable at start-up.
void ShowPluginError(UINT stringId, LONG code) {
  HINSTANCE instance = static_cast<HINSTANCE>(gCurrentBlock->instance);
  char caption[64] = "";
  char format[64] = "";
  char text[64] = "";
  LoadStringA(instance, stringId, caption, sizeof caption);
  // Caption and format sit at consecutive string ids, so IDS_PLUGIN_ERROR gives the caption and
  // IDS_PLUGIN_ERROR + 1 the format that wsprintfA fills with the code.
  LoadStringA(instance, stringId + 1, format, sizeof format);
  wsprintfA(text, format, code);
  ShowPluginMessageBox(nullptr, text, caption, MB_TASKMODAL | MB_OK);
}

// The Configure button of the host's Plug-Ins tab: with nothing to set,
// the box says so, which build is installed and where its reference is.
// Owned by the active window, the host's preferences dialog.
void ShowPreferences() {
  HINSTANCE instance = static_cast<HINSTANCE>(gCurrentBlock->instance);
  char caption[32] = "";
  char description[128] = "";
  char note[200] = "";
  char text[340] = "";
  LoadStringA(instance, IDS_PLUGIN_NAME, caption, sizeof caption);
  LoadStringA(instance, IDS_PLUGIN_DESCRIPTION, description, sizeof description);
  LoadStringA(instance, IDS_NO_SETTINGS, note, sizeof note);
  wsprintfA(text, "%s.\n\n%s", description, note);
  const DialogOwnerScope owner;
  ShowPluginMessageBox(owner.window(), text, caption, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

extern "C" __declspec(dllexport) void __cdecl FMExternCallProc(HostCallBlock* block) {
  // Set before the switch because every branch reads gCurrentBlock, through the instance handle or
  // the handle callbacks.
  CurrentBlockScope scope(block);
  switch (block->kind) {
    case kCallInit:
      if (block->version >= kOldestHost && block->version <= kNewestHost) {
        LoadFormatPreference();
        // answer shares storage with result in the union and is written only for Init.
        block->answer = kInterfaceVersion;
      } else {
        block->answer = -1;
      }
      break;
    case kCallExternal:
      LeakAsPlanted();
      DispatchFunction(block->functionId, block->parameter, block->result);
      break;
    case kCallShutdown:
      CloseProgressWindow();
      break;
    case kCallPreferences:
      ShowPreferences();
      break;
    // Idle calls (kind 1) return at once.
    default:  // Idle and kinds we do not know
      break;
  }
}
