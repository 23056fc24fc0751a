#include "hostsim/handles.h"

#include <cstdlib>
#include <cstring>

namespace {

// The data pointer comes first, so the handle is the record's address.
struct HostBlock {
  unsigned char* data;
  int32_t size;
  int locks;
  std::string name;
  int32_t sizeSet;  // by the last HostSetHandleSize, -1 before any
  int resizes;      // HostSetHandleSize calls, whatever the host answered
};

// Every block is followed by these bytes, which nobody may write.
constexpr unsigned char kGuard[16] = {0xFD, 0xFD, 0xFD, 0xFD, 0xAB, 0xAB, 0xAB, 0xAB,
                                      0xFD, 0xFD, 0xFD, 0xFD, 0xAB, 0xAB, 0xAB, 0xAB};

unsigned char* NewBlock(int32_t size) {
  auto* data = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(size) + sizeof kGuard));
  std::memcpy(data + size, kGuard, sizeof kGuard);
  return data;
}

std::vector<std::string> gCallLog;
bool gLogging = true;
int16_t gMemError = 0;

HostBlock* BlockOf(HostHandle handle) { return reinterpret_cast<HostBlock*>(handle); }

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
  HostBlock* block = BlockOf(handle);
  ++block->resizes;
  if (gMemError != 0 || size < 0) return;
  // Always a fresh block, as a moving host would give: a plug-in that kept
  // the old data pointer writes into freed memory.
  unsigned char* data = NewBlock(size);
  const int32_t kept = size < block->size ? size : block->size;
  if (kept > 0) std::memcpy(data, block->data, static_cast<size_t>(kept));
  std::free(block->data);
  block->data = data;
  block->size = size;
  block->sizeSet = size;
}

int32_t HOST_CALLBACK GetSize(HostHandle handle) {
  Log("GetHandleSize", handle);
  return BlockOf(handle)->size;
}

void HOST_CALLBACK Prepare(HostHandle handle) { Log("PrepareHandle", handle); }

void HOST_CALLBACK Lock(HostHandle handle) {
  Log("LockHandle", handle);
  ++BlockOf(handle)->locks;
}

void HOST_CALLBACK Unlock(HostHandle handle) {
  Log("UnlockHandle", handle);
  --BlockOf(handle)->locks;
}

int16_t HOST_CALLBACK MemError() {
  if (gLogging) gCallLog.push_back("MemError");
  return gMemError;
}

}  // namespace

HostHandle NewHostHandle(const std::string& bytes, const char* name) {
  const auto size = static_cast<int32_t>(bytes.size());
  auto* block = new HostBlock{NewBlock(size), size, 0, name, -1, 0};
  std::memcpy(block->data, bytes.data(), bytes.size());
  return reinterpret_cast<HostHandle>(block);
}

HostHandle NewEmptyHostHandle(const char* name) {
  return reinterpret_cast<HostHandle>(new HostBlock{nullptr, 0, 0, name, -1, 0});
}

void FreeHostHandle(HostHandle handle) {
  HostBlock* block = BlockOf(handle);
  std::free(block->data);
  delete block;
}

std::string HostHandleBytes(HostHandle handle) {
  const HostBlock* block = BlockOf(handle);
  if (block->data == nullptr) return std::string();
  return std::string(reinterpret_cast<const char*>(block->data), static_cast<size_t>(block->size));
}

int HostHandleLocks(HostHandle handle) { return BlockOf(handle)->locks; }

int32_t HostHandleSizeSet(HostHandle handle) { return BlockOf(handle)->sizeSet; }

int HostHandleResizes(HostHandle handle) { return BlockOf(handle)->resizes; }

bool HostHandleGuardIntact(HostHandle handle) {
  const HostBlock* block = BlockOf(handle);
  return block->data == nullptr || std::memcmp(block->data + block->size, kGuard, sizeof kGuard) == 0;
}

void InstallHostCallbacks(HostCallBlock* block) {
  block->setHandleSize = SetSize;
  block->getHandleSize = GetSize;
  block->prepareHandle = Prepare;
  block->lockHandle = Lock;
  block->unlockHandle = Unlock;
  block->memError = MemError;
}

void SetHostMemError(int16_t code) { gMemError = code; }
const std::vector<std::string>& HostCallLog() { return gCallLog; }
void ClearHostCallLog() { gCallLog.clear(); }
void SetHostCallLogging(bool on) { gLogging = on; }
