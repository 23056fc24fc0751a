// How the window functions read their window-name and switch fields.
// Needs no Windows header, so it is tested natively as well.
#pragma once

#include <cstddef>
#include <cstdint>

// The host's document titles take part in a search only up to their 99th
// character: titles are read into a buffer of this size, terminator included.
constexpr int kTitleBufferSize = 100;

// Whether `title` holds `text` as one contiguous run of bytes: case-sensitive,
// no trimming. An empty text is in every title.
bool TitleContains(const char* title, size_t titleLength, const char* text, size_t textLength);

// The keyword that names the host's main frame in place of a document window.
// Only the whole field counts: "fmproapp" or " FMPROAPP" are ordinary names.
bool IsMainFrameKeyword(const char* field, int32_t length);

// A switch field: 1 for a number above 0, else 0 (empty, zero, negative, text).
int SwitchOf(const char* field);
