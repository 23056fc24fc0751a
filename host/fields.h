// Reading '|'-separated parameter fields and handing result texts back.
#pragma once

#include <cstdint>

#include "host/callblock.h"

// Copies field `field` (counted from 1) of `data` into `buffer`, at most
// `limit` bytes, converting each byte through `table`. Writes no terminator.
// Returns the number of bytes stored: 0 for a missing or empty field.
int32_t ScanField(const unsigned char* data, int32_t size, int16_t field, uint32_t limit, char* buffer,
                  const unsigned char* table);

// A field of the parameter handle, Mac Roman converted to ANSI.
void ReadHandleField(HostHandle handle, int16_t field, uint32_t limit, char* buffer, int32_t* length);

// A field of a zero-terminated request text, Mac Roman converted to ANSI.
void ReadTextField(const char* text, int16_t field, uint32_t limit, char* buffer, int32_t* length);

// Makes the result handle `length` bytes long and copies the text into it.
void WriteResultText(HostHandle result, const char* text, int32_t length);

// Writes a zero-terminated text with its own length, unconverted.
void WriteResultString(HostHandle result, const char* text);

// The answers that are markers rather than texts: a window function that
// found nothing or a parameter the function refuses; a dialog's parameter
// too long for it; a dialog cancelled.
constexpr char kErrorMarker[] = "<<ERROR>>";
constexpr char kTooLongMarker[] = "<<FEHLER>>";
constexpr char kCancelMarker[] = "#0";

// A handle field read into a buffer of Limit + 1 bytes and terminated.
template <uint32_t Limit>
struct HandleField {
  char text[Limit + 1];
  int32_t length;
  HandleField(HostHandle handle, int16_t field) {
    ReadHandleField(handle, field, Limit, text, &length);
    text[length] = 0;
  }
};

// Reads a decimal number the way atoi does (leading blanks, a sign, digits
// up to the first other character, 0 without digits), but saturates instead
// of overflowing.
int32_t ReadNumber(const char* text);
