// The tests of MovaraTry.exe: one 64-bit program that runs it, as a person
// would, many times over. The plug-in beside it is loaded here too, for the
// names the host reads from it.
#include <gtest/gtest.h>

#include <cstdio>

#include "hostsim/plugin.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  std::string error;
  if (!LoadPlugin(nullptr, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return RUN_ALL_TESTS();
}
