// soundgen: renders sound descriptions (JSON) into 16-bit mono 44.1 kHz WAV files.
//   soundgen <description.json>... <output-dir>
// Each description Name.json becomes <output-dir>/Name.wav. Exits non-zero, naming
// the file and field, on the first bad description.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "engine/audio/SoundSynth.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
  std::cerr << "usage: soundgen <description.json>... <output-dir>\n";
  return 2;
}

// Turns one description into one WAV. It reports its own errors and returns false, so main only
// has to stop.
bool Convert(const fs::path& input, const fs::path& outDir) {
  std::ifstream in(input, std::ios::binary);
  if (!in) {
    std::cerr << "soundgen: " << input.string() << ": cannot read\n";
    return false;
  }
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  try {
    const engine::RenderedSound sound = engine::RenderSound(engine::ParseSoundDescription(text, input.string()));
    // Clipping is only a warning; the file is still written and counts as a success.
    if (sound.clipped > 0)
      std::cerr << "soundgen: " << input.string() << ": warning: " << sound.clipped
                << " samples clipped; lower a volume\n";
    const auto wav = engine::EncodeWav(sound.samples, engine::kSynthSampleRate);
    // Only the stem is kept, so sounds/Jump.json becomes Jump.wav directly in outDir, and inputs
    // with equal stems share one output.
    const fs::path output = outDir / (input.stem().string() + ".wav");
    const fs::path partial = output.string() + ".part";  // never leave a half-written clip
    {
      std::ofstream out(partial, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
      if (!out) {
        std::cerr << "soundgen: " << partial.string() << ": cannot write\n";
        return false;
      }
    }
    // Comes after the inner block so the stream is closed first. This overload throws on failure,
    // which the handler below turns into a message.
    fs::rename(partial, output);
  } catch (const std::exception& e) {
    std::cerr << "soundgen: " << e.what() << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const fs::path outDir = argv[argc - 1];
  std::error_code ec;
  // The error_code overload reports failure without throwing, as main has no handler.
  fs::create_directories(outDir, ec);
  if (ec) {
    std::cerr << "soundgen: " << outDir.string() << ": " << ec.message() << "\n";
    return 1;
  }
  // Stops at the first failure; WAVs finished before it stay in place.
  for (int i = 1; i < argc - 1; ++i)
    if (!Convert(argv[i], outDir)) return 1;
  return 0;
}
