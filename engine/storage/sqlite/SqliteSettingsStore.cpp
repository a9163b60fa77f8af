#include "engine/storage/sqlite/SqliteSettingsStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <ctime>
#include <limits>
#include <set>
#include <system_error>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/storage/MemorySettingsStore.h"

namespace engine {
namespace {

constexpr int kSchemaVersion = 1;
// Stored in the kind column; the value column has no declared type, so SQLite keeps
// each value in the storage class it was written with (floats stay IEEE doubles).
enum Kind : int { kKindInt = 1, kKindFloat = 2, kKindText = 3 };

// WAL with synchronous=NORMAL: a committed write is in the WAL file before the call
// returns, so it survives the process crashing; only a power cut or OS crash can
// lose the last writes, never corrupt the file. FULL would add an fsync per write.
constexpr const char* kSetupSql =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;";
constexpr const char* kCreateSql =
    "BEGIN;"
    "CREATE TABLE settings("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK (kind IN (1, 2, 3)),"
    " value) WITHOUT ROWID;"
    "PRAGMA user_version=1;"
    "COMMIT;";
constexpr int kBusyTimeoutMs = 1000;  // another instance of the game writing

struct StatementDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct DbDeleter {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbDeleter>;

// Resets a cached statement however the caller leaves.
class Use {
 public:
  explicit Use(sqlite3_stmt* s) : s_(s) {}
  ~Use() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;

 private:
  sqlite3_stmt* s_;
};

// Whether an error met reading an existing save says it is not a save of ours. Only
// the errors of the moment (locks, memory, the disk, an interrupt) say nothing about the
// file; all others (not a database, corrupt, an unsupported file format from a damaged
// header field, a file that cannot be opened) do, and the file is moved aside.
bool IsDamage(int rc) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_IOERR:
    case SQLITE_INTERRUPT:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_PROTOCOL:
      return false;
    default:
      return true;
  }
}

struct OpenError {
  std::string reason;
  bool damaged = false;
};

class SqliteSettingsStore final : public SettingsStore {
 public:
  SqliteSettingsStore(Db db, std::filesystem::path file, Statement select, Statement upsert, Statement remove)
      : db_(std::move(db)),
        file_(std::move(file)),
        select_(std::move(select)),
        upsert_(std::move(upsert)),
        remove_(std::move(remove)) {}
  ~SqliteSettingsStore() override { Close(); }

  using SettingsStore::GetFloat;
  using SettingsStore::GetInt;
  using SettingsStore::GetString;

  bool HasKey(std::string_view key) const override {
    if (!db_) return false;
    Use use(select_.get());
    return Find(key) == SQLITE_ROW;
  }

