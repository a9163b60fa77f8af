/*
 * Starts the game as a child process and collects what it leaves in one temporary directory. Play
 * writes its script there and builds the command line, while Run passes its arguments on as they
 * are. Both go through Launch, which puts the launcher in front, waits for the process to end and
 * reads its log back. Points and OpenSave then read the files under that directory, so they belong
 * between runs.
 */
#include "tests/e2e/GameSession.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/storage/DataDir.h"
#include "engine/storage/sqlite/SqliteSettingsStore.h"

// POSIX leaves this declaration to the program; no header is sure to provide it.
extern char** environ;

namespace {

// A file that cannot be opened reads as an empty string, so a log or analytics file never created
// gives no text instead of an error.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs `args` with stdout and stderr into `log` and the locale variables replaced by
// LANG=`language`; the exit code, or -1 when it did not exit.
int Spawn(const std::vector<std::string>& args, const std::string& log, const std::string& language) {
  // The pointers borrow from `args`, which has to outlive the spawn; the list ends with a null, as
  // posix_spawn expects.
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> variables = {"LANG=" + language};
  for (char** e = environ; *e; ++e) {
    const std::string_view v(*e);
    // LC_ALL and LC_MESSAGES take precedence over LANG, so an inherited one would hide `language`.
    const bool locale = v.starts_with("LANG=") || v.starts_with("LANGUAGE=") || v.starts_with("LC_ALL=") ||
                        v.starts_with("LC_MESSAGES=");
    if (!locale) variables.emplace_back(v);
  }
  std::vector<char*> envp;
  for (std::string& v : variables) envp.push_back(v.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Has to follow the open: stderr then shares stdout's log and file offset, and neither
  // overwrites the other.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  // Does not search PATH, so the first argument must be a path, such as /bin/sh.
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  // A process ended by a signal gives -1 too.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace

void PrintTo(const SessionPoint& p, std::ostream* os) {
  *os << p.key;
  if (p.value) *os << "=" << *p.value;
}

GameSession::GameSession() {
  // mkdtemp replaces the six X's in place.
  std::string pattern = (std::filesystem::temp_directory_path() / "cc-session-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
  dir_ = pattern;
}

GameSession::~GameSession() {
  std::error_code ignored;
  // After a failure the scripts, logs and save stay for inspection. The error code keeps the
  // destructor from throwing.
  if (!::testing::Test::HasFailure()) std::filesystem::remove_all(dir_, ignored);
}

SessionRun GameSession::Play(const std::string& script, const std::vector<std::string>& extraArgs, int maxFrames) {
  const std::string n = std::to_string(++runs_);
  const std::string scriptFile = dir_ + "/run" + n + ".script";
  // The temporary stream closes at the end of this statement, so the script is on disk before the
  // game starts.
  std::ofstream(scriptFile, std::ios::binary) << script;
  std::vector<std::string> args = {"--headless", "--seed",          "1",
                                   "--frames",   std::to_string(maxFrames),
                                   "--data-dir", dir_,
                                   "--analytics-out", dir_ + "/analytics.jsonl",
                                   "--script",   scriptFile};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  return Launch(args, dir_ + "/run" + n + ".log");
}

SessionRun GameSession::Run(const std::vector<std::string>& args) {
  // Shares its counter with Play: a Play and then a Run write run1.log and run2.log.
  return Launch(args, dir_ + "/run" + std::to_string(++runs_) + ".log");
}

SessionRun GameSession::Launch(const std::vector<std::string>& args, const std::string& log) const {
  std::vector<std::string> all = launcher;
  all.push_back(CC_GAME_EXE);
  all.insert(all.end(), args.begin(), args.end());
  SessionRun run;
  run.exitCode = Spawn(all, log, systemLanguage);
  run.output = ReadAll(log);
  return run;
}

std::vector<SessionPoint> GameSession::Points() const {
  std::vector<SessionPoint> points;
  std::istringstream lines(ReadAll(dir_ + "/analytics.jsonl"));
  for (std::string line; std::getline(lines, line);) {
    // A malformed line throws, which fails the test.
    const nlohmann::json j = nlohmann::json::parse(line);
    SessionPoint p{j.at("key").get<std::string>(), std::nullopt};
    if (j.contains("value")) p.value = j["value"].get<std::string>();
    points.push_back(std::move(p));
  }
  return points;
}

std::vector<std::string> GameSession::PointKeys(size_t from) const {
  std::vector<std::string> keys;
  const std::vector<SessionPoint> points = Points();
  // A `from` past the last point gives an empty list.
  for (size_t i = from; i < points.size(); ++i) keys.push_back(points[i].key);
  return keys;
}

std::unique_ptr<engine::SettingsStore> GameSession::OpenSave() const {
  return engine::OpenSqliteSettings(std::filesystem::path(dir_) / engine::kSettingsFileName);
}
