// The record the host passes on every call, and its memory handles.
// Needs no Windows header, so the field code built on it is tested natively.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
#define HOST_CALLBACK __stdcall
#else
#define HOST_CALLBACK
#endif

// A host handle points at the block's data pointer; the block itself holds
// exactly HostGetHandleSize bytes and no terminator.
typedef unsigned char** HostHandle;

typedef void(HOST_CALLBACK* HostSetHandleSizeProc)(HostHandle handle, int32_t size);
typedef int32_t(HOST_CALLBACK* HostGetHandleSizeProc)(HostHandle handle);
typedef void(HOST_CALLBACK* HostPrepareHandleProc)(HostHandle handle);
typedef void(HOST_CALLBACK* HostLockHandleProc)(HostHandle handle);
typedef void(HOST_CALLBACK* HostUnlockHandleProc)(HostHandle handle);
typedef int16_t(HOST_CALLBACK* HostMemErrorProc)();

enum HostCallKind : uint8_t {
  kCallInit = 0,
  kCallIdle = 1,
  kCallExternal = 3,
  kCallShutdown = 4,
  kCallPreferences = 5,
};

#pragma pack(push, 1)
struct HostCallBlock {
  int16_t version;          // host interface version (Init)
  uint8_t reserved2[7];
  uint8_t kind;             // HostCallKind
  uint8_t idleKind;
  uint8_t reserved11;
  uint32_t functionId;      // ExternalFunctionId (External)
  HostHandle parameter;     // ParamText (External)
  void* instance;           // the plug-in module's HINSTANCE
  union {
    HostHandle result;      // External: where the ResultText goes
    int32_t answer;         // Init: the interface version the plug-in speaks, or -1
  };
  uint8_t reserved28[8];
  HostSetHandleSizeProc setHandleSize;
  HostGetHandleSizeProc getHandleSize;
  void* reserved44;
  HostPrepareHandleProc prepareHandle;
  HostLockHandleProc lockHandle;
  HostUnlockHandleProc unlockHandle;
  void* reserved60[2];
  HostMemErrorProc memError;
};
#pragma pack(pop)

// The block of the call in progress; replaced first thing on every call.
extern HostCallBlock* gCurrentBlock;

// Makes `block` the current block for one call of the entry point and puts
// the outer call's block back when it ends: the host may call again while
// one of our dialogs runs its modal loop, and the block of that inner call
// is the host's for that call only. Outside every call there is none.
class CurrentBlockScope {
 public:
  explicit CurrentBlockScope(HostCallBlock* block) : outer_(gCurrentBlock) { gCurrentBlock = block; }
  ~CurrentBlockScope() { gCurrentBlock = outer_; }
  CurrentBlockScope(const CurrentBlockScope&) = delete;
  CurrentBlockScope& operator=(const CurrentBlockScope&) = delete;

 private:
  HostCallBlock* outer_;
};

// The host's handle callbacks, reached through the current block.
void HostSetHandleSize(HostHandle handle, int32_t size);
int32_t HostGetHandleSize(HostHandle handle);
void HostPrepareHandle(HostHandle handle);
void HostLockHandle(HostHandle handle);
void HostUnlockHandle(HostHandle handle);
int16_t HostMemError();

// Holds the parameter handle locked for a window function's whole work.
class HandleLock {
 public:
  explicit HandleLock(HostHandle handle) : handle_(handle) { HostLockHandle(handle_); }
  ~HandleLock() { HostUnlockHandle(handle_); }
  HandleLock(const HandleLock&) = delete;
  HandleLock& operator=(const HandleLock&) = delete;

 private:
  HostHandle handle_;
};

#if defined(_WIN32) && !defined(_WIN64)
// The 32-bit host reads and writes these fields at fixed offsets.
static_assert(offsetof(HostCallBlock, kind) == 9, "kind");
static_assert(offsetof(HostCallBlock, idleKind) == 10, "idle kind");
static_assert(offsetof(HostCallBlock, functionId) == 12, "function id");
static_assert(offsetof(HostCallBlock, parameter) == 16, "parameter handle");
static_assert(offsetof(HostCallBlock, instance) == 20, "instance");
static_assert(offsetof(HostCallBlock, result) == 24, "result handle");
static_assert(offsetof(HostCallBlock, setHandleSize) == 36, "HostSetHandleSize");
static_assert(offsetof(HostCallBlock, getHandleSize) == 40, "HostGetHandleSize");
static_assert(offsetof(HostCallBlock, prepareHandle) == 48, "HostPrepareHandle");
static_assert(offsetof(HostCallBlock, lockHandle) == 52, "HostLockHandle");
static_assert(offsetof(HostCallBlock, unlockHandle) == 56, "HostUnlockHandle");
static_assert(offsetof(HostCallBlock, memError) == 68, "HostMemError");
#endif
