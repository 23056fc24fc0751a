/*
 * Reads '|'-separated fields out of host handles or zero-terminated texts through one scanner,
 * ScanField, which converts bytes through a table. The handle reader brackets the scan with
 * prepare, lock and unlock, and the text reader uses the table for dialog texts. WriteResultText
 * resizes the result handle before copying into it. ReadNumber parses like atoi with saturation.
 */
#include "host/fields.h"

#include <climits>
#include <cstring>

#include "host/charset.h"

int32_t ScanField(const unsigned char* data, int32_t size, int16_t field, uint32_t limit, char* buffer,
                  const unsigned char* table) {
  // Field 0 or below, a zero limit or empty data give 0 and leave the buffer untouched.
  if (field < 1 || limit == 0 || size <= 0) return 0;
  const unsigned char* p = data;
  const unsigned char* const end = data + size;
  // The fields before the one asked for are only counted: skip them whole.
  for (int16_t skipped = 1; skipped < field; ++skipped) {
    // For "a|bc|d" and field 3, two skips leave p on 'd'; for field 4 the third memchr finds no
    // bar and the answer is 0.
    p = static_cast<const unsigned char*>(std::memchr(p, '|', static_cast<size_t>(end - p)));
    if (p == nullptr) return 0;
    ++p;
  }
  // An empty requested field stays empty: nothing after its closing bar is
  // ever taken for it.
  uint32_t stored = 0;
  // Stops at the data's end, the limit or the next bar: limit 2 on "hello|x", field 1, stores
  // "he".
  for (; p < end && stored < limit && *p != '|'; ++p) buffer[stored++] = static_cast<char>(ConvertByte(*p, table));
  return static_cast<int32_t>(stored);
}

void ReadHandleField(HostHandle handle, int16_t field, uint32_t limit, char* buffer, int32_t* length) {
  const int32_t size = HostGetHandleSize(handle);
  // The size is asked first, then the block is prepared and locked, so the data pointer read next
  // stays in use until the unlock.
  HostPrepareHandle(handle);
  HostLockHandle(handle);
  *length = (size > 0 && *handle != nullptr) ? ScanField(*handle, size, field, limit, buffer, kMacRomanToAnsi) : 0;
  HostUnlockHandle(handle);
}

void ReadTextField(const char* text, int16_t field, uint32_t limit, char* buffer, int32_t* length) {
  // A null text reads as empty, giving 0.
  const size_t size = text != nullptr ? std::strlen(text) : 0;
  *length = ScanField(reinterpret_cast<const unsigned char*>(text), static_cast<int32_t>(size), field, limit, buffer,
                      kMacRomanToAnsiText);
}

void WriteResultText(HostHandle result, const char* text, int32_t length) {
  if (result == nullptr) return;
  if (length < 0) length = 0;
  HostSetHandleSize(result, length);
  // After a host memory error nothing is copied.
  if (HostMemError() != 0) return;
  // The data pointer is read afresh: the resize may have moved the block.
  if (length > 0 && *result != nullptr) std::memcpy(*result, text, static_cast<size_t>(length));
}

void WriteResultString(HostHandle result, const char* text) {
  WriteResultText(result, text, static_cast<int32_t>(std::strlen(text)));
}

int32_t ReadNumber(const char* text) {
  const char* p = text;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  long long value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    // Capping at INT_MAX + 1 lets "-2147483648" come out exact while long digit runs cannot
    // overflow; "99999999999" becomes INT_MAX below, its negative INT_MIN.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  return static_cast<int32_t>(value);
}
