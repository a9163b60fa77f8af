#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/sqlite/SqliteSettingsStore.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"

using namespace engine;
using test::ReadBytes;
using test::WriteBytes;

namespace {

class SqliteSettingsTest : public ::testing::Test {
 protected:
  // 2026-12-23 07:45:36 UTC, so the damaged-file names are known.
  SqliteSettingsTest() { InstallClock(std::make_unique<ManualClock>(DateTime::FromUnixSeconds(1798011936), 0)); }

  void Sql(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
  }

  // Writes `key` in a child process that dies at once: no destructors, no close, no
  // checkpoint, so the write is left in the write-ahead log.
  void WriteAndDie(const std::string& key, int32_t value) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto store = OpenSqliteSettings(file);
      store->SetInt(key, value);
      _exit(0);  // the store is never closed
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
  }

  // Leaves a hot rollback journal: a process in rollback-journal mode whose transaction
  // has already written pages to the file dies before it commits.
  void DieInsideATransaction() {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      sqlite3* db = nullptr;
      sqlite3_open(file.c_str(), &db);
      sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA cache_size=2; BEGIN; CREATE TABLE filler(x);", nullptr,
                   nullptr, nullptr);
      for (int i = 0; i < 100; ++i)
        sqlite3_exec(db, "INSERT INTO filler VALUES (randomblob(500))", nullptr, nullptr, nullptr);
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_GT(std::filesystem::file_size(WithJournal()), 0u) << "no journal was left";
  }
  std::filesystem::path WithJournal() const { return file.string() + "-journal"; }

  // A good save with one byte of its header changed.
  void DamageHeader(size_t offset, char byte) {
    {
      auto store = OpenSqliteSettings(file);
      store->SetInt("key1", 1);
    }
    std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), offset);
    bytes[offset] = byte;
    WriteBytes(file, bytes);
  }

  // Opens the store and writes a key in a child process that is killed if the open
  // has not returned within seconds: a save SQLite would block on fails the test
  // instead of hanging it.
  void OpenAndWriteInTime(const std::string& key, int32_t value) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      alarm(10);
      auto store = OpenSqliteSettings(file);
      store->SetInt(key, value);
      store->Close();
      _exit(dynamic_cast<MemorySettingsStore*>(store.get()) ? 3 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "the open blocked";
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the settings fell back to memory";
  }

  test::TempDir dir;
  std::filesystem::path file = dir / "settings.db";
  std::filesystem::path aside = dir / "settings.db.damaged-20261223T074536Z";
};

