// Settings writes through the SQLite store against appending the same bytes to a
// plain file. Files go to $CC_BENCH_DIR, else the system temp directory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/platform/Log.h"
#include "engine/storage/SqliteSettingsStore.h"

namespace {

std::filesystem::path BenchDir() {
  const char* dir = std::getenv("CC_BENCH_DIR");
  auto base = dir && *dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
  auto path = base / ("cc-bench-settings-" + std::to_string(getpid()));
  std::filesystem::create_directories(path);
  return path;
}

// A typical write: the gold count after picking up a coin.
constexpr const char* kKey = "Item_Gold";

void SqliteSetInt(benchmark::State& state) {
  const auto dir = BenchDir();
  {
    auto store = engine::OpenSqliteSettings(dir / "settings.db");
    int32_t gold = 0;
    for (auto _ : state) store->SetInt(kKey, ++gold);
  }
  std::filesystem::remove_all(dir);
}

void SqliteGetInt(benchmark::State& state) {
  const auto dir = BenchDir();
  {
    auto store = engine::OpenSqliteSettings(dir / "settings.db");
    store->SetInt(kKey, 1);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(kKey));
  }
  std::filesystem::remove_all(dir);
}

void FileAppend(benchmark::State& state, bool sync) {
  const auto dir = BenchDir();
  FILE* f = std::fopen((dir / "settings.log").c_str(), "ab");
  int32_t gold = 0;
  for (auto _ : state) {
    const std::string line = std::string(kKey) + "=" + std::to_string(++gold) + "\n";
    std::fwrite(line.data(), 1, line.size(), f);
    std::fflush(f);
    if (sync) fsync(fileno(f));
  }
  std::fclose(f);
  std::filesystem::remove_all(dir);
}

// Console output as usual, plus the time per write kept for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      if (run.iterations > 0) nsPerOp[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> nsPerOp;
};

}  // namespace

int main(int argc, char** argv) {
  engine::log::SetMinimumLevel(engine::log::Level::Error);
  benchmark::RegisterBenchmark("FileAppend_fflush", FileAppend, false);
  benchmark::RegisterBenchmark("FileAppend_fsync", FileAppend, true);
  benchmark::RegisterBenchmark("SqliteSettings_SetInt", SqliteSetInt);
  benchmark::RegisterBenchmark("SqliteSettings_GetInt", SqliteGetInt);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  auto& t = reporter.nsPerOp;
  auto ratio = [&](const char* a, const char* b) {
    if (t.count(a) && t.count(b) && t[b] > 0) {
      std::printf("%s / %s: %.1fx the time per write (%.0f vs %.0f writes/s)\n", a, b, t[a] / t[b], 1e9 / t[a],
                  1e9 / t[b]);
    }
  };
  ratio("SqliteSettings_SetInt", "FileAppend_fflush");
  ratio("SqliteSettings_SetInt", "FileAppend_fsync");
  benchmark::Shutdown();
  return 0;
}
