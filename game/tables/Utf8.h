#pragma once
// UTF-8 checks for table texts. Decoding never fails: each malformed sequence (a
// stray continuation byte, an overlong form, a surrogate, a code point above
// U+10FFFF, a sequence cut short) becomes one U+FFFD, and decoding resumes at the
// first byte that could not belong to it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The text of `bytes` as well-formed UTF-8.
std::string DecodeUtf8Lossy(const uint8_t* bytes, size_t length);

// Byte offset of the first malformed sequence, or npos when the text is well formed.
size_t FindInvalidUtf8(std::string_view text);