TEST_F(SqliteSettingsTest, EveryFormSurvivesCloseAndReopen) {
  {
    auto store = OpenSqliteSettings(file);
    store->SetInt("i", 12);
    store->SetFloat("f", 0.1f);
    store->SetString("s", "1.0e3");
    store->SetInt("gone", 1);
    store->DeleteKey("gone");
    store->Close();
  }
  log::Capture capture;
  auto store = OpenSqliteSettings(file);
  EXPECT_EQ(store->GetInt("i"), 12);
  EXPECT_EQ(store->GetFloat("f"), 0.1f);
  EXPECT_EQ(store->GetString("s"), "1.0e3");
  EXPECT_FALSE(store->HasKey("gone"));
  EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(SqliteSettingsTest, AcknowledgedWriteSurvivesTheProcessDying) {
  WriteAndDie("CurrLevel", 9);
  EXPECT_EQ(OpenSqliteSettings(file)->GetInt("CurrLevel"), 9);
}

// A write the disk refuses is logged naming the key and counted, so the run can say it
// saved less than it was told to; what was written before stays.
TEST_F(SqliteSettingsTest, AWriteTheDiskRefusesIsCountedAndLogged) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = OpenSqliteSettings(file);
    store->SetInt("before", 1);
    signal(SIGXFSZ, SIG_IGN);
    const rlimit full{64 * 1024, 64 * 1024};  // as if the disk filled up here
    setrlimit(RLIMIT_FSIZE, &full);
    log::Capture capture;
    for (int i = 0; i < 40; ++i) store->SetString("big" + std::to_string(i), std::string(4000, 'x'));
    const bool logged = capture.ContainsSubstring("Cannot write setting \"big39\" to " + file.string());
    _exit(store->lostWrites() > 0 && logged ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "no write failed, or it was not logged";
  EXPECT_EQ(OpenSqliteSettings(file)->GetInt("before"), 1);
}

TEST_F(SqliteSettingsTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    std::function<void()> damage;
  };
  const std::string garbage = "this is not a database, just bytes a crash left behind....";
  const Case cases[] = {
      {"garbage", [&] { WriteBytes(file, garbage); }},
      {"truncated header", [&] { WriteBytes(file, std::string("SQLite format 3\0\x10", 18)); }},
      // One header field out of range: SQLite answers "unsupported file format".
      {"schema format 5 (bytes 44-47)", [&] { DamageHeader(47, '\x05'); }},
      {"read version 3 (byte 18)", [&] { DamageHeader(18, '\x03'); }},
      {"write version 3 (byte 19)", [&] { DamageHeader(19, '\x03'); }},
      {"other schema", [&] { Sql("CREATE TABLE prefs(name TEXT, v INTEGER); PRAGMA user_version=1;"); }},
      // Anything beside the settings table was put there by someone else; a trigger
      // would run on every write of ours.
      {"a trigger", [&] {
         OpenSqliteSettings(file)->SetInt("key1", 1);
         Sql("CREATE TRIGGER wipe AFTER INSERT ON settings BEGIN DELETE FROM settings WHERE key<>new.key; END;");
       }},
      {"a view", [&] {
         OpenSqliteSettings(file)->Close();
         Sql("CREATE VIEW everything AS SELECT * FROM settings;");
       }},
      {"an index", [&] {
         OpenSqliteSettings(file)->Close();
         Sql("CREATE INDEX by_value ON settings(value);");
       }},
      {"another table", [&] {
         OpenSqliteSettings(file)->Close();
         Sql("CREATE TABLE notes(text);");
       }},
      {"a settings table of other columns", [&] {
         Sql("CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value TEXT) WITHOUT ROWID;"
             "PRAGMA user_version=1;");
       }},
      {"newer schema version", [&] {
         OpenSqliteSettings(file)->Close();
         Sql("PRAGMA user_version=7;");
       }},
      {"corrupt table page", [&] {
         {
           auto store = OpenSqliteSettings(file);
           for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(40, 'v'));
         }
         std::string bytes = ReadBytes(file);
         ASSERT_GT(bytes.size(), 8192u);
         bytes.replace(4096, 4096, std::string(4096, '\x55'));
         WriteBytes(file, bytes);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    c.damage();
    const std::string original = ReadBytes(file);

    log::Capture capture;
    auto store = OpenSqliteSettings(file);

    ASSERT_EQ(capture.Entries().size(), 1u);
    const auto& line = capture.Entries()[0];
    EXPECT_EQ(line.level, log::Level::Warning);
    EXPECT_NE(line.text.find(file.string() + " is damaged"), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(aside.string()), std::string::npos) << line.text;
    EXPECT_TRUE(ReadBytes(aside) == original) << "moved copy differs from the damaged file";

    EXPECT_EQ(dynamic_cast<MemorySettingsStore*>(store.get()), nullptr);
    EXPECT_FALSE(store->HasKey("key1"));
    store->SetInt("CurrLevel", 2);
    store.reset();
    EXPECT_EQ(OpenSqliteSettings(file)->GetInt("CurrLevel"), 2);
  }
}

// A run killed inside a transaction in rollback-journal mode: the next start rolls the
// journal back and keeps the save (it once fell back to memory at every start).
TEST_F(SqliteSettingsTest, ATransactionCutShortIsRolledBackAndTheSaveKept) {
  for (const bool hadSave : {true, false}) {
    SCOPED_TRACE(hadSave ? "a save's write cut short" : "the first start's creation cut short");
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    if (hadSave) OpenSqliteSettings(file)->SetInt("key1", 1);
    DieInsideATransaction();

    log::Capture capture;
    auto store = OpenSqliteSettings(file);
    EXPECT_TRUE(capture.Entries().empty()) << capture.Entries()[0].text;
    EXPECT_EQ(dynamic_cast<MemorySettingsStore*>(store.get()), nullptr);
    EXPECT_EQ(store->GetInt("key1", -1), hadSave ? 1 : -1);
    store->SetInt("CurrLevel", 2);
    store.reset();
    EXPECT_FALSE(std::filesystem::exists(WithJournal()));
    EXPECT_FALSE(std::filesystem::exists(aside));
    EXPECT_EQ(OpenSqliteSettings(file)->GetInt("CurrLevel"), 2);
  }
}

// A save that is not a regular file is never opened (a FIFO would block the open for
// ever): it is moved aside as it is, and a fresh save is written to disk.
TEST_F(SqliteSettingsTest, ASaveThatIsNotAFileIsMovedAsideUnopened) {
  const struct {
    const char* kind;
    std::function<void()> make;
    std::filesystem::file_type type;
  } cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, std::filesystem::file_type::fifo},
      {"a directory", [&] { std::filesystem::create_directories(file / "inside"); },
       std::filesystem::file_type::directory},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    c.make();
    log::Capture capture;
    OpenAndWriteInTime("CurrLevel", 4);
    EXPECT_EQ(std::filesystem::status(aside).type(), c.type) << "moved aside as it was";
    auto store = OpenSqliteSettings(file);
    EXPECT_EQ(store->GetInt("CurrLevel"), 4);
    EXPECT_TRUE(capture.Entries().empty()) << "the second start finds the fresh save";
  }
}

