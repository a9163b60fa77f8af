/*
 * Decodes big-endian table bytes through one moving position. The numeric and text reads go
 * through Take, which checks the bounds before it advances. Texts are stepped over in place by
 * skipLocalString, and TextFieldAt later finds their bytes again from the field's start. When a
 * text is not valid UTF-8, Repair builds a corrected copy of the fields in a form the same two
 * field helpers can walk.
 */
#include "game/tables/LocalBean.h"

#include <fmt/format.h>

#include <cstring>
#include <limits>

#include "engine/base/Compat.h"
#include "engine/base/Utf8.h"
#include "game/tables/TableReadError.h"

namespace {

// The last tick a date can hold: 9999-12-31 23:59:59.9999999.
constexpr int64_t kMaxDateTicks = 3'155'378'975'999'999'999;

// Holds at most four bytes; 0x01 0x02 gives 258.
uint32_t BigEndian(const uint8_t* p, size_t count) {
  uint32_t value = 0;
  for (size_t i = 0; i < count; ++i) value = value << 8 | p[i];
  return value;
}

// Plain ASCII, eight bytes at a time: nearly every table text, so the full UTF-8
// check runs only on the rest.
bool IsAscii(const uint8_t* p, size_t n) {
  // Collects the bits of all bytes, so one test at the end finds a byte of 0x80 or more wherever
  // it was. The leftover bytes land in the lowest byte, which the mask covers too.
  uint64_t high = 0;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t word;
    // Copied rather than read through a cast, as the text may start at an unaligned address.
    std::memcpy(&word, p + i, 8);
    high |= word;
  }
  for (; i < n; ++i) high |= p[i];
  return (high & 0x8080808080808080ull) == 0;
}

bool IsWellFormed(const uint8_t* p, size_t n) {
  return IsAscii(p, n) ||
         engine::utf8::FindInvalid(std::string_view(reinterpret_cast<const char*>(p), n)) == std::string_view::npos;
}

}  // namespace

// A prefix of 5 means three text bytes from offset 2; a prefix below 2 means the long form, with
// its text from offset 6. Nothing is checked against the end of the bytes, so the field must have
// passed skipLocalString or come from Repair.
std::string_view TextFieldAt(const uint8_t* field) {
  const auto length = static_cast<int16_t>(BigEndian(field, 2));
  if (length >= 2) return {reinterpret_cast<const char*>(field + 2), static_cast<size_t>(length - 2)};
  return {reinterpret_cast<const char*>(field + 6), BigEndian(field + 2, 4)};
}

const uint8_t* AfterTextField(const uint8_t* field) {
  const std::string_view text = TextFieldAt(field);
  return reinterpret_cast<const uint8_t*>(text.data() + text.size());
}

const uint8_t* LocalBean::Take(size_t count) {
  const size_t size = raws.size();
  // The position is compared with the size before the subtraction, which would otherwise wrap.
  // With 10 bytes, position 8 and count 4, only 2 remain and the read throws, leaving the position
  // as it was.
  if (position < 0 || static_cast<size_t>(position) > size || size - static_cast<size_t>(position) < count)
    throw TableReadError(
        fmt::format("read of {} bytes at offset {} runs past the end ({} bytes)", count, position, size));
  const uint8_t* p = raws.data() + position;
  position += static_cast<int32_t>(count);
  return p;
}

uint64_t LocalBean::ReadBigEndian(size_t count) {
  const uint8_t* p = Take(count);
  uint64_t value = 0;
  for (size_t i = 0; i < count; ++i) value = value << 8 | p[i];
  return value;
}

void LocalBean::readBytes(uint8_t* datas, int buffLength) {
  if (buffLength < 1) return;
  std::memcpy(datas, Take(static_cast<size_t>(buffLength)), static_cast<size_t>(buffLength));
}

int16_t LocalBean::readShort() { return static_cast<int16_t>(ReadBigEndian(2)); }

bool LocalBean::readBool() { return ReadBigEndian(2) == 1; }

int32_t LocalBean::readInt() { return static_cast<int32_t>(ReadBigEndian(4)); }

int64_t LocalBean::readLong() { return static_cast<int64_t>(ReadBigEndian(8)); }