  void SetInt(std::string_view key, int32_t value) override {
    Write(key, kKindInt, [&](sqlite3_stmt* s) { return sqlite3_bind_int(s, 3, value); });
  }
  void SetFloat(std::string_view key, float value) override {
    // NaN cannot be stored as a REAL (SQLite turns it into NULL); NULL of kind float
    // reads back as NaN.
    Write(key, kKindFloat, [&](sqlite3_stmt* s) {
      return std::isnan(value) ? sqlite3_bind_null(s, 3) : sqlite3_bind_double(s, 3, value);
    });
  }
  void SetString(std::string_view key, std::string_view value) override {
    Write(key, kKindText, [&](sqlite3_stmt* s) {
      return sqlite3_bind_text64(s, 3, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
    });
  }

  std::optional<int32_t> GetInt(std::string_view key) const override {
    if (!db_) return std::nullopt;
    Use use(select_.get());
    sqlite3_stmt* s = select_.get();
    if (Find(key) != SQLITE_ROW || sqlite3_column_int(s, 0) != kKindInt) return std::nullopt;
    if (sqlite3_column_type(s, 1) != SQLITE_INTEGER) return std::nullopt;
    int64_t v = sqlite3_column_int64(s, 1);
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(v);
  }

  std::optional<float> GetFloat(std::string_view key) const override {
    if (!db_) return std::nullopt;
    Use use(select_.get());
    sqlite3_stmt* s = select_.get();
    if (Find(key) != SQLITE_ROW || sqlite3_column_int(s, 0) != kKindFloat) return std::nullopt;
    switch (sqlite3_column_type(s, 1)) {
      case SQLITE_FLOAT:
      case SQLITE_INTEGER:
        return static_cast<float>(sqlite3_column_double(s, 1));
      case SQLITE_NULL:
        return std::numeric_limits<float>::quiet_NaN();
      default:
        return std::nullopt;
    }
  }

  std::optional<std::string> GetString(std::string_view key) const override {
    if (!db_) return std::nullopt;
    Use use(select_.get());
    sqlite3_stmt* s = select_.get();
    if (Find(key) != SQLITE_ROW || sqlite3_column_int(s, 0) != kKindText) return std::nullopt;
    if (sqlite3_column_type(s, 1) != SQLITE_TEXT) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, 1)));
  }

  void DeleteKey(std::string_view key) override {
    if (!db_) return;
    Use use(remove_.get());
    int rc = BindKey(remove_.get(), key);
    if (rc == SQLITE_OK) rc = sqlite3_step(remove_.get());
    if (rc != SQLITE_DONE) ReportWriteFailure(key);
  }

  void Close() override {
    select_.reset();
    upsert_.reset();
    remove_.reset();
    db_.reset();  // the last connection closing checkpoints the WAL into the file
  }

  int lostWrites() const override { return lostWrites_; }

 private:
  static int BindKey(sqlite3_stmt* s, std::string_view key) {
    return sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  }

  // Steps the select for key; the caller holds a Use of select_.
  int Find(std::string_view key) const {
    int rc = BindKey(select_.get(), key);
    if (rc == SQLITE_OK) rc = sqlite3_step(select_.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
      log::Error("Cannot read setting \"{}\" from {} ({})", key, file_.string(), sqlite3_errmsg(db_.get()));
    }
    return rc;
  }

  template <class BindValue>
  void Write(std::string_view key, Kind kind, BindValue bindValue) {
    if (!db_) return;
    sqlite3_stmt* s = upsert_.get();
    Use use(s);
    int rc = BindKey(s, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(s, 2, kind);
    if (rc == SQLITE_OK) rc = bindValue(s);
    if (rc == SQLITE_OK) rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) ReportWriteFailure(key);
  }

  void ReportWriteFailure(std::string_view key) {
    ++lostWrites_;
    log::Error("Cannot write setting \"{}\" to {} ({})", key, file_.string(), sqlite3_errmsg(db_.get()));
  }

  Db db_;
  std::filesystem::path file_;
  Statement select_;
  Statement upsert_;
  Statement remove_;
  int lostWrites_ = 0;
};

OpenError Fail(sqlite3* db, int rc) {
  return {db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), IsDamage(rc)};
}

// Runs a one-row pragma and returns its first column as text.
std::optional<std::string> PragmaText(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  Statement s(raw);
  if (rc != SQLITE_OK) return std::nullopt;
  rc = sqlite3_step(s.get());
  if (rc != SQLITE_ROW) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
  rc = SQLITE_OK;
  return std::string(text ? text : "");
}

