#include "host/callblock.h"

HostCallBlock* gCurrentBlock = nullptr;

// A host that hands over no handle at all gets no callback for it: the
// plug-in reads an empty text from it and writes nothing into it.
void HostSetHandleSize(HostHandle handle, int32_t size) {
  if (handle != nullptr) gCurrentBlock->setHandleSize(handle, size);
}
int32_t HostGetHandleSize(HostHandle handle) { return handle != nullptr ? gCurrentBlock->getHandleSize(handle) : 0; }
void HostPrepareHandle(HostHandle handle) {
  if (handle != nullptr) gCurrentBlock->prepareHandle(handle);
}
void HostLockHandle(HostHandle handle) {
  if (handle != nullptr) gCurrentBlock->lockHandle(handle);
}
void HostUnlockHandle(HostHandle handle) {
  if (handle != nullptr) gCurrentBlock->unlockHandle(handle);
}
int16_t HostMemError() { return gCurrentBlock->memError(); }
