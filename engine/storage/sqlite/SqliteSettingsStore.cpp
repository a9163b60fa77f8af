#include "engine/storage/sqlite/SqliteSettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <set>
#include <string_view>
#include <system_error>
#include <vector>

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
// The one object a save holds, as sqlite_schema keeps its text; every release has
// created it in these words.
constexpr std::string_view kSettingsTable =
    "CREATE TABLE settings("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK (kind IN (1, 2, 3)),"
    " value) WITHOUT ROWID";
const std::string kCreateSql = "BEGIN;" + std::string(kSettingsTable) + ";PRAGMA user_version=1;COMMIT;";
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

// Whether an error met reading an existing save says it is not a save of ours. The
// errors of the moment (locks, memory, the disk, an interrupt, a file the system will
// not open for us: permissions, a read-only file system, a companion that cannot be
// made) say nothing about the file, which stays where it is; all others (not a
// database, corrupt, an unsupported file format from a damaged header field) do, and
// the file is moved aside.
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
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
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

  // Steps the select for key; the caller holds a Use of select_. A value larger than a
  // setting may be is damage of that one key: it reads as absent and is never loaded.
  int Find(std::string_view key) const {
    int rc = BindKey(select_.get(), key);
    if (rc == SQLITE_OK) rc = sqlite3_step(select_.get());
    if (rc == SQLITE_TOOBIG) {
      if (oversized_.emplace(key).second)
        log::Warning("Setting \"{}\" in {} is larger than the {} bytes a setting may hold; it is ignored", key,
                     file_.string(), kMaxSettingBytes);
    } else if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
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
  mutable std::set<std::string, std::less<>> oversized_;  // keys already warned of
};

OpenError Fail(sqlite3* db, int rc) {
  return {db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), IsDamage(rc)};
}

std::filesystem::path WithSuffix(const std::filesystem::path& p, const std::string& suffix) {
  return std::filesystem::path(p.string() + suffix);
}

// The files SQLite keeps beside the save and opens by itself.
constexpr std::array<const char*, 3> kCompanions{"-wal", "-shm", "-journal"};

