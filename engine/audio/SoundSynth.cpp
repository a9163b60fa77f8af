/*
 * Turns the JSON text of a sound into 16-bit mono samples, and packs such samples as a WAV file.
 * Parsing comes first: Reader checks the fields and ExpandNotes flattens phrases into steps of
 * frequencies. SoundRendering then walks layers, steps and chord notes with a saved cursor while
 * AddTone adds each tone into a float mix; only when all tones are in does Convert scale, clip and
 * round it. The cursor and noise state kept between calls make the result independent of how the
 * work is sliced.
 */
#include "engine/audio/SoundSynth.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <map>
#include <numbers>
#include <stdexcept>

#include <fmt/format.h>

namespace engine {
namespace {

using nlohmann::json;

// Reads one JSON object's fields with type and range checks, putting `where` in front of its
// errors. It keeps a reference to the object, so the document must outlive it.
class Reader {
 public:
  Reader(const json& object, std::string where) : object_(object), where_(std::move(where)) {
    if (!object_.is_object()) Fail("expected an object");
  }

  [[noreturn]] void Fail(const std::string& message) const { throw std::runtime_error(where_ + ": " + message); }

  void OnlyKeys(std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, value] : object_.items())
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) Fail(fmt::format("unknown field \"{}\"", key));
  }

  bool Has(const char* key) const { return object_.contains(key); }

  double Number(const char* key, double fallback, double min, double max) const {
    if (!object_.contains(key)) return fallback;
    const json& v = object_.at(key);
    if (!v.is_number()) Fail(fmt::format("\"{}\" must be a number", key));
    const double d = v.get<double>();
    // Written as a negated test so that NaN, which compares false, is rejected too.
    if (!(d >= min && d <= max)) Fail(fmt::format("\"{}\" is {}, outside {}..{}", key, d, min, max));
    return d;
  }

  bool Bool(const char* key, bool fallback) const {
    if (!object_.contains(key)) return fallback;
    if (!object_.at(key).is_boolean()) Fail(fmt::format("\"{}\" must be true or false", key));
    return object_.at(key).get<bool>();
  }

  std::string Text(const char* key, const char* fallback) const {
    if (!object_.contains(key)) return fallback;
    if (!object_.at(key).is_string()) Fail(fmt::format("\"{}\" must be a string", key));
    return object_.at(key).get<std::string>();
  }

  const json& at(const char* key) const { return object_.at(key); }
  const std::string& where() const { return where_; }

 private:
  const json& object_;
  std::string where_;
};

constexpr double kNyquist = kSynthSampleRate / 2.0;

SoundLayer::Wave ParseWave(const Reader& r) {
  const std::string name = r.Text("wave", "sine");
  if (name == "sine") return SoundLayer::Wave::Sine;
  if (name == "square") return SoundLayer::Wave::Square;
  if (name == "triangle") return SoundLayer::Wave::Triangle;
  if (name == "saw") return SoundLayer::Wave::Saw;
  if (name == "noise") return SoundLayer::Wave::Noise;
  r.Fail(fmt::format("unknown wave \"{}\" (sine, square, triangle, saw or noise)", name));
}

// Splits the text at each '+': "E4+G4" gives "E4" from 0 to 2, then "G4" from 3 to 5. A rest gives
// an empty chord.
std::vector<double> ParseChord(const Reader& r, const json& entry, const std::string& field, size_t index) {
  if (!entry.is_string()) r.Fail(fmt::format("{}[{}] must be a note name", field, index));
  const std::string text = entry.get<std::string>();
  std::vector<double> chord;
  if (text == "-") return chord;
  size_t from = 0;
  // With <=, the empty name after a trailing '+' or in an empty string still reaches
  // NoteFrequency, which throws; with < "C4+" would pass as C4.
  while (from <= text.size()) {
    const size_t plus = std::min(text.find('+', from), text.size());
    try {
      chord.push_back(NoteFrequency(std::string_view(text).substr(from, plus - from)));
    } catch (const std::invalid_argument&) {
      r.Fail(fmt::format("{}[{}]: \"{}\" is not a note name like C4, F#3 or Bb5", field, index, text));
    }
    from = plus + 1;
  }
  return chord;
}

// A piece's named phrases: a note list may name one ("@verse") or repeat it ("@verse*4")
// in place of a note; phrases may name other phrases.
using Phrases = std::map<std::string, json, std::less<>>;

