// The end-to-end suite: one process loads the real plug-in into the
// stand-in host and runs every test against it.
#include <windows.h>

#include <cstdio>

#include "hostsim/turn.h"
#include "tests/wine/harness.h"

namespace {

// MaximizeWindow's keyword with no window of the host's frame class
// anywhere. The suite's frame has that class and is never torn down (under
// the i386 emulator that has killed the process), so this call is made
// before the frame exists, with only a frame of another class up, and its
// answer is checked by the test below. It costs no second process, which
// under the emulator would cost a minute.
FunctionOutcome gMaximizeBeforeHostFrame;

void CallBeforeHostFrame() {
  ShowSideFrame(SideFrame::kOtherClass);
  gMaximizeBeforeHostFrame =
      CallWithUser(static_cast<uint32_t>(FunctionIdByName("Movara-MaximizeWindow")), "FMPROAPP|0", {}).outcome;
  HideSideFrames();
}

TEST(HostWithoutFrameClass, KeywordFindsNoFrameToMaximize) {
  EXPECT_TRUE(gMaximizeBeforeHostFrame.touched);
  EXPECT_EQ("<<ERROR>>", gMaximizeBeforeHostFrame.result);
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // The test command starts this program under the emulator while the
  // 64-bit suite still runs.
  AwaitTurn();
  std::string error;
  if (!LoadPlugin(nullptr, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  CallBeforeHostFrame();
  CreateHostFrame();
  const int status = RUN_ALL_TESTS();
  std::fflush(stdout);
  // The frame is left to process exit: tearing it down under the i386
  // emulator has killed the process.
  ExitProcess(static_cast<UINT>(status));
}