engine::DateTime LocalBean::readDate() {
  // Kept for the error message, since readLong moves the position.
  const int64_t at = position;
  const int64_t ms = readLong();
  // Dates outside 0001..9999 cannot be represented; they fail the read rather than wrap.
  constexpr int64_t kMin = -engine::kUnixEpochTicks / engine::kTicksPerMillisecond;
  constexpr int64_t kMax = (kMaxDateTicks - engine::kUnixEpochTicks) / engine::kTicksPerMillisecond;
  // Checked before the multiplication below, so that cannot overflow; negative values are dates
  // before 1970.
  if (ms < kMin || ms > kMax)
    throw TableReadError(fmt::format("date of {} ms at offset {} is out of range", ms, at));
  return {engine::kUnixEpochTicks + ms * engine::kTicksPerMillisecond};
}

// The bits are reinterpreted, not converted: 0x3F800000 becomes 1.0.
float LocalBean::readFloat() { return engine::compat::bit_cast<float>(static_cast<uint32_t>(ReadBigEndian(4))); }

double LocalBean::readDouble() { return engine::compat::bit_cast<double>(ReadBigEndian(8)); }

const uint8_t* LocalBean::skipLocalString(bool& wellFormed) {
  const int32_t at = position;
  const int16_t prefix = readShort();
  // A prefix of 2 is an empty text. The long form with prefix 0 is refused here, as it belongs to
  // repaired copies only.
  if (prefix < 2)
    throw TableReadError(fmt::format("string length prefix {} at offset {} is below 2", prefix, at));
  const auto length = static_cast<size_t>(prefix - 2);
  const uint8_t* text = Take(length);
  // The flag is only ever cleared, so one flag can cover several fields if the caller starts it at
  // true.
  if (!IsWellFormed(text, length)) wellFormed = false;
  return raws.data() + at;
}

std::string LocalBean::readLocalString() {
  bool wellFormed = true;
  const uint8_t* field = skipLocalString(wellFormed);
  const std::string_view text = TextFieldAt(field);
  return engine::utf8::DecodeLossy(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// Works in two passes: the first decodes the texts and adds up the size, the second writes into a
// buffer of exactly that size.
const uint8_t* LocalBean::Repair(const uint8_t* fields, std::span<const FieldType> layout) {
  // Numbers are copied as they are; texts decoded with U+FFFD for what is malformed,
  // which may make them longer than a 16-bit length can say.
  std::vector<std::string> texts;
  size_t size = 0;
  const uint8_t* p = fields;
  for (FieldType type : layout) {
    if (type != FieldType::String) {
      p += 4;
      size += 4;
      continue;
    }
    const std::string_view raw = TextFieldAt(p);
    texts.push_back(engine::utf8::DecodeLossy(reinterpret_cast<const uint8_t*>(raw.data()), raw.size()));
    // A text of 32765 bytes still fits the short form (32767 with its prefix); one byte more takes
    // the six-byte header. This test must agree with the one in the second pass, or the writes
    // would not match the buffer.
    size += (texts.back().size() + 2 <= static_cast<size_t>(std::numeric_limits<int16_t>::max()) ? 2 : 6) +
            texts.back().size();
    p = AfterTextField(p);
  }
  auto copy = std::make_unique<uint8_t[]>(size);
  uint8_t* out = copy.get();
  p = fields;
  size_t text = 0;
  for (FieldType type : layout) {
    if (type != FieldType::String) {
      std::memcpy(out, p, 4);
      out += 4;
      p += 4;
      continue;
    }
    const std::string& t = texts[text++];
    const size_t length = t.size() + 2;
    if (length <= static_cast<size_t>(std::numeric_limits<int16_t>::max())) {
      *out++ = static_cast<uint8_t>(length >> 8);
      *out++ = static_cast<uint8_t>(length);
    } else {
      *out++ = 0;
      *out++ = 0;
      for (int shift = 24; shift >= 0; shift -= 8) *out++ = static_cast<uint8_t>(t.size() >> shift);
    }
    std::memcpy(out, t.data(), t.size());
    out += t.size();
    // Steps by the source text's own length, which may differ from the repaired one.
    p = AfterTextField(p);
  }
  // The list may reallocate as it grows, but the bytes stay where they are on the heap, so
  // pointers returned earlier remain valid.
  repairs->push_back(std::move(copy));
  return repairs->back().get();
}