constexpr int kPhraseDepth = 8;  // phrases inside phrases this deep at most (no cycles)
// More steps than a layer of the longest piece can hold at the shortest note: a repeat
// count of a damaged file fails here instead of filling the memory.
constexpr size_t kMaxSteps = 200000;

// Appends the steps of a note list to `out`, calling itself for each phrase named, so the renderer
// sees only a flat list. With four plain notes in "verse", "@verse*4" appends 16 steps.
void ExpandNotes(const Reader& r, const Phrases& phrases, const json& notes, const std::string& field, int depth,
                 std::vector<std::vector<double>>& out) {
  if (!notes.is_array() || notes.empty()) r.Fail(fmt::format("\"{}\" must be a non-empty list of note names", field));
  for (size_t i = 0; i < notes.size(); ++i) {
    const json& entry = notes[i];
    if (!entry.is_string() || entry.get_ref<const std::string&>().rfind('@', 0) != 0) {
      out.push_back(ParseChord(r, entry, field, i));
      continue;
    }
    const std::string& text = entry.get_ref<const std::string&>();
    const size_t star = text.find('*');
    const std::string name = text.substr(1, star == std::string::npos ? std::string::npos : star - 1);
    int times = 1;
    if (star != std::string::npos) {
      const std::string count = text.substr(star + 1);
      // The digit checks come before stoi and keep it from throwing: three digits give at most
      // 999. A count of 0 is then refused.
      if (count.empty() || count.size() > 3 || count.find_first_not_of("0123456789") != std::string::npos ||
          (times = std::stoi(count)) < 1)
        r.Fail(fmt::format("{}[{}]: \"{}\" must repeat a phrase a whole number of times, like \"@verse*2\"", field, i, text));
    }
    const auto phrase = phrases.find(name);
    if (phrase == phrases.end()) r.Fail(fmt::format("{}[{}]: no phrase named \"{}\"", field, i, name));
    if (depth >= kPhraseDepth)
      r.Fail(fmt::format("{}[{}]: phrases nest deeper than {} (does \"{}\" name itself?)", field, i, kPhraseDepth, name));
    for (int k = 0; k < times; ++k) {
      ExpandNotes(r, phrases, phrase->second, "phrase \"" + name + "\"", depth + 1, out);
      // Checked after each repeat and at each depth, so 999 repeats of a phrase that itself
      // repeats 999 times stop soon after the limit, not once the whole product is stored.
      if (out.size() > kMaxSteps) r.Fail(fmt::format("{}[{}]: \"{}\" makes more than {} notes", field, i, text, kMaxSteps));
    }
  }
}

SoundLayer ParseLayer(const json& object, const std::string& where, const Phrases& phrases) {
  const Reader r(object, where);
  r.OnlyKeys({"wave", "freq", "freqEnd", "sweep", "duty", "lowpass", "lowpassEnd", "start", "length", "volume",
              "detune", "envelope", "notes", "noteLength", "gate"});
  SoundLayer layer;
  layer.wave = ParseWave(r);
  layer.freq = r.Number("freq", 440, 1, kNyquist);
  // An absent end value falls back to the start value, which gives a steady tone. The minimum of 1
  // Hz keeps the ratio in Sweep finite.
  layer.freqEnd = r.Number("freqEnd", layer.freq, 1, kNyquist);
  const std::string sweep = r.Text("sweep", "exp");
  if (sweep != "exp" && sweep != "linear") r.Fail("\"sweep\" must be \"exp\" or \"linear\"");
  layer.expSweep = sweep == "exp";
  layer.duty = r.Number("duty", 0.5, 0.01, 0.99);
  layer.lowpass = r.Number("lowpass", 0, 0, kNyquist);
  layer.lowpassEnd = r.Number("lowpassEnd", layer.lowpass, 0, kNyquist);
  layer.start = r.Number("start", 0, 0, 600);
  layer.length = r.Number("length", 0.1, 0, 600);
  layer.volume = r.Number("volume", 1, 0, 1);
  layer.detune = r.Number("detune", 0, -1200, 1200);
  if (r.Has("envelope")) {
    const Reader e(r.at("envelope"), where + ": envelope");
    e.OnlyKeys({"attack", "decay", "sustain", "release"});
    layer.envelope.attack = e.Number("attack", layer.envelope.attack, 0, 600);
    layer.envelope.decay = e.Number("decay", layer.envelope.decay, 0, 600);
    layer.envelope.sustain = e.Number("sustain", layer.envelope.sustain, 0, 1);
    layer.envelope.release = e.Number("release", layer.envelope.release, 0, 600);
  }
  if (r.Has("notes")) {
    ExpandNotes(r, phrases, r.at("notes"), "notes", 0, layer.notes);
    layer.noteLength = r.Number("noteLength", 0.25, 0.001, 600);
    layer.gate = r.Number("gate", 1, 0, 1);
  } else if (r.Has("noteLength") || r.Has("gate")) {
    r.Fail("\"noteLength\" and \"gate\" need \"notes\"");
  }
  return layer;
}