std::optional<OpenError> CheckSchema(sqlite3* db, bool createWhenEmpty) {
  int rc = SQLITE_OK;
  auto version = PragmaText(db, "PRAGMA user_version", rc);
  if (!version) return Fail(db, rc);
  auto tables = PragmaText(db, "SELECT count(*) FROM sqlite_schema", rc);
  if (!tables) return Fail(db, rc);

  if (*version == "0" && *tables == "0") {
    if (!createWhenEmpty) return std::nullopt;
    rc = sqlite3_exec(db, kCreateSql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(db, rc);
    return std::nullopt;
  }
  if (*version != std::to_string(kSchemaVersion)) return OpenError{"unknown schema version " + *version, true};

  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('settings')", -1, &raw, nullptr);
  Statement s(raw);
  if (rc != SQLITE_OK) return Fail(db, rc);
  std::set<std::string> columns;
  while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    columns.emplace(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
  }
  if (rc != SQLITE_DONE) return Fail(db, rc);
  if (columns != std::set<std::string>{"key", "kind", "value"}) return OpenError{"no settings table", true};
  return std::nullopt;
}

Statement Prepare(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  return Statement(raw);
}

struct Attempt {
  std::unique_ptr<SettingsStore> store;
  OpenError error;
};

Db OpenDb(const std::filesystem::path& file, int flags, int& rc) {
  sqlite3* raw = nullptr;
  rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  Db db(raw);
  if (rc == SQLITE_OK) sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  return db;
}

// A run killed inside a transaction in rollback-journal mode (the first start creating
// the save, before it switches to the write-ahead log) leaves a hot journal. Only a
// writable connection may roll it back; a read-only one answers "readonly" for ever.
int RollBackHotJournal(const std::filesystem::path& file) {
  int rc = SQLITE_OK;
  Db db = OpenDb(file, SQLITE_OPEN_READWRITE, rc);
  if (rc == SQLITE_OK) PragmaText(db.get(), "PRAGMA schema_version", rc);
  return rc;
}

// Checked on a read-only connection: a writable one that fails deletes the file's
// write-ahead log on closing, and with it the latest writes of a damaged save.
std::optional<OpenError> CheckExisting(const std::filesystem::path& file) {
  int rc = SQLITE_OK;
  Db db = OpenDb(file, SQLITE_OPEN_READONLY, rc);
  if (rc != SQLITE_OK) return Fail(db.get(), rc);
  // Reading the header here also turns "not a database" into an error.
  auto check = PragmaText(db.get(), "PRAGMA quick_check", rc);
  if (!check && sqlite3_extended_errcode(db.get()) == SQLITE_READONLY_ROLLBACK) {
    db.reset();
    if ((rc = RollBackHotJournal(file)) != SQLITE_OK) return OpenError{sqlite3_errstr(rc), IsDamage(rc)};
    db = OpenDb(file, SQLITE_OPEN_READONLY, rc);
    if (rc != SQLITE_OK) return Fail(db.get(), rc);
    check = PragmaText(db.get(), "PRAGMA quick_check", rc);
  }
  if (!check) return Fail(db.get(), rc);
  if (*check != "ok") return OpenError{"integrity check failed: " + *check, true};
  return CheckSchema(db.get(), false);
}

Attempt TryOpen(const std::filesystem::path& file, bool exists) {
  if (exists) {
    if (auto bad = CheckExisting(file)) return {nullptr, *bad};
  }
  int rc = SQLITE_OK;
  Db db = OpenDb(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, rc);
  if (rc != SQLITE_OK) return {nullptr, Fail(db.get(), rc)};
  if (auto bad = CheckSchema(db.get(), true)) return {nullptr, *bad};
  // SQLite opens a file read-only without a word when the system forbids writing it
  // (the player's choice: left alone) or when a header field says so (damage); it
  // knows which once the header has been read.
  if (sqlite3_db_readonly(db.get(), "main") == 1) {
    if (access(file.c_str(), W_OK) != 0) return {nullptr, {"it is write-protected", false}};
    return {nullptr, {"its header lets it open read-only", true}};
  }
  rc = sqlite3_exec(db.get(), kSetupSql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return {nullptr, Fail(db.get(), rc)};

  Statement select = Prepare(db.get(), "SELECT kind, value FROM settings WHERE key = ?1", rc);
  if (rc != SQLITE_OK) return {nullptr, Fail(db.get(), rc)};
  Statement upsert = Prepare(db.get(), "INSERT OR REPLACE INTO settings(key, kind, value) VALUES (?1, ?2, ?3)", rc);
  if (rc != SQLITE_OK) return {nullptr, Fail(db.get(), rc)};
  Statement remove = Prepare(db.get(), "DELETE FROM settings WHERE key = ?1", rc);
  if (rc != SQLITE_OK) return {nullptr, Fail(db.get(), rc)};
  return {std::make_unique<SqliteSettingsStore>(std::move(db), file, std::move(select), std::move(upsert),
                                                std::move(remove)),
          {}};
}

std::filesystem::path WithSuffix(const std::filesystem::path& p, const std::string& suffix) {
  return std::filesystem::path(p.string() + suffix);
}

// The files SQLite keeps beside the save and opens by itself.
constexpr std::array<const char*, 3> kCompanions{"-wal", "-shm", "-journal"};

// What `p` is when it exists and is not a regular file: SQLite would open it as if it
// were one, and a FIFO blocks that open for ever.
std::optional<std::string> OddKind(const std::filesystem::path& p) {
  std::error_code ec;
  switch (std::filesystem::status(p, ec).type()) {
    case std::filesystem::file_type::directory: return "a directory";
    case std::filesystem::file_type::fifo: return "a FIFO";
    case std::filesystem::file_type::socket: return "a socket";
    case std::filesystem::file_type::character: return "a character device";
    case std::filesystem::file_type::block: return "a block device";
    case std::filesystem::file_type::unknown: return "not a regular file";
    default: return std::nullopt;  // regular, absent, or unreadable (SQLite says why)
  }
}

// A companion that is not a regular file holds nothing SQLite could use: it goes
// aside on its own, and the save itself is opened as it is.
void MoveAsideOddCompanions(const std::filesystem::path& file) {
  for (const char* suffix : kCompanions) {
    const std::filesystem::path companion = WithSuffix(file, suffix);
    const auto kind = OddKind(companion);
    if (!kind) continue;
    const std::filesystem::path aside = DamagedSavePath(companion);
    std::error_code ec;
    std::filesystem::rename(companion, aside, ec);
    if (ec) {
      log::Error("{} beside the save is {} and cannot be moved to {} ({})", companion.string(), *kind, aside.string(),
                 ec.message());
    } else {
      log::Warning("{} beside the save is {}; moved it to {}", companion.string(), *kind, aside.string());
    }
  }
}

std::unique_ptr<SettingsStore> MemoryFallback(const std::filesystem::path& file, const std::string& reason) {
  log::Error("Cannot open save file {} ({}); settings are kept in memory only this run", file.string(), reason);
  return std::make_unique<MemorySettingsStore>(true);
}

}  // namespace

std::filesystem::path DamagedSavePath(const std::filesystem::path& file) {
  const time_t seconds = static_cast<time_t>((SystemClock().UtcNow().ticks - kUnixEpochTicks) / kTicksPerSecond);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  const std::string base = file.string() + ".damaged-" + stamp;
  const auto taken = [](const std::filesystem::path& candidate) {
    std::error_code ec;
    if (std::filesystem::exists(candidate, ec)) return true;
    for (const char* suffix : kCompanions)
      if (std::filesystem::exists(WithSuffix(candidate, suffix), ec)) return true;
    return false;
  };
  std::filesystem::path candidate(base);
  for (int n = 2; taken(candidate); ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

std::unique_ptr<SettingsStore> OpenSqliteSettings(const std::filesystem::path& file) {
  std::error_code ec;
  const bool existed = std::filesystem::exists(file, ec);
  Attempt attempt;
  if (const auto kind = OddKind(file)) {
    attempt.error = {"it is " + *kind + ", not a file", true};
  } else {
    MoveAsideOddCompanions(file);
    attempt = TryOpen(file, existed);
  }
  if (attempt.store) return std::move(attempt.store);
  if (!attempt.error.damaged || !existed) return MemoryFallback(file, attempt.error.reason);

  const std::filesystem::path aside = DamagedSavePath(file);
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    log::Error("Save file {} is damaged ({}) and cannot be moved to {} ({}); settings are kept in memory only this run",
               file.string(), attempt.error.reason, aside.string(), ec.message());
    return std::make_unique<MemorySettingsStore>(true);
  }
  // The write-ahead log beside the damaged file holds its latest writes: it goes
  // with it, so the copy stays complete for whoever tries to rescue it.
  for (const char* suffix : kCompanions) std::filesystem::rename(WithSuffix(file, suffix), WithSuffix(aside, suffix), ec);
  log::Warning("Save file {} is damaged ({}); moved it to {} and started from defaults", file.string(),
               attempt.error.reason, aside.string());

  attempt = TryOpen(file, false);
  if (attempt.store) return std::move(attempt.store);
  return MemoryFallback(file, attempt.error.reason);
}

}  // namespace engine
