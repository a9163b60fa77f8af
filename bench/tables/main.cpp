// Loads a generated 100,000-row Level_Item table through the model the game uses
// (bytes handed over, records decoded, index built) and compares the time with a
// plain copy of the same bytes, both measured in this run. Prints MB/s of each and
// the ratio; the best of several repetitions counts.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "game/tables/Models.h"
#include "game/tables/TableBytesSource.h"
#include "game/tables/TableWriter.h"

namespace {

constexpr int kRows = 100'000;
constexpr int kRepetitions = 15;

std::vector<uint8_t> MakeLevelTable() {
  std::vector<TableRow> rows;
  rows.reserve(kRows);
  for (int32_t id = 1; id <= kRows; ++id) {
    rows.push_back({id, id, id - 1, "Level " + std::to_string(id), std::string("1|2|3|4|5|6|7"),
                    std::string("1_map0;1_map100"), int32_t{1 + id % 3}, int32_t{0}});
  }
  return EncodeTable(FindTable("Level_Item")->fields, rows);
}

template <class F>
double BestSeconds(F&& run) {
  double best = 1e30;
  for (int i = 0; i < kRepetitions; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

}  // namespace

int main() {
  const std::vector<uint8_t> bytes = MakeLevelTable();
  SetTableBytesSource([&bytes](const std::string&) { return std::optional<std::vector<uint8_t>>(bytes); });

  size_t records = 0;
  const double model = BestSeconds([&] {
    Level_ItemModel levels;
    records = levels.GetAllElements().size();
  });
  std::vector<uint8_t> target(bytes.size());
  const double copy = BestSeconds([&] {
    std::memcpy(target.data(), bytes.data(), bytes.size());
    asm volatile("" : : "r"(target.data()) : "memory");  // keep the copy
  });

  const double megabytes = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
  std::printf("Level_Item: %zu records, %.2f MB\n", records, megabytes);
  std::printf("model load: %8.2f ms  %9.1f MB/s\n", model * 1e3, megabytes / model);
  std::printf("memcpy:     %8.3f ms  %9.1f MB/s\n", copy * 1e3, megabytes / copy);
  std::printf("ratio (model load time / memcpy time): %.1f\n", model / copy);
  return records == kRows ? 0 : 1;
}
