// The host's thread with COM set up multithreaded, as a host that uses COM
// that way has it while it calls the plug-in: for tests only. The plug-in's
// dialogs that need OLE on the thread cannot have it then.
#pragma once

class MultithreadedComScope {
 public:
  MultithreadedComScope();
  ~MultithreadedComScope();
  MultithreadedComScope(const MultithreadedComScope&) = delete;
  MultithreadedComScope& operator=(const MultithreadedComScope&) = delete;

  // Whether COM took the setting (it fails where the thread has OLE already).
  bool set() const { return set_; }

 private:
  bool set_ = false;
};
