// Built only into the suite's own copy of the plug-in: lets a test watch
// every block the plug-in gives back, count what the plug-in holds, and
// plant a leak or an unwiped copy of a typed text to prove that the checks
// find them.
#include "host/memory.h"

extern "C" __declspec(dllexport) void __cdecl MovaraSetReleaseObserver(ReleaseObserver observer) {
  SetReleaseObserver(observer);
}

extern "C" __declspec(dllexport) void __cdecl MovaraHeldMemory(long long* blocks, long long* bytes) {
  const HeldMemory held = HeldByPlugin();
  *blocks = held.blocks;
  *bytes = held.bytes;
}

extern "C" __declspec(dllexport) void __cdecl MovaraPlantLeak(unsigned bytesPerCall) { PlantLeak(bytesPerCall); }

extern "C" __declspec(dllexport) void __cdecl MovaraPlantUnwipedCopy(int planted) { PlantUnwipedCopy(planted != 0); }
