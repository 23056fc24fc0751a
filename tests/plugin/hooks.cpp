// Built only into the suite's own copy of the plug-in: lets a test watch
// every block the plug-in wipes before it lets it go, count what the
// plug-in holds, and plant a leak to prove that the count finds one.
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
