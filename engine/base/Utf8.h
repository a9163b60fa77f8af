#pragma once
// Well-formed UTF-8, byte by byte: what the table reader, the table compiler, the log
// and the font check text with. A sequence is malformed when a continuation byte is
// stray, a form is overlong, it encodes a surrogate or a code point above U+10FFFF, or
// the text ends inside it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::utf8 {

struct Lead {
  size_t length;      // bytes of the sequence this lead byte starts; 0: not a lead byte
  uint8_t low, high;  // allowed range of the second byte (rules out overlongs, surrogates, > U+10FFFF)
};

inline Lead Classify(uint8_t lead) {
  if (lead < 0x80) return {1, 0, 0};
  if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

// Bytes from p[0] that fit the sequence its lead byte begins (the whole sequence when
// well formed, else its maximal valid prefix); `available` counts bytes to the end.
inline size_t ValidPrefix(const uint8_t* p, size_t available, const Lead& lead) {
  if (lead.length <= 1) return lead.length;
  size_t n = 1;
  if (n < available && p[n] >= lead.low && p[n] <= lead.high) {
    ++n;
    while (n < available && n < lead.length && (p[n] & 0xC0) == 0x80) ++n;
  }
  return n;
}

// Length of the well-formed sequence starting at p[0], or 0 when none starts there.
inline size_t SequenceLength(const uint8_t* p, size_t available) {
  const Lead lead = Classify(p[0]);
  if (lead.length == 0) return 0;
  return ValidPrefix(p, available, lead) == lead.length ? lead.length : 0;
}

// Bytes of the malformed sequence at p[0]: its maximal valid prefix, at least one.
inline size_t MalformedLength(const uint8_t* p, size_t available) {
  const Lead lead = Classify(p[0]);
  return lead.length == 0 ? 1 : ValidPrefix(p, available, lead);
}

// The text of `bytes` as well-formed UTF-8. Decoding never fails: each malformed
// sequence becomes one U+FFFD, and decoding resumes at the first byte that could not
// belong to it.
std::string DecodeLossy(const uint8_t* bytes, size_t length);

// Byte offset of the first malformed sequence, or npos when the text is well formed.
size_t FindInvalid(std::string_view text);

}  // namespace engine::utf8
