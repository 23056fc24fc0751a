// The end-to-end suite: one process loads the real plug-in into the
// stand-in host and runs every test against it.
#include <windows.h>

#include <cstdio>

#include "tests/wine/harness.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  std::string error;
  if (!LoadPlugin(nullptr, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  CreateHostFrame();
  const int status = RUN_ALL_TESTS();
  std::fflush(stdout);
  // The frame is left to process exit: tearing it down under the i386
  // emulator has killed the process.
  ExitProcess(static_cast<UINT>(status));
}