// Envelope gain at `t` seconds into a tone held for `hold`. The release fades from the level
// reached when the hold ended, not from sustain, so a short note does not jump. With attack 0.1,
// decay 0.1, sustain 0.5 and release 0.2, a hold of 0.15 ends at 0.75, and 0.1 s later the gain is
// 0.375.
double Level(const SoundEnvelope& e, double t, double hold) {
  auto attackDecay = [&e](double u) {
    if (u < e.attack) return u / e.attack;
    if (u < e.attack + e.decay) return 1 - (1 - e.sustain) * (u - e.attack) / e.decay;
    return e.sustain;
  };
  if (t < hold) return attackDecay(t);
  if (e.release <= 0) return 0;
  return attackDecay(hold) * std::max(0.0, 1 - (t - hold) / e.release);
}

// Deterministic white noise, so every build writes the same files.
struct Noise {
  // Must not start at zero: shifts and exclusive-ors would keep it there for good.
  uint32_t state;
  double Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state) / 2147483648.0 - 1.0;
  }
};

// One turn of a sine, read with linear interpolation: the error (below 1e-6 of full
// scale) is far under a 16-bit step, and a long piece made on a phone costs a third of
// the time a sine per sample did.
class SineTable {
 public:
  static constexpr int kSize = 4096;
  // The extra last entry closes the turn, so interpolating at i = 4095 can read i + 1. The phase
  // passed in must be at least 0 and below 1.
  SineTable() {
    for (int i = 0; i <= kSize; ++i) table_[static_cast<size_t>(i)] = std::sin(2 * std::numbers::pi * i / kSize);
  }
  double operator()(double phase) const {
    const double x = phase * kSize;
    const auto i = static_cast<size_t>(x);
    const double f = x - static_cast<double>(i);
    return table_[i] + (table_[i + 1] - table_[i]) * f;
  }

 private:
  std::array<double, kSize + 1> table_;
};

const SineTable& Sine() {
  static const SineTable table;
  return table;
}

// The phase is the fraction of a turn done, below 1. Triangle rises from -1 to 1 at 0.5 and falls
// back, so 0.25 and 0.75 both give 0; square with a duty of 0.25 is high for the first quarter.
// AddTone draws noise itself.
double Oscillator(SoundLayer::Wave wave, double phase, double duty) {
  switch (wave) {
    case SoundLayer::Wave::Sine: return Sine()(phase);
    case SoundLayer::Wave::Square: return phase < duty ? 1 : -1;
    case SoundLayer::Wave::Triangle: return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
    case SoundLayer::Wave::Saw: return 2 * phase - 1;
    case SoundLayer::Wave::Noise: return 0;
  }
  return 0;
}

double Sweep(double from, double to, double u, bool exponential) {
  if (from == to) return from;  // the same value either way, without a pow per sample
  return exponential ? from * std::pow(to / from, u) : from + (to - from) * u;
}

// The one-pole low-pass's coefficient at `cutoff` Hz.
double LowpassCoefficient(double cutoff) { return 1 - std::exp(-2 * std::numbers::pi * cutoff / kSynthSampleRate); }

