// Writing PNG files around the installed codec: every failure names the file, and a
// picture that could not be completed is not left behind.
#include "engine/render/ImageCodec.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A device or a FIFO is not written at all (a FIFO would block the open until someone
// reads it) and stays as it was: a failure removes files, never devices.
TEST_F(SavePngTest, WhatIsNotARegularFileIsRefusedNamingItAndStays) {
  const std::string fifo = (dir / "shot.png").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  alarm(10);  // an open that blocks ends the test instead of hanging it
  EXPECT_FALSE(SavePng(Noise(), fifo, error));
  alarm(0);
  EXPECT_EQ(error, fifo + ": cannot write the PNG: it is a FIFO, not a regular file");
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  if (!std::filesystem::is_character_file("/dev/full")) return;
  EXPECT_FALSE(SavePng(Noise(), "/dev/full", error));
  EXPECT_EQ(error, "/dev/full: cannot write the PNG: it is a character device, not a regular file");
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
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

namespace {

// The installed codec reads PNG, the one format the game ships, and refuses a header
// that asks for more than kMaxImageSide a side before it allocates anything.
TEST(ImageDecode, ReadsPngOnlyAndNoLargerThanTheLimit) {
  ImageCodec* codec = InstalledImageCodec();
  ASSERT_NE(codec, nullptr);
  std::vector<uint8_t> png;
  std::string error;
  ASSERT_TRUE(codec->EncodePng(Noise(), png, error)) << error;
  Image image;
  EXPECT_TRUE(codec->Decode(png, image, error)) << error;
  EXPECT_EQ(image.width, 64);

  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* error;
  } cases[] = {
      {"svg", std::vector<uint8_t>{'<', 's', 'v', 'g', '>', '<', '/', 's', 'v', 'g', '>'}, "not a PNG file"},
      {"bmp", std::vector<uint8_t>(64, 'B'), "not a PNG file"},
      {"cut short", std::vector<uint8_t>(png.begin(), png.begin() + 20), "not a PNG file"},
      {"too wide", [&] {
         auto wide = png;
         wide[16] = 0, wide[17] = 0, wide[18] = 0x20, wide[19] = 0x01;  // 8193
         return wide;
       }(),
       "the image is larger than 8192 pixels a side"},
      // A chunk longer than the file: SDL_image would have libpng inflate that much of
      // nothing for minutes.
      {"chunk past the end", [&] {
         auto cut = png;
         cut[33] = 0x2d, cut[34] = 0, cut[35] = 0, cut[36] = 0;  // the first chunk after the header
         return cut;
       }(),
       "the PNG is cut short or damaged"},
  };
  for (const auto& c : cases) {
    Image none;
    EXPECT_FALSE(codec->Decode(c.bytes, none, error)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
}

}  // namespace
