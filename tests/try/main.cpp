// The tests of MovaraTry.exe: one 64-bit program that runs it, as a person
// would, many times over.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
