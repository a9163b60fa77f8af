#include "game/tables/Utf8.h"

#include <algorithm>

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct Lead {
  size_t length;     // bytes of the sequence this lead byte starts; 0: not a lead byte
  uint8_t low, high;  // allowed range of the second byte (rules out overlongs, surrogates, > U+10FFFF)
};

Lead Classify(uint8_t lead) {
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
size_t ValidPrefix(const uint8_t* p, size_t available, const Lead& lead) {
  if (lead.length <= 1) return lead.length;
  size_t n = 1;
  if (n < available && p[n] >= lead.low && p[n] <= lead.high) {
    ++n;
    while (n < available && n < lead.length && (p[n] & 0xC0) == 0x80) ++n;
  }
  return n;
}

// Length of the well-formed sequence starting at p[0], or 0 when none starts there.
size_t SequenceLength(const uint8_t* p, size_t available) {
  const Lead lead = Classify(p[0]);
  if (lead.length == 0) return 0;
  return ValidPrefix(p, available, lead) == lead.length ? lead.length : 0;
}

// Bytes one U+FFFD replaces: the maximal valid prefix, at least the lead byte.
size_t MalformedLength(const uint8_t* p, size_t available) {
  const Lead lead = Classify(p[0]);
  return lead.length == 0 ? 1 : ValidPrefix(p, available, lead);
}

}  // namespace

std::string DecodeUtf8Lossy(const uint8_t* bytes, size_t length) {
  if (std::all_of(bytes, bytes + length, [](uint8_t b) { return b < 0x80; }))
    return std::string(reinterpret_cast<const char*>(bytes), length);  // the common case: plain ASCII
  std::string out;
  // A starting size, not a limit: a single bad byte grows to the three bytes of U+FFFD.
  out.reserve(length);
  size_t i = 0;
  while (i < length) {
    size_t run = i;
    while (run < length && bytes[run] < 0x80) ++run;  // ASCII runs are copied whole
    if (run > i) {
      out.append(reinterpret_cast<const char*>(bytes + i), run - i);
      i = run;
      continue;
    }
    const size_t n = SequenceLength(bytes + i, length - i);
    if (n > 0) {
      out.append(reinterpret_cast<const char*>(bytes + i), n);
      i += n;
    } else {
      out.append(kReplacement);
      // The skip has to be at least one byte, or the loop would never end.
      i += MalformedLength(bytes + i, length - i);
    }
  }
  return out;
}

size_t FindInvalidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const uint8_t*>(text.data());
  size_t i = 0;
  while (i < text.size()) {
    const size_t n = SequenceLength(p + i, text.size() - i);
    // An empty text never gets here and counts as well formed.
    if (n == 0) return i;
    i += n;
  }
  return std::string_view::npos;
}
