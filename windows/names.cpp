/*
 * Reads the window functions' fields: a title search by contiguous bytes, the exact main-frame
 * keyword, and a switch that counts only numbers above zero.
 */
#include "windows/names.h"

#include <algorithm>
#include <cstring>

#include "host/fields.h"

bool TitleContains(const char* title, size_t titleLength, const char* text, size_t textLength) {
  const char* end = title + titleLength;
  // An empty text makes std::search return the title's start, which equals end for an empty title;
  // the second test lets it match there too.
  return std::search(title, end, text, text + textLength) != end || textLength == 0;
}

bool IsMainFrameKeyword(const char* field, int32_t length) {
  static const char kKeyword[] = "FMPROAPP";
  return length == static_cast<int32_t>(sizeof kKeyword - 1) && std::memcmp(field, kKeyword, sizeof kKeyword - 1) == 0;
}

int SwitchOf(const char* field) { return ReadNumber(field) > 0 ? 1 : 0; }
