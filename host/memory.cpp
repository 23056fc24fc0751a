/*
 * Wraps malloc, calloc and free so each block taken or given back passes NoteTaken or
 * NoteGivenBack. With MOVARA_TEST_HOOKS these count blocks and bytes held, report each release to
 * an observer, and allow a planted leak per external call or an unwiped copy. Without it they are
 * empty. Counts balance only when a block is given back with the size it was taken with.
 */
#include "host/memory.h"

#include <cstdlib>
#include <cstring>

namespace {

#ifdef MOVARA_TEST_HOOKS
ReleaseObserver gReleaseObserver = nullptr;
// Counts the size asked for, so a zero-size request adds a block but no bytes.
HeldMemory gHeld = {0, 0};
size_t gPlantedLeak = 0;
bool gPlantedUnwipedCopy = false;

void NoteTaken(const void* block, size_t size) {
  if (block == nullptr) return;
  ++gHeld.blocks;
  gHeld.bytes += static_cast<long long>(size);
}

void NoteGivenBack(const void* block, size_t size) {
  if (block == nullptr) return;
  // The observer runs before free, while the block's bytes can still be inspected.
  if (gReleaseObserver != nullptr) gReleaseObserver(block, size);
  --gHeld.blocks;
  gHeld.bytes -= static_cast<long long>(size);
}
#else
inline void NoteTaken(const void*, size_t) {}
inline void NoteGivenBack(const void*, size_t) {}
#endif

}  // namespace

void* TakeBlock(size_t size) {
  // malloc(0) may answer null; a caller asking for nothing still gets a block.
  void* block = std::malloc(size > 0 ? size : 1);
  // A null answer from malloc is not counted.
  NoteTaken(block, size);
  return block;
}

void* TakeZeroedBlock(size_t size) {
  void* block = std::calloc(size > 0 ? size : 1, 1);
  NoteTaken(block, size);
  return block;
}

void GiveBackBlock(void* block, size_t size) {
  NoteGivenBack(block, size);
  std::free(block);
}

void WipeBytes(void* bytes, size_t size) {
  // Volatile writes keep the zeroing from being dropped as stores to memory about to be freed.
  volatile unsigned char* p = static_cast<volatile unsigned char*>(bytes);
  while (size-- > 0) *p++ = 0;
}

void ReleaseWiped(void* block, size_t size) {
  if (block == nullptr) return;
  // Wiping precedes the release, so an observer sees zeroed bytes.
  WipeBytes(block, size);
  GiveBackBlock(block, size);
}

#ifdef MOVARA_TEST_HOOKS
void SetReleaseObserver(ReleaseObserver observer) { gReleaseObserver = observer; }

HeldMemory HeldByPlugin() { return gHeld; }

void PlantLeak(size_t bytesPerCall) { gPlantedLeak = bytesPerCall; }

void LeakAsPlanted() {
  if (gPlantedLeak > 0) TakeBlock(gPlantedLeak);
}

void PlantUnwipedCopy(bool planted) { gPlantedUnwipedCopy = planted; }

void CopyUnwipedAsPlanted(const void* bytes, size_t size) {
  if (!gPlantedUnwipedCopy) return;
  // The copy is given back without WipeBytes, so a release observer sees the bytes unzeroed.
  void* copy = TakeBlock(size);
  if (copy == nullptr) return;
  std::memcpy(copy, bytes, size);
  GiveBackBlock(copy, size);
}
#endif
