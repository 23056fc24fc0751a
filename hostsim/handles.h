// The host's memory handles: blocks the stand-in host owns and hands to the
// plug-in as pointer-to-pointer, with the callbacks that act on them. Every
// callback call is recorded, so tests can check the order the plug-in uses.
#pragma once

#include <string>
#include <vector>

#include "host/callblock.h"

// Creates a handle holding `bytes`; `name` labels it in the call log.
HostHandle NewHostHandle(const std::string& bytes, const char* name);
// A handle of size 0 whose data pointer is null, as a host that allocates
// nothing for an empty text hands it over.
HostHandle NewEmptyHostHandle(const char* name);
void FreeHostHandle(HostHandle handle);
std::string HostHandleBytes(HostHandle handle);
// Number of HostLockHandle calls not yet matched by HostUnlockHandle.
int HostHandleLocks(HostHandle handle);
// The size the last HostSetHandleSize gave the handle, -1 when none did.
int32_t HostHandleSizeSet(HostHandle handle);
// How often HostSetHandleSize was called on the handle, whether or not the
// host could give the size: counted in the handle, so it holds with the
// call log switched off.
int HostHandleResizes(HostHandle handle);
// Whether the bytes just past the handle's block are as the host left
// them: a write beyond the size it was given overwrites them.
bool HostHandleGuardIntact(HostHandle handle);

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