// Why the system will not let the save be opened, naming the file: SQLite's own text
// ("unable to open database file") says neither which file nor why. Asked of the system
// itself (an open for writing, never blocking), so it answers for whoever runs the game.
std::string WhyUnopenable(const std::filesystem::path& file) {
  const auto refused = [](const std::filesystem::path& p) -> std::optional<std::string> {
    const int fd = open(p.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) close(fd);
    if (fd >= 0 || errno == ENOENT) return std::nullopt;
    return p.filename().string() + ": " + std::strerror(errno);
  };
  if (auto why = refused(file)) return *why;
  for (const char* suffix : kCompanions)
    if (auto why = refused(WithSuffix(file, suffix))) return *why;
  const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : ".";
  if (faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    return "its folder " + dir.string() + ": " + std::strerror(errno);
  return {};
}

// A failed open of an existing save: an error of the moment unless SQLite saw damage.
OpenError CannotOpen(const std::filesystem::path& file, sqlite3* db, int rc) {
  OpenError error = Fail(db, rc);
  if (error.damaged) return error;
  if (const std::string why = WhyUnopenable(file); !why.empty()) error.reason += "; " + why;
  return error;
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

std::string ColumnText(sqlite3_stmt* s, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  return text ? text : "";
}

// A save holds the settings table as the game creates it and nothing else. Any other
// table, index, view or trigger was put there by someone else; a trigger would run on
// the game's own writes (deleting rows, or looping for ever), so such a file is not
// taken for a save.
std::optional<OpenError> CheckSchema(sqlite3* db, bool createWhenEmpty) {
  int rc = SQLITE_OK;
  auto version = PragmaText(db, "PRAGMA user_version", rc);
  if (!version) return Fail(db, rc);

  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_schema", -1, &raw, nullptr);
  Statement s(raw);
  if (rc != SQLITE_OK) return Fail(db, rc);
  std::optional<std::string> foreign;
  bool ours = false;
  while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
    const std::string type = ColumnText(s.get(), 0), name = ColumnText(s.get(), 1);
    if (type == "table" && name == "settings" && ColumnText(s.get(), 2) == kSettingsTable) ours = true;
    else if (!foreign) foreign = type + " \"" + name + "\"";
  }
  if (rc != SQLITE_DONE) return Fail(db, rc);

  if (*version == "0" && !ours && !foreign) {
    if (!createWhenEmpty) return std::nullopt;
    rc = sqlite3_exec(db, kCreateSql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(db, rc);
    return std::nullopt;
  }
  if (*version != std::to_string(kSchemaVersion)) return OpenError{"unknown schema version " + *version, true};
  if (foreign) return OpenError{"it holds a " + *foreign + ", which is not part of a save", true};
  if (!ours) return OpenError{"no settings table", true};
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

// Every connection runs only the game's own statements: nothing stored in the file
// (a trigger, a view, a function in the schema) runs on them, and no value larger than
// a setting may be is ever loaded (reading one fails with SQLITE_TOOBIG instead).
Db OpenDb(const std::filesystem::path& file, int flags, int& rc) {
  sqlite3* raw = nullptr;
  rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  Db db(raw);
  if (rc != SQLITE_OK) return db;
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_limit(db.get(), SQLITE_LIMIT_LENGTH, kMaxSettingBytes);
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
  if (rc != SQLITE_OK) return CannotOpen(file, db.get(), rc);
  // Reading the header here also turns "not a database" into an error.
  auto check = PragmaText(db.get(), "PRAGMA quick_check", rc);
  if (!check && sqlite3_extended_errcode(db.get()) == SQLITE_READONLY_ROLLBACK) {
    db.reset();
    if ((rc = RollBackHotJournal(file)) != SQLITE_OK) return CannotOpen(file, nullptr, rc);
    db = OpenDb(file, SQLITE_OPEN_READONLY, rc);
    if (rc != SQLITE_OK) return CannotOpen(file, db.get(), rc);
    check = PragmaText(db.get(), "PRAGMA quick_check", rc);
  }
  if (!check) return CannotOpen(file, db.get(), rc);
  if (*check != "ok") return OpenError{"integrity check failed: " + *check, true};
  return CheckSchema(db.get(), false);
}

// SQLite opens a file read-only without a word when the system forbids writing it (the
// player's choice, or a read-only file system: left alone) or when a header field says
// so (damage). The system tells the two apart: asked to open the file for writing, it
// refuses only in the first case.
OpenError ReadOnlyReason(const std::filesystem::path& file) {
  const int fd = open(file.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) {
    close(fd);
    return {"its header lets it open read-only", true};
  }
  if (errno == EROFS) return {"it is on a read-only file system", false};
  return {"it is write-protected (" + std::string(std::strerror(errno)) + ")", false};
}

// A row larger than a setting may be is damage of its key. Reading its value is refused
// (SQLITE_TOOBIG) without loading it, but any statement that finds a row by its key
// compares keys with it, and that loads the whole row: a WITHOUT ROWID table keeps the
// value in its key's cell. So such rows are dropped at open: the other rows are read
// by a scan that steps past the big ones, and the table is emptied (which frees a big
// row's pages without reading them) and filled with them again, in one transaction.
int DropOversizedRows(sqlite3* db, const std::filesystem::path& file) {
  int rc = SQLITE_OK;
  // Text is measured by loading it, which the length limit refuses; a blob's length is
  // in its row's header.
  Statement probe = Prepare(db, "SELECT count(*) FROM settings WHERE length(key) > ?1 OR length(value) > ?1", rc);
  if (rc != SQLITE_OK) return rc;
  sqlite3_bind_int(probe.get(), 1, kMaxSettingBytes);
  rc = sqlite3_step(probe.get());
  if (rc == SQLITE_ROW && sqlite3_column_int(probe.get(), 0) == 0) return SQLITE_OK;
  if (rc != SQLITE_ROW && rc != SQLITE_TOOBIG) return rc;
  probe.reset();

  struct Row {
    sqlite3_value* key;
    sqlite3_value* kind;
    sqlite3_value* value;
  };
  std::vector<Row> kept;
  std::vector<std::string> dropped;
  const auto release = [&kept] {
    for (Row& r : kept) {
      sqlite3_value_free(r.key);
      sqlite3_value_free(r.kind);
      sqlite3_value_free(r.value);
    }
  };
  Statement scan = Prepare(db, "SELECT key, kind, value FROM settings LIMIT -1 OFFSET ?1", rc);
  if (rc != SQLITE_OK) return rc;
  Statement keyAt = Prepare(db, "SELECT key FROM settings LIMIT 1 OFFSET ?1", rc);
  if (rc != SQLITE_OK) return rc;
  for (int offset = 0;;) {
    sqlite3_reset(scan.get());
    sqlite3_bind_int(scan.get(), 1, offset);
    while ((rc = sqlite3_step(scan.get())) == SQLITE_ROW) {
      ++offset;
      if (sqlite3_column_bytes(scan.get(), 0) > kMaxSettingBytes ||
          sqlite3_column_bytes(scan.get(), 2) > kMaxSettingBytes) {
        dropped.push_back(ColumnText(scan.get(), 0).substr(0, 64));
        continue;
      }
      kept.push_back({sqlite3_value_dup(sqlite3_column_value(scan.get(), 0)),
                      sqlite3_value_dup(sqlite3_column_value(scan.get(), 1)),
                      sqlite3_value_dup(sqlite3_column_value(scan.get(), 2))});
    }
    if (rc != SQLITE_TOOBIG) break;
    sqlite3_reset(keyAt.get());
    sqlite3_bind_int(keyAt.get(), 1, offset++);
    dropped.push_back(sqlite3_step(keyAt.get()) == SQLITE_ROW ? ColumnText(keyAt.get(), 0).substr(0, 64)
                                                                : "(a key too long to read)");
  }
  scan.reset();
  keyAt.reset();
  if (rc != SQLITE_DONE) {
    release();
    return rc;
  }

  // secure_delete=FAST: the freed pages are not zeroed one by one, which would write
  // the whole of a big row again.
  rc = sqlite3_exec(db, "PRAGMA secure_delete=FAST; BEGIN; DELETE FROM settings;", nullptr, nullptr, nullptr);
  Statement insert = Prepare(db, "INSERT INTO settings(key, kind, value) VALUES (?1, ?2, ?3)", rc);
  for (const Row& r : kept) {
    if (rc != SQLITE_OK) break;
    sqlite3_bind_value(insert.get(), 1, r.key);
    sqlite3_bind_value(insert.get(), 2, r.kind);
    sqlite3_bind_value(insert.get(), 3, r.value);
    rc = sqlite3_step(insert.get()) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
    sqlite3_reset(insert.get());
  }
  insert.reset();
  release();
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
    return rc;
  }
  for (const std::string& key : dropped)
    log::Warning("Setting \"{}\" in {} was larger than the {} bytes a setting may hold; dropped it", key,
                 file.string(), kMaxSettingBytes);
  return SQLITE_OK;
}

Attempt TryOpen(const std::filesystem::path& file, bool exists) {
  if (exists) {
    if (auto bad = CheckExisting(file)) return {nullptr, *bad};
  }
  int rc = SQLITE_OK;
  Db db = OpenDb(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, rc);
  if (rc != SQLITE_OK) return {nullptr, CannotOpen(file, db.get(), rc)};
  if (auto bad = CheckSchema(db.get(), true)) return {nullptr, *bad};
  if (sqlite3_db_readonly(db.get(), "main") == 1) return {nullptr, ReadOnlyReason(file)};
  rc = sqlite3_exec(db.get(), kSetupSql, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = DropOversizedRows(db.get(), file);
  if (rc != SQLITE_OK) return {nullptr, CannotOpen(file, db.get(), rc)};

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

// What `p` is when it exists and is not a regular file: SQLite would open it as if it
// were one, and a FIFO blocks that open for ever. `link` also counts a symbolic link,
// which SQLite refuses as a companion.
std::optional<std::string> OddKind(const std::filesystem::path& p, bool link = false) {
  std::error_code ec;
  switch ((link ? std::filesystem::symlink_status(p, ec) : std::filesystem::status(p, ec)).type()) {
    case std::filesystem::file_type::directory: return "a directory";
    case std::filesystem::file_type::fifo: return "a FIFO";
    case std::filesystem::file_type::socket: return "a socket";
    case std::filesystem::file_type::character: return "a character device";
    case std::filesystem::file_type::block: return "a block device";
    case std::filesystem::file_type::symlink: return "a symbolic link";
    case std::filesystem::file_type::unknown: return "not a regular file";
    default: return std::nullopt;  // regular, absent, or unreadable (SQLite says why)
  }
}

// A companion that is not a regular file holds nothing SQLite could use: it goes
// aside on its own, and the save itself is opened as it is.
void MoveAsideOddCompanions(const std::filesystem::path& file) {
  for (const char* suffix : kCompanions) {
    const std::filesystem::path companion = WithSuffix(file, suffix);
    const auto kind = OddKind(companion, true);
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
