// The fields of a Movara-MessageBox parameter text. Needs no Windows header.
#pragma once

#include <cstdint>

#include "host/limits.h"

struct MessageBoxFields {
  char text[kStandardRequestLimit];
  char title[kStandardRequestLimit];
  uint32_t type;  // MessageBoxA's uType, passed as the caller wrote it
};

// Splits the first kStandardRequestLimit - 1 (249) bytes of `data` at '|' into text, title and type.
// Text and title are converted from Mac Roman as every dialog's texts are;
// the type is read as a decimal number (0, MB_OK, without digits).
// Fields after the third are ignored; missing fields are empty.
void ReadMessageBoxFields(const unsigned char* data, int32_t size, MessageBoxFields* fields);
