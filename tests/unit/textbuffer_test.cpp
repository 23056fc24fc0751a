/*
 * Checks TextBuffer through its release observer. SetUp installs RecordRelease so every block the
 * buffer gives back is copied into gReleased before release. TearDown removes the observer so no
 * later test writes into the vector.
 */
#include "dialogs/textbuffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every block handed back, as its bytes were at the moment of release.
std::vector<std::string> gReleased;

void RecordRelease(const void* block, size_t size) {
  gReleased.emplace_back(static_cast<const char*>(block), size);
}

class TextBufferTest : public testing::Test {
 protected:
  void SetUp() override {
    gReleased.clear();
    SetReleaseObserver(RecordRelease);
  }
  void TearDown() override { SetReleaseObserver(nullptr); }
};

TEST_F(TextBufferTest, KeepsAnAnswerOfAnyLengthWhole) {
  std::string expected;
  {
    TextBuffer text;
    EXPECT_STREQ("", text.c_str());
    for (int i = 0; i < 5000; ++i) {
      const std::string piece = "entry " + std::to_string(i) + "|";
      ASSERT_TRUE(text.Append(piece.c_str()));
      expected += piece;
    }
    // This append passes an explicit length of 3, so the 0 in the middle must be kept as data.
    ASSERT_TRUE(text.Append("a\0b", 3));  // bytes, not a C string
    expected.append("a\0b", 3);
    EXPECT_EQ(expected, std::string(text.c_str(), text.size()));
    // A 0 must still follow the last byte, even though the text itself holds one.
    EXPECT_EQ(0, text.c_str()[text.size()]);
    EXPECT_FALSE(text.failed());
  }
  // Five thousand appends outgrow the first block several times, so more than five blocks are
  // expected to be released by the end of the scope.
  EXPECT_GT(gReleased.size(), 5u) << "the text should have moved to larger blocks as it grew";
}

TEST_F(TextBufferTest, NoReleasedBlockKeepsATypedText) {
  const std::string secret = "Geheim!42";
  {
    TextBuffer text;
    for (int i = 0; i < 200; ++i) text.Append(secret.c_str());
    text.Clear();
    EXPECT_EQ(0u, text.size());
    EXPECT_STREQ("", text.c_str());
    text.Append(secret.c_str());
  }
  ASSERT_FALSE(gReleased.empty());
  for (size_t i = 0; i < gReleased.size(); ++i) {
    // Every recorded block, whenever it was released, must be all zero bytes. This means no
    // appended text may remain in memory the buffer gave back.
    EXPECT_EQ(std::string(gReleased[i].size(), '\0'), gReleased[i]) << "block " << i << " of " << gReleased[i].size()
                                                                   << " bytes was released unwiped";
  }
}

}  // namespace
