// The host's memory handles: blocks the stand-in host owns and hands to the
// plug-in as pointer-to-pointer, with the callbacks that act on them. Every
// callback call is recorded, so tests can check the order the plug-in uses.
#pragma once

#include <string>
#include <vector>

#include "host/callblock.h"

// Creates a handle holding `bytes`; `name` labels it in the call log.
HostHandle NewHostHandle(const std::string& bytes, const char* name);
void FreeHostHandle(HostHandle handle);
std::string HostHandleBytes(HostHandle handle);
// Number of HostLockHandle calls not yet matched by HostUnlockHandle.
int HostHandleLocks(HostHandle handle);

// Fills the callback slots of a call block with the stand-in host's own.
void InstallHostCallbacks(HostCallBlock* block);

// What HostMemError answers next; 0 is success.
void SetHostMemError(int16_t code);

// The callbacks seen since the last clear, as "GetHandleSize(P)",
// "SetHandleSize(R,17)", "MemError" and the like.
const std::vector<std::string>& HostCallLog();
void ClearHostCallLog();
// Benchmarks switch the record off: it would cost more than what they time.
void SetHostCallLogging(bool on);
