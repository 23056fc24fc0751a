#include "host/callblock.h"

HostCallBlock* gCurrentBlock = nullptr;

void HostSetHandleSize(HostHandle handle, int32_t size) { gCurrentBlock->setHandleSize(handle, size); }
int32_t HostGetHandleSize(HostHandle handle) { return gCurrentBlock->getHandleSize(handle); }
void HostPrepareHandle(HostHandle handle) { gCurrentBlock->prepareHandle(handle); }
void HostLockHandle(HostHandle handle) { gCurrentBlock->lockHandle(handle); }
void HostUnlockHandle(HostHandle handle) { gCurrentBlock->unlockHandle(handle); }
int16_t HostMemError() { return gCurrentBlock->memError(); }
