// The watch the stand-in host's tests put on its handles: every callback
// recorded in order, a memory call that fails on request, and what a test
// reads of a handle after a call. Not shared with MovaraTry.
#include <cstring>

#include "hostsim/handles.h"
#include "hostsim/host_block.h"

namespace {

std::vector<std::string> gCallLog;
bool gLogging = true;
int16_t gMemError = 0;
// The plain callbacks, which the watched ones hand on to.
HostCallBlock gPlain;

void Log(const char* what, HostHandle handle, const char* extra = nullptr) {
  if (!gLogging) return;
  std::string line = what;
  line += '(';
  line += BlockOf(handle)->name;
  if (extra != nullptr) {
    line += ',';
    line += extra;
  }
  line += ')';
  gCallLog.push_back(line);
}

void HOST_CALLBACK SetSize(HostHandle handle, int32_t size) {
  Log("SetHandleSize", handle, std::to_string(size).c_str());
  if (gMemError == 0) {
    gPlain.setHandleSize(handle, size);
  } else {
    ++BlockOf(handle)->resizes;
  }
}

int32_t HOST_CALLBACK GetSize(HostHandle handle) {
  Log("GetHandleSize", handle);
  return gPlain.getHandleSize(handle);
}

void HOST_CALLBACK Prepare(HostHandle handle) {
  Log("PrepareHandle", handle);
  gPlain.prepareHandle(handle);
}

void HOST_CALLBACK Lock(HostHandle handle) {
  Log("LockHandle", handle);
  gPlain.lockHandle(handle);
}

void HOST_CALLBACK Unlock(HostHandle handle) {
  Log("UnlockHandle", handle);
  gPlain.unlockHandle(handle);
}

int16_t HOST_CALLBACK MemError() {
  if (gLogging) gCallLog.push_back("MemError");
  return gMemError;
}

}  // namespace

void InstallWatchedHostCallbacks(HostCallBlock* block) {
  InstallPlainHostCallbacks(&gPlain);
  SetHostCallbackSlots(block, SetSize, GetSize, Prepare, Lock, Unlock, MemError);
}

HostHandle NewEmptyHostHandle(const char* name) {
  return reinterpret_cast<HostHandle>(new HostBlock{nullptr, 0, 0, name, -1, 0});
}

int HostHandleLocks(HostHandle handle) { return BlockOf(handle)->locks; }

int32_t HostHandleSizeSet(HostHandle handle) { return BlockOf(handle)->sizeSet; }

bool HostHandleGuardIntact(HostHandle handle) {
  const HostBlock* block = BlockOf(handle);
  return block->data == nullptr || std::memcmp(block->data + block->size, kGuard, sizeof kGuard) == 0;
}

void SetHostMemError(int16_t code) { gMemError = code; }
const std::vector<std::string>& HostCallLog() { return gCallLog; }
void ClearHostCallLog() { gCallLog.clear(); }
void SetHostCallLogging(bool on) { gLogging = on; }
