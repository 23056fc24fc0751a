// The record behind each of the stand-in host's handles, shared by its
// plain callbacks (hostsim/handles.cpp) and the watch its tests put on them
// (hostsim/watched_handles.cpp).
#pragma once

#include <cstdint>
#include <string>

#include "host/callblock.h"

// The data pointer comes first, so the handle is the record's address.
struct HostBlock {
  unsigned char* data;
  int32_t size;
  int locks;
  std::string name;
  int32_t sizeSet;  // by the last HostSetHandleSize, -1 before any
  int resizes;      // HostSetHandleSize calls, whatever the host answered
};

inline HostBlock* BlockOf(HostHandle handle) { return reinterpret_cast<HostBlock*>(handle); }

// Fills a call block's callback slots, in the block's order.
inline void SetHostCallbackSlots(HostCallBlock* block, HostSetHandleSizeProc setSize, HostGetHandleSizeProc getSize,
                                 HostPrepareHandleProc prepare, HostLockHandleProc lock, HostUnlockHandleProc unlock,
                                 HostMemErrorProc memError) {
  block->setHandleSize = setSize;
  block->getHandleSize = getSize;
  block->prepareHandle = prepare;
  block->lockHandle = lock;
  block->unlockHandle = unlock;
  block->memError = memError;
}

// Every block is followed by these bytes, which nobody may write.
constexpr unsigned char kGuard[16] = {0xFD, 0xFD, 0xFD, 0xFD, 0xAB, 0xAB, 0xAB, 0xAB,
                                      0xFD, 0xFD, 0xFD, 0xFD, 0xAB, 0xAB, 0xAB, 0xAB};