// A companion SQLite opens by itself (the write-ahead log) that is not a file of its own
// (a FIFO, a symbolic link) goes aside alone; the save keeps what it holds.
TEST_F(SqliteSettingsTest, ACompanionThatIsNotAFileIsMovedAsideAndTheSaveKept) {
  const auto wal = dir / "settings.db-wal";
  const auto walAside = dir / "settings.db-wal.damaged-20261223T074536Z";
  const struct {
    const char* kind;
    std::function<void()> make;
    std::filesystem::file_type type;
  } cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(wal.c_str(), 0600), 0); }, std::filesystem::file_type::fifo},
      {"a symbolic link", [&] { std::filesystem::create_symlink("/nonexistent/wal", wal); },
       std::filesystem::file_type::symlink},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    OpenSqliteSettings(file)->SetInt("kept", 7);
    ASSERT_FALSE(std::filesystem::exists(wal));
    c.make();
    log::Capture capture;
    OpenAndWriteInTime("new", 8);
    EXPECT_EQ(std::filesystem::symlink_status(walAside).type(), c.type);
    auto store = OpenSqliteSettings(file);
    EXPECT_EQ(store->GetInt("kept"), 7);
    EXPECT_EQ(store->GetInt("new"), 8);
    EXPECT_FALSE(std::filesystem::exists(aside)) << "the save itself stays";
  }
}

// A value larger than a setting may hold is damage of its key alone: the row is dropped
// at open without being loaded (a seek that met it would load it whole), the other keys
// stay, and a write that large is refused and counted.
TEST_F(SqliteSettingsTest, AnOversizedSettingIsDroppedAndTheRestKept) {
  OpenSqliteSettings(file)->SetInt("kept", 3);
  const int big = kMaxSettingBytes + 1;
  Sql("INSERT INTO settings VALUES ('1.0.3', 3, CAST(zeroblob(" + std::to_string(big) + ") AS TEXT)),"
      " ('blob', 3, zeroblob(" + std::to_string(big) + ")), ('zz', 1, 9)");
  log::Capture capture;
  auto store = OpenSqliteSettings(file);
  EXPECT_EQ(dynamic_cast<MemorySettingsStore*>(store.get()), nullptr);
  for (const char* key : {"1.0.3", "blob"}) {
    EXPECT_TRUE(capture.Contains(log::Level::Warning, "Setting \"" + std::string(key) + "\" in " + file.string() +
                                                          " was larger than the 65536 bytes a setting may hold; "
                                                          "dropped it"));
    EXPECT_FALSE(store->HasKey(key));
  }
  EXPECT_EQ(capture.Entries().size(), 2u);
  EXPECT_EQ(store->GetInt("kept"), 3);
  EXPECT_EQ(store->GetInt("zz"), 9);
  store->SetString("1.0.3", "1798011936");
  store->SetString("huge", std::string(kMaxSettingBytes, 'x'));
  EXPECT_EQ(store->lostWrites(), 1);
  store.reset();
  EXPECT_FALSE(std::filesystem::exists(aside));
  EXPECT_EQ(OpenSqliteSettings(file)->GetString("1.0.3"), "1798011936");
}

TEST_F(SqliteSettingsTest, EarlierDamagedCopiesAreKept) {
  log::Capture capture;
  WriteBytes(file, "first garbage");
  OpenSqliteSettings(file)->Close();
  WriteBytes(file, "second garbage");
  OpenSqliteSettings(file)->Close();

  const auto second = dir / "settings.db.damaged-20261223T074536Z-2";
  EXPECT_EQ(ReadBytes(aside), "first garbage");
  EXPECT_EQ(ReadBytes(second), "second garbage");
  EXPECT_TRUE(capture.ContainsSubstring(aside.string()));
  EXPECT_TRUE(capture.ContainsSubstring(second.string()));
  EXPECT_EQ(capture.Count(log::Level::Warning), 2u);
}

