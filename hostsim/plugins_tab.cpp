#include "hostsim/plugins_tab.h"

#include "hostsim/frame.h"
#include "hostsim/plugin.h"
#include "resources/resource.h"

// Entry 0 is the host played until PlayHost picks another.
const PlayedHost kPlayedHosts[2] = {{"5.0", kHost50InterfaceVersion}, {"6.0", kHost60InterfaceVersion}};

namespace {

// Always points into kPlayedHosts, because PlayHost stores only addresses of its entries.
const PlayedHost* gPlayedHost = &kPlayedHosts[0];
// Holds the answer of the last switch: true only after an Init whose answer was
// kAcceptedInterface, and false again after any Shutdown.
bool gPluginOn = false;

// A dialog template made in memory, as the host's resources would hold it:
// the stand-in host has no resources of its own.
class DialogTemplate {
 public:
  // Lays out the template header in order: style, extended style, control count, rectangle, menu,
  // class, title, then the point size and face that DS_SETFONT requires.
  DialogTemplate(const char* title, DWORD style, short width, short height) {
    Dword(style | DS_SETFONT);
    Dword(0);
    // Remembers where the control count sits, so that each Add can raise it in place.
    countAt_ = words_.size();
    words_.push_back(0);
    Rect(0, 0, width, height);
    words_.push_back(0);  // no menu
    words_.push_back(0);  // the dialog class
    Text(title);
    // The font's point size, which DS_SETFONT puts before the face name.
    words_.push_back(8);
    Text("MS Sans Serif");
  }
  // A control of a system class named by its atom (0x80 button, 0x82 static).
  void Add(WORD classAtom, const char* text, int id, DWORD style, short x, short y, short width, short height) {
    // The vector holds 16-bit words, so an odd count means the next control would start halfway
    // into a DWORD.
    if (words_.size() % 2 != 0) words_.push_back(0);  // DWORD-aligned
    Dword(style | WS_CHILD | WS_VISIBLE);
    Dword(0);
    Rect(x, y, width, height);
    // An id of -1 wraps to 0xFFFF here.
    words_.push_back(static_cast<WORD>(id));
    // 0xFFFF says the next word is a class atom rather than a class-name string.
    words_.push_back(0xFFFF);
    words_.push_back(classAtom);
    Text(text);
    words_.push_back(0);  // no creation data
    ++words_[countAt_];
  }
  // The pointer is valid only while the template lives and no more controls are added, since Add
  // can reallocate the vector.
  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void Dword(DWORD value) {
    words_.push_back(LOWORD(value));
    words_.push_back(HIWORD(value));
  }
  void Rect(short x, short y, short width, short height) {
    for (short value : {x, y, width, height}) words_.push_back(static_cast<WORD>(value));
  }
  void Text(const char* text) {  // plain ASCII
    while (*text != '\0') words_.push_back(static_cast<BYTE>(*text++));
    words_.push_back(0);
  }
  std::vector<WORD> words_;
  size_t countAt_ = 0;
};

constexpr WORD kButton = 0x80;
constexpr WORD kStatic = 0x82;

// The tick follows gPluginOn, not the click: if Init is refused, the auto check box the user just
// ticked is cleared again here.
void ShowPluginState(HWND tab) {
  const PluginListing listing = ReadPluginListing();
  CheckDlgButton(tab, kPluginTickId, gPluginOn ? BST_CHECKED : BST_UNCHECKED);
  // The host offers Configure for a plug-in that is on and asks for it.
  EnableWindow(GetDlgItem(tab, kConfigureId), gPluginOn && listing.configurable());
}

// On WM_INITDIALOG it fills the name, description and feature texts once; commands then switch the
// plug-in, configure it or close the dialog.
INT_PTR CALLBACK PluginsTabProc(HWND tab, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    const PluginListing listing = ReadPluginListing();
    SetDlgItemTextA(tab, kPluginTickId, listing.name.c_str());
    SetDlgItemTextA(tab, kPluginDescriptionId, listing.description.c_str());
    SetDlgItemTextA(tab, kPluginFeaturesId, ("Feature string: " + listing.features).c_str());
    ShowPluginState(tab);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  switch (LOWORD(wParam)) {
    case kPluginTickId:
      if (IsDlgButtonChecked(tab, kPluginTickId) == BST_CHECKED) {
        SwitchPluginOn();
      } else {
        SwitchPluginOff();
      }
      ShowPluginState(tab);
      return TRUE;
    case kConfigureId:
      // The modal tab is still the active window while the plug-in handles this call.
      CallKind(kCallPreferences);
      return TRUE;
    case IDOK:
    case IDCANCEL:
      // Esc arrives as IDCANCEL and closes the tab just as OK does.
      EndDialog(tab, LOWORD(wParam));
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

bool PlayHost(const std::string& name) {
  for (const PlayedHost& host : kPlayedHosts) {
    if (name == host.name) {
      gPlayedHost = &host;
      return true;
    }
  }
  return false;
}

const PlayedHost& PlayedHostNow() { return *gPlayedHost; }

// Every call sends Init again, whatever gPluginOn held before.
bool SwitchPluginOn() {
  // The plug-in's answer to a version it accepts is the version of the
  // interface it speaks; a refused plug-in stays off.
  gPluginOn = CallInit(gPlayedHost->interfaceVersion) == kAcceptedInterface;
  return gPluginOn;
}

void SwitchPluginOff() {
  // Shutdown goes out whether or not the plug-in was on.
  CallKind(kCallShutdown);
  gPluginOn = false;
}

bool PluginIsOn() { return gPluginOn; }

PluginListing ReadPluginListing() {
  // The order follows the fields of PluginListing; the IDS_PLUGIN_OPTIONS string fills `features`.
  return {PluginString(IDS_PLUGIN_NAME), PluginString(IDS_PLUGIN_DESCRIPTION), PluginString(IDS_PLUGIN_OPTIONS)};
}

// With the plug-in on, name "X", description "D" and features "ABCDEY", the lines read "[x] X", "
// D" and "    feature string ABCDEY, Configure on".
std::vector<std::string> PluginListLines(const PluginListing& listing) {
  return {"[" + std::string(gPluginOn ? "x" : " ") + "] " + listing.name, "    " + listing.description,
          "    feature string " + listing.features + (listing.configurable() ? ", Configure on" : ", Configure off")};
}

void ShowPluginsTab() {
  DialogTemplate tab("Programm-Voreinstellungen: Plug-Ins", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                     260, 94);
  tab.Add(kStatic, "Plug-Ins, die geladen wurden:", -1, SS_LEFT, 7, 7, 246, 10);
  tab.Add(kButton, "", kPluginTickId, BS_AUTOCHECKBOX | WS_TABSTOP, 7, 20, 246, 12);
  tab.Add(kStatic, "", kPluginDescriptionId, SS_LEFT, 19, 34, 234, 20);
  tab.Add(kStatic, "", kPluginFeaturesId, SS_LEFT, 19, 56, 234, 10);
  tab.Add(kButton, "Konfigurieren...", kConfigureId, BS_PUSHBUTTON | WS_TABSTOP, 7, 73, 70, 14);
  tab.Add(kButton, "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 203, 73, 50, 14);
  // Blocks until EndDialog; the template lives on this stack frame for the whole run.
  DialogBoxIndirectParamA(GetModuleHandleA(nullptr), tab.get(), HostFrame(), PluginsTabProc, 0);
}
