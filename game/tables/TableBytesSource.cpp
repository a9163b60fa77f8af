/*
 * Sends a table read to the installed function, or to the raw asset when none is installed.
 */
#include "game/tables/TableBytesSource.h"

#include "engine/assets/Assets.h"
#include "engine/base/RunWide.h"

namespace {

TableBytesSource& Source() {
  static TableBytesSource source;
  // Static, so the callback that puts the empty source back is enrolled once, however often
  // Source() runs.
  [[maybe_unused]] static const bool enrolled = engine::EnrolReset([] { SetTableBytesSource({}); });
  return source;
}

}  // namespace

void SetTableBytesSource(TableBytesSource source) { Source() = std::move(source); }

std::optional<std::vector<uint8_t>> LoadTableBytes(const std::string& path) {
  if (Source()) return Source()(path);
  return ReadTableBytesFromAssets(path);
}

std::optional<std::vector<uint8_t>> ReadTableBytesFromAssets(const std::string& path) {
  return engine::Assets::LoadRaw(path);
}
