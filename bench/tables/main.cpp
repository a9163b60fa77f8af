// Loads a generated 1,000,000-row Level_Item table through the model the game uses
// (bytes handed over, records decoded, lookup by id made ready) and compares the
// time with a plain copy of the same bytes, both measured in this run; the best of
// several repetitions counts. Also the heap the load takes at its peak, file
// included, against the file's size.
//
//   cc_bench_tables [ROWS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "game/tables/Models.h"
#include "game/tables/TableBytesSource.h"
#include "game/tables/TableWriter.h"

namespace {

constexpr int kRepetitions = 7;

std::vector<uint8_t> MakeLevelTable(int rows) {
  std::vector<TableRow> table;
  table.reserve(static_cast<size_t>(rows));
  for (int32_t id = 1; id <= rows; ++id) {
    table.push_back({id, id, id - 1, "Level " + std::to_string(id), std::string("1|2|3|4|5|6|7"),
                     std::string("1_map0;1_map100"), int32_t{1 + id % 3}});
  }
  return EncodeTable(FindTable("Level_Item")->fields, table);
}

template <class Prepare, class Run>
double BestSeconds(Prepare&& prepare, Run&& run) {
  double best = 1e30;
  for (int i = 0; i < kRepetitions; ++i) {
    prepare();
    const auto start = std::chrono::steady_clock::now();
    run();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1'000'000;
  const std::vector<uint8_t> bytes = MakeLevelTable(rows);
  // The bytes are handed over as the asset loader hands over a file it read: a fresh
  // buffer, moved in. Each load gets its copy before the clock starts.
  std::vector<uint8_t> pending;
  SetTableBytesSource([&pending](const std::string&) { return std::optional<std::vector<uint8_t>>(std::move(pending)); });

  size_t records = 0;
  size_t peak = 0;
  const double model = BestSeconds([&] { pending = bytes; },
                                   [&] {
                                     const size_t before = bench::LiveBytes();
                                     bench::ResetPeakBytes();
                                     Level_ItemModel levels;
                                     records = levels.GetAllElements().size();
                                     // The file is in `before` (pending); the model now holds it.
                                     peak = bench::PeakBytes() - before + bytes.size();
                                   });
  std::vector<uint8_t> target(bytes.size());
  const double copy = BestSeconds([] {}, [&] {
    std::memcpy(target.data(), bytes.data(), bytes.size());
    asm volatile("" : : "r"(target.data()) : "memory");  // keep the copy
  });

  const double megabytes = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
  std::printf("Level_Item: %zu records, %.2f MB\n", records, megabytes);
  std::printf("model load: %8.2f ms  %9.1f MB/s\n", model * 1e3, megabytes / model);
  std::printf("memcpy:     %8.3f ms  %9.1f MB/s\n", copy * 1e3, megabytes / copy);
  std::printf("ratio (model load throughput / memcpy throughput): %.3f\n", copy / model);
  std::printf("peak heap of a load, file included: %.1f MB, ratio to the file %.2f\n",
              static_cast<double>(peak) / (1024.0 * 1024.0), static_cast<double>(peak) / static_cast<double>(bytes.size()));
  return records == static_cast<size_t>(rows) ? 0 : 1;
}
