/*
 * Feeds short JSON sound descriptions through parsing and rendering and measures the 16-bit
 * samples that come out. Sign changes stand for pitch, the largest magnitude for loudness, and
 * whole-vector equality for repeatable output. Sample indexes are seconds times 44100, so 4410 is
 * 0.1 s. Rejected descriptions are judged by the text of the exception. The stepwise renderer is
 * driven in the order it needs, Advance until done, Convert until done, then Finish, and compared
 * with the one-call path.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/audio/SoundSynth.h"

using namespace engine;

namespace {

RenderedSound Render(const std::string& json) { return RenderSound(ParseSoundDescription(json, "test.json")); }

// Counts sign changes between neighbours within [from, to). Zero counts as non-negative, so
// silence adds nothing: 5, 0, -3, 4 gives two. A plain tone changes sign twice a cycle.
int ZeroCrossings(const std::vector<int16_t>& s, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n;
}

// Largest magnitude in [from, to) as a fraction of full scale. Samples are widened to int before
// abs so that -32768 has a magnitude. An empty range gives 0, and otherwise an exact 0.0 means
// every sample is zero.
double Peak(const std::vector<int16_t>& s, size_t from, size_t to) {
  int peak = 0;
  for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  return peak / 32767.0;
}

}  // namespace

TEST(SoundSynthTest, NoteNames) {
  EXPECT_DOUBLE_EQ(NoteFrequency("A4"), 440.0);
  // Equal temperament counted from A4: C4 is nine semitones below, 440 * 2^(-9/12) = 261.626, and
  // A-1 is five octaves below, 440 / 32 = 13.75.
  EXPECT_NEAR(NoteFrequency("C4"), 261.626, 0.001);
  EXPECT_NEAR(NoteFrequency("C#5"), 554.365, 0.001);
  EXPECT_NEAR(NoteFrequency("Bb3"), 233.082, 0.001);
  EXPECT_NEAR(NoteFrequency("A-1"), 13.75, 0.001);
  for (const char* bad : {"", "A", "H4", "a4", "C#", "Cx4", "C444", "C-"})
    EXPECT_THROW(NoteFrequency(bad), std::invalid_argument) << bad;
}

TEST(SoundSynthTest, ToneHasItsPitchLengthAndSilentEnds) {
  const auto s = Render(R"({ "duration": 0.5, "layers": [ { "wave": "sine", "freq": 1000, "length": 0.3,
      "envelope": { "attack": 0.01, "decay": 0, "sustain": 1, "release": 0.05 } } ] })");
  ASSERT_EQ(s.samples.size(), 22050u);
  EXPECT_EQ(s.clipped, 0);
  EXPECT_EQ(s.samples.front(), 0);
  // 0.1 s .. 0.3 s at 1 kHz: 400 crossings.
  EXPECT_NEAR(ZeroCrossings(s.samples, 4410, 13230), 400, 2);
  // The window opens after the 0.01 s attack and closes as the release begins, so only the sustain
  // level of 1 is measured.
  EXPECT_GT(Peak(s.samples, 4410, 13230), 0.99);
  // Hold and release end at 0.35 s, sample 15435; starting at 15600 leaves a small margin.
  EXPECT_EQ(Peak(s.samples, 15600, 22050), 0.0);  // after hold + release
}

// The pitch falls by equal ratios in equal times, a factor of 0.1^0.1 each tenth. The first tenth
// averages about 1786 Hz, so 0.1 s holds some 357 crossings. A linear sweep would average 1910 Hz
// there and give 382, outside the tolerance.
TEST(SoundSynthTest, ExponentialSweepEndsAtItsTargetPitch) {
  const auto s = Render(R"({ "duration": 1, "layers": [ { "wave": "square", "freq": 2000, "freqEnd": 200,
      "length": 1, "envelope": { "attack": 0, "decay": 0, "sustain": 1, "release": 0 } } ] })");
  // The first tenth falls from 2000 to 1589 Hz, the last tenth from 252 to 200 Hz.
  EXPECT_NEAR(ZeroCrossings(s.samples, 0, 4410), 358, 4);
  EXPECT_NEAR(ZeroCrossings(s.samples, 39690, 44100), 45, 3);
}

TEST(SoundSynthTest, LoopWrapsTailsToTheStartAndPlainSoundsCutThem) {
  // Starts with a comma so that it can follow either loop flag. The tone holds until 0.95 s and
  // releases until 1.15 s, which is 0.15 s past the end of the buffer.
  const std::string body = R"(, "duration": 1, "layers": [ { "wave": "sine", "freq": 500, "start": 0.9,
      "length": 0.05, "envelope": { "attack": 0, "decay": 0, "sustain": 1, "release": 0.2 } } ] })";
  const auto looped = Render(R"({ "loop": true)" + body);
  const auto plain = Render(R"({ "loop": false)" + body);
  EXPECT_GT(Peak(looped.samples, 0, 2205), 0.2);  // release still sounding 0.05 s into the next pass
  EXPECT_EQ(Peak(plain.samples, 0, 2205), 0.0);
}

TEST(SoundSynthTest, SequencesChordsAndRests) {
  // Notes start every 0.1 s, at samples 0, 4410 and 8820, and the gate of 0.5 lets each sound for
  // 2205 samples.
  const auto s = Render(R"({ "duration": 0.3, "layers": [ { "wave": "sine", "notes": ["A4", "-", "A4+E5"],
      "noteLength": 0.1, "gate": 0.5, "envelope": { "attack": 0, "decay": 0, "sustain": 1, "release": 0 } } ] })");
  EXPECT_GT(Peak(s.samples, 0, 2205), 0.9);
  EXPECT_EQ(Peak(s.samples, 2300, 8820), 0.0);  // gate ends the first note at 0.05 s; then a rest
  EXPECT_GT(Peak(s.samples, 8820, 11025), 1.0 - 1e-4);  // two tones summed reach full scale
  // Two full-level tones add up to more than a sample can hold, and the samples limited for that
  // are counted.
  EXPECT_GT(s.clipped, 0);
}

// A phrase named in a note list (or in another phrase, or repeated) plays exactly what
// writing its notes out would.
TEST(SoundSynthTest, PhrasesPlayAsTheirNotesWrittenOut) {
  // The tail shared by both descriptions, so that only the note lists differ.
  const std::string layer = R"(, "noteLength": 0.05, "envelope": { "attack": 0, "decay": 0.02, "sustain": 0, "release": 0 } } ] })";
  const auto written = Render(R"({ "duration": 0.4, "layers": [ { "notes": ["A4", "-", "C5", "E5", "A4", "-", "A4", "-"])" + layer);
  // "@all" unfolds to A4, -, C5, E5 and "@la*2" to A4, -, A4, -. These eight slots of 0.05 s fill
  // the 0.4 s exactly.
  const auto phrased = Render(R"({ "duration": 0.4, "phrases": { "up": ["C5", "E5"], "la": ["A4", "-"], "all": ["@la", "@up"] },
      "layers": [ { "notes": ["@all", "@la*2"])" + layer);
  EXPECT_EQ(phrased.samples, written.samples);
}

TEST(SoundSynthTest, NoiseIsTheSameOnEveryBuild) {
  const std::string json = R"({ "duration": 0.1, "layers": [ { "wave": "noise", "lowpass": 2000, "length": 0.1 } ] })";
  // The description is parsed and rendered twice from scratch, so noise that carried on from the
  // previous rendering would differ here.
  const auto a = Render(json), b = Render(json);
  EXPECT_EQ(a.samples, b.samples);
  // Two silent buffers would also be equal, so the noise has to be audible.
  EXPECT_GT(Peak(a.samples, 0, a.samples.size()), 0.05);
}

TEST(SoundSynthTest, BadDescriptionsNameTheFileAndField) {
  // Each row pairs a description with a fragment its error must contain; places such as notes[1]
  // count from zero. The phrase that names itself is stopped by the nesting limit, and "@c" by the
  // note limit, as it would unfold to 2 * 999 * 999 = 1996002 notes.
  const struct {
    const char* json;
    const char* expected;
  } cases[] = {
      {"{", "not valid JSON"},
      {R"({ "layers": [ { } ] })", "\"duration\" is required"},
      {R"({ "duration": 1 })", "\"layers\""},
      {R"({ "duration": 1, "layers": [ { "wave": "sawtooth" } ] })", "layers[0]: unknown wave \"sawtooth\""},
      {R"({ "duration": 1, "layers": [ { "freqq": 3 } ] })", "layers[0]: unknown field \"freqq\""},
      {R"({ "duration": 1, "layers": [ { "freq": 30000 } ] })", "\"freq\" is 30000"},
      {R"({ "duration": 1, "layers": [ { "notes": ["C4", "Q9"] } ] })", "notes[1]"},
      {R"({ "duration": 0.3, "layers": [ { "notes": ["C4", "D4"], "noteLength": 0.2 } ] })", "run past"},
      {R"({ "duration": 1, "layers": [ { "envelope": { "sustain": 2 } } ] })", "envelope: \"sustain\""},
      {R"({ "duration": 1, "tempo": 3, "layers": [ { } ] })", "unknown field \"tempo\""},
      {R"({ "duration": 181, "layers": [ { } ] })", "\"duration\" is 181"},
      {R"({ "duration": 1, "layers": [ { "notes": ["@verse"] } ] })", "notes[0]: no phrase named \"verse\""},
      {R"({ "duration": 1, "phrases": { "a": ["C4", "@a"] }, "layers": [ { "notes": ["@a"] } ] })", "nest deeper"},
      {R"({ "duration": 1, "phrases": { "a": ["C4", "Q9"] }, "layers": [ { "notes": ["@a"] } ] })", "phrase \"a\"[1]"},
      {R"({ "duration": 1, "phrases": { "a": ["C4"] }, "layers": [ { "notes": ["@a*0"] } ] })", "whole number"},
      {R"({ "duration": 1, "phrases": { "a": ["C4", "C4"], "b": ["@a*999"], "c": ["@b*999"] },
          "layers": [ { "notes": ["@c"] } ] })", "more than 200000 notes"},
      {R"({ "duration": 1, "phrases": { "a b": ["C4"] }, "layers": [ { } ] })", "phrases: \"a b\" is not a phrase name"},
  };
  for (const auto& c : cases) {
    try {
      ParseSoundDescription(c.json, "content/sounds/Bad.json");
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const std::runtime_error& e) {
      // Only runtime_error is caught. The invalid_argument that NoteFrequency throws is a
      // logic_error, so the parser has to turn a bad note into its own error that names the place.
      const std::string message = e.what();
      // rfind with position 0 matches only at the start, so the path must open the message.
      EXPECT_EQ(message.rfind("content/sounds/Bad.json", 0), 0u) << message;
      EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
  }
}

// A long piece is written out a slice at a time, into exactly what rendering at once gives.
TEST(SoundSynthTest, ARenderingIsWrittenOutInSlices) {
  const std::string json = R"({ "duration": 0.25, "layers": [ { "wave": "square", "freq": 220,
      "envelope": { "attack": 0, "decay": 0, "sustain": 1, "release": 0 } } ] })";
  SoundRendering rendering(ParseSoundDescription(json, "test.json"));
  EXPECT_FALSE(rendering.Convert(1000));  // not before every tone is in
  while (!rendering.Advance(1)) {
  }
  // Starts at 1 to count the call that returns true. 11025 samples make eleven slices of 1000 and
  // a last one of 25.
  int slices = 1;
  while (!rendering.Convert(1000)) ++slices;
  EXPECT_EQ(slices, 12);  // 11025 samples
  const RenderedSound sliced = rendering.Finish();
  const RenderedSound atOnce = Render(json);
  EXPECT_EQ(sliced.samples, atOnce.samples);
  EXPECT_EQ(sliced.clipped, atOnce.clipped);
  // Makes the comparison of clip counts more than zero against zero.
  EXPECT_GT(atOnce.clipped, 0);
}
