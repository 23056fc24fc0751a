/*
 * Tests the field helpers against the hostsim host. ReadHandleField cuts one bar-separated field,
 * up to a limit, out of a handle's Mac Roman bytes, and ReadTextField does the same for a plain
 * string, with a different euro mapping. WriteResultText resizes and fills a result handle, and
 * ReadNumber parses text like atoi. Before any call, each test installs watched callbacks into a
 * HostCallBlock and points gCurrentBlock at it, and the call log records what the host saw.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/callblock.h"
#include "host/charset.h"
#include "host/fields.h"
#include "hostsim/handles.h"
#include "hostsim/text.h"

namespace {

// Runs a field read on a host handle of the stand-in host, so the callback
// order is the one a real host would see.
class HandleFieldTest : public testing::Test {
 protected:
  void SetUp() override {
    block_ = HostCallBlock();
    InstallWatchedHostCallbacks(&block_);
    gCurrentBlock = &block_;
    ClearHostCallLog();
  }
  std::string Read(const std::string& parameter, int16_t field, uint32_t limit) {
    HostHandle handle = NewHostHandle(parameter, "P");
    // The buffer is one byte longer than the limit and filled with 0x55. Finding 0x55 still at the
    // returned length shows the read wrote nothing past the field.
    std::vector<char> buffer(limit + 1, '\x55');
    int32_t length = -1;
    ReadHandleField(handle, field, limit, buffer.data(), &length);
    // Every lock taken during the read must have been released.
    EXPECT_EQ(0, HostHandleLocks(handle));
    EXPECT_EQ('\x55', buffer[length]) << "wrote past the field";
    FreeHostHandle(handle);
    return std::string(buffer.data(), length);
  }
  HostCallBlock block_;
};

TEST_F(HandleFieldTest, SplitsAtBars) {
  const struct {
    const char* text;
    int16_t field;
    const char* expected;
  } cases[] = {
      {"a|b|c", 1, "a"},  {"a|b|c", 2, "b"}, {"a|b|c", 3, "c"}, {"a|b|c", 4, ""},  {"a|b|c", 0, ""},
      {"a|b|c", -1, ""},  {"a||c", 2, ""},   {"a||c", 3, "c"},  {"|b", 1, ""},     {"|b", 2, "b"},
      {"a|", 2, ""},      {"", 1, ""},       {"abc", 1, "abc"}, {"x|yy|", 2, "yy"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.expected, Read(c.text, c.field, 255)) << "'" << c.text << "' field " << c.field;
  }
}

// A field longer than the limit is cut to exactly the limit, in the middle field as well; a limit
// of 0 gives an empty field.
TEST_F(HandleFieldTest, CutsAtLimit) {
  const std::string longField(300, 'x');
  EXPECT_EQ(std::string(255, 'x'), Read(longField, 1, 255));
  EXPECT_EQ(std::string(255, 'x'), Read("a|" + longField + "|b", 2, 255));
  EXPECT_EQ("", Read("abc", 1, 0));
}

// Even an empty handle goes through size, prepare, lock and unlock, in that order.
TEST_F(HandleFieldTest, CallsHostInOrderEvenWhenEmpty) {
  Read("", 1, 10);
  EXPECT_EQ((std::vector<std::string>{"GetHandleSize(P)", "PrepareHandle(P)", "LockHandle(P)", "UnlockHandle(P)"}),
            HostCallLog());
}

TEST_F(HandleFieldTest, ConvertsMacRoman) {
  // ä ß – ¤: the en dash is Windows-1252's, 0xDB the currency sign here.
  EXPECT_EQ("\xE4\xDF\x96\xA4", Read("\x8A\xA7\xD0\xDB", 1, 10));
}

TEST(TextField, ConvertsEuroDifferently) {
  char buffer[8];
  int32_t length = 0;
  ReadTextField("x|\x8A\xDB", 2, 7, buffer, &length);
  EXPECT_EQ("\xE4\x80", std::string(buffer, length));
  ReadTextField(nullptr, 1, 7, buffer, &length);
  EXPECT_EQ(0, length);
}

TEST(WriteResult, HandsOverExactBytes) {
  HostCallBlock block = HostCallBlock();
  InstallWatchedHostCallbacks(&block);
  gCurrentBlock = &block;
  HostHandle result = NewHostHandle("previous", "R");
  ClearHostCallLog();
  WriteResultText(result, "<<OK>>", 6);
  EXPECT_EQ("<<OK>>", HostHandleBytes(result));
  // The resize is followed by a MemError query, and that query decides whether the bytes are
  // written.
  EXPECT_EQ((std::vector<std::string>{"SetHandleSize(R,6)", "MemError"}), HostCallLog());
  WriteResultText(result, "", 0);
  EXPECT_EQ("", HostHandleBytes(result));

  // A host that reports a memory error keeps its handle as it was.
  WriteResultText(result, "kept", 4);
  // While the hook reports an error, the write of "lost" leaves the earlier "kept" in place.
  SetHostMemError(-108);
  WriteResultText(result, "lost", 4);
  SetHostMemError(0);
  EXPECT_EQ("kept", HostHandleBytes(result));
  FreeHostHandle(result);
}

TEST(NullHandle, ReadsEmptyAndWritesNothing) {
  HostCallBlock block = HostCallBlock();
  InstallWatchedHostCallbacks(&block);
  gCurrentBlock = &block;
  ClearHostCallLog();
  char buffer[8] = "";
  int32_t length = -1;
  ReadHandleField(nullptr, 1, 7, buffer, &length);
  EXPECT_EQ(0, length);
  EXPECT_EQ(0, HostGetHandleSize(nullptr));
  WriteResultText(nullptr, "lost", 4);
  // A null handle reads as empty, and neither the size query nor the write reaches any callback.
  EXPECT_TRUE(HostCallLog().empty()) << "no callback may see a null handle";
}

TEST(Number, ReadsLikeAtoi) {
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {{"", 0},           {"12", 12},      {"  -7x", -7},          {"+3", 3},
               {"abc", 0},        {"1e5", 1},      {"\t42", 42},           {"- 1", 0},
               {"2147483647", 2147483647}, {"99999999999", 2147483647}, {"-2147483648", -2147483647 - 1},
               {"-99999999999", -2147483647 - 1}};
  // Leading whitespace and one sign are skipped and digits stop at the first non-digit, so "1e5"
  // gives 1 and "- 1" gives 0. Values out of range clamp to the int32 limits, so "99999999999"
  // gives 2147483647.
  for (const auto& c : cases) EXPECT_EQ(c.value, ReadNumber(c.text)) << "'" << c.text << "'";
}

}  // namespace
