// The end-to-end suite: one process loads the real plug-in into the
// stand-in host and runs every test against it.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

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
      CallAnswered(static_cast<uint32_t>(FunctionIdByName("Movara-MaximizeWindow")), "FMPROAPP|0", {}).outcome;
  HideSideFrames();
}

TEST(HostWithoutFrameClass, KeywordFindsNoFrameToMaximize) {
  EXPECT_TRUE(gMaximizeBeforeHostFrame.touched);
  EXPECT_EQ("<<ERROR>>", gMaximizeBeforeHostFrame.result);
}

// MOVARA_AWAIT_TURN=1: the program has started (under the i386 emulator
// that is a minute, nearly all of it before main) while another suite may
// still be using the same Wine prefix; it waits for a line on its standard
// input before it loads the plug-in or makes a window. The test command
// starts the 32-bit suite this way while the 64-bit suite runs.
void AwaitTurn() {
  const char* await = std::getenv("MOVARA_AWAIT_TURN");
  if (await == nullptr || *await == '\0') return;
  int c;
  while ((c = std::getchar()) != EOF && c != '\n') {
  }
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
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
