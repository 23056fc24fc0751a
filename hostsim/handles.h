// The host's memory handles: blocks the stand-in host owns and hands to the
// plug-in as pointer-to-pointer, with the callbacks that act on them. The
// plain handles and callbacks are shared with MovaraTry (hostcore); the
// parts marked as the stand-in host's are its tests' (hostsim): every
// callback recorded, so tests can check the order the plug-in uses, a
// memory call that fails, and what a test reads of a handle.
#pragma once

#include <string>
#include <vector>

#include "host/callblock.h"

// Creates a handle holding `bytes`; `name` labels it in the call log.
HostHandle NewHostHandle(const std::string& bytes, const char* name);
void FreeHostHandle(HostHandle handle);
std::string HostHandleBytes(HostHandle handle);
// How often HostSetHandleSize was called on the handle, whether or not the
// host could give the size: counted in the handle, so it holds with the
// call log switched off.
int HostHandleResizes(HostHandle handle);

// Fills the callback slots of a call block with the host's own: the plain
// ones, unless another installer was set.
void InstallHostCallbacks(HostCallBlock* block);
void InstallPlainHostCallbacks(HostCallBlock* block);
void SetHostCallbackInstaller(void (*install)(HostCallBlock* block));

// The stand-in host's: the plain callbacks watched, each call recorded and
// the memory calls answering SetHostMemError's code.
void InstallWatchedHostCallbacks(HostCallBlock* block);

// The stand-in host's: a handle of size 0 whose data pointer is null, as a
// host that allocates nothing for an empty text hands it over.
HostHandle NewEmptyHostHandle(const char* name);
// The stand-in host's: number of HostLockHandle calls not yet matched by
// HostUnlockHandle.
int HostHandleLocks(HostHandle handle);
// The stand-in host's: the size the last HostSetHandleSize gave the
// handle, -1 when none did.
int32_t HostHandleSizeSet(HostHandle handle);
// The stand-in host's: whether the bytes just past the handle's block are
// as the host left them: a write beyond the size it was given overwrites
// them.
bool HostHandleGuardIntact(HostHandle handle);

// The stand-in host's: what HostMemError answers next, 0 for success;
// while it is not 0, HostSetHandleSize gives no size.
void SetHostMemError(int16_t code);

// The stand-in host's: the callbacks seen since the last clear, as
// "GetHandleSize(P)", "SetHandleSize(R,17)", "MemError" and the like.
const std::vector<std::string>& HostCallLog();
void ClearHostCallLog();
// Benchmarks switch the record off: it would cost more than what they time.
void SetHostCallLogging(bool on);
