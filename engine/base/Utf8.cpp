/*
 * Both functions walk the bytes one sequence at a time with the header's checks, so the text
 * FindInvalid accepts is exactly what DecodeLossy copies unchanged.
 */
#include "engine/base/Utf8.h"

#include <algorithm>

namespace engine::utf8 {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

}  // namespace

std::string DecodeLossy(const uint8_t* bytes, size_t length) {
  if (std::all_of(bytes, bytes + length, [](uint8_t b) { return b < 0x80; }))
    return std::string(reinterpret_cast<const char*>(bytes), length);  // the common case: plain ASCII
  std::string out;
  // A first guess only: one stray byte becomes three, so the result can outgrow the input.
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
      // At least 1, so the loop advances. For E2 82 41 it is 2: one U+FFFD, then 'A' is copied.
      i += MalformedLength(bytes + i, length - i);
    }
  }
  return out;
}

size_t FindInvalid(std::string_view text) {
  const auto* p = reinterpret_cast<const uint8_t*>(text.data());
  size_t i = 0;
  while (i < text.size()) {
    const size_t n = SequenceLength(p + i, text.size() - i);
    if (n == 0) return i;
    i += n;
  }
  return std::string_view::npos;
}

}  // namespace engine::utf8
