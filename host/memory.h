// The plug-in's one way to take heap blocks and give them back. Every block
// of ours goes through here (the host's handles are the host's), so that
// the suite's copy of the plug-in can count exactly what the plug-in holds.
// Needs no Windows header.
#pragma once

#include <cstddef>
#include <new>
#include <utility>

// A block of `size` bytes, or null when no memory is left.
void* TakeBlock(size_t size);
// The same, all bytes zero.
void* TakeZeroedBlock(size_t size);
// Gives back a block of TakeBlock or TakeZeroedBlock; `size` is the size it
// was taken with (the count of held bytes goes by it). Null is let be.
void GiveBackBlock(void* block, size_t size);

// Overwrites `size` bytes with zeros in a way the compiler cannot drop as a
// dead store: the bytes may be what a user typed into a password field.
void WipeBytes(void* bytes, size_t size);

// Wipes a block of `size` bytes and gives it back. Every block of ours that
// may have held a typed text is released through here.
void ReleaseWiped(void* block, size_t size);

// An object of ours on a block of this path; null when no memory is left.
// The plug-in throws nothing, so a constructor cannot fail half-way.
template <class T, class... Args>
T* NewObject(Args&&... args) {
  void* block = TakeBlock(sizeof(T));
  return block != nullptr ? new (block) T(std::forward<Args>(args)...) : nullptr;
}

template <class T>
void FreeObject(T* object) {
  if (object == nullptr) return;
  object->~T();
  GiveBackBlock(object, sizeof(T));
}

#ifdef MOVARA_TEST_HOOKS
// Test builds only.
// Called with every block of this path just before it is given back,
// whichever way it goes (wiped or not), with its bytes as they are then:
// the suite looks in each for what the user typed.
typedef void (*ReleaseObserver)(const void* block, size_t size);
void SetReleaseObserver(ReleaseObserver observer);

// What the plug-in holds at this moment: blocks taken and not yet given
// back, and their bytes.
struct HeldMemory {
  long long blocks;
  long long bytes;
};
HeldMemory HeldByPlugin();

// A deliberate leak, for proving that the leak suite finds one: from now
// on every function call keeps a block of `bytesPerCall` bytes (0: none).
void PlantLeak(size_t bytesPerCall);
void LeakAsPlanted();

// A deliberate slip, for proving that the password tests find one: while
// planted, every control text read for an answer is also copied into a
// block of its own that is given back unwiped.
void PlantUnwipedCopy(bool planted);
void CopyUnwipedAsPlanted(const void* bytes, size_t size);
#else
// The two the plug-in's own code calls do nothing in the shipped build.
inline void LeakAsPlanted() {}
inline void CopyUnwipedAsPlanted(const void*, size_t) {}
#endif
