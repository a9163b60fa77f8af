#include "engine/platform/RegularFile.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "support/TempDir.h"

namespace engine {
namespace {

// Runs `open` in a child process that is killed if it has not returned within seconds,
// and hands back the error it reported: an open that would block fails the test
// instead of hanging it.
std::string ErrorInTime(const std::function<std::string()>& open) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    alarm(10);
    const std::string error = open();
    [[maybe_unused]] const ssize_t n = write(pipeFds[1], error.data(), error.size());
    _exit(0);
  }
  close(pipeFds[1]);
  std::string error;
  char buffer[256];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) error.append(buffer, static_cast<size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) return "the open blocked";
  return error;
}

// A FIFO would block an open until its other end opens, and a device such as /dev/zero
// never ends: neither is opened, for reading or writing, and the error says what it is.
TEST(RegularFile, WhatIsNotARegularFileIsRefusedWithoutBlocking) {
  test::TempDir dir;
  const auto fifo = dir / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const auto socketPath = dir / "socket";
  const int s = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
  ASSERT_EQ(bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  const struct {
    std::filesystem::path path;
    const char* error;
  } cases[] = {
      {fifo, "it is a FIFO, not a regular file"},
      {dir.path(), "it is a directory, not a regular file"},
      {"/dev/zero", "it is a character device, not a regular file"},
      {socketPath, "it is a socket, not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    EXPECT_EQ(ErrorInTime([&] {
                std::string text, error;
                return ReadRegularFile(c.path, text, error) ? "read" : error;
              }),
              c.error);
    for (const WriteMode mode : {WriteMode::Append, WriteMode::Replace}) {
      EXPECT_EQ(ErrorInTime([&] {
                  std::string error;
                  std::FILE* f = OpenRegularFileForWriting(c.path, mode, error);
                  if (f) std::fclose(f);
                  return f ? "opened" : error;
                }),
                c.error);
    }
  }
  close(s);
  EXPECT_TRUE(std::filesystem::is_fifo(fifo)) << "left as it was";
}

TEST(RegularFile, ReadsWholeUpToTheLimitAndWritesOnlyOnceItKnowsTheFile) {
  test::TempDir dir;
  const auto file = dir / "a.txt";
  test::WriteBytes(file, "twelve bytes");
  std::string text, error;
  EXPECT_TRUE(ReadRegularFile(file, text, error, 12));
  EXPECT_EQ(text, "twelve bytes");
  EXPECT_FALSE(ReadRegularFile(file, text, error, 11));
  EXPECT_EQ(error, "it holds 12 bytes, more than the 11 it may");
  EXPECT_TRUE(text.empty());
  EXPECT_FALSE(ReadRegularFile(dir / "missing", text, error));
  EXPECT_EQ(error, "No such file or directory");

  std::FILE* append = OpenRegularFileForWriting(file, WriteMode::Append, error);
  ASSERT_NE(append, nullptr) << error;
  std::fputs("!", append);
  std::fclose(append);
  EXPECT_EQ(test::ReadBytes(file), "twelve bytes!");
  std::FILE* replace = OpenRegularFileForWriting(file, WriteMode::Replace, error);
  ASSERT_NE(replace, nullptr) << error;
  std::fputs("new", replace);
  std::fclose(replace);
  EXPECT_EQ(test::ReadBytes(file), "new");
}

}  // namespace
}  // namespace engine
