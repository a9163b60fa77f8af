#pragma once
// The sound synthesiser behind tools/soundgen: a JSON description of layered tones
// and noise becomes 16-bit mono PCM. Description (times in seconds, frequencies in Hz,
// volumes 0..1):
//
//   { "duration": 0.3, "volume": 0.8, "loop": false,
//     "layers": [ { "wave": "sine", "freq": 880, "freqEnd": 440, "sweep": "exp",
//                   "start": 0, "length": 0.2, "volume": 0.5,
//                   "envelope": { "attack": 0.005, "decay": 0.1, "sustain": 0.3, "release": 0.05 } } ] }
//
// wave: sine, square (with "duty"), triangle, saw, noise (white, shaped by "lowpass"
// and "lowpassEnd"). A layer may instead play a sequence: "notes": ["C4", "E4+G4", "-"]
// (note names, chords joined by '+', '-' a rest), one every "noteLength" seconds, each
// held for noteLength * "gate" and enveloped afresh. "detune" shifts a layer by cents. With "loop" the tails that run
// past the end wrap round to the start, so the sound repeats without a seam.
//
// A long piece names its phrases once: "phrases": { "verse": ["C4", "E4", "-", "G4"] };
// a note list (or another phrase) plays one with "@verse", or several times over with
// "@verse*4", in place of a note.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SoundEnvelope {
  double attack = 0.005;
  double decay = 0.05;
  double sustain = 1;  // level held after the decay
  double release = 0.02;
};

struct SoundLayer {
  enum class Wave { Sine, Square, Triangle, Saw, Noise };
  Wave wave = Wave::Sine;
  double freq = 440;
  double freqEnd = 440;
  bool expSweep = true;
  double duty = 0.5;
  double lowpass = 0;     // Hz; 0 leaves noise white
  double lowpassEnd = 0;
  double start = 0;
  double length = 0.1;    // held time of a single tone
  double volume = 1;
  double detune = 0;      // cents, on every frequency of the layer (a second, detuned pad)
  SoundEnvelope envelope;
  // A sequence: one entry per step, each a chord of frequencies (empty: a rest).
  std::vector<std::vector<double>> notes;
  double noteLength = 0.25;
  double gate = 1;
};

struct SoundDescription {
  double duration = 0.1;
  double volume = 1;
  bool loop = false;
  std::vector<SoundLayer> layers;
};

struct RenderedSound {
  std::vector<int16_t> samples;
  int clipped = 0;  // samples that hit full scale
};

constexpr int kSynthSampleRate = 44100;
constexpr double kMaxDuration = 180;  // seconds: three minutes of mono samples are 16 MB

// Throws std::runtime_error naming `source` and the faulty field.
SoundDescription ParseSoundDescription(std::string_view json, const std::string& source);
RenderedSound RenderSound(const SoundDescription& description);

// The same rendering a few tones at a time, so a long piece can be spread over frames
// (a device that makes its sounds itself); the samples are RenderSound's exactly.
class SoundRendering {
 public:
  explicit SoundRendering(SoundDescription description);
  // Adds up to `tones` more tones (a note of a chord, a rest counts as one), or clears
  // a slice of the mix before the first; true once every tone is in.
  bool Advance(int tones);
  bool done() const { return mix_.size() == length_ && layer_ >= d_.layers.size(); }
  // Once every tone is in, writes up to `samples` more of them out as 16-bit samples (a
  // minute of music is over a million); true once all are written.
  bool Convert(size_t samples);
  // Renders and writes out what is left and gives the samples.
  RenderedSound Finish();

 private:
  void StartLayer();

  static constexpr size_t kClearedACall = 65536;

  SoundDescription d_;
  size_t length_;  // in samples
  // Single precision: a float keeps 24 bits, far more than the 16 written out, and a
  // minute of music made on a phone needs half the memory.
  std::vector<float> mix_;
  RenderedSound out_;
  size_t layer_ = 0, step_ = 0, chord_ = 0;
  uint32_t seed_ = 0x9E3779B9u;  // each layer's noise starts from the next seed
  uint32_t noise_ = 0;
};
// Frequency of a note name ("A4" = 440, "C#5", "Bb3"); throws std::invalid_argument.
double NoteFrequency(std::string_view name);
// A complete 16-bit mono PCM WAV file.
std::vector<uint8_t> EncodeWav(std::span<const int16_t> samples, int sampleRate);

}  // namespace engine
