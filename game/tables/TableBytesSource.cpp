#include "game/tables/TableBytesSource.h"

#include <fstream>
#include <iterator>

namespace {

TableBytesSource& Source() {
  static TableBytesSource source;
  return source;
}

}  // namespace

void SetTableBytesSource(TableBytesSource source) { Source() = std::move(source); }

std::optional<std::vector<uint8_t>> LoadTableBytes(const std::string& path) {
  if (Source()) return Source()(path);
  return ReadTableBytesFromAssets(path);
}

std::optional<std::vector<uint8_t>> ReadTableBytesFromAssets(const std::string& path) {
  std::ifstream in(std::string(CC_ASSETS_DIR) + "/" + path + ".bytes", std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
