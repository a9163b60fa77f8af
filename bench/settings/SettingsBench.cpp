// Settings writes through the SQLite store against appending the same bytes to a
// plain file. Files go to $CC_BENCH_DIR, else the system temp directory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/common/TimesReporter.h"
#include "engine/platform/Log.h"
#include "engine/storage/sqlite/SqliteSettingsStore.h"

namespace {

// The process id in the name keeps two simultaneous runs out of each other's files; process 4321
// gets cc-bench-settings-4321. An empty CC_BENCH_DIR counts as unset. Each benchmark removes the
// directory when it ends, and the next call creates it again.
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
    // The inner block ends the store's life before the directory under it is removed.
    auto store = engine::OpenSqliteSettings(dir / "settings.db");
    int32_t gold = 0;
    // The increment comes first, so the writes carry 1, 2, 3 and so on, and none repeats the value
    // before it.
    for (auto _ : state) store->SetInt(kKey, ++gold);
  }
  std::filesystem::remove_all(dir);
}

void SqliteGetInt(benchmark::State& state) {
  const auto dir = BenchDir();
  {
    auto store = engine::OpenSqliteSettings(dir / "settings.db");
    // Stored once outside the timing, so the reads find an existing key.
    store->SetInt(kKey, 1);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(kKey));
  }
  std::filesystem::remove_all(dir);
}

// Appends one text line per iteration, the first being Item_Gold=1 and a newline, 12 bytes.
// Building the string is part of the measured time.
void FileAppend(benchmark::State& state, bool sync) {
  const auto dir = BenchDir();
  FILE* f = std::fopen((dir / "settings.log").c_str(), "ab");
  int32_t gold = 0;
  for (auto _ : state) {
    const std::string line = std::string(kKey) + "=" + std::to_string(++gold) + "\n";
    std::fwrite(line.data(), 1, line.size(), f);
    // Flushing hands the bytes to the operating system, which may still hold them in memory; fsync
    // additionally waits until they are passed to the storage device. The two variants therefore
    // bracket a cheap write and a durable one.
    std::fflush(f);
    if (sync) fsync(fileno(f));
  }
  std::fclose(f);
  std::filesystem::remove_all(dir);
}

}  // namespace

int main(int argc, char** argv) {
  engine::log::SetMinimumLevel(engine::log::Level::Error);
  // The trailing argument is bound here and arrives as the sync parameter. The names must match
  // the strings given to ratio below, which looks the times up by them.
  benchmark::RegisterBenchmark("FileAppend_fflush", FileAppend, false);
  benchmark::RegisterBenchmark("FileAppend_fsync", FileAppend, true);
  benchmark::RegisterBenchmark("SqliteSettings_SetInt", SqliteSetInt);
  benchmark::RegisterBenchmark("SqliteSettings_GetInt", SqliteGetInt);
  benchmark::Initialize(&argc, argv);
  // Colour only on a terminal, so a saved run reads as plain text.
  bench::TimesReporter reporter(isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_Defaults
                                                       : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);

  // No unit is set at registration, so times are in the library's default nanoseconds: 5000 ns a
  // write prints as 200000 writes a second. A pair with a time that is not positive prints
  // nothing.
  auto ratio = [&](const char* a, const char* b) {
    const double ta = reporter.Time(a), tb = reporter.Time(b);  // ns a write
    if (ta > 0 && tb > 0)
      std::printf("%s / %s: %.1fx the time per write (%.0f vs %.0f writes/s)\n", a, b, ta / tb, 1e9 / ta, 1e9 / tb);
  };
  ratio("SqliteSettings_SetInt", "FileAppend_fflush");
  ratio("SqliteSettings_SetInt", "FileAppend_fsync");
  benchmark::Shutdown();
  return 0;
}
