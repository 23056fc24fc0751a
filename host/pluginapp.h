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
