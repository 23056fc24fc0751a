// Built only into the suite's own copy of the plug-in: lets a test watch
// every block the plug-in wipes before it lets it go.
#include "host/textbuffer.h"

extern "C" __declspec(dllexport) void __cdecl MovaraSetReleaseObserver(ReleaseObserver observer) {
  SetReleaseObserver(observer);
}
