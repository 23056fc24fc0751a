// The end-to-end suite: one process loads the real plug-in into the
// stand-in host and runs every test against it.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "hostsim/turn.h"
#include "tests/wine/form_screen.h"
#include "tests/wine/harness.h"
#include "tests/wine/wine_itself.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], kTildeInEditSwitch) == 0) return ShowTildeInAnEdit();
  if (argc == 3 && std::strcmp(argv[1], kLongNameInItemDialogSwitch) == 0) {
    return TypeLongNameIntoItemDialog(std::strtoul(argv[2], nullptr, 10));
  }
  if (argc == 3 && std::strcmp(argv[1], kFormOnThisScreenSwitch) == 0) return ShowFormOnThisScreen(argv[2]);
  testing::InitGoogleTest(&argc, argv);
  // The test command starts this program under the emulator while the
  // 64-bit suite still runs.
  AwaitTurn();
  std::string error;
  if (!LoadPlugin(nullptr, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  // The suite's frame is never torn down (under the i386 emulator that has
  // killed the process): what a host without one gets is asked first. It
  // costs no second process, which under the emulator would cost a minute.
  CallBeforeHostFrame();
  CreateHostFrame();
  const int status = RUN_ALL_TESTS();
  std::fflush(stdout);
  // The frame is left to process exit: tearing it down under the i386
  // emulator has killed the process.
  ExitProcess(static_cast<UINT>(status));
}