// Adds one enveloped tone (or noise burst) into `mix` at `start` seconds.
void AddTone(std::vector<float>& mix, bool wrap, const SoundLayer& layer, double start, double hold, double freq,
             double freqEnd, Noise& noise) {
  const double rate = kSynthSampleRate;
  const double span = hold + layer.envelope.release;
  const auto first = static_cast<int64_t>(std::llround(start * rate));
  const auto count = static_cast<int64_t>(std::ceil(span * rate));
  const auto total = static_cast<int64_t>(mix.size());
  double phase = 0;
  double filtered = 0;
  const bool steadyCutoff = layer.lowpass == layer.lowpassEnd;
  const double steadyCoefficient = LowpassCoefficient(layer.lowpass);
  for (int64_t i = 0; i < count; ++i) {
    int64_t at = first + i;
    if (at >= total) {
      // Without a loop the tail is cut at the end. With one it lands at the start: in a mix of
      // 1000 samples, index 1005 becomes 5.
      if (!wrap) break;
      at %= total;
    }
    const double t = static_cast<double>(i) / rate;
    // Sweeps end with the hold; through the release the tone stays at its end frequency.
    const double u = hold > 0 ? std::min(1.0, t / hold) : 1.0;
    double sample;
    if (layer.wave == SoundLayer::Wave::Noise) {
      sample = noise.Next();
      // Linear whatever the layer's sweep says, as a cutoff may be 0, which a sweep by ratio
      // cannot start from.
      const double cutoff = Sweep(layer.lowpass, layer.lowpassEnd, u, false);
      if (cutoff > 0) {
        filtered += (steadyCutoff ? steadyCoefficient : LowpassCoefficient(cutoff)) * (sample - filtered);
        sample = filtered;
      }
    } else {
      sample = Oscillator(layer.wave, phase, layer.duty);
      // Adding up the frequency sample by sample keeps the wave unbroken while the pitch moves.
      // Taking off whole turns keeps the phase below 1 for SineTable's index.
      phase += Sweep(freq, freqEnd, u, layer.expSweep) / rate;
      phase -= std::floor(phase);
    }
    mix[static_cast<size_t>(at)] += static_cast<float>(sample * layer.volume * Level(layer.envelope, t, hold));
  }
}

}  // namespace

