#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dialogs/messagebox_fields.h"

namespace {

MessageBoxFields Read(const std::string& parameter) {
  MessageBoxFields fields;
  std::memset(&fields, 0x55, sizeof fields);  // no byte of a previous call may show through
  ReadMessageBoxFields(reinterpret_cast<const unsigned char*>(parameter.data()),
                       static_cast<int32_t>(parameter.size()), &fields);
  return fields;
}

TEST(MessageBoxFields, SplitsTextTitleAndType) {
  const struct {
    std::string parameter;
    std::string text, title;
    uint32_t type;
  } cases[] = {
      {"Hello|Title|36", "Hello", "Title", 36},
      {"Only text", "Only text", "", 0},
      {"Text||4", "Text", "", 4},          // an empty title keeps the type third
      {"|Title|", "", "Title", 0},
      {"a|b|  +33xyz|ignored|more", "a", "b", 33},
      {"a|b|no number", "a", "b", 0},
      {"a|b|-1", "a", "b", 0xFFFFFFFFu},   // passed on as the caller wrote it
      {"", "", "", 0},
      {"a|b|99999999999", "a", "b", 0x7FFFFFFFu},
  };
  for (const auto& c : cases) {
    const MessageBoxFields fields = Read(c.parameter);
    EXPECT_EQ(c.text, fields.text) << "parameter \"" << c.parameter << "\"";
    EXPECT_EQ(c.title, fields.title) << "parameter \"" << c.parameter << "\"";
    EXPECT_EQ(c.type, fields.type) << "parameter \"" << c.parameter << "\"";
  }
}

TEST(MessageBoxFields, TextAndTitleShowAsEveryDialogShowsThem) {
  // Ä Ö Ü ä ö ü ß é, the bullet and the euro sign in Mac Roman; the type is
  // read as it stands.
  const MessageBoxFields fields = Read("\x80\x85\x86\x8A\x9A\x9F\xA7\x8E\xA5\xDB|\x8A\x8E|\x8A");
  EXPECT_EQ("\xC4\xD6\xDC\xE4\xF6\xFC\xDF\xE9\x95\x80", std::string(fields.text));
  EXPECT_EQ("\xE4\xE9", std::string(fields.title));
  EXPECT_EQ(0u, fields.type);
}

TEST(MessageBoxFields, ReadsOnlyTheFirst249Bytes) {
  // The type would be 36 if the bytes past 249 were read.
  const std::string parameter = std::string(240, 't') + "|Title|" + "36";
  ASSERT_EQ(249u, parameter.size());
  EXPECT_EQ(36u, Read(parameter).type);
  const std::string longer = std::string(242, 't') + "|Title|" + "36" + std::string(300, 'x');
  const MessageBoxFields fields = Read(longer);
  EXPECT_EQ(std::string(242, 't'), fields.text);
  EXPECT_EQ("Title", std::string(fields.title));
  EXPECT_EQ(0u, fields.type);  // the type field starts at index 249
  const MessageBoxFields whole = Read(std::string(400, 'x'));
  EXPECT_EQ(std::string(249, 'x'), whole.text);
}

}  // namespace
