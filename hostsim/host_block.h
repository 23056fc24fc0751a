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

// Every block is followed by these bytes, which nobody may write.
constexpr unsigned char kGuard[16] = {0xFD, 0xFD, 0xFD, 0xFD, 0xAB, 0xAB, 0xAB, 0xAB,
                                      0xFD, 0xFD, 0xFD, 0xFD, 0xAB, 0xAB, 0xAB, 0xAB};