double NoteFrequency(std::string_view name) {
  // Counted from C, because the octave number changes at C and not at A.
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument("note name");
  int semitone = kSemitone[name[0] - 'A'];
  size_t at = 1;
  if (name[at] == '#') ++semitone, ++at;
  else if (name[at] == 'b') --semitone, ++at;
  const std::string_view octaveText = name.substr(at);
  if (octaveText.empty() || octaveText.size() > 2) throw std::invalid_argument("note name");
  bool negative = octaveText[0] == '-';
  int octave = 0;
  for (size_t i = negative ? 1 : 0; i < octaveText.size(); ++i) {
    if (octaveText[i] < '0' || octaveText[i] > '9') throw std::invalid_argument("note name");
    octave = octave * 10 + (octaveText[i] - '0');
  }
  if (negative) octave = -octave;
  if (negative && octaveText.size() == 1) throw std::invalid_argument("note name");
  // C4 gives 12 * 5 + 0 = 60, nine semitones below A4's 69, so about 261.6 Hz. Bb3 gives 48 + 10 =
  // 58, and Cb4 gives 59, the same as B3.
  const int midi = 12 * (octave + 1) + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

SoundDescription ParseSoundDescription(std::string_view text, const std::string& source) {
  json document;
  try {
    document = json::parse(text);
  } catch (const json::parse_error& e) {
    throw std::runtime_error(source + ": not valid JSON (" + e.what() + ")");
  }
  const Reader r(document, source);
  r.OnlyKeys({"duration", "volume", "loop", "phrases", "layers"});
  SoundDescription d;
  // Tested first, because Number would return its fallback of 0 for an absent field without a
  // range check.
  if (!r.Has("duration")) r.Fail("\"duration\" is required");
  d.duration = r.Number("duration", 0, 0.001, kMaxDuration);
  Phrases phrases;
  if (r.Has("phrases")) {
    const Reader p(r.at("phrases"), source + ": phrases");
    for (const auto& [name, notes] : r.at("phrases").items()) {
      if (name.empty() || name.find_first_of("@* ") != std::string::npos)
        p.Fail(fmt::format("\"{}\" is not a phrase name (letters and digits, no '@', '*' or space)", name));
      phrases.emplace(name, notes);  // checked where a layer plays it
    }
  }
  d.volume = r.Number("volume", 1, 0, 1);
  d.loop = r.Bool("loop", false);
  if (!r.Has("layers") || !r.at("layers").is_array() || r.at("layers").empty())
    r.Fail("\"layers\" must be a non-empty list");
  const json& layers = r.at("layers");
  for (size_t i = 0; i < layers.size(); ++i) {
    SoundLayer layer = ParseLayer(layers[i], fmt::format("{}: layers[{}]", source, i), phrases);
    const double notesEnd = layer.start + static_cast<double>(layer.notes.size()) * layer.noteLength;
    // The small allowance is for rounding: three steps of 0.1 come to slightly more than 0.3. Only
    // the steps must fit; a release tail may run on, and AddTone cuts or wraps it.
    if (!layer.notes.empty() && notesEnd > d.duration + 1e-9)
      throw std::runtime_error(fmt::format("{}: layers[{}]: the notes run past \"duration\"", source, i));
    d.layers.push_back(std::move(layer));
  }
  return d;
}

SoundRendering::SoundRendering(SoundDescription description)
    : d_(std::move(description)), length_(static_cast<size_t>(std::llround(d_.duration * kSynthSampleRate))) {
  mix_.reserve(length_);
  StartLayer();
}

void SoundRendering::StartLayer() {
  step_ = chord_ = 0;
  // Each layer takes the next seed, noise or not, so its noise depends on its place in the list
  // and not on how much the earlier layers drew.
  if (layer_ < d_.layers.size()) noise_ = seed_ += 0x6D2B79F5u;
}

bool SoundRendering::Advance(int tones) {
  // The mix is cleared a slice a call before the first tone: a minute of music is
  // several megabytes to clear.
  if (mix_.size() < length_) {
    // A clearing call adds no tone, whatever `tones` is. A minute is 2,646,000 samples, so
    // clearing it takes 41 calls.
    mix_.resize(std::min(length_, mix_.size() + kClearedACall), 0.0f);
    return done();
  }
  for (; tones > 0 && !done(); --tones) {
    const SoundLayer& layer = d_.layers[layer_];
    const double shift = std::pow(2.0, layer.detune / 1200);
    Noise noise{noise_};
    if (layer.notes.empty()) {
      AddTone(mix_, d_.loop, layer, layer.start, layer.length, layer.freq * shift, layer.freqEnd * shift, noise);
      step_ = 1;
    } else if (chord_ < layer.notes[step_].size()) {  // a rest has no tone
      const double f = layer.notes[step_][chord_++] * shift;
      AddTone(mix_, d_.loop, layer, layer.start + static_cast<double>(step_) * layer.noteLength,
              layer.noteLength * layer.gate, f, f, noise);
    }
    noise_ = noise.state;
    // Moves on after the chord's last note, or at once for a rest, whose size is 0. The notes
    // "C4", "E4+G4", "-" therefore take four turns of the loop.
    if (!layer.notes.empty() && chord_ >= layer.notes[step_].size()) {
      ++step_;
      chord_ = 0;
    }
    if (step_ >= std::max<size_t>(1, layer.notes.size())) {
      ++layer_;
      StartLayer();
    }
  }
  return done();
}

// The size of out_.samples is the position to go on from. Nothing is written before all tones are
// in, as a later tone can still add to earlier samples.
bool SoundRendering::Convert(size_t samples) {
  if (!done()) return false;
  out_.samples.reserve(mix_.size());
  const size_t end = std::min(mix_.size(), out_.samples.size() + samples);
  for (size_t i = out_.samples.size(); i < end; ++i) {
    const double v = static_cast<double>(mix_[i]) * d_.volume;
    if (std::abs(v) >= 1) ++out_.clipped;
    // Clamped before the cast, as int16_t could not hold a larger value: a mix of 1.5 at volume
    // 0.8 is 1.2, counted as clipped and written as 32767. The lowest value written is -32767.
    out_.samples.push_back(static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767)));
  }
  return out_.samples.size() == mix_.size();
}

// Does whatever Advance and Convert have left, possibly nothing, then moves the samples out, so it
// must be the last call.
RenderedSound SoundRendering::Finish() {
  while (!Advance(64)) {
  }
  Convert(mix_.size());
  return std::move(out_);
}

RenderedSound RenderSound(const SoundDescription& d) { return SoundRendering(d).Finish(); }

// Writes numbers byte by byte, lowest byte first, so the result does not depend on the machine's
// byte order. The header takes 44 bytes, so 1000 samples give 2044 in all.
std::vector<uint8_t> EncodeWav(std::span<const int16_t> samples, int sampleRate) {
  std::vector<uint8_t> out;
  out.reserve(44 + samples.size() * 2);
  auto text = [&out](const char* s) { out.insert(out.end(), s, s + 4); };
  auto u32 = [&out](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&out](uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  text("RIFF");
  u32(36 + dataBytes);
  text("WAVE");
  text("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<uint32_t>(sampleRate));
  u32(static_cast<uint32_t>(sampleRate) * 2);
  u16(2);
  u16(16);
  text("data");
  u32(dataBytes);
  for (int16_t s : samples) u16(static_cast<uint16_t>(s));
  return out;
}

}  // namespace engine
