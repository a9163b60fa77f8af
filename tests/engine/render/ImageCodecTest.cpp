// Writing PNG files around the installed codec: every failure names the file, and a
// picture that could not be completed is not left behind.
#include "engine/render/ImageCodec.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "support/TempDir.h"

using namespace engine;

namespace {

// 64 x 64 pixels of noise: a PNG of several kilobytes.
Image Noise() {
  Image image{64, 64, std::vector<uint32_t>(64 * 64)};
  uint32_t x = 12345;
  for (uint32_t& p : image.pixels) p = x = x * 1664525u + 1013904223u;
  return image;
}

// Files this process writes stop at `bytes`; writes past it fail instead of killing it.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit lowered = saved_;
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = SIG_DFL;
};

class SavePngTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  std::string error;
};

TEST_F(SavePngTest, WrittenPictureReadsBack) {
  const std::string file = (dir / "shot.png").string();
  const Image image = Noise();
  ASSERT_TRUE(SavePng(image, file, error)) << error;
  Image back;
  ASSERT_TRUE(LoadImageFile(file, back, error)) << error;
  EXPECT_EQ(back.width, 64);
  EXPECT_EQ(back.pixels, image.pixels);
}

TEST_F(SavePngTest, AFullDeviceFailsNamingItAndTheDeviceStays) {
  if (!std::filesystem::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full";
  EXPECT_FALSE(SavePng(Noise(), "/dev/full", error));
  EXPECT_EQ(error.rfind("/dev/full: cannot write the PNG: ", 0), 0u) << error;
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));  // failure removes files, never devices
}

TEST_F(SavePngTest, APictureCutShortIsRemoved) {
  const std::string file = (dir / "cut.png").string();
  {
    FileSizeLimit limit(100);
    EXPECT_FALSE(SavePng(Noise(), file, error));
  }
  EXPECT_EQ(error.rfind(file + ": cannot write the PNG: ", 0), 0u) << error;
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(SavePngTest, WithoutACodecOrPixelsTheFileIsNotTouched) {
  const std::string file = (dir / "kept.png").string();
  ASSERT_TRUE(SavePng(Noise(), file, error)) << error;
  const auto size = std::filesystem::file_size(file);

  EXPECT_FALSE(SavePng(Image{}, file, error));
  EXPECT_EQ(error, file + ": nothing to save (empty image)");
  InstallImageCodec(nullptr);  // the run-wide reset puts the desktop's back
  EXPECT_FALSE(SavePng(Noise(), file, error));
  EXPECT_EQ(error, file + ": this build has no image codec installed");
  EXPECT_EQ(std::filesystem::file_size(file), size);
  Image image;
  EXPECT_FALSE(LoadImageFile(file, image, error));
  EXPECT_EQ(error, "this build has no image codec installed");
}

}  // namespace
