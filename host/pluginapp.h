// The module's application object: starts Windows Sockets when the host
// loads the library, and refuses the load when that fails.
#pragma once

class PluginApp {
 public:
  bool InitInstance(void* instance);
  void ExitInstance();

 private:
  bool socketsStarted_ = false;
};

// Keeps the plug-in's code in the process until the process ends, whatever
// the host does with the DLL afterwards: called when a window of ours
// outlives the call that made it, whose procedure must stay in memory as
// long as the window may get a message.
void KeepPluginLoaded();