TEST_F(SqliteSettingsTest, DamagedFileTakesItsWriteAheadLogAlong) {
  WriteAndDie("old", 1);
  ASSERT_TRUE(std::filesystem::exists(dir / "settings.db-wal"));
  const std::string wal = ReadBytes(dir / "settings.db-wal");
  std::string bytes = ReadBytes(file);
  bytes.replace(0, 16, "garbage garbage!");
  WriteBytes(file, bytes);

  log::Capture capture;
  auto store = OpenSqliteSettings(file);
  EXPECT_TRUE(capture.ContainsSubstring("moved it to " + aside.string()));
  EXPECT_TRUE(ReadBytes(dir / "settings.db.damaged-20261223T074536Z-wal") == wal) << "log left behind or changed";
  EXPECT_FALSE(store->HasKey("old"));
  store->SetInt("new", 2);
  store.reset();
  EXPECT_EQ(OpenSqliteSettings(file)->GetInt("new"), 2);
}

// What the system will not let the game open says nothing about the save: it stays
// where it is, untouched, the settings live in memory this run, and one error says why,
// naming the file. Once the system lets it, the save opens with all it held.
TEST_F(SqliteSettingsTest, ASaveTheSystemWillNotOpenIsLeftInPlace) {
  const auto shm = dir / "settings.db-shm";
  const struct {
    const char* name;
    std::filesystem::path target;
    std::filesystem::perms mode;
    std::string reason;
  } cases[] = {
      {"an unreadable save", file, std::filesystem::perms::none, "settings.db: Permission denied"},
      {"a write-protected save", file, std::filesystem::perms::owner_read, "it is write-protected"},
      {"an unreadable shared-memory file", shm, std::filesystem::perms::none, "settings.db-shm: Permission denied"},
      {"a folder that cannot be written", dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec,
       "its folder " + dir.path().string() + ": Permission denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    WriteAndDie("kept", 5);  // the write-ahead log and its shared memory stay beside the save
    ASSERT_TRUE(std::filesystem::exists(shm));
    if (c.target == dir.path()) {  // with nothing beside it, a read must make the shared memory
      OpenSqliteSettings(file)->Close();
      ASSERT_FALSE(std::filesystem::exists(shm));
    }
    const std::string original = ReadBytes(file);
    {
      test::AsUnprivileged player(dir.path());
      std::filesystem::permissions(c.target, c.mode);
      log::Capture capture;
      auto store = OpenSqliteSettings(file);
      EXPECT_NE(dynamic_cast<MemorySettingsStore*>(store.get()), nullptr);
      ASSERT_EQ(capture.Entries().size(), 1u);
      EXPECT_EQ(capture.Entries()[0].level, log::Level::Error);
      EXPECT_TRUE(capture.ContainsSubstring("Cannot open save file " + file.string() + " ("));
      EXPECT_TRUE(capture.ContainsSubstring(c.reason)) << capture.Entries()[0].text;
      EXPECT_TRUE(capture.ContainsSubstring("settings are kept in memory only this run"));
      std::filesystem::permissions(c.target, std::filesystem::perms::owner_all);
    }
    EXPECT_TRUE(ReadBytes(file) == original);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
    EXPECT_EQ(OpenSqliteSettings(file)->GetInt("kept"), 5);
  }
}

TEST_F(SqliteSettingsTest, UnusablePathFallsBackToMemory) {
  WriteBytes(dir / "plainfile", "x");
  const auto impossible = dir / "plainfile" / "settings.db";  // parent is a regular file
  log::Capture capture;
  auto store = OpenSqliteSettings(impossible);

  ASSERT_NE(dynamic_cast<MemorySettingsStore*>(store.get()), nullptr);
  ASSERT_EQ(capture.Entries().size(), 1u);
  EXPECT_EQ(capture.Entries()[0].level, log::Level::Error);
  EXPECT_TRUE(capture.ContainsSubstring(impossible.string() + " ("));
  store->SetInt("k", 1);
  EXPECT_EQ(store->GetInt("k"), 1);
  EXPECT_EQ(store->lostWrites(), 1) << "nothing it holds reaches a disk";
  EXPECT_EQ(ReadBytes(dir / "plainfile"), "x");
}

}  // namespace
