#include "host/fields.h"

#include <climits>
#include <cstring>

#include "host/charset.h"

int32_t ScanField(const unsigned char* data, int32_t size, int16_t field, uint32_t limit, char* buffer,
                  const unsigned char* table) {
  int32_t separators = 0;
  uint32_t stored = 0;
  for (int32_t i = 0; i < size && stored < limit; ++i) {
    const unsigned char byte = data[i];
    if (separators + 1 == field) {
      if (byte == '|') {
        // An empty requested field is passed over: the scan then runs on
        // into the following fields without ever matching again.
        if (stored > 0) break;
        ++separators;
      } else {
        buffer[stored++] = static_cast<char>(ConvertByte(byte, table));
      }
    } else if (byte == '|') {
      ++separators;
    }
  }
  return static_cast<int32_t>(stored);
}

void ReadHandleField(HostHandle handle, int16_t field, uint32_t limit, char* buffer, int32_t* length) {
  const int32_t size = HostGetHandleSize(handle);
  HostPrepareHandle(handle);
  HostLockHandle(handle);
  *length = (size > 0 && *handle != nullptr) ? ScanField(*handle, size, field, limit, buffer, kMacRomanToAnsi) : 0;
  HostUnlockHandle(handle);
}

void ReadTextField(const char* text, int16_t field, uint32_t limit, char* buffer, int32_t* length) {
  const size_t size = text != nullptr ? std::strlen(text) : 0;
  *length = ScanField(reinterpret_cast<const unsigned char*>(text), static_cast<int32_t>(size), field, limit, buffer,
                      kMacRomanToAnsiText);
}

void WriteResultText(HostHandle result, const char* text, int32_t length) {
  if (length < 0) length = 0;
  HostSetHandleSize(result, length);
  if (HostMemError() != 0) return;
  if (length > 0) std::memcpy(*result, text, static_cast<size_t>(length));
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
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  return static_cast<int32_t>(value);
}
