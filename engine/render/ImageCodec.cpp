/*
 * Holds the one installed codec and wraps file reading and writing around it. Loading reads the
 * whole file first, then hands the bytes to the codec. Saving encodes in memory before it opens
 * the file, so a failed encode leaves an existing picture untouched.
 */
#include "engine/render/ImageCodec.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/base/RunWide.h"
#include "engine/platform/RegularFile.h"

namespace engine {
namespace {
std::unique_ptr<ImageCodec>& Installed() {
  static std::unique_ptr<ImageCodec> codec;
  // The static initialiser enrols the callback once, on the first call. The callback comes back
  // through this function, so it must not run before the initialisation has finished.
  [[maybe_unused]] static const bool enrolled = EnrolReset([] { InstallImageCodec(nullptr); });
  return codec;
}
constexpr const char* kNoCodec = "this build has no image codec installed";
}  // namespace

// Replacing or removing the codec destroys the previous one, so a pointer from InstalledImageCodec
// must not be kept across this call.
void InstallImageCodec(std::unique_ptr<ImageCodec> codec) { Installed() = std::move(codec); }
ImageCodec* InstalledImageCodec() { return Installed().get(); }

bool LoadImageFile(const std::string& path, Image& out, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!ReadRegularFile(path, bytes, error)) {
    error = "cannot read the image: " + error;
    return false;
  }
  ImageCodec* codec = InstalledImageCodec();
  if (!codec) {
    error = kNoCodec;
    return false;
  }
  return codec->Decode(bytes, out, error);
}

bool SavePng(const Image& image, const std::string& path, std::string& error) {
  if (image.width <= 0 || image.height <= 0) {
    error = path + ": nothing to save (empty image)";
    return false;
  }
  ImageCodec* codec = InstalledImageCodec();
  std::vector<uint8_t> png;
  std::string why;
  // From here a non-empty why means failure, so an encoder that fails without a message is given
  // one; otherwise its empty output would be written as a picture.
  if (!codec) why = kNoCodec;
  else if (!codec->EncodePng(image, png, why) && why.empty()) why = "cannot encode the PNG";
  if (!why.empty()) {
    error = path + ": " + why;
    return false;
  }
  std::FILE* file = OpenRegularFileForWriting(path, WriteMode::Replace, why);
  if (!file) {
    error = path + ": cannot write the PNG: " + why;
    return false;
  }
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  // Copied at once, because the flush and close that follow may overwrite errno. The close runs
  // even after a failed write, so the handle is released.
  const int writeErrno = errno;
  const bool flushed = written && std::fflush(file) == 0;
  const int flushErrno = errno;
  const bool closed = std::fclose(file) == 0;
  if (written && flushed && closed) return true;
  error = path + ": cannot write the PNG: " + std::strerror(!written ? writeErrno : !flushed ? flushErrno : errno);
  // Never leave a truncated picture behind; a device or pipe is not ours to remove.
  std::error_code ignored;
  if (std::filesystem::is_regular_file(path, ignored)) std::filesystem::remove(path, ignored);
  return false;
}

}  // namespace engine
