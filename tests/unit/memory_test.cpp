#include "host/memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/itemindex.h"
#include "dialogs/textbuffer.h"

namespace {

// What the plug-in holds goes by the size each block is given back with, so
// a user of the path that names a wrong size shows up here as bytes left
// over (or owed), even though no block leaked.
TEST(AllocationPath, EveryUserGivesBackExactlyWhatItTook) {
  const struct {
    const char* name;
    std::function<void()> work;
  } cases[] = {
      {"a text grown to 50 KB, cleared and grown again",
       [] {
         TextBuffer text;
         for (int round = 0; round < 2; ++round) {
           for (int i = 0; i < 5000; ++i) ASSERT_TRUE(text.Append("entry 1234"));
           text.Clear();
         }
         ASSERT_TRUE(text.Reserve(1 << 20));
       }},
      {"an index of 3,000 keys, grown seven times",
       [] {
         FirstItemIndex index;
         for (int32_t i = 0; i < 3000; ++i) {
           const std::string key = "key " + std::to_string(i % 2500);
           ASSERT_TRUE(index.Add(key.data(), key.size(), i));
         }
       }},
      {"blocks of every kind, zero bytes included",
       [] {
         for (size_t size : {size_t{0}, size_t{1}, size_t{250}, size_t{32000}}) {
           GiveBackBlock(TakeBlock(size), size);
           GiveBackBlock(TakeZeroedBlock(size), size);
           ReleaseWiped(TakeBlock(size), size);
         }
         struct Pair {
           explicit Pair(int value) : first(value), second(value) {}
           int first, second;
         };
         FreeObject(NewObject<Pair>(7));
       }},
  };
  for (const auto& c : cases) {
    const HeldMemory before = HeldByPlugin();
    c.work();
    const HeldMemory after = HeldByPlugin();
    EXPECT_EQ(before.blocks, after.blocks) << c.name;
    EXPECT_EQ(before.bytes, after.bytes) << c.name;
  }
}

std::vector<std::string> gGivenBack;

void RecordGivenBack(const void* block, size_t size) { gGivenBack.emplace_back(static_cast<const char*>(block), size); }

// The test build sees every block as it goes, by whichever way: a block
// given back plainly with a typed text in it is seen holding that text, so
// a release that skips the wipe cannot hide from the password checks. The
// planted copy is such a release.
TEST(AllocationPath, EveryReleaseIsSeenWithItsBytes) {
  const std::string secret = "Geheim!42";
  gGivenBack.clear();
  SetReleaseObserver(RecordGivenBack);
  char* plain = static_cast<char*>(TakeBlock(secret.size()));
  std::memcpy(plain, secret.data(), secret.size());
  GiveBackBlock(plain, secret.size());
  char* wiped = static_cast<char*>(TakeBlock(secret.size()));
  std::memcpy(wiped, secret.data(), secret.size());
  ReleaseWiped(wiped, secret.size());
  CopyUnwipedAsPlanted(secret.data(), secret.size());  // not planted: nothing taken
  PlantUnwipedCopy(true);
  CopyUnwipedAsPlanted(secret.data(), secret.size());
  PlantUnwipedCopy(false);
  SetReleaseObserver(nullptr);
  EXPECT_EQ((std::vector<std::string>{secret, std::string(secret.size(), '\0'), secret}), gGivenBack);
}

}  // namespace
