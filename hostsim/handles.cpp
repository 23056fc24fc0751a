/*
 * Each handle is the address of a HostBlock whose data is a malloc'd block followed by the kGuard
 * bytes. NewHostHandle and FreeHostHandle make and destroy handles, and InstallHostCallbacks fills
 * a call block through gInstaller, which defaults to the plain callbacks and can be replaced with
 * SetHostCallbackInstaller.
 */
#include "hostsim/handles.h"

#include <cstdlib>
#include <cstring>

#include "hostsim/host_block.h"

namespace {

// The guard goes right after `size` bytes, so even a size-0 block carries it.
unsigned char* NewBlock(int32_t size) {
  auto* data = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(size) + sizeof kGuard));
  std::memcpy(data + size, kGuard, sizeof kGuard);
  return data;
}

void (*gInstaller)(HostCallBlock* block) = InstallPlainHostCallbacks;

void HOST_CALLBACK SetSize(HostHandle handle, int32_t size) {
  HostBlock* block = BlockOf(handle);
  ++block->resizes;
  // A negative size is still counted as a resize but leaves the block as it was.
  if (size < 0) return;
  // Always a fresh block, as a moving host would give: a plug-in that kept
  // the old data pointer writes into freed memory.
  unsigned char* data = NewBlock(size);
  // Keeps the smaller of the two sizes: growing from 10 to 17 copies 10 bytes and leaves the other
  // 7 unset.
  const int32_t kept = size < block->size ? size : block->size;
  if (kept > 0) std::memcpy(data, block->data, static_cast<size_t>(kept));
  std::free(block->data);
  block->data = data;
  block->size = size;
  block->sizeSet = size;
}

int32_t HOST_CALLBACK GetSize(HostHandle handle) { return BlockOf(handle)->size; }

void HOST_CALLBACK Prepare(HostHandle) {}

void HOST_CALLBACK Lock(HostHandle handle) { ++BlockOf(handle)->locks; }

void HOST_CALLBACK Unlock(HostHandle handle) { --BlockOf(handle)->locks; }

int16_t HOST_CALLBACK MemError() { return 0; }

}  // namespace

HostHandle NewHostHandle(const std::string& bytes, const char* name) {
  const auto size = static_cast<int32_t>(bytes.size());
  // Starts with no locks, sizeSet at -1 and no resizes.
  auto* block = new HostBlock{NewBlock(size), size, 0, name, -1, 0};
  std::memcpy(block->data, bytes.data(), bytes.size());
  return reinterpret_cast<HostHandle>(block);
}

void FreeHostHandle(HostHandle handle) {
  HostBlock* block = BlockOf(handle);
  std::free(block->data);
  delete block;
}

std::string HostHandleBytes(HostHandle handle) {
  const HostBlock* block = BlockOf(handle);
  // A handle with no data reads as an empty string.
  if (block->data == nullptr) return std::string();
  return std::string(reinterpret_cast<const char*>(block->data), static_cast<size_t>(block->size));
}

int HostHandleResizes(HostHandle handle) { return BlockOf(handle)->resizes; }

void InstallHostCallbacks(HostCallBlock* block) { gInstaller(block); }

void InstallPlainHostCallbacks(HostCallBlock* block) {
  SetHostCallbackSlots(block, SetSize, GetSize, Prepare, Lock, Unlock, MemError);
}

void SetHostCallbackInstaller(void (*install)(HostCallBlock* block)) { gInstaller = install; }
