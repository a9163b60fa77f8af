#include "game/tables/LocalBean.h"

#include <fmt/format.h>

#include <cstring>
#include <limits>

#include "engine/base/Compat.h"
#include "game/tables/TableReadError.h"
#include "game/tables/Utf8.h"

namespace {

// The last tick a date can hold: 9999-12-31 23:59:59.9999999.
constexpr int64_t kMaxDateTicks = 3'155'378'975'999'999'999;

}  // namespace

int LocalBean::readFromBytes(TableBytes bytes, int startPos) {
  if (!bytes) throw TableReadError("no table bytes");
  if (bytes->size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    throw TableReadError(fmt::format("table of {} bytes is too large", bytes->size()));
  raws = std::move(bytes);
  position = startPos;
  messageLength = readShort();
  if (!readImpl()) return -1;
  return position;
}

const uint8_t* LocalBean::Take(size_t count) {
  const size_t size = raws->size();
  if (position < 0 || static_cast<size_t>(position) > size || size - static_cast<size_t>(position) < count)
    throw TableReadError(
        fmt::format("read of {} bytes at offset {} runs past the end ({} bytes)", count, position, size));
  const uint8_t* p = raws->data() + position;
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
  const int64_t at = position;
  const int64_t ms = readLong();
  // Dates outside 0001..9999 cannot be represented; they fail the read rather than wrap.
  constexpr int64_t kMin = -engine::kUnixEpochTicks / engine::kTicksPerMillisecond;
  constexpr int64_t kMax = (kMaxDateTicks - engine::kUnixEpochTicks) / engine::kTicksPerMillisecond;
  if (ms < kMin || ms > kMax)
    throw TableReadError(fmt::format("date of {} ms at offset {} is out of range", ms, at));
  return {engine::kUnixEpochTicks + ms * engine::kTicksPerMillisecond};
}

float LocalBean::readFloat() { return engine::compat::bit_cast<float>(static_cast<uint32_t>(ReadBigEndian(4))); }

double LocalBean::readDouble() { return engine::compat::bit_cast<double>(ReadBigEndian(8)); }

std::string LocalBean::readLocalString() {
  const int32_t at = position;
  const int16_t prefix = readShort();
  if (prefix < 2)
    throw TableReadError(fmt::format("string length prefix {} at offset {} is below 2", prefix, at));
  const size_t length = static_cast<size_t>(prefix - 2);
  const uint8_t* text = Take(length);
  return DecodeUtf8Lossy(text, length);
}
