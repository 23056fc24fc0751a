#include "host/pluginapp.h"

#include <winsock2.h>
#include <windows.h>

#include "resources/resource.h"

namespace {
PluginApp theApp;
}

bool PluginApp::InitInstance(void* instance) {
  WSADATA data;
  bool started = WSAStartup(MAKEWORD(1, 1), &data) == 0;
  if (started && data.wVersion != MAKEWORD(1, 1)) {
    WSACleanup();
    started = false;
  }
  if (!started) {
    char text[128] = "";
    LoadStringA(static_cast<HINSTANCE>(instance), IDS_SOCKETS_FAILED, text, sizeof text);
    MessageBoxA(nullptr, text, MOVARA_NAME, MB_OK | MB_ICONSTOP);
    return false;
  }
  socketsStarted_ = true;
  return true;
}

void PluginApp::ExitInstance() {
  if (socketsStarted_) WSACleanup();
  socketsStarted_ = false;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) {
    DisableThreadLibraryCalls(instance);
    // Starting Windows Sockets here, and the message box when that fails, go
    // against Windows' advice for this notification (nothing that may load
    // another DLL), yet they stay: a plug-in whose sockets did not start
    // must fail its load, and only this notification can refuse it. Add
    // nothing else here; the rest of the start-up waits for the host's Init.
    return theApp.InitInstance(instance) ? TRUE : FALSE;
  }
  if (reason == DLL_PROCESS_DETACH) {
    // No window work here: this runs under the loader lock, on whichever
    // thread freed the DLL, which may not own the window. A progress window
    // never meets it while the process goes on, since opening one keeps
    // the DLL loaded (KeepPluginLoaded); the host's Shutdown closes it. At
    // process exit (`reserved` set) the other threads are gone, perhaps
    // holding Windows Sockets' own locks: its clean-up is left to the end
    // of the process.
    if (reserved == nullptr) theApp.ExitInstance();
  }
  return TRUE;
}
